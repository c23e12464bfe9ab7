/*
 * Builds the file paths, asset names, download keys and chapter ids that belong to a book, keeping
 * no state of its own. Disk paths grow from GetPersistentPath, which is asked anew on each call,
 * so they follow the running application's data folder. The files of a book's images, backgrounds
 * and music all go through GetChatResPersistentPath, which checks the name and returns an empty
 * string when it refuses one. Only GetChatImagePersistentFullPath and GetChatBgPersistentPath look
 * at the disk; the rest just compose text.
 */
#include "story/ChatUtility.h"

#include "helpers/PathHelper.h"
#include "shell/Constant.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/patch/PatchHook.h"
#include "shell/CompositeFormat.h"

#include <filesystem>
#include <vector>

namespace Quorvel {

// These spellings become part of the keys from GetDownloadStandardKey, so changing one changes the
// keys. A value that matches no case counts as text.
std::string_view MatTypeName(MatType type) {
  QV_HOOK(type);
  switch (type) {
    case MatType::text: return "text";
    case MatType::mat_big: return "mat_big";
    case MatType::mat_small: return "mat_small";
  }
  return "text";
}

// Accepts 1 to 200 bytes of ASCII letters, digits, underscore, dot and hyphen. Slashes and
// backslashes fail, so a name cannot lead into another folder; "." and ".." need their own test
// because dots are allowed. The length is measured before any extension is added.
bool ChatUtility::IsSafeFileName(std::string_view name) {
  QV_HOOK(name);
  if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string ChatUtility::GetPersistentPath() {
  QV_HOOK();
  // The running reader's data folder; without one (tools, tests), the platform's default.
  if (platform::Application* app = platform::Application::current()) return app->dataPath().generic_string();
  return platform::paths::persistentDataPath().generic_string();
}

std::string ChatUtility::GetBooksPersistentPath() {
  QV_HOOK();
  return PathHelper::CombinePath({GetPersistentPath(), Constant::BookFileFolderName});
}

// The upload queue keeps its file in this folder too, so a different folder name would leave
// queued uploads behind.
std::string ChatUtility::GetBookBackupPersistentPath() {
  QV_HOOK();
  return PathHelper::CombinePath({GetPersistentPath(), Constant::StoryBackupFoldderName});
}

std::string ChatUtility::GetBookConfigsPersistentPath() {
  QV_HOOK();
  return PathHelper::CombinePath({GetPersistentPath(), Constant::StoryConfigsFoldderName});
}

std::string ChatUtility::GetTexturePersistentPath() {
  QV_HOOK();
  return PathHelper::CombinePath({GetPersistentPath(), Constant::Texture2DSaveFolderName});
}

std::string ChatUtility::GetAudiosPersistentPath() {
  QV_HOOK();
  return PathHelper::CombinePath({GetPersistentPath(), Constant::AudiosSaveFolderName});
}

std::string ChatUtility::GetTableIndexPersistentPath(const std::string& folderName) {
  QV_HOOK(folderName);
  return PathHelper::CombinePath({GetPersistentPath(), Constant::TableIndexSaveFolderName, folderName});
}

std::string ChatUtility::GetChatDataTableName(int chapterId) {
  QV_HOOK(chapterId);
  return CompositeFormat::Text("{0}_chat", {chapterId});
}

std::string ChatUtility::GetSelectDataTableName(int chapterId) {
  QV_HOOK(chapterId);
  return CompositeFormat::Text("{0}_select", {chapterId});
}

// Story 7 with table "7003_chat" gives 7003_chat.himl in the data_s folder of book 7, or
// 7003_chat.txt for the old file type.
std::string ChatUtility::GetBookPersistentPath(int storyId, const std::string& tableName, bool newFileType) {
  QV_HOOK(storyId, tableName, newFileType);
  return PathHelper::CombinePath({GetBooksPersistentPath(), std::to_string(storyId), "data_s",
                                  tableName + (newFileType ? ".himl" : ".txt")});
}

// Unlike the chapter tables, the role and costume tables lie directly in the book's folder, not in
// data_s.
std::string ChatUtility::GetBookRoleTablePersistentPath(int bookId, bool newFileType) {
  QV_HOOK(bookId, newFileType);
  return PathHelper::CombinePath(
      {GetBooksPersistentPath(), std::to_string(bookId), newFileType ? "role.himl" : "role.txt"});
}

std::string ChatUtility::GetBookCostumeTablePersistentPath(int bookId, bool newFileType) {
  QV_HOOK(bookId, newFileType);
  return PathHelper::CombinePath(
      {GetBooksPersistentPath(), std::to_string(bookId), newFileType ? "costume.himl" : "costume.txt"});
}

// A project asset path, not one below the data folder: story 7, "7003_chat" and fromBytes give
// Assets/GameMain/BookData/7/data_s/7003_chat.bytes.
std::string ChatUtility::GetBookTableAsset(int storyId, const std::string& tableName, bool fromBytes) {
  QV_HOOK(storyId, tableName, fromBytes);
  return CompositeFormat::Text("Assets/GameMain/BookData/{0}/data_s/{1}.{2}", {storyId, tableName, fromBytes ? "bytes" : "txt"});
}

std::string ChatUtility::GetBundleCollectionFilePath(int bookId, int chapterId) {
  QV_HOOK(bookId, chapterId);
  return PathHelper::CombinePath({GetBooksPersistentPath(), std::to_string(bookId), std::to_string(chapterId) + ".xml"});
}

// Callers must be ready for an empty result, which means the name was refused. All kinds of
// resource share the book's folder and the .data ending, so names must differ across kinds: music
// 5 and an image named "5" of the same book are the same file.
std::string ChatUtility::GetChatResPersistentPath(int bookId, const std::string& assetName) {
  QV_HOOK(bookId, assetName);
  if (!IsSafeFileName(assetName)) {
    platform::log::error("GetChatResPersistentPath : refused the asset file name '" + assetName + "'");
    return {};
  }
  return PathHelper::CombinePath(
      {GetPersistentPath(), Constant::BookFileFolderName, std::to_string(bookId), assetName + ".data"});
}

// A number in text form has only digits and perhaps a minus sign, so the name check lets it
// through.
std::string ChatUtility::GetChatBgmFullPath(int bookId, int bgmId) {
  QV_HOOK(bookId, bgmId);
  return GetChatResPersistentPath(bookId, std::to_string(bgmId));
}

std::string ChatUtility::GetChatImagePersistentPath(int bookId, const std::string& name) {
  QV_HOOK(bookId, name);
  return GetChatResPersistentPath(bookId, name);
}

// Only bookId and name shape the path. No role prefix is added here, so the name must already
// carry it.
std::string ChatUtility::GetChatImageFullPath(int bookId, int roleId, const std::string& folder, const std::string& name) {
  QV_HOOK(bookId, roleId, folder, name);
  return GetChatResPersistentPath(bookId, name);
}

std::string ChatUtility::GetChatBgFullPath(int bookId, const std::string& name) {
  QV_HOOK(bookId, name);
  return GetChatResPersistentPath(bookId, name);
}

std::string ChatUtility::GetChatBgmPersistentPath(int bookId, const std::string& name) {
  QV_HOOK(bookId, name);
  return GetChatResPersistentPath(bookId, name);
}

std::string ChatUtility::GetChatLiveImageFullPath(int bookId, const std::string& name) {
  QV_HOOK(bookId, name);
  return GetChatResPersistentPath(bookId, name);
}

std::string ChatUtility::GetChatLiveImagePersistentPath(int bookId, const std::string& name) {
  QV_HOOK(bookId, name);
  return GetChatResPersistentPath(bookId, name);
}

// Returns the first existing file among several candidate names, or an empty string. For role 12,
// "smile" and bodyIndex 3 it tries 12_smile_3, 12_smile_1 and 12_smile, then the same series for
// inheirRoleId if that is positive. A role of 0 or less tries the bare name alone.
std::string ChatUtility::GetChatImagePersistentFullPath(int bookId, int roleId, const std::string& folder,
                                                        const std::string& assetName, int bodyIndex, int inheirRoleId) {
  QV_HOOK(bookId, roleId, folder, assetName, bodyIndex, inheirRoleId);
  const auto resolve = [&](int role) -> std::string {
    std::string lookup = assetName;
    const std::string prefix = std::to_string(role);
    // A name that already starts with the role number is left as it is, so 12_smile does not
    // become 12_12_smile.
    if (role >= 1 && assetName.compare(0, prefix.size(), prefix) != 0) lookup = prefix + "_" + assetName;
    std::vector<std::string> names;
    if (role > 0) {
      if (bodyIndex > 0) names.push_back(lookup + "_" + std::to_string(bodyIndex));
      names.push_back(lookup + "_1");
    }
    names.push_back(lookup);
    for (const std::string& name : names) {
      const std::string path = GetChatResPersistentPath(bookId, name);
      std::error_code ec;
      // The error_code overload does not throw; a path that cannot be examined counts as missing
      // and the next name is tried.
      if (!path.empty() && std::filesystem::exists(path, ec)) return path;
    }
    return {};
  };
  std::string path = resolve(roleId);
  if (path.empty() && inheirRoleId > 0) path = resolve(inheirRoleId);
  if (path.empty()) {
    platform::log::error(std::to_string(roleId) + "  " + folder +
                         " GetChatImagePersistentFullPath : NotExist no bodyIndex or add bodyIndex: " +
                         GetChatResPersistentPath(bookId, assetName));
  }
  return path;
}

// Unlike GetChatBgFullPath this checks the disk, so a result that is not empty named an existing
// file at the time of the call.
std::string ChatUtility::GetChatBgPersistentPath(int bookId, const std::string& name) {
  QV_HOOK(bookId, name);
  const std::string path = GetChatResPersistentPath(bookId, name);
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(path, ec)) return path;
  platform::log::error("GetChatBgPersistentPath : NotExist: " + path);
  return {};
}

std::string ChatUtility::GetAvatarAssetName(const std::string& name) {
  QV_HOOK(name);
  return CompositeFormat::Text("Assets/GameMain/Sprites/SelectAvatar/{0}.png", {name});
}

int ChatUtility::GetChapterNum(int chapterId) {
  QV_HOOK(chapterId);
  return chapterId % Constant::ChapterIdToIndex;
}

// The inverse of GetChapterNum as long as chapterIndex is from 0 to one below the factor. Were the
// factor 1000, story 7 and index 3 would give 7003, and 7003 % 1000 gives 3 again. A larger index
// would run into the next story's ids.
int ChatUtility::GetChapterIdByIndex(int storyId, int chapterIndex) {
  QV_HOOK(storyId, chapterIndex);
  return storyId * Constant::ChapterIdToIndex + chapterIndex;
}

// Text has one key per book and ignores the chapter: book 7 gives 7_text for each of its chapters.
// Other types get one per chapter, such as 7_7003_mat_big.
std::string ChatUtility::GetDownloadStandardKey(MatType matType, int bookId, int chapterId) {
  QV_HOOK(matType, bookId, chapterId);
  if (matType == MatType::text) return std::to_string(bookId) + "_text";
  return std::to_string(bookId) + "_" + std::to_string(chapterId) + "_" + std::string(MatTypeName(matType));
}

// The suffix keeps this key apart from the unzip and prepare keys built on the same base, for
// example 7_text_download beside 7_text_unzipsuccess.
std::string ChatUtility::GetDownloadKey(MatType matType, int bookId, int chapterId) {
  QV_HOOK(matType, bookId, chapterId);
  return GetDownloadStandardKey(matType, bookId, chapterId) + "_download";
}

std::string ChatUtility::GetUnzipDirKey(MatType matType, int bookId, int chapterId) {
  QV_HOOK(matType, bookId, chapterId);
  return GetDownloadStandardKey(matType, bookId, chapterId) + "_unzipsuccess";
}

std::string ChatUtility::GetPrepareKey(MatType matType, int bookId, int chapterId) {
  QV_HOOK(matType, bookId, chapterId);
  return GetDownloadStandardKey(matType, bookId, chapterId) + "_preparesuccess";
}

}  // namespace Quorvel
