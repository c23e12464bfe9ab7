// The texture cache: disk hits decrypted and decoded, shared memory entries with reference counts
// per owner handle, the idle sweep, and the refusal (and deletion) of files that are not whole
// pictures or do not decrypt.
#include "assets/TextureLoaderComponent.h"
#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "story/ChatUtility.h"
#include "ui/AssetLoaders.h"

#include "platform/core/Paths.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/Download.h"
#include "platform/framework/Event.h"
#include "platform/scene/PngEncoder.h"
#include "shell/GameEntry.h"

#include "helpers/ZipTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::Bytes;
using Quorvel::TextureLoader;
using Quorvel::TextureLoaderComponent;

Bytes SmallPng(int width, int height) {
  platform::scene::Texture texture;
  texture.width = width;
  texture.height = height;
  texture.rgba.assign(static_cast<std::size_t>(width * height * 4), 200);
  return platform::scene::encodePng(texture).value();
}

Bytes Encrypted(const Bytes& plain) {
  return Quorvel::EncryptHelper::AesEncrypt(plain, Quorvel::EncryptHelper::GetStrongKey(),
                                            Quorvel::EncryptHelper::GetStrongIV())
      .value();
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::paths::setPersistentDataPathOverride(m_Folder.path());
    platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
    registry.shutdownAll();
    m_Loader = registry.create<TextureLoaderComponent>();
    Quorvel::GameEntry entry;
    entry.Start();
  }
  void TearDown() override {
    platform::ComponentRegistry::global().shutdownAll();
    Quorvel::GameEntry entry;
    entry.OnDestroy();
    platform::paths::setPersistentDataPathOverride({});
  }
  std::string Store(const std::string& md5, const Bytes& bytes) {
    const std::string path = TextureLoaderComponent::CachePathOf(md5);
    EXPECT_TRUE(Quorvel::FileHelper::SafeWriteAllBytes(path, bytes));
    return path;
  }
  // Frames of one second each, up to and including the next sweep frame.
  void SweepAfter(double seconds) {
    for (std::uint64_t i = 0; i < TextureLoaderComponent::SweepFrames; ++i)
      m_Loader->update(0.0, i == 0 ? seconds : 0.0);
  }

  ziptest::TempFolder m_Folder;
  TextureLoaderComponent* m_Loader = nullptr;
};

TEST_F(TextureCacheTest, CacheNamesStayInTheCacheFolderWithAtMostOneFolderOfTheirOwn) {
  const std::string root = Quorvel::ChatUtility::GetTexturePersistentPath();
  struct Case {
    std::string name;
    std::string path;  // empty: refused
  };
  const Case cases[] = {
      {"AA11", root + "/AA11"},
      {"Avatars/0CC175B9C0F1B6A831C399E2697726617", root + "/Avatars/0CC175B9C0F1B6A831C399E2697726617"},
      {"Avatars/../x", ""}, {"../x", ""}, {"/etc/passwd", ""}, {"a/b/c", ""}, {"Avatars/", ""}, {"/x", ""},
      {"", ""}, {"a b", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextureLoaderComponent::CachePathOf(c.name), c.path);
  }
  // A picture in a folder of its own is found and read again from the disk.
  const std::string path = Store("Avatars/BB227", Encrypted(SmallPng(4, 2)));
  EXPECT_EQ(path, root + "/Avatars/BB227");
  platform::Ref<TextureLoader> loader(TextureLoader::Create());
  platform::scene::TextureRef texture;
  loader->LoadTextureFromURL("http://127.0.0.1:1/p.png", "Avatars/BB227", [&](auto t) { texture = t; });
  for (int i = 0; i < 50 && texture == nullptr; ++i) m_Loader->update(0.0, 0.016);
  EXPECT_NE(texture, nullptr);
}

TEST_F(TextureCacheTest, DiskHitIsSharedByOwnersAndReleasedAfterIdleTime) {
  const std::string path = Store("AA11", Encrypted(SmallPng(4, 2)));
  platform::Ref<TextureLoader> first(TextureLoader::Create());
  platform::Ref<TextureLoader> second(TextureLoader::Create());
  platform::scene::TextureRef a, b;
  EXPECT_TRUE(first->LoadTextureFromURL("http://127.0.0.1:1/a.png", "AA11", [&](auto t) { a = t; }));
  EXPECT_TRUE(second->LoadTextureFromURL("HTTP://127.0.0.1:1/other.png", "AA11", [&](auto t) { b = t; }));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);  // one file, one entry
  EXPECT_EQ(a->width, 4);
  EXPECT_EQ(m_Loader->CachedCount(), 1U);
  EXPECT_EQ(m_Loader->ReferenceCountOf(path), 2);

  first->ReleaseAll();
  EXPECT_EQ(m_Loader->ReferenceCountOf(path), 1);
  SweepAfter(60.0);
  EXPECT_EQ(m_Loader->CachedCount(), 1U);  // still referenced by the second owner

  second->Release(b);
  EXPECT_EQ(m_Loader->ReferenceCountOf(path), 0);
  SweepAfter(29.0);
  EXPECT_EQ(m_Loader->CachedCount(), 1U);
  SweepAfter(2.0);
  EXPECT_EQ(m_Loader->CachedCount(), 0U);
  EXPECT_TRUE(TextureLoader::CheckDownloadTexture("AA11"));  // the disk copy stays
}

TEST_F(TextureCacheTest, NotAWholePictureIsRefusedDeletedAndNotCached) {
  Bytes png = SmallPng(3, 3);
  Bytes truncated(png.begin(), png.end() - 10);
  Bytes jpegTrailing = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0xFF, 0xD9, 0x00, 0x00};
  const std::string html = "<html><body>502 Bad Gateway</body></html>";
  const struct {
    const char* name;
    Bytes stored;
  } cases[] = {
      {"html", Encrypted(Bytes(html.begin(), html.end()))},
      {"truncated", Encrypted(truncated)},
      {"jpegtrailing", Encrypted(jpegTrailing)},
      {"notencrypted", png},
      {"tiny", Encrypted(Bytes{0x89, 0x50})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Store(c.name, c.stored);
    platform::Ref<TextureLoader> owner(TextureLoader::Create());
    int calls = 0;
    platform::scene::TextureRef got = std::make_shared<platform::scene::Texture>();
    owner->LoadTextureFromURL("http://127.0.0.1:1/x", c.name, [&](auto t) {
      ++calls;
      got = t;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(owner->HeldTextureCount(), 0U);
  }
  EXPECT_EQ(m_Loader->CachedCount(), 0U);
}

TEST_F(TextureCacheTest, UnsafeNamesAndBadAddressesLoadNothing) {
  Store("BB22", Encrypted(SmallPng(2, 2)));
  platform::Ref<TextureLoader> owner(TextureLoader::Create());
  for (const std::string md5 : {"", "../BB22", "a/b", "..", "x y"}) {
    SCOPED_TRACE(md5);
    int calls = 0;
    EXPECT_FALSE(owner->LoadTextureFromURL("http://127.0.0.1:1/x", md5, [&](auto t) {
      ++calls;
      EXPECT_EQ(t, nullptr);
    }));
    EXPECT_EQ(calls, 1);
  }
  int calls = 0;
  EXPECT_FALSE(owner->LoadTextureFromURL("file:///etc/passwd", "BB22", [&](auto t) {
    ++calls;
    EXPECT_EQ(t, nullptr);
  }));
  EXPECT_EQ(calls, 1);
  // needLoad answering false on a miss: no answer at all.
  calls = 0;
  EXPECT_FALSE(owner->LoadTextureFromURL("http://127.0.0.1:1/x", "BB22", [&](auto) { ++calls; }, [] { return false; }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(m_Loader->CachedCount(), 0U);
}

TEST_F(TextureCacheTest, LocalLoadWithoutOwnerIsSweptAndPackagedPathsAreRefused) {
  const std::string file = m_Folder / "plain.png";
  const Bytes png = SmallPng(5, 1);
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllBytes(file, png));
  platform::scene::TextureRef got;
  m_Loader->LoadTexture(file, [&](auto t) { got = t; }, false);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(m_Loader->CachedCount(), 1U);
  SweepAfter(0.0);  // never referenced: released by the first sweep
  EXPECT_EQ(m_Loader->CachedCount(), 0U);

  // A local file outside the cache folder that fails is left in place.
  m_Loader->LoadTexture(file, [&](auto t) { got = t; }, true);
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(std::filesystem::exists(file));
  m_Loader->LoadTexture("Assets/GameMain/x.png", [&](auto t) { got = t; }, false);
  EXPECT_EQ(got, nullptr);
}

// One launch after another: a picture in the disk cache under the MD5 the server names is read
// from the disk, neither downloaded nor written again; a picture whose MD5 changed, or whose
// cached file turned out bad (and was deleted), is downloaded again.
TEST_F(TextureCacheTest, ACachedPictureIsReusedByTheNextLaunchAChangedOrBadOneIsFetchedAgain) {
  platform::EventComponent events;
  platform::DownloadComponent downloads(1, &events);  // never polled: a download stays queued
  const std::string path = Store("CC33", Encrypted(SmallPng(3, 2)));
  const Bytes stored = Quorvel::FileHelper::SafeReadAllBytes(path).value();
  const auto launch = [&](const std::string& md5) {
    TextureLoaderComponent loader(&downloads, &events);
    loader.init();
    int calls = 0;
    platform::scene::TextureRef got;
    loader.LoadTextureFromURL("http://127.0.0.1:1/cover.png", TextureLoaderComponent::CachePathOf(md5), [&](auto t) {
      ++calls;
      got = t;
    });
    loader.shutdown();
    return std::make_pair(calls, got);
  };
  for (int session = 0; session < 2; ++session) {
    SCOPED_TRACE(session);
    const auto [calls, got] = launch("CC33");
    EXPECT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->width, 3);
    EXPECT_EQ(downloads.activeCount(), 0U);
    EXPECT_EQ(Quorvel::FileHelper::SafeReadAllBytes(path).value(), stored);
  }
  // The server names the cover by a new MD5: not on disk, so it is fetched.
  EXPECT_EQ(launch("DD44").first, 0);
  EXPECT_EQ(downloads.activeCount(), 1U);
  downloads.removeAllDownloads();

  // A cached file spoilt on disk is refused and deleted; the next launch fetches it.
  Bytes spoilt = stored;
  spoilt[spoilt.size() / 2] ^= 0x5A;
  spoilt.resize(spoilt.size() - 3);
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllBytes(path, spoilt));
  {
    platform::log::Capture log;
    const auto [calls, got] = launch("CC33");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(downloads.activeCount(), 0U);
  EXPECT_EQ(launch("CC33").first, 0);
  EXPECT_EQ(downloads.activeCount(), 1U);
  downloads.removeAllDownloads();
}

// A cached picture is decoded when it is first drawn, not when it is loaded: its size is known at
// once. One whose bytes pass the checks of the load (a picture's first and last bytes, a header
// that names its size) but whose data does not decode is found when first drawn: it draws as transparent,
// the log says so, its file is deleted, and the next load fetches it again instead of handing out
// the bad picture.
TEST_F(TextureCacheTest, APictureIsDecodedWhenFirstDrawnAndOneThatThenDoesNotDecodeIsFetchedAgain) {
  platform::EventComponent events;
  platform::DownloadComponent downloads(1, &events);  // never polled: a download stays queued
  TextureLoaderComponent loader(&downloads, &events);
  loader.init();
  const auto load = [&](const std::string& md5) {
    platform::scene::TextureRef got;
    loader.LoadTextureFromURL("http://127.0.0.1:1/cover.png", TextureLoaderComponent::CachePathOf(md5),
                              [&](auto t) { got = t; });
    return got;
  };

  Store("EE55", Encrypted(SmallPng(3, 2)));
  const platform::scene::TextureRef good = load("EE55");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->width, 3);
  EXPECT_EQ(good->height, 2);
  EXPECT_FALSE(good->rgba.decoded());
  EXPECT_EQ(good->rgba, Bytes(3 * 2 * 4, 200));

  Bytes bad = SmallPng(3, 2);
  for (std::size_t i = 41; i < bad.size() - 12; ++i) bad[i] ^= 0x5A;  // the image data, not its ends
  const std::string path = Store("FF66", Encrypted(bad));
  platform::log::Capture log;
  const platform::scene::TextureRef spoilt = load("FF66");
  ASSERT_NE(spoilt, nullptr);
  EXPECT_EQ(spoilt->width, 3);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(downloads.activeCount(), 0U);

  EXPECT_EQ(spoilt->rgba, Bytes(3 * 2 * 4, 0));  // as drawing reads it
  EXPECT_TRUE(log.text().find("LoadTexture : not a picture, refused: " + path) != std::string::npos) << log.text();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(load("FF66"), nullptr);  // not handed out again: fetched
  EXPECT_EQ(downloads.activeCount(), 1U);
  EXPECT_EQ(load("EE55"), good);  // the good one stays shared
  downloads.removeAllDownloads();
  loader.shutdown();
}

// A downloaded picture is encrypted in place before it is used; the picture handed out is the one
// the next launch reads from that file.
TEST_F(TextureCacheTest, ADownloadedPictureIsStoredEncryptedAndReadBackTheSame) {
  platform::EventComponent events;
  platform::DownloadComponent downloads(1, &events);
  TextureLoaderComponent loader(&downloads, &events);
  loader.init();
  const std::string path = TextureLoaderComponent::CachePathOf("AB12");
  platform::scene::TextureRef got;
  int calls = 0;
  loader.LoadTextureFromURL("http://127.0.0.1:1/cover.png", path, [&](auto t) {
    ++calls;
    got = t;
  });
  ASSERT_EQ(downloads.activeCount(), 1U);
  downloads.removeAllDownloads();
  // What the download leaves: the plain file under its name.
  const Bytes plain = SmallPng(2, 3);
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllBytes(path, plain));
  auto done = platform::ReferencePool::acquire<platform::DownloadSuccessEventArgs>();
  done->downloadPath = path;
  done->userData = platform::UserData(&loader);
  events.FireNow(nullptr, std::move(done));
  EXPECT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->width, 2);
  EXPECT_EQ(got->height, 3);
  const Bytes stored = Quorvel::FileHelper::SafeReadAllBytes(path).value();
  EXPECT_EQ(stored, Encrypted(plain));
  loader.shutdown();

  TextureLoaderComponent next(&downloads, &events);
  next.init();
  platform::scene::TextureRef again;
  next.LoadTextureFromURL("http://127.0.0.1:1/cover.png", path, [&](auto t) { again = t; });
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->rgba, got->rgba);
  EXPECT_EQ(downloads.activeCount(), 0U);
  next.shutdown();
}

}  // namespace
