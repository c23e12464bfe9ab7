/*
 * Keeps the asked achievement types as group ids and copies them into the message body. Both ways
 * of asking set the ids before AddWebRequest, so the body can be built from them at any time after
 * it.
 */
#include "activities/AchievementWebRequests.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void GetAchievedAchievementWebRequest::Request(Callback callback, AchievementType type) {
  QV_HOOK(this, callback, type);
  requestIds = {static_cast<int>(type)};
  AddWebRequest(std::move(callback));
}

// Each call replaces the ids of the one before. A null list still sends the request, with no group
// ids in it.
void GetAchievedAchievementWebRequest::Request(Callback callback, const std::vector<AchievementType>* types) {
  QV_HOOK(this, callback, types);
  requestIds.clear();
  if (types != nullptr)
    for (const AchievementType type : *types) requestIds.push_back(static_cast<int>(type));
  AddWebRequest(std::move(callback));
}

std::string GetAchievedAchievementWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/achieve/is_group_achieve_finish";
}

Proto::CSIsAchieveFinish GetAchievedAchievementWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSIsAchieveFinish message;
  for (const int id : requestIds) message.add_group_ids(id);
  return message;
}

Proto::SCIsAchieveFinish GetAchievedAchievementWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCIsAchieveFinish();
}

}  // namespace Quorvel
