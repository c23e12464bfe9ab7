// The pictures of a real sample chapter's step, as the reading screens load them: the story data
// resolves the step's background and the costume layers of its role to the asset files the
// package unpacked, and the single-asset loader unzips and decodes each under the chapter type.
#include "StoryTestSupport.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "shell/Constant.h"

#include "platform/framework/Component.h"

#include <set>

namespace {

using story_test::StoryWorld;

TEST(ChapterPictures, TheFirstSpeakingStepOfAChapterLoadsEveryPictureFromItsPackages) {
  StoryWorld world;
  world.InstallBook(1, "part");  // what a fresh reader downloads for a first chapter
  ASSERT_TRUE(world.Open(1, 1001));
  // The first step that shows a role over a background.
  Quorvel::ChatDataPtr step;
  for (int i = 0; i < 20; ++i) {
    step = world.book.GetCurrentChatData();
    ASSERT_NE(step, nullptr);
    if (step->RoleData != nullptr && !step->chat->SiteBgId.empty()) break;
    ASSERT_TRUE(world.book.MoveNextChatData());
  }
  ASSERT_NE(step->RoleData, nullptr);
  const std::vector<std::string> paths = world.book.GetAllAssetPathByChatData({step});
  ASSERT_GE(paths.size(), 3U) << "a background and the layers of a role";

  platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
  registry.shutdownAll();
  auto* loader = registry.create<Quorvel::SingleAssetLoaderComponent>();
  registry.initAll();
  std::map<std::string, platform::scene::TextureRef> pictures;
  for (const std::string& path : paths) {
    ASSERT_FALSE(path.empty());
    loader->LoadTexture2D(path, Quorvel::EncryptHelper::GetABKey(),
                          [&pictures, path](platform::scene::TextureRef t) { pictures[path] = t; },
                          Quorvel::Constant::ChapterChatSpriteCacheKey);
  }
  registry.updateAll(0.0, 0.0);
  ASSERT_EQ(pictures.size(), paths.size());
  std::set<int> widths;
  for (const auto& [path, picture] : pictures) {
    ASSERT_NE(picture, nullptr) << path;
    EXPECT_GT(picture->width, 1) << path;
    EXPECT_GT(picture->height, 1) << path;
    widths.insert(picture->width);
  }
  EXPECT_EQ(loader->CachedCount(), paths.size()) << "kept for the chapter";
  EXPECT_EQ(loader->UnzipCount(), paths.size());

  // Leaving the chapter drops them all.
  loader->ClearByType(Quorvel::Constant::ChapterChatSpriteCacheKey);
  EXPECT_EQ(loader->CachedCount(), 0U);
  registry.shutdownAll();
}

}  // namespace
