// Fonts for text labels: metrics, shaping and glyph pictures at a pixel size and style. Two
// kinds: an OpenType font shaped with HarfBuzz and drawn with FreeType (the system's DejaVu Sans,
// found at run time), and a fixed-metric font for tests, where every character has the same
// advance and line height and draws as a solid box, so layouts are exact without any font file.
// Fonts and their glyph caches belong to the main thread.
#pragma once

#include "platform/scene/Texture.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform::text {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

constexpr FontStyle combine(FontStyle s, bool bold, bool italic) {
  const int v = static_cast<int>(s) | (bold ? 1 : 0) | (italic ? 2 : 0);
  return static_cast<FontStyle>(v);
}

struct FontMetrics {
  float ascent = 0.0F;      // from the baseline up
  float descent = 0.0F;     // from the baseline down (positive)
  float lineHeight = 0.0F;  // distance between the baselines of two lines
};

// A glyph's picture (white, with coverage in alpha) placed relative to the pen on the
// baseline: its left edge at pen x + left, its top edge at baseline + top (y up). A coloured
// glyph (a colour emoji) keeps its own colours: labels draw it untinted, with their opacity only.
struct Glyph {
  scene::TextureRef texture;
  float left = 0.0F;
  float top = 0.0F;
  float width = 0.0F;
  float height = 0.0F;
  bool colored = false;
};

class Font;

// One glyph of a shaped run, in drawing order (left to right): the glyph of the font that draws
// it, the first character of the run's text it stands for, and how far it moves the pen.
struct ShapedGlyph {
  Font* font = nullptr;
  std::uint32_t id = 0;
  std::uint32_t cluster = 0;  // index into the text given to shape()
  float advance = 0.0F;
  float offsetX = 0.0F;       // from the pen, y up
  float offsetY = 0.0F;
};

// What to shape: the characters [start, start + length) of a paragraph's text (the rest gives
// context, as the joining of Arabic letters needs), at a size and style, in one direction.
struct ShapeRun {
  const char32_t* text = nullptr;
  std::size_t textLength = 0;
  std::size_t start = 0;
  std::size_t length = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  bool rightToLeft = false;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual const std::string& name() const = 0;
  virtual FontMetrics metrics(int size, FontStyle style) = 0;
  virtual float advance(char32_t codePoint, int size, FontStyle style) = 0;
  // Whether the font itself has a picture for the character.
  virtual bool hasGlyph(char32_t codePoint) = 0;
  // The picture of a character, made once and cached; none for characters that draw nothing.
  virtual const Glyph* glyph(char32_t codePoint, int size, FontStyle style) = 0;
  // Whether, behind other fonts, this font still draws the character when an earlier one has it
  // too (colour emoji before a text font's plain outlines).
  virtual bool claims(char32_t /*codePoint*/) { return false; }
  // Appends the glyphs of a run in drawing order. Without a shaper of its own a font gives one
  // glyph per character (its glyph id is the character; mirrored brackets right to left).
  virtual void shape(const ShapeRun& run, std::vector<ShapedGlyph>& out);
  // The picture of a glyph that shape() gave, made once and cached; none when it draws nothing.
  virtual const Glyph* glyphPicture(std::uint32_t id, int size, FontStyle style) {
    return glyph(static_cast<char32_t>(id), size, style);
  }
};

using FontRef = std::shared_ptr<Font>;

// Every character advances size * advanceRatio; lines are size * lineRatio apart, with the
// ascent at 80 % of the line. Characters other than spaces and controls draw a solid box one
// pixel narrower than their advance.
class FixedMetricFont : public Font {
 public:
  explicit FixedMetricFont(float advanceRatio = 0.5F, float lineRatio = 1.0F);
  const std::string& name() const override { return m_name; }
  FontMetrics metrics(int size, FontStyle style) override;
  float advance(char32_t codePoint, int size, FontStyle style) override;
  bool hasGlyph(char32_t codePoint) override;
  const Glyph* glyph(char32_t codePoint, int size, FontStyle style) override;

 private:
  std::string m_name = "fixed";
  float m_advanceRatio;
  float m_lineRatio;
  std::map<int, Glyph> m_boxes;
};

// An OpenType (TrueType) font file, shaped with HarfBuzz and drawn with FreeType: kerning,
// ligatures, joined Arabic letters and placed marks come from the font's own tables. Bold and
// italic are made from the regular outlines (thickened, slanted). Open answers none (with a
// logged error) for a missing or unreadable file. The file is mapped once, and every size and
// style of the font reads that one mapping.
class TtfFont : public Font {
 public:
  static std::shared_ptr<TtfFont> open(const std::filesystem::path& file);
  ~TtfFont() override;
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  const std::string& name() const override { return m_name; }
  FontMetrics metrics(int size, FontStyle style) override;
  float advance(char32_t codePoint, int size, FontStyle style) override;
  bool hasGlyph(char32_t codePoint) override;
  const Glyph* glyph(char32_t codePoint, int size, FontStyle style) override;
  void shape(const ShapeRun& run, std::vector<ShapedGlyph>& out) override;
  const Glyph* glyphPicture(std::uint32_t id, int size, FontStyle style) override;

 private:
  struct Face;
  struct File;
  TtfFont(std::filesystem::path file, std::string name);
  Face* face(int size, FontStyle style);

  std::filesystem::path m_file;
  std::string m_name;
  std::unique_ptr<File> m_bytes;  // before the faces, which read it until they are gone
  std::map<std::pair<int, int>, std::unique_ptr<Face>> m_faces;
  std::map<std::tuple<std::uint32_t, int, int>, Glyph> m_glyphs;
  std::map<std::tuple<char32_t, int, int>, float> m_advances;
};

// Colour emoji from a bitmap colour font (Noto Color Emoji of fonts-noto-color-emoji). The font
// carries its pictures at one size; each is scaled to the label's size once and cached. Runs
// are shaped with the font's own tables, so a joined sequence (a family joined by zero-width
// joiners, a skin tone, a flag of two regional letters) draws as the one emoji the font has for
// it; a character that only joins or modifies emoji advances nothing and draws nothing on its
// own (one by one). The font file is opened on first use.
class ColorEmojiFont : public Font {
 public:
  // None (with a logged error) when there is no such file.
  static std::shared_ptr<ColorEmojiFont> open(const std::filesystem::path& file);
  ~ColorEmojiFont() override;
  ColorEmojiFont(const ColorEmojiFont&) = delete;
  ColorEmojiFont& operator=(const ColorEmojiFont&) = delete;

  const std::string& name() const override { return m_name; }
  FontMetrics metrics(int size, FontStyle style) override;
  float advance(char32_t codePoint, int size, FontStyle style) override;
  bool hasGlyph(char32_t codePoint) override;
  const Glyph* glyph(char32_t codePoint, int size, FontStyle style) override;
  // The pictographs of the emoji planes, the hands, faces and hearts of the older symbol blocks
  // that the reader counts among its emoji, and the joining characters, which text fonts draw as
  // outlines or boxes.
  bool claims(char32_t codePoint) override;
  void shape(const ShapeRun& run, std::vector<ShapedGlyph>& out) override;
  const Glyph* glyphPicture(std::uint32_t id, int size, FontStyle style) override;
  // The characters that join or modify emoji and draw nothing themselves.
  static bool isEmojiModifier(char32_t codePoint);
  // Whether the font has a picture for the character as the base of a sequence (digits and
  // signs too, for keycaps).
  bool hasSequenceBase(char32_t codePoint);

 private:
  explicit ColorEmojiFont(std::filesystem::path file);
  // The font at its bitmap size; none when it cannot be opened (logged once).
  bool load();
  float scale(int size) const;

  std::filesystem::path m_file;
  std::string m_name;
  struct Strike;
  std::unique_ptr<Strike> m_strike;
  bool m_tried = false;
  std::map<char32_t, bool> m_provided;
  std::map<std::pair<std::uint32_t, int>, Glyph> m_glyphs;
};

// The colour emoji font (fonts-noto-color-emoji) when it is installed.
std::filesystem::path findColorEmojiFontFile();

// A font made of several, chosen per character: each character comes from the first font that
// claims it and has it, else from the first font that has it (the first font when none has it,
// which draws its missing-glyph box). A character with the marks or joiners that belong to it
// comes from its font as one; an emoji sequence (with a joiner, a presentation selector, a skin
// tone or a keycap) comes from the colour emoji font when that has its first character. Line
// metrics are the first font's, so mixing scripts never moves a label's lines.
class FallbackFont : public Font {
 public:
  FallbackFont(std::string name, std::vector<FontRef> fonts);
  const std::string& name() const override { return m_name; }
  FontMetrics metrics(int size, FontStyle style) override;
  float advance(char32_t codePoint, int size, FontStyle style) override;
  bool hasGlyph(char32_t codePoint) override;
  const Glyph* glyph(char32_t codePoint, int size, FontStyle style) override;
  // Shapes each stretch of characters that one font draws with that font.
  void shape(const ShapeRun& run, std::vector<ShapedGlyph>& out) override;
  // The font a character is drawn with.
  Font& fontFor(char32_t codePoint);
  // The font that draws the sequence [begin, end) of characters that belong together.
  Font& fontForCluster(const char32_t* begin, const char32_t* end);
  std::size_t fontCount() const { return m_fonts.size(); }

 private:
  std::string m_name;
  std::vector<FontRef> m_fonts;
  std::map<char32_t, std::size_t> m_choice;
};

// The system font (DejaVu Sans of fonts-dejavu-core), looked up in the usual folders at run
// time; none when it is not installed.
std::filesystem::path findSystemFontFile();
// The fonts that draw what DejaVu Sans lacks among the languages the reader offers (Chinese,
// Japanese and Korean from fonts-wqy-microhei, Thai from fonts-tlwg-loma-ttf), those installed.
std::vector<std::filesystem::path> findFallbackFontFiles();
// The system font with the installed fallback fonts behind it, per character, and the colour
// emoji font last.
FontRef systemFont();

// Fonts by name, for labels whose font is chosen by name (layouts, localized values), and the
// font of labels that name none. The default is the system font when it is installed, else the
// fixed-metric font.
class Fonts {
 public:
  static void add(std::string name, FontRef font);
  // The named font, or none.
  static FontRef find(std::string_view name);
  static FontRef defaultFont();
  static void setDefaultFont(FontRef font);
};

}  // namespace platform::text
