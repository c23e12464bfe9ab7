/*
 * Holds one process-wide table of functions that send the player's server operations, and builds
 * its default entries. Each default creates a request object through WebRequestHelper and hands it
 * the arguments, with adapt() turning the component's callback into the shape the request classes
 * call. Install() replaces the table after filling its gaps, and Reset() puts the defaults back.
 * The table is shared state, so a replacement stays in force for every caller of Current() until
 * the next Install or Reset.
 */
#include "player/PlayerRequests.h"

#include "net/AccountWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "net/InvitationWebRequests.h"
#include "net/MessageNoticeWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/RedDotWebRequests.h"
#include "shell/HookTable.h"
#include "platform/patch/PatchHook.h"

#include <memory>
#include <utility>

namespace Quorvel {

namespace {

// The request classes answer with (success, shared reply, error text); the components take
// (success, reply or null).
template <class Reply>
auto adapt(PlayerAnswer<Reply> answer) {
  // The reply goes out as a plain pointer borrowed from the shared one, so a receiver that needs
  // it after the callback must copy the message. An empty answer is skipped, because calling an
  // empty std::function throws.
  return [answer = std::move(answer)](bool success, const std::shared_ptr<Reply>& reply, const std::string&) {
    if (answer) answer(success, reply.get());
  };
}

// Builds a fresh table on each call and sends nothing by itself; a request object is created only
// when an entry is called. An operation added to the struct needs an entry here and a FillUnset
// line in Install, or its member can stay empty.
PlayerRequests defaults() {
  PlayerRequests r;
  r.GetUserInfo = [](const std::string& pushToken, bool showLoading, PlayerAnswer<Proto::SCGetUserInfo> answer) {
    WebRequestHelper::Create<GetUserInfoWebRequest>()->Request(pushToken, adapt(std::move(answer)), showLoading);
  };
  r.BlackLogin = [](const std::string& account, const std::string& password, bool showLoading,
                    PlayerAnswer<Proto::SCBlackLogin> answer) {
    WebRequestHelper::Create<BlackLoginWebRequest>()->Request(adapt(std::move(answer)), account, password,
                                                              showLoading);
  };
  r.UpdateUserInfo = [](const Proto::CSUpdateUserInfo& m,
                        std::function<void(bool, const Proto::SCCommonResponse*, const std::string&)> answer) {
    // The wrapper is written out because adapt() drops the error text, which this callback
    // receives. The profile message is taken apart into positional arguments, so their order must
    // match the parameters of the request class.
    WebRequestHelper::Create<UpdateUserInfoWebRequest>()->Request(
        [answer = std::move(answer)](bool success, const std::shared_ptr<Proto::SCCommonResponse>& reply,
                                     const std::string& error) {
          if (answer) answer(success, reply.get(), error);
        },
        m.nick_name(), m.area(), m.school(), m.profile(), m.avatar(), m.is_hidden(), m.privacy_policy(),
        m.mature_alert(), m.mature_content());
  };
  r.GetBagList = [](bool showLoading, PlayerAnswer<Proto::SCPackageProps> answer) {
    WebRequestHelper::Create<GetBagListWebRequest>()->Request(adapt(std::move(answer)), showLoading);
  };
  r.UseBagItem = [](int propId, PlayerAnswer<Proto::SCConsumeProp> answer) {
    WebRequestHelper::Create<UseBagItemWebRequest>()->Request(adapt(std::move(answer)), propId);
  };
  r.GetCardsMateUpdateTime = [](int bookId, PlayerAnswer<Proto::SCGetBookLatestCardTime> answer) {
    WebRequestHelper::Create<GetCardsMateUpdateTimeWebRequest>()->Request(adapt(std::move(answer)), bookId);
  };
  r.GetCardsMate = [](int bookId, PlayerAnswer<Proto::SCGetCardsByBookId> answer) {
    WebRequestHelper::Create<GetCardsMateWebRequest>()->Request(adapt(std::move(answer)), bookId);
  };
  r.CheckCard = [](int bookId, PlayerAnswer<Proto::SCCheckCard> answer) {
    WebRequestHelper::Create<CheckCardWebRequest>()->Request(adapt(std::move(answer)), bookId);
  };
  r.GetCard = [](int bookId, int chapterId, PlayerAnswer<Proto::SCGetCard> answer) {
    WebRequestHelper::Create<GetCardWebRequest>()->Request(adapt(std::move(answer)), bookId, chapterId);
  };
  r.GetRedDotState = [](PlayerAnswer<Proto::SCNoticeExists> answer) {
    WebRequestHelper::Create<GetRedDotStateWebRequest>()->Request(adapt(std::move(answer)), {});
  };
  r.RemoveRedDot = [](int kind, PlayerAnswer<Proto::SCCancelRedNotice> answer) {
    // The kind travels through the table as an int and becomes a RedDotType only here, so callers
    // pass the enum's numeric value.
    WebRequestHelper::Create<RemoveRedDotWebRequest>()->Request(adapt(std::move(answer)),
                                                                static_cast<RedDotType>(kind));
  };
  r.GetInviteActivity = [](PlayerAnswer<Proto::SCGetInviteActivityInfoResponse> answer) {
    WebRequestHelper::Create<InviteFriendGetInviteActivityWebRequest>()->Request(adapt(std::move(answer)), false);
  };
  r.GetNoticeData = [](PlayerAnswer<Proto::SCGetNotify> answer) {
    WebRequestHelper::Create<GetNoticeDataWebRequest>()->Request(adapt(std::move(answer)));
  };
  return r;
}

// Built on the first call, so it does not depend on the order in which static objects of other
// source files are initialized. Install and Reset assign into this same object, so a reference
// from Current() stays valid and sees the new entries.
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
  // Gaps are filled from the defaults, not from the table in use: installing a table with only
  // GetBagList and then one with only GetCard leaves GetBagList sending through its request class
  // again.
  const PlayerRequests d = defaults();
  FillUnset(requests.GetUserInfo, d.GetUserInfo);
  FillUnset(requests.BlackLogin, d.BlackLogin);
  FillUnset(requests.UpdateUserInfo, d.UpdateUserInfo);
  FillUnset(requests.GetBagList, d.GetBagList);
  FillUnset(requests.UseBagItem, d.UseBagItem);
  FillUnset(requests.GetCardsMateUpdateTime, d.GetCardsMateUpdateTime);
  FillUnset(requests.GetCardsMate, d.GetCardsMate);
  FillUnset(requests.CheckCard, d.CheckCard);
  FillUnset(requests.GetCard, d.GetCard);
  FillUnset(requests.GetRedDotState, d.GetRedDotState);
  FillUnset(requests.RemoveRedDot, d.RemoveRedDot);
  FillUnset(requests.GetInviteActivity, d.GetInviteActivity);
  FillUnset(requests.GetNoticeData, d.GetNoticeData);
  // Assigned last, when the gaps are already filled, so the shared table does not pass through a
  // half-filled state.
  current() = std::move(requests);
}

void PlayerRequests::Reset() {
  QV_HOOK();
  current() = defaults();
}

}  // namespace Quorvel
