// Story paths, table names, chapter numbering and the keys of the package download queue.
//
//   ChatUtility::GetBookPersistentPath(12, "12003_chat", false)  ->  <data>/Books/12/data_s/12003_chat.txt
//   ChatUtility::GetChapterNum(12003)                             ->  3
//
// Names that come from packages (asset-map stems, asset names) become paths only when they are
// safe file names: letters, digits, '_', '.', '-', not "." or "..", at most 200 characters.
#pragma once

#include <string>
#include <string_view>

namespace Quorvel {

enum class MatType { text = 0, mat_big = 1, mat_small = 2 };
std::string_view MatTypeName(MatType type);

class ChatUtility {
 public:
  static std::string GetPersistentPath();
  static std::string GetBooksPersistentPath();
  static std::string GetBookBackupPersistentPath();
  static std::string GetBookConfigsPersistentPath();
  static std::string GetTexturePersistentPath();
  static std::string GetAudiosPersistentPath();
  static std::string GetTableIndexPersistentPath(const std::string& folderName);
  static std::string GetChatDataTableName(int chapterId);
  static std::string GetSelectDataTableName(int chapterId);
  static std::string GetBookPersistentPath(int storyId, const std::string& tableName, bool newFileType);
  static std::string GetBookRoleTablePersistentPath(int bookId, bool newFileType);
  static std::string GetBookCostumeTablePersistentPath(int bookId, bool newFileType);
  static std::string GetBookTableAsset(int storyId, const std::string& tableName, bool fromBytes);
  static std::string GetBundleCollectionFilePath(int bookId, int chapterId);
  // <data>/Books/<book>/<assetName>.data; empty (logged) when the name is not a safe file name.
  static std::string GetChatResPersistentPath(int bookId, const std::string& assetName);
  static std::string GetChatBgmFullPath(int bookId, int bgmId);
  // The same file path for every kind of story picture and sound: the book's <name>.data.
  static std::string GetChatImagePersistentPath(int bookId, const std::string& name);
  static std::string GetChatImageFullPath(int bookId, int roleId, const std::string& folder, const std::string& name);
  static std::string GetChatBgFullPath(int bookId, const std::string& name);
  static std::string GetChatBgmPersistentPath(int bookId, const std::string& name);
  static std::string GetChatLiveImageFullPath(int bookId, const std::string& name);
  static std::string GetChatLiveImagePersistentPath(int bookId, const std::string& name);
  // A role part by the files on disk: the body variant, then variant 1, then the plain name, then
  // the same for the role it inherits from; empty (logged) when none exists.
  static std::string GetChatImagePersistentFullPath(int bookId, int roleId, const std::string& folder,
                                                    const std::string& assetName, int bodyIndex, int inheirRoleId);
  // The path when the file exists, else empty with an error log.
  static std::string GetChatBgPersistentPath(int bookId, const std::string& name);
  static std::string GetAvatarAssetName(const std::string& name);
  static int GetChapterNum(int chapterId);
  static int GetChapterIdByIndex(int storyId, int chapterIndex);
  static std::string GetDownloadStandardKey(MatType matType, int bookId, int chapterId);
  static std::string GetDownloadKey(MatType matType, int bookId, int chapterId);
  static std::string GetUnzipDirKey(MatType matType, int bookId, int chapterId);
  static std::string GetPrepareKey(MatType matType, int bookId, int chapterId);

  static bool IsSafeFileName(std::string_view name);
};

}  // namespace Quorvel
