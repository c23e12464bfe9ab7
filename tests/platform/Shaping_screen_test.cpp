// Right-to-left and mixed lines, joined letters and emoji sequences: the order of the
// characters on a line (exact with the fixed-metric font), and the shapes the system fonts give
// (DejaVu Sans for Arabic and Hebrew, the colour emoji font for sequences).
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform::scene;
using platform::render::Frame;
using platform::render::SceneRenderer;
namespace text = platform::text;

namespace {

text::TextSettings fixedSettings() {
  text::TextSettings s;
  s.font = std::make_shared<text::FixedMetricFont>();
  s.fontSize = 20;  // every character 10 wide
  s.horizontalOverflow = text::HorizontalOverflow::Overflow;
  return s;
}

// The characters of the first line from left to right, as UTF-8.
std::string visualLine(const text::TextLayout& layout, int line = 0) {
  std::vector<const text::LaidOutChar*> shown;
  for (const text::LaidOutChar& c : layout.chars)
    if (c.line == line && !text::isLineSpace(c.codePoint) && c.codePoint != U'\n') shown.push_back(&c);
  std::stable_sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
  std::string out;
  for (const auto* c : shown) text::appendUtf8(out, c->codePoint);
  return out;
}

// The glyph ids of the fixed-metric font (the characters it draws) from left to right.
std::u32string visualGlyphs(const text::TextLayout& layout) {
  std::vector<text::LaidOutGlyph> glyphs = layout.glyphs;
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  std::u32string out;
  for (const auto& g : glyphs) out.push_back(static_cast<char32_t>(g.id));
  return out;
}

void keep(const Frame& frame, const char* name) {
  if (const char* folder = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); folder != nullptr && *folder != '\0') {
    std::filesystem::create_directories(folder);
    frame.savePng((std::filesystem::path(folder) / name).string());
  }
}

}  // namespace

// The order of the characters on a line, with the fixed-metric font so that it is exact.
TEST(Bidi, LinesRunInTheirWritingDirection) {
  struct Case {
    const char* text;
    const char* leftToRight;  // the line's characters as they stand from the left, spaces left out
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"\u05D0\u05D1\u05D2", "\u05D2\u05D1\u05D0"},                                // Hebrew: the first letter at the right
      {"ab \u05D0\u05D1\u05D2 cd", "ab\u05D2\u05D1\u05D0cd"},                      // a Hebrew word inside English
      {"\u05D0\u05D1 ab cd \u05D2", "\u05D2abcd\u05D1\u05D0"},                     // an English phrase inside Hebrew keeps its order
      {"\u05D0\u05D1 12", "12\u05D1\u05D0"},                                       // numbers inside Hebrew run left to right
      {"\u0633\u0644\u0627\u0645 abc", "abc\u0645\u0627\u0644\u0633"},             // an Arabic line (its first letter strong)
  };
  for (const Case& c : cases) {
    const text::TextLayout layout = text::layoutText(c.text, fixedSettings(), {400, 40});
    EXPECT_EQ(visualLine(layout), c.leftToRight) << c.text;
  }
}

TEST(Bidi, RightToLeftCellsCaretsBracketsAndWrappedLines) {
  text::TextSettings s = fixedSettings();
  // Cells: the first Hebrew letter in the rightmost cell; nothing overlaps.
  text::TextLayout layout = text::layoutText("\u05D0\u05D1\u05D2", s, {400, 40});
  ASSERT_EQ(layout.chars.size(), 3U);
  EXPECT_FLOAT_EQ(layout.chars[0].x, 20.0F);
  EXPECT_FLOAT_EQ(layout.chars[1].x, 10.0F);
  EXPECT_FLOAT_EQ(layout.chars[2].x, 0.0F);
  EXPECT_TRUE(layout.chars[0].rightToLeft);
  EXPECT_FLOAT_EQ(layout.width, 30.0F);
  // A cursor before a right-to-left letter stands at its right edge; at the end, at the left.
  EXPECT_FLOAT_EQ(layout.caretPosition(0).x, 30.0F);
  EXPECT_FLOAT_EQ(layout.caretPosition(1).x, 20.0F);
  EXPECT_FLOAT_EQ(layout.caretPosition(3).x, 0.0F);
  // The glyphs stand where their characters do.
  ASSERT_EQ(layout.glyphs.size(), 3U);
  for (const text::LaidOutGlyph& g : layout.glyphs) EXPECT_FLOAT_EQ(g.x, layout.chars[g.charIndex].x);

  // Brackets turn round in right-to-left text: "(" shows as ")".
  layout = text::layoutText("\u05D0(\u05D1)", s, {400, 40});
  EXPECT_EQ(visualGlyphs(layout), U"(\u05D1)\u05D0");

  // Wrapped: lines follow each other top to bottom, each in its own order, the alignment kept.
  s.horizontalOverflow = text::HorizontalOverflow::Wrap;
  layout = text::layoutText("\u05D0\u05D1\u05D2 \u05D3\u05D4\u05D5", s, {45, 80});
  ASSERT_EQ(layout.lines.size(), 2U);
  EXPECT_EQ(visualLine(layout, 0), "\u05D2\u05D1\u05D0");
  EXPECT_EQ(visualLine(layout, 1), "\u05D5\u05D4\u05D3");
  EXPECT_FLOAT_EQ(layout.chars[2].x, 0.0F) << "the line starts at the left edge";
  s.alignment = text::Alignment::UpperRight;
  layout = text::layoutText("\u05D0\u05D1\u05D2 \u05D3\u05D4\u05D5", s, {45, 80});
  EXPECT_FLOAT_EQ(layout.chars[0].x + layout.chars[0].advance, 45.0F) << "right aligned, the trailing space left out";
}

// The shapes of the system fonts: joined Arabic letters, Hebrew, and emoji sequences drawn as
// the one picture the colour emoji font has for them.
class SystemShaping : public ::testing::Test {
 protected:
  void SetUp() override {
    if (text::findSystemFontFile().empty()) GTEST_SKIP() << "the system font is not installed";
    font = text::systemFont();
    ASSERT_NE(font, nullptr);
    settings.font = font;
    settings.fontSize = 32;
    settings.horizontalOverflow = text::HorizontalOverflow::Overflow;
  }
  text::FontRef font;
  text::TextSettings settings;
};

TEST_F(SystemShaping, ArabicLettersJoinAndRunRightToLeft) {
  const text::TextLayout word = text::layoutText("\u0633\u0644\u0627\u0645", settings, {600, 60});  // salaam
  ASSERT_EQ(word.chars.size(), 4U);
  EXPECT_GT(word.chars[0].x, word.chars[1].x);
  EXPECT_GT(word.chars[1].x, word.chars[3].x);
  // The first letter, joined to the next, takes its initial form: another picture than alone.
  const text::LaidOutGlyph* first = nullptr;
  for (const text::LaidOutGlyph& g : word.glyphs)
    if (g.charIndex == 0) first = &g;
  ASSERT_NE(first, nullptr);
  const text::Glyph* joined = first->picture(word.chars[0]);
  const text::Glyph* alone = font->glyph(U'\u0633', 32, text::FontStyle::Normal);
  ASSERT_NE(joined, nullptr);
  ASSERT_NE(alone, nullptr);
  EXPECT_NE(joined, alone);
  EXPECT_LT(word.chars[0].advance, font->advance(U'\u0633', 32, text::FontStyle::Normal)) << "an initial form is narrower";
  // Lam and alef join as one ligature in DejaVu Sans: one of them is joined to the other.
  EXPECT_TRUE(word.chars[1].joined || word.chars[2].joined);

  // Hebrew: every letter drawn, the first at the right.
  const text::TextLayout hebrew = text::layoutText("\u05E9\u05DC\u05D5\u05DD", settings, {600, 60});  // shalom
  ASSERT_EQ(hebrew.glyphs.size(), 4U);
  for (const text::LaidOutGlyph& g : hebrew.glyphs) EXPECT_NE(g.picture(hebrew.chars[g.charIndex]), nullptr);
  EXPECT_GT(hebrew.chars[0].x, hebrew.chars[3].x);
}

TEST_F(SystemShaping, EmojiSequencesDrawAsOneGlyph) {
  ASSERT_FALSE(text::findColorEmojiFontFile().empty()) << "fonts-noto-color-emoji is not installed";
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"a family", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
      {"a skin tone", "\U0001F44D\U0001F3FD"},
      {"a flag", "\U0001F1EB\U0001F1F7"},
      {"a rainbow flag", "\U0001F3F3\uFE0F\u200D\U0001F308"},
      {"a keycap", "1\uFE0F\u20E3"},
  };
  const float single = text::lineWidth("\U0001F468", settings);
  for (const Case& c : cases) {
    const text::TextLayout layout = text::layoutText(c.text, settings, {600, 60});
    ASSERT_EQ(layout.glyphs.size(), 1U) << c.name;
    const text::Glyph* g = layout.glyphs[0].picture(layout.chars[0]);
    ASSERT_NE(g, nullptr) << c.name;
    EXPECT_TRUE(g->colored) << c.name;
    EXPECT_NEAR(text::lineWidth(c.text, settings), single, single * 0.2F) << c.name << ": as wide as one emoji";
    for (std::size_t i = 1; i < layout.chars.size(); ++i) EXPECT_TRUE(layout.chars[i].joined) << c.name << " " << i;
  }
  // A skin tone is its own picture, not the plain thumb's.
  const text::TextLayout plain = text::layoutText("\U0001F44D", settings, {600, 60});
  const text::TextLayout toned = text::layoutText("\U0001F44D\U0001F3FD", settings, {600, 60});
  EXPECT_NE(plain.glyphs[0].id, toned.glyphs[0].id);
}

TEST_F(SystemShaping, LinesAndEllipsesNeverCutASequence) {
  ASSERT_FALSE(text::findColorEmojiFontFile().empty()) << "fonts-noto-color-emoji is not installed";
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::string line = "ab" + family + "cd";
  const float full = text::lineWidth(line, settings);
  const float ab = text::lineWidth("ab", settings);
  for (float width : {full - 1.0F, ab + 5.0F, ab + text::lineWidth(family, settings) + 2.0F}) {
    const std::string cut = text::ellipsize(line, settings, width);
    const std::vector<std::string> whole = {"", "a", "ab", "ab" + family, "ab" + family + "c"};
    EXPECT_NE(std::find(whole.begin(), whole.end(), cut.substr(0, cut.size() - 3)), whole.end()) << cut;
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(text::lineWidth(cut, settings), width + 0.01F);
  }
  // Arabic cut short: the shortened word with its ellipsis fits the width it was cut for.
  const std::string arabic = "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A \u0627\u0644\u0642\u0635\u0629";
  const float room = text::lineWidth(arabic, settings) * 0.6F;
  const std::string cut = text::ellipsize(arabic, settings, room);
  EXPECT_LT(cut.size(), arabic.size());
  EXPECT_LE(text::lineWidth(cut, settings), room + 0.01F);

  // Wrapped in a box too narrow for the family and the letters around it: the family stays whole
  // on one line.
  settings.horizontalOverflow = text::HorizontalOverflow::Wrap;
  const text::TextLayout layout = text::layoutText(line, settings, {ab + 4.0F, 400});
  ASSERT_GE(layout.chars.size(), 7U);
  for (std::size_t i = 2; i < 7; ++i) EXPECT_EQ(layout.chars[i].line, layout.chars[2].line) << i;
}

// What a reader sees: Arabic, Hebrew, a mixed line and emoji sequences, drawn in labels.
TEST_F(SystemShaping, LabelsDrawShapedLines) {
  Scene scene({520, 360});
  const char* lines[] = {
      "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A \u0627\u0644\u0642\u0635\u0629",  // welcome to the story
      "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",                                                 // hello world
      "Chapter 2: \u05E4\u05E8\u05E7 \u05E9\u05E0\u05D9 (2)",
      "\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F44D\U0001F3FD \U0001F1EB\U0001F1F7 \U0001F3F3\uFE0F\u200D\U0001F308",
  };
  float y = 360.0F;
  std::vector<Text*> labels;
  for (const char* l : lines) {
    y -= 80.0F;
    SceneObject& o = scene.root().createChild("label");
    o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0, 0};
    o.rect().anchoredPosition = {10, y};
    o.rect().sizeDelta = {500, 60};
    Text& t = o.addComponent<Text>();
    t.setFont(font);
    t.setFontSize(32);
    t.color = Color::black();
    t.setText(l);
    labels.push_back(&t);
  }
  Frame frame(520, 360);
  SceneRenderer::render(scene.root(), frame, Color::white());
  keep(frame, "shaped_lines.png");
  // Every line has ink; the emoji line has colour.
  for (int k = 0; k < 4; ++k) {
    int ink = 0, colour = 0;
    for (int py = 80 * k + 20; py < 80 * k + 80; ++py) {
      for (int px = 0; px < 520; ++px) {
        const std::uint32_t p = frame.pixel(px, py);
        const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF), b = static_cast<int>((p >> 8) & 0xFF);
        if (r + g + b < 300) ++ink;
        if (std::max({r, g, b}) - std::min({r, g, b}) > 80) ++colour;
      }
    }
    EXPECT_GT(ink + colour, 200) << "line " << k;
    if (k == 3) {
      EXPECT_GT(colour, 500);
    }
  }
}
