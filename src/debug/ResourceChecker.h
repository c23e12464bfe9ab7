// The asset list of one downloaded chapter, read straight from the chapter's four story tables
// (chat, choices, the book's roles and costumes) and its asset map, without touching the chapter
// open for reading: every background, sound, music, picture and role part the chapter can show,
// with the costumes the reader may be wearing by then. Used by the missing-asset report.
//
//   BookDataComponent::ResourceChecker checker(12, 12003);
//   for (const std::string& entry : checker.GetAllResPath(-1)) ...  // "<file>|<name>", or "" when unmapped
//   checker.Release();
#pragma once

#include "story/BookDataComponent.h"

#include "platform/framework/DataTable.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Quorvel {

class BookDataComponent::ResourceChecker {
 public:
  ResourceChecker(int bookId, int chapterId);
  ~ResourceChecker();
  ResourceChecker(const ResourceChecker&) = delete;
  ResourceChecker& operator=(const ResourceChecker&) = delete;

  // The entries for the whole chapter (-1) or its rows up to and including a chat id.
  std::set<std::string> GetAllResPath(int chatId);
  // Drops the loaded tables.
  void Release();

  bool IsLoaded() const { return m_DrChats != nullptr && m_DrSelects != nullptr && m_DrRoles != nullptr && m_DrRoleCostumes != nullptr; }
  bool NewFileType() const { return newFileType; }
  const std::set<int>& HistoryRoleIds() const { return m_HistoryRoleIdSet; }
  const std::set<int>& HistoryCostumeIds() const { return m_HistoryCostomIdSet; }
  // The body indexes of a multi-skin role, else those of the role it inherits from, else none.
  std::vector<int> GetRoleBodyNum(int roleId) const;
  // The file of an asset name in the chapter's map, or empty (logged) when the map lacks it.
  std::string GetBundleRealPath(const std::string& assetName, int roleId, int bodyIndex, int inheritRoleId);

 private:
  template <class T>
  const platform::DataTable<T>* Load(const std::string& path, const std::string& name, const char* failureLog);
  void Prepare(int chatId);
  void Collect(int chatId);
  void Lookup(const std::string& key, const std::string& assetName);
  void LookupRolePart(int roleId, const std::string& partType, const std::string& assetName, int inheritRoleId);
  void LookupParts(int roleId, const std::array<std::string, 16>& parts, const std::vector<std::string>* onlyTypes,
                   int inheritRoleId);
  void AddCostume(int costumeId);
  const DRRoleCostume* Costume(int costumeId) const;
  const DRRole* Role(int roleId) const;
  // The inherited role id and part types of a role's Inherit text (id -1 when none).
  static std::pair<int, std::vector<std::string>> InheritOf(const DRRole& role);

  int m_BookId = 0;
  int m_ChapterId = 0;
  bool usePassword = true;
  bool newFileType = false;
  // A store of its own: the tables of the chapter open for reading are never replaced.
  std::unique_ptr<platform::DataTableComponent> m_Store;
  const platform::DataTable<DRChat>* m_DrChats = nullptr;
  const platform::DataTable<DRSelect>* m_DrSelects = nullptr;
  const platform::DataTable<DRRole>* m_DrRoles = nullptr;
  const platform::DataTable<DRRoleCostume>* m_DrRoleCostumes = nullptr;
  std::unique_ptr<BundleCollection> m_BundleCollection;
  std::map<int, std::vector<int>> m_RoleBodyIndexCacheDic;
  std::set<int> m_BodyCostomIdSet;
  std::set<int> m_HistoryCostomIdSet;
  std::set<int> m_HistoryRoleIdSet;
  std::set<std::string> m_Looked;
  std::set<std::tuple<int, std::string, std::string, int, int>> m_LookedParts;
  std::set<std::string> m_Paths;
};

}  // namespace Quorvel
