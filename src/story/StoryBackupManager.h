// The local copy of a player's choices and role names per book, kept in the encrypted JSON file
// BooksBackup/<bookId> under the persistent data path. One manager per book, cached for the run.
//
//   StoryBackupManager* backup = StoryBackupManager::Get(12);
//   if (backup->CheckIsSelect(12001, 7)) ...
//   backup->BackupSelectGroupData(12001, option, md5);   // saves at once
//
// A file that is missing, truncated, wrongly keyed or not a record gives an empty record (book id
// only); nothing is thrown. Every save writes a temporary file and renames it over the old one,
// so an interrupted save leaves the previous file readable.
#pragma once

#include "story/StoryRows.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loading_profile.pb.h"
#include "proto/MessageContract.h"
#include "proto/RoleNameRecord.h"

namespace Quorvel {

struct BookSelectData {
  BookSelectData() = default;
  BookSelectData(int selectId, int groupId, std::optional<std::string> goodsType, int goodsId)
      : SelectId(selectId), GroupId(groupId), GoodsType(std::move(goodsType)), GoodsId(goodsId) {}
  int SelectId = 0;
  int GroupId = 0;
  std::optional<std::string> GoodsType;
  int GoodsId = 0;
  bool operator==(const BookSelectData&) const = default;
};

struct ChapterBackupData {
  std::vector<BookSelectData> ChatSelectDataDic;
  int CurrentChatId = 0;
  double CurrentChapterProgress = 0;
  std::optional<std::string> SelectDataMD5;
  bool operator==(const ChapterBackupData&) const = default;
};

struct BookBackupData {
  int StoryId = 0;
  int CurrentChapterId = 0;
  bool IsInMyBook = false;
  std::optional<std::vector<int>> CompleteChapterIds;
  std::optional<std::map<std::string, BackupRole>> RolesData;
  std::optional<std::string> RolesDataMD5;
  std::optional<std::map<std::string, ChapterBackupData>> ChaptersData;
  bool operator==(const BookBackupData&) const = default;
};

// The application's JSON texts of these records: members named after the fields.
class AppJsonHelper {
 public:
  static std::string ToJson(const BookBackupData& data);
  // None when the text is not JSON of that record.
  static std::optional<BookBackupData> ToBookBackupData(const std::string& json);
};

class StoryBackupManager {
 public:
  static StoryBackupManager* Get(int bookId);
  // Drops the cache; with clearPersistent also deletes every cached book's file.
  static void ClearRoleBackUp(bool clearPersistent);

  explicit StoryBackupManager(int bookId);

  BookBackupData Recover(int bookId);
  void Save();

  // Role names.
  std::optional<std::string> FindRoleName(int roleId) const;
  std::string GetBackUpRoleMd5() const;
  void UpdateBookRoleData(const std::map<std::string, BackupRole>& roles, const std::string& md5);
  void BackupName(int roleId, const std::string& name, const std::string& md5);
  void RemoveRoleBackUp(int roleId);
  const std::map<std::string, BackupRole>& GetNewTempRoleInfoByChangeName(int roleId, const std::string& name);

  // Choices.
  std::optional<BookSelectData> FindSelectData(int chapterId, int groupId) const;
  std::vector<BookSelectData> GetAllSelectDataByChapterId(int chapterId) const;
  bool CheckIsSelect(int chapterId, int selectId) const;
  void CheckBackupSelectSave(int chapterId);
  void BackupSelectGroupData(int chapterId, const DRSelect& option, const std::string& md5);
  void SetBackupSelectData(int chapterId, const std::vector<Proto::SelectOption>& options);
  void SetBackupSelectData(int chapterId, const std::vector<BookSelectData>& choices);
  std::string GetBackupSelectMd5(int chapterId) const;
  void SetBackupSelectMd5(int chapterId, const std::string& md5);
  void ClearBackupSelect();

  // Resets.
  void ResetChapter(int chapterId);
  bool ResetBook();

  const BookBackupData& Data() const { return data; }
  bool HasBackup() const { return hasBackup; }
  const std::string& SavePath() const { return savePath; }

 private:
  BookBackupData data;
  bool hasBackup = false;
  std::string savePath;
  // The record the file was last written with (or read from): a save of the same record again
  // is left out while the file is still there.
  std::string m_SavedJson;
  std::map<std::string, BackupRole> tempData;

  static std::map<int, std::unique_ptr<StoryBackupManager>>*& backupManagerDic();
};

}  // namespace Quorvel
