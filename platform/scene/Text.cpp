/*
 * Turns a label's text into painted quads and builds labels from JSON properties. Painting starts
 * from the lazily made layout, places one textured quad per glyph picture in local space, lets the
 * label and its effects alter them, then moves the corners to world space. Two caches save work:
 * the layout is keyed on text, settings and size, and the quads of a plain label on the layout's
 * serial, the rectangle's origin and the colour. Setters only store values, so a change is noticed
 * by comparison at the next query or paint.
 */
#include "platform/scene/Text.h"

#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Properties.h"
#include "platform/text/Utf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <typeinfo>

namespace platform::scene {

Text::Text() = default;

// Counts the raw text, tags included; a character beyond U+FFFF counts as 2.
int Text::length() const { return text::utf16Length(m_text); }

// Looked up at each use and not written back, so a label without a font keeps an empty one in its
// settings and in copies.
text::FontRef Text::resolvedFont() const { return m_settings.font ? m_settings.font : text::Fonts::defaultFont(); }

float Text::preferredWidth() const {
  text::TextSettings s = m_settings;
  s.font = resolvedFont();
  return text::preferredWidth(m_text, s);
}

// Depends on the rectangle's current width, so the width must be settled before this is asked;
// preferredWidth has no such need.
float Text::preferredHeight() const {
  text::TextSettings s = m_settings;
  s.font = resolvedFont();
  return text::preferredHeight(m_text, s, object().rect().rect().width);
}

// The reference points into the cache: a later call after a change of text, settings or size
// overwrites what it refers to.
const text::TextLayout& Text::layout() const {
  const Vec2 size = object().rect().rect().size();
  if (m_cache.size != size || m_cache.text != m_text || !(m_cache.settings == m_settings)) {
    text::TextSettings s = m_settings;
    s.font = resolvedFont();
    m_cache.layout = text::layoutText(m_text, s, size);
    // Best fit: smaller sizes, one step at a time, until the whole text shows within the box.
    const auto shownWhole = [&](const text::TextLayout& l) {
      // Lines that were dropped show as totalLines above lines.size(), which is why Truncate needs
      // no height test. Half a unit of slack absorbs rounding: in a box 100 wide, a layout 100.5
      // wide still counts as whole.
      return l.totalLines <= static_cast<int>(l.lines.size()) && l.width <= size.x + 0.5F &&
             (s.verticalOverflow == text::VerticalOverflow::Truncate || l.height <= size.y + 0.5F);
    };
    // Each step is a full layout. With size 14 and minimum 10 it tries 13, 12, 11 and 10 at most,
    // and keeps the layout at 10 even if that does not fit.
    while (s.bestFit && s.fontSize > std::max(1, s.minFontSize) && !shownWhole(m_cache.layout)) {
      --s.fontSize;
      m_cache.layout = text::layoutText(m_text, s, size);
    }
    m_cache.text = m_text;
    // The settings as given, not s: s may hold a filled-in font and a reduced size, and storing
    // those would make the comparison above fail on each call and lay the text out again.
    m_cache.settings = m_settings;
    m_cache.size = size;
    // One counter for all labels. It hands out 1 first, so 0 in a fresh cache matches no layout.
    static std::atomic<std::uint64_t> layouts{0};
    m_cache.serial = ++layouts;
  }
  return m_cache.layout;
}

std::optional<Rect> Text::characterRect(int utf16Index) const {
  const text::LaidOutChar* c = layout().charAt(utf16Index);
  if (c == nullptr) return std::nullopt;
  const Vec2 origin = object().rect().rect().min();
  return Rect{c->cell.x + origin.x, c->cell.y + origin.y, c->cell.width, c->cell.height};
}

Vec2 Text::caretPosition(int utf16Index) const {
  return layout().caretPosition(utf16Index) + object().rect().rect().min();
}

std::vector<GlyphQuad> Text::glyphQuads() const {
  const text::TextLayout& l = layout();
  const Vec2 origin = object().rect().rect().min();
  std::vector<GlyphQuad> quads;
  quads.reserve(l.glyphs.size());
  for (const text::LaidOutGlyph& placed : l.glyphs) {
    const std::size_t i = placed.charIndex;
    const text::LaidOutChar& c = l.chars[i];
    const text::Glyph* g = placed.picture(c);
    // Glyphs without a picture give no quad, so quads and glyphs may differ in number; charIndex
    // is the way back to the character.
    if (g == nullptr || !g->texture) continue;
    const float left = origin.x + placed.x + g->left;
    // y grows upwards: with origin 0, baseline 20, top 9 and height 12 the quad spans 17 to 29,
    // reaching 3 below the baseline.
    const float top = origin.y + placed.baseline + g->top;
    GlyphQuad q;
    q.corners = {Vec2{left, top - g->height}, Vec2{left, top}, Vec2{left + g->width, top}, Vec2{left + g->width, top - g->height}};
    q.texture = g->texture;
    q.uv = {0.0F, 0.0F, static_cast<float>(g->texture->width), static_cast<float>(g->texture->height)};
    q.color = color;
    if (c.style.color) {
      q.color = *c.style.color;
      // The character's own colour replaces the label's, but the alphas multiply, so fading the
      // label fades such characters too: 0.5 on 0.5 gives 0.25.
      q.color.a *= color.a;
    }
    // A glyph with colours of its own gets a white tint, which leaves them as they are; only the
    // alpha still applies.
    if (g->colored) q.color = Color{1.0F, 1.0F, 1.0F, q.color.a};
    q.charIndex = i;
    quads.push_back(std::move(q));
  }
  // The label's own changes come first, so effects work on the quads these leave. Disabled effects
  // are skipped.
  modifyQuads(quads);
  object().forEachComponent<TextEffect>([&](const TextEffect* effect) {
    if (effect->enabled()) effect->modifyQuads(*this, quads);
  });
  return quads;
}

// Returns null when the quads must be built afresh. The exact type is required because a subclass
// may override modifyQuads with inputs the key does not cover; an effect rules the cache out even
// while disabled.
const std::vector<GlyphQuad>* Text::keptQuads() const {
  if (typeid(*this) != typeid(Text)) return nullptr;  // a label with changes of its own
  bool effects = false;
  object().forEachComponent<TextEffect>([&](const TextEffect*) { effects = true; });
  if (effects) return nullptr;
  // Called for its side effect: it brings m_cache.serial up to date before the comparison below.
  layout();
  const Vec2 origin = object().rect().rect().min();
  // The origin is compared separately because a rectangle can move without changing size, which
  // leaves the layout and its serial alone.
  if (!m_quads.valid || m_quads.serial != m_cache.serial || m_quads.origin != origin || !(m_quads.color == color)) {
    m_quads.quads = glyphQuads();
    m_quads.serial = m_cache.serial;
    m_quads.origin = origin;
    m_quads.color = color;
    m_quads.valid = true;
  }
  return &m_quads.quads;
}

void Text::paint(Painter& painter, float alpha) const {
  const Affine toWorld = object().rect().localToWorld();
  std::vector<GlyphQuad> own;
  const std::vector<GlyphQuad>* kept = keptQuads();
  if (kept == nullptr) own = glyphQuads();
  for (const GlyphQuad& q : kept != nullptr ? *kept : own) {
    std::array<Vec2, 4> corners;
    for (std::size_t k = 0; k < 4; ++k) corners[k] = toWorld.apply(q.corners[k]);
    // A copy, so the group's alpha never gets into the kept quads.
    Color shade = q.color;
    shade.a *= alpha;
    if (q.texture)
      painter.drawTexture(*q.texture, q.uv, corners, shade);
    else
      painter.fillQuad(corners, shade);
  }
}

// On false nothing has been appended to out.
bool Text::paintInputs(std::vector<std::uint64_t>& out) const {
  // A label with changes of its own or with text effects paints from more than its layout.
  if (typeid(*this) != typeid(Text)) return false;
  bool effects = false;
  object().forEachComponent<TextEffect>([&](const TextEffect*) { effects = true; });
  if (effects) return false;
  // The glyphs follow from the layout (text, settings, size), the place and the colour.
  layout();
  out.push_back(m_cache.serial);
  return true;
}

// The caches stay behind; the copy makes its own layout when first asked.
void Text::copyTextTo(Text& other) const {
  copyGraphicTo(other);
  copyBaseTo(other);
  other.m_text = m_text;
  other.m_settings = m_settings;
}

// Yields a plain Text, so a subclass needs its own override to keep its type.
std::unique_ptr<Component> Text::clone() const {
  auto copy = std::make_unique<Text>();
  copyTextTo(*copy);
  return copy;
}

void registerTextType() {
  ComponentFactory::registerType("Text", [](SceneObject& object, const nlohmann::json& p) {
    namespace pr = properties;
    using text::Alignment;
    pr::warnUnknown(p, "Text", {"text", "fontSize", "lineSpacing", "color", "alignment", "horizontalOverflow",
                                "verticalOverflow", "richText", "fontStyle", "font", "raycastTarget", "bestFit",
                                "minFontSize"});
    if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
    Text t;  // staged, so a malformed property adds nothing
    if (p.is_null()) {
      object.addComponent<Text>();
      return true;
    }
    if (p.contains("text")) t.setText(pr::string(p["text"], "text"));
    if (p.contains("fontSize")) {
      const int size = pr::integer(p["fontSize"], "fontSize");
      if (size <= 0) throw std::invalid_argument("fontSize: not above 0");
      t.setFontSize(size);
    }
    if (p.contains("lineSpacing")) t.setLineSpacing(pr::number(p["lineSpacing"], "lineSpacing"));
    if (p.contains("color")) t.color = pr::color(p["color"], "color");
    if (p.contains("alignment"))
      t.setAlignment(pr::choice<Alignment>(p["alignment"], "alignment",
                                           {{"UpperLeft", Alignment::UpperLeft}, {"UpperCenter", Alignment::UpperCenter},
                                            {"UpperRight", Alignment::UpperRight}, {"MiddleLeft", Alignment::MiddleLeft},
                                            {"MiddleCenter", Alignment::MiddleCenter}, {"MiddleRight", Alignment::MiddleRight},
                                            {"LowerLeft", Alignment::LowerLeft}, {"LowerCenter", Alignment::LowerCenter},
                                            {"LowerRight", Alignment::LowerRight}}));
    if (p.contains("horizontalOverflow"))
      t.setHorizontalOverflow(pr::choice<text::HorizontalOverflow>(
          p["horizontalOverflow"], "horizontalOverflow",
          {{"Wrap", text::HorizontalOverflow::Wrap}, {"Overflow", text::HorizontalOverflow::Overflow}}));
    if (p.contains("verticalOverflow"))
      t.setVerticalOverflow(pr::choice<text::VerticalOverflow>(
          p["verticalOverflow"], "verticalOverflow",
          {{"Truncate", text::VerticalOverflow::Truncate}, {"Overflow", text::VerticalOverflow::Overflow}}));
    if (p.contains("richText")) t.setRichText(pr::boolean(p["richText"], "richText"));
    if (p.contains("fontStyle"))
      t.setFontStyle(pr::choice<text::FontStyle>(p["fontStyle"], "fontStyle",
                                                 {{"Normal", text::FontStyle::Normal}, {"Bold", text::FontStyle::Bold},
                                                  {"Italic", text::FontStyle::Italic},
                                                  {"BoldItalic", text::FontStyle::BoldItalic}}));
    if (p.contains("font")) {
      const std::string name = pr::string(p["font"], "font");
      text::FontRef f = text::Fonts::find(name);
      // An unknown name is an error here; an empty font would otherwise silently mean the default
      // one.
      if (!f) throw std::invalid_argument("font: no font named " + name);
      t.setFont(std::move(f));
    }
    if (p.contains("raycastTarget")) t.raycastTarget = pr::boolean(p["raycastTarget"], "raycastTarget");
    // Taken after the setters above have run, so that writing it back keeps their values.
    text::TextSettings fit = t.settings();
    if (p.contains("bestFit")) fit.bestFit = pr::boolean(p["bestFit"], "bestFit");
    if (p.contains("minFontSize")) {
      fit.minFontSize = pr::integer(p["minFontSize"], "minFontSize");
      if (fit.minFontSize <= 0) throw std::invalid_argument("minFontSize: not above 0");
    }
    t.setSettings(fit);
    // The object is touched only now, once every property has been read. Anything staged outside
    // the settings must be carried over by its own line here.
    Text& added = object.addComponent<Text>();
    added.setText(t.text());
    added.setSettings(t.settings());
    added.color = t.color;
    added.raycastTarget = t.raycastTarget;
    return true;
  });
}

}  // namespace platform::scene
