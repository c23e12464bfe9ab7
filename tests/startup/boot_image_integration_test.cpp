// The assembled reader shows the boot image kept in "launch.data" on its launch screen, fetched
// through the texture cache: downloaded from the local server into Textures/<md5>, encrypted on
// disk, decoded, and set on the screen's picture.
#include "ReaderHarness.h"

#include "assets/TextureLoaderComponent.h"
#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "helpers/MD5Util.h"
#include "net/MyWebRequestComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"

#include "app.pb.h"

namespace {

TEST(BootImage, StoredBootImageIsShownThroughTheTextureCache) {
  startup_test::ReaderHarness::Settings settings;
  if (const char* dir = std::getenv("QUORVEL_BOOT_SHOTS")) settings.ScreenshotDir = dir;
  startup_test::ReaderHarness harness(settings);
  // The answer of an earlier start, kept on disk: it names another picture than the server now
  // sends (the first book's banner), under that picture's own MD5, so the cache file under it can
  // only come from the stored answer.
  const std::optional<Quorvel::Bytes> banner = Quorvel::FileHelper::SafeReadAllBytes(
      (std::filesystem::path(QUORVEL_TEST_SOURCE_DIR) / "content" / "library" / "banners" / "1.png").string());
  ASSERT_TRUE(banner.has_value());
  const std::string storedMd5 = Quorvel::MD5Util::GetMD5(*banner);
  proto::SCBootImg stored;
  stored.mutable_common()->set_result(proto::OK);
  stored.set_image_url(harness.ServerUrl() + "banners/1.png");
  stored.set_image_md5(storedMd5);
  const std::optional<Quorvel::Bytes> body = Quorvel::MyWebRequestComponent::SerializeProto(stored);
  ASSERT_TRUE(body.has_value());
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllBytes((harness.DataPath() / "launch.data").string(), *body));

  ASSERT_TRUE(harness.Start());
  const std::filesystem::path cached = harness.DataPath() / "Textures" / storedMd5;
  auto screen = [] {
    Quorvel::BuiltinDataComponent* builtin = Quorvel::GameEntry::BuiltinData();
    return builtin != nullptr ? builtin->UpdateResourceFormTemplate() : nullptr;
  };
  ASSERT_TRUE(harness.RunUntil([&] {
    Quorvel::LaunchLoadingForm* form = screen();
    return form != nullptr && form->HasBootImage() && std::filesystem::exists(cached);
  })) << harness.LogText();
  Quorvel::LaunchLoadingForm* form = screen();
  ASSERT_NE(form, nullptr);
  EXPECT_GT(form->AspectRatio(), 0.0F);

  // On disk the picture is encrypted; decrypted it is the server's PNG.
  const std::optional<Quorvel::Bytes> onDisk = Quorvel::FileHelper::SafeReadAllBytes(cached.string());
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_FALSE(Quorvel::TextureLoaderComponent::CheckImage(*onDisk));
  const std::optional<Quorvel::Bytes> plain = Quorvel::EncryptHelper::AesDecrypt(
      *onDisk, Quorvel::EncryptHelper::GetStrongKey(), Quorvel::EncryptHelper::GetStrongIV());
  ASSERT_TRUE(plain.has_value());
  EXPECT_TRUE(Quorvel::TextureLoaderComponent::CheckImage(*plain));
  Quorvel::TextureLoaderComponent* textures = Quorvel::GameEntry::TextureLoader();
  ASSERT_NE(textures, nullptr);
  EXPECT_GE(textures->ReferenceCountOf(cached.generic_string()), 1);  // held by the screen's handle
}

}  // namespace
