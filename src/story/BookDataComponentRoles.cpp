// Roles, costumes and choices of the open chapter.
#include "story/BookDataComponent.h"

#include "shell/DataTableExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/CompositeFormat.h"

#include <algorithm>

namespace Quorvel {
namespace {

// The body index a "body" costume selects: the number after the last '_' of its Body value.
std::optional<int> bodyIndexOf(const DRRoleCostume& costume) {
  const std::string& body = costume.Body();
  if (body.empty()) return std::nullopt;
  // Without an underscore the whole value is parsed, so both "body_3" and "3" give 3. A value that
  // does not parse is logged and gives no index, and the callers then leave the role's body as it
  // is.
  const auto underscore = body.rfind('_');
  int index = 0;
  if (!DataRowCells::ParseInt(std::string_view(body).substr(underscore == std::string::npos ? 0 : underscore + 1),
                              index)) {
    platform::log::error("The body costume " + std::to_string(costume.Id()) + " has no body index in '" + body + "'");
    return std::nullopt;
  }
  return index;
}

// ItemId is text in the table. For "body" and "fashion" options it holds a costume id, for "reset"
// options a role id; OnDoSelect decides which by ItemType.
std::optional<int> itemIdOf(const DRSelect& option) {
  int id = 0;
  if (!DataRowCells::ParseInt(option.ItemId, id)) {
    platform::log::error("The option " + std::to_string(option.Id()) + " names the item '" + option.ItemId +
                         "', which is not a number");
    return std::nullopt;
  }
  return id;
}

}  // namespace

const DRRole* BookDataComponent::GetRoleDataById(int roleId) const {
  QV_HOOK(this, roleId);
  return currentRolesData != nullptr ? currentRolesData->getDataRow(roleId) : nullptr;
}

// The chat id serves only the error text; CreateRoleById passes -1 because it has no step at hand.
// A missing role is not cached, so the table is asked, and the error logged, again on the next
// call. The cache holds row pointers, not copies, so it must not outlive the table they came from.
const DRRole* BookDataComponent::GetRoleById(int roleId, int chatId) {
  QV_HOOK(this, roleId, chatId);
  const auto cached = roleCacheDic.find(roleId);
  if (cached != roleCacheDic.end()) return cached->second;
  const DRRole* row = GetRoleDataById(roleId);
  if (row == nullptr) {
    platform::log::error(CompositeFormat::Text("Character info does not exist!! chatId：{0} ,RoleId:{1},", {chatId, roleId}));
    return nullptr;
  }
  roleCacheDic[roleId] = row;
  return row;
}

// A missing table and a missing row end alike: one logged error and nullptr.
const DRRoleCostume* BookDataComponent::GetRoleCostumeDataById(int costumeId) const {
  QV_HOOK(this, costumeId);
  const DRRoleCostume* row = currentCostumesData != nullptr ? currentCostumesData->getDataRow(costumeId) : nullptr;
  if (row == nullptr) platform::log::error(CompositeFormat::Text("The dress code does not exist!!costumeId:{0}", {costumeId}));
  return row;
}

// Builds a role once and then hands out the same shared object from roleDataDic. The order
// matters: inherited parts come first, then the chapter's stored choices on top of them, then the
// stored name. A role without a table row gives nullptr and is not cached.
RoleInfoPtr BookDataComponent::CreateRoleById(int roleId) {
  QV_HOOK(this, roleId);
  const auto cached = roleDataDic.find(roleId);
  if (cached != roleDataDic.end()) return cached->second;
  const DRRole* row = GetRoleById(roleId, -1);
  if (row == nullptr) return nullptr;
  auto role = std::make_shared<RoleInfo>(row);
  // The id must be on the list before DealInheritRole runs. That call comes back here for the
  // parent, and roleDataDic knows this role only at the very end, so the list is what stops an
  // endless recursion.
  m_BuildingRoles.push_back(roleId);
  DealInheritRole(role);
  m_BuildingRoles.pop_back();
  ReplayChoices(*role);
  if (storyBackupManager != nullptr) {
    const auto stored = storyBackupManager->FindRoleName(roleId);
    if (stored && !stored->empty()) role->SetName(*stored);
  }
  roleDataDic[roleId] = role;
  return role;
}

// True means that the role names a parent and closes no ring, even if the parent could not be
// created. With 1 inheriting from 2 and 2 from 1, building 1 starts 2, which finds 1 on the list
// and drops its own inheritance; 1 then still inherits from 2. A role naming itself is caught the
// same way.
bool BookDataComponent::DealInheritRole(RoleInfoPtr& role) {
  QV_HOOK(this, role);
  if (role == nullptr || role->InheritRoleId < 1) return false;
  const int parentId = role->InheritRoleId;
  if (std::find(m_BuildingRoles.begin(), m_BuildingRoles.end(), parentId) != m_BuildingRoles.end()) {
    // A ring of inheritance: the role that closes it inherits nothing.
    platform::log::error("The role " + std::to_string(role->Id()) + " inherits from " + std::to_string(parentId) +
                         ", which inherits from it again; the inheritance is dropped.");
    role->InheritRoleId = 0;
    return false;
  }
  RoleInfoPtr parent = CreateRoleById(parentId);
  if (parent == nullptr) return true;
  role->InheritRoleByBodyPartArr(role->InheritRoleStrs, *parent);
  return true;
}

// Applies the choices in the order in which the backup lists them, so a reset acts on what came
// before it, and later choices still take effect. Every stored choice of the chapter is looked at;
// those for another role are passed over by comparing the costume's Role_id.
void BookDataComponent::ReplayChoices(RoleInfo& role) {
  QV_HOOK(this, role);
  if (storyBackupManager == nullptr) return;
  for (const auto& choice : storyBackupManager->GetAllSelectDataByChapterId(currentChapterId)) {
    const std::string type = choice.GoodsType.value_or(std::string());
    if (type == "body") {
      const DRRoleCostume* costume = GetRoleCostumeDataById(choice.GoodsId);
      if (costume == nullptr || costume->Role_id != role.Id()) continue;
      if (const auto index = bodyIndexOf(*costume)) role.SetBodyIndex(*index);
    } else if (type == "fashion") {
      const DRRoleCostume* costume = GetRoleCostumeDataById(choice.GoodsId);
      if (costume != nullptr && costume->Role_id == role.Id()) role.ChangeByCostume(*costume);
    } else if (type == "reset") {
      // For a reset GoodsId is the role's own id, not a costume's.
      if (choice.GoodsId == role.Id()) role.ResetBody();
    }
  }
}

// Starts from the shared role of roleDataDic and dresses it for one step. The step's costume goes
// through ResetRoleDataByCostume, which works on a clone, so the cached role stays unchanged for
// later steps. A CostumeId that is not a number is passed over silently.
RoleInfoPtr BookDataComponent::GetChatRoleData(const DRChat& row) {
  QV_HOOK(this, row);
  RoleInfoPtr role = CreateRoleById(row.RoleId);
  if (role == nullptr) return nullptr;
  if (!row.SearchChoiceId.empty()) DealSearchSelectId(row, role);
  int costumeId = 0;
  if (!row.CostumeId.empty() && DataRowCells::ParseInt(row.CostumeId, costumeId)) DealRoleCostumeByItemId(costumeId, role);
  return role;
}

void BookDataComponent::ResetRoleDataByCostume(const DRRoleCostume* costume, RoleInfoPtr& role) {
  QV_HOOK(this, costume, role);
  if (costume == nullptr || role == nullptr) return;
  // The clone must come before the change: the pointer passed in may be the cached role, and
  // changing that would carry the costume into later steps.
  role = role->Clone();
  role->ChangeByCostume(*costume);
}

void BookDataComponent::DealRoleCostumeByItemId(int costumeId, RoleInfoPtr& role) {
  QV_HOOK(this, costumeId, role);
  ResetRoleDataByCostume(GetRoleCostumeDataById(costumeId), role);
}

// Applies a taken option to the roles already built. An item that does not parse or has no costume
// row changes no role, but the SkipChatId line below still runs.
void BookDataComponent::OnDoSelect(int selectId) {
  QV_HOOK(this, selectId);
  const DRSelect* option = GetSelectById(selectId);
  if (option == nullptr) return;
  if (option->ItemType == "body") {
    const auto id = itemIdOf(*option);
    if (const DRRoleCostume* costume = id ? GetRoleCostumeDataById(*id) : nullptr) UpdateRoleBodyDataByCostume(*costume);
  } else if (option->ItemType == "fashion") {
    const auto id = itemIdOf(*option);
    if (const DRRoleCostume* costume = id ? GetRoleCostumeDataById(*id) : nullptr) UpdateRoleDataByCostume(*costume);
  } else if (option->ItemType == "reset") {
    const auto id = itemIdOf(*option);
    if (id && *id > 0) {
      // The backup is cleared before the live role is reset, because roles rebuilt afterwards
      // replay what the backup still holds.
      if (storyBackupManager != nullptr) storyBackupManager->RemoveRoleBackUp(*id);
      ResetRoleDataById(*id);
    }
  }
  if (option->SkipChatId > 0) prevSelectData = option;
}

// Only a role already in roleDataDic is changed here; one not built yet takes its body from the
// backup when CreateRoleById replays the choices. The heirs are told in either case.
void BookDataComponent::UpdateRoleBodyDataByCostume(const DRRoleCostume& costume) {
  QV_HOOK(this, costume);
  const auto it = roleDataDic.find(costume.Role_id);
  if (it != roleDataDic.end()) {
    if (const auto index = bodyIndexOf(costume)) it->second->SetBodyIndex(*index);
  }
  OnInheirRoleChangedById(costume.Role_id);
}

void BookDataComponent::UpdateRoleDataByCostume(const DRRoleCostume& costume) {
  QV_HOOK(this, costume);
  const auto it = roleDataDic.find(costume.Role_id);
  if (it != roleDataDic.end()) it->second->ChangeByCostume(costume);
  OnInheirRoleChangedById(costume.Role_id);
}

void BookDataComponent::ResetRoleDataById(int roleId) {
  QV_HOOK(this, roleId);
  const auto it = roleDataDic.find(roleId);
  if (it != roleDataDic.end()) it->second->ResetBody();
  OnInheirRoleChangedById(roleId);
}

// Brings the roles that inherit directly from this one up to date. Their ids are gathered first,
// since CreateRoleById can add to roleDataDic and the erase removes from it, neither of which may
// happen while it is being walked.
void BookDataComponent::OnInheirRoleChangedById(int roleId) {
  QV_HOOK(this, roleId);
  needResetRoleIds.clear();
  for (const auto& [id, role] : roleDataDic) {
    if (id != roleId && role->InheritRoleId == roleId) needResetRoleIds.push_back(id);
  }
  for (const int id : needResetRoleIds) {
    const auto heir = roleDataDic.find(id);
    if (heir == roleDataDic.end()) continue;
    RoleInfoPtr keep = heir->second;
    if (RoleInfoPtr parent = CreateRoleById(roleId)) keep->InheritRoleByBodyPartArr(keep->InheritRoleStrs, *parent);
    // Holders of the old pointer see the parts just inherited, while the next CreateRoleById
    // builds the heir anew.
    roleDataDic.erase(id);
  }
  needResetRoleIds.clear();
}

void BookDataComponent::OnDoSetName(int roleId, const std::string& name) {
  QV_HOOK(this, roleId, name);
  UpdateRoleName(roleId, name);
}

// An empty name is ignored, so a role keeps the one it has. A role not built yet gets its name
// from the backup in CreateRoleById.
void BookDataComponent::UpdateRoleName(int roleId, const std::string& name) {
  QV_HOOK(this, roleId, name);
  if (name.empty()) return;
  const auto it = roleDataDic.find(roleId);
  if (it != roleDataDic.end()) it->second->SetName(name);
}

// ---- choices ---------------------------------------------------------------------------------

void BookDataComponent::DealSelectsData(const DRChat& row,
                                        std::shared_ptr<std::vector<std::shared_ptr<const DRSelect>>>& selects,
                                        std::shared_ptr<std::map<int, const DRRoleCostume*>>& roleCostumes) {
  QV_HOOK(this, row, selects, roleCostumes);
  roleCostumes = std::make_shared<std::map<int, const DRRoleCostume*>>();
  selects = std::make_shared<std::vector<std::shared_ptr<const DRSelect>>>();
  for (const DRSelect* option : GetSelectsById(row.ChoiceId)) {
    // The deleter does nothing because the table owns the row; the shared pointer only gives it
    // the type the list needs.
    std::shared_ptr<const DRSelect> shown(option, [](const DRSelect*) {});
    DealSelectTextName(shown);
    if (option->ItemType == "fashion" || option->ItemType == "body") {
      int costumeId = 0;
      if (!DataRowCells::ParseInt(option->ItemId, costumeId)) {
        platform::log::error(CompositeFormat::Text("The option group format is incorrect: chatId:{0}", {row.Id()}));
        // A costume id that is not a number ends the whole list with an exception, whereas a
        // number without a costume row only stores nullptr under the option's id.
        throw std::runtime_error("the option " + std::to_string(option->Id()) + " names no costume");
      }
      (*roleCostumes)[option->Id()] = GetRoleCostumeDataById(costumeId);
    }
    selects->push_back(std::move(shown));
  }
}

std::vector<const DRSelect*> BookDataComponent::GetSelectsById(int groupId) const {
  QV_HOOK(this, groupId);
  std::vector<const DRSelect*> options;
  if (currentSelectsData != nullptr) {
    options = currentSelectsData->getDataRows([groupId](const DRSelect& s) { return s.SelectGroupId == groupId; });
  }
  if (options.empty()) platform::log::error(CompositeFormat::Text("Option group does not exist!!  groupId：{0}", {groupId}));
  return options;
}

const DRSelect* BookDataComponent::GetSelectById(int selectId) const {
  QV_HOOK(this, selectId);
  const DRSelect* option = currentSelectsData != nullptr ? currentSelectsData->getDataRow(selectId) : nullptr;
  if (option == nullptr) platform::log::error(CompositeFormat::Text("Option does not exist!! selectId：{0}", {selectId}));
  return option;
}

bool BookDataComponent::IsSelectPurchased(int chapterId, int selectId) const {
  QV_HOOK(this, chapterId, selectId);
  // The raise is considered only when the purchase list has entries and none of them matches both
  // chapter and option.
  if (selectPurchaseData.empty()) return false;
  for (const auto& p : selectPurchaseData) {
    if (p.chapter_id() == chapterId && p.select_id() == selectId) return true;
  }
  return IsRaisedThisBook();
}

void BookDataComponent::SetBookPurchaseSelectData(const std::vector<Proto::PurchaseSelect>& list) {
  QV_HOOK(this, list);
  // The new list replaces the former one whole; nothing is merged.
  selectPurchaseData = list;
}

bool BookDataComponent::IsRaisedThisBook() const {
  QV_HOOK(this);
  return !m_IsTextChatMode && _raiseType == RaiseType::Raised;
}

}  // namespace Quorvel
