/*
 * Covers path text handling and folder operations. The first tests work mainly on strings, through
 * tables of inputs and expected results, while the fixture tests at the end build small trees in a
 * temporary folder and check what is on disk after each call. Log output is captured where a call
 * is expected to report a problem or to stay silent. Several tests run their steps on one tree, so
 * the order of the lines matters: later expectations rely on what earlier calls created or
 * removed.
 */
#include "helpers/PathHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/TempFolder.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace Quorvel {
namespace {

using platform::log::Capture;
using platform::log::Level;
using testing::TempFolder;

// Strips the temporary folder's changing prefix so that listings can be compared with fixed text.
// Order and duplicates are kept, because the tests check both.
std::vector<std::string> Relative(const TempFolder& dir, const std::vector<std::string>& files) {
  std::vector<std::string> out;
  for (const std::string& file : files) out.push_back(fs::path(file).lexically_relative(dir.path()).string());
  return out;
}

TEST(PathHelperCombine, TableOfCases) {
  struct Case {
    std::vector<std::string_view> parts;
    const char* expected;
  };
  // Backslashes become slashes, and parts are joined with one slash after a slash at either side
  // of the joint is dropped: "a/", "/b/" and "c" give "a/b/c". A single part gets a closing slash,
  // and a last part keeps its own.
  const std::vector<Case> cases = {
      {{"a"}, "a/"},
      {{"a/"}, "a/"},
      {{"a", "b"}, "a/b"},
      {{"a\\b", "c"}, "a/b/c"},
      {{"a/", "/b/", "c"}, "a/b/c"},
      {{"a", "b", "c/"}, "a/b/c/"},
      {{"a//x", "b"}, "a//x/b"},      // a doubled separator inside a part survives
      {{"a", "/", "c"}, "a//c"},      // a middle part of just "/" doubles the separator
      {{"", "b"}, "/b"},
      {{"a", ""}, "a/"},
      {{"root", "//two"}, "root//two"},  // only one leading separator goes
      {{"C:\\books", "12\\data_s", "12001_chat"}, "C:/books/12/data_s/12001_chat"},
      {{"https://host/", "v1/user/get_user_info"}, "https://host/v1/user/get_user_info"},
  };
  for (const Case& c : cases) {
    Capture capture;
    EXPECT_EQ(PathHelper::CombinePath(std::span<const std::string_view>(c.parts)), c.expected) << c.expected;
    EXPECT_EQ(capture.count(Level::Error), 0);
  }
  const std::vector<std::string> owned{"x", "y"};
  EXPECT_EQ(PathHelper::CombinePath(std::span<const std::string>(owned)), "x/y");
  Capture capture;
  // No parts at all is a caller's mistake: the result is empty and one error is logged.
  EXPECT_EQ(PathHelper::CombinePath(std::span<const std::string_view>()), "");
  EXPECT_EQ(capture.count(Level::Error), 1);
  EXPECT_TRUE(capture.contains("CombinePath paths is empty"));
}

TEST(PathHelperTexts, Extensions) {
  struct Case {
    const char* path;
    const char* withPoint;
    const char* withoutPoint;
    const char* withoutExtension;
  };
  // The extension starts at the last dot of the file name, so "y.tar.gz" yields ".gz". A dot in a
  // folder name does not count, and a name ending in a dot has no extension.
  const Case cases[] = {
      {"a/b.png", ".png", "png", "a/b"},
      {"x/y.tar.gz", ".gz", "gz", "x/y.tar"},
      {"a.data/b.data", ".data", "data", "a/b"},  // every occurrence of the extension goes
      {"a.dir/file", "", "", "a.dir/file"},
      {"noext", "", "", "noext"},
      {"trailing.", "", "", "trailing."},
      {"dir\\pic.jpg", ".jpg", "jpg", "dir\\pic"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathHelper::GetExtensionWithPoint(c.path), c.withPoint) << c.path;
    EXPECT_EQ(PathHelper::GetExtensionWithoutPoint(c.path), c.withoutPoint) << c.path;
    EXPECT_EQ(PathHelper::GetPathWithoutExtension(c.path), c.withoutExtension) << c.path;
  }
}

TEST(PathHelperTexts, ResourceAndNamePaths) {
  // Keeps what follows the Resources folder, without leading slashes and without the extension. A
  // path outside such a folder gives an empty string.
  EXPECT_EQ(PathHelper::GetResourcePathFromAssetPath("Assets/Resources/UI/a.png"), "UI/a");
  EXPECT_EQ(PathHelper::GetResourcePathFromAssetPath("Assets/Resources//UI/b"), "UI/b");
  EXPECT_EQ(PathHelper::GetResourcePathFromAssetPath("Assets/GameMain/UI/a.png"), "");
  // Both kinds of separator become underscores and letters become lower case; the dot stays.
  // Spaces around the text are trimmed, as the next line shows.
  EXPECT_EQ(PathHelper::PathToNameString("UI/Icons\\A.png"), "ui_icons_a.png");
  EXPECT_EQ(PathHelper::PathToNameString("  Spaced/NAME "), "spaced_name");
}

TEST(PathHelperTexts, SafeNamesAndContainment) {
  for (const char* good : {"0123abcdef", "chapter_1.xml", "a-b.C"}) EXPECT_TRUE(PathHelper::IsSafeFileName(good)) << good;
  // Beyond separators and the dot names, spaces, line breaks and bytes outside ASCII are refused
  // too.
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "a b", "\xC3\xA9", "x\n"}) {
    EXPECT_FALSE(PathHelper::IsSafeFileName(bad)) << bad;
  }
  TempFolder dir;
  const std::string root = dir / "root";
  fs::create_directories(root);
  fs::create_directories(dir.path() / "outside");
  // The link lies inside root but leads out of it. Comparing path text alone would accept
  // root/escape/file, so the check has to follow links.
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "root/escape");
  struct Case {
    std::string path;
    bool under;
  };
  // Root counts as being under itself. "rootless" starts with the same letters but is another
  // folder, so whole path components must be compared, and ".." must be resolved first:
  // root/a/../../x ends up beside root. The files named here need not exist.
  const std::vector<Case> cases = {
      {root + "/a/b.txt", true},  {root, true},
      {root + "/../x", false},    {root + "/a/../../x", false},
      {dir / "rootless", false},  {root + "/escape/file", false},
      {"/etc/passwd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PathHelper::IsPathUnder(root, c.path), c.under) << c.path;
}

TEST(PathHelperRoots, DerivedRootsFollowTheEngineFolders) {
  // The folders are given in the order streaming, data, persistent and temporary cache. The temp
  // and Share paths checked last are both derived from the persistent folder, not from the cache.
  PathHelper::SetEngineFolders({"/pkg/streaming", "/pkg/data", "/home/r/.local/share/quorvel", "/tmp/qc"});
  EXPECT_EQ(PathHelper::StreamingAssetsPath(), "/pkg/streaming");
  EXPECT_EQ(PathHelper::AssetsPath(), "/pkg/data");
  EXPECT_EQ(PathHelper::PersistentDataPath(), "/home/r/.local/share/quorvel");
  EXPECT_EQ(PathHelper::TemporaryCachePath(), "/tmp/qc");
  EXPECT_EQ(PathHelper::TempPath(), "/home/r/.local/share/quorvel/temp");
  EXPECT_EQ(PathHelper::SharePath(), "/home/r/.local/share/quorvel/Share");
}

// GoogleTest builds a new fixture for each test, so every test starts with its own temporary
// folder and sees no files from another.
class PathHelperFolders : public ::testing::Test {
 protected:
  TempFolder dir;
};

TEST_F(PathHelperFolders, MakeRelativePath) {
  dir.write("base/sub/deep/f.txt", "f");
  dir.write("base/top.txt", "t");
  dir.write("other/o.txt", "o");
  struct Case {
    std::string from;
    std::string to;
    const char* expected;
  };
  // A starting path that is a file counts from its folder: from base/top.txt, base/sub is just
  // "sub". From base/sub to other/o.txt the path climbs two levels, out of sub and out of base.
  // Equal paths and an empty start give an empty result.
  const std::vector<Case> cases = {
      {dir / "base", dir / "base/top.txt", "/top.txt"},
      {dir / "base", dir / "base/sub/deep/f.txt", "sub/deep/f.txt"},
      {dir / "base/top.txt", dir / "base/sub", "sub"},
      {dir / "base/sub", dir / "other/o.txt", "../../other/o.txt"},
      {dir / "base", dir / "base", ""},
      {"", dir / "base", ""},
  };
  for (const Case& c : cases) {
    Capture capture;
    EXPECT_EQ(PathHelper::MakeRelativePath(c.from, c.to), c.expected) << c.from << " -> " << c.to;
    // A line is logged for each call, including those with an empty result.
    EXPECT_TRUE(capture.contains("MakeRelativePath ")) << capture.text();
  }
}

TEST_F(PathHelperFolders, ListingFiles) {
  dir.write("f/b.png", "");
  dir.write("f/a.png", "");
  dir.write("f/c.jpg", "");
  dir.write("f/sub/d.png", "");
  dir.write("f/sub/inner/e.png", "");
  const std::string folder = dir / "f";
  // The files were written with b before a, so this also checks that the result is sorted. The
  // pattern is matched against the file name alone, which is why "*.png" finds files in subfolders
  // when recursion is on.
  EXPECT_EQ(Relative(dir, PathHelper::GetFilesInDirectory(folder, "*.png", false)),
            (std::vector<std::string>{"f/a.png", "f/b.png"}));
  EXPECT_EQ(Relative(dir, PathHelper::GetFilesInDirectory(folder, "*.png", true)),
            (std::vector<std::string>{"f/a.png", "f/b.png", "f/sub/d.png", "f/sub/inner/e.png"}));
  EXPECT_EQ(Relative(dir, PathHelper::GetFilesInDirectory(folder, "?.jpg", true)), (std::vector<std::string>{"f/c.jpg"}));
  // A blank pattern matches nothing; it is not taken as "all files".
  EXPECT_TRUE(PathHelper::GetFilesInDirectory(folder, "  ", true).empty());
  Capture capture;
  EXPECT_TRUE(PathHelper::GetFilesInDirectory(dir / "f/a.png", "*", true).empty());
  EXPECT_EQ(capture.count(Level::Error), 0);  // the text form stays silent

  // A file that matches two patterns is listed twice.
  EXPECT_EQ(Relative(dir, PathHelper::GetMultiFilesInDirectory(folder, {"a.*", "*.png"}, false)),
            (std::vector<std::string>{"f/a.png", "f/a.png", "f/b.png"}));
  // Unlike the single-pattern listing above, this one reports a path that is not a folder, though
  // it still returns an empty list.
  EXPECT_TRUE(PathHelper::GetMultiFilesInDirectory(dir / "nothing", {"*"}, true).empty());
  EXPECT_TRUE(capture.contains("GetMultiFilesInDirectory path is not directory : "));
}

TEST_F(PathHelperFolders, DeletingMatchingFiles) {
  dir.write("d/a.tmp", "");
  dir.write("d/keep.txt", "");
  dir.write("d/sub/b.tmp", "");
  // The first pass must leave the subfolder alone, so that the recursive pass has something left
  // to delete. The .txt file shows that the pattern is respected in both.
  PathHelper::DeleteFilesInDirectory(dir / "d", "*.tmp", false);
  EXPECT_FALSE(fs::exists(dir / "d/a.tmp"));
  EXPECT_TRUE(fs::exists(dir / "d/sub/b.tmp"));
  PathHelper::DeleteFilesInDirectory(dir / "d", "*.tmp", true);
  EXPECT_FALSE(fs::exists(dir / "d/sub/b.tmp"));
  EXPECT_TRUE(fs::exists(dir / "d/keep.txt"));
  Capture capture;
  // A missing folder is logged and does not throw.
  PathHelper::DeleteFilesInDirectory(dir / "absent", "*", true);
  EXPECT_TRUE(capture.contains("DeleteFilesInDirectory path is not directory : "));
}

TEST_F(PathHelperFolders, CreatingAndDeletingFolders) {
  PathHelper::DirectoryCreate(dir / "one/two", true);
  EXPECT_TRUE(fs::is_directory(dir / "one/two"));
  // The parent x does not exist, and without the recursive flag it is not created on the way.
  EXPECT_THROW(PathHelper::DirectoryCreate(dir / "x/y", false), fs::filesystem_error);
  PathHelper::DirectoryTouch(dir / "t/u");
  EXPECT_TRUE(fs::is_directory(dir / "t/u"));

  dir.write("one/file.txt", "");
  // Without the recursive flag a folder that still has content is refused, and it has to survive
  // for the steps that follow.
  EXPECT_THROW(PathHelper::DirectoryDelete(dir / "one", false), fs::filesystem_error);
  const std::string locked = dir.write("one/two/locked.txt", "");
  // A read-only file must not stop a recursive delete, which matters on systems where that
  // attribute blocks removal.
  fs::permissions(locked, fs::perms::owner_read);
  PathHelper::DirectoryDelete(dir / "one", true);
  EXPECT_FALSE(fs::exists(dir / "one"));
  // Deleting a folder that was never there is silently accepted; an exception here would fail the
  // test.
  PathHelper::DirectoryDelete(dir / "never", true);

  EXPECT_TRUE(PathHelper::IsEmptyDirectory(dir / "t"));  // only empty folders inside
  dir.write("t/u/f", "");
  // One file at any depth is enough to make the folder count as not empty.
  EXPECT_FALSE(PathHelper::IsEmptyDirectory(dir / "t"));
  EXPECT_FALSE(PathHelper::IsEmptyDirectory(dir / "t/u/f"));
  EXPECT_FALSE(PathHelper::IsDirectory(dir / "t/u/f"));
  EXPECT_FALSE(PathHelper::IsDirectory(""));
}

TEST_F(PathHelperFolders, CopyingMovingAndAssetFolders) {
  dir.write("src/a.txt", "A");
  dir.write("src/n/b.txt", "B");
  // The target already holds a file with the same relative path, so the copy has to merge into an
  // existing tree and replace "old" with "B".
  dir.write("dst/n/b.txt", "old");
  PathHelper::DirectoryCopy(dir / "src", dir / "dst");
  EXPECT_EQ(TempFolder::read(dir / "dst/a.txt"), "A");
  EXPECT_EQ(TempFolder::read(dir / "dst/n/b.txt"), "B");
  EXPECT_TRUE(fs::exists(dir / "src/a.txt"));

  PathHelper::DirectoryMove(dir / "src", dir / "moved");
  EXPECT_FALSE(fs::exists(dir / "src"));
  EXPECT_EQ(TempFolder::read(dir / "moved/n/b.txt"), "B");
  // A missing source neither throws nor leaves an empty target folder behind.
  PathHelper::DirectoryCopy(dir / "absent", dir / "nowhere");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));

  // The .meta file sits beside the folder, not inside it, so removing the folder alone would leave
  // it orphaned.
  dir.write("moved.meta", "meta");
  PathHelper::DeleteAssetDirectory(dir / "moved");
  EXPECT_FALSE(fs::exists(dir / "moved"));
  EXPECT_FALSE(fs::exists(dir / "moved.meta"));
}

}  // namespace
}  // namespace Quorvel
