// The kinds of activity the server defines, by the id it sends in `activity_id`. 10002 is no
// kind: the server never sends it. Some kinds have no client behaviour (10018) but are still
// named, so that every id the server may list reads as what it is.
//
//   if (info.activity_id() == ToInt(ActivityType::LoginRewards)) ...;
//   std::optional<ActivityType> kind = ActivityTypeOf(info.activity_id());
#pragma once

#include <optional>

namespace Quorvel {

enum class ActivityType : int {
  AutoAddTicket = 10000,
  DailyIdleReward = 10001,
  AutoAddTicketWatchAd = 10003,
  DailyWatchAd = 10004,
  FirstRegister = 10005,
  FirstPurchase = 10006,
  SubscribeVip = 10007,
  AdFree = 10008,
  DailyLoginReward = 10009,
  Promotion = 10010,
  FortuneWheel = 10011,
  LoginRewards = 10012,
  InviteFriends = 10013,
  DiamondCard = 10014,
  UnpackBoxFree = 10015,
  UnpackBoxDiamond = 10016,
  UnpackBoxMoney = 10017,
  UnpackBoxCCoin = 10018,
  PiggyBank = 10019,
  TreasureChest = 10020,
  CheckInEveryMonth = 10021,
  LimitTimeDiscount = 10022,
};

constexpr int ToInt(ActivityType type) { return static_cast<int>(type); }

// The kind of a server id; none for an id no kind has (10002, or one this reader does not know).
constexpr std::optional<ActivityType> ActivityTypeOf(int id) {
  if (id < ToInt(ActivityType::AutoAddTicket) || id > ToInt(ActivityType::LimitTimeDiscount) || id == 10002)
    return std::nullopt;
  return static_cast<ActivityType>(id);
}

}  // namespace Quorvel
