// The runtime texture atlas: the greedy packer's placements, removal by identity, pages made
// and dropped as images come and go, images drawn scaled into their place, and the one manager.
#include "assets/GreedyPacker.h"
#include "assets/MRectInt.h"
#include "assets/SubTextureAgent.h"
#include "assets/TextureAtlas.h"
#include "assets/TextureAtlasManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Quorvel::GreedyPacker;
using Quorvel::MRectInt;

std::string Place(const MRectInt& r) { return r.ToString(); }

platform::scene::TextureRef Solid(int width, int height, std::uint8_t red) {
  auto texture = std::make_shared<platform::scene::Texture>();
  texture->width = width;
  texture->height = height;
  texture->rgba.resize(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < texture->rgba.size(); i += 4) {
    texture->rgba[i] = red;
    texture->rgba[i + 3] = 255;
  }
  return texture;
}

TEST(GreedyPacker, RequestsGoIntoTheLowestRowWithRoom) {
  GreedyPacker packer(1024, 1024);
  struct Step {
    int w, h;
    const char* place;
  } steps[] = {
      {100, 50, "(x:0, y:0, width:100, height:50)"},
      {100, 80, "(x:0, y:50, width:100, height:80)"},   // too tall for the first row
      {60, 40, "(x:100, y:0, width:60, height:40)"},    // back in the row of height 50
      {60, 10, "(x:100, y:40, width:60, height:10)"},   // fills the rest of that column
      {2000, 10, "(x:-1, y:-1, width:-1, height:-1)"},  // wider than the page
  };
  for (const Step& s : steps) EXPECT_EQ(Place(packer.Insert(s.w, s.h)), s.place) << s.w << "x" << s.h;
}

TEST(GreedyPacker, AWholePageAndRemovalByIdentity) {
  GreedyPacker whole(1024, 1024);
  EXPECT_EQ(Place(whole.Insert(1024, 1024)), "(x:0, y:0, width:1024, height:1024)");
  EXPECT_LT(whole.Insert(1, 1).x(), 0) << "nothing else fits";

  GreedyPacker packer(256, 256);
  const MRectInt a = packer.Insert(64, 32);
  const MRectInt twin(a.x(), a.y(), a.width(), a.height());
  EXPECT_FALSE(packer.Remove(twin)) << "same coordinates, another rectangle";
  EXPECT_TRUE(packer.Remove(a));
  EXPECT_FALSE(packer.Remove(a)) << "already free";
  const MRectInt again = packer.Insert(64, 32);
  EXPECT_EQ(again.x(), a.x());
  EXPECT_EQ(again.y(), a.y());
  // A row whose remaining width is too small refuses a request of any height.
  GreedyPacker narrow(100, 100);
  narrow.Insert(80, 50);
  EXPECT_EQ(Place(narrow.Insert(30, 10)), "(x:0, y:50, width:30, height:10)");
}

TEST(MRectInt, EdgesContainsAndOverlaps) {
  MRectInt r(10, 20, 30, 40);
  EXPECT_EQ(r.xMax(), 40);
  r.set_xMin(15);
  EXPECT_EQ(r.width(), 25) << "the right edge stays";
  EXPECT_TRUE(r.Contains({15, 20}));
  EXPECT_FALSE(r.Contains({40, 20})) << "the maximum is outside";
  EXPECT_TRUE(r.Overlaps(MRectInt(39, 59, 5, 5)));
  EXPECT_FALSE(r.Overlaps(MRectInt(40, 20, 5, 5)));
  EXPECT_EQ(MRectInt(0, 0, 2, 2).allPositionsWithin().size(), 4U);
  MRectInt clamped(-5, 90, 50, 50);
  clamped.ClampToBounds(MRectInt(0, 0, 100, 100));
  EXPECT_EQ(Place(clamped), "(x:0, y:90, width:50, height:10)");
}

class AtlasManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { m_Root->makeScreenRoot({750.0F, 1624.0F}); }
  // Each test's manager and atlases go with its objects.
  void TearDown() override { m_Root.reset(); }
  platform::scene::SceneObject& Object(const char* name) { return m_Root->createChild(name); }
  std::unique_ptr<platform::scene::SceneObject> m_Root = std::make_unique<platform::scene::SceneObject>("screen");
};

TEST_F(AtlasManagerTest, ImagesArePackedScaledAndTheirPagesGoWithThem) {
  auto& managerObject = Object("TextureAtlasManager");
  auto& manager = managerObject.addComponent<Quorvel::TextureAtlasManager>();
  manager.defaultAtlasSize = 64;
  manager.AtlasSizeDic.push_back({"Huge", 4096});
  ASSERT_EQ(Quorvel::TextureAtlasManager::instance(), &manager);

  // Shown at 32 x 32, a 64 x 64 picture is packed at the shown size.
  auto& shown = Object("avatar");
  shown.rect().sizeDelta = {32.0F, 32.0F};
  auto& image = shown.addComponent<platform::scene::RawImage>();
  bool done = false;
  Quorvel::RawImageExtension::PackTexture(image, Solid(64, 64, 200), [&] { done = true; });
  ASSERT_TRUE(done);
  auto* agent = shown.getComponent<Quorvel::RawImageAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->position.width(), 32);
  ASSERT_NE(image.texture, nullptr);
  EXPECT_EQ(image.texture->width, 64) << "the page, not the picture";
  EXPECT_FLOAT_EQ(image.uvRect.width, 0.5F);
  EXPECT_EQ(image.texture->rgba[0], 200) << "drawn into its place";
  EXPECT_EQ(image.texture->rgba[(40 * 64 + 40) * 4], 0) << "the rest of the page untouched";

  // A second image that no longer fits the page opens another; releasing it drops that page.
  Quorvel::TextureAtlas* atlas = manager.GetTextureAtlas(agent);
  auto& big = Object("cover");
  big.rect().sizeDelta = {64.0F, 64.0F};
  auto& bigImage = big.addComponent<platform::scene::RawImage>();
  Quorvel::RawImageExtension::PackTexture(bigImage, Solid(64, 64, 100), {});
  EXPECT_EQ(atlas->AtlasItems().size(), 2U);
  big.removeComponent(*big.getComponent<Quorvel::RawImageAgent>());
  EXPECT_EQ(atlas->AtlasItems().size(), 1U);

  // Larger than a page: not packed, no callback.
  auto& huge = Object("poster");
  huge.rect().sizeDelta = {100.0F, 100.0F};
  auto& hugeImage = huge.addComponent<platform::scene::RawImage>();
  bool called = false;
  Quorvel::RawImageExtension::PackTexture(hugeImage, Solid(100, 100, 1), [&] { called = true; });
  EXPECT_FALSE(called);
  // A named atlas takes its size from the list, at most 2048.
  auto& named = Object("named");
  auto& namedAgent = named.addComponent<Quorvel::RawImageAgent>();
  namedAgent.AtlasName = "Huge";
  EXPECT_EQ(manager.GetTextureAtlas(&namedAgent)->Size(), 2048);

  // A second manager says so and goes.
  platform::log::Capture log;
  auto& other = Object("another");
  other.addComponent<Quorvel::TextureAtlasManager>();
  EXPECT_TRUE(log.contains("TextureAtlasManager已存在，请勿重复创建!"));
  EXPECT_EQ(other.getComponent<Quorvel::TextureAtlasManager>(), nullptr);
  EXPECT_EQ(Quorvel::TextureAtlasManager::instance(), &manager);
}

}  // namespace
