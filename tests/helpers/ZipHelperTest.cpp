/*
 * Checks ZipHelper in both directions: unpacking an archive into a folder or into one stream, and
 * packing files and folders into an archive. The folder tests run once for each kind of input
 * (path, stream, bytes) through the Unzip function below. Callback objects record what was
 * reported, and the tests compare that record with the files on disk and the captured log.
 * Throughout, a run given a callback must end in exactly one finish report, and a run that fails
 * must keep what stood at its target before. Archives to be unpacked mostly come from the support
 * functions, and packed ones are listed with libzip directly, so ZipHelper is not only measured
 * against itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "helpers/ZipHelper.h"
#include "helpers/ZipTestSupport.h"
#include "platform/core/Log.h"

namespace {

using Quorvel::ZipHelper;
using namespace ziptest;

// The three ways into a folder: from a file, from a stream, from bytes in memory.
enum class Source { FilePath, Stream, Bytes };

// Supplies the last part of each test's name. GoogleTest accepts only letters, digits and
// underscores there, so a new Source value needs its own case.
std::string SourceName(const testing::TestParamInfo<Source>& info) {
  switch (info.param) {
    case Source::FilePath: return "FilePath";
    case Source::Stream: return "Stream";
    case Source::Bytes: return "Bytes";
  }
  return "?";
}

// Sends one archive through the UnzipFile overload that belongs to the source, so that a single
// test body covers all three.
bool Unzip(Source source, const fs::path& archive, const fs::path& output,
           const std::string& password, ZipHelper::UnzipCallback* callback) {
  switch (source) {
    case Source::FilePath:
      return ZipHelper::UnzipFile(archive.string(), output.string(), password, callback);
    case Source::Stream: {
      // The archive has to be read in binary mode; the stream stays open until UnzipFile has
      // returned.
      std::ifstream in(archive, std::ios::binary);
      return ZipHelper::UnzipFile(&in, output.string(), password, callback);
    }
    case Source::Bytes: {
      const std::string data = ReadFile(archive);
      // The span passed on does not own its data, so this vector has to live until the call is
      // over.
      const std::vector<std::uint8_t> bytes(data.begin(), data.end());
      return ZipHelper::UnzipFile(std::span<const std::uint8_t>(bytes), output.string(), password,
                                  callback);
    }
  }
  return false;
}

// The order matters, since the callback tests expect the names in this sequence. "chapter/art/"
// has no entry of its own and must be created for the file inside it, and "empty.txt" shows that a
// file without content is still made.
const std::vector<Entry> kStory = {
    {"chapter/", "", Entry::Folder},
    {"chapter/rows.txt", SampleText(70000, 3)},
    {"chapter/art/cover.png", std::string("\x89PNG\r\n\x1a\n", 8) + SampleText(500, 4)},
    {"map.txt", "map"},
    {"empty.txt", ""},
};

class UnzipToFolder : public testing::TestWithParam<Source> {
 protected:
  // temp has to come first: members are initialised in the order of their declaration, and both
  // paths are derived from it.
  TempFolder temp;
  fs::path archive = temp.path() / "package.zip";
  fs::path output = temp.path() / "book";
};

TEST_P(UnzipToFolder, PasswordArchiveUnpacksWithPerEntryCallbacks) {
  // Both kinds of password entries: the traditional scheme and AES.
  for (const zip_uint16_t method : {ZIP_EM_TRAD_PKWARE, ZIP_EM_AES_256}) {
    SCOPED_TRACE(method);
    MakeZip(archive, kStory, "s3cret", method);
    // Clears the result of the previous method, so that files from it cannot pass for output of
    // this one.
    fs::remove_all(output);
    RecordingCallback callback;
    ASSERT_TRUE(Unzip(GetParam(), archive, output, "s3cret", &callback));
    // "chapter/art/" is listed although the archive has no such entry.
    EXPECT_EQ(Tree(output), (std::set<std::string>{"chapter/", "chapter/rows.txt", "chapter/art/",
                                                   "chapter/art/cover.png", "map.txt",
                                                   "empty.txt"}));
    for (const Entry& entry : kStory) {
      if (entry.kind == Entry::File) {
        EXPECT_EQ(ReadFile(output / entry.name), entry.data);
      }
    }
    // The call before an entry comes for folders too, the one after it only for files, so
    // "chapter/" is in this list and not in the next.
    EXPECT_EQ(callback.pre, (std::vector<std::string>{"chapter/", "chapter/rows.txt",
                                                      "chapter/art/cover.png", "map.txt",
                                                      "empty.txt"}));
    EXPECT_EQ(callback.post, (std::vector<std::string>{"chapter/rows.txt",
                                                       "chapter/art/cover.png", "map.txt",
                                                       "empty.txt"}));
    ASSERT_EQ(callback.finishes.size(), 1u);
    EXPECT_EQ(callback.finishes[0],
              std::make_pair(true, std::string("[ZipHelper.UnzipFile]: Unzip Finish !")));
  }
}

TEST_P(UnzipToFolder, SkippedEntryIsLeftOutAndTheRunStillSucceeds) {
  MakeZip(archive, kStory);
  RecordingCallback callback;
  // The callback turns down this one entry. That counts as a choice and not as an error, so the
  // run goes on and reports success.
  callback.skip = {"map.txt"};
  ASSERT_TRUE(Unzip(GetParam(), archive, output, "", &callback));
  EXPECT_FALSE(fs::exists(output / "map.txt"));
  EXPECT_TRUE(fs::exists(output / "chapter/rows.txt"));
  ASSERT_EQ(callback.finishes.size(), 1u);
  EXPECT_TRUE(callback.finishes[0].first);
}

TEST_P(UnzipToFolder, WorksWithoutCallbackAndOverwritesEarlierFiles) {
  MakeZip(archive, kStory);
  // Longer than the new content on purpose: writing over it without cutting the file would leave
  // "mapolder map".
  WriteFile(output / "map.txt", "an older map");
  EXPECT_TRUE(Unzip(GetParam(), archive, output, "", nullptr));
  EXPECT_EQ(ReadFile(output / "map.txt"), "map");
}

TEST_P(UnzipToFolder, WrongPasswordFailsOnceAndLeavesNoPartialFile) {
  for (const zip_uint16_t method : {ZIP_EM_TRAD_PKWARE, ZIP_EM_AES_256}) {
    SCOPED_TRACE(method);
    MakeZip(archive, {{"a.txt", SampleText(5000)}}, "right", method);
    fs::remove_all(output);
    platform::log::Capture log;
    RecordingCallback callback;
    EXPECT_FALSE(Unzip(GetParam(), archive, output, "wrong", &callback));
    ASSERT_EQ(callback.finishes.size(), 1u);
    EXPECT_FALSE(callback.finishes[0].first);
    // Only the start of the message is compared. A wrong password can pass the short header check
    // of the traditional scheme and come to light later as damaged data, so the rest of the text
    // may differ from run to run.
    EXPECT_EQ(callback.finishes[0].second.rfind("[ZipHelper.UnzipFile]: ", 0), 0u);
    EXPECT_TRUE(callback.post.empty());
    EXPECT_EQ(log.count(platform::log::Level::Error), 1);
    // Neither the real password nor the one tried may reach the log. As they are ordinary words
    // here, the error text cannot use "right" or "wrong" either.
    EXPECT_FALSE(log.contains("right"));
    EXPECT_FALSE(log.contains("wrong"));
    EXPECT_TRUE(Tree(output).empty());
  }
}

// Names that would leave the output folder, and link entries, end the run as one failure.
TEST_P(UnzipToFolder, UnsafeEntriesAreRefusedWithOneFinishReport) {
  // Backslashes count as separators like slashes, and drive letters are refused in either case.
  // "chapter/.." names the output folder itself, which cannot be a file. For the link entry the
  // data is its target.
  const std::vector<Entry> unsafe = {
      {"../evil.txt", "x"},
      {"chapter/../../evil.txt", "x"},
      {"..\\evil.txt", "x"},
      {"chapter\\..\\..\\evil.txt", "x"},
      {"/tmp/evil.txt", "x"},
      {"C:/evil.txt", "x"},
      {"c:\\evil.txt", "x"},
      {"chapter/..", "x"},
      {"link", "../../etc/passwd", Entry::Link},
  };
  for (const Entry& bad : unsafe) {
    SCOPED_TRACE(bad.name);
    // The bad entry stands between two good ones, so a run that put files in place as it went
    // would leave first.txt behind.
    MakeZip(archive, {{"first.txt", "first"}, bad, {"after.txt", "after"}});
    fs::remove_all(output);
    platform::log::Capture log;
    RecordingCallback callback;
    EXPECT_FALSE(Unzip(GetParam(), archive, output, "", &callback));
    ASSERT_EQ(callback.finishes.size(), 1u);
    EXPECT_FALSE(callback.finishes[0].first);
    // The report has to name the entry that caused the refusal, spelled as in the archive.
    EXPECT_NE(callback.finishes[0].second.find(bad.name), std::string::npos)
        << callback.finishes[0].second;
    EXPECT_GE(log.count(platform::log::Level::Error), 1);
    // Nothing outside the output folder, and nothing of the refused archive inside it.
    EXPECT_TRUE(Tree(output).empty());
    // "../evil.txt" counted from the output folder "book" would land here.
    EXPECT_FALSE(fs::exists(temp.path() / "evil.txt"));
    // Some other program may own a file of this name, so only one with the content of the test
    // entry counts.
    EXPECT_FALSE(fs::exists("/tmp/evil.txt") && ReadFile("/tmp/evil.txt") == "x");
  }
}

TEST_P(UnzipToFolder, LinkAlreadyInTheOutputFolderDoesNotLeadOutOfIt) {
  const fs::path outside = temp.path() / "outside";
  fs::create_directories(outside);
  fs::create_directories(output);
  // The entry name in this archive is harmless by itself; the link on the disk is what would carry
  // the file to "outside". Checking names alone would not notice it.
  fs::create_directory_symlink(outside, output / "art");
  MakeZip(archive, {{"art/cover.png", "png"}});
  RecordingCallback callback;
  EXPECT_FALSE(Unzip(GetParam(), archive, output, "", &callback));
  ASSERT_EQ(callback.finishes.size(), 1u);
  EXPECT_FALSE(callback.finishes[0].first);
  EXPECT_TRUE(fs::is_empty(outside));
}

// A link standing where a file of the archive goes: one that leads out of the output folder
// refuses the archive; one that stays inside is replaced by the file, and what it pointed at is
// left alone. Files come out readable by all whatever the process's file mask.
TEST_P(UnzipToFolder, ALinkAtAFilesPlaceIsReplacedOnlyWhenItStaysInside) {
  const fs::path outside = temp.path() / "outside";
  fs::create_directories(outside);
  fs::create_directories(output / "art");
  WriteFile(outside / "secret.txt", "outside");
  WriteFile(output / "art" / "real.png", "real");
  // Two links with different targets: out.png leads to a file outside the output folder, in.png to
  // a neighbour within it.
  fs::create_symlink(outside / "secret.txt", output / "art" / "out.png");
  fs::create_symlink(output / "art" / "real.png", output / "art" / "in.png");

  MakeZip(archive, {{"art/out.png", "evil"}});
  RecordingCallback refused;
  EXPECT_FALSE(Unzip(GetParam(), archive, output, "", &refused));
  EXPECT_EQ(ReadFile(outside / "secret.txt"), "outside");
  // A refused archive leaves the link itself in place as well, not just the file behind it.
  EXPECT_TRUE(fs::is_symlink(output / "art" / "out.png"));

  MakeZip(archive, {{"art/in.png", "new"}, {"art/more/deep.txt", "deep"}});
  // This mask would take all rights from group and others. It belongs to the whole process and is
  // put back before the first assertion, because a failing ASSERT leaves the function at once.
  const mode_t previousMask = ::umask(077);
  RecordingCallback accepted;
  const bool unzipped = Unzip(GetParam(), archive, output, "", &accepted);
  ::umask(previousMask);
  ASSERT_TRUE(unzipped);
  EXPECT_FALSE(fs::is_symlink(output / "art" / "in.png"));
  EXPECT_EQ(ReadFile(output / "art" / "in.png"), "new");
  // Had the new content been written through the link, this file would now hold "new".
  EXPECT_EQ(ReadFile(output / "art" / "real.png"), "real");
  EXPECT_EQ(ReadFile(output / "art" / "more" / "deep.txt"), "deep");
  // The expected rights are 0644, in spite of the mask 077 that was set during the call.
  EXPECT_EQ(fs::status(output / "art" / "in.png").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_P(UnzipToFolder, CorruptArchiveLogsAnErrorAndLeavesNothingBehind) {
  const std::string good = MakeZipBytes({{"a.txt", "kept"}, {"b.txt", SampleText(40000, 9)}});
  // Damaged data inside the second entry: even the complete first entry is not moved in place.
  std::string flipped = good;
  // The first entry holds only four bytes, so the middle of the archive lies in the data of the
  // second. XOR with a value other than zero is certain to change each of the 16 bytes.
  for (std::size_t i = good.size() / 2; i < good.size() / 2 + 16; ++i) flipped[i] ^= 0x55;
  // A zip keeps its directory at the end, so the truncated archive has lost it, while the damaged
  // one still lists its entries and fails only when b.txt is read.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"garbage", "this is not a zip archive at all"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"damaged entry", flipped},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    WriteFile(archive, bytes);
    fs::remove_all(output);
    // An earlier file under the name of the damaged entry: it must survive, which rules out
    // deleting or emptying it before the new data has proved good.
    WriteFile(output / "b.txt", "previous b");
    platform::log::Capture log;
    RecordingCallback callback;
    EXPECT_FALSE(Unzip(GetParam(), archive, output, "", &callback));
    ASSERT_EQ(callback.finishes.size(), 1u);
    EXPECT_FALSE(callback.finishes[0].first);
    EXPECT_EQ(log.count(platform::log::Level::Error), 1);
    // The folder is as it was: the earlier copy of the damaged entry, nothing half written, no
    // scratch or temporary files.
    EXPECT_EQ(ReadFile(output / "b.txt"), "previous b");
    EXPECT_EQ(Tree(output), std::set<std::string>{"b.txt"});
  }
}

// A package too large to read into memory first goes through a scratch folder on disk: the
// same all-or-nothing outcome, and no scratch folder left behind.
TEST_P(UnzipToFolder, LargeArchiveIsAlsoAllOrNothing) {
  // 33u << 20 is 34603008 bytes, 33 MiB.
  const std::string large(33u << 20, 'z');
  const std::string good = MakeZipBytes({{"a.txt", "kept"}, {"big.bin", large}, {"c.txt", SampleText(40000, 5)}});
  std::string damaged = good;
  // Inside the last entry's data, which is written after the large one.
  const std::size_t at = good.rfind("c.txt") - 200;
  // A name is stored before the entry's data and again in the directory at the end; rfind finds
  // the latter. Directory records take 46 bytes plus the name, so without extra fields 51 + 53 +
  // 46 = 150 bytes precede it, and 200 back falls into the data of c.txt.
  for (std::size_t i = at; i < at + 16; ++i) damaged[i] ^= 0x55;
  WriteFile(output / "a.txt", "previous a");

  WriteFile(archive, damaged);
  RecordingCallback refused;
  EXPECT_FALSE(Unzip(GetParam(), archive, output, "", &refused));
  ASSERT_EQ(refused.finishes.size(), 1u);
  EXPECT_EQ(ReadFile(output / "a.txt"), "previous a");
  // big.bin was complete before the damage was met, yet it must not show up.
  EXPECT_EQ(Tree(output), std::set<std::string>{"a.txt"});

  // The same output folder is used again, so this also shows that the refused run left nothing
  // that hinders a later one.
  WriteFile(archive, good);
  RecordingCallback accepted;
  ASSERT_TRUE(Unzip(GetParam(), archive, output, "", &accepted));
  EXPECT_EQ(Tree(output), (std::set<std::string>{"a.txt", "big.bin", "c.txt"}));
  EXPECT_EQ(ReadFile(output / "a.txt"), "kept");
  EXPECT_EQ(fs::file_size(output / "big.bin"), large.size());
  EXPECT_EQ(ReadFile(output / "c.txt"), SampleText(40000, 5));
}

// A file the archive cannot replace (a folder with files stands at its place) ends the run with
// one failure report, and the folder there is kept.
TEST_P(UnzipToFolder, AFileThatCannotBeWrittenFailsOnce) {
  MakeZip(archive, {{"a.txt", "a"}, {"map.txt", "map"}});
  // Creates a folder called map.txt with a file in it. A folder that is not empty cannot simply be
  // replaced by a file.
  WriteFile(output / "map.txt" / "inner.txt", "inner");
  platform::log::Capture log;
  RecordingCallback callback;
  EXPECT_FALSE(Unzip(GetParam(), archive, output, "", &callback));
  ASSERT_EQ(callback.finishes.size(), 1u);
  EXPECT_FALSE(callback.finishes[0].first);
  EXPECT_NE(callback.finishes[0].second.find("map.txt"), std::string::npos) << callback.finishes[0].second;
  EXPECT_EQ(log.count(platform::log::Level::Error), 1);
  EXPECT_EQ(ReadFile(output / "map.txt" / "inner.txt"), "inner");
}

TEST_P(UnzipToFolder, ThrowingCallbackEndsTheRunWithOneReport) {
  MakeZip(archive, kStory);
  RecordingCallback callback;
  // The callback throws when this entry comes up. The exception must not escape from UnzipFile: it
  // becomes a false result, with its text carried into the finish message.
  callback.throwOn = "map.txt";
  EXPECT_FALSE(Unzip(GetParam(), archive, output, "", &callback));
  ASSERT_EQ(callback.finishes.size(), 1u);
  EXPECT_FALSE(callback.finishes[0].first);
  EXPECT_NE(callback.finishes[0].second.find("refusing map.txt"), std::string::npos);
  EXPECT_FALSE(fs::exists(output / "map.txt"));
}

// Runs each TEST_P above three times, under names such as
// Sources/UnzipToFolder.WorksWithoutCallbackAndOverwritesEarlierFiles/Stream.
INSTANTIATE_TEST_SUITE_P(Sources, UnzipToFolder,
                         testing::Values(Source::FilePath, Source::Stream, Source::Bytes),
                         SourceName);

TEST(ZipHelperUnzip, BadArgumentsAndMissingArchiveReportOnce) {
  TempFolder temp;
  struct Case {
    const char* label;
    std::function<bool(ZipHelper::UnzipCallback*)> run;
    std::string message;  // exact text, or a prefix when it ends with ": "
  };
  const std::string out = temp / "out";
  // The explicit std::string() and the cast null pointer fix which overload of UnzipFile is
  // called. The lambdas take auto* and receive the callback, or null, from the loop below.
  const std::vector<Case> cases = {
      {"empty path", [&](auto* cb) { return ZipHelper::UnzipFile(std::string(), out, "", cb); },
       "[ZipHelper.UnzipFile]: _filePathName or _outputPath is null"},
      {"empty folder",
       [&](auto* cb) { return ZipHelper::UnzipFile(temp / "a.zip", std::string(), "", cb); },
       "[ZipHelper.UnzipFile]: _filePathName or _outputPath is null"},
      {"null stream",
       [&](auto* cb) { return ZipHelper::UnzipFile(static_cast<std::istream*>(nullptr), out, "", cb); },
       "[ZipHelper.UnzipFile] line: 203"},
      {"no bytes",
       [&](auto* cb) {
         return ZipHelper::UnzipFile(std::span<const std::uint8_t>(), out, "", cb);
       },
       "[ZipHelper.UnzipFile]: "},
      {"missing archive",
       [&](auto* cb) { return ZipHelper::UnzipFile(temp / "missing.zip", out, "", cb); },
       "[ZipHelper.UnzipFile]: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingCallback callback;
    EXPECT_FALSE(c.run(&callback));
    ASSERT_EQ(callback.finishes.size(), 1u);
    EXPECT_FALSE(callback.finishes[0].first);
    // Where the rest of the message comes from the failed step, it must be present but its wording
    // is left open.
    if (c.message.ends_with(": ")) {
      EXPECT_EQ(callback.finishes[0].second.rfind(c.message, 0), 0u);
      EXPECT_GT(callback.finishes[0].second.size(), c.message.size());
    } else {
      // Compared as a whole, so a number such as the one in "line: 203" is part of the expected
      // text and has to stay even when code in ZipHelper moves.
      EXPECT_EQ(callback.finishes[0].second, c.message);
    }
    EXPECT_FALSE(c.run(nullptr));  // no callback: still no crash
  }
  // Bad arguments have to be noticed before the output folder is created.
  EXPECT_FALSE(fs::exists(out));
}

// --- Extraction into one stream ---

TEST(ZipHelperUnzipToStream, EntriesComeBackToBackFromFileAndStream) {
  TempFolder temp;
  const fs::path archive = temp.path() / "res.zip";
  const std::string first = SampleText(3000, 5);
  const std::string second = SampleText(100000, 6);
  // The folder entry adds nothing to the output; the two files follow each other in archive order
  // with no separator.
  MakeZip(archive, {{"d/", "", Entry::Folder}, {"d/one.bin", first}, {"two.bin", second}},
          "archive-pw", ZIP_EM_TRAD_PKWARE);
  {
    std::ostringstream out;
    EXPECT_TRUE(ZipHelper::UnzipFile(archive.string(), &out, "archive-pw"));
    EXPECT_EQ(out.str(), first + second);
  }
  {
    std::istringstream in(ReadFile(archive));
    std::ostringstream out;
    EXPECT_TRUE(ZipHelper::UnzipFile(&in, &out, "archive-pw"));
    EXPECT_EQ(out.str(), first + second);
  }
}

TEST(ZipHelperUnzipToStream, FailuresLogAnErrorAndWriteNothing) {
  TempFolder temp;
  const fs::path archive = temp.path() / "res.zip";
  // 2000 and 60000 bytes, 62000 together; the size limits further down are chosen against this
  // sum.
  const std::string good = MakeZipBytes({{"a.bin", SampleText(2000)}, {"b.bin", SampleText(60000)}});
  std::string flipped = good;
  for (std::size_t i = good.size() / 2; i < good.size() / 2 + 16; ++i) flipped[i] ^= 0x55;
  const std::string pw = MakeZipBytes({{"a.bin", "abc"}}, "pw", ZIP_EM_AES_256);
  // The link comes after a readable entry, so a.bin has already been seen when the run has to
  // fail.
  const std::string linked = MakeZipBytes({{"a.bin", "abc"}, {"l", "/etc", Entry::Link}});
  struct Case {
    const char* label;
    std::string bytes;
    std::string password;
    std::uint64_t limit;
  };
  // In the last case the limit of 10000 leaves room for the first entry of 2000 bytes but not for
  // both.
  const std::vector<Case> cases = {
      {"garbage", "PK but nothing else", "", ZipHelper::kMaxStreamExtractBytes},
      {"damaged entry", flipped, "", ZipHelper::kMaxStreamExtractBytes},
      {"wrong password", pw, "nope", ZipHelper::kMaxStreamExtractBytes},
      {"link entry", linked, "", ZipHelper::kMaxStreamExtractBytes},
      {"over the size cap", good, "", 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile(archive, c.bytes);
    // Variant 0 reads the archive from its path, variant 1 from a stream. The log and both streams
    // are made anew each time, so counts and read positions start from zero.
    for (int variant = 0; variant < 2; ++variant) {
      platform::log::Capture log;
      std::ostringstream out;
      std::istringstream in(c.bytes);
      const bool ok = variant == 0 ? ZipHelper::UnzipFile(archive.string(), &out, c.password, c.limit)
                                   : ZipHelper::UnzipFile(&in, &out, c.password, c.limit);
      EXPECT_FALSE(ok);
      // Even entries that were read without trouble must be held back until the whole archive has
      // proved good.
      EXPECT_TRUE(out.str().empty());
      EXPECT_EQ(log.count(platform::log::Level::Error), 1);
      EXPECT_TRUE(log.contains("[ZipHelper.UnzipFile]: ")) << log.text();
    }
  }
  // The cap counts all entries together: exactly at the limit still passes.
  std::istringstream in(good);
  std::ostringstream out;
  // 2000 + 60000 is exactly the limit, so the comparison must let an equal size through.
  EXPECT_TRUE(ZipHelper::UnzipFile(&in, &out, "", 62000));
  EXPECT_EQ(out.str().size(), 62000u);
}

TEST(ZipHelperUnzipToStream, NullArgumentsLogTheirError) {
  struct Case {
    const char* label;
    std::function<bool()> run;
    const char* message;
  };
  std::ostringstream out;
  std::istringstream in("x");
  // The casts choose between the path and stream overloads. in and out are valid, so in each case
  // only the argument named by the label is at fault.
  const std::vector<Case> cases = {
      {"empty path", [&] { return ZipHelper::UnzipFile(std::string(), &out); },
       "[ZipHelper.UnzipFile]: _filePathName or _outputPath is null"},
      {"null output",
       [&] { return ZipHelper::UnzipFile(std::string("a.zip"), static_cast<std::ostream*>(nullptr)); },
       "[ZipHelper.UnzipFile]: _filePathName or _outputPath is null"},
      {"null input",
       [&] { return ZipHelper::UnzipFile(static_cast<std::istream*>(nullptr), &out); },
       "[ZipHelper.UnzipFile] line: 254"},
      {"null stream output",
       [&] { return ZipHelper::UnzipFile(&in, static_cast<std::ostream*>(nullptr)); },
       "[ZipHelper.UnzipFile] line: 254"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::log::Capture log;
    EXPECT_FALSE(c.run());
    // The captured text puts the level in front of the message, so this checks that it was logged
    // as an error as well as its wording.
    EXPECT_TRUE(log.contains(std::string("error: ") + c.message)) << log.text();
  }
}

// --- Creation ---

class RecordingZipCallback : public ZipHelper::ZipCallback {
 public:
  // The name is recorded first, so a skipped entry still appears in pre. beforeEach runs before
  // the answer is given, which lets a test change the disk just before the entry is added.
  // Returning false leaves the entry out.
  bool OnPreZip(const ZipHelper::ZipEntry& entry) override {
    pre.push_back(entry.Name);
    if (beforeEach) beforeEach(entry.Name);
    return skip.count(entry.Name) == 0;
  }
  void OnPostZip(const ZipHelper::ZipEntry& entry) override { post.push_back(entry.Name); }
  void OnFinished(bool result, const std::string& message) override {
    finishes.emplace_back(result, message);
  }
  // Holds full entry names as they appear in the archive, with a closing slash for folders.
  std::set<std::string> skip;
  std::function<void(const std::string&)> beforeEach;  // runs in OnPreZip
  std::vector<std::string> pre;
  std::vector<std::string> post;
  // A list and not a single value, so that a second finish report would be noticed.
  std::vector<std::pair<bool, std::string>> finishes;
};

struct ArchiveEntry {
  std::string name;
  zip_uint16_t encryption;
  zip_uint16_t compression;
  bool operator==(const ArchiveEntry&) const = default;
};

// Lists an archive through libzip in the order of its entries. One that cannot be opened gives an
// empty list, so callers have to compare the list with what they expect.
std::vector<ArchiveEntry> ListArchive(const fs::path& path) {
  std::vector<ArchiveEntry> entries;
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
    // st.name points into memory of the open archive, so it is copied into a std::string before
    // the archive is closed.
    entries.push_back({st.name, st.encryption_method, st.comp_method});
  }
  // Closes the archive without writing anything back.
  zip_discard(archive);
  return entries;
}

TEST(ZipHelperZip, FilesAndFoldersGetTheirEntryNamesAndRoundTrip) {
  TempFolder temp;
  WriteFile(temp.path() / "in/a.txt", "alpha");
  WriteFile(temp.path() / "in/d/b.txt", SampleText(20000));
  WriteFile(temp.path() / "in/d/e/c.txt", "gamma");
  // Contains no file that would imply it, so it survives only if it gets an entry of its own.
  fs::create_directories(temp.path() / "in/d/empty");
  const fs::path archive = temp.path() / "out.zip";
  for (const std::string password : {"", "pw"}) {
    SCOPED_TRACE(password);
    RecordingZipCallback callback;
    // Entry names start at the last part of each given path: "in/a.txt" becomes "a.txt", and
    // "in/d/" becomes "d/" in spite of its closing slash.
    ASSERT_TRUE(ZipHelper::Zip({temp / "in/a.txt", temp / "in/d/"}, archive.string(), password,
                               &callback));
    // Files use the traditional scheme when a password is given; folder entries have no data and
    // stay unencrypted.
    const zip_uint16_t enc = password.empty() ? ZIP_EM_NONE : ZIP_EM_TRAD_PKWARE;
    const std::vector<std::pair<std::string, zip_uint16_t>> expected = {
        {"a.txt", enc},    {"d/", ZIP_EM_NONE},      {"d/b.txt", enc},
        {"d/e/", ZIP_EM_NONE}, {"d/e/c.txt", enc}, {"d/empty/", ZIP_EM_NONE},
    };
    const std::vector<ArchiveEntry> listed = ListArchive(archive);
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(listed[i].name, expected[i].first);
      EXPECT_EQ(listed[i].encryption, expected[i].second) << listed[i].name;
      if (!listed[i].name.ends_with("/")) {
        EXPECT_EQ(listed[i].compression, ZIP_CM_DEFLATE) << listed[i].name;
      }
    }
    // A folder is reported as done after its contents, so "d/" comes last here although it stands
    // before them in the archive.
    EXPECT_EQ(callback.post, (std::vector<std::string>{"a.txt", "d/b.txt", "d/e/c.txt", "d/e/",
                                                       "d/empty/", "d/"}));
    ASSERT_EQ(callback.finishes.size(), 1u);
    EXPECT_TRUE(callback.finishes[0].first);

    // Gives "back" and "backpw", so the second round cannot read files of the first.
    const fs::path back = temp.path() / ("back" + password);
    ASSERT_TRUE(ZipHelper::UnzipFile(archive.string(), back.string(), password));
    EXPECT_EQ(ReadFile(back / "a.txt"), "alpha");
    EXPECT_EQ(ReadFile(back / "d/b.txt"), SampleText(20000));
    EXPECT_EQ(ReadFile(back / "d/e/c.txt"), "gamma");
    EXPECT_TRUE(fs::is_directory(back / "d/empty"));
  }
}

TEST(ZipHelperZip, PreZipFalseSkipsAFileOrAWholeFolder) {
  TempFolder temp;
  WriteFile(temp.path() / "d/keep.txt", "k");
  WriteFile(temp.path() / "d/skip.txt", "s");
  WriteFile(temp.path() / "d/e/inner.txt", "i");
  RecordingZipCallback callback;
  // Turning down "d/e/" leaves out everything below it: d/e/inner.txt is not in this set and must
  // be absent all the same.
  callback.skip = {"d/skip.txt", "d/e/"};
  ASSERT_TRUE(ZipHelper::Zip({temp / "d"}, temp / "out.zip", "", &callback));
  std::vector<std::string> names;
  for (const ArchiveEntry& entry : ListArchive(temp.path() / "out.zip")) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"d/", "d/keep.txt"}));
}

TEST(ZipHelperZip, FailuresReportOnceAndKeepAnEarlierArchive) {
  TempFolder temp;
  WriteFile(temp.path() / "a.txt", "a");
  const fs::path archive = temp.path() / "out.zip";
  // Not a zip at all, so the slightest write to this path shows in the comparison below.
  WriteFile(archive, "earlier archive");
  struct Case {
    const char* label;
    std::vector<std::string> paths;
    std::string output;
  };
  // The first two lists begin with a file that can be added, so the failure comes after work has
  // started. In the second both paths lead to the same entry name, a.txt.
  const std::vector<Case> cases = {
      {"missing item", {temp / "a.txt", temp / "missing"}, archive.string()},
      {"same name twice", {temp / "a.txt", temp / "a.txt"}, archive.string()},
      {"empty output", {temp / "a.txt"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::log::Capture log;
    RecordingZipCallback callback;
    EXPECT_FALSE(ZipHelper::Zip(c.paths, c.output, "", &callback));
    ASSERT_EQ(callback.finishes.size(), 1u);
    EXPECT_FALSE(callback.finishes[0].first);
    EXPECT_FALSE(callback.finishes[0].second.empty());
    EXPECT_GE(log.count(platform::log::Level::Error), 1);
    EXPECT_EQ(ReadFile(archive), "earlier archive");
  }
}

// A file of a folder that cannot be added (here it vanishes before it is read) fails the whole
// run: an archive missing some of its files is never reported as made.
TEST(ZipHelperZip, AFolderFileThatCannotBeAddedFailsTheRun) {
  TempFolder temp;
  WriteFile(temp.path() / "d/a.txt", "a");
  WriteFile(temp.path() / "d/b.txt", "b");
  WriteFile(temp.path() / "d/e/c.txt", "c");
  const fs::path archive = temp.path() / "out.zip";
  WriteFile(archive, "earlier archive");
  // One file directly in the folder and one a level deeper, so that an error must also find its
  // way up from a subfolder.
  for (const std::string vanishing : {"d/b.txt", "d/e/c.txt"}) {
    SCOPED_TRACE(vanishing);
    // Puts back what the previous round removed; otherwise the second round would already start
    // with a file short.
    WriteFile(temp.path() / vanishing, "back");
    platform::log::Capture log;
    RecordingZipCallback callback;
    callback.beforeEach = [&](const std::string& name) {
      // The entry name is also the path below temp, because the folder that is packed is temp's
      // own "d".
      if (name == vanishing) fs::remove(temp.path() / vanishing);
    };
    EXPECT_FALSE(ZipHelper::Zip({temp / "d"}, archive.string(), "", &callback));
    ASSERT_EQ(callback.finishes.size(), 1u);
    EXPECT_FALSE(callback.finishes[0].first);
    EXPECT_GE(log.count(platform::log::Level::Error), 1);
    EXPECT_EQ(ReadFile(archive), "earlier archive");
  }
}

// No bytes, or a stream that cannot be read, hold no archive: every way in fails.
TEST(ZipHelperUnzip, EmptyOrUnreadableInputFails) {
  TempFolder temp;
  const fs::path empty = temp.path() / "empty.zip";
  WriteFile(empty, "");
  const std::string out = temp / "out";
  // Each input goes through both kinds of target. The streams are created inside the lambdas, so
  // each call gets one that has not been read yet.
  struct Case {
    const char* label;
    std::function<bool(ZipHelper::UnzipCallback*)> toFolder;
    std::function<bool()> toStream;
  };
  const std::vector<Case> cases = {
      {"empty file", [&](auto* cb) { return ZipHelper::UnzipFile(empty.string(), out, "", cb); },
       [&] {
         std::ostringstream sink;
         return ZipHelper::UnzipFile(empty.string(), &sink);
       }},
      {"empty stream",
       [&](auto* cb) {
         std::istringstream in("");
         return ZipHelper::UnzipFile(&in, out, "", cb);
       },
       [&] {
         std::istringstream in("");
         std::ostringstream sink;
         return ZipHelper::UnzipFile(&in, &sink);
       }},
      {"stream of a file that did not open",
       [&](auto* cb) {
         // Opening a file that does not exist throws nothing; it only leaves the stream in a
         // failed state, which UnzipFile has to notice.
         std::ifstream in(temp.path() / "missing.zip", std::ios::binary);
         return ZipHelper::UnzipFile(&in, out, "", cb);
       },
       [&] {
         std::ifstream in(temp.path() / "missing.zip", std::ios::binary);
         std::ostringstream sink;
         return ZipHelper::UnzipFile(&in, &sink);
       }},
      {"stream that failed earlier",
       [&](auto* cb) {
         std::istringstream in(MakeZipBytes({{"a.bin", "abc"}}));
         // The bytes are a complete archive, so it is the state of the stream alone that must make
         // the call fail.
         in.setstate(std::ios::badbit);
         return ZipHelper::UnzipFile(&in, out, "", cb);
       },
       [&] {
         std::istringstream in(MakeZipBytes({{"a.bin", "abc"}}));
         in.setstate(std::ios::badbit);
         std::ostringstream sink;
         return ZipHelper::UnzipFile(&in, &sink);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::log::Capture log;
    RecordingCallback callback;
    EXPECT_FALSE(c.toFolder(&callback));
    ASSERT_EQ(callback.finishes.size(), 1u);
    EXPECT_FALSE(callback.finishes[0].first);
    EXPECT_EQ(callback.finishes[0].second.rfind("[ZipHelper.UnzipFile]: ", 0), 0u);
    EXPECT_FALSE(c.toStream());
    // One error for the folder call and one for the stream call.
    EXPECT_EQ(log.count(platform::log::Level::Error), 2);
  }
}

TEST(ZipHelperZip, EmptyListWritesAnEmptyArchiveAndLinkedFoldersAreNotFollowed) {
  TempFolder temp;
  ASSERT_TRUE(ZipHelper::Zip({}, temp / "empty.zip"));
  int code = 0;
  // Opened here directly, because ListArchive returns an empty list for an archive it cannot open
  // and so could not tell the two apart.
  zip_t* opened = zip_open((temp / "empty.zip").c_str(), ZIP_RDONLY, &code);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(zip_get_num_entries(opened, 0), 0);
  zip_discard(opened);

  // A folder that links to itself would never end.
  WriteFile(temp.path() / "d/a.txt", "a");
  // The link points to the folder that contains it, so following it would lead to d/loop/loop and
  // so on.
  fs::create_directory_symlink(temp.path() / "d", temp.path() / "d/loop");
  ASSERT_TRUE(ZipHelper::Zip({temp / "d"}, temp / "loop.zip"));
  std::vector<std::string> names;
  for (const ArchiveEntry& entry : ListArchive(temp.path() / "loop.zip")) names.push_back(entry.name);
  // The link is left out entirely and gets no folder entry of its own, yet the run still succeeds.
  EXPECT_EQ(names, (std::vector<std::string>{"d/", "d/a.txt"}));
}

}  // namespace
