// The disk-use ledger: per downloaded book its title and cover, the chapters whose material was
// asked for, when it was last opened, and the measured sizes of its files and folders. Kept in
// the encrypted JSON file BooksBackup/story_size, rewritten (temporary file, then rename) at every
// change.
//
//   StorySizeManager::Instance().SaveChapterId(12, 12003);
//   double bytes = StorySizeManager::Instance().GetStorySize(12);
//
// Deleting a book removes its archive files and its folder Books/<book>; a chapter's paths are
// its archive files only (never a folder named by a chapter id), and nothing is deleted through
// a link or outside Books/.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Quorvel {

struct BookCacheItemData {
  BookCacheItemData();
  explicit BookCacheItemData(int storyId);
  double TotalSize = 0;
  int StoryId = 0;
  std::string CoverUrl;
  std::string CoverMd5;
  std::string Title;
  double LastTime = 0;
  std::vector<std::string> chapterIds;
  bool hasSizeCache = false;
  std::map<std::string, double> SizeCache;
};

class StorySizeManager {
 public:
  static StorySizeManager& Instance();
  // Forgets the singleton (tests, and a new persistent data path); the file stays.
  static void ResetInstance();

  void Recover();
  void Save();
  void UpdateTime(int bookId);
  void SaveChapterId(int bookId, int chapterId);
  bool ContainsChapter(int bookId, int chapterId) const;
  void SetFileCoverData(int bookId, const std::string& title, const std::string& coverUrl, const std::string& coverMd5);
  bool HasFileCoverData(int bookId) const;
  std::map<std::string, BookCacheItemData>& GetAllSizeItem();
  double GetStorySize(int bookId);
  void UpdateSizeCacheChapterId(int bookId, int chapterId);
  void DeleteByStoryId(int bookId);
  std::vector<std::string> GetAllPath(int bookId) const;
  std::vector<std::string> GetBookPathByBookId(int bookId) const;
  std::vector<std::string> GetChapterPathByChapterId(const std::string& chapterId) const;
  double GetSizeByCache(const std::string& bookKey, const std::string& path) const;
  double GetSizeByPath(const std::string& path) const;
  void SaveSizeCache(const std::string& bookKey, const std::string& path, double size);
  bool IsExists(const std::string& path) const;

  const std::string& SavePath() const { return savePath; }
  const std::map<std::string, BookCacheItemData>& Items() const { return StorySizeDic; }

 private:
  StorySizeManager();
  BookCacheItemData& Record(int bookId);

  static StorySizeManager* instance;
  static std::mutex lockKey;
  std::string savePath;
  std::map<std::string, BookCacheItemData> StorySizeDic;
};

}  // namespace Quorvel
