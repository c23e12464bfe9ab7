// A text label: a graphic that lays its text out in its rectangle (rich-text tags, wrapping,
// alignment, overflow) and draws the glyphs of its font, tinted by its colour and the canvas
// group's alpha. Layout queries (preferred sizes, character places) answer for the current
// rectangle; the layout is made again only when the text, a setting or the size changed.
#pragma once

#include <cstdint>

#include "platform/scene/Graphic.h"
#include "platform/scene/LayoutItem.h"
#include "platform/scene/TextContent.h"
#include "platform/text/TextLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::scene {

// One drawn quad of a label, in the label's local space. Corners: bottom-left, top-left,
// top-right, bottom-right. No texture: a solid quad of the colour.
struct GlyphQuad {
  std::array<Vec2, 4> corners;
  TextureRef texture;
  Rect uv;  // in texture pixels, from the top-left
  Color color;
  std::size_t charIndex = 0;  // index into the layout's chars
};

class Text;

// A component beside a label that changes its quads after the layout (letter spacing, say).
class TextEffect : public Component {
 public:
  virtual void modifyQuads(const Text& label, std::vector<GlyphQuad>& quads) const = 0;
};

// As a layout item a label offers its preferred size; as text content, its text to widgets.
class Text : public Graphic, public TextContent, public LayoutItem {
 public:
  Text();

  const std::string& text() const override { return m_text; }
  void setText(std::string text) override { m_text = std::move(text); }
  // The text's length in UTF-16 code units.
  int length() const;

  const text::TextSettings& settings() const { return m_settings; }
  void setSettings(const text::TextSettings& settings) { m_settings = settings; }
  int fontSize() const { return m_settings.fontSize; }
  void setFontSize(int size) { m_settings.fontSize = size; }
  float lineSpacing() const { return m_settings.lineSpacing; }
  void setLineSpacing(float spacing) { m_settings.lineSpacing = spacing; }
  text::Alignment alignment() const { return m_settings.alignment; }
  void setAlignment(text::Alignment alignment) { m_settings.alignment = alignment; }
  text::HorizontalOverflow horizontalOverflow() const { return m_settings.horizontalOverflow; }
  void setHorizontalOverflow(text::HorizontalOverflow o) { m_settings.horizontalOverflow = o; }
  text::VerticalOverflow verticalOverflow() const { return m_settings.verticalOverflow; }
  void setVerticalOverflow(text::VerticalOverflow o) { m_settings.verticalOverflow = o; }
  bool richText() const { return m_settings.richText; }
  void setRichText(bool on) { m_settings.richText = on; }
  text::FontStyle fontStyle() const { return m_settings.fontStyle; }
  void setFontStyle(text::FontStyle style) { m_settings.fontStyle = style; }
  // The label's font; none means the default font.
  const text::FontRef& font() const { return m_settings.font; }
  void setFont(text::FontRef font) { m_settings.font = std::move(font); }
  // The font actually used.
  text::FontRef resolvedFont() const;

  // Width of the text on unwrapped lines; height of the text laid out at the current width.
  float preferredWidth() const override;
  float preferredHeight() const override;
  // The layout in the current rectangle (positions relative to its lower-left corner).
  const text::TextLayout& layout() const;
  // The cell of the character at a UTF-16 index, in local space; none for a tag, a cut-off
  // character or an index past the end.
  std::optional<Rect> characterRect(int utf16Index) const;
  // The cursor place before a UTF-16 index (on the baseline), in local space.
  Vec2 caretPosition(int utf16Index) const;
  // The quads painted, in local space, after this label's own changes and its text effects.
  std::vector<GlyphQuad> glyphQuads() const;

  void paint(Painter& painter, float alpha) const override;
  bool paintInputs(std::vector<std::uint64_t>& out) const override;
  std::unique_ptr<Component> clone() const override;

 protected:
  // For labels that draw something besides the glyphs (pictures in place of tags, say).
  virtual void modifyQuads(std::vector<GlyphQuad>& /*quads*/) const {}
  void copyTextTo(Text& other) const;

 private:
  std::string m_text;
  text::TextSettings m_settings;
  struct Cache {
    std::string text;
    text::TextSettings settings;
    Vec2 size{-1.0F, -1.0F};
    text::TextLayout layout;
    std::uint64_t serial = 0;  // of the layout: no two layouts made in a run share one
  };
  mutable Cache m_cache;
  // The quads of a plain label (no changes of its own, no text effects), kept while its layout,
  // its place and its colour stay: a screen is painted again every frame something on it moves.
  struct Quads {
    bool valid = false;
    std::uint64_t serial = 0;
    Vec2 origin;
    Color color;
    std::vector<GlyphQuad> quads;
  };
  mutable Quads m_quads;
  const std::vector<GlyphQuad>* keptQuads() const;
};

// Registers "Text" with the component factory. Properties: text, fontSize, lineSpacing, color,
// alignment ("UpperLeft" .. "LowerRight"), horizontalOverflow ("Wrap", "Overflow"),
// verticalOverflow ("Truncate", "Overflow"), richText, fontStyle ("Normal", "Bold", "Italic",
// "BoldItalic"), font (a name known to text::Fonts), raycastTarget, bestFit and minFontSize
// (the smallest size best fit goes down to, 10 unless given).
void registerTextType();

}  // namespace platform::scene
