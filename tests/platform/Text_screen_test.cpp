#include "platform/render/SceneRenderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using namespace platform::scene;
using platform::render::Frame;
using platform::render::SceneRenderer;

namespace {

Text& labelAt(Scene& scene, Rect r) {
  SceneObject& o = scene.root().createChild("label");
  o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0, 0};
  o.rect().anchoredPosition = {r.x, r.y};
  o.rect().sizeDelta = {r.width, r.height};
  return o.addComponent<Text>();
}

}  // namespace

TEST(TextDrawing, FixedMetricGlyphsLandInTheirCellsInTheirColours) {
  Scene scene({100, 40});
  Text& label = labelAt(scene, {0, 0, 100, 40});
  platform::text::TextSettings s;
  s.font = std::make_shared<platform::text::FixedMetricFont>();
  s.fontSize = 20;  // cells 10 wide, glyph boxes 9 x 16 below the top of the line
  label.setSettings(s);
  label.setText("a<color=#FF0000>b</color> c");
  Frame frame(100, 40);
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(4, 8), 0xFFFFFFFFU);   // a
  EXPECT_EQ(frame.pixel(14, 8), 0xFF0000FFU);  // b in its tag's colour
  EXPECT_EQ(frame.pixel(9, 8), 0x000000FFU);   // the gap between two boxes
  EXPECT_EQ(frame.pixel(24, 8), 0x000000FFU);  // the space draws nothing
  EXPECT_EQ(frame.pixel(34, 8), 0xFFFFFFFFU);  // c
  EXPECT_EQ(frame.pixel(4, 20), 0x000000FFU);  // below the glyph box

  label.setAlignment(platform::text::Alignment::LowerRight);
  label.object().addComponent<CanvasGroup>().alpha = 0.5F;
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(95, 30), 0x808080FFU);  // c at the right, faded by the group
  EXPECT_EQ(frame.pixel(4, 8), 0x000000FFU);
}

TEST(TextDrawing, TheSystemFontDrawsAndMeasures) {
  const auto file = platform::text::findSystemFontFile();
  if (file.empty()) GTEST_SKIP() << "the system font is not installed";
  const auto font = platform::text::TtfFont::open(file);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->hasGlyph(U'A'));
  EXPECT_FALSE(font->hasGlyph(0xE000));  // private use
  const auto* glyph = font->glyph(U'A', 40, platform::text::FontStyle::Normal);
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph, font->glyph(U'A', 40, platform::text::FontStyle::Normal));  // cached
  EXPECT_EQ(font->glyph(U' ', 40, platform::text::FontStyle::Normal), nullptr);

  Scene scene({300, 100});
  Text& label = labelAt(scene, {0, 0, 300, 100});
  label.setFont(font);
  label.setFontSize(40);
  label.color = Color::black();
  label.setText("Hello");
  const float hello = label.preferredWidth();
  label.setText("Hell");
  EXPECT_GT(hello, label.preferredWidth());
  EXPECT_GT(label.preferredWidth(), 40.0F);
  EXPECT_GE(label.preferredHeight(), 40.0F);
  label.setText("Hello");
  Frame frame(300, 100);
  SceneRenderer::render(scene.root(), frame, Color::white());
  int dark = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < static_cast<int>(hello) + 2; ++x)
      if ((frame.pixel(x, y) >> 24) < 100) ++dark;
  EXPECT_GT(dark, 100);
  for (int x = 0; x < 300; ++x) EXPECT_EQ(frame.pixel(x, 95), 0xFFFFFFFFU) << x;  // nothing far below the line
}

namespace {

// How many times the file is mapped into this process.
int MappingsOf(const std::filesystem::path& file) {
  const std::string path = std::filesystem::canonical(file).string();
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);)
    if (line.ends_with(" " + path)) ++count;
  return count;
}

}  // namespace

TEST(TextDrawing, EverySizeAndStyleOfAFontReadsOneMappingOfItsFile) {
  const auto file = platform::text::findSystemFontFile();
  if (file.empty()) GTEST_SKIP() << "the system font is not installed";
  const int before = MappingsOf(file);
  auto font = platform::text::TtfFont::open(file);
  ASSERT_NE(font, nullptr);
  using platform::text::FontStyle;
  for (int size : {12, 16, 23, 40})
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic})
      EXPECT_NE(font->glyph(U'A', size, style), nullptr) << size;
  EXPECT_EQ(MappingsOf(file), before + 1);
  font.reset();
  EXPECT_EQ(MappingsOf(file), before);  // the mapping goes with the font
}

namespace {

// A font with pictures for a fixed set of characters only.
class PartialFont : public platform::text::FixedMetricFont {
 public:
  PartialFont(std::u32string has, float advanceRatio) : FixedMetricFont(advanceRatio), m_has(std::move(has)) {}
  bool hasGlyph(char32_t c) override { return m_has.find(c) != std::u32string::npos; }

 private:
  std::u32string m_has;
};

}  // namespace

TEST(TextDrawing, AFallbackFontTakesEachCharacterFromTheFirstFontThatHasIt) {
  auto latin = std::make_shared<PartialFont>(U"ab", 0.5F);
  auto wide = std::make_shared<PartialFont>(U"b\u4E2D", 1.0F);
  platform::text::FallbackFont font("mixed", {latin, wide});
  EXPECT_EQ(font.name(), "mixed");
  EXPECT_EQ(&font.fontFor(U'a'), latin.get());
  EXPECT_EQ(&font.fontFor(U'b'), latin.get()) << "the first font that has it wins";
  EXPECT_EQ(&font.fontFor(U'\u4E2D'), wide.get());
  EXPECT_EQ(&font.fontFor(U'\u0E01'), latin.get()) << "a character no font has comes from the first";
  EXPECT_TRUE(font.hasGlyph(U'\u4E2D'));
  EXPECT_FALSE(font.hasGlyph(U'\u0E01'));
  EXPECT_FLOAT_EQ(font.advance(U'a', 20, platform::text::FontStyle::Normal), 10.0F);
  EXPECT_FLOAT_EQ(font.advance(U'\u4E2D', 20, platform::text::FontStyle::Normal), 20.0F);
  EXPECT_FLOAT_EQ(font.metrics(20, platform::text::FontStyle::Normal).lineHeight,
                  latin->metrics(20, platform::text::FontStyle::Normal).lineHeight)
      << "lines keep the first font's metrics";
}

// Every script of the languages the reader offers draws with a real glyph: Latin, Cyrillic,
// Greek, Arabic and Hebrew from DejaVu Sans, Chinese, Japanese and Korean from WenQuanYi Micro
// Hei, Thai from Loma (all installed by scripts/setup.sh).
TEST(TextDrawing, TheSystemFontHasTheGlyphsOfEveryOfferedLanguage) {
  ASSERT_FALSE(platform::text::findSystemFontFile().empty()) << "fonts-dejavu-core is not installed";
  const auto font = platform::text::systemFont();
  ASSERT_NE(font, nullptr);
  const std::u32string samples = U"AéЖλشא中文日本語かなカナ한국어ไทยViệt";
  for (char32_t c : samples) EXPECT_TRUE(font->hasGlyph(c)) << "U+" << std::hex << static_cast<unsigned>(c);

  // A Chinese label draws strokes, not the empty box of a missing glyph: its two characters
  // differ in ink.
  Scene scene({200, 80});
  Text& label = labelAt(scene, {0, 0, 200, 80});
  label.setFont(font);
  label.setFontSize(40);
  label.color = Color::black();
  label.setText("\u4E2D\u6587");
  Frame frame(200, 80);
  SceneRenderer::render(scene.root(), frame, Color::white());
  const float half = label.preferredWidth() / 2.0F;
  ASSERT_GT(half, 20.0F);
  int inkFirst = 0, inkSecond = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < static_cast<int>(2 * half); ++x)
      if ((frame.pixel(x, y) >> 24) < 128) ++(x < static_cast<int>(half) ? inkFirst : inkSecond);
  EXPECT_GT(inkFirst, 40);
  EXPECT_GT(inkSecond, 40);
  EXPECT_NE(inkFirst, inkSecond) << "two different characters, two different pictures";
}

// Emoji come in their own colours from the colour emoji font (fonts-noto-color-emoji, installed
// by scripts/setup.sh), also where the text font has a plain outline of them (the faces, the
// heart), and
// whatever the label's colour; the joining and variation characters of a sequence draw nothing
// and take no room.
TEST(TextDrawing, EmojiDrawInTheirOwnColoursAndJoinersTakeNoRoom) {
  ASSERT_FALSE(platform::text::findColorEmojiFontFile().empty()) << "fonts-noto-color-emoji is not installed";
  const auto font = platform::text::systemFont();
  ASSERT_NE(font, nullptr);
  using platform::text::FontStyle;
  for (char32_t c : std::u32string(U"\U0001F602\U0001F44D\U0001F525\U0001F970\u2764\u263A")) {
    const platform::text::Glyph* g = font->glyph(c, 32, FontStyle::Normal);
    ASSERT_NE(g, nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_TRUE(g->colored) << "U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_NEAR(g->height, 32.0F, 2.0F) << "an emoji is as tall as the font size";
    EXPECT_GT(font->advance(c, 32, FontStyle::Normal), 24.0F);
  }
  for (char32_t c : std::u32string(U"\u200D\uFE0F\U0001F3FD")) {
    EXPECT_EQ(font->advance(c, 32, FontStyle::Normal), 0.0F) << "U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(font->glyph(c, 32, FontStyle::Normal), nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_FALSE(font->glyph(U'a', 32, FontStyle::Normal)->colored);
  EXPECT_FALSE(font->glyph(U'7', 32, FontStyle::Normal)->colored) << "digits stay the text font's";
  EXPECT_FALSE(font->glyph(U'\u2714', 32, FontStyle::Normal)->colored) << "a check mark stays text";

  // A black label on white: the fire emoji shows warm colours (red well above blue), which a
  // tinted outline never could, and the heart with its variation selector is as wide as without.
  Scene scene({200, 60});
  Text& label = labelAt(scene, {0, 0, 200, 60});
  label.setFont(font);
  label.setFontSize(40);
  label.color = Color::black();
  label.setText("\U0001F525");
  Frame frame(200, 60);
  SceneRenderer::render(scene.root(), frame, Color::white());
  int warm = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const std::uint32_t p = frame.pixel(x, y);
      const int r = static_cast<int>(p >> 24), b = static_cast<int>((p >> 8) & 0xFF);
      if (r > 180 && r - b > 100) ++warm;
    }
  }
  EXPECT_GT(warm, 100) << "the emoji keeps its own colours under a black label";
  label.setText("\u2764");
  const float plain = label.preferredWidth();
  label.setText("\u2764\uFE0F");
  EXPECT_FLOAT_EQ(label.preferredWidth(), plain);
}
