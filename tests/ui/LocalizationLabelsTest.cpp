/*
 * Checks how label behaviours apply a localization entry to the text component beside them. The
 * fixture fills the shared string table, and wake() builds a designed label, sets its key and
 * clones it into the scene, where the behaviour runs. The tests then compare the clone with its
 * design to see which of text, font, size, style and spacing were taken from the entry and which
 * were kept.
 */
#include "UITestSupport.h"
#include "ui/LocalizationLabels.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::LocalizationValueData;
using Quorvel::UILocalization;
using uitest::StandInText;

class LocalizationLabelsTest : public ::testing::Test {
 protected:
  LocalizationLabelsTest() {
    platform::log::setConsoleEnabled(false);
    // The values are text, font name, size, spacing and style, in that order, as the checks below
    // read them back.
    UILocalization::AddString("Home.Title", LocalizationValueData("Welcome", "Serif", 40, 2.0F, 1));
    UILocalization::AddString("Home.Flat", LocalizationValueData("Flat", "Serif", 0, 0.0F, 3));
  }
  ~LocalizationLabelsTest() override {
    // The strings and fonts are held statically, so they are cleared here to keep them from
    // reaching the next test.
    UILocalization::RemoveAll();
    Quorvel::GuiForm::ClearFontsForTests();
    platform::log::setConsoleEnabled(true);
  }

  // A designed label with the behaviour T, woken by entering the screen.
  template <class T>
  StandInText& wake(std::function<void(T&)> design, bool spacingEffect = false) {
    // Built outside the scene so that the behaviour does not wake before design() has set its key.
    auto& templateObject = detached.createChild("Label");
    auto& label = templateObject.addComponent<StandInText>();
    label.text = "Designed";
    label.hasSpacing = spacingEffect;
    // Starts at 7 so that a reset to 0 can be told from a spacing that was never touched.
    label.spacing = spacingEffect ? 7.0F : 0.0F;
    design(templateObject.addComponent<T>());
    auto& instance = templateObject.cloneInto(scene.root());
    // Returns the clone's label, since the template itself keeps its design.
    return *instance.getComponent<StandInText>();
  }

  platform::scene::SceneObject detached{"Templates"};
  platform::scene::Scene scene;
};

TEST_F(LocalizationLabelsTest, PlainLabelsTakeTextAndFontOrKeepTheirDesign) {
  auto serif = std::make_shared<Quorvel::UIFontAsset>(Quorvel::UIFontAsset{"Serif", false});
  // Registered under the font name that the entries carry, which is how the label finds it.
  Quorvel::GuiForm::SetMainFont("Serif", serif);

  StandInText& filled = wake<Quorvel::LocalizationText>([](auto& c) { c.LocalizationKey = "Home.Title"; });
  EXPECT_EQ(filled.text, "Welcome");
  EXPECT_EQ(filled.font, serif);
  EXPECT_EQ(filled.fontSize, 40);
  EXPECT_EQ(filled.fontStyle, 1);
  EXPECT_FLOAT_EQ(filled.spacing, 2.0F);

  StandInText& missing = wake<Quorvel::LocalizationText>([](auto& c) { c.LocalizationKey = "Home.Missing"; });
  EXPECT_EQ(missing.text, "Designed");
  EXPECT_EQ(missing.font, nullptr) << "no font change for a missing key";
  // wake() sets no size, so 20 is the label's own starting value.
  EXPECT_EQ(missing.fontSize, 20);

  StandInText& fontOnly = wake<Quorvel::LocalizationText>([](auto& c) {
    c.LocalizationKey = "Home.Title";
    c.IgnoreText = true;
  });
  EXPECT_EQ(fontOnly.text, "Designed");
  EXPECT_EQ(fontOnly.fontSize, 40);
  EXPECT_EQ(fontOnly.font, serif);
}

TEST_F(LocalizationLabelsTest, RichTextLabelsShowMissingKeysAndWarnOnEmptyKeys) {
  // Must exist before the label wakes, because the warning is logged during wake().
  platform::log::Capture log;
  StandInText& empty = wake<Quorvel::RichTextLocalizationEx>([](auto&) {});
  EXPECT_EQ(empty.text, "Designed");
  EXPECT_TRUE(log.contains("LocalizationKey is null  "));

  StandInText& missing = wake<Quorvel::RichTextLocalizationEx>([](auto& c) { c.mKey = "Home.Missing"; });
  // Unlike the plain label, which keeps its design, this one shows the key behind a marker.
  EXPECT_EQ(missing.text, "<NoKey>Home.Missing");

  StandInText& filled = wake<Quorvel::RichTextLocalizationEx>([](auto& c) { c.mKey = "Home.Title"; });
  EXPECT_EQ(filled.text, "Welcome");
  EXPECT_EQ(filled.fontSize, 40);
  EXPECT_EQ(filled.font, nullptr) << "no rich-text font registered under that name";
}

TEST_F(LocalizationLabelsTest, FontByLanguageLeavesTheTextAndResetsOnlyAnExistingSpacingEffect) {
  // This entry has size 0, spacing 0 and style 3: the style is applied, the spacing drops from 7
  // to 0, and the size stays at 20.
  StandInText& withEffect = wake<Quorvel::TextChangeFontByLanguage>([](auto& c) { c.m_key = "Home.Flat"; }, true);
  EXPECT_EQ(withEffect.text, "Designed");
  EXPECT_FLOAT_EQ(withEffect.spacing, 0.0F);
  EXPECT_EQ(withEffect.fontStyle, 3);
  EXPECT_EQ(withEffect.fontSize, 20) << "size 0 keeps the label's";

  StandInText& without = wake<Quorvel::TextChangeFontByLanguage>([](auto& c) { c.m_key = "Home.Flat"; });
  EXPECT_FALSE(without.hasSpacing) << "spacing 0 adds no effect";
}

}  // namespace
