// The daily activities' records of each player: claims per activity and period (an app day, or
// once ever), the end of the running free-ticket cool-down, and the diamond card a player holds.
// The activity numbers, limits and rewards live here too, so that the list the players see and
// the checks the server makes come from one place.
//
//   activitystore::createSchema(db);
//   activitystore::decorate(list);                  // the activity list, with these activities' settings
//   activitystore::claimCount(db, player, 10009, day);
#pragma once

#include "server/Database.h"

#include "activity.pb.h"
#include "productlist.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server::activitystore {

inline constexpr int kAutoAddTicket = 10000;
inline constexpr int kDailyIdleReward = 10001;
inline constexpr int kFirstRegister = 10005;
inline constexpr int kDailyLoginReward = 10009;
inline constexpr int kFortuneWheel = 10011;
inline constexpr int kContinuousSignIn = 10012;
inline constexpr int kInviteFriends = 10013;
inline constexpr int kDiamondCard = 10014;
inline constexpr int kCheckInEveryMonth = 10021;
// The idle reward's bonus for a watched video, counted apart from the claims.
inline constexpr int kDailyIdleVideoBonus = -10001;

// Free tickets: one per cool-down while the player holds fewer than the limit.
inline constexpr int kTicketCoolDownMinutes = 30;
inline constexpr int kTicketCoolDownMinutesVip = 20;
inline constexpr int kTicketLimit = 5;
inline constexpr int kTicketLimitVip = 8;
// A grant asked this many seconds early still counts (the reader's copy of the clock is rounded).
inline constexpr std::int64_t kGrantSlackSeconds = 5;

// The idle reward: claims a day, minutes between two claims, what a claim and its video give.
inline constexpr int kIdleClaimsPerDay = 3;
inline constexpr int kIdleCoolDownMinutes = 30;
inline constexpr int kIdleCoolDownMinutesVip = 20;
inline constexpr int kIdleStars = 10;
inline constexpr int kIdleDiamondsVip = 2;
inline constexpr int kIdleVideoStars = 10;
inline constexpr int kIdleVideoDiamondsVip = 2;

inline constexpr int kLoginStars = 20;
inline constexpr int kLoginStarsVip = 40;

// The diamond card: bought for a month of daily diamonds.
inline constexpr const char* kDiamondCardProductId = "quorvel.card.diamond";
inline constexpr const char* kDiamondCardAlias = "diamond_card";
inline constexpr int kDiamondCardProduct = 1009;
inline constexpr int kDiamondCardDays = 30;
inline constexpr int kDiamondCardInitial = 300;
inline constexpr int kDiamondCardDaily = 20;

void createSchema(Database& db);
// Whether the daily rewards are offered as home pop-ups (tests that do not look at them turn them off).
void setPopUps(bool on);

// Adds the daily activities to the list and gives every entry of the event list its place.
void decorate(std::vector<proto::ActivityInfo>& list);
// The diamond card's product, for the store's list.
proto::ProductInfo diamondCardProduct();

// Claims of an activity in a period (an app day; 0 for once ever).
struct Claims {
  std::int64_t count = 0;
  std::int64_t lastAt = 0;
};
Claims claims(Database& db, std::int64_t playerId, int activityId, std::int64_t period);
void addClaim(Database& db, std::int64_t playerId, int activityId, std::int64_t period, std::int64_t now);

// The end of the running free-ticket cool-down, or none when it stands still.
std::optional<std::int64_t> ticketCoolDownEnd(Database& db, std::int64_t playerId);
void setTicketCoolDownEnd(Database& db, std::int64_t playerId, std::optional<std::int64_t> end);

// The card: its first and last app day and the last day claimed.
struct DiamondCard {
  std::int64_t firstDay = 0;
  std::int64_t lastDay = 0;
  std::optional<std::int64_t> lastClaimDay;
};
std::optional<DiamondCard> diamondCard(Database& db, std::int64_t playerId);
// A card bought on a day runs from it for the card's days; bought again, it runs on after the last.
void grantDiamondCard(Database& db, std::int64_t playerId, std::int64_t today);
// Records today's claim; false when it was claimed today already.
bool claimDiamondCard(Database& db, std::int64_t playerId, std::int64_t today);

}  // namespace server::activitystore
