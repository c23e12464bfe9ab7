// The pictures of a chapter go with it: in the assembled reader against the local server, the
// chapters of every sample book read one after another, and each time reading leaves a chapter none of the
// pictures it showed (backgrounds, portrait layers, step pictures) is alive any more and the
// single-asset loader holds none of its bundles.
#include "LibraryWorld.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "shell/Constant.h"
#include "startup/ProcedureMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using library_test::LibraryWorld;
using library_test::Reading;

// What one chapter loaded, by bundle key.
struct ChapterPictures {
  int chapterId = 0;
  std::map<std::string, std::weak_ptr<const platform::BundleAsset>> assets;
  std::map<std::string, std::weak_ptr<const platform::scene::Texture>> pictures;
};

TEST(ChapterPictures, LeavingAChapterLetsGoOfEveryPictureItLoaded) {
  startup_test::ReaderHarness::Settings settings;
  settings.FrameSeconds = 0.26;
  LibraryWorld world(settings);
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.SetServerBalances(50, 10);
  Quorvel::SingleAssetLoaderComponent* loader = Quorvel::GameEntry::SingleAssetLoader();
  ASSERT_NE(loader, nullptr);

  std::vector<ChapterPictures> read;
  // Every frame of a chapter: what the loader holds for it.
  world.everyFrame = [&] {
    Quorvel::Chat* chat = world.Controller();
    if (chat == nullptr) return;
    const int chapter = Quorvel::GameEntry::BookData()->CurrentChapterId();
    if (chapter == 0) return;
    if (read.empty() || read.back().chapterId != chapter) read.push_back({chapter, {}, {}});
    for (const std::string& key : loader->CachedKeys(Quorvel::Constant::ChapterChatSpriteCacheKey)) {
      std::shared_ptr<Quorvel::SingleAssetData> data;
      if (!loader->TryGetBundle(key, data) || data->Asset == nullptr) continue;
      read.back().assets.emplace(key, data->Asset);
      if (data->Asset->texture != nullptr) read.back().pictures.emplace(key, data->Asset->texture);
    }
  };
  // Each time reading leaves a chapter: nothing of it is held.
  std::vector<int> left;
  world.harness.Reader().ProcedureChanged().add([&](const platform::Procedure* from, const platform::Procedure*) {
    if (dynamic_cast<const Quorvel::ProcedureMain*>(from) == nullptr || read.empty()) return;
    const ChapterPictures& chapter = read.back();
    left.push_back(chapter.chapterId);
    SCOPED_TRACE("chapter " + std::to_string(chapter.chapterId));
    EXPECT_GE(chapter.pictures.size(), 3U) << "a background and the layers of a role at least";
    for (const auto& [key, asset] : chapter.assets) {
      std::shared_ptr<Quorvel::SingleAssetData> data;
      EXPECT_FALSE(loader->TryGetBundle(key, data)) << "the loader still holds " << key;
    }
    for (const auto& [key, picture] : chapter.pictures) EXPECT_TRUE(picture.expired()) << "the picture of " << key << " is alive";
    EXPECT_TRUE(loader->CachedKeys(Quorvel::Constant::ChapterChatSpriteCacheKey).empty());
  });

  // Every book of the sample library: its chat forms, messengers and calls, and text chat.
  for (int book : {1, 2, 3}) ASSERT_TRUE(world.ReadBook(book, Reading::Automatic)) << world.harness.LogText();
  ASSERT_GE(left.size(), 3U) << "three chapters in a row at least";
  EXPECT_EQ(left[0], 1001);
  EXPECT_EQ(left[1], 1002);
  EXPECT_EQ(left[2], 1003);
  EXPECT_NE(std::find(left.begin(), left.end(), 3001), left.end()) << "a text-chat chapter";
}

}  // namespace
