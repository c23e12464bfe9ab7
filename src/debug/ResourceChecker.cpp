/*
 * Lists the asset files one chapter can show by replaying its story tables against its asset map.
 * The constructor loads the tables into a private store and reads the map; GetAllResPath then runs
 * Prepare, which resets the working sets and finds the costumes on offer, and Collect, which walks
 * the chat rows and afterwards the roles they brought in. Both end in GetBundleRealPath, which
 * turns an asset name into a path. The looked-up sets keep a name from being resolved twice, and
 * m_Paths gathers the result. Release invalidates the table pointers, after which GetAllResPath
 * returns an empty set.
 */
#include "debug/ResourceChecker.h"

#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "shell/CompositeFormat.h"
#include "shell/DataTableExtension.h"
#include "story/ChatUtility.h"
#include "story/RoleInfo.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <filesystem>

namespace Quorvel {

namespace {

// Keeps empty pieces and returns at least one: "a##b" gives "a", "", "b" and an empty text gives
// one empty piece. Callers rely on this when they call front() without a check.
std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return pieces;
}

// An empty cell counts as no number and never reaches the cell parser.
bool parseInt(const std::string& text, int& out) { return !text.empty() && DataRowCells::ParseInt(text, out); }

// Drops each "#loop" marker, five characters long, so "rain#loop" is looked up as "rain". The
// search restarts at the front after each cut and ends because the name gets shorter every time.
std::string withoutLoop(std::string name) {
  for (std::size_t at = name.find("#loop"); at != std::string::npos; at = name.find("#loop")) name.erase(at, 5);
  return name;
}

// The error_code overload does not throw; a path that cannot be examined reads as absent.
bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

BookDataComponent::ResourceChecker::ResourceChecker(int bookId, int chapterId)
    : m_BookId(bookId), m_ChapterId(chapterId), m_Store(std::make_unique<platform::DataTableComponent>()) {
  const std::string chatPath = ChatUtility::GetBookPersistentPath(bookId, ChatUtility::GetChatDataTableName(chapterId), false);
  // The chat table decides the file form for the whole chapter: if it is absent under the first
  // form, all four tables, and later the earlier chapters, are looked for under the second.
  newFileType = !exists(chatPath);
  const std::string chats = ChatUtility::GetBookPersistentPath(bookId, ChatUtility::GetChatDataTableName(chapterId), newFileType);
  const std::string selects = ChatUtility::GetBookPersistentPath(bookId, ChatUtility::GetSelectDataTableName(chapterId), newFileType);
  const std::string roles = ChatUtility::GetBookRoleTablePersistentPath(bookId, newFileType);
  const std::string costumes = ChatUtility::GetBookCostumeTablePersistentPath(bookId, newFileType);
  // All four tables must be on disk before any is loaded, since Prepare and Collect join rows
  // across them.
  if (exists(chats) && exists(selects) && exists(roles) && exists(costumes)) {
    m_DrChats = Load<DRChat>(chats, chats, "Failed to load the chat data list");
    m_DrSelects = Load<DRSelect>(selects, selects, "Failed to load the chat data list");
    m_DrRoles = Load<DRRole>(roles, roles, "Failed to load the chat data list");
    m_DrRoleCostumes = Load<DRRoleCostume>(costumes, costumes, "Failed to load the chat data list");
    // One table that fails to load drops the others too, so the four pointers are either all set
    // or all null.
    if (!IsLoaded()) Release();
  }
  // The map is read whether or not the tables loaded, so GetBundleRealPath can resolve names
  // without them.
  const std::string map = ChatUtility::GetBundleCollectionFilePath(bookId, chapterId);
  if (exists(map)) {
    try {
      m_BundleCollection = std::make_unique<BundleCollection>(map);
    } catch (const std::exception& e) {
      // A map that does not read counts as missing: nothing of the chapter resolves.
      platform::log::error(std::string("The asset map of the chapter could not be read: ") + e.what());
      m_BundleCollection.reset();
    }
  }
}

BookDataComponent::ResourceChecker::~ResourceChecker() { Release(); }

// The returned table is owned by m_Store under the given name, so the pointer lasts until that
// table is destroyed or Release replaces the store. A file that cannot be read gives null and one
// log line.
template <class T>
const platform::DataTable<T>* BookDataComponent::ResourceChecker::Load(const std::string& path, const std::string& name,
                                                                       const char* failureLog) {
  auto bytes = FileHelper::SafeReadAllBytes(path);
  if (bytes && usePassword) bytes = EncryptHelper::AesDecrypt(*bytes, EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
  const platform::DataTable<T>* table =
      bytes ? m_Store->createDataTable<T>(name, name, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
            : nullptr;
  // A message ending in a colon names the file after it.
  const std::string_view message(failureLog);
  if (table == nullptr) platform::log::error(std::string(message) + (message.ends_with(':') ? path : std::string()));
  return table;
}

// The pointers are cleared because their tables die with the old store. A new empty store takes
// its place, so m_Store is never null and a second call, such as the destructor's after an
// explicit one, has nothing left to drop. The asset map stays loaded.
void BookDataComponent::ResourceChecker::Release() {
  QV_HOOK(this);
  m_DrChats = nullptr;
  m_DrSelects = nullptr;
  m_DrRoles = nullptr;
  m_DrRoleCostumes = nullptr;
  m_Store = std::make_unique<platform::DataTableComponent>();
}

// Null when the costume table is not loaded; callers treat null as an unknown id too.
const DRRoleCostume* BookDataComponent::ResourceChecker::Costume(int costumeId) const {
  return m_DrRoleCostumes != nullptr ? m_DrRoleCostumes->getDataRow(costumeId) : nullptr;
}

const DRRole* BookDataComponent::ResourceChecker::Role(int roleId) const {
  return m_DrRoles != nullptr ? m_DrRoles->getDataRow(roleId) : nullptr;
}

// The text is an id followed by part types, split at '#': "12#hair#face" gives 12 with "hair" and
// "face", and "12" gives 12 with no types. An id that is empty, not a number or below 1 gives -1
// and no types.
std::pair<int, std::vector<std::string>> BookDataComponent::ResourceChecker::InheritOf(const DRRole& role) {
  QV_HOOK(role);
  const std::vector<std::string> pieces = splitAt(role.Inherit, '#');
  int id = -1;
  if (pieces.empty() || !parseInt(pieces.front(), id) || id < 1) return {-1, {}};
  return {id, std::vector<std::string>(pieces.begin() + 1, pieces.end())};
}

std::vector<int> BookDataComponent::ResourceChecker::GetRoleBodyNum(int roleId) const {
  QV_HOOK(this, roleId);
  // Remembers the roles visited, so a ring such as 5 inheriting from 7 and 7 from 5 ends instead
  // of looping. An id of -1 from InheritOf ends the walk as well.
  std::set<int> seen;
  for (int id = roleId; id >= 1 && seen.insert(id).second;) {
    if (const auto it = m_RoleBodyIndexCacheDic.find(id); it != m_RoleBodyIndexCacheDic.end()) return it->second;
    const DRRole* role = Role(id);
    if (role == nullptr) break;
    id = InheritOf(*role).first;
  }
  return {};
}

// Prepare must run first: Collect reads the body indexes and costume ids it gathers, and appends
// to sets it has emptied. The result is a copy, so a later call does not change it.
std::set<std::string> BookDataComponent::ResourceChecker::GetAllResPath(int chatId) {
  QV_HOOK(this, chatId);
  if (!IsLoaded()) return {};
  Prepare(chatId);
  Collect(chatId);
  return m_Paths;
}

void BookDataComponent::ResourceChecker::Prepare(int chatId) {
  QV_HOOK(this, chatId);
  // Everything from an earlier call goes, so asking again with a smaller chat id does not return
  // entries of the larger range.
  m_RoleBodyIndexCacheDic.clear();
  m_BodyCostomIdSet.clear();
  m_HistoryCostomIdSet.clear();
  m_HistoryRoleIdSet.clear();
  m_Looked.clear();
  m_LookedParts.clear();
  m_Paths.clear();
  // Body indexes of the multi-skin roles.
  for (const DRRole* role : m_DrRoles->getAllDataRows()) {
    if (role->IsMultipleSkin != 1) continue;
    for (const DRRoleCostume* costume : m_DrRoleCostumes->getDataRows([&](const DRRoleCostume& c) { return c.Role_id == role->Id(); })) {
      const std::string& body = costume->Body();
      // The body index is the number after the last underscore: "dress_3" gives 3. A body without
      // an underscore or with something else after it is skipped.
      const std::size_t underscore = body.rfind('_');
      int index = 0;
      if (underscore == std::string::npos || !parseInt(body.substr(underscore + 1), index)) continue;
      m_RoleBodyIndexCacheDic[role->Id()].push_back(index);
      m_BodyCostomIdSet.insert(costume->Id());
    }
  }
  // Costumes on offer up to this chapter.
  const auto offered = [this](const platform::DataTable<DRChat>& chats, const platform::DataTable<DRSelect>& selects, int upTo) {
    // The early break relies on rows coming in ascending id order. A negative upTo reads them all.
    for (const DRChat* row : chats.getAllDataRows()) {
      if (upTo >= 0 && row->Id() > upTo) break;
      if (row->ChoiceId < 1) continue;
      for (const DRSelect* option : selects.getDataRows([&](const DRSelect& s) { return s.SelectGroupId == row->ChoiceId; })) {
        int item = 0;
        if ((option->ItemType == "fashion" || option->ItemType == "body") && parseInt(option->ItemId, item)) m_HistoryCostomIdSet.insert(item);
      }
    }
  };
  // Chapters before this one count in full, because a costume offered there may still be worn. For
  // chapter 3 the loop reads chapters 1 and 2.
  const int number = ChatUtility::GetChapterNum(m_ChapterId);
  for (int index = 1; index < number; ++index) {
    const int chapterId = ChatUtility::GetChapterIdByIndex(m_BookId, index);
    const std::string chats = ChatUtility::GetBookPersistentPath(m_BookId, ChatUtility::GetChatDataTableName(chapterId), newFileType);
    const std::string selects = ChatUtility::GetBookPersistentPath(m_BookId, ChatUtility::GetSelectDataTableName(chapterId), newFileType);
    if (!exists(chats) || m_Store->hasDataTable<DRChat>(chats)) continue;
    // The "#earlier" suffix keeps these passing tables apart from the chapter's own, which are
    // stored under their plain paths.
    const platform::DataTable<DRChat>* chatTable = Load<DRChat>(chats, chats + "#earlier", "Failed to load the chat data list :");
    if (chatTable == nullptr) continue;
    const platform::DataTable<DRSelect>* selectTable =
        exists(selects) ? Load<DRSelect>(selects, selects + "#earlier", "Failed to load the select data list :") : nullptr;
    if (selectTable != nullptr) offered(*chatTable, *selectTable, -1);
    // Destroyed at once, so the store holds the tables of one earlier chapter at a time.
    m_Store->destroyDataTable<DRChat>(chats + "#earlier");
    m_Store->destroyDataTable<DRSelect>(selects + "#earlier");
  }
  // The chapter's own rows count only up to the chat asked for; -1 takes them all.
  offered(*m_DrChats, *m_DrSelects, chatId);
}

// The id is kept even if the costume table has no such row, in which case no role is added and
// Collect later logs and skips it.
void BookDataComponent::ResourceChecker::AddCostume(int costumeId) {
  QV_HOOK(this, costumeId);
  m_HistoryCostomIdSet.insert(costumeId);
  if (const DRRoleCostume* costume = Costume(costumeId)) {
    m_HistoryRoleIdSet.insert(costume->Role_id);
  } else {
    platform::log::error(CompositeFormat::Text("costume 找不到:{0}", {costumeId}));
  }
}

// Works in two passes. The rows give backgrounds, sounds, music, pictures and faces directly but
// only note role and costume ids; the role parts wait for the second pass, when both sets are
// complete.
void BookDataComponent::ResourceChecker::Collect(int chatId) {
  QV_HOOK(this, chatId);
  for (const DRChat* rowPtr : m_DrChats->getAllDataRows()) {
    const DRChat& row = *rowPtr;
    // The row with chatId itself is included, and the break again needs ascending ids. Zero or
    // less reads the whole chapter.
    if (chatId > 0 && row.Id() > chatId) break;
    // The prefix belongs to the looked-up key only, so a background and a sound of the same name
    // are each resolved.
    if (!row.SiteBgId.empty()) Lookup("background_" + row.SiteBgId, row.SiteBgId);
    if (!row.SoundId.empty()) {
      const std::string sound = withoutLoop(row.SoundId);
      Lookup("sound_" + sound, sound);
    }
    // "0" stands for no music, just as an empty cell does.
    if (!row.BgmsId.empty() && row.BgmsId != "0") Lookup("music_" + row.BgmsId, row.BgmsId);
    if (row.RoleId >= 1) {
      // The emotion names a face that belongs to this row, so it is looked up here and not with
      // the role's parts below.
      if (!row.EmotionId.empty()) {
        const DRRole* role = Role(row.RoleId);
        LookupRolePart(row.RoleId, "face", row.EmotionId, role != nullptr ? InheritOf(*role).first : -1);
      }
      m_HistoryRoleIdSet.insert(row.RoleId);
    }
    if (row.IconId >= 1) m_HistoryRoleIdSet.insert(row.IconId);
    int costumeId = 0;
    if (parseInt(row.CostumeId, costumeId)) AddCostume(costumeId);
    if (row.ChoiceId >= 1) {
      // Only the role wearing the offered costume is added; the costume ids on offer come from
      // Prepare.
      for (const DRSelect* option : m_DrSelects->getDataRows([&](const DRSelect& s) { return s.SelectGroupId == row.ChoiceId; })) {
        int item = 0;
        if ((option->ItemType == "body" || option->ItemType == "fashion") && parseInt(option->ItemId, item))
          if (const DRRoleCostume* costume = Costume(item)) m_HistoryRoleIdSet.insert(costume->Role_id);
      }
    }
    if (!row.DisplayId.empty()) {
      // The first piece is an asset name and the rest are costume ids: "pic#101#102" looks up
      // "pic" and adds costumes 101 and 102, while "#101" adds only the costume.
      const std::vector<std::string> pieces = splitAt(row.DisplayId, '#');
      if (!pieces.front().empty()) Lookup(pieces.front(), pieces.front());
      for (std::size_t i = 1; i < pieces.size(); ++i) {
        int id = 0;
        if (parseInt(pieces[i], id)) AddCostume(id);
      }
    }
  }
  for (int roleId : m_HistoryRoleIdSet) {
    const DRRole* role = Role(roleId);
    if (role == nullptr) continue;
    const auto [inheritId, inheritTypes] = InheritOf(*role);
    LookupParts(roleId, role->Parts, nullptr, inheritId);
    // A parent's own parts are used only if the Inherit text lists types. For role 5 with
    // "3#hair", role 5 gets its own parts, role 3's hair, every part of its own costumes and only
    // the hair of role 3's costumes. Without types the parent id still serves as a fallback in
    // GetBundleRealPath.
    const DRRole* parent = inheritId >= 1 && !inheritTypes.empty() ? Role(inheritId) : nullptr;
    if (parent != nullptr) LookupParts(roleId, parent->Parts, &inheritTypes, inheritId);
    for (int costumeId : m_HistoryCostomIdSet) {
      if (costumeId < 1) continue;
      const DRRoleCostume* costume = Costume(costumeId);
      if (costume == nullptr) {
        platform::log::error("costume id is null :" + std::to_string(costumeId));
        continue;
      }
      if (costume->Role_id == roleId) {
        LookupParts(roleId, costume->Parts, nullptr, inheritId);
      } else if (parent != nullptr && costume->Role_id == inheritId) {
        LookupParts(roleId, costume->Parts, &inheritTypes, inheritId);
      }
    }
  }
}

// For assets that belong to no role: the three -1 values switch off the role prefix, the body
// suffix and the inherited fallback.
void BookDataComponent::ResourceChecker::Lookup(const std::string& key, const std::string& assetName) {
  QV_HOOK(this, key, assetName);
  if (!m_Looked.insert(key).second) return;
  const std::string path = GetBundleRealPath(assetName, -1, -1, -1);
  if (path.empty()) {
    // Unmapped names share the single "" entry, so the set tells that something is unmapped but
    // not how much; the log has the names.
    m_Paths.insert("");
    return;
  }
  // The file's name without extension is the map's value, and GetKey turns it back into the mapped
  // name for the entry.
  const std::string md5 = std::filesystem::path(path).stem().string();
  m_Paths.insert(path + "|" + (m_BundleCollection != nullptr ? m_BundleCollection->GetKey(md5) : md5));
}

// Slot i of parts has the type folders[i], so the folder list must have at least as many entries
// as there are slots. A null onlyTypes lets every type through, an empty list none.
void BookDataComponent::ResourceChecker::LookupParts(int roleId, const std::array<std::string, 16>& parts,
                                                     const std::vector<std::string>* onlyTypes, int inheritRoleId) {
  QV_HOOK(this, roleId, parts, onlyTypes, inheritRoleId);
  const auto& folders = RoleInfo::AppearanceFileFolderData();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    if (onlyTypes != nullptr && std::find(onlyTypes->begin(), onlyTypes->end(), folders[i]) == onlyTypes->end()) continue;
    LookupRolePart(roleId, folders[i], parts[i], inheritRoleId);
  }
}

void BookDataComponent::ResourceChecker::LookupRolePart(int roleId, const std::string& partType, const std::string& assetName,
                                                        int inheritRoleId) {
  QV_HOOK(this, roleId, partType, assetName, inheritRoleId);
  if (assetName.empty() || assetName == "null") return;
  std::vector<int> bodies = GetRoleBodyNum(roleId);
  // Body variants matter only from two on. With indexes 1 and 2 the part is resolved twice, once
  // for each; with one or none it is resolved once, without a body.
  if (bodies.size() < 2) bodies = {-1};
  for (int body : bodies) {
    // The key holds all that can change the outcome, so the same part asked for with another body
    // or parent is still resolved.
    if (!m_LookedParts.emplace(roleId, assetName, partType, body, inheritRoleId).second) continue;
    const std::string path = GetBundleRealPath(assetName, roleId, body, inheritRoleId);
    if (path.empty()) {
      m_Paths.insert("");
      continue;
    }
    const std::string md5 = std::filesystem::path(path).stem().string();
    m_Paths.insert(path + "|" + (m_BundleCollection != nullptr ? m_BundleCollection->GetKey(md5) : md5));
  }
}

std::string BookDataComponent::ResourceChecker::GetBundleRealPath(const std::string& assetName, int roleId, int bodyIndex,
                                                                  int inheritRoleId) {
  QV_HOOK(this, assetName, roleId, bodyIndex, inheritRoleId);
  std::string lookup = assetName;
  const std::string prefix = std::to_string(roleId);
  // Role parts are mapped with the role id in front: for role 12, "hair" becomes "12_hair", while
  // "12_hair" is left as it is.
  if (roleId >= 1 && assetName.compare(0, prefix.size(), prefix) != 0) lookup = prefix + "_" + assetName;
  if (m_BundleCollection != nullptr) {
    // Candidates go from the most specific to the plainest and the first one mapped wins: role 12
    // with body 3 tries "12_hair_3", "12_hair_1", then "12_hair". An asset without a role has its
    // plain name only.
    std::vector<std::string> names;
    if (roleId > 0) {
      if (bodyIndex > 0) names.push_back(lookup + "_" + std::to_string(bodyIndex));
      names.push_back(lookup + "_1");
    }
    names.push_back(lookup);
    std::string md5;
    for (const std::string& name : names)
      if (m_BundleCollection->TryGetValue(name, md5)) return ChatUtility::GetChatResPersistentPath(m_BookId, md5);
  }
  // Tries again as the parent role, starting from the unprefixed name. Passing -1 as the next
  // parent limits this to one step, and only the last attempt logs, under the name it tried.
  if (inheritRoleId > 0) return GetBundleRealPath(assetName, inheritRoleId, bodyIndex, -1);
  platform::log::error("error! Resource non-existence:" + lookup);
  return {};
}

}  // namespace Quorvel
