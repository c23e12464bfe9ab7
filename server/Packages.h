// The story packages the server offers: the build's content/packages folder with its
// packages.json (written by tools/story_pack), read once at start.
//
//   Packages packages = Packages::load("build/ci/content/packages");
//   const PackageFile* file = packages.file("1001_all_<md5>.zip");   // only listed files
//
// A missing folder or list gives no packages (chapter material then answers "resource error");
// a list that does not read is an error naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

class PackagesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PackageFile {
  std::string file;  // the file name in the folder
  std::string md5;
  std::int64_t size = 0;
};

// One option of a chapter as the server knows it: its choice point, its price and the item it
// applies (the reader reports the same pair with the choice; none: "" and 0).
struct ChapterOption {
  int group = 0;
  int price = 0;  // diamonds; 0: free
  std::string itemType;
  int itemId = 0;
};

struct ChapterPackages {
  PackageFile all;   // the chapter's full material
  PackageFile part;  // the small package of a first chapter, the increment of a later one
  std::map<int, ChapterOption> options;  // by option id: the server's own price list
};

struct BookPackages {
  std::string version;
  int lead = 0;  // the lead role's id
  PackageFile text;
  std::map<int, ChapterPackages> chapters;  // by chapter id
  std::optional<PackageFile> effect;  // the details page's animated background, when it has one
};

class Packages {
 public:
  Packages() = default;
  static Packages load(const std::filesystem::path& folder);
  static Packages parse(std::string_view json, const std::filesystem::path& folder);

  const BookPackages* book(std::int64_t bookId) const;
  // An option of a chapter of a book, or null when the list does not know it.
  const ChapterOption* option(std::int64_t bookId, std::int64_t chapterId, std::int64_t optionId) const;
  // A file the list names, or null: names never become paths otherwise.
  const PackageFile* file(std::string_view name) const;
  std::filesystem::path pathOf(const PackageFile& file) const { return m_folder / file.file; }
  bool empty() const { return m_books.empty(); }

  // Test control: the MD5 and size the answers give for a listed file (false when it is not
  // listed), and back to what the list says. Callers serialise these with the answers.
  bool setReported(std::string_view name, const std::string& md5, std::int64_t size);
  void restoreReported();

 private:
  void applyToBooks(const PackageFile& file);

  std::filesystem::path m_folder;
  std::map<int, BookPackages> m_books;
  std::map<std::string, PackageFile, std::less<>> m_files;
  std::map<std::string, PackageFile, std::less<>> m_listed;  // the list's own values of changed files
};

// "content/packages" in the program's folder or one of its ancestors; empty when none.
std::filesystem::path findPackagesNear(const std::filesystem::path& programFolder);

}  // namespace server
