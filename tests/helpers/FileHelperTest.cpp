#include "helpers/FileHelper.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "helpers/PathHelper.h"
#include "helpers/TempFolder.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace Quorvel {
namespace {

using platform::log::Capture;
using platform::log::Level;
using testing::TempFolder;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FileHelperTest : public ::testing::Test {
 protected:
  TempFolder dir;
};

TEST_F(FileHelperTest, SafeOperationsOnMissingFilesNeverThrowAndDoNotLog) {
  const std::string missing = dir / "nope/never.bin";
  Capture capture;
  EXPECT_TRUE(FileHelper::SafeDeleteFile(missing));
  EXPECT_TRUE(FileHelper::SafeDeleteDir(dir / "nope"));
  EXPECT_TRUE(FileHelper::SafeRenameFile(missing, dir / "other.bin"));
  EXPECT_FALSE(FileHelper::SafeCopyFile(missing, dir / "other.bin"));
  EXPECT_FALSE(FileHelper::SafeReadAllBytes(missing).has_value());
  EXPECT_FALSE(FileHelper::SafeReadAllLines(missing).has_value());
  EXPECT_FALSE(FileHelper::SafeReadAllText(missing).has_value());
  EXPECT_FALSE(FileHelper::SafeWriteAllBytes("", ToBytes("x")));
  EXPECT_FALSE(FileHelper::SafeWriteAllText("", "x"));
  EXPECT_FALSE(FileHelper::SafeRenameFile("", dir / "x"));
  EXPECT_TRUE(FileHelper::SafeClearDir(""));
  EXPECT_EQ(capture.count(Level::Error), 0);
  EXPECT_FALSE(fs::exists(dir / "other.bin"));
}

TEST_F(FileHelperTest, SafeWritesAndDeletesClearReadOnlyAttributes) {
  const std::string target = dir.write("ro/target.txt", "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(FileHelper::SafeWriteAllText(target, "new"));
  EXPECT_EQ(TempFolder::read(target), "new");

  const std::string source = dir.write("source.txt", "copied");
  fs::permissions(target, fs::perms::owner_read);
  EXPECT_TRUE(FileHelper::SafeCopyFile(source, target));
  EXPECT_EQ(TempFolder::read(target), "copied");

  fs::permissions(target, fs::perms::owner_read);
  EXPECT_TRUE(FileHelper::SafeDeleteFile(target));
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(FileHelperTest, SafeOperationsReportFailuresWithOneErrorLine) {
  const std::string blocker = dir.write("blocker", "a plain file");
  const std::string under = blocker + "/child.txt";  // a file cannot hold files
  struct Case {
    const char* prefix;
    std::function<bool()> call;
  };
  const std::vector<Case> cases = {
      {"SafeWriteAllBytes failed! path = ", [&] { return FileHelper::SafeWriteAllBytes(under, ToBytes("x")); }},
      {"SafeWriteAllLines failed! path = ",
       [&] { return FileHelper::SafeWriteAllLines(under, std::vector<std::string>{"x"}); }},
      {"SafeWriteAllText failed! path = ", [&] { return FileHelper::SafeWriteAllText(dir.path().string(), "x"); }},
      {"SafeReadAllBytes failed! path = ", [&] { return FileHelper::SafeReadAllBytes(dir.path().string()).has_value(); }},
      {"SafeReadAllLines failed! path = ", [&] { return FileHelper::SafeReadAllLines(dir.path().string()).has_value(); }},
      {"SafeReadAllText failed! path = ", [&] { return FileHelper::SafeReadAllText(dir.path().string()).has_value(); }},
      {"SafeClearDir failed! path = ", [&] { return FileHelper::SafeClearDir(under); }},
      {"SafeCopyFile failed! formFile = ", [&] { return FileHelper::SafeCopyFile(blocker, under); }},
      {"SafeRenameFile failed! path = ", [&] { return FileHelper::SafeRenameFile(blocker, under); }},
  };
  for (const Case& c : cases) {
    Capture capture;
    bool result = true;
    EXPECT_NO_THROW(result = c.call()) << c.prefix;
    EXPECT_FALSE(result) << c.prefix;
    EXPECT_EQ(capture.count(Level::Error), 1) << c.prefix;
    EXPECT_TRUE(capture.contains(c.prefix)) << capture.text();
  }
  EXPECT_EQ(TempFolder::read(blocker), "a plain file");
}

TEST_F(FileHelperTest, SafeWriteOnReadOnlyFileSystemFails) {
  if (!fs::exists("/proc/version")) GTEST_SKIP() << "no /proc here";
  Capture capture;
  EXPECT_FALSE(FileHelper::SafeWriteAllText("/proc/version", "x"));
  EXPECT_FALSE(FileHelper::SafeDeleteFile("/proc/version"));
  EXPECT_EQ(capture.count(Level::Error), 2);
}

// A write that fails halfway (the disk is full; also for the super-user, who is not bound by a
// read-only folder) keeps the old content and leaves no temporary file; one where a folder should
// be fails before writing anything.
TEST_F(FileHelperTest, FailedWritesKeepTheOldContentAndLeaveNoTemporaryFile) {
  const std::string target = dir.write("kept/data.bin", "precious");
  const std::string longer(4096, 'r');
  const std::string big = dir.write("big.bin", longer);
  struct Case {
    const char* name;
    std::function<bool()> write;
  };
  const std::vector<Case> cases = {
      {"SafeWriteAllBytes", [&] { return FileHelper::SafeWriteAllBytes(target, ToBytes(longer)); }},
      {"SafeWriteAllText", [&] { return FileHelper::SafeWriteAllText(target, longer); }},
      {"SafeWriteAllLines", [&] { return FileHelper::SafeWriteAllLines(target, std::vector<std::string>{longer}); }},
      {"SafeCopyFile", [&] { return FileHelper::SafeCopyFile(big, target); }},
      {"WriteAllBytes", [&] {
         try {
           FileHelper::WriteAllBytes(target, ToBytes(longer));
           return true;
         } catch (const fs::filesystem_error&) {
           return false;
         }
       }},
  };
  for (const Case& c : cases) {
    Capture capture;
    bool written = true;
    {
      testsupport::FullDisk full;
      ASSERT_TRUE(full.active());
      written = c.write();
    }
    EXPECT_FALSE(written) << c.name;
    EXPECT_LE(capture.count(Level::Error), 1) << c.name;
    EXPECT_EQ(TempFolder::read(target), "precious") << c.name;
    EXPECT_EQ(Entries(dir.path() / "kept"), std::vector<std::string>{"data.bin"}) << c.name;
  }

  const std::string blocker = dir.write("blocker", "a file where a folder should be");
  Capture capture;
  EXPECT_FALSE(FileHelper::SafeWriteAllBytes(blocker + "/data.bin", ToBytes("x")));
  EXPECT_EQ(capture.count(Level::Error), 1);
  EXPECT_EQ(TempFolder::read(blocker), "a file where a folder should be");
}

// Reading changes nothing, so a read-only file or folder reads like any other.
TEST_F(FileHelperTest, ReadingNeverChangesAFileOrItsMode) {
  const std::string file = dir.write("ro/data.txt", "line one\nline two\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  const auto before = fs::last_write_time(file);
  EXPECT_EQ(FileHelper::SafeReadAllBytes(file), ToBytes("line one\nline two\n"));
  EXPECT_EQ(FileHelper::SafeReadAllText(file), "line one\nline two\n");
  EXPECT_EQ(FileHelper::SafeReadAllLines(file), (std::vector<std::string>{"line one", "line two"}));
  EXPECT_EQ(FileHelper::ReadAllBytes(file), ToBytes("line one\nline two\n"));
  EXPECT_EQ(FileHelper::GenMd5Str(file).size(), 32u);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(fs::status(dir.path() / "ro").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(fs::last_write_time(file), before);

  // A file nobody may read keeps its mode: the read fails (one error line) unless permissions
  // do not bind this user.
  fs::permissions(file, fs::perms::none);
  Capture capture;
  const auto bytes = FileHelper::SafeReadAllBytes(file);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::none);
  if (::geteuid() == 0) {
    EXPECT_TRUE(bytes.has_value());
  } else {
    EXPECT_FALSE(bytes.has_value());
    EXPECT_EQ(capture.count(Level::Error), 1);
  }
}

TEST_F(FileHelperTest, RewritesLeaveNoTemporaryFilesAndKeepPermissions) {
  const std::string target = dir.write("secret.bin", "v1");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(FileHelper::SafeWriteAllBytes(target, ToBytes("v2")));
  FileHelper::WriteAllBytes(target, ToBytes("v3"));
  ASSERT_TRUE(FileHelper::SafeCopyFile(dir.write("src.bin", "v4"), target));
  EXPECT_EQ(TempFolder::read(target), "v4");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"secret.bin", "src.bin"}));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(FileHelper::SafeWriteAllBytes(target, ToBytes("v5")));
  FileHelper::WriteAllText(target, "v6");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileHelperTest, SafeRenameRefusesAnExistingDestination) {
  const std::string a = dir.write("a.txt", "A");
  const std::string b = dir.write("b.txt", "B");
  Capture capture;
  EXPECT_FALSE(FileHelper::SafeRenameFile(a, b));
  EXPECT_EQ(capture.count(Level::Error), 1);
  EXPECT_EQ(TempFolder::read(a), "A");
  EXPECT_EQ(TempFolder::read(b), "B");
  EXPECT_TRUE(FileHelper::SafeRenameFile(a, dir / "c.txt"));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(TempFolder::read(dir / "c.txt"), "A");
}

TEST_F(FileHelperTest, SafeWriteAndReadRoundTrips) {
  const std::string bytesPath = dir / "deep/er/data.bin";
  const Bytes data{0, 1, 2, 255, 0};
  ASSERT_TRUE(FileHelper::SafeWriteAllBytes(bytesPath, data));
  EXPECT_EQ(FileHelper::SafeReadAllBytes(bytesPath), data);

  const std::string linesPath = dir / "lines.txt";
  ASSERT_TRUE(FileHelper::SafeWriteAllLines(linesPath, std::vector<std::string>{"one", "", "three"}));
  EXPECT_EQ(TempFolder::read(linesPath), "one\n\nthree\n");
  EXPECT_EQ(FileHelper::SafeReadAllLines(linesPath), (std::vector<std::string>{"one", "", "three"}));

  const std::string textPath = dir / "text.txt";
  ASSERT_TRUE(FileHelper::SafeWriteAllText(textPath, "h\xC3\xA9llo"));
  EXPECT_EQ(TempFolder::read(textPath), "h\xC3\xA9llo");  // no byte-order mark
  EXPECT_EQ(FileHelper::SafeReadAllText(textPath), "h\xC3\xA9llo");
}

TEST_F(FileHelperTest, TextReadingHonoursByteOrderMarksAndLineBreaks) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"utf8-bom", "\xEF\xBB\xBF" "a\r\nb\rc\n", {"a", "b", "c"}},
      {"utf16le", std::string("\xFF\xFE" "a\0\n\0\xE9\0", 8), {"a", "\xC3\xA9"}},
      {"utf16be", std::string("\xFE\xFF\0x\0\n\0y", 8), {"x", "y"}},
      {"plain", "no break", {"no break"}},
      {"malformed", "ok\xFF!", {"ok\xEF\xBF\xBD!"}},
  };
  for (const Case& c : cases) {
    const std::string file = dir.write(c.name, c.content);
    EXPECT_EQ(FileHelper::SafeReadAllLines(file), c.lines) << c.name;
    EXPECT_EQ(FileHelper::ReadAllLines(file), c.lines) << c.name;
  }
  EXPECT_EQ(FileHelper::SafeReadAllText(dir / "utf8-bom"), "a\r\nb\rc\n");
}

TEST_F(FileHelperTest, SafeFolderOperations) {
  dir.write("tree/a.txt", "a");
  dir.write("tree/sub/b.txt", "b");
  const std::string locked = dir.write("tree/sub/locked.txt", "c");
  fs::permissions(locked, fs::perms::owner_read);
  EXPECT_TRUE(FileHelper::SafeClearDir(dir / "tree"));
  EXPECT_TRUE(fs::is_directory(dir / "tree"));
  EXPECT_TRUE(fs::is_empty(dir / "tree"));
  EXPECT_TRUE(FileHelper::SafeDeleteDir(dir / "tree"));
  EXPECT_FALSE(fs::exists(dir / "tree"));
  EXPECT_TRUE(FileHelper::SafeClearDir(dir / "fresh/one"));
  EXPECT_TRUE(fs::is_directory(dir / "fresh/one"));
}

TEST_F(FileHelperTest, RecursiveDeletesDoNotFollowLinks) {
  const std::string outside = dir.write("outside/keep.txt", "keep");
  dir.write("doomed/own.txt", "x");
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "doomed/link");
  fs::create_symlink(outside, dir.path() / "doomed/file-link");
  EXPECT_TRUE(FileHelper::SafeDeleteDir(dir / "doomed"));
  EXPECT_FALSE(fs::exists(dir / "doomed"));
  EXPECT_EQ(TempFolder::read(outside), "keep");

  // A link given as the folder itself goes as a link.
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "alias");
  EXPECT_TRUE(FileHelper::SafeDeleteDir(dir / "alias"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "alias")));
  EXPECT_EQ(TempFolder::read(outside), "keep");
}

TEST_F(FileHelperTest, SizesAndDigests) {
  EXPECT_EQ(FileHelper::GetFileLength(dir / "missing"), 0);
  EXPECT_EQ(FileHelper::GetDirectoryLength(dir / "missing"), 0);
  dir.write("sizes/a", "12345");
  dir.write("sizes/n/b", "123");
  dir.write("sizes/n/m/c", "1");
  fs::create_directory_symlink(dir.path() / "sizes/n", dir.path() / "sizes/loop");
  EXPECT_EQ(FileHelper::GetFileLength(dir / "sizes/a"), 5);
  EXPECT_EQ(FileHelper::GetDirectoryLength(dir / "sizes"), 9);

  EXPECT_EQ(FileHelper::GenMd5Str(dir / "missing"), "");
  EXPECT_EQ(FileHelper::GenMd5Str(dir.write("empty", "")), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(FileHelper::GenMd5Str(dir.write("abc", "abc")), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(FileHelper::GenMd5Str(dir.path().string()), "");
}

TEST_F(FileHelperTest, CreatingFolders) {
  FileHelper::CheckFileAndCreateDirWhenNeeded(dir / "x/y/z.txt");
  EXPECT_TRUE(fs::is_directory(dir / "x/y"));
  EXPECT_FALSE(fs::exists(dir / "x/y/z.txt"));
  FileHelper::CheckFileAndCreateDirWhenNeeded("");
  FileHelper::CheckFileAndCreateDirWhenNeeded("bare-name.txt");
  FileHelper::CheckDirAndCreateWhenNeeded(dir / "p/q");
  EXPECT_TRUE(fs::is_directory(dir / "p/q"));
  EXPECT_THROW(FileHelper::CheckDirAndCreateWhenNeeded(dir.write("f", "") + "/sub"), fs::filesystem_error);
}

TEST_F(FileHelperTest, PlainReadsAndWrites) {
  EXPECT_FALSE(FileHelper::ReadAllBytes(dir / "missing").has_value());
  EXPECT_FALSE(FileHelper::ReadAllLines(dir / "missing").has_value());
  EXPECT_THROW(FileHelper::ReadFileAllText(dir / "made/missing.txt"), fs::filesystem_error);
  EXPECT_TRUE(fs::is_directory(dir / "made"));  // the folder is created before the read

  FileHelper::WriteAllText(dir / "w/text.txt", "hi");
  EXPECT_EQ(TempFolder::read(dir / "w/text.txt"), "\xEF\xBB\xBFhi");
  EXPECT_EQ(FileHelper::ReadFileAllText(dir / "w/text.txt"), "hi");
  FileHelper::WriteAllLines(dir / "w/lines.txt", std::vector<std::string>{"a", "b"});
  EXPECT_EQ(TempFolder::read(dir / "w/lines.txt"), "a\nb\n");
  FileHelper::WriteAllBytes(dir / "w/bytes.bin", ToBytes("raw"));
  EXPECT_EQ(FileHelper::ReadAllBytes(dir / "w/bytes.bin"), ToBytes("raw"));
  EXPECT_THROW(FileHelper::WriteAllBytes(dir.path().string(), ToBytes("x")), fs::filesystem_error);
}

TEST_F(FileHelperTest, Appending) {
  const Bytes data = ToBytes("abcdef");
  const std::string file = dir / "append.bin";
  struct Case {
    int offset;
    int count;
  };
  for (const Case& c : {Case{4, 3}, Case{-1, 2}, Case{0, -1}, Case{7, 0}}) {
    FileHelper::AppendBytes(file, data, c.offset, c.count);
    EXPECT_FALSE(fs::exists(file)) << c.offset << "," << c.count;
  }
  FileHelper::AppendAllBytes(file, ToBytes("xy"));
  FileHelper::AppendBytes(file, data, 2, 3);
  FileHelper::AppendBytes(file, data, 6, 0);
  EXPECT_EQ(TempFolder::read(file), "xycde");
}

TEST_F(FileHelperTest, InternalCopyToCopiesEverything) {
  const std::string text(10000, 'q');
  for (int size : {1, 7, 4096, 20000}) {
    std::istringstream in(text);
    std::ostringstream out;
    FileHelper::InternalCopyTo(in, out, size);
    EXPECT_EQ(out.str(), text) << size;
  }
  std::istringstream in("x");
  std::ostringstream out;
  EXPECT_THROW(FileHelper::InternalCopyTo(in, out, 0), std::invalid_argument);
}

TEST_F(FileHelperTest, CopyMoveRenameAndReplace) {
  const std::string a = dir.write("a.txt", "A");
  FileHelper::FileCopy(dir / "missing", dir / "never");
  EXPECT_FALSE(fs::exists(dir / "never"));
  FileHelper::FileCopy(a, dir / "copy/a.txt");
  EXPECT_EQ(TempFolder::read(dir / "copy/a.txt"), "A");
  FileHelper::FileCopy(a, a);  // onto itself: the content stays
  EXPECT_EQ(TempFolder::read(a), "A");

  FileHelper::FileMove(a, "no-folder-part.txt");
  EXPECT_TRUE(fs::exists(a));
  FileHelper::FileMove(a, a);
  EXPECT_EQ(TempFolder::read(a), "A");
  dir.write("moved/b.txt", "old");
  FileHelper::FileMove(a, dir / "moved/b.txt");
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(TempFolder::read(dir / "moved/b.txt"), "A");

  // Only the file's own name changes, not a folder of the same name.
  const std::string same = dir.write("name/name", "N");
  FileHelper::FileRename(same, "renamed");
  EXPECT_EQ(TempFolder::read(dir / "name/renamed"), "N");
  EXPECT_FALSE(fs::exists(dir / "renamed"));
  EXPECT_THROW(FileHelper::FileRename(dir / "name/renamed", "../escape"), std::invalid_argument);
  EXPECT_TRUE(fs::exists(dir / "name/renamed"));

  const std::string doc = dir.write("doc.txt", "one two one");
  FileHelper::FileReplaceContent(doc, "one", "1");
  EXPECT_EQ(TempFolder::read(doc), "\xEF\xBB\xBF" "1 two 1");
  FileHelper::FileReplaceContent(doc, "two", "");  // an empty replacement changes nothing
  EXPECT_EQ(FileHelper::ReadFileAllText(doc), "1 two 1");

  FileHelper::FileDelete(doc);
  FileHelper::FileDelete(doc);
  EXPECT_FALSE(fs::exists(doc));
}

TEST_F(FileHelperTest, DeleteAssetFileRemovesEmptiedFolder) {
  const std::string last = dir.write("assets/solo/pic.png", "p");
  dir.write("assets/solo/pic.meta", "m");
  dir.write("assets/solo.meta", "folder meta");
  FileHelper::DeleteAssetFile(last);
  EXPECT_FALSE(fs::exists(dir / "assets/solo"));
  EXPECT_FALSE(fs::exists(dir / "assets/solo.meta"));

  const std::string one = dir.write("assets/many/one.png", "1");
  dir.write("assets/many/two.png", "2");
  FileHelper::DeleteAssetFile(one);
  EXPECT_FALSE(fs::exists(one));
  EXPECT_TRUE(fs::exists(dir / "assets/many/two.png"));
}

TEST_F(FileHelperTest, TempFileLiesInTheTemporaryCache) {
  PathHelper::SetEngineFolders({dir / "streaming", dir / "assets", dir / "persistent", dir / "cache"});
  const std::string first = FileHelper::GetTempFileName();
  const std::string second = FileHelper::GetTempFileName();
  EXPECT_NE(first, second);
  for (const std::string& file : {first, second}) {
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(fs::path(file).parent_path(), dir.path() / "cache");
  }
  PathHelper::SetEngineFolders({"assets", "assets", dir / "gone", dir / "gone"});
}

TEST_F(FileHelperTest, ObjectsAsBytes) {
  const nlohmann::json object = {{"book", 12}, {"name", "Nora"}, {"choices", {1, 2, 3}}};
  const auto plain = FileHelper::ObjectToBytes(object, "", "");
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(*plain, nlohmann::json::to_cbor(object));  // only the bytes written
  EXPECT_EQ(FileHelper::BytesToObject(*plain, "", ""), object);

  const std::string key = "0123456789abcdef0123456789abcdef";
  const std::string iv = "fedcba9876543210";
  const auto sealed = FileHelper::ObjectToBytes(object, key, iv);
  ASSERT_TRUE(sealed.has_value());
  EXPECT_EQ(sealed->size() % 16, 0u);
  EXPECT_NE(*sealed, *plain);
  EXPECT_EQ(FileHelper::BytesToObject(*sealed, key, iv), object);

  Capture capture;
  EXPECT_FALSE(FileHelper::BytesToObject(*sealed, "ffffffffffffffffffffffffffffffff", iv).has_value());
  EXPECT_FALSE(FileHelper::BytesToObject(ToBytes("\x1c not cbor"), "", "").has_value());
  EXPECT_FALSE(FileHelper::BytesToObject(Bytes{}, "", "").has_value());
  EXPECT_FALSE(FileHelper::ObjectToBytes(object, "short", iv).has_value());
  EXPECT_GE(capture.count(Level::Error), 4);
}

// A few malformed bytes make the JSON library throw even when asked not to (a container longer
// than any can be, nesting, truncation): every one gives an empty result and one error line.
TEST_F(FileHelperTest, MalformedObjectBytesGiveNothingAndNeverAbort) {
  const std::vector<Bytes> malformed = {
      {0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // an array of 2^64 - 1 items
      {0xBB, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // a map of 2^63 - 1 pairs
      {0x81, 0x9B, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // nested, then too long
      {0x7B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'},  // a text longer than the bytes
      {0xA1, 0x01, 0x02},                                              // a key that is no text
      {0xFF},                                                          // a lone break
      Bytes(100000, 0x81),  // arrays in arrays, far deeper than any stack holds
      Bytes(4096, 0x9F),    // open-ended arrays in open-ended arrays
  };
  for (const Bytes& bytes : malformed) {
    Capture capture;
    std::optional<nlohmann::json> object;
    EXPECT_NO_THROW(object = FileHelper::BytesToObject(bytes, "", "")) << bytes.size();
    EXPECT_FALSE(object.has_value()) << bytes.size();
    EXPECT_EQ(capture.count(Level::Error), 1) << bytes.size();
  }
}

// Nesting up to the bound decodes; one level more is refused.
TEST_F(FileHelperTest, ObjectBytesDecodeUpToTheNestingBoundAndNoDeeper) {
  for (const std::size_t depth : {FileHelper::kMaxObjectDepth, FileHelper::kMaxObjectDepth + 1}) {
    Bytes bytes(depth, 0x81);
    bytes.push_back(0x01);
    Capture capture;
    const auto object = FileHelper::BytesToObject(bytes, "", "");
    EXPECT_EQ(object.has_value(), depth <= FileHelper::kMaxObjectDepth) << depth;
    if (object) {
      EXPECT_EQ(FileHelper::BytesToObject(*FileHelper::ObjectToBytes(*object, "", ""), "", ""), object);
    }
  }
}

// Failure texts of file operations tell a full disk and an unwritable one apart from anything else.
TEST_F(FileHelperTest, DiskFaultsAreToldByTheSystemsDescriptionOfTheError) {
  const auto text = [](int error) { return "cannot write 'x': " + std::generic_category().message(error); };
  const std::vector<std::pair<std::string, FileHelper::DiskFault>> cases = {
      {text(ENOSPC), FileHelper::DiskFault::Full},
      {text(EDQUOT), FileHelper::DiskFault::Full},
      {text(EFBIG), FileHelper::DiskFault::Full},
      {"filesystem error: " + text(EROFS), FileHelper::DiskFault::ReadOnly},
      {text(EACCES), FileHelper::DiskFault::ReadOnly},
      {text(EIO), FileHelper::DiskFault::None},
      {"[ZipHelper.UnzipFile]: cannot open the archive: Not a zip archive", FileHelper::DiskFault::None},
      {"", FileHelper::DiskFault::None},
  };
  for (const auto& [failure, fault] : cases) EXPECT_EQ(FileHelper::DiskFaultOf(failure), fault) << failure;
}

}  // namespace
}  // namespace Quorvel
