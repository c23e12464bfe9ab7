/*
 * Checks LZMA compression and decompression on real files, inside a temporary folder that each
 * test creates for itself. Data is written, packed, unpacked and compared with the original, and
 * the xz command-line tool acts as an independent partner for the format, so the tests that call
 * it need xz on the path. The failure tests expect a false result and no partial output, and most
 * also look for the logged error. Progress calls are gathered in a log guarded by a mutex, because
 * the asynchronous calls report from another thread.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "helpers/ZipHelper.h"
#include "helpers/ZipTestSupport.h"
#include "platform/core/Log.h"

namespace {

using Quorvel::ZipHelper;
using namespace ziptest;

// Collects the arguments of progress calls and the thread that made the latest one. The delegate
// captures this object by pointer, so the log must outlive the operation it is handed to, which
// matters most for the asynchronous calls.
struct ProgressLog {
  std::mutex mutex;
  std::vector<std::pair<std::int64_t, std::int64_t>> calls;
  std::thread::id thread;
  ZipHelper::ProgressDelegate Delegate() {
    return [this](std::int64_t fileSize, std::int64_t processSize) {
      std::lock_guard lock(mutex);
      calls.emplace_back(fileSize, processSize);
      thread = std::this_thread::get_id();
    };
  }
};

// Runs xz on files inside the temporary folder through a fixed command line.
int RunXz(const TempFolder& temp, const std::string& arguments) {
  const std::string folder = temp.path().string();
  // A single quote in the folder path would end the quoted argument of cd early. No command is run
  // then, and -1 fails the callers' comparison with 0.
  if (folder.find('\'') != std::string::npos) return -1;
  const std::string command = "cd '" + folder + "' && xz --format=lzma " + arguments;
  return std::system(command.c_str());
}

// The .lzma header takes 13 bytes: one of properties, four of dictionary size and eight of
// uncompressed size, both sizes little-endian.
std::string Header(const std::string& file) { return file.substr(0, 13); }

std::string LittleEndian64(std::uint64_t value) {
  std::string bytes;
  // Lowest byte first: 300 is 0x012C and becomes 2C 01 followed by six zero bytes.
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  return bytes;
}

TEST(ZipHelperLzma, CompressedFileHasTheHeaderAndRoundTrips) {
  struct Case {
    const char* label;
    std::string data;
  };
  std::string binary;
  // Runs through all values from 0 to 250, so the data holds zero bytes and bytes above 127 that a
  // text-minded reader or writer would spoil.
  for (int i = 0; i < 5000; ++i) binary.push_back(static_cast<char>((i * 7919) % 251));
  const std::vector<Case> cases = {
      {"empty", ""},
      {"one byte", "x"},
      {"text", SampleText(10000)},
      {"binary", binary},
      {"several buffers", SampleText(900000, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder temp;
    WriteFile(temp / "in", c.data);
    ProgressLog packing;
    ASSERT_TRUE(ZipHelper::LZMACompress(temp / "in", temp / "in.lzma", packing.Delegate()));
    const std::string packed = ReadFile(temp / "in.lzma");
    ASSERT_GT(packed.size(), 13u);
    // The length 5 is passed explicitly because the literal contains zero bytes; without it the
    // string would end after its first byte.
    EXPECT_EQ(Header(packed), std::string("\x5D\x00\x00\x40\x00", 5) + LittleEndian64(c.data.size()));
    // Progress: the input length each time, consumed bytes growing, one final (size, size).
    ASSERT_FALSE(packing.calls.empty());
    const auto size = static_cast<std::int64_t>(c.data.size());
    EXPECT_EQ(packing.calls.back(), std::make_pair(size, size));
    for (std::size_t i = 0; i < packing.calls.size(); ++i) {
      EXPECT_EQ(packing.calls[i].first, size);
      if (i > 0) {
        // Equal neighbours are allowed, since a call may report no new input. Only a step
        // backwards is an error.
        EXPECT_GE(packing.calls[i].second, packing.calls[i - 1].second);
      }
    }

    ProgressLog unpacking;
    ASSERT_TRUE(ZipHelper::LZMADeCompress(temp / "in.lzma", temp / "out", unpacking.Delegate()));
    EXPECT_EQ(ReadFile(temp / "out"), c.data);
    // Looser than the checks for packing: the total must be the unpacked size and no call may
    // exceed it, but neither the order nor a closing (size, size) call is required here.
    for (const auto& [fileSize, processSize] : unpacking.calls) {
      EXPECT_EQ(fileSize, size);
      EXPECT_LE(processSize, size);
    }
    // The exact listing also proves that no temporary file stays behind after success.
    EXPECT_EQ(Tree(temp.path()), (std::set<std::string>{"in", "in.lzma", "out"}));
  }
}

TEST(ZipHelperLzma, SuccessLinesAreLogged) {
  TempFolder temp;
  WriteFile(temp / "in", "abc");
  platform::log::Capture log;
  ASSERT_TRUE(ZipHelper::LZMACompress(temp / "in", temp / "in.lzma"));
  ASSERT_TRUE(ZipHelper::LZMADeCompress(temp / "in.lzma", temp / "out"));
  EXPECT_TRUE(log.contains("info: 压缩完毕"));
  EXPECT_TRUE(log.contains("info: 解压完毕"));
}

TEST(ZipHelperLzma, FilesInterchangeWithXz) {
  TempFolder temp;
  const std::string ours = SampleText(300000, 7);
  WriteFile(temp / "ours", ours);
  ASSERT_TRUE(ZipHelper::LZMACompress(temp / "ours", temp / "ours.lzma"));
  // With the original gone, the file read back below can only be the one xz produced, and xz finds
  // no existing file in its way.
  fs::remove(temp / "ours");
  ASSERT_EQ(RunXz(temp, "--decompress --keep ours.lzma"), 0);
  EXPECT_EQ(ReadFile(temp / "ours"), ours);

  // xz writes the unknown size and an end marker; both decode here.
  const std::string theirs = SampleText(200000, 8);
  WriteFile(temp / "theirs", theirs);
  ASSERT_EQ(RunXz(temp, "--compress --keep theirs"), 0);
  const std::string packed = ReadFile(temp / "theirs.lzma");
  ASSERT_GE(packed.size(), 13u);
  // Eight 0xFF bytes in the size field mean that the length is unknown, so the decoder has to find
  // the end from the marker in the stream.
  EXPECT_EQ(packed.substr(5, 8), std::string(8, '\xFF'));
  ProgressLog progress;
  ASSERT_TRUE(ZipHelper::LZMADeCompress(temp / "theirs.lzma", temp / "back", progress.Delegate()));
  EXPECT_EQ(ReadFile(temp / "back"), theirs);
}

TEST(ZipHelperLzma, DamagedInputLogsAnErrorAndLeavesNoPartialOutput) {
  TempFolder temp;
  const std::string data = SampleText(600000, 11);
  WriteFile(temp / "in", data);
  ASSERT_TRUE(ZipHelper::LZMACompress(temp / "in", temp / "good.lzma"));
  const std::string good = ReadFile(temp / "good.lzma");
  std::string flipped = good;
  // Starting at 40 leaves the 13-byte header intact, so the failure has to come from the
  // compressed data. XOR with a nonzero value changes every byte it touches.
  for (std::size_t i = 40; i < flipped.size(); i += 97) flipped[i] ^= 0x5A;
  std::string badProperties = good;
  badProperties[0] = '\xFF';
  // A dictionary of 2.5 GB asked for by the header (found by the fuzzer): refused, not allocated.
  std::string hugeDictionary = good;
  // Bytes 1 to 4 are the dictionary size, lowest byte first: 00 00 00 96 reads as 0x96000000,
  // which is 2,516,582,400 bytes.
  hugeDictionary[1] = '\x00';
  hugeDictionary[2] = '\x00';
  hugeDictionary[3] = '\x00';
  hugeDictionary[4] = '\x96';
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"half a header", good.substr(0, 6)},
      {"header only", good.substr(0, 13)},
      {"truncated stream", good.substr(0, good.size() / 2)},
      {"one byte short", good.substr(0, good.size() - 1)},
      {"damaged stream", flipped},
      {"bad properties", badProperties},
      {"huge dictionary", hugeDictionary},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    WriteFile(temp / "bad.lzma", bytes);
    // Each case starts with one output path that is absent and one that holds known text. A failed
    // run must neither create the first nor change the second.
    fs::remove(temp / "fresh");
    WriteFile(temp / "existing", "kept as it was");
    for (const char* output : {"fresh", "existing"}) {
      platform::log::Capture log;
      EXPECT_FALSE(ZipHelper::LZMADeCompress(temp / "bad.lzma", temp / output));
      // Exactly one error line per failure, so the same problem must not be logged again on its
      // way out.
      EXPECT_EQ(log.count(platform::log::Level::Error), 1) << log.text();
      EXPECT_TRUE(log.contains("[ZipHelper.LZMADeCompress]: "));
      EXPECT_FALSE(log.contains("解压完毕"));
    }
    EXPECT_FALSE(fs::exists(temp / "fresh"));
    EXPECT_EQ(ReadFile(temp / "existing"), "kept as it was");
    EXPECT_EQ(Tree(temp.path()),
              (std::set<std::string>{"in", "good.lzma", "bad.lzma", "existing"}));
  }
}

// A stream that expands beyond the caller's limit, with its size stated or unknown, fails
// cleanly; the same stream decodes under a limit that holds it.
TEST(ZipHelperLzma, DecompressionStopsAtItsOutputLimit) {
  TempFolder temp;
  // Three MiB of one repeated byte pack into a very small file, so the size of the input says
  // little about the size of the output.
  const std::string data(3u << 20, 'z');
  WriteFile(temp / "zeros", data);
  ASSERT_TRUE(ZipHelper::LZMACompress(temp / "zeros", temp / "stated.lzma"));
  ASSERT_EQ(RunXz(temp, "--compress --keep zeros"), 0);  // unknown size, end marker
  fs::rename(temp / "zeros.lzma", temp / "unknown.lzma");
  // A stated size above the cap is refused before anything is decoded.
  std::string claims = ReadFile(temp / "stated.lzma");
  // Overwrites only the size field, bytes 5 to 12, with a value one above the cap. The stream
  // behind it stays as it was.
  claims.replace(5, 8, LittleEndian64(ZipHelper::kMaxLzmaOutputBytes + 1));
  WriteFile(temp / "claims.lzma", claims);
  struct Case {
    const char* file;
    std::uint64_t limit;
    bool decodes;
  };
  // The limit is inclusive. The data has 3,145,728 bytes: a limit of exactly that many decodes,
  // one byte less fails, and so does 1 MiB, whether or not the header states the size.
  const std::vector<Case> cases = {
      {"stated.lzma", 1u << 20, false},
      {"unknown.lzma", 1u << 20, false},
      {"stated.lzma", data.size(), true},
      {"unknown.lzma", data.size(), true},
      {"unknown.lzma", data.size() - 1, false},
      {"claims.lzma", ZipHelper::kMaxLzmaOutputBytes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.limit));
    fs::remove(temp / "out");
    platform::log::Capture log;
    EXPECT_EQ(ZipHelper::LZMADeCompress(temp / c.file, temp / "out", nullptr, c.limit), c.decodes);
    if (c.decodes) {
      EXPECT_EQ(ReadFile(temp / "out"), data);
    } else {
      EXPECT_FALSE(fs::exists(temp / "out"));
      // The message has to mention the limit, so that this refusal can be told apart from a
      // damaged stream.
      EXPECT_TRUE(log.contains("limit")) << log.text();
    }
  }
}

TEST(ZipHelperLzma, MissingFilesAndThrowingProgressFailCleanly) {
  TempFolder temp;
  WriteFile(temp / "in", SampleText(700000));
  // Throws on its first call. The exception must not reach the caller but turn into a false
  // result.
  const auto throwing = [](std::int64_t, std::int64_t) { throw std::runtime_error("stop"); };
  struct Case {
    const char* label;
    std::function<bool()> run;
  };
  const std::vector<Case> cases = {
      {"compress missing input", [&] { return ZipHelper::LZMACompress(temp / "none", temp / "o"); }},
      {"decompress missing input",
       [&] { return ZipHelper::LZMADeCompress(temp / "none", temp / "o"); }},
      {"output folder missing",
       [&] { return ZipHelper::LZMACompress(temp / "in", temp / "no/such/o"); }},
      {"compress progress throws",
       [&] { return ZipHelper::LZMACompress(temp / "in", temp / "o", throwing); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::log::Capture log;
    EXPECT_FALSE(c.run());
    EXPECT_EQ(log.count(platform::log::Level::Error), 1);
    // Nothing but the input may remain: no partial output, and no folders created for the output
    // path that lacks them.
    EXPECT_EQ(Tree(temp.path()), std::set<std::string>{"in"});
  }
  // A progress delegate that throws while decoding also loses the partial output.
  ASSERT_TRUE(ZipHelper::LZMACompress(temp / "in", temp / "in.lzma"));
  EXPECT_FALSE(ZipHelper::LZMADeCompress(temp / "in.lzma", temp / "o", throwing));
  EXPECT_EQ(Tree(temp.path()), (std::set<std::string>{"in", "in.lzma"}));
}

TEST(ZipHelperLzma, CompressingAFileOntoItselfKeepsItsData) {
  TempFolder temp;
  const std::string data = SampleText(50000);
  WriteFile(temp / "f", data);
  // Input and output are the same path, so opening the output for writing before the input has
  // been read would destroy the data. The second call replaces the packed file with the unpacked
  // one in the same way.
  ASSERT_TRUE(ZipHelper::LZMACompress(temp / "f", temp / "f"));
  ASSERT_TRUE(ZipHelper::LZMADeCompress(temp / "f", temp / "f"));
  EXPECT_EQ(ReadFile(temp / "f"), data);
}

TEST(ZipHelperLzma, AsyncRunsCodeOnTheirOwnThreadAndReportTheirEnd) {
  TempFolder temp;
  const std::string data = SampleText(400000, 5);
  WriteFile(temp / "in", data);

  ProgressLog packing;
  std::promise<bool> packed;
  ZipHelper::LZMACompressAsync(temp / "in", temp / "in.lzma", packing.Delegate(),
                               [&](bool ok) { packed.set_value(ok); });
  // Blocks until the end callback delivers its result. The wait also keeps the log and the
  // promise, both locals used by the worker, alive while the work runs.
  ASSERT_TRUE(packed.get_future().get());
  {
    // Pairs with the lock inside the delegate, which wrote these fields on the worker thread.
    std::lock_guard lock(packing.mutex);
    EXPECT_NE(packing.thread, std::this_thread::get_id());
    const auto size = static_cast<std::int64_t>(data.size());
    EXPECT_EQ(packing.calls.back(), std::make_pair(size, size));
  }

  std::promise<bool> unpacked;
  ZipHelper::LZMADeCompressAsync(temp / "in.lzma", temp / "out", nullptr,
                                 [&](bool ok) { unpacked.set_value(ok); });
  ASSERT_TRUE(unpacked.get_future().get());
  EXPECT_EQ(ReadFile(temp / "out"), data);

  std::promise<bool> failed;
  // The first 100 bytes keep the whole header but cut the stream, so decoding starts and then
  // fails. The end callback must still be called, with false, or the wait below would never
  // return.
  WriteFile(temp / "bad.lzma", ReadFile(temp / "in.lzma").substr(0, 100));
  ZipHelper::LZMADeCompressAsync(temp / "bad.lzma", temp / "never", nullptr,
                                 [&](bool ok) { failed.set_value(ok); });
  EXPECT_FALSE(failed.get_future().get());
  EXPECT_FALSE(fs::exists(temp / "never"));
}

}  // namespace
