/*
 * Layers changeable values over a role row that is only read: a getter prefers the override where
 * one is set, then the row, then 0 or an empty string. A costume writes overrides and locks their
 * folders, and inheritance afterwards fills only unlocked parts that would show nothing, so a
 * costume has to be applied before inheriting to hold its parts. The folder list, the member table
 * and the row's parts are all read with the same index, so their orders must stay in step. The row
 * is kept as a plain pointer and must outlive the role and its copies.
 */
#include "story/RoleInfo.h"

#include "shell/DataTableExtension.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {
namespace {
// Getters return these by reference when there is no row or no such part, so they must outlive the
// call.
const std::string kEmpty;
const std::optional<std::string> kNoOverride;
}  // namespace

const std::array<std::string, 16>& RoleInfo::AppearanceFileFolderData() {
  QV_HOOK();
  static const std::array<std::string, 16> folders = {
      "clothes_d", "hair_d", "body",      "hair_c",   "bracelet_a", "necklace_b", "clothes_c", "necklace_a",
      "face",      "clothes_b", "glasses_b", "hair_b", "glasses_a",  "jewelry_a",  "clothes_a", "hair_a"};
  return folders;
}

// Splits the row's inheritance text at each '#': "12#body#face" gives "12", "body" and "face", and
// the first piece becomes InheritRoleId 12. A first piece that does not parse leaves the id at 0,
// and an empty text leaves the list empty too.
RoleInfo::RoleInfo(const DRRole* row) : m_DRRole(row) {
  if (row == nullptr || row->Inherit.empty()) return;
  std::string_view rest = row->Inherit;
  while (true) {
    const auto hash = rest.find('#');
    InheritRoleStrs.emplace_back(rest.substr(0, hash));
    if (hash == std::string_view::npos) break;
    rest.remove_prefix(hash + 1);
  }
  int parent = 0;
  if (DataRowCells::ParseInt(InheritRoleStrs.front(), parent)) InheritRoleId = parent;
}

int RoleInfo::Id() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->Id() : 0; }
const std::string& RoleInfo::Inherit() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->Inherit : kEmpty; }
int RoleInfo::IsLeading() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->IsLeading : 0; }
int RoleInfo::IsMultipleSkin() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->IsMultipleSkin : 0; }
int RoleInfo::Scale() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->Scale : 0; }
int RoleInfo::Gander() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->Gender : 0; }
int RoleInfo::IsRename() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->IsRename : 0; }
int RoleInfo::IsSync() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->IsSync : 0; }
const std::string& RoleInfo::Mail() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->Mail : kEmpty; }
int RoleInfo::IsHalfMan() const { QV_HOOK(this); return m_DRRole != nullptr ? m_DRRole->IsHalfMan : 0; }

std::string RoleInfo::Name() const {
  QV_HOOK(this);
  if (m_Name) return *m_Name;
  return m_DRRole != nullptr ? m_DRRole->Name : std::string();
}
void RoleInfo::SetName(const std::string& name) { QV_HOOK(this, name); m_Name = name; }

std::string RoleInfo::Order() const {
  QV_HOOK(this);
  if (m_Order) return *m_Order;
  return m_DRRole != nullptr ? m_DRRole->Order : std::string();
}
void RoleInfo::SetOrder(const std::string& order) { QV_HOOK(this, order); m_Order = order; }

int RoleInfo::BodyIndex() const { QV_HOOK(this); return m_BodyIndex > 0 ? m_BodyIndex : 0; }
// Pointers to members rather than addresses, so the one table serves each role and its copies.
// Entry i must be the part of folder i: index 2 is m_Body here and "body" there.
const std::array<RoleInfo::PartMember, 16> RoleInfo::kPartMembers = {
    &RoleInfo::m_ClothesD,
    &RoleInfo::m_HairD,
    &RoleInfo::m_Body,
    &RoleInfo::m_HairC,
    &RoleInfo::m_BraceletA,
    &RoleInfo::m_NecklaceB,
    &RoleInfo::m_ClothesC,
    &RoleInfo::m_NecklaceA,
    &RoleInfo::m_Face,
    &RoleInfo::m_ClothesB,
    &RoleInfo::m_GlassesB,
    &RoleInfo::m_HairB,
    &RoleInfo::m_GlassesA,
    &RoleInfo::m_JewelryA,
    &RoleInfo::m_ClothesA,
    &RoleInfo::m_HairA,
};

void RoleInfo::SetBodyIndex(int index) { QV_HOOK(this, index); m_BodyIndex = index; }

// An empty override still wins over the row, which is how a part is hidden. Nullopt comes back
// only for an index outside 0 to 15, not for a part without a value.
std::optional<std::string> RoleInfo::GetAppearanceData(int index) const {
  QV_HOOK(this, index);
  if (index < 0 || index >= 16) return std::nullopt;
  const auto& override = PartAt(static_cast<std::size_t>(index));
  if (override) return *override;
  return m_DRRole != nullptr ? m_DRRole->Part(index) : std::string();
}

void RoleInfo::SetAppearanceData(int index, const std::string& value) {
  QV_HOOK(this, index, value);
  if (index < 0 || index >= 16) return;
  PartAt(static_cast<std::size_t>(index)) = value;
}

const std::optional<std::string>& RoleInfo::PartOverride(int index) const {
  QV_HOOK(this, index);
  return index >= 0 && index < 16 ? PartAt(static_cast<std::size_t>(index)) : kNoOverride;
}

// Only the part overrides go; the locks, name, order and body index stay as they were.
void RoleInfo::ResetBody() {
  QV_HOOK(this);
  for (std::size_t i = 0; i < kPartMembers.size(); ++i) PartAt(i).reset();
}

void RoleInfo::ChangeByCostume(const DRRoleCostume& costume) {
  QV_HOOK(this, costume);
  const auto& folders = AppearanceFileFolderData();
  for (std::size_t i = 0; i < 16; ++i) {
    const std::string& value = costume.Parts[i];
    // An empty cell means the costume says nothing about this part, so neither its value nor its
    // lock changes.
    if (value.empty()) continue;
    if (!m_SelfLockPart) m_SelfLockPart = std::make_shared<std::set<std::string>>();
    m_SelfLockPart->insert(folders[i]);
    // The word "null" takes the part off: it is stored as an empty override, and the lock set
    // above keeps inheritance from filling it again.
    PartAt(i) = value == "null" ? std::string() : value;
  }
}

bool RoleInfo::IsLocked(const std::string& folder) const {
  QV_HOOK(this, folder);
  return m_SelfLockPart && m_SelfLockPart->count(folder) > 0;
}

void RoleInfo::InheritRoleByBodyPartArr(const std::vector<std::string>& inheritStrs, const RoleInfo& parent) {
  QV_HOOK(this, inheritStrs, parent);
  const auto& folders = AppearanceFileFolderData();
  // Starts at 1 because the first piece is the parent's id, not a folder. A name that matches no
  // folder copies no part.
  for (std::size_t item = 1; item < inheritStrs.size(); ++item) {
    for (std::size_t i = 0; i < 16; ++i) {
      if (folders[i] != inheritStrs[item] || IsLocked(folders[i])) continue;
      const auto mine = GetAppearanceData(static_cast<int>(i));
      // Tests the effective value, so a part from this role's own row is kept as well as one from
      // an override.
      if (!mine || mine->empty()) PartAt(i) = parent.GetAppearanceData(static_cast<int>(i)).value_or(std::string());
      if (inheritStrs[item] == "body") m_BodyIndex = parent.BodyIndex();
    }
    if (Name().empty()) m_Name = parent.Name();
  }
  InheritRoleId = parent.Id();
}

// Compares what is shown, not how it came about: an override equal to the other role's row value
// counts as the same. Name, order and body index are left out.
bool RoleInfo::SameRoleInfo(const RoleInfo& other) const {
  QV_HOOK(this, other);
  if (Id() != other.Id()) return false;
  for (int i = 0; i < 16; ++i) {
    if (GetAppearanceData(i) != other.GetAppearanceData(i)) return false;
  }
  return true;
}

std::shared_ptr<RoleInfo> RoleInfo::Clone() const {
  QV_HOOK(this);
  // Overrides are copied by value but the lock set by pointer, so once that set exists, a costume
  // put on either role locks its parts for both.
  return std::make_shared<RoleInfo>(*this);
}

}  // namespace Quorvel
