// The achievement completion question: whether the listed groups have just reached a level.
//
//   auto* request = WebRequestHelper::Create<GetAchievedAchievementWebRequest>();
//   request->Request(callback, AchievementType::Investor);
#pragma once

#include "activities/AchievementComponent.h"
#include "net/WebRequestBase.h"

#include "achievement.pb.h"

#include <vector>

namespace Quorvel {

class GetAchievedAchievementWebRequest : public WebRequestBase<Proto::CSIsAchieveFinish, Proto::SCIsAchieveFinish> {
 public:
  void Request(Callback callback, AchievementType type);
  void Request(Callback callback, const std::vector<AchievementType>* types);

  std::string HeadUrl() const override;
  Proto::CSIsAchieveFinish CSPostData() const override;
  Proto::SCIsAchieveFinish SCPostData() const override;

  std::vector<int> requestIds{};
};

}  // namespace Quorvel
