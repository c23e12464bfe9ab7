#include "platform/text/Font.h"

#include "platform/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstring>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::text {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
bool drawsNothing(char32_t c) { return isControl(c) || c == U' ' || c == 0xA0 || c == 0x3000 || c == 0x200B; }

// The font engine, started once and kept for the process.
FT_Library freetype() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      log::error("text: cannot start the font renderer");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return library;
}

float fromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0F; }

// A glyph picture as white with the coverage in alpha; none for an empty bitmap.
scene::TextureRef coverageTexture(const FT_Bitmap& bitmap, std::string name) {
  if (bitmap.width == 0 || bitmap.rows == 0) return nullptr;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return nullptr;
  auto texture = std::make_shared<scene::Texture>();
  texture->width = static_cast<int>(bitmap.width);
  texture->height = static_cast<int>(bitmap.rows);
  texture->name = std::move(name);
  texture->rgba.assign(static_cast<std::size_t>(bitmap.width) * bitmap.rows * 4, 255);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      const std::uint8_t a = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY
                                 ? src[x]
                                 : static_cast<std::uint8_t>((src[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0);
      texture->rgba[(static_cast<std::size_t>(row) * bitmap.width + x) * 4 + 3] = a;
    }
  }
  return texture;
}

// A colour bitmap (premultiplied blue, green, red, alpha) as straight RGBA.
scene::TextureRef colorTexture(const FT_Bitmap& bitmap, std::string name) {
  if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return nullptr;
  auto texture = std::make_shared<scene::Texture>();
  texture->width = static_cast<int>(bitmap.width);
  texture->height = static_cast<int>(bitmap.rows);
  texture->name = std::move(name);
  texture->rgba.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows * 4);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      const unsigned char* p = src + x * 4;
      std::uint8_t* q = texture->rgba.data() + (static_cast<std::size_t>(row) * bitmap.width + x) * 4;
      const unsigned a = p[3];
      const auto straight = [a](unsigned v) { return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255U, (v * 255 + a / 2) / a)); };
      q[0] = straight(p[2]);
      q[1] = straight(p[1]);
      q[2] = straight(p[0]);
      q[3] = static_cast<std::uint8_t>(a);
    }
  }
  return texture;
}

// One buffer for every shaping on the thread.
hb_buffer_t* shapingBuffer() {
  struct Holder {
    hb_buffer_t* buffer = hb_buffer_create();
    ~Holder() { hb_buffer_destroy(buffer); }
  };
  thread_local Holder holder;
  return holder.buffer;
}

// Shapes a run with a HarfBuzz font; positions are scaled by k (26.6 units to pixels times k).
void shapeWith(hb_font_t* font, Font* owner, const ShapeRun& run, float k, float boldExtra,
               std::vector<ShapedGlyph>& out) {
  hb_buffer_t* buffer = shapingBuffer();
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.text), static_cast<int>(run.textLength),
                      static_cast<unsigned>(run.start), static_cast<int>(run.length));
  hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  out.reserve(out.size() + count);
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph g;
    g.font = owner;
    g.id = info[i].codepoint;
    g.cluster = info[i].cluster;
    g.advance = fromFixed(pos[i].x_advance) * k;
    if (g.advance > 0.0F) g.advance += boldExtra;
    g.offsetX = fromFixed(pos[i].x_offset) * k;
    g.offsetY = fromFixed(pos[i].y_offset) * k;
    out.push_back(g);
  }
}

}  // namespace

void Font::shape(const ShapeRun& run, std::vector<ShapedGlyph>& out) {
  out.reserve(out.size() + run.length);
  for (std::size_t k = 0; k < run.length; ++k) {
    const std::size_t i = run.rightToLeft ? run.start + run.length - 1 - k : run.start + k;
    char32_t c = run.text[i];
    if (run.rightToLeft) {
      FriBidiChar mirrored = 0;
      if (fribidi_get_mirror_char(static_cast<FriBidiChar>(c), &mirrored) != 0) c = static_cast<char32_t>(mirrored);
    }
    out.push_back({this, static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(i), advance(c, run.size, run.style), 0.0F, 0.0F});
  }
}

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
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  FontMetrics metrics;
  bool bold = false;
  FT_Pos boldStrength = 0;  // how much the outlines are thickened (26.6), and the advances grow
  ~Face() {
    if (shaper != nullptr) hb_font_destroy(shaper);
    if (face != nullptr) FT_Done_Face(face);
  }
};

// The font file's bytes, mapped read-only. A face opened from the file's path would map the
// whole file again for each size and style, and each mapping would count the pages it reads.
struct TtfFont::File {
  const FT_Byte* data = nullptr;
  std::size_t size = 0;
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() {
    if (data != nullptr) munmap(const_cast<FT_Byte*>(data), size);
  }
  static std::unique_ptr<File> map(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    void* bytes = MAP_FAILED;
    if (fstat(fd, &info) == 0 && info.st_size > 0)
      bytes = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (bytes == MAP_FAILED) return nullptr;
    auto file = std::make_unique<File>();
    file->data = static_cast<const FT_Byte*>(bytes);
    file->size = static_cast<std::size_t>(info.st_size);
    return file;
  }
};

namespace {
constexpr FT_Int32 kTextLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;
}  // namespace

TtfFont::TtfFont(std::filesystem::path file, std::string name) : m_file(std::move(file)), m_name(std::move(name)) {}

TtfFont::~TtfFont() = default;

std::shared_ptr<TtfFont> TtfFont::open(const std::filesystem::path& file) {
  if (freetype() == nullptr) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    log::error("text: no font file at " + file.string());
    return nullptr;
  }
  std::shared_ptr<TtfFont> font(new TtfFont(file, file.stem().string()));
  font->m_bytes = File::map(file);
  if (font->m_bytes == nullptr) {
    log::error("text: cannot open the font " + file.string());
    return nullptr;
  }
  if (font->face(16, FontStyle::Normal) == nullptr) return nullptr;
  return font;
}

TtfFont::Face* TtfFont::face(int size, FontStyle style) {
  size = std::clamp(size, 1, 1000);
  const auto key = std::make_pair(size, static_cast<int>(style));
  auto it = m_faces.find(key);
  if (it != m_faces.end()) return it->second.get();
  auto f = std::make_unique<Face>();
  if (m_bytes == nullptr ||
      FT_New_Memory_Face(freetype(), m_bytes->data, static_cast<FT_Long>(m_bytes->size), 0, &f->face) != 0 ||
      f->face == nullptr) {
    f->face = nullptr;
    log::error("text: cannot open the font " + m_file.string());
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(size)) != 0) {
    log::error("text: the font " + m_file.string() + " has no size " + std::to_string(size));
    return nullptr;
  }
  if (style == FontStyle::Italic || style == FontStyle::BoldItalic) {
    FT_Matrix slant{0x10000, 0x0366A, 0, 0x10000};  // leaning right by about 12 degrees
    FT_Set_Transform(f->face, &slant, nullptr);
  }
  f->bold = style == FontStyle::Bold || style == FontStyle::BoldItalic;
  if (f->bold) f->boldStrength = std::max<FT_Pos>(32, FT_MulFix(f->face->units_per_EM, f->face->size->metrics.y_scale) / 24);
  f->shaper = hb_ft_font_create_referenced(f->face);
  hb_ft_font_set_load_flags(f->shaper, kTextLoadFlags);
  const FT_Size_Metrics& m = f->face->size->metrics;
  f->metrics.ascent = std::ceil(fromFixed(m.ascender));
  f->metrics.descent = std::ceil(fromFixed(-m.descender));
  f->metrics.lineHeight = std::ceil(fromFixed(m.height));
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
  float value = 0.0F;
  FT_Fixed adv = 0;
  if (f != nullptr) {
    const FT_UInt id = FT_Get_Char_Index(f->face, static_cast<FT_ULong>(codePoint));
    if (FT_Get_Advance(f->face, id, kTextLoadFlags, &adv) == 0) value = static_cast<float>(adv) / 65536.0F;
    if (value > 0.0F && f->bold) value += fromFixed(f->boldStrength);
  }
  m_advances.emplace(key, value);
  return value;
}

bool TtfFont::hasGlyph(char32_t codePoint) {
  Face* f = face(16, FontStyle::Normal);
  return f != nullptr && FT_Get_Char_Index(f->face, static_cast<FT_ULong>(codePoint)) != 0;
}

const Glyph* TtfFont::glyph(char32_t codePoint, int size, FontStyle style) {
  if (drawsNothing(codePoint)) return nullptr;
  Face* f = face(size, style);
  if (f == nullptr) return nullptr;
  return glyphPicture(FT_Get_Char_Index(f->face, static_cast<FT_ULong>(codePoint)), size, style);
}

void TtfFont::shape(const ShapeRun& run, std::vector<ShapedGlyph>& out) {
  Face* f = face(run.size, run.style);
  if (f == nullptr) {
    for (std::size_t i = 0; i < run.length; ++i)
      out.push_back({this, 0, static_cast<std::uint32_t>(run.start + i), 0.0F, 0.0F, 0.0F});
    return;
  }
  shapeWith(f->shaper, this, run, 1.0F, f->bold ? fromFixed(f->boldStrength) : 0.0F, out);
}

const Glyph* TtfFont::glyphPicture(std::uint32_t id, int size, FontStyle style) {
  const auto key = std::make_tuple(id, size, static_cast<int>(style));
  if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second.texture ? &it->second : nullptr;
  Glyph g;
  if (Face* f = face(size, style); f != nullptr && FT_Load_Glyph(f->face, id, kTextLoadFlags) == 0) {
    FT_GlyphSlot slot = f->face->glyph;
    if (f->bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, f->boldStrength);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      g.texture = coverageTexture(slot->bitmap, m_name + " glyph");
      if (g.texture) {
        g.left = static_cast<float>(slot->bitmap_left);
        g.top = static_cast<float>(slot->bitmap_top);
        g.width = static_cast<float>(g.texture->width);
        g.height = static_cast<float>(g.texture->height);
      }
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
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;
  float ascent = 0.0F;
  float height = 1.0F;
  ~Strike() {
    if (shaper != nullptr) hb_font_destroy(shaper);
    if (face != nullptr) FT_Done_Face(face);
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
  if (freetype() == nullptr) return false;
  auto strike = std::make_unique<Strike>();
  if (FT_New_Face(freetype(), m_file.c_str(), 0, &strike->face) != 0 || strike->face == nullptr) {
    strike->face = nullptr;
    log::error("text: cannot open the emoji font " + m_file.string());
    return false;
  }
  // The font has its pictures at one size (its first strike); every label size scales those.
  if (strike->face->num_fixed_sizes > 0 ? FT_Select_Size(strike->face, 0) != 0
                                        : FT_Set_Pixel_Sizes(strike->face, 0, 109) != 0) {
    log::error("text: the emoji font " + m_file.string() + " has no size to draw at");
    return false;
  }
  strike->shaper = hb_ft_font_create_referenced(strike->face);
  hb_ft_font_set_load_flags(strike->shaper, FT_LOAD_COLOR);
  const FT_Size_Metrics& m = strike->face->size->metrics;
  strike->ascent = fromFixed(m.ascender);
  strike->height = std::max(1.0F, fromFixed(m.height));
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
  return hasSequenceBase(codePoint);
}

bool ColorEmojiFont::hasSequenceBase(char32_t codePoint) {
  auto it = m_provided.find(codePoint);
  if (it != m_provided.end()) return it->second;
  const bool provided = load() && FT_Get_Char_Index(m_strike->face, static_cast<FT_ULong>(codePoint)) != 0;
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
  const FT_UInt id = FT_Get_Char_Index(m_strike->face, static_cast<FT_ULong>(codePoint));
  FT_Fixed adv = 0;
  if (id == 0 || FT_Get_Advance(m_strike->face, id, FT_LOAD_COLOR, &adv) != 0) return 0.0F;
  return static_cast<float>(adv) / 65536.0F * scale(size);
}

const Glyph* ColorEmojiFont::glyph(char32_t codePoint, int size, FontStyle style) {
  if (isEmojiModifier(codePoint) || drawsNothing(codePoint) || size <= 0 || !load()) return nullptr;
  const FT_UInt id = FT_Get_Char_Index(m_strike->face, static_cast<FT_ULong>(codePoint));
  return id != 0 ? glyphPicture(id, size, style) : nullptr;
}

void ColorEmojiFont::shape(const ShapeRun& run, std::vector<ShapedGlyph>& out) {
  if (!load()) {
    for (std::size_t i = 0; i < run.length; ++i)
      out.push_back({this, 0, static_cast<std::uint32_t>(run.start + i), 0.0F, 0.0F, 0.0F});
    return;
  }
  shapeWith(m_strike->shaper, this, run, scale(run.size), 0.0F, out);
}

const Glyph* ColorEmojiFont::glyphPicture(std::uint32_t id, int size, FontStyle) {
  if (size <= 0 || id == 0 || !load()) return nullptr;
  size = std::clamp(size, 1, 1000);
  const auto key = std::make_pair(id, size);
  if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second.texture ? &it->second : nullptr;
  Glyph g;
  if (FT_Load_Glyph(m_strike->face, id, FT_LOAD_COLOR) == 0) {
    FT_GlyphSlot slot = m_strike->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL);
    scene::TextureRef full = colorTexture(slot->bitmap, m_name + " glyph");
    if (full && !full->empty()) {
      const float k = scale(size);
      const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(full->width) * k)));
      const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(full->height) * k)));
      g.texture = resampled(*full, w, h, m_name + " glyph");
      g.left = static_cast<float>(slot->bitmap_left) * k;
      g.top = static_cast<float>(slot->bitmap_top) * k;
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

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool isSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
bool isTag(char32_t c) { return c >= 0xE0020 && c <= 0xE007F; }
bool isVariationSelector(char32_t c) { return c >= 0xFE00 && c <= 0xFE0F; }

bool isMark(char32_t c) {
  if (c < 0x300) return false;
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), static_cast<hb_codepoint_t>(c))) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
  }
}

// The end of the characters that belong with the one at i and are drawn by its font: its marks,
// selectors, skin tones, tags and keycap, a second regional letter (a flag) and whatever a
// zero-width joiner joins to it.
std::size_t clusterEnd(const char32_t* text, std::size_t i, std::size_t end) {
  std::size_t j = i + 1;
  if (isRegionalIndicator(text[i]) && j < end && isRegionalIndicator(text[j])) ++j;
  while (j < end) {
    const char32_t c = text[j];
    if (isMark(c) || isVariationSelector(c) || isSkinTone(c) || isTag(c)) {
      ++j;
    } else if (c == 0x200D) {
      ++j;
      if (j < end && text[j] != U'\n') ++j;
    } else {
      break;
    }
  }
  return j;
}

}  // namespace

Font& FallbackFont::fontForCluster(const char32_t* begin, const char32_t* end) {
  const char32_t base = *begin;
  if (m_fonts.size() == 1 || end - begin <= 1) return fontFor(base);
  bool emoji = isRegionalIndicator(base);
  bool keycap = false;
  bool text = false;
  for (const char32_t* p = begin + 1; p != end; ++p) {
    if (*p == 0xFE0F || *p == 0x200D || isSkinTone(*p) || isTag(*p)) emoji = true;
    if (*p == 0x20E3) keycap = emoji = true;
    if (*p == 0xFE0E) text = true;
  }
  if (emoji && !text && (base >= 0xA9 || keycap)) {
    for (const FontRef& f : m_fonts)
      if (auto* colour = dynamic_cast<ColorEmojiFont*>(f.get()); colour != nullptr && colour->hasSequenceBase(base))
        return *colour;
  }
  if (text) {
    for (const FontRef& f : m_fonts)
      if (dynamic_cast<ColorEmojiFont*>(f.get()) == nullptr && f->hasGlyph(base)) return *f;
  }
  return fontFor(base);
}

void FallbackFont::shape(const ShapeRun& run, std::vector<ShapedGlyph>& out) {
  // Stretches of whole clusters that one font draws, in text order.
  struct Stretch {
    Font* font;
    std::size_t start;
    std::size_t end;
  };
  std::vector<Stretch> stretches;
  const std::size_t end = run.start + run.length;
  for (std::size_t i = run.start; i < end;) {
    const std::size_t j = clusterEnd(run.text, i, end);
    Font* font = &fontForCluster(run.text + i, run.text + j);
    if (!stretches.empty() && stretches.back().font == font)
      stretches.back().end = j;
    else
      stretches.push_back({font, i, j});
    i = j;
  }
  if (run.rightToLeft) std::reverse(stretches.begin(), stretches.end());
  for (const Stretch& s : stretches) {
    ShapeRun part = run;
    part.start = s.start;
    part.length = s.end - s.start;
    s.font->shape(part, out);
  }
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
