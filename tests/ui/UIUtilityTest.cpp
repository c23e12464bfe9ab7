/*
 * Checks the UI helper functions in three settings. Plain text and number helpers are called
 * directly, with a recording label where one is needed. The localization fixture fills the shared
 * dictionary and registers a font, then looks at what reaches a label. The scene fixture builds a
 * canvas with a real text label under fixed metrics, so that character positions, copied settings,
 * sorting orders and shader references can be compared with values from the scene itself.
 * Dictionary, fonts and the shader lookup outlive a single test, so tests that need them set them
 * and clean up behind them, apart from the default font, which stays.
 */
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/text/Font.h"
#include "shell/LocalizationDictionary.h"
#include "ui/GuiForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::scene::Color;
using platform::scene::SceneObject;
using platform::scene::Vec3;
using Quorvel::LocalizationDictionary;
using Quorvel::LocalizationValueData;
using Quorvel::RewardNumShowType;
using Quorvel::UIUtility;

// A label port that records what it was given.
class RecordingLabel : public Quorvel::ILabelWidget {
 public:
  const std::string& GetText() const override { return text; }
  void SetText(std::string t) override { text = std::move(t); }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetAlignment(Quorvel::TextAnchor) override {}
  Quorvel::TextAnchor GetAlignment() const override { return Quorvel::TextAnchor::UpperLeft; }
  void SetFont(const Quorvel::UIFont& f) override { font = f; }
  void SetFontSize(int s) override { fontSize = s; }
  void SetFontStyle(int s) override { fontStyle = s; }
  void SetSpacing(float s) override {
    // Setting a spacing, even 0, marks the label as having the effect. The localization tests use
    // this to see whether the setter was called at all.
    spacing = s;
    hasSpacing = true;
  }
  bool HasSpacingEffect() const override { return hasSpacing; }
  float PreferredWidth() const override { return 0.0F; }
  float PreferredHeight() const override { return 0.0F; }
  int VisibleCharacterCount(std::string_view, float, float) const override { return 0; }

  // A start value that no helper produces, so a test can tell an untouched label from one that was
  // given an empty text.
  std::string text = "before";
  // Three different channel values, so a helper that resets or swaps channels is noticed.
  Color color{0.2F, 0.4F, 0.6F, 1.0F};
  Quorvel::UIFont font;
  int fontSize = 20;
  int fontStyle = 0;
  float spacing = 0.0F;
  bool hasSpacing = false;
};

TEST(UIUtilityTest, FormatsCounts) {
  struct Case {
    int n;
    bool showZero;
    const char* text;
  } cases[] = {{999, false, "999"},     {1000, false, "1k+"},    {1999, false, "1k+"}, {999999, false, "999k+"},
               {1000000, false, "1m+"}, {2147483647, false, "1m+"}, {1, false, "1"},   {0, false, ""},
               {0, true, "0"},          {-5, true, ""}};
  // Below 1000 the number stands as it is. Thousands are cut, not rounded: 1999 / 1000 gives
  // "1k+", and 999999 stays at "999k+" instead of tipping over to a million. Zero is empty unless
  // showZero asks for it, while a negative number is empty even then.
  for (const Case& c : cases) EXPECT_EQ(UIUtility::FormattingNum(c.n, c.showZero), c.text) << c.n;
}

TEST(UIUtilityTest, CountsAndRemovesRichTextTags) {
  EXPECT_EQ(UIUtility::RichTextLength("<color=#ff0000>abc</color>"), 3);
  // An opening bracket that is never closed swallows the rest, so just the "a" counts. In the next
  // case a lone closing bracket is itself not counted, which leaves "a" and "b".
  EXPECT_EQ(UIUtility::RichTextLength("a<b"), 1);
  EXPECT_EQ(UIUtility::RichTextLength("a>b"), 2);
  // Lengths are in UTF-16 units: the four bytes become a surrogate pair, and with the "x" that
  // makes 3.
  EXPECT_EQ(UIUtility::RichTextLength("\xF0\x9F\x98\x80x"), 3);  // a character outside the basic plane counts two

  struct Case {
    const char* text;
    const char* cleaned;
  } cases[] = {{"<b>bold</b> and <color=#FF0000>red</color>", "bold and red"},
               {"a < b", "a < b"},
               {"<>", "<>"},
               {"<>>x", "x"},
               {"<\nb>x", "<\nb>x"},
               {"<B\n>x", "x"},
               {"no tags", "no tags"}};
  // A tag is "<", one character that is not a line break, and then everything up to the next ">".
  // That one character may itself be ">", so "<>>" is removed whole while "<>" lacks its end and
  // stays. A line break directly after "<" prevents the match, but one further in does not.
  for (const Case& c : cases) EXPECT_EQ(UIUtility::ContentReplace(c.text), c.cleaned) << c.text;
}

TEST(UIUtilityTest, TextTests) {
  // The name is removed together with the "@" before it and the space after it. It has to stand at
  // the very start, but it need not end at a word boundary: "@Annie" loses "@Ann" and keeps "ie".
  EXPECT_EQ(UIUtility::RemoveFirstName("@Ann hello", "Ann"), "hello");
  EXPECT_EQ(UIUtility::RemoveFirstName("@Annie", "Ann"), "ie");
  EXPECT_EQ(UIUtility::RemoveFirstName("hi @Ann there", "Ann"), "hi @Ann there");
  EXPECT_EQ(UIUtility::RemoveFirstName("", "Ann"), "");

  // An empty prefix or suffix matches whatever the text is, an empty text included. One longer
  // than the text never matches and must not read outside it.
  EXPECT_TRUE(UIUtility::CustomEndsWith("anything", ""));
  EXPECT_TRUE(UIUtility::CustomStartsWith("", ""));
  EXPECT_FALSE(UIUtility::CustomEndsWith("ab", "xab"));
  EXPECT_FALSE(UIUtility::CustomStartsWith("ab", "abc"));
  EXPECT_TRUE(UIUtility::CustomStartsWith("Hello", "He"));
  EXPECT_FALSE(UIUtility::CustomStartsWith("Hello", "he"));  // ordinal, case counts
  EXPECT_TRUE(UIUtility::CustomEndsWith("Hello", "llo"));

  // A local type with nothing but a Name is enough, so the helper depends on that member and not
  // on a particular role class.
  struct Role {
    std::string Name;
  };
  const Role role{"Mia"};
  EXPECT_EQ(UIUtility::ReplacePlayerName("[playername], meet [playername].", &role), "Mia, meet Mia.");
  // The cast gives the null pointer a type from which the template can be deduced. Without a role
  // the placeholder stays in the text.
  EXPECT_EQ(UIUtility::ReplacePlayerName("[playername]!", static_cast<const Role*>(nullptr)), "[playername]!");

  // 0.5 for 100 characters works out at 0.005 for each.
  EXPECT_FLOAT_EQ(UIUtility::GetShowTxtDuration(std::string(100, 'a')), 0.5F);
  EXPECT_FLOAT_EQ(UIUtility::GetShowTxtDuration(""), 0.0F);
}

TEST(UIUtilityTest, PrefixesRewardNumbers) {
  struct Case {
    RewardNumShowType type;
    const char* text;
  } cases[] = {{RewardNumShowType::None, "3"},
               {RewardNumShowType::Add, "+3"},
               {RewardNumShowType::AddWithBlankSpace, "+ 3"},
               {RewardNumShowType::Multiply, "+ 3"},
               {RewardNumShowType::MultiplyWithBlankSpace, "X 3"},
               {RewardNumShowType::CapitalMultiply, "X3"},
               {RewardNumShowType::CapitalMultiplyWithBlankSpace, "X 3"}};
  for (const Case& c : cases) {
    // A new label for each case, so a call that writes nothing cannot pass on the text of the case
    // before.
    RecordingLabel label;
    EXPECT_TRUE(UIUtility::SetNumShow(label, 3, c.type));
    EXPECT_EQ(label.text, c.text) << static_cast<int>(c.type);
  }
  RecordingLabel label;
  platform::log::Capture log;
  // A value outside the enumeration is refused: the call returns false, logs the name of the
  // argument and leaves the label alone.
  EXPECT_FALSE(UIUtility::SetNumShow(label, 3, static_cast<RewardNumShowType>(7)));
  EXPECT_EQ(label.text, "before");
  EXPECT_TRUE(log.contains("showType")) << log.text();
}

TEST(UIUtilityTest, AlphaKeepsTheColour) {
  RecordingLabel label;
  UIUtility::SetAlpha(label, 0.25F);
  // Red, green and blue must come back exactly; the alpha is the one channel that may differ.
  EXPECT_EQ(label.color, (Color{0.2F, 0.4F, 0.6F, 0.25F}));
  platform::scene::RawImage raw;
  raw.color = {0.1F, 0.2F, 0.3F, 1.0F};
  UIUtility::SetAlpha(raw, 0.0F);
  EXPECT_EQ(raw.color, (Color{0.1F, 0.2F, 0.3F, 0.0F}));
}

class UIUtilityLocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    LocalizationDictionary& d = LocalizationDictionary::Shared();
    // The dictionary is shared by the whole process, so entries of earlier tests are dropped
    // before the three known ones go in.
    d.RemoveAllRawStrings();
    d.AddRawString("Test.Plain", LocalizationValueData("Plain", "Serif", 32, 2.5F, 1));
    d.AddRawString("Test.Args", LocalizationValueData("{0}-{1}-{2}-{3}", "", -1, -1.0F, -1));
    // Values at or beyond the limits: no font name, size 0, spacing 0 and a style above 3. The
    // test below relies on them to show which settings are skipped.
    d.AddRawString("Test.NoSpacing", LocalizationValueData("Flat", "", 0, 0.0F, 9));
    serif = std::make_shared<Quorvel::UIFontAsset>(Quorvel::UIFontAsset{"Serif", false});
    // Registered under the font name that the Test.Plain entry carries, so the lookup by name can
    // find it.
    Quorvel::GuiForm::SetMainFont("Serif", serif);
  }
  void TearDown() override {
    LocalizationDictionary::Shared().RemoveAllRawStrings();
    // The registered fonts are static in GuiForm and would otherwise reach the tests that follow.
    Quorvel::GuiForm::ClearFontsForTests();
    platform::log::setConsoleEnabled(true);
  }
  Quorvel::UIFont serif;
};

TEST_F(UIUtilityLocalizationTest, PutsTheTextAndItsFontSettingsOnTheLabel) {
  RecordingLabel label;
  UIUtility::SetLocalization(label, "Test.Plain");
  EXPECT_EQ(label.text, "Plain");
  // Compares the pointers: the label must hold the registered asset itself, not another one with
  // the same name.
  EXPECT_EQ(label.font, serif);
  EXPECT_EQ(label.fontSize, 32);
  EXPECT_EQ(label.fontStyle, 1);
  EXPECT_FLOAT_EQ(label.spacing, 2.5F);

  // Size 0, style outside 0..3 and spacing 0 on a label with a spacing effect: size and style
  // stay, the spacing is reset.
  UIUtility::SetLocalization(label, "Test.NoSpacing");
  EXPECT_EQ(label.text, "Flat");
  EXPECT_EQ(label.fontSize, 32);
  EXPECT_EQ(label.fontStyle, 1);
  EXPECT_FLOAT_EQ(label.spacing, 0.0F);

  RecordingLabel fresh;
  UIUtility::SetLocalization(fresh, "Test.NoSpacing");
  EXPECT_FALSE(fresh.hasSpacing);  // spacing 0 adds no effect

  RecordingLabel ignoring;
  // Takes the dictionary entry instead of a key and applies its font settings. The text keeps its
  // start value.
  UIUtility::SetLocalizationIgnoreTextValue(ignoring, LocalizationDictionary::Shared().GetString("Test.Plain"));
  EXPECT_EQ(ignoring.text, "before");
  EXPECT_EQ(ignoring.fontSize, 32);

  RecordingLabel missing;
  UIUtility::SetLocalization(missing, "Test.Missing");
  // A missing key is made visible in the label with a marker in front of the key, so it does not
  // show up as an empty text.
  EXPECT_EQ(missing.text, "<NoKey>Test.Missing");
}

TEST_F(UIUtilityLocalizationTest, FormatsWithEveryArgumentForm) {
  RecordingLabel label;
  // Whole numbers, text and fractions can be mixed in one list; 2.5 is written without trailing
  // zeros.
  const Quorvel::FormatArg four[] = {1, "b", 2.5, 4};
  UIUtility::SetLocalization(label, "Test.Args", std::span<const Quorvel::FormatArg>(four));
  EXPECT_EQ(label.text, "1-b-2.5-4");
  // A pattern without placeholders ignores surplus arguments.
  UIUtility::SetLocalization(label, "Test.Plain", 1);
  EXPECT_EQ(label.text, "Plain");
  UIUtility::SetLocalization(label, "Test.Args", 1, 2);
  // The pattern goes up to {3} and needs four arguments. With two, the label gets an error marker
  // and the key, not a half-filled pattern.
  EXPECT_EQ(label.text, "<Error>Test.Args");  // too few arguments for the pattern
}

// A text effect that moves every glyph 100 units to the right.
class ShiftRight : public platform::scene::TextEffect {
 public:
  // Works on the finished quads and shifts all corners alike, so the centre of a glyph moves by
  // exactly 100 and its size stays the same.
  void modifyQuads(const platform::scene::Text&, std::vector<platform::scene::GlyphQuad>& quads) const override {
    for (auto& q : quads)
      for (auto& corner : q.corners) corner.x += 100.0F;
  }
  // There is no state to copy, so a new instance is as good as a clone.
  std::unique_ptr<platform::scene::Component> clone() const override { return std::make_unique<ShiftRight>(); }
};

// Labels lay out with fixed metrics: size 20 advances 10 units per character.
class UIUtilitySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The default font is set before the label exists, so its layout is measured with the fixed
    // metrics.
    platform::text::Fonts::setDefaultFont(std::make_shared<platform::text::FixedMetricFont>());
    SceneObject& canvasObject = scene.root().createChild("Canvas");
    canvas = &canvasObject.addComponent<platform::scene::Canvas>();
    labelObject = &canvasObject.createChild("Label");
    labelObject->rect().sizeDelta = {400.0F, 100.0F};
    // The label is moved off the centre of the canvas, so a position returned in local instead of
    // world space would not match.
    labelObject->rect().anchoredPosition = {50.0F, -30.0F};
    label = &labelObject->addComponent<platform::scene::Text>();
    label->setFontSize(20);
  }
  // The label's local zero point in world space, which is the answer expected for an index that
  // has no position to offer.
  Vec3 origin() const {
    const platform::scene::Vec2 o = labelObject->rect().localToWorld().apply({0.0F, 0.0F});
    return {o.x, o.y, 0.0F};
  }
  // The world centre of the laid-out cell of a UTF-16 index, from the label's own layout.
  platform::scene::Vec2 cellCentre(int index) const {
    // The result is dereferenced unchecked, so the index must belong to a character that has a
    // cell in the layout.
    const platform::scene::Rect cell = *label->characterRect(index);
    return labelObject->rect().localToWorld().apply(cell.center());
  }

  platform::scene::Scene scene;
  platform::scene::Canvas* canvas = nullptr;
  SceneObject* labelObject = nullptr;
  platform::scene::Text* label = nullptr;
};

TEST_F(UIUtilitySceneTest, FindsTheCentreOfACharacterSkippingSpacesAndLineBreaks) {
  label->setText("ab cd\nef");
  // The text has 8 units: "c" is 3, "d" is 4, "e" is 6 and "f" is 7. Indexes 2 and 5 are the space
  // and the line break and are left out. Index 6 is the fifth glyph drawn, so a helper that forgot
  // to skip the two blanks would land on the wrong letter.
  for (int index : {1, 3, 4, 6, 7}) {
    const Vec3 at = UIUtility::GetPosAtText(*canvas, *label, "ab cd\nef", index);
    const platform::scene::Vec2 expected = cellCentre(index);
    EXPECT_NEAR(at.x, expected.x, 1.0F) << index;  // a glyph box is one unit narrower than its cell
    // The vertical margin is wider because a glyph's box need not be centred in the height of its
    // cell.
    EXPECT_NEAR(at.y, expected.y, 10.0F) << index;
  }
  // Index 0 and indexes outside the text give the label's origin.
  for (int index : {0, -1, 8, 100}) EXPECT_EQ(UIUtility::GetPosAtText(*canvas, *label, "ab cd\nef", index), origin());
}

TEST_F(UIUtilitySceneTest, ReadsTheLabelsTextWithoutTagsAndHonoursTextEffects) {
  label->setText("ab cd");
  // This overload gets no text and takes it from the label. Index 3 is the "c".
  const Vec3 plain = UIUtility::GetPosAtText(*canvas, *label, 3);
  label->setText("<color=#FF0000>ab</color> cd");
  // Here the raw text has a tag character at index 3. The answer equals the plain one just when
  // the tags are removed before counting.
  EXPECT_EQ(UIUtility::GetPosAtText(*canvas, *label, 3), plain);

  // An effect that moves every glyph 100 units to the right moves the answer too.
  labelObject->addComponent<ShiftRight>();
  // The answer has to come from the quads after the effects have run; the bare layout would still
  // give the old position.
  const Vec3 shifted = UIUtility::GetPosAtText(*canvas, *label, 3);
  EXPECT_FLOAT_EQ(shifted.x, plain.x + 100.0F);
  EXPECT_FLOAT_EQ(shifted.y, plain.y);
}

TEST_F(UIUtilitySceneTest, CopiesTheLabelsSettings) {
  SceneObject& other = scene.root().createChild("Other");
  auto& source = other.addComponent<platform::scene::Text>();
  source.setText("copied");
  source.setFontSize(31);
  source.setLineSpacing(1.5F);
  source.setRichText(false);
  source.setAlignment(platform::text::Alignment::LowerRight);
  source.setHorizontalOverflow(platform::text::HorizontalOverflow::Overflow);
  source.setVerticalOverflow(platform::text::VerticalOverflow::Overflow);
  source.setFontStyle(platform::text::FontStyle::BoldItalic);
  source.color = {0.5F, 0.5F, 0.0F, 0.5F};
  source.raycastTarget = false;
  UIUtility::Copy(*label, source);
  EXPECT_EQ(label->text(), "copied");
  // Compares the layout settings as a whole. Colour and raycastTarget are fields outside them and
  // need the checks that follow.
  EXPECT_EQ(label->settings(), source.settings());
  EXPECT_EQ(label->color, source.color);
  EXPECT_FALSE(label->raycastTarget);
}

TEST_F(UIUtilitySceneTest, LiftsActiveRenderersOnly) {
  SceneObject& effect = scene.root().createChild("Effect");
  auto& top = effect.addComponent<platform::scene::Renderer>();
  top.sortingOrder = 5;
  SceneObject& shown = effect.createChild("Shown");
  auto& child = shown.addComponent<platform::scene::Renderer>();
  SceneObject& hidden = effect.createChild("Hidden");
  auto& off = hidden.addComponent<platform::scene::Renderer>();
  hidden.setActive(false);
  // The depth is added to the order a renderer already has: 5 becomes 305 and an untouched 0
  // becomes 300. That keeps the order of the parts within the effect. The inactive child stays at
  // 0.
  UIUtility::RendererAddDepth(effect, 300);
  EXPECT_EQ(top.sortingOrder, 305);
  EXPECT_EQ(child.sortingOrder, 300);
  EXPECT_EQ(off.sortingOrder, 0);
}

TEST_F(UIUtilitySceneTest, RebindsSkeletonMaterialsToPreloadedShaders) {
  namespace ps = platform::scene;
  namespace skeleton = platform::skeleton;
  // Makes a new object on each call, so two shaders of the same name differ as pointers. That is
  // how the checks can tell a rebound material from one that kept its own shader.
  const auto shaderNamed = [](const char* name) { return std::make_shared<const ps::Shader>(ps::Shader{name}); };
  const auto materialWith = [&](const char* shader) {
    return std::make_shared<ps::Material>(ps::Material{"m", shaderNamed(shader), {}});
  };
  const ps::ShaderRef preloadedSkeleton = shaderNamed("Skeleton");
  const ps::ShaderRef preloadedAdditive = shaderNamed("Additive");
  // The lookup captures locals of this test by reference, so it has to be removed before they go,
  // as the last line does. Null stands for a shader that is not preloaded.
  UIUtility::SetShaderLookup([&](std::string_view name) -> ps::ShaderRef {
    if (name == "Skeleton") return preloadedSkeleton;
    if (name == "Additive") return preloadedAdditive;
    return nullptr;
  });

  SceneObject& root = scene.root().createChild("Cover");
  SceneObject& holder = root.createChild("Holder");
  auto& graphic = holder.addComponent<skeleton::SkeletonGraphic>();
  graphic.material = materialWith("Skeleton");
  auto data = std::make_shared<skeleton::SkeletonDataAsset>();
  auto atlas = std::make_shared<skeleton::AtlasAsset>();
  atlas->materials = {materialWith("Skeleton"), materialWith("Unknown")};
  data->atlasAssets = {atlas};
  // The second replacement holds no material at all, so the walk over the list has to cope with a
  // null entry.
  data->blendModeMaterials.additiveMaterials = std::vector<skeleton::ReplacementMaterial>{{materialWith("Additive")}, {}};
  graphic.skeletonDataAsset = data;
  // An ordinary renderer below the graphic, which must be rebound too and not just the skeleton's
  // own materials.
  SceneObject& sparks = holder.createChild("Sparks");
  auto& renderer = sparks.addComponent<ps::Renderer>();
  renderer.material = materialWith("Additive");

  // Called on the parent, which has neither a graphic nor a renderer itself, so the objects below
  // it have to be searched.
  UIUtility::AssignSkeletonGraphicMaterials(root);
  EXPECT_EQ(graphic.material->shader, preloadedSkeleton);
  EXPECT_EQ(atlas->materials[0]->shader, preloadedSkeleton);
  EXPECT_EQ(atlas->materials[1]->shader->name, "Unknown");  // not preloaded: left as it is
  EXPECT_NE(atlas->materials[1]->shader, nullptr);
  EXPECT_EQ(data->blendModeMaterials.additiveMaterials->front().material->shader, preloadedAdditive);
  EXPECT_EQ(renderer.material->shader, preloadedAdditive);

  // Without a data asset nothing is touched.
  graphic.skeletonDataAsset = nullptr;
  graphic.material = materialWith("Skeleton");
  UIUtility::AssignSkeletonGraphicMaterials(root);
  // The shader has the preloaded name but is still the material's own object, so not even the
  // graphic's own material was rebound.
  EXPECT_NE(graphic.material->shader, preloadedSkeleton);
  // Puts an empty lookup in place, so later tests do not call the one above after its captured
  // shaders are gone.
  UIUtility::SetShaderLookup({});
}

}  // namespace
