// The assembled reader's loaders against the local server: the home data's banner and a list
// cover come through the texture cache (downloaded into Textures/<md5>, shared in memory), and
// the sprite, bundle and sound loaders are in place for the screens that use them.
#include "ReaderHarness.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "assets/SoundLoaderComponent.h"
#include "assets/SpriteLoaderComponent.h"
#include "assets/TextureLoaderComponent.h"
#include "home/HomeCovers.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/AssetLoaders.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::GameEntry;

TEST(HomeCovers, BannerAndCoversOfTheHomeDataLoadThroughTheTextureCache) {
  startup_test::ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([] {
    Quorvel::BookDataComponent* books = GameEntry::BookData();
    return books != nullptr && books->GetHomeList(Proto::BANNER) != nullptr;
  })) << harness.LogText();
  ASSERT_NE(GameEntry::SpriteLoader(), nullptr);
  ASSERT_NE(GameEntry::SingleAssetLoader(), nullptr);
  ASSERT_NE(GameEntry::AllAssetsLoader(), nullptr);
  ASSERT_NE(GameEntry::SoundLoader(), nullptr);

  platform::Ref<Quorvel::TextureLoader> handle(Quorvel::TextureLoader::Create());
  int bannerBook = 0;
  const Quorvel::HomeCovers::Picture banner = Quorvel::HomeCovers::BannerOf(bannerBook);
  ASSERT_TRUE(banner.Drawable()) << "the sample home data has a banner picture";
  platform::scene::TextureRef bannerPicture, cover;
  bool bannerAnswered = false, coverAnswered = false;
  Quorvel::HomeCovers::LoadBanner(*handle, [&](int book, platform::scene::TextureRef t) {
    EXPECT_EQ(book, bannerBook);
    bannerPicture = t;
    bannerAnswered = true;
  });
  Quorvel::HomeCovers::LoadCover(*handle, bannerBook, [&](platform::scene::TextureRef t) {
    cover = t;
    coverAnswered = true;
  });
  ASSERT_TRUE(harness.RunUntil([&] { return bannerAnswered && coverAnswered; })) << harness.LogText();
  ASSERT_NE(bannerPicture, nullptr);
  ASSERT_NE(cover, nullptr);
  EXPECT_GT(bannerPicture->width, 0);
  const std::filesystem::path cached = harness.DataPath() / "Textures" / banner.Md5;
  EXPECT_TRUE(std::filesystem::exists(cached));
  EXPECT_EQ(GameEntry::TextureLoader()->ReferenceCountOf(cached.generic_string()), 1) << "held by the handle";
  handle->ReleaseAll();
  EXPECT_EQ(GameEntry::TextureLoader()->ReferenceCountOf(cached.generic_string()), 0);

  // A packaged sprite through the atlas cache of the assembled reader.
  platform::Ref<Quorvel::SpriteLoader> sprites(Quorvel::SpriteLoader::Create());
  platform::scene::SpriteRef tab;
  bool tabAnswered = false;
  sprites->LoadSprite("Assets/GameMain/Sprites/Home/TabBar/tab_discover.png",
                      Quorvel::SpriteLoader::SpriteObjectCallback([&](platform::scene::SpriteRef s) {
                        tab = s;
                        tabAnswered = true;
                      }));
  ASSERT_TRUE(harness.RunUntil([&] { return tabAnswered; }));
  EXPECT_NE(tab, nullptr);
}

}  // namespace
