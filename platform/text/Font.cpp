#include "platform/text/Font.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstring>
#include <mutex>
#include <system_error>

namespace platform::text {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
bool drawsNothing(char32_t c) { return isControl(c) || c == U' ' || c == 0xA0 || c == 0x3000 || c == 0x200B; }

// Copies an SDL surface into an RGBA texture; none when the conversion fails.
scene::TextureRef textureFromSurface(SDL_Surface* surface, std::string name) {
  if (surface == nullptr) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return nullptr;
  auto texture = std::make_shared<scene::Texture>();
  texture->width = rgba->w;
  texture->height = rgba->h;
  texture->name = std::move(name);
  texture->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(texture->rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w) * 4,
                src + static_cast<std::ptrdiff_t>(row) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

bool ensureTtf() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = TTF_WasInit() != 0 || TTF_Init() == 0;
    if (!ok) log::error(std::string("text: cannot start the font renderer: ") + TTF_GetError());
  });
  return ok;
}

}  // namespace

// ---- fixed metrics -------------------------------------------------------------------------

FixedMetricFont::FixedMetricFont(float advanceRatio, float lineRatio)
    : m_advanceRatio(advanceRatio), m_lineRatio(lineRatio) {}

FontMetrics FixedMetricFont::metrics(int size, FontStyle) {
  const float line = static_cast<float>(size) * m_lineRatio;
  return {line * 0.8F, line * 0.2F, line};
}

float FixedMetricFont::advance(char32_t codePoint, int size, FontStyle) {
  if (codePoint == U'\n' || codePoint == U'\r' || codePoint == 0x200B) return 0.0F;
  return static_cast<float>(size) * m_advanceRatio;
}

bool FixedMetricFont::hasGlyph(char32_t) { return true; }

const Glyph* FixedMetricFont::glyph(char32_t codePoint, int size, FontStyle style) {
  if (drawsNothing(codePoint) || size <= 0) return nullptr;
  auto it = m_boxes.find(size);
  if (it == m_boxes.end()) {
    const FontMetrics m = metrics(size, style);
    const int w = std::max(1, static_cast<int>(std::lround(advance(codePoint, size, style))) - 1);
    const int h = std::max(1, static_cast<int>(std::lround(m.ascent)));
    auto texture = std::make_shared<scene::Texture>();
    texture->width = w;
    texture->height = h;
    texture->name = "fixed glyph";
    texture->rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
    Glyph g{texture, 0.0F, static_cast<float>(h), static_cast<float>(w), static_cast<float>(h)};
    it = m_boxes.emplace(size, std::move(g)).first;
  }
  return &it->second;
}

// ---- TrueType ------------------------------------------------------------------------------

struct TtfFont::Face {
  TTF_Font* font = nullptr;
  FontMetrics metrics;
  ~Face() {
    if (font != nullptr) TTF_CloseFont(font);
  }
};

TtfFont::TtfFont(std::filesystem::path file, std::string name) : m_file(std::move(file)), m_name(std::move(name)) {}

TtfFont::~TtfFont() = default;

std::shared_ptr<TtfFont> TtfFont::open(const std::filesystem::path& file) {
  if (!ensureTtf()) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    log::error("text: no font file at " + file.string());
    return nullptr;
  }
  std::shared_ptr<TtfFont> font(new TtfFont(file, file.stem().string()));
  if (font->face(16, FontStyle::Normal) == nullptr) return nullptr;
  return font;
}

TtfFont::Face* TtfFont::face(int size, FontStyle style) {
  size = std::clamp(size, 1, 1000);
  const auto key = std::make_pair(size, static_cast<int>(style));
  auto it = m_faces.find(key);
  if (it != m_faces.end()) return it->second.get();
  auto f = std::make_unique<Face>();
  f->font = TTF_OpenFont(m_file.c_str(), size);
  if (f->font == nullptr) {
    log::error("text: cannot open the font " + m_file.string() + ": " + TTF_GetError());
    return nullptr;
  }
  int ttfStyle = TTF_STYLE_NORMAL;
  if (style == FontStyle::Bold || style == FontStyle::BoldItalic) ttfStyle |= TTF_STYLE_BOLD;
  if (style == FontStyle::Italic || style == FontStyle::BoldItalic) ttfStyle |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(f->font, ttfStyle);
  f->metrics.ascent = static_cast<float>(TTF_FontAscent(f->font));
  f->metrics.descent = static_cast<float>(-TTF_FontDescent(f->font));
  f->metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(f->font));
  Face* raw = f.get();
  m_faces.emplace(key, std::move(f));
  return raw;
}

FontMetrics TtfFont::metrics(int size, FontStyle style) {
  Face* f = face(size, style);
  return f != nullptr ? f->metrics : FontMetrics{};
}

float TtfFont::advance(char32_t codePoint, int size, FontStyle style) {
  if (codePoint == U'\n' || codePoint == U'\r' || codePoint == 0x200B) return 0.0F;
  const auto key = std::make_tuple(codePoint, size, static_cast<int>(style));
  if (auto it = m_advances.find(key); it != m_advances.end()) return it->second;
  Face* f = face(size, style);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  float value = 0.0F;
  if (f != nullptr && TTF_GlyphMetrics32(f->font, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &adv) == 0)
    value = static_cast<float>(adv);
  m_advances.emplace(key, value);
  return value;
}

bool TtfFont::hasGlyph(char32_t codePoint) {
  Face* f = face(16, FontStyle::Normal);
  return f != nullptr && TTF_GlyphIsProvided32(f->font, static_cast<Uint32>(codePoint)) != 0;
}

const Glyph* TtfFont::glyph(char32_t codePoint, int size, FontStyle style) {
  if (drawsNothing(codePoint)) return nullptr;
  const auto key = std::make_tuple(codePoint, size, static_cast<int>(style));
  if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second.texture ? &it->second : nullptr;
  Glyph g;
  if (Face* f = face(size, style); f != nullptr) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(f->font, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &adv);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(f->font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
    if (surface != nullptr) {
      g.texture = textureFromSurface(surface, m_name + " glyph");
      SDL_FreeSurface(surface);
    }
    if (g.texture) {
      g.left = static_cast<float>(std::min(0, minx));
      g.top = f->metrics.ascent;
      g.width = static_cast<float>(g.texture->width);
      g.height = static_cast<float>(g.texture->height);
    }
  }
  auto it = m_glyphs.emplace(key, std::move(g)).first;
  return it->second.texture ? &it->second : nullptr;
}

// ---- lookup --------------------------------------------------------------------------------

std::filesystem::path findSystemFontFile() {
  static const char* const kCandidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",
      "/usr/local/share/fonts/DejaVuSans.ttf",
  };
  std::error_code ec;
  for (const char* c : kCandidates)
    if (std::filesystem::is_regular_file(c, ec)) return c;
  return {};
}

std::vector<std::filesystem::path> findFallbackFontFiles() {
  // One list per script, best first; the first installed file of each is used.
  static const std::vector<std::vector<const char*>> kScripts = {
      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
       "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
      {"/usr/share/fonts/truetype/tlwg/Loma.ttf", "/usr/share/fonts/truetype/tlwg/Garuda.ttf"},
  };
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& candidates : kScripts) {
    for (const char* c : candidates) {
      if (std::filesystem::is_regular_file(c, ec)) {
        files.emplace_back(c);
        break;
      }
    }
  }
  return files;
}

FontRef systemFont() {
  static std::mutex mutex;
  static std::weak_ptr<Font> cached;
  std::lock_guard lock(mutex);
  if (FontRef f = cached.lock()) return f;
  const auto file = findSystemFontFile();
  if (file.empty()) return nullptr;
  FontRef primary = TtfFont::open(file);
  if (!primary) return nullptr;
  std::vector<FontRef> fonts{primary};
  for (const auto& extra : findFallbackFontFiles())
    if (FontRef f = TtfFont::open(extra)) fonts.push_back(std::move(f));
  if (const auto emoji = findColorEmojiFontFile(); !emoji.empty())
    if (FontRef f = ColorEmojiFont::open(emoji)) fonts.push_back(std::move(f));
  FontRef f = fonts.size() == 1 ? primary : std::make_shared<FallbackFont>(primary->name(), std::move(fonts));
  cached = f;
  return f;
}

// ---- colour emoji --------------------------------------------------------------------------

namespace {

// Averages the picture down (or up) to width x height, weighting colours by their alpha so that
// the transparent surround does not darken the edges.
scene::TextureRef resampled(const scene::Texture& src, int width, int height, std::string name) {
  auto out = std::make_shared<scene::Texture>();
  out->width = width;
  out->height = height;
  out->name = std::move(name);
  out->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  const double sx = static_cast<double>(src.width) / width;
  const double sy = static_cast<double>(src.height) / height;
  for (int y = 0; y < height; ++y) {
    const int y0 = static_cast<int>(y * sy);
    const int y1 = std::max(y0 + 1, std::min(src.height, static_cast<int>(std::ceil((y + 1) * sy))));
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(x * sx);
      const int x1 = std::max(x0 + 1, std::min(src.width, static_cast<int>(std::ceil((x + 1) * sx))));
      double r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int v = y0; v < y1 && v < src.height; ++v) {
        for (int u = x0; u < x1 && u < src.width; ++u) {
          const std::uint8_t* p = src.rgba.data() + (static_cast<std::size_t>(v) * static_cast<std::size_t>(src.width) + static_cast<std::size_t>(u)) * 4;
          const double alpha = p[3] / 255.0;
          r += p[0] * alpha;
          g += p[1] * alpha;
          b += p[2] * alpha;
          a += alpha;
          ++n;
        }
      }
      std::uint8_t* q = out->rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      if (n == 0 || a <= 0.0) continue;
      q[0] = static_cast<std::uint8_t>(std::lround(std::clamp(r / a, 0.0, 255.0)));
      q[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g / a, 0.0, 255.0)));
      q[2] = static_cast<std::uint8_t>(std::lround(std::clamp(b / a, 0.0, 255.0)));
      q[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a / n * 255.0, 0.0, 255.0)));
    }
  }
  return out;
}

}  // namespace

struct ColorEmojiFont::Strike {
  TTF_Font* font = nullptr;
  float ascent = 0.0F;
  float height = 1.0F;
  ~Strike() {
    if (font != nullptr) TTF_CloseFont(font);
  }
};

ColorEmojiFont::ColorEmojiFont(std::filesystem::path file) : m_file(std::move(file)), m_name(m_file.stem().string()) {}

ColorEmojiFont::~ColorEmojiFont() = default;

std::shared_ptr<ColorEmojiFont> ColorEmojiFont::open(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    log::error("text: no emoji font file at " + file.string());
    return nullptr;
  }
  return std::shared_ptr<ColorEmojiFont>(new ColorEmojiFont(file));
}

bool ColorEmojiFont::isEmojiModifier(char32_t c) {
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3;
}

bool ColorEmojiFont::load() {
  if (m_strike) return true;
  if (m_tried) return false;
  m_tried = true;
  if (!ensureTtf()) return false;
  auto strike = std::make_unique<Strike>();
  // The font has its pictures at one size; any size asked for gives that one.
  strike->font = TTF_OpenFont(m_file.c_str(), 109);
  if (strike->font == nullptr) {
    log::error("text: cannot open the emoji font " + m_file.string() + ": " + TTF_GetError());
    return false;
  }
  strike->ascent = static_cast<float>(TTF_FontAscent(strike->font));
  strike->height = static_cast<float>(std::max(1, TTF_FontHeight(strike->font)));
  m_strike = std::move(strike);
  return true;
}

// An emoji is as tall as the label's font size.
float ColorEmojiFont::scale(int size) const { return static_cast<float>(std::max(size, 1)) / m_strike->height; }

FontMetrics ColorEmojiFont::metrics(int size, FontStyle) {
  if (!load()) return {};
  const float k = scale(size);
  return {m_strike->ascent * k, (m_strike->height - m_strike->ascent) * k, m_strike->height * k};
}

bool ColorEmojiFont::hasGlyph(char32_t codePoint) {
  if (isEmojiModifier(codePoint)) return true;
  if (codePoint < 0xA9) return false;  // digits and signs are drawn by the text fonts
  auto it = m_provided.find(codePoint);
  if (it != m_provided.end()) return it->second;
  const bool provided = load() && TTF_GlyphIsProvided32(m_strike->font, static_cast<Uint32>(codePoint)) != 0;
  m_provided.emplace(codePoint, provided);
  return provided;
}

bool ColorEmojiFont::claims(char32_t codePoint) {
  // The hands, faces and hearts of the older symbol blocks that belong to the reader's own emoji
  // set are pictures too; the other older symbols (check marks, stars) stay text.
  static constexpr char32_t kPictures[] = {0x261D, 0x2620, 0x2639, 0x263A, 0x270A, 0x270B, 0x270C, 0x270D, 0x2763, 0x2764};
  return isEmojiModifier(codePoint) || (codePoint >= 0x1F000 && codePoint <= 0x1FAFF) ||
         std::find(std::begin(kPictures), std::end(kPictures), codePoint) != std::end(kPictures);
}

float ColorEmojiFont::advance(char32_t codePoint, int size, FontStyle) {
  if (isEmojiModifier(codePoint) || !load()) return 0.0F;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  if (TTF_GlyphMetrics32(m_strike->font, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &adv) != 0)
    return 0.0F;
  return static_cast<float>(adv) * scale(size);
}

const Glyph* ColorEmojiFont::glyph(char32_t codePoint, int size, FontStyle) {
  if (isEmojiModifier(codePoint) || drawsNothing(codePoint) || size <= 0 || !load()) return nullptr;
  size = std::clamp(size, 1, 1000);
  const auto key = std::make_pair(codePoint, size);
  if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second.texture ? &it->second : nullptr;
  Glyph g;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(m_strike->font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
  if (surface != nullptr) {
    scene::TextureRef full = textureFromSurface(surface, m_name + " glyph");
    SDL_FreeSurface(surface);
    if (full && !full->empty()) {
      const float k = scale(size);
      const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(full->width) * k)));
      const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(full->height) * k)));
      g.texture = resampled(*full, w, h, m_name + " glyph");
      g.left = 0.0F;
      g.top = m_strike->ascent * k;
      g.width = static_cast<float>(w);
      g.height = static_cast<float>(h);
      g.colored = true;
    }
  }
  auto it = m_glyphs.emplace(key, std::move(g)).first;
  return it->second.texture ? &it->second : nullptr;
}

std::filesystem::path findColorEmojiFontFile() {
  static const char* const kCandidates[] = {
      "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
      "/usr/share/fonts/noto/NotoColorEmoji.ttf",
      "/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf",
  };
  std::error_code ec;
  for (const char* c : kCandidates)
    if (std::filesystem::is_regular_file(c, ec)) return c;
  return {};
}

// ---- fallback --------------------------------------------------------------------------------

FallbackFont::FallbackFont(std::string name, std::vector<FontRef> fonts) : m_name(std::move(name)) {
  for (FontRef& f : fonts)
    if (f) m_fonts.push_back(std::move(f));
  if (m_fonts.empty()) m_fonts.push_back(std::make_shared<FixedMetricFont>());
}

Font& FallbackFont::fontFor(char32_t codePoint) {
  if (m_fonts.size() == 1) return *m_fonts.front();
  auto it = m_choice.find(codePoint);
  if (it == m_choice.end()) {
    std::size_t chosen = 0;
    if (!drawsNothing(codePoint)) {
      bool claimed = false;
      for (std::size_t i = 0; i < m_fonts.size() && !claimed; ++i) {
        if (m_fonts[i]->claims(codePoint) && m_fonts[i]->hasGlyph(codePoint)) {
          chosen = i;
          claimed = true;
        }
      }
      for (std::size_t i = 0; i < m_fonts.size() && !claimed; ++i) {
        if (m_fonts[i]->hasGlyph(codePoint)) {
          chosen = i;
          break;
        }
      }
    }
    it = m_choice.emplace(codePoint, chosen).first;
  }
  return *m_fonts[it->second];
}

FontMetrics FallbackFont::metrics(int size, FontStyle style) { return m_fonts.front()->metrics(size, style); }

float FallbackFont::advance(char32_t codePoint, int size, FontStyle style) {
  return fontFor(codePoint).advance(codePoint, size, style);
}

bool FallbackFont::hasGlyph(char32_t codePoint) {
  return std::any_of(m_fonts.begin(), m_fonts.end(), [&](const FontRef& f) { return f->hasGlyph(codePoint); });
}

const Glyph* FallbackFont::glyph(char32_t codePoint, int size, FontStyle style) {
  return fontFor(codePoint).glyph(codePoint, size, style);
}

namespace {
struct FontTable {
  std::mutex mutex;
  std::map<std::string, FontRef, std::less<>> named;
  FontRef fallback;
};
FontTable& table() {
  static FontTable t;
  return t;
}
}  // namespace

void Fonts::add(std::string name, FontRef font) {
  std::lock_guard lock(table().mutex);
  table().named[std::move(name)] = std::move(font);
}

FontRef Fonts::find(std::string_view name) {
  std::lock_guard lock(table().mutex);
  auto it = table().named.find(name);
  return it != table().named.end() ? it->second : nullptr;
}

FontRef Fonts::defaultFont() {
  {
    std::lock_guard lock(table().mutex);
    if (table().fallback) return table().fallback;
  }
  FontRef f = systemFont();
  if (!f) {
    log::warning("text: the system font is not installed; labels use fixed metrics");
    f = std::make_shared<FixedMetricFont>();
  }
  std::lock_guard lock(table().mutex);
  if (!table().fallback) table().fallback = f;
  return table().fallback;
}

void Fonts::setDefaultFont(FontRef font) {
  std::lock_guard lock(table().mutex);
  table().fallback = std::move(font);
}

}  // namespace platform::text
