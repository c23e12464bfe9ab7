// The continuous sign-in, the monthly check-in and the task claims.
#include "server/CheckInHandlers.h"

#include "server/AdsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "server/Catalogue.h"
#include "server/CheckInStore.h"
#include "server/Clock.h"
#include "server/HandlerReplies.h"
#include "server/Handlers.h"
#include "server/ResultCodes.h"
#include "server/Store.h"

namespace server::handlers {

namespace {

constexpr std::int64_t kDay = 86400;
// Seconds from local midnight to 05:00, where baseInfoFor puts the turn of a sign-in day. The
// monthly check-in does not use it: localDate turns at midnight.
constexpr std::int64_t kDayTurn = 5 * 3600;

// Pays a reward kind: coins to the balances, anything else as a bag prop.
bool credit(RequestContext& ctx, int rewardType, std::int64_t count) {
  // A count of zero or less pays nothing and still succeeds, so creditBundle can pass the empty
  // parts of a reward without testing them. False comes only from a refused balance change.
  if (count <= 0) return true;
  if (rewardType == catalogue::kStar || rewardType == catalogue::kDiamond || rewardType == catalogue::kTicket)
    return store::addBalance(ctx.db, *ctx.playerId, rewardType, count);
  // A prop won here keeps for thirty days.
  for (std::int64_t i = 0; i < count; ++i)
    store::grantProp(ctx.db, *ctx.playerId, rewardType, 0, ctx.now, ctx.now + 30 * kDay, ctx.now);
  return true;
}

bool creditBundle(RequestContext& ctx, const proto::DestSignReward& bundle, int multiple) {
  // The chain stops at the first refusal, and parts paid before it are not taken back here, so a
  // caller must treat false as a failed request. Counts are widened to 64 bits before multiplying,
  // so doubling cannot wrap.
  bool ok = credit(ctx, catalogue::kStar, std::int64_t{bundle.star()} * multiple) &&
            credit(ctx, catalogue::kDiamond, std::int64_t{bundle.diamond()} * multiple) &&
            credit(ctx, catalogue::kTicket, std::int64_t{bundle.ticket()} * multiple);
  for (const auto& prop : bundle.props()) ok = ok && credit(ctx, prop.prop_id(), std::int64_t{prop.prop_number()} * multiple);
  return ok;
}

proto::DestSignReward bundle(int stars, int diamonds, int tickets) {
  proto::DestSignReward reward;
  reward.set_star(stars);
  reward.set_diamond(diamonds);
  reward.set_ticket(tickets);
  return reward;
}

// The start day also serves as the key under which signs and stage claims are stored, so a new
// period begins with none of either.
struct SignPeriod {
  std::int64_t start = 0;  // app day of day 1
  int today = 0;           // 1 to 28
};

SignPeriod signPeriod(const store::Player& player, std::int64_t now) {
  const std::int64_t day = appDay(now, player.utcOffset);
  const std::int64_t start = checkinstore::periodStartDay(day);
  // The added 1 makes the start day itself day 1: with a start of 100, app day 106 is day 7.
  return {start, static_cast<int>(day - start) + 1};
}

// The player's status in the period, from what the server recorded.
proto::SCSignUserStatus statusOf(RequestContext& ctx, const store::Player& player) {
  const SignPeriod period = signPeriod(player, ctx.now);
  const proto::SCSignActivityBaseInfo base = checkin::baseInfoFor(period.start, player.utcOffset);
  proto::SCSignUserStatus status;
  // The tag comes from the same function that answers signBaseInfo, so status and base information
  // agree for one period and offset.
  status.set_base_info_md5(base.sign_info_md5());
  status.set_today_number(period.today);
  std::uint64_t mask = 0;
  // One place more than the period has days, so that a day number is its own index; index 0 stays
  // unused.
  std::vector<bool> signedDay(checkinstore::kPeriodDays + 1, false);
  bool diamondMakeUp = false;
  for (const checkinstore::SignedDay& day : checkinstore::signedDays(ctx.db, *ctx.playerId, period.start)) {
    // A day outside 1 to 28 would index wrongly and spoil the mask; day 0 would even shift by 64,
    // which C++ leaves undefined.
    if (day.day < 1 || day.day > checkinstore::kPeriodDays) continue;
    signedDay[static_cast<std::size_t>(day.day)] = true;
    // The mask holds two runs of 28 bits. A day signed on time sets bit 64 - day, so day 1 is bit
    // 63 and day 28 bit 36; a made-up day sets bit 36 - day, from bit 35 down to bit 8. The runs
    // do not overlap, and signSupplement tests the same positions.
    mask |= day.kind == checkinstore::SignKind::OnItsDay ? std::uint64_t{1} << (64 - day.day)
                                                         : std::uint64_t{1} << (36 - day.day);
    diamondMakeUp = diamondMakeUp || day.kind == checkinstore::SignKind::MadeUpWithDiamonds;
  }
  status.set_sign_status(mask);
  bool missed = false;
  // Today is left out because it can still be signed. On day 1 the loop does not run, so nothing
  // counts as missed.
  for (int d = 1; d < period.today; ++d) missed = missed || !signedDay[static_cast<std::size_t>(d)];
  status.set_is_supplement_sign(missed);
  status.set_is_diamond_supplement_sign(diamondMakeUp);
  // Made-up days count like the others, and the days need not follow one another.
  const int signedCount = static_cast<int>(std::count(signedDay.begin(), signedDay.end(), true));
  status.set_stage_day(signedCount);
  const std::vector<int> claimed = checkinstore::claimedStages(ctx.db, *ctx.playerId, period.start);
  for (const auto& stage : base.stage_reward()) {
    auto* entry = status.add_stage_status();
    entry->set_day(stage.day());
    // Claimed is tested first, because a claimed stage meets the day count as well. With seven
    // days signed and stage 3 claimed, stage 3 is RECEIVED, 7 is HIT_STANDARD and 14 is
    // NOT_STANDARD.
    if (std::find(claimed.begin(), claimed.end(), stage.day()) != claimed.end()) entry->set_status_code(proto::RECEIVED);
    else if (signedCount >= stage.day()) entry->set_status_code(proto::HIT_STANDARD);
    else entry->set_status_code(proto::NOT_STANDARD);
  }
  return status;
}

// The player's local calendar date now (midnight turn).
struct LocalDate {
  std::int64_t dayNumber = 0;  // days since 1970 on the player's clock
  std::chrono::year_month_day date;
  std::string key;    // "2026-12"
  int daysInMonth = 0;
};

LocalDate localDate(std::int64_t now, std::int64_t utcOffset) {
  LocalDate out;
  // The offset is added before dividing, so the result is the player's own calendar day: with an
  // offset of 3600, 23:30 UTC already belongs to the next day.
  out.dayNumber = ServerClock::floorDiv(now + utcOffset, kDay);
  out.date = std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{out.dayNumber}}};
  char key[16];
  // The month is padded to two digits, as in "2026-03". The check-in store files claimed days,
  // make-ups and streak grants under this text, so changing its form would cut players off from
  // what they have recorded.
  std::snprintf(key, sizeof key, "%04d-%02u", static_cast<int>(out.date.year()), static_cast<unsigned>(out.date.month()));
  out.key = key;
  // The calendar type takes care of leap years: February 2028 gives 29 days.
  const std::chrono::year_month_day_last last{out.date.year(), std::chrono::month_day_last{out.date.month()}};
  out.daysInMonth = static_cast<int>(static_cast<unsigned>(last.day()));
  return out;
}

// The month's title in the reader's language: the library's translations give the month's name
// and the pattern that joins it to the year ("December 2026", "diciembre de 2026").
std::string monthTitle(const RequestContext& ctx, const LocalDate& today) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  std::string title = libraryText(ctx, "{month} {year}");
  // Each field is searched for by name, so a translation may put the year before the month. A
  // field the pattern lacks is skipped, and only its first occurrence is replaced.
  const auto put = [&title](std::string_view field, const std::string& value) {
    if (const std::size_t at = title.find(field); at != std::string::npos) title.replace(at, field.size(), value);
  };
  // Months count from 1 and the table from 0: December is 12 and takes index 11.
  put("{month}", libraryText(ctx, kMonths[static_cast<unsigned>(today.date.month()) - 1]));
  put("{year}", std::to_string(static_cast<int>(today.date.year())));
  return title;
}

// Allows a make-up when a day before today is unclaimed and none was made yet on the player's
// current calendar day. Today itself does not count as missed, so the first of a month always
// gives false.
bool monthCanSupplement(RequestContext& ctx, const LocalDate& today, const std::vector<checkinstore::MonthDay>& done,
                        std::int64_t utcOffset) {
  const int day = static_cast<int>(static_cast<unsigned>(today.date.day()));
  bool missed = false;
  for (int d = 1; d < day; ++d)
    missed = missed || std::none_of(done.begin(), done.end(), [d](const checkinstore::MonthDay& m) { return m.day == d; });
  if (!missed) return false;
  const auto last = checkinstore::lastMonthMakeUpAt(ctx.db, *ctx.playerId, today.key);
  // Both moments are turned into local day numbers before comparing. A make-up at 23:50 therefore
  // does not block one at 00:10, though only twenty minutes lie between them.
  return !last || ServerClock::floorDiv(*last + utcOffset, kDay) != today.dayNumber;
}

void addReward(google::protobuf::RepeatedPtrField<proto::Reward>& rewards, int type, int count) {
  auto* reward = rewards.Add();
  reward->set_reward_type(type);
  reward->set_count(count);
}

// Records a month day, pays it and any streak reward it reaches; false when it overflows.
bool payMonthDay(RequestContext& ctx, const store::Player& player, const LocalDate& today, int day,
                 google::protobuf::RepeatedPtrField<proto::Reward>& rewards) {
  // The caller must have stored the day already, because the streak count below is read from the
  // stored days; monthClaim and monthSupplement both do so first.
  const proto::MonthDataInfo entry = checkin::monthDayReward(day);
  // The multiple applies to VIP players and to the day's own reward, not to streak rewards. Day 7
  // pays 5 diamonds, or 10 to a VIP.
  const int multiple = player.isVip(ctx.now) && entry.vip_multiple() > 1 ? entry.vip_multiple() : 1;
  const int count = entry.reward().count() * multiple;
  if (!credit(ctx, entry.reward().reward_type(), count)) return false;
  addReward(rewards, entry.reward().reward_type(), count);
  // The total of days claimed this month, whether or not they follow one another.
  const int claimed = static_cast<int>(checkinstore::monthDays(ctx.db, *ctx.playerId, today.key).size());
  for (const auto& streak : checkin::monthStreakRewards()) {
    // The order of the two tests matters: a step not yet reached must not be recorded as granted.
    // Recording before paying gives each step once a month; on the seventh claimed day the 3-day
    // step is tried again, found recorded and skipped.
    if (claimed < streak.days() || !checkinstore::recordStreakGrant(ctx.db, *ctx.playerId, today.key, streak.days(), ctx.now))
      continue;
    if (!credit(ctx, streak.reward().reward_type(), streak.reward().count())) return false;
    addReward(rewards, streak.reward().reward_type(), streak.reward().count());
  }
  return true;
}

}  // namespace

namespace checkin {

proto::SCSignActivityBaseInfo baseInfoFor(std::int64_t periodStart, std::int64_t utcOffset) {
  proto::SCSignActivityBaseInfo base;
  // Turns 05:00 local time on the start day into UTC seconds. With an offset of 7200, day 0 starts
  // at 18000 - 7200 = 10800, which is 03:00 UTC.
  const std::int64_t start = periodStart * kDay + kDayTurn - utcOffset;
  const std::int64_t end = start + checkinstore::kPeriodDays * kDay;
  base.set_start_time(formatIsoZoned(start, utcOffset));
  base.set_sign_end_time(formatIsoZoned(end, utcOffset));
  // The end is the first second of the next period, so the last second that still belongs to this
  // one is end - 1.
  base.set_finish_end_time(formatIsoZoned(end - 1, utcOffset));
  base.set_sign_ad(true);
  // Seven rewards serve all 28 days. The handlers pick one with (day - 1) % 7, so day 8 pays like
  // day 1 and day 28 like the seventh entry. The table must keep seven entries for that index to
  // stay in range.
  const proto::DestSignReward week[] = {bundle(10, 0, 0), bundle(20, 0, 0), bundle(10, 0, 1), bundle(0, 5, 0),
                                        bundle(30, 0, 0), bundle(0, 0, 2),  bundle(0, 10, 2)};
  for (const auto& day : week) *base.add_sign_reward() = day;
  const std::pair<int, proto::DestSignReward> stages[] = {
      {3, bundle(20, 0, 0)}, {7, bundle(0, 10, 0)}, {14, bundle(0, 20, 2)}, {21, bundle(0, 30, 0)}, {28, bundle(0, 50, 5)}};
  for (const auto& [day, reward] : stages) {
    auto* stage = base.add_stage_reward();
    stage->set_day(day);
    *stage->mutable_reward() = reward;
  }
  // The tag names this version of the base information; it changes with the period.
  base.set_sign_info_md5(store::sha256Hex(base.SerializeAsString()).substr(0, 32));
  return base;
}

proto::MonthDataInfo monthDayReward(int day) {
  proto::MonthDataInfo entry;
  entry.set_day(day);
  entry.set_vip_multiple(1);
  auto* reward = entry.mutable_reward();
  // The rewards repeat every seven days. Days 7, 14, 21 and 28 leave remainder 0 and reach the
  // default, the one case with a VIP multiple; day 31 leaves 3 and pays 15 stars.
  switch (day % 7) {
    case 1: reward->set_reward_type(catalogue::kStar), reward->set_count(10); break;
    case 2: reward->set_reward_type(catalogue::kTicket), reward->set_count(1); break;
    case 3: reward->set_reward_type(catalogue::kStar), reward->set_count(15); break;
    case 4: reward->set_reward_type(catalogue::kDiamond), reward->set_count(2); break;
    case 5: reward->set_reward_type(catalogue::kStar), reward->set_count(20); break;
    case 6: reward->set_reward_type(catalogue::kTicket), reward->set_count(2); break;
    default:
      reward->set_reward_type(catalogue::kDiamond), reward->set_count(5);
      entry.set_vip_multiple(2);
      break;
  }
  return entry;
}

std::vector<proto::ContinuesSignRewardData> monthStreakRewards() {
  // Each row holds the days needed, the reward kind and the count. The highest step, 28, can be
  // reached even in the shortest month.
  const int table[][3] = {{3, catalogue::kDiamond, 5},
                          {7, catalogue::kTicket, 3},
                          {14, catalogue::kDiamond, 15},
                          {21, catalogue::kTicket, 5},
                          {28, catalogue::kDiamond, 30}};
  std::vector<proto::ContinuesSignRewardData> out;
  for (const auto& row : table) {
    proto::ContinuesSignRewardData data;
    data.set_days(row[0]);
    data.mutable_reward()->set_reward_type(row[1]);
    data.mutable_reward()->set_count(row[2]);
    out.push_back(data);
  }
  return out;
}

}  // namespace checkin

int signBaseInfo(RequestContext& ctx, const store::Player& player,
                 const proto::CSCommonRequest&, proto::SCSignActivityBaseInfo& response) {
  response = checkin::baseInfoFor(signPeriod(player, ctx.now).start, player.utcOffset);
  return kOk;
}

int signUserStatus(RequestContext& ctx, const store::Player& player,
                   const proto::CSCommonRequest&, proto::SCSignUserStatus& response) {
  response = statusOf(ctx, player);
  return kOk;
}

int signUserClick(RequestContext& ctx, const store::Player& player,
                  const proto::CSUserSign& request, proto::SCCommonResponse&) {
  if (request.consume() < 0) return fail(ctx, kParamError, "negative ad time");
  const SignPeriod period = signPeriod(player, ctx.now);
  // The day is recorded before anything is paid, so a second click on the same day is refused here
  // and earns nothing.
  if (!checkinstore::recordSign(ctx.db, *ctx.playerId, period.start, period.today, checkinstore::SignKind::OnItsDay,
                                ctx.now)) {
    return fail(ctx, kRepeatError, "already signed today");
  }
  const proto::SCSignActivityBaseInfo base = checkin::baseInfoFor(period.start, player.utcOffset);
  // Doubling needs the base information to offer it, the request to ask for it and a positive ad
  // time. A request marked as an ad with time 0 is paid as a plain sign-in.
  const bool doubled = base.sign_ad() && request.is_ad() && request.consume() > 0;
  // The doubling is paid only for a video the ad network confirmed as watched, once.
  if (doubled && !adsstore::consumeReward(ctx.db, *ctx.playerId, adsstore::Claim::Other, ctx.now)) {
    return fail(ctx, proto::INELIGIBLE_GET_REWARD, "no watched video to pay for");
  }
  // Day 9 takes index (9 - 1) % 7 = 1, the entry of 20 stars, and pays 40 when doubled.
  if (!creditBundle(ctx, base.sign_reward((period.today - 1) % 7), doubled ? 2 : 1)) {
    return fail(ctx, kParamError, "balance would overflow");
  }
  return kOk;
}

int signSupplement(RequestContext& ctx, const store::Player& player,
                   const proto::CSCommonRequest&, proto::SCUserSupplementSign& response) {
  const SignPeriod period = signPeriod(player, ctx.now);
  const proto::SCSignUserStatus status = statusOf(ctx, player);
  int day = 0;
  // Goes back from yesterday and stops at the latest day without a sign. Today is not a candidate,
  // since signUserClick covers it; on day 1 the loop does not run and the answer is that no day is
  // left.
  for (int d = std::min(period.today - 1, checkinstore::kPeriodDays); d >= 1 && day == 0; --d) {
    // A day is open only if both its on-time and its made-up bit are clear. For day 5 these are
    // bits 59 and 31.
    const std::uint64_t bits = (std::uint64_t{1} << (64 - d)) | (std::uint64_t{1} << (36 - d));
    if ((status.sign_status() & bits) == 0) day = d;
  }
  if (day == 0) return fail(ctx, kRepeatError, "no day to make up");
  checkinstore::SignKind kind = checkinstore::SignKind::MadeUpWithCard;
  std::optional<store::PropRow> card;
  // Keeps the first usable make-up card in the order the store lists them.
  for (const store::PropRow& row : store::props(ctx.db, *ctx.playerId, store::PropsFilter::Usable, ctx.now))
    if (row.propType == catalogue::kReissueCard && !card) card = row;
  // A card is used before diamonds. Diamonds pay for one make-up per period, because the status
  // flag is set once a day was made up that way; after that only a card will do. The takeBalance
  // condition takes the diamonds itself, so the last branch merely reports the payment.
  if (card) {
    store::markPropUsed(ctx.db, card->id, ctx.now);
    response.set_assets_code(proto::SUPPLEMENT_SIGN_CARD);
    response.set_depletion_amount(1);
  } else if (status.is_diamond_supplement_sign()) {
    return fail(ctx, kIneligible, "a further make-up needs a make-up card");
  } else if (!store::takeBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, checkin::kSignMakeUpDiamonds)) {
    return fail(ctx, kBalanceError, "not enough diamonds");
  } else {
    kind = checkinstore::SignKind::MadeUpWithDiamonds;
    response.set_assets_code(proto::DIAMOND);
    response.set_depletion_amount(checkin::kSignMakeUpDiamonds);
  }
  // The kind matters later: it places the day in the made-up half of the status mask and decides
  // whether diamonds may be used again this period.
  checkinstore::recordSign(ctx.db, *ctx.playerId, period.start, day, kind, ctx.now);
  const proto::SCSignActivityBaseInfo base = checkin::baseInfoFor(period.start, player.utcOffset);
  // Pays the reward of the day made up, not today's, and without doubling.
  if (!creditBundle(ctx, base.sign_reward((day - 1) % 7), 1)) return fail(ctx, kParamError, "balance would overflow");
  return kOk;
}

int signReceiveStage(RequestContext& ctx, const store::Player& player,
                     const proto::CSReceiveStageReward& request, proto::SCCommonResponse&) {
  const SignPeriod period = signPeriod(player, ctx.now);
  const proto::SCSignActivityBaseInfo base = checkin::baseInfoFor(period.start, player.utcOffset);
  // The requested day is matched against the server's own stages, so a number other than 3, 7, 14,
  // 21 or 28 is refused, and the reward is taken from the matched entry.
  const auto stage = std::find_if(base.stage_reward().begin(), base.stage_reward().end(),
                                  [&](const proto::DestSignStageReward& s) { return s.day() == request.day(); });
  if (stage == base.stage_reward().end()) return fail(ctx, kParamError, "no such stage");
  if (statusOf(ctx, player).stage_day() < stage->day()) return fail(ctx, kIneligible, "stage not reached");
  // Claims are stored per period and recorded before paying, so a stage is paid once in each
  // period.
  if (!checkinstore::recordStageClaim(ctx.db, *ctx.playerId, period.start, stage->day(), ctx.now)) {
    return fail(ctx, kRepeatError, "stage already claimed");
  }
  if (!creditBundle(ctx, stage->reward(), 1)) return fail(ctx, kParamError, "balance would overflow");
  return kOk;
}

int monthData(RequestContext& ctx, const store::Player& player,
              const proto::CSCommonRequest&, proto::SCUserSignMonth& response) {
  const LocalDate today = localDate(ctx.now, player.utcOffset);
  const std::vector<checkinstore::MonthDay> done = checkinstore::monthDays(ctx.db, *ctx.playerId, today.key);
  proto::MonthData* month = response.mutable_data();
  month->set_month(monthTitle(ctx, today));
  month->set_now(formatIsoZoned(ctx.now, player.utcOffset));
  month->set_sign_count(static_cast<int>(done.size()));
  // Lists the whole month, coming days included, with the reward of each; finish marks the ones
  // already claimed.
  for (int d = 1; d <= today.daysInMonth; ++d) {
    proto::MonthDataInfo entry = checkin::monthDayReward(d);
    entry.set_finish(std::any_of(done.begin(), done.end(), [d](const checkinstore::MonthDay& m) { return m.day == d; }));
    *month->add_data_info() = entry;
  }
  for (const auto& streak : checkin::monthStreakRewards()) *month->add_continues_data() = streak;
  month->set_can_supplement(monthCanSupplement(ctx, today, done, player.utcOffset));
  month->set_supplement_price(checkin::kMonthMakeUpPrice);
  month->set_supplement_type(catalogue::kDiamond);
  return kOk;
}

int monthClaim(RequestContext& ctx, const store::Player& player,
               const proto::CSCommonRequest&, proto::SCUserSignClaimMonth& response) {
  const LocalDate today = localDate(ctx.now, player.utcOffset);
  const int day = static_cast<int>(static_cast<unsigned>(today.date.day()));
  // The false marks a claim made on its own day, as against the make-up in monthSupplement. It
  // must come before payMonthDay so that today counts towards the streak rewards.
  if (!checkinstore::recordMonthDay(ctx.db, *ctx.playerId, today.key, day, false, ctx.now)) {
    return fail(ctx, kRepeatError, "already claimed today");
  }
  if (!payMonthDay(ctx, player, today, day, *response.mutable_rewards())) {
    return fail(ctx, kParamError, "balance would overflow");
  }
  const auto done = checkinstore::monthDays(ctx.db, *ctx.playerId, today.key);
  response.set_can_supplement(monthCanSupplement(ctx, today, done, player.utcOffset));
  response.set_supplement_price(checkin::kMonthMakeUpPrice);
  response.set_supplement_type(catalogue::kDiamond);
  return kOk;
}

int monthSupplement(RequestContext& ctx, const store::Player& player,
                    const proto::CSCommonRequest&, proto::SCUserSupplementSignClaimMonth& response) {
  const LocalDate today = localDate(ctx.now, player.utcOffset);
  const auto done = checkinstore::monthDays(ctx.db, *ctx.playerId, today.key);
  if (!monthCanSupplement(ctx, today, done, player.utcOffset)) {
    return fail(ctx, kRepeatError, "no make-up available today");
  }
  // The latest open day, today first: the day the reader marks.
  int day = 0;
  // With the 8th and the 10th open on the 10th, the 10th is taken. The check above has already
  // made sure that an earlier day is missing, so an open today alone does not lead here.
  for (int d = static_cast<int>(static_cast<unsigned>(today.date.day())); d >= 1 && day == 0; --d)
    if (std::none_of(done.begin(), done.end(), [d](const checkinstore::MonthDay& m) { return m.day == d; })) day = d;
  if (day == 0) return fail(ctx, kRepeatError, "no day to make up");
  // A VIP player pays nothing: the first test fails and takeBalance is not called.
  if (!player.isVip(ctx.now) && !store::takeBalance(ctx.db, *ctx.playerId, catalogue::kDiamond, checkin::kMonthMakeUpPrice)) {
    return fail(ctx, kBalanceError, "not enough diamonds");
  }
  // Stored as a make-up before paying, for the same reason as in monthClaim: the streak count must
  // include the day.
  checkinstore::recordMonthDay(ctx.db, *ctx.playerId, today.key, day, true, ctx.now);
  if (!payMonthDay(ctx, player, today, day, *response.mutable_rewards())) {
    return fail(ctx, kParamError, "balance would overflow");
  }
  return kOk;
}

namespace {

// Steps of the day-login strip are claimed once ever; every other step once per app day.
std::int64_t claimPeriod(int taskType, std::int64_t today) { return taskType == 1 ? 0 : today + 1; }

// Claims every claimable step of the group; the number of steps claimed, or -1 on overflow.
int claimGroup(RequestContext& ctx, int taskType, const proto::Group& group, std::int64_t today) {
  int claimed = 0;
  for (const proto::Stage& stage : group.stage_list()) {
    // Status 1 marks a step that can be claimed; markClaimedTaskSteps turns it into 2 once it has
    // been.
    if (stage.claim_status() != 1) continue;
    // A step already claimed in its period is passed over, not treated as an error. The period is
    // 0 for once-ever steps and today + 1 for the others, so a daily claim on app day 0 cannot be
    // mistaken for a once-ever one.
    if (!checkinstore::recordStepClaim(ctx.db, *ctx.playerId, group.group(), stage.stage(), claimPeriod(taskType, today),
                                       ctx.now))
      continue;
    // On a refused credit, the steps claimed earlier in the loop stay recorded and paid at this
    // point, so the callers answer -1 with an error and not with a count.
    for (const proto::Reward& reward : stage.rewards())
      if (!credit(ctx, reward.reward_type(), reward.count())) return -1;
    ++claimed;
  }
  return claimed;
}

}  // namespace

// Marks the steps the store knows as claimed. It must use the same group, stage and claimPeriod as
// claimGroup, or a claimed step would show as claimable again. If no player is found, the response
// stays as it was.
void markClaimedTaskSteps(RequestContext& ctx, proto::SCGetTaskInfo& response) {
  const auto player = requirePlayer(ctx);
  if (!player) return;
  const std::int64_t today = appDay(ctx.now, player->utcOffset);
  for (proto::TaskInfo& task : *response.mutable_task_info())
    for (proto::Group& group : *task.mutable_groups())
      for (proto::Stage& stage : *group.mutable_stage_list())
        if (stage.claim_status() == 1 &&
            checkinstore::isStepClaimed(ctx.db, *ctx.playerId, group.group(), stage.stage(),
                                        claimPeriod(task.task_type(), today)))
          stage.set_claim_status(2);
}

int claimTaskRewards(RequestContext& ctx, const proto::CSClaimTaskRewards& request, proto::SCCommonResponse&) {
  // A user id of 0 counts as not given; any other must be the signed-in player's.
  if (request.user_id() != 0 && request.user_id() != *ctx.playerId) {
    return fail(ctx, kParamError, "user id does not match the signed-in player");
  }
  const auto player = requirePlayer(ctx);
  if (!player) return kUserError;
  proto::CSGetTaskInfo ask;
  proto::SCGetTaskInfo tasks;
  // The task list is worked out here on the server, so which steps can be claimed and what they
  // pay does not depend on the request, which only names the group.
  if (const int code = taskInfo(ctx, ask, tasks); code != kOk) return code;
  const std::int64_t today = appDay(ctx.now, player->utcOffset);
  for (const proto::TaskInfo& task : tasks.task_info())
    for (const proto::Group& group : task.groups()) {
      if (group.group() != request.group_id()) continue;
      const int claimed = claimGroup(ctx, task.task_type(), group, today);
      // A negative result is overflow and 0 means no step was open, so the two get different
      // answers. The first group with the requested number settles the request.
      if (claimed < 0) return fail(ctx, kParamError, "balance would overflow");
      if (claimed == 0) return fail(ctx, kRepeatError, "nothing to claim");
      return kOk;
    }
  return fail(ctx, kParamError, "no such task group");
}

int claimAllDailyRewards(RequestContext& ctx, const store::Player& player,
                         const proto::CSCommonRequest&, proto::SCCommonResponse&) {
  proto::CSGetTaskInfo ask;
  proto::SCGetTaskInfo tasks;
  if (const int code = taskInfo(ctx, ask, tasks); code != kOk) return code;
  const std::int64_t today = appDay(ctx.now, player.utcOffset);
  int claimed = 0;
  for (const proto::TaskInfo& task : tasks.task_info()) {
    // Only tasks of type 3 are claimed together; steps of other types go through claimTaskRewards.
    if (task.task_type() != 3) continue;
    for (const proto::Group& group : task.groups()) {
      const int n = claimGroup(ctx, task.task_type(), group, today);
      if (n < 0) return fail(ctx, kParamError, "balance would overflow");
      claimed += n;
    }
  }
  // Groups without an open step are no error by themselves. The request is refused only when the
  // sum over all groups is 0: counts of 0, 2 and 0 succeed.
  if (claimed == 0) return fail(ctx, kRepeatError, "nothing to claim");
  return kOk;
}

}  // namespace server::handlers
