// One reading step as the reading cursor builds it, and the extra roles a step shows.
//
//   std::shared_ptr<ChatData> step = bookData->GetCurrentChatData();
//   if (step->IsNull) { /* the chapter is over */ }
#pragma once

#include "story/RoleInfo.h"
#include "story/StoryRows.h"

#include <map>
#include <memory>
#include <vector>

namespace Quorvel {

struct OtherRoleData {
  std::vector<RoleInfoPtr> Roles;
  std::vector<const DRRoleCostume*> RoleCostumes;  // entry i belongs to Roles[i]
};

struct ChatData {
  int StoryId = 0;
  int ChapterId = 0;
  // The step's row: the table row, or a copy of it when names were put into its text.
  std::shared_ptr<const DRChat> chat;
  RoleInfoPtr LeadingRoleData;
  std::shared_ptr<std::vector<std::shared_ptr<const DRSelect>>> selects;  // none: no options
  RoleInfoPtr RoleData;
  RoleInfoPtr FriendRoleData;
  float Progress = 0.0F;
  std::shared_ptr<std::map<int, const DRRoleCostume*>> RoleCostumeData;  // option id -> costume
  std::shared_ptr<OtherRoleData> OtherRolesData;
  bool IsNull = false;
  bool ChangeBg = false;
};

using ChatDataPtr = std::shared_ptr<ChatData>;

}  // namespace Quorvel
