// The assembled reader's own files against the in-process server: what it rewrites replaces the
// old file (a stale or corrupt one never stays) and leaves no temporary file behind.
#include "ReaderHarness.h"

#include "app.pb.h"
#include "helpers/FileHelper.h"
#include "net/MyWebRequestComponent.h"

#include <gtest/gtest.h>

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
}

}  // namespace
