// Letter spacing, the marquee and the underline on labels laid out with fixed metrics (font size
// 20: every character advances 10 units).
#include "platform/WidgetTestSupport.h"

#include "platform/core/Log.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "ui/FormWidgets.h"
#include "ui/TextEffects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::scene::GlyphQuad;
using platform::scene::SceneObject;
using platform::scene::Text;
using platform::text::Alignment;
using Quorvel::TextSpacing;
using Quorvel::UITextOverflowAnimation;
using Quorvel::UnderLine;

// Fixed metrics, with an underscore twice as wide as every other character.
class WideUnderscoreFont : public platform::text::FixedMetricFont {
 public:
  float advance(char32_t codePoint, int size, platform::text::FontStyle style) override {
    const float normal = FixedMetricFont::advance(codePoint, size, style);
    return codePoint == U'_' ? 2.0F * normal : normal;
  }
};

struct Labels : ::testing::Test {
  widgettest::Screen screen;
  void SetUp() override { platform::text::Fonts::setDefaultFont(std::make_shared<WideUnderscoreFont>()); }
  void TearDown() override { platform::text::Fonts::setDefaultFont(std::make_shared<platform::text::FixedMetricFont>()); }

  Text& label(const std::string& text, Alignment alignment = Alignment::UpperLeft, SceneObject* parent = nullptr) {
    SceneObject& o = (parent != nullptr ? *parent : screen.root()).createChild("label");
    o.rect().sizeDelta = {400, 200};
    Text& t = o.addComponent<Text>();
    t.setFontSize(20);
    t.setText(text);
    t.setAlignment(alignment);
    return t;
  }
};

// How far each drawn character moved sideways from where the plain label draws it.
std::vector<float> shifts(Text& label, float spacing) {
  const std::vector<GlyphQuad> plain = label.glyphQuads();
  label.object().addComponent<TextSpacing>().Spacing = spacing;
  const std::vector<GlyphQuad> spaced = label.glyphQuads();
  std::vector<float> out;
  for (std::size_t i = 0; i < spaced.size() && i < plain.size(); ++i) {
    const float dx = spaced[i].corners[0].x - plain[i].corners[0].x;
    for (std::size_t c = 1; c < 4; ++c)
      EXPECT_FLOAT_EQ(spaced[i].corners[c].x - plain[i].corners[c].x, dx) << "all four corners move together";
    out.push_back(dx);
  }
  return out;
}

TEST_F(Labels, SpacingKeepsEachAlignmentsAnchorCharacter) {
  struct Case {
    const char* text;
    Alignment alignment;
    std::vector<float> expected;
  };
  const std::vector<Case> cases = {
      {"abc", Alignment::UpperLeft, {0, 2, 4}},
      {"abc", Alignment::LowerLeft, {0, 2, 4}},
      {"abcd", Alignment::MiddleRight, {-6, -4, -2, 0}},
      {"abc", Alignment::MiddleCenter, {-2, 0, 2}},
      {"abcd", Alignment::UpperCenter, {-3, -1, 1, 3}},
      // Lines before the last: a right-aligned one moves by (k - n + 2), a centred one half a
      // spacing further right than a last line of its length.
      {"abc\ndef", Alignment::UpperRight, {-2, 0, 2, -4, -2, 0}},
      {"abc\ndef", Alignment::LowerCenter, {-1, 1, 3, -2, 0, 2}},
      // Spaces own no glyph and are not counted.
      {"a b", Alignment::UpperLeft, {0, 2}},
      {"ab\n\ncd", Alignment::UpperLeft, {0, 2, 0, 2}},
  };
  for (const Case& c : cases) {
    Text& t = label(c.text, c.alignment);
    EXPECT_EQ(shifts(t, 2.0F), c.expected) << c.text;
    t.object().destroy();
  }
}

TEST_F(Labels, SpacingPositionsAndTheCharactersItCannotFind) {
  Text& t = label("abc");
  t.object().addComponent<TextSpacing>().Spacing = 2.0F;
  const std::vector<GlyphQuad> quads = t.glyphQuads();
  const auto& spacing = *t.object().getComponent<TextSpacing>();
  ASSERT_EQ(spacing.Vertexs().size(), 18U) << "six stream vertices per character";
  const auto centre = (quads[1].corners[0] + quads[1].corners[2]) * 0.5F;
  EXPECT_FLOAT_EQ(spacing.GetPosition(1).x, centre.x);
  EXPECT_FLOAT_EQ(spacing.GetPosition(1).y, centre.y);
  for (int index : {3, 10, -1}) {
    EXPECT_EQ(spacing.GetPosition(index).x, 0.0F) << index;
    EXPECT_EQ(spacing.GetPosition(index).y, 0.0F) << index;
  }

  // A second line that is cut off leaves the stream short: its vertices are skipped.
  Text& cut = label("abc\ndef", Alignment::UpperRight);
  cut.object().rect().sizeDelta = {400, 25};
  EXPECT_EQ(shifts(cut, 2.0F), (std::vector<float>{-2, 0, 2}));

  // A spacing effect with no label beside it logs and changes nothing.
  SceneObject& bare = screen.root().createChild("bare");
  auto& orphan = bare.addComponent<TextSpacing>();
  std::vector<GlyphQuad> some = quads;
  platform::log::Capture log;
  orphan.ModifyMesh(some);
  EXPECT_TRUE(log.contains("Missing Text component"));
  EXPECT_EQ(some[2].corners[0].x, quads[2].corners[0].x);
}

TEST_F(Labels, LocalizedFontDataAddsOrResetsTheSpacingEffect) {
  Text& plain = label("abc");
  Quorvel::ILabelWidget* port = Quorvel::FormWidgets::LabelOf(&plain.object());
  ASSERT_NE(port, nullptr);
  Quorvel::FormWidgets::ApplyFontData(*port, "", 0, -1, 0.0F);
  EXPECT_EQ(plain.object().getComponent<TextSpacing>(), nullptr) << "spacing 0 adds no effect";
  Quorvel::FormWidgets::ApplyFontData(*port, "", 0, -1, 1.5F);
  ASSERT_NE(plain.object().getComponent<TextSpacing>(), nullptr);
  EXPECT_FLOAT_EQ(plain.object().getComponent<TextSpacing>()->Spacing, 1.5F);
  Quorvel::FormWidgets::ApplyFontData(*port, "", 0, -1, 0.0F);
  EXPECT_FLOAT_EQ(plain.object().getComponent<TextSpacing>()->Spacing, 0.0F) << "an existing effect is reset";
  Quorvel::FormWidgets::ApplyFontData(*port, "", 0, -1, -1.0F);
  EXPECT_FLOAT_EQ(plain.object().getComponent<TextSpacing>()->Spacing, 0.0F) << "negative spacing changes nothing";
  EXPECT_EQ(plain.object().getComponents<TextSpacing>().size(), 1U);
}

// A 250-wide box holding a 400-wide label.
struct Marquee : Labels {
  SceneObject* box = nullptr;
  Text* text = nullptr;
  UITextOverflowAnimation* marquee = nullptr;

  void SetUp() override {
    Labels::SetUp();
    box = &screen.root().createChild("box");
    box->rect().sizeDelta = {250, 40};
    text = &label(std::string(40, 'a'), Alignment::MiddleLeft, box);
    text->setHorizontalOverflow(platform::text::HorizontalOverflow::Overflow);
    text->object().rect().anchoredPosition = {30, 0};
    marquee = &box->addComponent<UITextOverflowAnimation>();
    screen.step();
  }
  float x() const { return text->object().rect().anchoredPosition.x; }
  // Runs frames of 0.05 s until `seconds` have passed since the last call.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) screen.step(0.05);
  }
};

TEST_F(Marquee, ScrollsToTheEndPausesAndStartsAgain) {
  marquee->StartAnimation();
  EXPECT_FLOAT_EQ(marquee->showWidth, 250.0F);
  EXPECT_FLOAT_EQ(marquee->textWidth, 400.0F);
  run(0.5);
  EXPECT_FLOAT_EQ(x(), 0.0F) << "starts from the label's start, and waits a second";
  run(0.45);
  EXPECT_FLOAT_EQ(x(), 0.0F);
  run(0.55);
  EXPECT_LT(x(), 0.0F);
  EXPECT_GT(x(), -150.0F);
  run(0.5);
  EXPECT_NEAR(x(), -150.0F, 1e-3) << "150 units at 150 per second";
  run(0.9);
  EXPECT_NEAR(x(), -150.0F, 1e-3) << "and waits a second at the end";
  run(0.2);
  EXPECT_NEAR(x(), 0.0F, 1e-3) << "then jumps back and repeats";
  run(0.6);
  EXPECT_NEAR(x(), 0.0F, 1e-3);
  run(0.9);
  EXPECT_LT(x(), 0.0F);
  run(0.5);
  EXPECT_NEAR(x(), -150.0F, 1e-3);
}

TEST_F(Marquee, DisablingJumpsToTheEndAndEnablingStartsOver) {
  marquee->StartAnimation();
  run(1.5);
  ASSERT_GT(x(), -150.0F);
  marquee->setEnabled(false);
  EXPECT_NEAR(x(), -150.0F, 1e-3);
  run(3.0);
  EXPECT_NEAR(x(), -150.0F, 1e-3) << "stays paused";
  marquee->setEnabled(true);
  run(0.1);
  EXPECT_FLOAT_EQ(x(), 0.0F);
  run(1.9);
  EXPECT_NEAR(x(), -150.0F, 1e-3);

  // A second start measures again: a 500-wide text scrolls 250 units.
  text->setText(std::string(50, 'a'));
  marquee->StartAnimation();
  EXPECT_FLOAT_EQ(marquee->textWidth, 500.0F);
  run(0.1);
  EXPECT_FLOAT_EQ(x(), 0.0F);
  run(1.0 + 250.0 / 150.0);
  EXPECT_NEAR(x(), -250.0F, 1e-3);

  // Going away stops everything.
  box->destroy();
  screen.step();
  EXPECT_EQ(screen.tweens.activeCount(), 0U);
}

TEST_F(Marquee, AZeroSpeedIsRefused) {
  marquee->moveSpeed = 0.0F;
  platform::log::Capture log;
  marquee->StartAnimation();
  EXPECT_TRUE(log.contains("move speed"));
  run(3.0);
  EXPECT_FLOAT_EQ(x(), 30.0F) << "nothing moves";
}

TEST_F(Labels, UnderlineCountsUnderscoresOnceRoundingHalvesToEven) {
  struct Case {
    const char* text;
    std::string expected;
  };
  // An underscore is 20 wide here, every other character 10.
  const std::vector<Case> cases = {
      {"abcdefg", "____"},  // 3.5 underscores
      {"abcde", "__"},      // 2.5
      {"abcdef", "___"},    // 3
      {"ab", "_"},          // 1
      {"", "_"},            // 0
  };
  for (const Case& c : cases) {
    Text& source = label(c.text);
    source.color = {1, 0, 0, 1};
    source.object().addComponent<UnderLine>();
    screen.step();
    SceneObject* line = source.object().find("Underline");
    ASSERT_NE(line, nullptr) << c.text;
    const Text* underline = line->getComponent<Text>();
    ASSERT_NE(underline, nullptr);
    EXPECT_EQ(underline->text(), c.expected) << c.text;
    EXPECT_EQ(underline->fontSize(), 20);
    EXPECT_EQ(underline->color, source.color);
    EXPECT_EQ(line->rect().worldRect(), source.object().rect().worldRect()) << "covers the label";
    source.setText("a much longer text than before");
    screen.step();
    EXPECT_EQ(underline->text(), c.expected) << "made once";
    EXPECT_EQ(source.object().childCount(), 1U);
    source.object().destroy();
  }

  // Without a label there is nothing to underline.
  SceneObject& bare = screen.root().createChild("bare");
  bare.addComponent<UnderLine>();
  screen.step();
  EXPECT_EQ(bare.childCount(), 0U);
}

}  // namespace
