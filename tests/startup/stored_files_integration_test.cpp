// The assembled reader's own files against the in-process server: what it rewrites replaces the
// old file (a stale or corrupt one never stays) and leaves no temporary file behind.
#include "ReaderHarness.h"

#include "app.pb.h"
#include "helpers/FileHelper.h"
#include "net/MyWebRequestComponent.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using startup_test::ReaderHarness;

// Names in the data folder (not below it) that look like temporary files.
std::vector<std::string> TemporaryFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) names.push_back(name);
  }
  return names;
}

// The boot image kept on disk, when it reads as an answer.
std::optional<proto::SCBootImg> StoredBootImage(const fs::path& file) {
  const std::optional<Quorvel::Bytes> bytes = Quorvel::FileHelper::SafeReadAllBytes(file.string());
  if (!bytes) return std::nullopt;
  proto::SCBootImg image;
  if (!Quorvel::MyWebRequestComponent::DeSerializeProto(image, *bytes)) return std::nullopt;
  return image;
}

TEST(StoredFiles, TheBootImageAnswerReplacesAStaleFileAndLeavesNoTemporaryFile) {
  ReaderHarness harness;
  // An earlier run left a corrupt launch.data and the temporary file of an older writer.
  fs::create_directories(harness.DataPath());
  const fs::path stored = harness.DataPath() / "launch.data";
  std::ofstream(stored, std::ios::binary) << "stale bytes that never decrypt";
  std::ofstream(harness.DataPath() / "launch.data.tmp", std::ios::binary) << "left over";
  ASSERT_TRUE(harness.Start()) << "server port " << harness.Port();

  ASSERT_TRUE(harness.RunUntil([&] { return StoredBootImage(stored).has_value(); }))
      << "launch.data was never replaced\n"
      << harness.LogText();
  const std::optional<proto::SCBootImg> image = StoredBootImage(stored);
  ASSERT_TRUE(image.has_value());
  EXPECT_FALSE(image->image_url().empty());
  EXPECT_EQ(TemporaryFiles(harness.DataPath()), std::vector<std::string>{});
  EXPECT_EQ(harness.LogText().find("File exists"), std::string::npos) << harness.LogText();

  // The next launch gets the answer the file already holds: the file stays as it is (not
  // written again), and an older writer's temporary file still goes.
  const auto inodeOf = [](const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  const ino_t before = inodeOf(stored);
  const std::optional<Quorvel::Bytes> bytes = Quorvel::FileHelper::SafeReadAllBytes(stored.string());
  std::ofstream(harness.DataPath() / "launch.data.tmp", std::ios::binary) << "left over";
  harness.Reader().Restart();
  ASSERT_TRUE(harness.RunUntil([&] { return !fs::exists(harness.DataPath() / "launch.data.tmp"); }))
      << "the boot image was not asked for again\n"
      << harness.LogText();
  EXPECT_EQ(inodeOf(stored), before);
  EXPECT_EQ(Quorvel::FileHelper::SafeReadAllBytes(stored.string()), bytes);
}

}  // namespace
