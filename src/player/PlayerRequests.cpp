#include "player/PlayerRequests.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

namespace {

template <class Reply, class... Args>
std::function<void(Args..., PlayerAnswer<Reply>)> unavailable(const char* what) {
  return [what](Args..., PlayerAnswer<Reply> answer) {
    platform::log::error(std::string("No request class sends ") + what + " yet.");
    if (answer) answer(false, nullptr);
  };
}

PlayerRequests defaults() {
  PlayerRequests r;
  r.GetUserInfo = unavailable<Proto::SCGetUserInfo, const std::string&, bool>("the user info");
  r.BlackLogin = unavailable<Proto::SCBlackLogin, const std::string&, const std::string&, bool>("the password login");
  r.UpdateUserInfo = [](const Proto::CSUpdateUserInfo&,
                        std::function<void(bool, const Proto::SCCommonResponse*, const std::string&)> answer) {
    platform::log::error("No request class sends the profile update yet.");
    if (answer) answer(false, nullptr, "unavailable");
  };
  r.GetBagList = unavailable<Proto::SCPackageProps, bool>("the bag list");
  r.UseBagItem = unavailable<Proto::SCConsumeProp, int>("the prop use");
  r.GetCardsMateUpdateTime = unavailable<Proto::SCGetBookLatestCardTime, int>("the card update time");
  r.GetCardsMate = unavailable<Proto::SCGetCardsByBookId, int>("the card catalogue");
  r.CheckCard = unavailable<Proto::SCCheckCard, int>("the card check");
  r.GetCard = unavailable<Proto::SCGetCard, int, int>("the new-card check");
  r.GetRedDotState = unavailable<Proto::SCNoticeExists>("the red-dot poll");
  r.RemoveRedDot = unavailable<Proto::SCCancelRedNotice, int>("the red-dot cancel");
  r.GetInviteActivity = unavailable<Proto::SCGetInviteActivityInfoResponse>("the invitation info");
  r.GetNoticeData = unavailable<Proto::SCGetNotify>("the notifications");
  return r;
}

template <class F>
void fill(F& member, const F& fallback) {
  if (!member) member = fallback;
}

PlayerRequests& current() {
  static PlayerRequests requests = defaults();
  return requests;
}

}  // namespace

PlayerRequests& PlayerRequests::Current() {
  QV_HOOK();
  return current();
}

void PlayerRequests::Install(PlayerRequests requests) {
  QV_HOOK(requests);
  const PlayerRequests d = defaults();
  fill(requests.GetUserInfo, d.GetUserInfo);
  fill(requests.BlackLogin, d.BlackLogin);
  fill(requests.UpdateUserInfo, d.UpdateUserInfo);
  fill(requests.GetBagList, d.GetBagList);
  fill(requests.UseBagItem, d.UseBagItem);
  fill(requests.GetCardsMateUpdateTime, d.GetCardsMateUpdateTime);
  fill(requests.GetCardsMate, d.GetCardsMate);
  fill(requests.CheckCard, d.CheckCard);
  fill(requests.GetCard, d.GetCard);
  fill(requests.GetRedDotState, d.GetRedDotState);
  fill(requests.RemoveRedDot, d.RemoveRedDot);
  fill(requests.GetInviteActivity, d.GetInviteActivity);
  fill(requests.GetNoticeData, d.GetNoticeData);
  current() = std::move(requests);
}

void PlayerRequests::Reset() {
  QV_HOOK();
  current() = defaults();
}

}  // namespace Quorvel
