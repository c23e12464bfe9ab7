/*
 * Converts a book's backup record to and from JSON and gives each book one manager that holds the
 * record in memory and mirrors it in an encrypted file. Get builds a manager on first use, and the
 * constructor fills it from disk through Recover. The editing methods change the in-memory record,
 * and nearly all of them end in Save, which serialises, encrypts and writes it. Role and chapter
 * maps are keyed by the decimal text of the id, so lookups go through std::to_string.
 */
#include "story/StoryBackupManager.h"

#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "shell/Constant.h"
#include "shell/DataTableExtension.h"
#include "story/ChatUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

namespace Quorvel {
namespace {

using Json = nlohmann::json;

// None is written as an explicit JSON null, so a record's text has the same keys whether or not
// its optional fields are set.
template <class T>
Json optionalJson(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json roleJson(const BackupRole& role) { return Json{{"Id", role.Id}, {"Name", role.Name}}; }

// The ids become object keys. The JSON object sorts them as the map does, so equal maps give equal
// text, which the comparison in Save relies on.
Json rolesJson(const std::map<std::string, BackupRole>& roles) {
  Json out = Json::object();
  for (const auto& [id, role] : roles) out[id] = roleJson(role);
  return out;
}

// A missing key and a null both read as none. A value of another type throws, and the catch in
// ToBookBackupData turns that into "no record".
std::optional<std::string> optionalText(const Json& j, const char* key) {
  if (!j.contains(key) || j.at(key).is_null()) return std::nullopt;
  return j.at(key).get<std::string>();
}

// A missing id reads as 0 and a missing or null name keeps the default. An element that is not an
// object throws from value().
BackupRole roleFrom(const Json& j) {
  BackupRole role;
  role.Id = j.value("Id", 0);
  if (j.contains("Name") && !j.at("Name").is_null()) role.Name = j.at("Name").get<std::string>();
  return role;
}

}  // namespace

// The text serves two purposes: it is what gets encrypted, and it is the value Save compares to
// see whether anything changed. A field left out here would therefore be lost from the file and
// its changes would not trigger a write.
std::string AppJsonHelper::ToJson(const BookBackupData& data) {
  QV_HOOK(data);
  Json j;
  j["StoryId"] = data.StoryId;
  j["CurrentChapterId"] = data.CurrentChapterId;
  j["IsInMyBook"] = data.IsInMyBook;
  j["CompleteChapterIds"] = optionalJson(data.CompleteChapterIds);
  j["RolesData"] = data.RolesData ? rolesJson(*data.RolesData) : Json(nullptr);
  j["RolesDataMD5"] = optionalJson(data.RolesDataMD5);
  // None and an empty map stay distinct: none becomes null, an empty map becomes {}.
  // ToBookBackupData reads them back the same way.
  if (data.ChaptersData) {
    Json chapters = Json::object();
    for (const auto& [id, chapter] : *data.ChaptersData) {
      // An array keeps the order of the choices, which FindSelectData depends on when it takes the
      // first match.
      Json selects = Json::array();
      for (const auto& s : chapter.ChatSelectDataDic) {
        selects.push_back(
            Json{{"SelectId", s.SelectId}, {"GroupId", s.GroupId}, {"GoodsType", optionalJson(s.GoodsType)},
                 {"GoodsId", s.GoodsId}});
      }
      chapters[id] = Json{{"ChatSelectDataDic", selects},
                          {"CurrentChatId", chapter.CurrentChatId},
                          {"CurrentChapterProgress", chapter.CurrentChapterProgress},
                          {"SelectDataMD5", optionalJson(chapter.SelectDataMD5)}};
    }
    j["ChaptersData"] = chapters;
  } else {
    j["ChaptersData"] = nullptr;
  }
  return j.dump();
}

std::optional<BookBackupData> AppJsonHelper::ToBookBackupData(const std::string& json) {
  QV_HOOK(json);
  // With exceptions switched off, broken text comes back as a discarded value. Valid JSON that is
  // not an object, such as 12 or [], is refused too, because the value() calls below need an
  // object.
  const Json j = Json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  // Syntax errors are already handled, so what is caught here is chiefly a field of the wrong
  // type, such as a text in StoryId. One such field rejects the whole record; no partly filled
  // record is returned.
  try {
    BookBackupData data;
    data.StoryId = j.value("StoryId", 0);
    data.CurrentChapterId = j.value("CurrentChapterId", 0);
    data.IsInMyBook = j.value("IsInMyBook", false);
    // Null, a missing key or a non-array leaves the field none, while an array holding something
    // other than numbers throws.
    if (j.contains("CompleteChapterIds") && j.at("CompleteChapterIds").is_array()) {
      data.CompleteChapterIds = j.at("CompleteChapterIds").get<std::vector<int>>();
    }
    if (j.contains("RolesData") && j.at("RolesData").is_object()) {
      std::map<std::string, BackupRole> roles;
      for (const auto& [id, role] : j.at("RolesData").items()) roles[id] = roleFrom(role);
      data.RolesData = std::move(roles);
    }
    data.RolesDataMD5 = optionalText(j, "RolesDataMD5");
    if (j.contains("ChaptersData") && j.at("ChaptersData").is_object()) {
      std::map<std::string, ChapterBackupData> chapters;
      for (const auto& [id, c] : j.at("ChaptersData").items()) {
        ChapterBackupData chapter;
        if (c.contains("ChatSelectDataDic") && c.at("ChatSelectDataDic").is_array()) {
          for (const auto& s : c.at("ChatSelectDataDic")) {
            chapter.ChatSelectDataDic.emplace_back(s.value("SelectId", 0), s.value("GroupId", 0),
                                                   optionalText(s, "GoodsType"), s.value("GoodsId", 0));
          }
        }
        chapter.CurrentChatId = c.value("CurrentChatId", 0);
        chapter.CurrentChapterProgress = c.value("CurrentChapterProgress", 0.0);
        chapter.SelectDataMD5 = optionalText(c, "SelectDataMD5");
        chapters[id] = std::move(chapter);
      }
      data.ChaptersData = std::move(chapters);
    }
    return data;
  } catch (const std::exception& e) {
    platform::log::warning(std::string("a story backup is not a record: ") + e.what());
    return std::nullopt;
  }
}

// ---- the cache ---------------------------------------------------------------------------------

std::map<int, std::unique_ptr<StoryBackupManager>>*& StoryBackupManager::backupManagerDic() {
  // The slot is a pointer returned by reference, so Get can create the map on demand and
  // ClearRoleBackUp can set it back to null for the next Get.
  static std::map<int, std::unique_ptr<StoryBackupManager>>* dic = nullptr;
  return dic;
}

// The returned pointer belongs to the cache. Adding other books does not move it, since each
// manager sits in its own unique_ptr, but it ends with the next ClearRoleBackUp.
StoryBackupManager* StoryBackupManager::Get(int bookId) {
  QV_HOOK(bookId);
  auto*& dic = backupManagerDic();
  if (dic == nullptr) dic = new std::map<int, std::unique_ptr<StoryBackupManager>>();
  auto it = dic->find(bookId);
  // Constructing the manager reads and decrypts the book's file, so the first request for a book
  // costs disk work and later ones only a lookup.
  if (it == dic->end()) it = dic->emplace(bookId, std::make_unique<StoryBackupManager>(bookId)).first;
  return it->second.get();
}

// Every pointer handed out by Get is invalid afterwards and must be fetched again. Only books held
// in the cache lose their files; with no cache the call does nothing, even with clearPersistent.
void StoryBackupManager::ClearRoleBackUp(bool clearPersistent) {
  QV_HOOK(clearPersistent);
  auto*& dic = backupManagerDic();
  if (dic == nullptr) return;
  if (clearPersistent) {
    // The files go first because their paths are stored in the managers that the delete below
    // destroys.
    for (const auto& [id, manager] : *dic) FileHelper::SafeDeleteFile(manager->savePath);
  }
  delete dic;
  dic = nullptr;
}

StoryBackupManager::StoryBackupManager(int bookId)
    : savePath(PathHelper::CombinePath({ChatUtility::GetBookBackupPersistentPath(), std::to_string(bookId)})) {
  // Loading happens in the body, not in the initialiser list: data is declared before savePath and
  // m_SavedJson, so initialising it there would run Recover before the path exists and before the
  // saved text it sets is constructed.
  data = Recover(bookId);
}

// Reads, decrypts and parses in turn, and falls through to a fresh record as soon as one step
// fails. It sets hasBackup and m_SavedJson itself but returns the record, leaving the assignment
// to data to the caller.
BookBackupData StoryBackupManager::Recover(int bookId) {
  QV_HOOK(this, bookId);
  // A missing file reads as no bytes.
  const auto bytes = FileHelper::SafeReadAllBytes(savePath);
  if (bytes) {
    // Provisional: it stays true only if the bytes also decrypt and parse, otherwise the lines at
    // the end set it back.
    hasBackup = true;
    const auto plain = EncryptHelper::AesDecrypt(*bytes, EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
    if (plain) {
      auto record = AppJsonHelper::ToBookBackupData(std::string(plain->begin(), plain->end()));
      if (record) {
        // The record is serialised again instead of keeping the file's own text, so Save compares
        // two outputs of ToJson and spacing or missing keys in the file do not count as a change.
        m_SavedJson = AppJsonHelper::ToJson(*record);
        return *record;
      }
    }
    // Reached only when bytes were read, so a book without a file starts empty without a warning.
    platform::log::warning("The story backup of book " + std::to_string(bookId) + " is unreadable; it starts empty.");
  }
  hasBackup = false;
  BookBackupData fresh;
  fresh.StoryId = bookId;
  return fresh;
}

// Leaves hasBackup alone: that flag tells what loading found, not whether a file has been written
// since.
void StoryBackupManager::Save() {
  QV_HOOK(this);
  std::string json = AppJsonHelper::ToJson(data);
  std::error_code ec;
  // Skipped only if the text is unchanged and the file still exists; a file deleted in the
  // meantime is written again. The error_code overload makes a failing file check count as "not
  // there" instead of throwing.
  if (!m_SavedJson.empty() && json == m_SavedJson && std::filesystem::is_regular_file(savePath, ec)) return;
  const auto bytes = EncryptHelper::AesEncryptToBytes(json, EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
  // When encryption fails, the old file and m_SavedJson both stay as they were, so the next Save
  // tries again.
  if (!bytes) return;
  FileHelper::CheckFileAndCreateDirWhenNeeded(savePath);
  // After a failed write the remembered text is emptied, which forces the next Save to write even
  // if the record has not changed.
  m_SavedJson = FileHelper::SafeWriteAllBytes(savePath, *bytes) ? std::move(json) : std::string();
}

// ---- role names --------------------------------------------------------------------------------

std::optional<std::string> StoryBackupManager::FindRoleName(int roleId) const {
  QV_HOOK(this, roleId);
  if (!data.RolesData) return std::nullopt;
  const auto it = data.RolesData->find(std::to_string(roleId));
  if (it == data.RolesData->end()) return std::nullopt;
  return it->second.Name;
}

std::string StoryBackupManager::GetBackUpRoleMd5() const {
  QV_HOOK(this);
  return data.RolesDataMD5.value_or(std::string());
}

// Replaces the whole map: roles missing from the new one are dropped, not merged.
void StoryBackupManager::UpdateBookRoleData(const std::map<std::string, BackupRole>& roles, const std::string& md5) {
  QV_HOOK(this, roles, md5);
  data.RolesData = roles;
  data.RolesDataMD5 = md5;
  Save();
}

void StoryBackupManager::BackupName(int roleId, const std::string& name, const std::string& md5) {
  QV_HOOK(this, roleId, name, md5);
  if (!data.RolesData) data.RolesData.emplace();
  // try_emplace leaves an existing role in place and adds one only if needed; the name is then set
  // in both cases.
  auto [it, added] = data.RolesData->try_emplace(std::to_string(roleId), BackupRole{roleId, {}});
  it->second.Name = name;
  data.RolesDataMD5 = md5;
  Save();
}

// Changes memory only. The removal reaches the file with the next method that saves.
void StoryBackupManager::RemoveRoleBackUp(int roleId) {
  QV_HOOK(this, roleId);
  if (data.RolesData) data.RolesData->erase(std::to_string(roleId));
}

// Builds a preview of the role names with one name changed, leaving the stored names as they are.
// With role 5 stored as "A", a call with (5, "B") returns "B" for it while FindRoleName(5) still
// gives "A". The reference points to tempData, which the next call refills.
const std::map<std::string, BackupRole>& StoryBackupManager::GetNewTempRoleInfoByChangeName(int roleId,
                                                                                           const std::string& name) {
  QV_HOOK(this, roleId, name);
  if (!data.RolesData) data.RolesData.emplace();
  tempData.clear();
  for (const auto& [id, role] : *data.RolesData) {
    BackupRole copy{role.Id, {}};
    copy.Name = role.Name;
    tempData[id] = copy;
  }
  auto [it, added] = tempData.try_emplace(std::to_string(roleId), BackupRole{roleId, {}});
  it->second.Name = name;
  return tempData;
}

// ---- choices -----------------------------------------------------------------------------------

std::optional<BookSelectData> StoryBackupManager::FindSelectData(int chapterId, int groupId) const {
  QV_HOOK(this, chapterId, groupId);
  if (!data.ChaptersData) return std::nullopt;
  const auto it = data.ChaptersData->find(std::to_string(chapterId));
  if (it == data.ChaptersData->end()) return std::nullopt;
  // BackupSelectGroupData keeps one entry per group; a list stored whole by SetBackupSelectData is
  // kept as given, and there the first match wins.
  for (const auto& s : it->second.ChatSelectDataDic) {
    if (s.GroupId == groupId) return s;
  }
  return std::nullopt;
}

// Collects the choices of chapters 1 up to and including the given one, skipping chapters without
// an entry.
std::vector<BookSelectData> StoryBackupManager::GetAllSelectDataByChapterId(int chapterId) const {
  QV_HOOK(this, chapterId);
  std::vector<BookSelectData> all;
  if (!data.ChaptersData) return all;
  const int bookId = chapterId / Constant::ChapterIdToIndex;
  const int last = ChatUtility::GetChapterNum(chapterId);
  // Counting by number gives ascending chapters. Walking the map would follow text order, where
  // "1000" comes before "999".
  for (int n = 1; n <= last; ++n) {
    const auto it = data.ChaptersData->find(std::to_string(ChatUtility::GetChapterIdByIndex(bookId, n)));
    if (it == data.ChaptersData->end()) continue;
    all.insert(all.end(), it->second.ChatSelectDataDic.begin(), it->second.ChatSelectDataDic.end());
  }
  return all;
}

// Compares the option's own id, not its group, so an option replaced by another of the same group
// no longer counts as selected.
bool StoryBackupManager::CheckIsSelect(int chapterId, int selectId) const {
  QV_HOOK(this, chapterId, selectId);
  if (!data.ChaptersData) return false;
  const auto it = data.ChaptersData->find(std::to_string(chapterId));
  if (it == data.ChaptersData->end()) return false;
  for (const auto& s : it->second.ChatSelectDataDic) {
    if (s.SelectId == selectId) return true;
  }
  return false;
}

// Writes nothing to disk; it only makes sure the map and the chapter's entry exist, leaving an
// existing entry untouched. The setters call it first so that their at() cannot throw.
void StoryBackupManager::CheckBackupSelectSave(int chapterId) {
  QV_HOOK(this, chapterId);
  if (!data.ChaptersData) data.ChaptersData.emplace();
  data.ChaptersData->try_emplace(std::to_string(chapterId));
}

// Keeps one choice per group. If option 7 of group 4 is stored and option 8 of group 4 is picked,
// the same entry changes from 7 to 8 and the list does not grow.
void StoryBackupManager::BackupSelectGroupData(int chapterId, const DRSelect& option, const std::string& md5) {
  QV_HOOK(this, chapterId, option, md5);
  (void)md5;  // the chapter's fingerprint changes only when chapter loading fetches its choices
  CheckBackupSelectSave(chapterId);
  auto& list = data.ChaptersData->at(std::to_string(chapterId)).ChatSelectDataDic;
  BookSelectData* entry = nullptr;
  for (auto& s : list) {
    if (s.GroupId == option.SelectGroupId) {
      entry = &s;
      break;
    }
  }
  // The pointer into the list stays valid because nothing is added after this point.
  if (entry == nullptr) entry = &list.emplace_back();
  int goodsId = 0;
  // An item id of "12" gives 12; an empty or non-numeric one gives 0 and the choice is still
  // stored.
  if (!option.ItemId.empty() && !DataRowCells::ParseInt(option.ItemId, goodsId)) goodsId = 0;
  entry->SelectId = option.Id();
  entry->GroupId = option.SelectGroupId;
  entry->GoodsType = option.ItemType;
  entry->GoodsId = goodsId;
  Save();
}

void StoryBackupManager::SetBackupSelectData(int chapterId, const std::vector<Proto::SelectOption>& options) {
  QV_HOOK(this, chapterId, options);
  std::vector<BookSelectData> choices;
  choices.reserve(options.size());
  for (const auto& o : options) choices.emplace_back(o.select_id(), o.group_id(), o.goods_type(), o.goods_id());
  // The converted vector selects the overload below, which stores and saves.
  SetBackupSelectData(chapterId, choices);
}

// Replaces the chapter's list entirely and leaves its fingerprint alone; SetBackupSelectMd5 sets
// that separately, with its own save.
void StoryBackupManager::SetBackupSelectData(int chapterId, const std::vector<BookSelectData>& choices) {
  QV_HOOK(this, chapterId, choices);
  CheckBackupSelectSave(chapterId);
  data.ChaptersData->at(std::to_string(chapterId)).ChatSelectDataDic = choices;
  Save();
}

// No chapters, an unknown chapter and an unset fingerprint all answer with the empty string.
std::string StoryBackupManager::GetBackupSelectMd5(int chapterId) const {
  QV_HOOK(this, chapterId);
  if (!data.ChaptersData) return {};
  const auto it = data.ChaptersData->find(std::to_string(chapterId));
  if (it == data.ChaptersData->end()) return {};
  return it->second.SelectDataMD5.value_or(std::string());
}

void StoryBackupManager::SetBackupSelectMd5(int chapterId, const std::string& md5) {
  QV_HOOK(this, chapterId, md5);
  CheckBackupSelectSave(chapterId);
  data.ChaptersData->at(std::to_string(chapterId)).SelectDataMD5 = md5;
  Save();
}

void StoryBackupManager::ClearBackupSelect() {
  QV_HOOK(this);
  // Drops every chapter's entry, including its chat position, progress and fingerprint, and leaves
  // an empty map rather than none.
  data.ChaptersData.emplace();
  Save();
}

// ---- resets ------------------------------------------------------------------------------------

void StoryBackupManager::ResetChapter(int chapterId) {
  QV_HOOK(this, chapterId);
  if (data.ChaptersData) {
    // Looked up with find so that resetting an unknown chapter does not create it. For a known one
    // the chat id and progress are kept.
    const auto it = data.ChaptersData->find(std::to_string(chapterId));
    if (it != data.ChaptersData->end()) {
      it->second.ChatSelectDataDic.clear();
      it->second.SelectDataMD5 = std::string();
    }
  }
  // Role names are stored per book, so resetting one chapter clears them for all chapters.
  data.RolesData.reset();
  data.RolesDataMD5 = std::string();
  Save();
}

// Deletes the file and returns the record to its fresh state without saving, so no file exists
// until a later change is saved.
bool StoryBackupManager::ResetBook() {
  QV_HOOK(this);
  FileHelper::SafeDeleteFile(savePath);
  m_SavedJson.clear();
  // Taken before data is overwritten, since the record is where the manager keeps its book id.
  const int id = data.StoryId;
  data = BookBackupData();
  data.StoryId = id;
  hasBackup = false;
  return true;
}

}  // namespace Quorvel
