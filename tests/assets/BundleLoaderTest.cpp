// The bundle loaders over password zips: one unzip for concurrent requests, the type cache and
// its clearing, type 0 not kept, and hostile files (a corrupt zip, a wrong password, an error
// page, a cut picture) refused with a log, answering nothing and never kept on disk.
#include "assets/AllAssetsLoaderComponent.h"
#include "assets/SingleAssetLoaderComponent.h"
#include "helpers/EncryptHelper.h"
#include "helpers/ZipHelper.h"
#include "shell/Constant.h"
#include "story/ChatUtility.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Component.h"
#include "platform/scene/PngEncoder.h"

#include "helpers/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Quorvel::SingleAssetLoaderComponent;
using platform::AssetObject;
using platform::scene::TextureRef;

// Every byte of the picture is 90, so the tests tell pictures apart by size alone: 6 wide in one,
// 4 wide in another.
std::string Png(int width, int height) {
  platform::scene::Texture texture;
  texture.width = width;
  texture.height = height;
  texture.rgba.assign(static_cast<std::size_t>(width * height * 4), 90);
  const auto bytes = platform::scene::encodePng(texture).value();
  return std::string(bytes.begin(), bytes.end());
}

// Only a header with no samples: 4 + 4 + 8 + 28 = 44 bytes. The size field is little-endian 0x24 =
// 36, which is 44 less the first 8 bytes.
std::string Wav() {
  std::string wav = "RIFF";
  // The explicit length 4 keeps the zero bytes; built from the plain literal, the string would end
  // after its first byte.
  wav += std::string("\x24\x00\x00\x00", 4) + "WAVEfmt ";
  wav += std::string(28, '\0');
  return wav;
}

class BundleLoaderTest : public ::testing::Test {
 protected:
  // The registry is global to the process, so whatever an earlier test left in it is shut down
  // before this test's loaders are created. The data path is redirected first, so the loaders
  // start up with the temporary folder already in place.
  void SetUp() override {
    platform::paths::setPersistentDataPathOverride(m_Folder.path() / "data");
    platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
    registry.shutdownAll();
    m_Loader = registry.create<SingleAssetLoaderComponent>();
    m_All = registry.create<Quorvel::AllAssetsLoaderComponent>();
    registry.initAll();
  }
  // The components go down while the redirected path still holds, and only then is it reset. Both
  // loader pointers are unusable from here on.
  void TearDown() override {
    platform::ComponentRegistry::global().shutdownAll();
    platform::paths::setPersistentDataPathOverride({});
  }
  // One update of all components with zero time passed. The tests call it once wherever a pending
  // load has to finish.
  void Frame() { platform::ComponentRegistry::global().updateAll(0.0, 0.0); }

  // A bundle file as the packages carry it: a zip of the one file under the asset password.
  std::string Bundle(const std::string& name, const std::string& content, std::string password = {}) {
    // An empty password stands for the asset key, so a caller who wants a wrong one must pass some
    // other non-empty text.
    if (password.empty()) password = Quorvel::EncryptHelper::GetABKey();
    // The packed file is named .png whatever it holds, the sound and the plain text included.
    const fs::path source = m_Folder.path() / "src" / (name + ".png");
    ziptest::WriteFile(source, content);
    const std::string path = (m_Folder.path() / "Books" / (name + ".data")).string();
    fs::create_directories(fs::path(path).parent_path());
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(Quorvel::ZipHelper::Zip({source.string()}, path, password));
    return path;
  }

  ziptest::TempFolder m_Folder;
  // Created in the registry by SetUp and only borrowed here; the fixture never deletes them.
  SingleAssetLoaderComponent* m_Loader = nullptr;
  Quorvel::AllAssetsLoaderComponent* m_All = nullptr;
  const std::string m_Key = Quorvel::EncryptHelper::GetABKey();
};

TEST_F(BundleLoaderTest, ConcurrentRequestsShareOneUnzipAndTheTypeCacheAnswersAtOnce) {
  const std::string path = Bundle("A1B2", Png(6, 3));
  TextureRef first, second;
  // This constant and the literal 110 below have to name the same type: clearing 110 is expected
  // to drop the record made here.
  m_Loader->LoadTexture2D(path, m_Key, [&](TextureRef t) { first = t; }, Quorvel::Constant::ChapterChatSpriteCacheKey);
  m_Loader->LoadTexture2D(path, m_Key, [&](TextureRef t) { second = t; }, Quorvel::Constant::ChapterChatSpriteCacheKey);
  EXPECT_EQ(first, nullptr) << "loads one frame later";
  Frame();
  ASSERT_NE(first, nullptr);
  // Compares pointers, not pixels: both callers receive the very same texture object.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->width, 6);
  EXPECT_EQ(m_Loader->UnzipCount(), 1U);

  TextureRef again;
  m_Loader->LoadTexture2D(path, m_Key, [&](TextureRef t) { again = t; }, 110);
  EXPECT_EQ(again, first) << "cached under type 110: answered before the call returns";

  m_Loader->ClearByType(110);
  EXPECT_EQ(m_Loader->CachedCount(), 0U);
  m_Loader->LoadTexture2D(path, m_Key, [&](TextureRef t) { again = t; }, 110);
  Frame();
  EXPECT_EQ(m_Loader->UnzipCount(), 2U) << "loaded again after the clear";
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(first->width, 6) << "a delivered picture stays with whoever shows it";
}

TEST_F(BundleLoaderTest, TypeZeroIsNotKeptAndAClearDuringALoadStillAnswersItsWaiters) {
  const std::string path = Bundle("C3D4", Png(2, 2));
  AssetObject asset;
  // No type is passed, which here means type 0.
  m_Loader->LoadAsset(path, m_Key, [&](AssetObject a) { asset = a; });
  Frame();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(m_Loader->CachedCount(), 0U) << "type 0 leaves no record";
  // An empty callback is accepted, and the unzip still happens: the count goes from 1 to 2.
  m_Loader->LoadAsset(path, m_Key, {});
  Frame();
  EXPECT_EQ(m_Loader->UnzipCount(), 2U);

  TextureRef late;
  m_Loader->LoadTexture2D(path, m_Key, [&](TextureRef t) { late = t; }, 110);
  // Comes before the frame on purpose, while the load is still pending. The finished load must not
  // put the cleared record back.
  m_Loader->ClearByType(110);
  EXPECT_EQ(m_Loader->CachedCount(), 0U) << "gone at once";
  Frame();
  EXPECT_NE(late, nullptr) << "the load finishes and answers";
  EXPECT_EQ(m_Loader->CachedCount(), 0U);

  // A sound bundle through the typed wrapper; a picture asked for as a sound gives nothing.
  const std::string sound = Bundle("E5F6", Wav());
  platform::sound::AudioClipRef clip;
  m_Loader->LoadAudio(sound, m_Key, [&](platform::sound::AudioClipRef c) { clip = c; });
  // Starts as a real texture, so a null afterwards proves that the callback ran and delivered
  // nothing.
  TextureRef notPicture = std::make_shared<platform::scene::Texture>();
  m_Loader->LoadTexture2D(sound, m_Key, [&](TextureRef t) { notPicture = t; });
  Frame();
  EXPECT_NE(clip, nullptr);
  EXPECT_EQ(notPicture, nullptr);
}

TEST_F(BundleLoaderTest, HostileFilesAreRefusedLoggedAndNeverKept) {
  const std::string cache = Quorvel::ChatUtility::GetTexturePersistentPath();
  fs::create_directories(cache);
  const auto intoCache = [&](const std::string& name, const std::string& from) {
    const std::string to = (fs::path(cache) / name).string();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to;
  };
  const std::string goodZip = Bundle("0A0B", Png(3, 3));
  const std::string corrupt = (m_Folder.path() / "Books" / "0C0D.data").string();
  std::string bytes = ziptest::ReadFile(goodZip);
  // A zip keeps its directory at the end, so the first half alone can't be opened.
  bytes.resize(bytes.size() / 2);
  ziptest::WriteFile(corrupt, bytes);
  const std::string html = (m_Folder.path() / "Books" / "0E0F.data").string();
  ziptest::WriteFile(html, "<html><body>502 Bad Gateway</body></html>");
  std::string png = Png(8, 8);
  // A PNG closes with a 12-byte end chunk, so cutting 20 bytes also takes 8 from the chunk before
  // it. The zip around it is intact, which is why this case fails at loading and not at unzipping.
  png.resize(png.size() - 20);
  struct Case {
    const char* name;
    std::string path;
    // Tells which stage refused the file: the first three cases fail at the unzip, the last two at
    // the decoding.
    std::string message;
  } cases[] = {
      {"corrupt zip", corrupt, "Can't unzip file"},
      {"wrong password", Bundle("1A1B", Png(2, 2), "not the asset key"), "Can't unzip file"},
      {"error page", intoCache("2A2B", html), "Can't unzip file"},
      {"cut picture", intoCache("3A3B", Bundle("3A3B", png)), "Can't load asset"},
      {"no picture at all", intoCache("4A4B", Bundle("4A4B", "just some text in a zip")), "Can't load asset"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a line logged for an earlier file can't satisfy this one.
    platform::log::Capture log;
    bool called = false;
    TextureRef got = std::make_shared<platform::scene::Texture>();
    m_Loader->LoadTexture2D(c.path, m_Key, [&](TextureRef t) {
      called = true;
      got = t;
    }, 110);
    Frame();
    EXPECT_TRUE(called) << c.name;
    EXPECT_EQ(got, nullptr) << c.name;
    EXPECT_TRUE(log.contains("LoadAssetOrBinaryFailureCallback " + c.path + " : " + c.message)) << c.name;
    // True when the path begins with the cache folder, which holds for the last three cases. The
    // two files under Books aren't checked for deletion.
    if (c.path.rfind(cache, 0) == 0) {
      EXPECT_FALSE(fs::exists(c.path)) << c.name << ": a bad download is not kept";
    }
    EXPECT_EQ(m_Loader->CachedCount(), 0U) << c.name << ": a failed load keeps no record";
  }
  // The next request tries again: a file put right in the meantime loads.
  fs::copy_file(goodZip, corrupt, fs::copy_options::overwrite_existing);
  // Same path as the first failed case, now with good content: the earlier failure must not be
  // remembered.
  TextureRef mended;
  m_Loader->LoadTexture2D(corrupt, m_Key, [&](TextureRef t) { mended = t; }, 110);
  Frame();
  EXPECT_NE(mended, nullptr);
}

TEST_F(BundleLoaderTest, DownloadsOfFilesOnDiskAnswerAtOnceAndBadAddressesAreRefused) {
  platform::log::Capture log;
  // The marker separates a callback that delivered an empty path from one that never ran.
  std::string answer = "unset";
  EXPECT_EQ(m_Loader->DownloadAsset("ftp://example/x.data", "ABCD", [&](const std::string& p) { answer = p; }), "");
  EXPECT_EQ(answer, "");
  EXPECT_TRUE(log.contains("LoadSprite : AssetPath is Null or Error!!!ftp://example/x.data"));
  answer = "unset";
  EXPECT_EQ(m_Loader->DownloadAsset("http://127.0.0.1:1/x.data", "../../etc", [&](const std::string& p) { answer = p; }), "");
  EXPECT_EQ(answer, "") << "an MD5 that is no plain name never becomes a path";

  const std::string cache = Quorvel::ChatUtility::GetTexturePersistentPath();
  fs::create_directories(cache);
  // The file name is exactly the MD5 argument passed below, with no extension; that is how the
  // download finds it on disk.
  const std::string onDisk = (fs::path(cache) / "5A5B").string();
  fs::copy_file(Bundle("5A5B", Png(4, 4)), onDisk);
  EXPECT_EQ(m_Loader->DownloadAsset("http://127.0.0.1:1/x.data", "5A5B", [&](const std::string& p) { answer = p; }),
            onDisk);
  EXPECT_EQ(answer, onDisk) << "answered before it returned";

  TextureRef loaded;
  bool asked = false;
  // The asset may arrive null after a failure, so it is checked before its texture is read.
  m_Loader->DownloadAndLoadAsset("http://127.0.0.1:1/x.data", "5A5B", m_Key, [&](AssetObject a) {
    loaded = a != nullptr ? a->texture : nullptr;
  }, [&](const std::string&) { return asked = true; }, {}, 120);
  Frame();
  EXPECT_TRUE(asked);
  ASSERT_NE(loaded, nullptr);
  // Width 4 shows that the picture came from the file already on disk.
  EXPECT_EQ(loaded->width, 4);

  // The twin hands over every asset and never keeps the bundle.
  std::vector<AssetObject> all;
  m_All->LoadAllAssets(onDisk, m_Key, [&](const std::vector<AssetObject>& assets) { all = assets; });
  Frame();
  // The bundle was zipped from a single file, hence one asset.
  ASSERT_EQ(all.size(), 1U);
  EXPECT_NE(all[0]->texture, nullptr);
  EXPECT_EQ(m_All->CachedCount(), 0U);
}

}  // namespace
