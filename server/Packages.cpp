/*
 * Reads packages.json into two views of the same files: m_books, by book and chapter, and m_files,
 * by file name. Each view holds its own copies, so a changed MD5 or size has to be written to
 * both, which setReported and restoreReported do through applyToBooks. The lookups return pointers
 * into these maps, so they last only as long as the Packages object and its entries.
 */
#include "server/Packages.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace server {
namespace {

using Json = nlohmann::json;

// Accepts 1 to 120 characters from letters, digits, '_', '.' and '-', with no dot in front. pathOf
// appends the name to the folder, so separators and ".." must not get through.
bool safeName(const std::string& name) {
  if (name.empty() || name.size() > 120 || name.front() == '.') return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
                    c == '-';
    if (!ok) return false;
  }
  return true;
}

PackageFile fileOf(const Json& j, const std::string& where) {
  PackageFile file;
  file.file = j.at("file").get<std::string>();
  file.md5 = j.at("md5").get<std::string>();
  file.size = j.at("size").get<std::int64_t>();
  if (!safeName(file.file)) throw PackagesError(where + ": the file name '" + file.file + "' is refused");
  return file;
}

}  // namespace

// A list that cannot be opened gives an empty object, while an empty file is opened, fails to
// parse and throws.
Packages Packages::load(const std::filesystem::path& folder) {
  const auto list = folder / "packages.json";
  std::ifstream in(list, std::ios::binary);
  if (!in) return Packages();
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), folder);
}

// Fills a local object, so an error part way through leaves the caller with nothing half loaded.
// "version", "text" and "chapters" are required for each book; "lead", "effect" and "options" may
// be absent.
Packages Packages::parse(std::string_view json, const std::filesystem::path& folder) {
  Packages packages;
  packages.m_folder = folder;
  const Json j = Json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("books")) throw PackagesError("packages.json does not read");
  try {
    for (const auto& [key, entry] : j.at("books").items()) {
      BookPackages book;
      book.version = entry.at("version").get<std::string>();
      book.lead = entry.value("lead", 0);
      book.text = fileOf(entry.at("text"), "book " + key);
      packages.m_files[book.text.file] = book.text;
      if (entry.contains("effect")) {
        book.effect = fileOf(entry.at("effect"), "book " + key);
        packages.m_files[book.effect->file] = *book.effect;
      }
      for (const auto& [chapterKey, chapter] : entry.at("chapters").items()) {
        ChapterPackages c{fileOf(chapter.at("all"), "chapter " + chapterKey), fileOf(chapter.at("part"), "chapter " + chapterKey), {}};
        packages.m_files[c.all.file] = c.all;
        packages.m_files[c.part.file] = c.part;
        if (chapter.contains("options")) {
          for (const auto& [optionKey, option] : chapter.at("options").items()) {
            const int price = option.at("price").get<int>();
            // A negative price is refused at load, so option never hands one out.
            if (price < 0) throw PackagesError("chapter " + chapterKey + ": option " + optionKey + " has a negative price");
            c.options[std::stoi(optionKey)] = ChapterOption{option.at("group").get<int>(), price,
                                                            option.value("item_type", std::string()),
                                                            option.value("item_id", 0)};
          }
        }
        book.chapters[std::stoi(chapterKey)] = std::move(c);
      }
      packages.m_books[std::stoi(key)] = std::move(book);
    }
  } catch (const PackagesError&) {
    // PackagesError is itself a std::exception; without this clause the next one would wrap its
    // message a second time.
    throw;
  } catch (const std::exception& e) {
    throw PackagesError(std::string("packages.json: ") + e.what());
  }
  return packages;
}

const BookPackages* Packages::book(std::int64_t bookId) const {
  const auto it = m_books.find(static_cast<int>(bookId));
  // The range test makes the narrowed key above harmless: 4294967297 would be cast to 1 and find
  // book 1, but is answered with null.
  return bookId >= 0 && bookId <= 2147483647 && it != m_books.end() ? &it->second : nullptr;
}

const ChapterOption* Packages::option(std::int64_t bookId, std::int64_t chapterId, std::int64_t optionId) const {
  const BookPackages* found = book(bookId);
  if (found == nullptr || chapterId < 0 || chapterId > 2147483647 || optionId < 0 || optionId > 2147483647) return nullptr;
  const auto chapter = found->chapters.find(static_cast<int>(chapterId));
  if (chapter == found->chapters.end()) return nullptr;
  const auto it = chapter->second.options.find(static_cast<int>(optionId));
  return it == chapter->second.options.end() ? nullptr : &it->second;
}

const PackageFile* Packages::file(std::string_view name) const {
  // The map's std::less<> comparator allows a lookup by string_view without building a string.
  const auto it = m_files.find(name);
  return it == m_files.end() ? nullptr : &it->second;
}

bool Packages::setReported(std::string_view name, const std::string& md5, std::int64_t size) {
  const auto it = m_files.find(name);
  if (it == m_files.end()) return false;
  // try_emplace keeps an existing entry, so after several changes to a file the saved values are
  // still those of the list.
  m_listed.try_emplace(it->first, it->second);
  it->second.md5 = md5;
  it->second.size = size;
  applyToBooks(it->second);
  return true;
}

void Packages::restoreReported() {
  for (const auto& [name, listed] : m_listed) {
    m_files[name] = listed;
    applyToBooks(listed);
  }
  m_listed.clear();
}

// Matches by file name, so each book or chapter entry that names the file is updated.
void Packages::applyToBooks(const PackageFile& file) {
  const auto update = [&](PackageFile& entry) {
    if (entry.file == file.file) entry = file;
  };
  for (auto& [id, book] : m_books) {
    update(book.text);
    if (book.effect) update(*book.effect);
    for (auto& [chapterId, chapter] : book.chapters) {
      update(chapter.all);
      update(chapter.part);
    }
  }
}

// Starting from /srv/app/bin it tries bin, then /srv/app, /srv and /. The nearest folder with a
// packages.json wins.
std::filesystem::path findPackagesNear(const std::filesystem::path& programFolder) {
  std::error_code ec;
  for (auto folder = programFolder; !folder.empty(); folder = folder.parent_path()) {
    const auto candidate = folder / "content" / "packages";
    // The error_code overload does not throw on a file system error; such a folder counts as
    // having no list and the search goes on.
    if (std::filesystem::exists(candidate / "packages.json", ec)) return candidate;
    // A root is its own parent, so the loop would never end without this test.
    if (folder == folder.parent_path()) break;
  }
  return {};
}

}  // namespace server
