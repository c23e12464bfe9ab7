// The atlas cache of the sprite loader: the path rule that names an atlas, one resource load for
// concurrent requests, one reference per sprite load given back by the owner's handle, the idle
// sweep, and the failures that answer nothing.
#include "assets/SpriteLoaderComponent.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"

#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/Resource.h"
#include "platform/scene/PngEncoder.h"

#include "helpers/ZipTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::SpriteLoader;
using Quorvel::SpriteLoaderComponent;
using platform::scene::SpriteRef;

// The path rule leads both sprites below to this atlas: after the 24 characters
// "Assets/GameMain/Sprites/" the folders LoaderTest/Icons become LoaderTest_Icons. Renaming a
// folder here means renaming the files that SetUp writes as well.
const std::string kAtlas = "Assets/GameMain/Sprites/AtlasFolder/LoaderTest_Icons.spriteatlas";
const std::string kStar = "Assets/GameMain/Sprites/LoaderTest/Icons/star.png";
const std::string kMoon = "Assets/GameMain/Sprites/LoaderTest/Icons/moon.png";

class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A package with one atlas of two sprites, in the folders the resource component reads.
    platform::scene::Texture picture;
    picture.width = 8;
    picture.height = 4;
    picture.rgba.assign(8 * 4 * 4, 255);
    const auto png = platform::scene::encodePng(picture).value();
    // The folders on disk are lower case while kAtlas spells them Sprites/AtlasFolder; only the
    // file name keeps its capitals.
    const auto folder = m_Package.path() / "sprites" / "atlasfolder";
    ziptest::WriteFile(folder / "LoaderTest_Icons.png", std::string(png.begin(), png.end()));
    // The picture is split down the middle: star covers columns 0 to 3 and moon columns 4 to 7,
    // which is why a test below expects moon's x to be 4.
    ziptest::WriteFile(folder / "LoaderTest_Icons.spriteatlas",
                       R"({"texture": "LoaderTest_Icons.png", "width": 8, "height": 4, "sprites": [)"
                       R"({"name": "star", "x": 0, "y": 0, "width": 4, "height": 4},)"
                       R"({"name": "moon", "x": 4, "y": 0, "width": 4, "height": 4}]})");
    platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
    // The registry is shared by the whole process, so components left by an earlier test are shut
    // down before new ones are created.
    registry.shutdownAll();
    m_Resources = registry.create<platform::ResourceComponent>();
    m_Resources->setPackagePath(m_Package.path());
    m_Loader = registry.create<SpriteLoaderComponent>(m_Resources);
    registry.initAll();
    Quorvel::GameEntry entry;
    entry.Start();
  }
  void TearDown() override {
    platform::ComponentRegistry::global().shutdownAll();
    Quorvel::GameEntry entry;
    entry.OnDestroy();
  }
  // One frame: resource loads complete, the loader's clock moves.
  void Frame(double seconds = 0.0) {
    // Both time arguments get the same value, so the idle clock advances by `seconds` whichever of
    // them the loader reads.
    platform::ComponentRegistry::global().updateAll(seconds, seconds);
    ++m_FrameCount;
  }
  // Frames up to and including the next sweep frame, the first of them `seconds` long.
  void SweepAfter(double seconds) {
    // This frame runs even when the count already stands on a multiple of SweepFrames, so the
    // sweep reached is a new one. The filler frames have zero length and add nothing to the idle
    // time.
    Frame(seconds);
    while (m_FrameCount % SpriteLoaderComponent::SweepFrames != 0) Frame();
  }

  ziptest::TempFolder m_Package;
  platform::ResourceComponent* m_Resources = nullptr;
  SpriteLoaderComponent* m_Loader = nullptr;
  std::uint64_t m_FrameCount = 0;
};

// The folders left after the cut are joined with underscores and the file name is dropped. In
// "Assets/GameMain/UI/Sprites/Common/x.png" the cut falls inside "Sprites", which leaves
// "es/Common/x.png" and so "es_Common". Where only "x.png" is left, no folder can name an atlas
// and the answer is empty.
TEST(SpriteAtlasPath, PathRuleNamesTheAtlasFromTheFoldersAfterTheSpriteRoot) {
  struct Case {
    std::string sprite;
    std::string atlas;  // empty: no atlas
  } cases[] = {
      {"Assets/GameMain/Sprites/Home/RewardIcon/Normal/diamond.png",
       "Assets/GameMain/Sprites/AtlasFolder/Home_RewardIcon_Normal.spriteatlas"},
      {"Assets/GameMain/Sprites/Common/x.png", "Assets/GameMain/Sprites/AtlasFolder/Common.spriteatlas"},
      // The first 24 characters are skipped whatever they are.
      {"Assets/GameMain/UI/Sprites/Common/x.png", "Assets/GameMain/Sprites/AtlasFolder/es_Common.spriteatlas"},
      {"Assets/GameMain/Sprites/x.png", ""},  // directly in the root: no atlas
      {"Assets/x.png", ""},                   // shorter than the root
  };
  for (const Case& c : cases) EXPECT_EQ(SpriteLoaderComponent::AtlasPathOfSprite(c.sprite), c.atlas) << c.sprite;
  EXPECT_EQ(SpriteLoaderComponent::SpriteNameOf(kStar), "star");
}

TEST_F(SpriteCacheTest, ConcurrentLoadsShareOneResourceLoadAndTakeOneReferenceEach) {
  platform::Ref<SpriteLoader> first(SpriteLoader::Create());
  platform::Ref<SpriteLoader> second(SpriteLoader::Create());
  std::vector<std::string> order;
  SpriteRef star, moon;
  first->LoadSprite(kStar, SpriteLoader::SpriteObjectCallback([&](SpriteRef s) { order.push_back("first"); star = s; }));
  second->LoadSprite(kMoon, SpriteLoader::SpriteObjectCallback([&](SpriteRef s) { order.push_back("second"); moon = s; }));
  EXPECT_EQ(m_Resources->loadingCount(), 1U) << "one atlas, one load";
  EXPECT_TRUE(order.empty());
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  ASSERT_NE(star, nullptr);
  ASSERT_NE(moon, nullptr);
  EXPECT_EQ(star->texture, moon->texture) << "one atlas picture";
  EXPECT_EQ(moon->x, 4);
  EXPECT_EQ(m_Loader->ReferenceCountOf(kAtlas), 2);

  // A cached atlas answers before the call returns.
  bool answered = false;
  first->LoadSprite(kStar, SpriteLoader::SpriteObjectCallback([&](SpriteRef s) { answered = s != nullptr; }));
  EXPECT_TRUE(answered);
  // A load that passes an empty callback still takes a reference: 2 from the first round, 1 from
  // the load above and 1 here make 4.
  first->LoadSprite(kStar, SpriteLoader::SpriteCallback());
  EXPECT_EQ(m_Loader->ReferenceCountOf(kAtlas), 4);
  EXPECT_EQ(first->LoadedSprites().size(), 3U) << "the same path once per load";
  first->ReleaseAllSprite();
  EXPECT_EQ(m_Loader->ReferenceCountOf(kAtlas), 1);
  second->ReleaseAllSprite();
  EXPECT_EQ(m_Loader->ReferenceCountOf(kAtlas), 0);
  // An extra release must not push the count to -1, or the next load would bring it only to 0 and
  // leave a used atlas open to the sweep.
  m_Loader->UnloadSprite(kStar);  // nothing left to give back
  EXPECT_EQ(m_Loader->ReferenceCountOf(kAtlas), 0);
}

TEST_F(SpriteCacheTest, AnAtlasGoesOnlyAfterMoreThanThirtyIdleSeconds) {
  platform::Ref<SpriteLoader> handle(SpriteLoader::Create());
  handle->LoadSprite(kStar, SpriteLoader::SpriteCallback());
  Frame();
  handle->ReleaseAllSprite();
  // The frames before this had zero length, so the atlas has been idle for 29 s here. The next
  // call adds 5 to make 34, which shows that a sweep that keeps an atlas does not restart its idle
  // time.
  SweepAfter(29.0);
  EXPECT_EQ(m_Loader->CachedAtlasCount(), 1U) << "idle 29 s: kept";
  SweepAfter(5.0);
  EXPECT_EQ(m_Loader->CachedAtlasCount(), 0U) << "idle 34 s: released";

  handle->LoadSprite(kStar, SpriteLoader::SpriteCallback());
  Frame();
  SweepAfter(100.0);
  EXPECT_EQ(m_Loader->CachedAtlasCount(), 1U) << "referenced: kept";
}

TEST_F(SpriteCacheTest, FailuresAnswerNothingAndAFailedAtlasIsTriedAgain) {
  platform::log::Capture log;
  struct Case {
    const char* name;
    std::string path;
    bool logged;
  } cases[] = {
      {"no such atlas", "Assets/GameMain/Sprites/LoaderTest/Missing/star.png", false},
      {"lower-case root", "assets/GameMain/Sprites/LoaderTest/Icons/star.png", true},
      {"no file name", "Assets/GameMain/Sprites/LoaderTest/Icons/", true},
      {"no atlas folder", "Assets/GameMain/Sprites/star.png", false},
  };
  for (const Case& c : cases) {
    log.clear();
    bool called = false;
    // Starts as a real sprite, so a nullptr afterwards can only have come from the callback.
    SpriteRef got = std::make_shared<platform::scene::Sprite>();
    m_Loader->LoadAndCacheSprite(c.path, [&](SpriteRef s) {
      called = true;
      got = s;
    });
    Frame();
    EXPECT_TRUE(called) << c.name;
    EXPECT_EQ(got, nullptr) << c.name;
    // Compared in both directions: the message must appear for a wrong root or a lacking file
    // name, and must stay away when the path is well formed but leads to no atlas.
    EXPECT_EQ(log.contains("sprite full name is error  name:"), c.logged) << c.name;
  }
  EXPECT_EQ(m_Loader->CachedAtlasCount(), 0U) << "a failed load makes no entry";

  // A sprite the atlas lacks answers nothing, yet its load holds the atlas like any other.
  SpriteRef missing = std::make_shared<platform::scene::Sprite>();
  // The request goes to the component directly, with no handle to give the reference back, so the
  // count stays at 1.
  m_Loader->LoadAndCacheSprite("Assets/GameMain/Sprites/LoaderTest/Icons/sun.png", [&](SpriteRef s) { missing = s; });
  Frame();
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(m_Loader->ReferenceCountOf(kAtlas), 1);
}

TEST_F(SpriteCacheTest, AHandleReleasedBeforeItsAtlasArrivesGivesItsReferenceBack) {
  platform::Ref<SpriteLoader> handle(SpriteLoader::Create());
  bool called = false;
  handle->LoadSprite(kStar, SpriteLoader::SpriteObjectCallback([&](SpriteRef) { called = true; }));
  // No frame has run yet, so the load is still pending. It completes in the next frame, but with
  // its owner gone the callback must not run.
  handle.reset();  // the owner closed
  Frame();
  EXPECT_FALSE(called);
  EXPECT_EQ(m_Loader->ReferenceCountOf(kAtlas), 0) << "cached, but held by nobody";
}

}  // namespace
