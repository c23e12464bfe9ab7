// The server operations the player, bag, card and red-dot components send, one function each.
// By default each sends its request class (a pooled object) through the request machinery;
// tests replace them with a fake server. Every answer comes back as (transport success, decoded reply or null).
#pragma once

#include "proto/MessageContract.h"
#include "card.pb.h"
#include "black_login.pb.h"
#include "invite.pb.h"
#include "notify.pb.h"
#include "prop.pb.h"
#include "user.pb.h"

#include <functional>
#include <string>

namespace Quorvel {

template <class Reply>
using PlayerAnswer = std::function<void(bool success, const Reply* reply)>;

struct PlayerRequests {
  std::function<void(const std::string& pushToken, bool showLoading, PlayerAnswer<Proto::SCGetUserInfo>)> GetUserInfo;
  std::function<void(const std::string& account, const std::string& password, bool showLoading,
                     PlayerAnswer<Proto::SCBlackLogin>)>
      BlackLogin;
  std::function<void(const Proto::CSUpdateUserInfo& profile,
                     std::function<void(bool, const Proto::SCCommonResponse*, const std::string&)>)>
      UpdateUserInfo;
  std::function<void(bool showLoading, PlayerAnswer<Proto::SCPackageProps>)> GetBagList;
  std::function<void(int propId, PlayerAnswer<Proto::SCConsumeProp>)> UseBagItem;
  std::function<void(int bookId, PlayerAnswer<Proto::SCGetBookLatestCardTime>)> GetCardsMateUpdateTime;
  std::function<void(int bookId, PlayerAnswer<Proto::SCGetCardsByBookId>)> GetCardsMate;
  std::function<void(int bookId, PlayerAnswer<Proto::SCCheckCard>)> CheckCard;
  std::function<void(int bookId, int chapterId, PlayerAnswer<Proto::SCGetCard>)> GetCard;
  std::function<void(PlayerAnswer<Proto::SCNoticeExists>)> GetRedDotState;
  std::function<void(int kind, PlayerAnswer<Proto::SCCancelRedNotice>)> RemoveRedDot;
  std::function<void(PlayerAnswer<Proto::SCGetInviteActivityInfoResponse>)> GetInviteActivity;
  std::function<void(PlayerAnswer<Proto::SCGetNotify>)> GetNoticeData;

  // The senders in use.
  static PlayerRequests& Current();
  // Replaces the senders; members left empty send through the request classes.
  static void Install(PlayerRequests requests);
  static void Reset();
};

}  // namespace Quorvel
