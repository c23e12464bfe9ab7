// Skeleton effect bundles: what a well-formed file gives (a template with one picture per slot
// and an animation that moves them with the frame time), and which damaged files decode to
// nothing with their reason.
#include "platform/framework/AssetBundle.h"
#include "platform/scene/Image.h"
#include "platform/scene/PngEncoder.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/skeleton/SkeletonPrefab.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::skeleton::decodeSkeletonPrefab;

// Every byte is 200, alpha included, so the picture is one even, slightly see-through grey.
// value() throws when encoding fails, which fails the calling test at this point instead of
// passing on an empty picture.
std::vector<std::uint8_t> Png(int w, int h) {
  platform::scene::Texture texture;
  texture.width = w;
  texture.height = h;
  texture.rgba.assign(static_cast<std::size_t>(w * h * 4), 200);
  return platform::scene::encodePng(texture).value();
}

// Writes the length as four bytes, lowest first: 300 (0x12C) becomes 2C 01 00 00. Bits above the
// 32nd are dropped.
void PutLength(std::vector<std::uint8_t>& out, std::size_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((n >> (8 * i)) & 0xFFU));
}

// Lays out the file as the eight magic bytes, the length and text of the JSON description, then
// each picture behind its own length. No picture count is written; a slot's "image" number is the
// picture's place in this order, counted from 0.
std::vector<std::uint8_t> Effect(const nlohmann::json& description, const std::vector<std::vector<std::uint8_t>>& pictures) {
  const std::string magic = "QVSKEL1\n";
  std::vector<std::uint8_t> out(magic.begin(), magic.end());
  const std::string text = description.dump();
  PutLength(out, text.size());
  out.insert(out.end(), text.begin(), text.end());
  for (const auto& picture : pictures) {
    PutLength(out, picture.size());
    out.insert(out.end(), picture.begin(), picture.end());
  }
  return out;
}

// The base that the damaged variants below are copied from. Keys are {time, value} pairs; nlohmann
// makes a brace list an object only when every element is a pair starting with a string, so these
// number pairs stay arrays. "beam" has no size on purpose, so that the picture's own size has to
// be used.
nlohmann::json Description() {
  return {{"size", {750, 1624}},
          {"animation", {{"name", "idle"}, {"duration", 4.0}, {"loop", true}}},
          {"slots",
           {{{"name", "sky"}, {"image", 0}, {"size", {750, 1624}}},
            {{"name", "beam"},
             {"image", 1},
             {"pos", {100, 200}},
             {"pivot", {0, 0.5}},
             {"keys", {{"rotation", {{0, 0}, {2, 90}, {4, 0}}}, {"alpha", {{0, 0.5}, {2, 1.0}}}, {"x", {{0, 100}, {4, 140}}}}}}}}};
}

TEST(SkeletonPrefabTest, AWellFormedEffectBecomesATemplateWhoseClonesAnimateWithTheFrameTime) {
  std::string error;
  const auto bytes = Effect(Description(), {Png(4, 8), Png(30, 6)});
  std::string bundleError;
  // Goes through the bundle loader, not straight to decodeSkeletonPrefab, so recognising the
  // format by its first bytes is covered as well.
  auto bundle = platform::AssetBundle::loadFromMemory(bytes, "1_effect", bundleError);
  ASSERT_NE(bundle, nullptr) << bundleError;
  const platform::AssetObject asset = bundle->loadAsset("1_effect");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->kind, platform::BundleAsset::Kind::GameObject);
  ASSERT_NE(asset->gameObject, nullptr);

  // Instanced under a screen, the clone carries the graphic and one raw image per slot.
  platform::scene::Scene scene({750, 1624});
  platform::scene::SceneObject& clone = asset->gameObject->cloneInto(scene.root());
  auto* graphic = clone.getComponent<platform::skeleton::SkeletonGraphic>();
  ASSERT_NE(graphic, nullptr);
  ASSERT_NE(graphic->skeletonDataAsset, nullptr);
  ASSERT_FALSE(graphic->skeletonDataAsset->atlasAssets.empty());
  // The slots are found by their names among the clone's descendants, which is why the
  // description's names matter here.
  platform::scene::SceneObject* beam = clone.find("beam");
  ASSERT_NE(beam, nullptr);
  const auto* image = beam->getComponent<platform::scene::RawImage>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->texture, nullptr);
  // The second picture passed to Effect is 30 x 6, so a width of 30 shows that "image": 1 picked
  // that one and not the 4 x 8 picture of "sky".
  EXPECT_EQ(image->texture->width, 30);
  EXPECT_EQ(beam->rect().sizeDelta.x, 30.0F) << "a slot without a size takes its picture's";
  EXPECT_EQ(clone.find("sky")->rect().sizeDelta.y, 1624.0F);

  // Halfway through a key pair the slot stands halfway; the loop wraps the time.
  scene.update({1.0F, 1.0F});
  scene.update({1.0F, 1.0F});
  // Two steps of one second reach time 2, where rotation and alpha sit exactly on a key (90 and
  // 1.0). x has keys only at 0 and 4, so it is halfway: 100 + 40 * 2 / 4 = 120.
  EXPECT_NEAR(graphic->time(), 2.0F, 1e-4);
  EXPECT_NEAR(beam->rect().localRotation, 90.0F, 1e-3);
  EXPECT_NEAR(beam->rect().anchoredPosition.x, 120.0F, 1e-3);
  EXPECT_NEAR(image->color.a, 1.0F, 1e-4);
  // Time 3 is midway between the rotation keys (2, 90) and (4, 0), hence 45.
  scene.update({1.0F, 1.0F});
  EXPECT_NEAR(beam->rect().localRotation, 45.0F, 1e-3);
  // 3 + 1.5 = 4.5 passes the duration of 4 and wraps to 0.5, a quarter of the way from (0, 0) to
  // (2, 90), hence 22.5.
  scene.update({1.5F, 1.5F});
  EXPECT_NEAR(graphic->time(), 0.5F, 1e-4);
  EXPECT_NEAR(beam->rect().localRotation, 22.5F, 1e-3);
  // The template stays as it was.
  EXPECT_EQ(asset->gameObject->find("beam")->rect().localRotation, 0.0F);
}

// Each case departs from the well-formed effect in one respect, so the reason it gives can be tied
// to that one change.
TEST(SkeletonPrefabTest, DamagedEffectsDecodeToNothingWithTheirReason) {
  const auto good = Effect(Description(), {Png(4, 8), Png(30, 6)});
  nlohmann::json missingPicture = Description();
  // Only pictures 0 and 1 are in the file, so 5 points past the end.
  missingPicture["slots"][1]["image"] = 5;
  nlohmann::json unordered = Description();
  unordered["slots"][1]["keys"]["rotation"] = {{2, 0}, {1, 90}};
  nlohmann::json noSlots = Description();
  noSlots["slots"] = nlohmann::json::array();
  nlohmann::json badDuration = Description();
  badDuration["animation"]["duration"] = 0;
  nlohmann::json numberName = Description();
  numberName["animation"]["name"] = 7;
  nlohmann::json textLoop = Description();
  textLoop["animation"]["loop"] = "yes";
  nlohmann::json slash = Description();
  slash["slots"][0]["name"] = "../sky";
  std::vector<std::uint8_t> cutPicture = good;
  // The length in front of the last picture is left alone, so it promises ten bytes more than the
  // file still has.
  cutPicture.resize(cutPicture.size() - 10);
  // The length matches the 40 bytes here, so the file's layout holds and the refusal has to come
  // from the content.
  std::vector<std::uint8_t> badPicture = Effect(Description(), {Png(4, 8), std::vector<std::uint8_t>(40, 7)});
  const std::string svgText = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"8\"/>";
  std::vector<std::uint8_t> svgPicture = Effect(Description(), {Png(4, 8), std::vector<std::uint8_t>(svgText.begin(), svgText.end())});
  std::vector<std::uint8_t> brokenPng = Png(30, 6);
  // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together, so 40
  // bytes keep the size readable and end inside the next chunk.
  brokenPng.resize(40);  // its header whole, its data cut
  std::vector<std::uint8_t> truncatedPng = Effect(Description(), {Png(4, 8), brokenPng});
  // Keeps the 8 magic bytes and the 4 length bytes, then puts the junk where the description was.
  std::vector<std::uint8_t> notJson(good.begin(), good.begin() + 12);
  const std::string junk = "{not json";
  notJson.insert(notJson.end(), junk.begin(), junk.end());
  // The length has to fit the junk, or the file would be refused as cut before its text is parsed.
  // Only the low byte is filled, which is enough for these 9 characters and for anything under
  // 256.
  notJson[8] = static_cast<std::uint8_t>(junk.size());
  notJson[9] = notJson[10] = notJson[11] = 0;

  // The reason is a fragment looked for in the error, so the rest of the wording may change
  // freely. In the case of pictures over the bound together, the second one claims exactly 4096 x
  // 4096 and the 32 pixels of the first tip the sum over.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"a slot names a missing picture", Effect(missingPicture, {Png(4, 8), Png(30, 6)}), "names no picture"},
      {"keys out of time order", Effect(unordered, {Png(4, 8), Png(30, 6)}), "out of time order"},
      {"no slots", Effect(noSlots, {Png(4, 8)}), "no slots"},
      {"a zero duration", Effect(badDuration, {Png(4, 8), Png(30, 6)}), "duration"},
      {"an animation name that is a number", Effect(numberName, {Png(4, 8), Png(30, 6)}), "name is no text"},
      {"a loop flag that is text", Effect(textLoop, {Png(4, 8), Png(30, 6)}), "neither true nor false"},
      {"a slot name with a slash", Effect(slash, {Png(4, 8), Png(30, 6)}), "holds a '/'"},
      {"a cut last picture", cutPicture, "is cut"},
      {"a picture that does not decode", badPicture, "no PNG or JPEG"},
      {"a picture in another format", svgPicture, "no PNG or JPEG"},
      {"a PNG picture that does not decode", truncatedPng, "does not decode"},
      {"a picture whose header claims 65535 x 65535", Effect(Description(), {Png(4, 8), coretest::claimingPng(Png(30, 6), 65535, 65535)}),
       "picture 1 is refused: it is 65535 x 65535 pixels"},
      {"pictures over the bound together", Effect(Description(), {Png(4, 8), coretest::claimingPng(Png(30, 6), 4096, 4096)}),
       "the pictures together are over 4096 x 4096"},
      {"a description that is no JSON", notJson, "no JSON object"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a reason left by the one before cannot satisfy the checks.
    std::string error;
    EXPECT_EQ(decodeSkeletonPrefab(c.bytes, "1_effect", error), nullptr) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("1_effect"), std::string::npos) << c.what << ": " << error;
  }
  // A bundle of a damaged effect loads (its start is an effect's) but gives no object.
  std::string bundleError;
  auto bundle = platform::AssetBundle::loadFromMemory(badPicture, "1_effect", bundleError);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->loadAsset("1_effect"), nullptr);
}

}  // namespace
