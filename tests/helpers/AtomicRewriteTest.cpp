// Every writer of the helper library that replaces a whole file: a rewrite over an existing file
// replaces it, and one that fails halfway (a full disk, also for the super-user) keeps the old
// file whole and leaves no temporary file beside it. The writers that make their files durable
// flush the new file to disk before it replaces the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "helpers/EncryptFile.h"
#include "helpers/FileHelper.h"
#include "helpers/Sm2Base.h"
#include "helpers/TempFolder.h"
#include "helpers/ZipHelper.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Quorvel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Bytes that no compressor makes much smaller.
std::string Incompressible(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 2463534242u;
  for (char& c : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    c = static_cast<char>(state & 0xFF);
  }
  return bytes;
}

TEST(AtomicRewrite, EveryWriterReplacesTheOldFileOrKeepsItWhole) {
  constexpr const char* kSm4Key = "0123456789abcdeffedcba9876543210";
  struct Writer {
    const char* name;
    // Writes `content` (or a file made from it) to the target; true on success.
    std::function<bool(const fs::path& source, const fs::path& target)> write;
  };
  const std::vector<Writer> writers = {
      {"SafeWriteAllBytes",
       [](const fs::path& source, const fs::path& target) {
         const auto bytes = FileHelper::SafeReadAllBytes(source.string());
         return bytes && FileHelper::SafeWriteAllBytes(target.string(), *bytes);
       }},
      {"SafeCopyFile",
       [](const fs::path& source, const fs::path& target) {
         return FileHelper::SafeCopyFile(source.string(), target.string());
       }},
      {"LZMACompress",
       [](const fs::path& source, const fs::path& target) {
         return ZipHelper::LZMACompress(source.string(), target.string());
       }},
      {"SegmentCryptoNoPadding",
       [&](const fs::path& source, const fs::path& target) {
         return EncryptFile::SegmentCryptoNoPadding(source.string(), target.string(), true, true, kSm4Key);
       }},
      {"GenerateKeyFile",
       [](const fs::path& source, const fs::path& target) {
         const auto bytes = FileHelper::SafeReadAllBytes(source.string());
         return bytes && Sm2Base::GenerateKeyFile(std::span<const std::uint8_t>(*bytes), target.string());
       }},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    TempFolder dir;
    fs::create_directories(dir.path() / "in");
    fs::create_directories(dir.path() / "out");
    const fs::path target = dir.path() / "out" / "file.bin";
    platform::log::Capture log;

    // Rewrites over the file replace it.
    const fs::path small = dir.write("in/small", std::string(64, 'a'));
    const fs::path other = dir.write("in/other", std::string(64, 'b'));
    ASSERT_TRUE(writer.write(small, target));
    const std::string first = TempFolder::read(target.string());
    ASSERT_TRUE(writer.write(other, target));
    const std::string second = TempFolder::read(target.string());
    EXPECT_NE(first, second);
    EXPECT_EQ(Names(dir.path() / "out"), std::vector<std::string>{"file.bin"});

    // A rewrite the disk cannot hold keeps the old file and leaves nothing beside it.
    const fs::path big = dir.write("in/big", Incompressible(200000));
    bool written = true;
    {
      testsupport::FullDisk full(4096);
      ASSERT_TRUE(full.active());
      written = writer.write(big, target);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(TempFolder::read(target.string()), second);
    EXPECT_EQ(Names(dir.path() / "out"), std::vector<std::string>{"file.bin"});
  }
}

// A rename that reached the disk before its content would leave an empty or partial file after a
// power cut: the flush of the temporary file comes first, and the rename moves that same file.
TEST(AtomicRewrite, DurableWritersFlushTheNewFileBeforeItReplacesTheOldOne) {
  using Step = platform::files::DurableStep;
  struct Writer {
    const char* name;
    std::function<bool(const fs::path& target)> write;
  };
  const std::vector<Writer> writers = {
      {"writeFileAtomically",
       [](const fs::path& target) {
         std::string error;
         return platform::files::writeFileAtomically(target, std::string(64, 'a'), 0600, error);
       }},
      {"SafeWriteAllBytes",
       [](const fs::path& target) {
         const std::vector<std::uint8_t> bytes(64, 0x61);
         return FileHelper::SafeWriteAllBytes(target.string(), bytes);
       }},
      {"GenerateKeyFile",
       [](const fs::path& target) {
         const std::vector<std::uint8_t> key(32, 0x42);
         return Sm2Base::GenerateKeyFile(std::span<const std::uint8_t>(key), target.string());
       }},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    TempFolder dir;
    const fs::path target = dir.path() / "file.bin";
    ASSERT_TRUE(writer.write(target));  // a first file to replace
    const platform::files::DurableWrites before = platform::files::durableWrites();
    std::vector<Step> steps;
    {
      platform::files::DurableStepRecorder recorder;
      ASSERT_TRUE(writer.write(target));
      steps = recorder.steps();
    }
    const auto rename = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.kind == Step::Kind::Rename; });
    ASSERT_NE(rename, steps.end()) << "the old file is replaced by a rename";
    EXPECT_EQ(rename->to, target);
    EXPECT_TRUE(std::any_of(steps.begin(), rename, [&](const Step& s) {
      return s.kind == Step::Kind::Flush && s.path == rename->path;
    })) << "the renamed file was flushed before the rename";
    const platform::files::DurableWrites after = platform::files::durableWrites();
    EXPECT_GE(after.flushes - before.flushes, 1U);
    EXPECT_EQ(after.renames - before.renames, 1U);
  }
}

}  // namespace
}  // namespace Quorvel
