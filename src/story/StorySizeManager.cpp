/*
 * Keeps one record per book in memory, keyed by the id as text, and mirrors the records to an
 * encrypted JSON file. Instance loads the file through Recover the first time it is needed for a
 * data folder. Size queries list a book's possible paths, take cached sizes where they exist and
 * measure the rest on disk. Recording a chapter empties the book's cached sizes, while
 * UpdateSizeCacheChapterId measures the affected paths at once. Deletion walks the same path list,
 * so the record must last until the files are gone.
 */
#include "story/StorySizeManager.h"

#include "assets/BookStandardKeyManager.h"
#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "shell/Constant.h"
#include "story/ChatUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace Quorvel {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Milliseconds since the system clock's epoch; a double holds such whole numbers exactly up to
// 2^53.
double nowMs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

Json toJson(const BookCacheItemData& d) {
  Json j{{"TotalSize", d.TotalSize}, {"StoryId", d.StoryId},  {"CoverUrl", d.CoverUrl},     {"CoverMd5", d.CoverMd5},
         {"Title", d.Title},         {"LastTime", d.LastTime}, {"chapterIds", d.chapterIds}};
  if (d.hasSizeCache) {
    j["SizeCache"] = d.SizeCache;
  } else {
    // Null keeps "no cache" apart from an empty cache: fromJson sets hasSizeCache only when it
    // finds an object.
    j["SizeCache"] = nullptr;
  }
  return j;
}

// Absent keys take the defaults given here, so a record without LastTime gets 0 rather than the
// current time. A key of the wrong type throws, which Recover catches.
BookCacheItemData fromJson(const Json& j) {
  BookCacheItemData d;
  d.TotalSize = j.value("TotalSize", 0.0);
  d.StoryId = j.value("StoryId", 0);
  d.CoverUrl = j.value("CoverUrl", std::string());
  d.CoverMd5 = j.value("CoverMd5", std::string());
  d.Title = j.value("Title", std::string());
  d.LastTime = j.value("LastTime", 0.0);
  if (j.contains("chapterIds") && j.at("chapterIds").is_array()) d.chapterIds = j.at("chapterIds").get<std::vector<std::string>>();
  if (j.contains("SizeCache") && j.at("SizeCache").is_object()) {
    d.hasSizeCache = true;
    d.SizeCache = j.at("SizeCache").get<std::map<std::string, double>>();
  }
  return d;
}

// A path this ledger may measure or delete: under Books/, reached without a link.
bool underBooks(const std::string& path) {
  const fs::path root = fs::path(ChatUtility::GetBooksPersistentPath()).lexically_normal();
  const fs::path p = fs::path(path).lexically_normal();
  // With root /d/Books, /d/Books/12.zip gives "12.zip" and passes, while /d/Books/../x normalizes
  // to /d/x, gives "../x" and fails. An empty result means that no relative path exists.
  const auto rel = p.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

std::string LedgerPath() {
  return PathHelper::CombinePath(
      {ChatUtility::GetPersistentPath(), Constant::StoryBackupFoldderName, Constant::StorySizeFileName});
}

}  // namespace

BookCacheItemData::BookCacheItemData() : LastTime(nowMs()) {}
// A record made for a book starts with an empty cache that counts as present; the default
// constructor leaves it absent for fromJson to decide.
BookCacheItemData::BookCacheItemData(int storyId) : StoryId(storyId), LastTime(nowMs()), hasSizeCache(true) {}

StorySizeManager* StorySizeManager::instance = nullptr;
std::mutex StorySizeManager::lockKey;

StorySizeManager& StorySizeManager::Instance() {
  QV_HOOK();
  std::lock_guard lock(lockKey);
  // A ledger read from another data folder (a reader started again over other data in this
  // process) is not this folder's: it is read again from here.
  if (instance != nullptr && instance->savePath != LedgerPath()) {
    // References taken from an earlier Instance call end here and must not be used afterwards.
    delete instance;
    instance = nullptr;
  }
  if (instance == nullptr) instance = new StorySizeManager();
  return *instance;
}

void StorySizeManager::ResetInstance() {
  QV_HOOK();
  std::lock_guard lock(lockKey);
  delete instance;
  instance = nullptr;
}

StorySizeManager::StorySizeManager() : savePath(LedgerPath()) {
  Recover();
}

void StorySizeManager::Recover() {
  QV_HOOK(this);
  // Cleared first, so that each early return below leaves an empty ledger instead of stale
  // records.
  StorySizeDic.clear();
  std::error_code ec;
  if (!fs::exists(savePath, ec)) return;
  const auto bytes = FileHelper::SafeReadAllBytes(savePath);
  if (!bytes) return;
  const auto plain = EncryptHelper::AesDecrypt(*bytes, EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
  if (!plain) {
    platform::log::error("The disk-use ledger does not decrypt; it starts empty.");
    return;
  }
  // With exceptions switched off, malformed text comes back as a discarded value, tested on the
  // next line.
  const Json j = Json::parse(plain->begin(), plain->end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    platform::log::error("The disk-use ledger is not JSON of its records; it starts empty.");
    return;
  }
  try {
    for (const auto& [key, value] : j.items()) {
      if (value.is_object()) StorySizeDic[key] = fromJson(value);
    }
  } catch (const std::exception& e) {
    platform::log::error(std::string("The disk-use ledger does not read: ") + e.what());
    // One unreadable record drops them all, including those already read, so a half-loaded ledger
    // is never kept.
    StorySizeDic.clear();
  }
}

void StorySizeManager::Save() {
  QV_HOOK(this);
  Json j = Json::object();
  for (const auto& [key, item] : StorySizeDic) j[key] = toJson(item);
  const auto bytes = EncryptHelper::AesEncryptToBytes(j.dump(), EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
  // If encryption fails, nothing is written and the file keeps its previous content.
  if (bytes) FileHelper::SafeWriteAllBytes(savePath, *bytes);
}

// Finds or creates the record. Adding other books leaves the returned reference valid, because map
// nodes do not move; erasing this book or running Recover ends it.
BookCacheItemData& StorySizeManager::Record(int bookId) {
  QV_HOOK(this, bookId);
  const std::string key = std::to_string(bookId);
  auto it = StorySizeDic.find(key);
  if (it == StorySizeDic.end()) it = StorySizeDic.emplace(key, BookCacheItemData(bookId)).first;
  return it->second;
}

void StorySizeManager::UpdateTime(int bookId) {
  QV_HOOK(this, bookId);
  Record(bookId).LastTime = nowMs();
  Save();
}

void StorySizeManager::SaveChapterId(int bookId, int chapterId) {
  QV_HOOK(this, bookId, chapterId);
  auto& item = Record(bookId);
  const std::string id = std::to_string(chapterId);
  if (std::find(item.chapterIds.begin(), item.chapterIds.end(), id) == item.chapterIds.end()) {
    item.chapterIds.push_back(id);
    // A new chapter grows the book's folder: its recorded sizes are measured again.
    item.SizeCache.clear();
  }
  Save();
}

// Looks up with find instead of Record, so that asking about an unknown book does not create an
// entry for it.
bool StorySizeManager::ContainsChapter(int bookId, int chapterId) const {
  QV_HOOK(this, bookId, chapterId);
  const auto it = StorySizeDic.find(std::to_string(bookId));
  if (it == StorySizeDic.end()) return false;
  const auto& ids = it->second.chapterIds;
  return std::find(ids.begin(), ids.end(), std::to_string(chapterId)) != ids.end();
}

void StorySizeManager::SetFileCoverData(int bookId, const std::string& title, const std::string& coverUrl,
                                        const std::string& coverMd5) {
  QV_HOOK(this, bookId, title, coverUrl, coverMd5);
  auto& item = Record(bookId);
  // An empty URL keeps the stored cover, and URL and checksum change only as a pair. The title is
  // replaced in either case, even by an empty one.
  if (!coverUrl.empty()) {
    item.CoverUrl = coverUrl;
    item.CoverMd5 = coverMd5;
  }
  item.Title = title;
}

bool StorySizeManager::HasFileCoverData(int bookId) const {
  QV_HOOK(this, bookId);
  const auto it = StorySizeDic.find(std::to_string(bookId));
  return it != StorySizeDic.end() && !it->second.CoverUrl.empty() && !it->second.Title.empty();
}

// Refreshes the totals, then returns the ledger's own map, so edits by the caller change the
// records. Sizes are looked up by StoryId; a record whose StoryId matches no key keeps its old
// TotalSize.
std::map<std::string, BookCacheItemData>& StorySizeManager::GetAllSizeItem() {
  QV_HOOK(this);
  std::vector<int> ids;
  for (const auto& [key, item] : StorySizeDic) ids.push_back(item.StoryId);
  for (const int id : ids) {
    const double size = GetStorySize(id);
    auto it = StorySizeDic.find(std::to_string(id));
    if (it != StorySizeDic.end()) it->second.TotalSize = size;
  }
  return StorySizeDic;
}

double StorySizeManager::GetStorySize(int bookId) {
  QV_HOOK(this, bookId);
  const std::string key = std::to_string(bookId);
  if (StorySizeDic.find(key) == StorySizeDic.end()) return 0;
  double total = 0;
  bool measured = false;
  for (const auto& path : GetAllPath(bookId)) {
    double size = GetSizeByCache(key, path);
    // Zero stands for "nothing cached", so missing or empty paths are measured on each call. If
    // the folder has 5000 cached and the archive measures 2000, the total is 7000 and only the
    // archive's size is newly stored.
    if (size == 0) {
      size = GetSizeByPath(path);
      SaveSizeCache(key, path, size);
      measured = true;
    }
    total += size;
  }
  if (measured) Save();
  return total;
}

// Unlike SaveSizeCache, this overwrites sizes already recorded. It touches the book's own paths
// and this one chapter's; entries of other chapters stay as they are.
void StorySizeManager::UpdateSizeCacheChapterId(int bookId, int chapterId) {
  QV_HOOK(this, bookId, chapterId);
  const std::string key = std::to_string(bookId);
  if (StorySizeDic.find(key) == StorySizeDic.end()) return;
  auto paths = GetBookPathByBookId(bookId);
  const auto chapter = GetChapterPathByChapterId(std::to_string(chapterId));
  paths.insert(paths.end(), chapter.begin(), chapter.end());
  auto& item = StorySizeDic.at(key);
  item.hasSizeCache = true;
  // The chapter's packages have just been written: what was recorded before is out of date.
  for (const auto& path : paths) {
    const double size = GetSizeByPath(path);
    if (size != 0) {
      item.SizeCache[path] = size;
    } else {
      // A path that is gone or empty loses its entry, which keeps zeros out of the cache.
      item.SizeCache.erase(path);
    }
  }
  Save();
}

void StorySizeManager::DeleteByStoryId(int bookId) {
  QV_HOOK(this, bookId);
  const std::string key = std::to_string(bookId);
  if (StorySizeDic.find(key) == StorySizeDic.end()) return;
  // The paths come from the record's chapter list, so this loop has to run before the record is
  // erased.
  for (const auto& path : GetAllPath(bookId)) {
    if (!underBooks(path)) continue;
    std::error_code ec;
    // Looks at the entry itself without following links, so a link whose target is missing still
    // counts as existing and gets removed.
    const auto status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) continue;
    if (fs::is_symlink(status)) {
      fs::remove(path, ec);  // the link itself, never what it points at
    } else if (fs::is_directory(status)) {
      FileHelper::SafeDeleteDir(path);
    } else {
      FileHelper::SafeDeleteFile(path);
    }
  }
  StorySizeDic.erase(key);
  Save();
  // The key file went with the book's folder: the cached record of its packages goes too, or
  // the next opening would take the deleted packages for installed.
  BookStandardKeyManager::Remove(bookId);
}

// Lists candidates whether or not they exist on disk. A book with chapters 12001 and 12002 gives 4
// book paths plus 3 for each chapter, 10 in all.
std::vector<std::string> StorySizeManager::GetAllPath(int bookId) const {
  QV_HOOK(this, bookId);
  const auto it = StorySizeDic.find(std::to_string(bookId));
  if (it == StorySizeDic.end()) return {};
  auto paths = GetBookPathByBookId(bookId);
  for (const auto& chapter : it->second.chapterIds) {
    const auto more = GetChapterPathByChapterId(chapter);
    paths.insert(paths.end(), more.begin(), more.end());
  }
  return paths;
}

std::vector<std::string> StorySizeManager::GetBookPathByBookId(int bookId) const {
  QV_HOOK(this, bookId);
  const std::string books = ChatUtility::GetBooksPersistentPath();
  const std::string id = std::to_string(bookId);
  return {books + "/" + id, books + "/" + id + ".zip", books + "/" + id + ".zip.download", books + "/" + id + ".zip_md5"};
}

std::vector<std::string> StorySizeManager::GetChapterPathByChapterId(const std::string& chapterId) const {
  QV_HOOK(this, chapterId);
  // Ids come from the ledger file: only a decimal id names paths, and a chapter's paths are its
  // archive files (the folder of that name is left alone: a book folder may bear the same number).
  if (chapterId.empty() || chapterId.size() > 10 ||
      chapterId.find_first_not_of("0123456789") != std::string::npos) {
    return {};
  }
  const std::string books = ChatUtility::GetBooksPersistentPath();
  return {books + "/" + chapterId + ".zip", books + "/" + chapterId + ".zip.download",
          books + "/" + chapterId + ".zip_md5"};
}

// Returns 0 for an unknown book, an absent cache, an unrecorded path or a path no longer on disk.
// The disk check stops a deleted file from still counting with its old size.
double StorySizeManager::GetSizeByCache(const std::string& bookKey, const std::string& path) const {
  QV_HOOK(this, bookKey, path);
  const auto it = StorySizeDic.find(bookKey);
  if (it == StorySizeDic.end() || !IsExists(path) || !it->second.hasSizeCache) return 0;
  const auto found = it->second.SizeCache.find(path);
  return found == it->second.SizeCache.end() ? 0 : found->second;
}

// Errors make both tests false, so an unreadable or missing path measures as 0.
double StorySizeManager::GetSizeByPath(const std::string& path) const {
  QV_HOOK(this, path);
  std::error_code ec;
  if (fs::is_directory(path, ec)) return static_cast<double>(FileHelper::GetDirectoryLength(path));
  if (fs::is_regular_file(path, ec)) return static_cast<double>(FileHelper::GetFileLength(path));
  return 0;
}

void StorySizeManager::SaveSizeCache(const std::string& bookKey, const std::string& path, double size) {
  QV_HOOK(this, bookKey, path, size);
  const auto it = StorySizeDic.find(bookKey);
  if (it == StorySizeDic.end()) return;
  it->second.hasSizeCache = true;
  // The first recorded size wins; a changed file needs its entry cleared or overwritten elsewhere
  // before a new size can take hold.
  if (it->second.SizeCache.count(path) > 0 || size == 0) return;
  it->second.SizeCache[path] = size;
}

bool StorySizeManager::IsExists(const std::string& path) const {
  QV_HOOK(this, path);
  std::error_code ec;
  return fs::exists(path, ec);
}

}  // namespace Quorvel
