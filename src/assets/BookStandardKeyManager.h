// The per-book key file Books/<book>/keys: a JSON map of text to text in which the package queue
// records, per package, the MD5 it downloaded, unpacked and prepared (keys of ChatUtility).
//
//   BookMatStandardData* keys = BookStandardKeyManager::Get(12);
//   keys->Load();
//   std::optional<std::string> md5 = keys->GetValue(ChatUtility::GetPrepareKey(MatType::mat_big, 12, 12002));
//
// An unreadable file gives an empty map (logged); writes replace the file through a temporary file.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class BookMatStandardData {
 public:
  explicit BookMatStandardData(int bookId);
  void Load();
  std::optional<std::string> GetValue(const std::string& key) const;
  // Both write the file at once (through the safe replacing write).
  void SetValue(const std::string& key, const std::string& value);
  void Remove(const std::string& key);
  bool Save() const;
  const std::string& FilePath() const { return m_SavePath; }

 private:
  int m_BookId = 0;
  std::string m_SavePath;
  std::map<std::string, std::string> m_DownloadKeyCaches;  // the file's content
};

class BookStandardKeyManager {
 public:
  static BookMatStandardData* Get(int bookId);
  // Forgets the cached store of a book (the file stays); the next Get reads the file again.
  static void Remove(int bookId);
  static void Clear();

 private:
  // Every book's key store, made on first use and emptied only by Remove and Clear.
  static std::map<int, std::unique_ptr<BookMatStandardData>>& m_BookMatStandardDataCaches();
};

}  // namespace Quorvel
