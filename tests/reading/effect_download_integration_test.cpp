// The details page's animated background against the local server when another file is served
// under the MD5 the book's answer names (here a well-formed effect bundle, only not the book's):
// it is not kept under that name, the page keeps its cover and says why, and the next opening of
// the page downloads the book's own effect and shows it.
#include "BookEntryWorld.h"

#include "assets/TextureLoaderComponent.h"
#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "helpers/ZipHelper.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using book_entry_test::BookEntryWorld;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Another effect (two slots of the fuzz seeds) as a bundle file: zipped under the asset password.
std::string OtherEffectBundleHex(const fs::path& folder) {
  const fs::path entry = folder / "details_effect.skel";
  fs::create_directories(folder);
  fs::copy_file(fs::path(QUORVEL_TEST_SOURCE_DIR) / "fuzz/corpus/skeleton_effect/two_slots.skel", entry,
                fs::copy_options::overwrite_existing);
  const fs::path zip = folder / "other.data";
  EXPECT_TRUE(Quorvel::ZipHelper::Zip({entry.string()}, zip.string(), Quorvel::EncryptHelper::GetABKey()));
  std::ifstream in(zip, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kHex[c >> 4U];
    hex += kHex[c & 0x0FU];
  }
  return hex;
}

TEST(EffectDownload, AnotherFileUnderTheEffectsMd5IsNotKeptAndTheNextOpeningDownloadsItAgain) {
  BookEntryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  const server::BookPackages* packages = world.harness.Server()->packages().book(1);
  ASSERT_TRUE(packages != nullptr && packages->effect.has_value());
  const std::string md5 = packages->effect->md5;
  const std::string cached = Quorvel::TextureLoaderComponent::CachePathOf(md5);
  ASSERT_FALSE(cached.empty());
  ASSERT_FALSE(fs::exists(cached));

  // Another effect behind the address, while the answer still names the book's effect's MD5.
  world.harness.Control("packages", {{"file", packages->effect->file},
                                     {"content_hex", OtherEffectBundleHex(fs::path(cached).parent_path().parent_path() / "other")},
                                     {"md5", md5}});
  ASSERT_TRUE(Quorvel::HomeBookEntry::OpenBook(1, {}));
  // The load ends either way: the page says the effect did not come, or it shows one.
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return world.harness.LogText().find("ChapterDescForm: the animated background") != std::string::npos ||
           (world.Details() != nullptr && world.Details()->CurrentEffectObj() != nullptr);
  }, 20000, 30.0)) << world.harness.LogText();
  Quorvel::ChapterDescForm* page = world.Details();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->DisplayData()->cover_details_effect_md5(), md5);
  const std::string log = world.harness.LogText();
  EXPECT_NE(log.find("does not match its MD5 " + md5), std::string::npos) << log;
  EXPECT_EQ(page->CurrentEffectObj(), nullptr) << "no other effect stands in for the book's";
  EXPECT_TRUE(book_entry_test::Shown(page->object(), "BgContent/CoverBg") ||
              book_entry_test::Shown(page->object(), "BgContent/CoverBlurBg"));
  EXPECT_FALSE(fs::exists(cached)) << "nothing is kept under the effect's name";

  // The book's own file again: the next opening of the page fetches it and shows the effect.
  world.harness.Control("packages/clear", nlohmann::json::object());
  ASSERT_TRUE(world.OpenDetails(1)) << world.harness.LogText();
  EXPECT_NE(world.Details()->CurrentEffectObj(), nullptr);
  ASSERT_TRUE(fs::exists(cached));
  EXPECT_EQ(Lower(Quorvel::FileHelper::GenMd5Str(cached)), Lower(md5)) << "what is kept is the file its name promises";
}

}  // namespace
