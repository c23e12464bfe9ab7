// What the server keeps and decides for the two sign-in calendars and the reward tab's task
// claims: the continuous sign-in's 28-day periods (signs, make-ups, stage claims), the monthly
// check-in's calendar month (claims, make-ups, streak grants) and the claimed task steps. Every
// function runs inside the caller's transaction with bound parameters only; every credit goes
// through one of these records first, so that each reward is paid once.
//
//   const std::int64_t start = checkinstore::periodStartDay(appDay(now, zone));
//   if (!checkinstore::recordSign(db, playerId, start, today, false, 0, now)) ...;  // already signed
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"

namespace server::checkinstore {

void createSchema(Database& db);

// Continuous sign-in periods are 28 app days long, one after another from app day 0.
inline constexpr int kPeriodDays = 28;
std::int64_t periodStartDay(std::int64_t appDay);

// How a day of a period was signed.
enum class SignKind { OnItsDay = 0, MadeUpWithCard = 1, MadeUpWithDiamonds = 2 };
struct SignedDay {
  int day = 0;  // 1 to 28
  SignKind kind = SignKind::OnItsDay;
};
std::vector<SignedDay> signedDays(Database& db, std::int64_t playerId, std::int64_t periodStart);
// False (nothing changed) when the day is signed already.
bool recordSign(Database& db, std::int64_t playerId, std::int64_t periodStart, int day, SignKind kind,
                std::int64_t now);
std::vector<int> claimedStages(Database& db, std::int64_t playerId, std::int64_t periodStart);
bool recordStageClaim(Database& db, std::int64_t playerId, std::int64_t periodStart, int stageDay, std::int64_t now);

// Monthly check-in: a month is its "YYYY-MM" text; days 1 to 31.
struct MonthDay {
  int day = 0;
  bool madeUp = false;
  std::int64_t at = 0;  // when it was claimed or made up (server seconds)
};
std::vector<MonthDay> monthDays(Database& db, std::int64_t playerId, const std::string& month);
bool recordMonthDay(Database& db, std::int64_t playerId, const std::string& month, int day, bool madeUp,
                    std::int64_t now);
// When the month's latest make-up was made (server seconds), if any.
std::optional<std::int64_t> lastMonthMakeUpAt(Database& db, std::int64_t playerId, const std::string& month);
bool recordStreakGrant(Database& db, std::int64_t playerId, const std::string& month, int days, std::int64_t now);

// Task steps claimed: a group's step in a period (0 for steps claimed once ever, else the app day).
bool isStepClaimed(Database& db, std::int64_t playerId, const std::string& group, int stage, std::int64_t period);
bool recordStepClaim(Database& db, std::int64_t playerId, const std::string& group, int stage, std::int64_t period,
                     std::int64_t now);

}  // namespace server::checkinstore
