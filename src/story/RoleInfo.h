// A role as a reading step draws it: its role row, sixteen part overrides that costumes and
// inheritance set, a name and a body index. An override that is absent (nullopt) shows the row's
// value; an empty override shows nothing.
//
//   auto lead = std::make_shared<RoleInfo>(row);
//   lead->ChangeByCostume(costume);   // wears it, locking its parts against inheritance
//   std::string hair = lead->GetAppearanceData(RoleInfo::HairA).value_or("");
#pragma once

#include "story/StoryRows.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

class RoleInfo {
 public:
  enum BodyPartType {
    ClothesD = 0, HairD, Body, HairC, BraceletA, NecklaceB, ClothesC, NecklaceA,
    Face, ClothesB, GlassesB, HairB, GlassesA, JewelryA, ClothesA, HairA
  };
  // The sixteen part folders in body-part order.
  static const std::array<std::string, 16>& AppearanceFileFolderData();

  explicit RoleInfo(const DRRole* row);

  const DRRole* Row() const { return m_DRRole; }
  int Id() const;
  const std::string& Inherit() const;
  int IsLeading() const;
  int IsMultipleSkin() const;
  int Scale() const;
  int Gander() const;
  int IsRename() const;
  int IsSync() const;
  const std::string& Mail() const;
  int IsHalfMan() const;

  // Effective values.
  std::string Name() const;
  void SetName(const std::string& name);
  std::string Order() const;
  void SetOrder(const std::string& order);
  int BodyIndex() const;
  void SetBodyIndex(int index);

  // The effective part of a body-part index; none for another index.
  std::optional<std::string> GetAppearanceData(int index) const;
  void SetAppearanceData(int index, const std::string& value);
  // Whether a part is overridden and with what (none: the row's value shows).
  const std::optional<std::string>& PartOverride(int index) const;

  void ResetBody();
  void ChangeByCostume(const DRRoleCostume& costume);
  void InheritRoleByBodyPartArr(const std::vector<std::string>& inheritStrs, const RoleInfo& parent);
  bool SameRoleInfo(const RoleInfo& other) const;
  std::shared_ptr<RoleInfo> Clone() const;
  bool IsLocked(const std::string& folder) const;

  int InheritRoleId = 0;
  std::vector<std::string> InheritRoleStrs;

 private:
  const DRRole* m_DRRole = nullptr;
  std::shared_ptr<std::set<std::string>> m_SelfLockPart;  // shared between a role and its copies
  // The part overrides, in body-part order (none: the row's part shows).
  std::optional<std::string> m_ClothesD;
  std::optional<std::string> m_HairD;
  std::optional<std::string> m_Body;
  std::optional<std::string> m_HairC;
  std::optional<std::string> m_BraceletA;
  std::optional<std::string> m_NecklaceB;
  std::optional<std::string> m_ClothesC;
  std::optional<std::string> m_NecklaceA;
  std::optional<std::string> m_Face;
  std::optional<std::string> m_ClothesB;
  std::optional<std::string> m_GlassesB;
  std::optional<std::string> m_HairB;
  std::optional<std::string> m_GlassesA;
  std::optional<std::string> m_JewelryA;
  std::optional<std::string> m_ClothesA;
  std::optional<std::string> m_HairA;
  using PartMember = std::optional<std::string> RoleInfo::*;
  static const std::array<PartMember, 16> kPartMembers;
  std::optional<std::string>& PartAt(std::size_t index) { return this->*kPartMembers[index]; }
  const std::optional<std::string>& PartAt(std::size_t index) const { return this->*kPartMembers[index]; }
  std::optional<std::string> m_Name;
  std::optional<std::string> m_Order;
  int m_BodyIndex = 0;
};

using RoleInfoPtr = std::shared_ptr<RoleInfo>;

}  // namespace Quorvel
