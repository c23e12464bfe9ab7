// The emoji label: its laid-out text, the emoji table and the pictures it draws over the
// placeholders, with fixed metrics (font size 20: every character advances 10 units).
#include "UITestSupport.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "ui/EmojiText.h"
#include "ui/WidgetComponentTypes.h"

#include "platform/scene/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::scene::GlyphQuad;
using platform::scene::SceneObject;
using platform::scene::Text;
using Quorvel::EmojiText;

constexpr const char* kTable =
    "Id\tKey\tName\tX\tY\tSize\n"
    "1\t[smile]\tsmile\t0\t0.75\t0.25\n"
    "\n"
    "2\t[heart]\theart\t0.5\t0.25\t0.5\r\n";

struct EmojiLabels : ::testing::Test {
  platform::scene::Scene scene;
  std::shared_ptr<platform::scene::Texture> atlas = std::make_shared<platform::scene::Texture>();

  void SetUp() override {
    platform::text::Fonts::setDefaultFont(std::make_shared<platform::text::FixedMetricFont>());
    EmojiText::ReadEmojiTable(kTable);
    atlas->width = 64;
    atlas->height = 128;
    atlas->rgba.assign(64 * 128 * 4, 255);
  }
  void TearDown() override { EmojiText::ResetEmojiTable(); }

  template <class Label>
  Label& label(const std::string& text) {
    SceneObject& o = scene.root().createChild("label");
    o.rect().sizeDelta = {600, 100};
    auto& t = o.addComponent<Label>();
    t.setFontSize(20);
    t.setText(text);
    return t;
  }
};

TEST_F(EmojiLabels, TagsBecomePlaceholdersAndSpacesNoBreakSpaces) {
  EmojiText& e = label<EmojiText>("hello [smile] world");
  EXPECT_EQ(e.text(), "hello [smile] world") << "the label keeps its own text";
  EXPECT_EQ(e.emojiText(), "hello\xC2\xA0%%\xC2\xA0world");
  EXPECT_FLOAT_EQ(e.preferredWidth(), 140.0F) << "measured on the laid-out text: 14 characters";
  e.setText("[a1][] [x-y][B2]");
  EXPECT_EQ(e.emojiText(), "%%[]\xC2\xA0[x-y]%%") << "only letters and digits make a tag";
}

TEST_F(EmojiLabels, PlaceholderPositionsCountEachTagAsTwoCharacters) {
  EmojiText& e = label<EmojiText>("[smile][nope][heart]");
  const auto positions = e.EmojiPositions();
  ASSERT_EQ(positions.size(), 2U);
  EXPECT_EQ(positions.count(0), 1U);
  EXPECT_EQ(positions.count(4), 1U) << "the unknown tag still takes two places";
  EXPECT_FLOAT_EQ(positions.at(4).size, 0.5F);
  // Characters outside the basic plane count two UTF-16 units before a tag.
  e.setText("\xF0\x9F\x98\x80 [heart]");
  ASSERT_EQ(e.EmojiPositions().size(), 1U);
  EXPECT_EQ(e.EmojiPositions().begin()->first, 3);
}

TEST_F(EmojiLabels, DrawsKnownTagsOverTheirPlaceholders) {
  EmojiText& e = label<EmojiText>("a[smile][nope][heart]");
  e.emojiAtlas = atlas;
  Text& plain = label<Text>(e.emojiText());
  const std::vector<GlyphQuad> base = plain.glyphQuads();
  const std::vector<GlyphQuad> drawn = e.glyphQuads();
  ASSERT_EQ(base.size(), 7U);
  ASSERT_EQ(drawn.size(), 5U) << "a, the smile, two percent signs, the heart";
  EXPECT_EQ(drawn[0].corners, base[0].corners);
  EXPECT_EQ(drawn[2].corners, base[3].corners) << "the unknown tag is drawn as %%";
  EXPECT_EQ(drawn[3].corners, base[4].corners);

  struct Expect {
    std::size_t drawnIndex, baseIndex;
    platform::scene::Rect uv;  // atlas pixels from the top-left
  };
  // smile: x 0, y 0.75, size 0.25, inset 0.25/64; heart: x 0.5, y 0.25, size 0.5, inset 0.5/64.
  const float s = 0.25F / 64.0F;
  const float h = 0.5F / 64.0F;
  const std::vector<Expect> cases = {
      {1, 1, {s * 64, (1 - (1 - s)) * 128, (0.25F - 2 * s) * 64, (0.25F - 2 * s) * 128}},
      {4, 5, {(0.5F + h) * 64, (1 - (0.75F - h)) * 128, (0.5F - 2 * h) * 64, (0.5F - 2 * h) * 128}},
  };
  for (const Expect& c : cases) {
    const GlyphQuad& glyph = base[c.baseIndex];
    const GlyphQuad& emoji = drawn[c.drawnIndex];
    const float w = glyph.corners[2].x - glyph.corners[1].x;
    const float gh = glyph.corners[2].y - glyph.corners[3].y;
    const float side = w * 1.4F;
    EXPECT_NEAR(emoji.corners[0].x, glyph.corners[0].x + 0.3F * side, 1e-3) << "starts 0.3 of its side in";
    EXPECT_NEAR(emoji.corners[3].x - emoji.corners[0].x, side, 1e-3) << "1.4 glyph widths wide";
    EXPECT_NEAR(emoji.corners[1].y - emoji.corners[0].y, side, 1e-3) << "square";
    EXPECT_NEAR(emoji.corners[0].y, glyph.corners[0].y - (side - gh) * 0.5F, 1e-3) << "centred on the glyph";
    EXPECT_EQ(emoji.texture.get(), atlas.get());
    EXPECT_NEAR(emoji.uv.x, c.uv.x, 1e-4);
    EXPECT_NEAR(emoji.uv.y, c.uv.y, 1e-4);
    EXPECT_NEAR(emoji.uv.width, c.uv.width, 1e-4);
    EXPECT_NEAR(emoji.uv.height, c.uv.height, 1e-4);
  }

  // With rich text off the placeholders are drawn as they are.
  e.setRichText(false);
  plain.setRichText(false);
  const std::vector<GlyphQuad> off = e.glyphQuads();
  ASSERT_EQ(off.size(), base.size());
  for (std::size_t i = 0; i < off.size(); ++i) EXPECT_EQ(off[i].corners, base[i].corners) << i;
}

TEST_F(EmojiLabels, WithoutAnAtlasOfItsOwnTheLabelDrawsFromThePackagesEmojiAtlas) {
  EmojiText& e = label<EmojiText>("[heart]");
  const platform::scene::TextureRef package = platform::scene::findTexture(EmojiText::EmojiAtlasAssetName);
  ASSERT_NE(package, nullptr) << "the build draws the emoji atlas";
  const std::vector<GlyphQuad> drawn = e.glyphQuads();
  ASSERT_EQ(drawn.size(), 1U);
  EXPECT_EQ(drawn[0].texture, package);
}

TEST_F(EmojiLabels, WithoutAnyAtlasAPictureIsASquareOfTheTextColour) {
  platform::scene::setTextureLookup([](std::string_view) { return platform::scene::TextureRef(); });
  EmojiText& e = label<EmojiText>("[heart]");
  e.color = {0.2F, 0.4F, 0.6F, 1.0F};
  const std::vector<GlyphQuad> drawn = e.glyphQuads();
  platform::scene::setTextureLookup({});
  ASSERT_EQ(drawn.size(), 1U);
  EXPECT_EQ(drawn[0].texture, nullptr);
  EXPECT_EQ(drawn[0].color, e.color);
}

TEST_F(EmojiLabels, TableLinesThatCannotBeReadAreSkipped) {
  platform::log::Capture log;
  EmojiText::ReadEmojiTable(
      "header\n"
      "1\t[ok]\tok\t0.1\t0.2\t0.3\n"
      "2\t[short]\tshort\t0.1\t0.2\n"
      "3\t[word]\tword\tx\t0.2\t0.3\n"
      "4\t[ok]\tagain\t0.9\t0.9\t0.9\n"
      "5\t[more]\tmore\t0\t0\t0.5\textra\n");
  const auto& table = EmojiText::EmojiIndexDict();
  ASSERT_EQ(table.size(), 2U);
  EXPECT_FLOAT_EQ(table.at("[ok]").x, 0.1F) << "the first of a repeated key stays";
  EXPECT_EQ(table.count("[more]"), 1U);
  EXPECT_EQ(log.count(platform::log::Level::Warning), 3);

  // The shipped table reads cleanly.
  log.clear();
  EmojiText::ReadEmojiTable(uitest::readFile(uitest::sourceDir() / "assets" / "resources" / "emoji.txt"));
  EXPECT_FALSE(EmojiText::EmojiIndexDict().empty());
  EXPECT_EQ(log.count(platform::log::Level::Warning), 0);
}

TEST(EmojiTextPackage, TheTableIsReadFromThePackageOnFirstUse) {
  uitest::World world;
  EmojiText::ResetEmojiTable();
  uitest::fs::create_directories(world.package / "resources");
  uitest::fs::copy_file(uitest::sourceDir() / "assets" / "resources" / "emoji.txt",
                        world.package / "resources" / "emoji.txt");
  SceneObject& o = world.scene.root().createChild("label");
  o.rect().sizeDelta = {400, 100};
  auto& e = o.addComponent<EmojiText>();
  e.setText("[smile]");
  EXPECT_EQ(e.glyphQuads().size(), 1U) << "one picture over the two placeholders";
  EXPECT_EQ(EmojiText::EmojiIndexDict().count("[smile]"), 1U);

  // A missing table is logged once; labels then show placeholders only.
  EmojiText::ResetEmojiTable();
  uitest::fs::remove(world.package / "resources" / "emoji.txt");
  platform::log::Capture log;
  EXPECT_EQ(e.glyphQuads().size(), 2U);
  EXPECT_EQ(e.glyphQuads().size(), 2U);
  EXPECT_EQ(log.count(platform::log::Level::Error), 1);
  EmojiText::ResetEmojiTable();
}

TEST(EmojiTextLayout, LayoutsPlaceTheLabelWithItsTextSettings) {
  platform::scene::registerTextType();
  Quorvel::WidgetComponentTypes::RegisterAll();
  SceneObject root("root");
  SceneObject& o = root.createChild("label");
  ASSERT_TRUE(platform::scene::ComponentFactory::add(
      o, "EmojiText", nlohmann::json{{"text", "hi [smile]"}, {"fontSize", 30}, {"richText", true}}));
  const auto* e = o.getComponent<EmojiText>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->text(), "hi [smile]");
  EXPECT_EQ(e->emojiText(), "hi\xC2\xA0%%");
  EXPECT_EQ(e->fontSize(), 30);

  platform::log::Capture log;
  SceneObject& bad = root.createChild("bad");
  EXPECT_FALSE(platform::scene::ComponentFactory::add(bad, "EmojiText", nlohmann::json{{"fontSize", "big"}}));
  EXPECT_FALSE(platform::scene::ComponentFactory::add(bad, "EmojiText", nlohmann::json{{"emojiAtlas", "nothing"}}));
  EXPECT_EQ(bad.getComponent<EmojiText>(), nullptr);

  // A clone keeps the label's own text.
  SceneObject& copy = o.cloneInto(root);
  ASSERT_NE(copy.getComponent<EmojiText>(), nullptr);
  EXPECT_EQ(copy.getComponent<EmojiText>()->text(), "hi [smile]");
}

}  // namespace
