// Fonts for text labels: metrics and glyph pictures at a pixel size and style. Two kinds: a
// TrueType font drawn through SDL2_ttf (the system's DejaVu Sans, found at run time), and a
// fixed-metric font for tests, where every character has the same advance and line height and
// draws as a solid box, so layouts are exact without any font file. Fonts and their glyph
// caches belong to the main thread.
#pragma once

#include "platform/scene/Texture.h"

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
// baseline: its left edge at pen x + left, its top edge at baseline + top (y up).
struct Glyph {
  scene::TextureRef texture;
  float left = 0.0F;
  float top = 0.0F;
  float width = 0.0F;
  float height = 0.0F;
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

// A TrueType font file drawn through SDL2_ttf. Open answers none (with a logged error) for a
// missing or unreadable file.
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

 private:
  struct Face;
  TtfFont(std::filesystem::path file, std::string name);
  Face* face(int size, FontStyle style);

  std::filesystem::path m_file;
  std::string m_name;
  std::map<std::pair<int, int>, std::unique_ptr<Face>> m_faces;
  std::map<std::tuple<char32_t, int, int>, Glyph> m_glyphs;
  std::map<std::tuple<char32_t, int, int>, float> m_advances;
};

// A font made of several, chosen per character: each character comes from the first font that
// has it (the first font when none has it, which draws its missing-glyph box). Line metrics are
// the first font's, so mixing scripts never moves a label's lines.
class FallbackFont : public Font {
 public:
  FallbackFont(std::string name, std::vector<FontRef> fonts);
  const std::string& name() const override { return m_name; }
  FontMetrics metrics(int size, FontStyle style) override;
  float advance(char32_t codePoint, int size, FontStyle style) override;
  bool hasGlyph(char32_t codePoint) override;
  const Glyph* glyph(char32_t codePoint, int size, FontStyle style) override;
  // The font a character is drawn with.
  Font& fontFor(char32_t codePoint);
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
// The system font with the installed fallback fonts behind it, per character.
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
