// Four days of the daily loop in the assembled reader against the local server, on the server's
// settable clock: the player signs the continuous sign-in on days 1, 2 (with a rewarded ad that
// doubles it) and 4, makes up day 3 with diamonds, claims the first stage, checks in on the
// month's calendar each of those days and makes up a missed month day with diamonds, and claims
// the first 7-day login reward on the second login day. After every step the server's balances,
// the reader's and the home bar's agree; a claim repeated on the same day is refused and pays nothing.
#include "CheckInWorld.h"

#include "activities/CheckInWebRequests.h"
#include "net/AchievementsWebRequests.h"
#include "net/ContinuousSigninWebRequests.h"
#include "net/TaskWebRequests.h"
#include "ui/TimeUtility.h"

#include "platform/ads/AdNetwork.h"

#include <atomic>
#include <chrono>

namespace {

using checkin_test::Balances;
using checkin_test::CheckInWorld;
using checkin_test::Month;
using checkin_test::Popup;
using checkin_test::Signin;
using checkin_test::SevenDayLogin;
using Quorvel::ContinuousSigninPage;
using Quorvel::WebRequestHelper;

std::uint64_t Own(int day) { return std::uint64_t{1} << (64 - day); }
std::uint64_t MadeUp(int day) { return std::uint64_t{1} << (36 - day); }

// The result code of a request sent through the reader's own request class.
template <class Request, class... Args>
int ResultOf(CheckInWorld& world, Args... args) {
  bool done = false;
  int code = -1;
  auto* request = WebRequestHelper::Create<Request>();
  auto callback = [&](bool, const auto& answer, const std::string&) {
    done = true;
    if (answer != nullptr) code = Quorvel::resultOf(*answer).value_or(-1);
  };
  if constexpr (sizeof...(Args) == 0) request->AddWebRequest(callback);
  else request->Request(callback, args...);
  world.Settle([&] { return done; }, 2000);
  return code;
}

Balances Plus(Balances b, int stars, int diamonds, int tickets) {
  b.stars += stars, b.diamonds += diamonds, b.tickets += tickets;
  return b;
}

class CheckInDays : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    world.Harness().RunFrames(60);
    ASSERT_TRUE(world.BalancesAgree());
  }
  void TearDown() override { Quorvel::TimeUtility::SetDeviceClock(nullptr); }

  // Signs today from the 7-day page, claiming the pop-up without an ad.
  void SignToday(int expectedDay) {
    Quorvel::ContinuousSigninForm* form = world.OpenSignin(ContinuousSigninPage::SevenDays);
    ASSERT_NE(form, nullptr) << world.Harness().LogText();
    ASSERT_EQ(form->Status()->today_number(), expectedDay);
    ASSERT_TRUE(form->SevenDays()->MainButtonEnabled());
    form->SevenDays()->OnClaimClick();
    ASSERT_TRUE(world.ClaimPopup());
    ASSERT_TRUE(world.Settle([&] { return Signin() != nullptr && (Signin()->Status()->sign_status() & Own(expectedDay)) != 0; }, 2000));
  }

  void CheckInMonthToday() {
    Quorvel::MonthCheckInForm* form = world.OpenMonth();
    ASSERT_NE(form, nullptr) << world.Harness().LogText();
    ASSERT_EQ(form->ActionType(), 0) << "today's claim button";
    form->OnClaimClick();
    ASSERT_TRUE(world.ClaimPopup());
    ASSERT_TRUE(world.Settle([&] { return Month() != nullptr && Month()->ActionType() != 0; }, 600));
  }

  CheckInWorld world{"2026-07-02T12:00:00Z"};
  std::atomic<std::int64_t> ahead{0};
};

TEST_F(CheckInDays, SignsMakesUpAndClaimsOverFourDaysWithTheServerDecidingEveryCredit) {
  // ---- day 1 (2 July) ----
  Balances before = world.Server();
  SignToday(1);
  EXPECT_EQ(world.Server(), Plus(before, 10, 0, 0)) << "day 1 pays 10 stars";
  EXPECT_TRUE(world.BalancesAgree());
  before = world.Server();
  EXPECT_EQ(ResultOf<Quorvel::ContinuousSigninUserSignWebRequest>(world, 0, false), Proto::REPEAT_INVALID_ERROR);
  EXPECT_EQ(world.Server(), before) << "a second sign the same day pays nothing";

  CheckInMonthToday();
  EXPECT_EQ(world.Server(), Plus(before, 0, 0, 1)) << "2 July pays a ticket";
  EXPECT_TRUE(world.BalancesAgree());
  before = world.Server();
  EXPECT_EQ(ResultOf<Quorvel::ClaimMonthCheckInDayRewardWebRequest>(world), Proto::REPEAT_INVALID_ERROR);
  EXPECT_EQ(world.Server(), before);
  Month()->Close();

  // ---- day 2 (3 July): the sign doubled by a watched ad ----
  world.SetClock("2026-07-03T12:00:00Z");
  before = world.Server();
  {
    Quorvel::ContinuousSigninForm* form = world.OpenSignin(ContinuousSigninPage::SevenDays);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Status()->today_number(), 2);
    platform::ads::AdNetwork& ads = platform::ads::AdNetwork::instance();
    ads.setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
    world.Harness().Server()->setAdSeconds(1.0);
    // The device clock runs 15 s ahead once the video has started.
    Quorvel::TimeUtility::SetDeviceClock([this] {
      return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()) +
             std::chrono::microseconds(ahead.load());
    });
    form->SevenDays()->OnClaimClick();
    ASSERT_TRUE(world.Settle([] { return Popup() != nullptr; }, 600));
    world.Harness().RunFrames(10);
    ASSERT_TRUE(Popup()->WatchAdButtonShown()) << "the sign offers the ad";
    Popup()->OnWatchAdsBtnClick();
    ahead = 15'000'000;
    ASSERT_TRUE(world.Settle([] { return Popup() != nullptr && !Popup()->WatchAdButtonShown(); }, 2000));
    EXPECT_GE(Popup()->TotalWatchAdsTime(), 15);
    ASSERT_TRUE(world.ClaimPopup());
    ASSERT_TRUE(world.Settle([] { return Signin() != nullptr && (Signin()->Status()->sign_status() & Own(2)) != 0; }, 2000));
  }
  EXPECT_EQ(world.Server(), Plus(before, 40, 0, 0)) << "day 2 pays 20 stars, twice after the ad";
  EXPECT_TRUE(world.BalancesAgree());
  before = world.Server();
  CheckInMonthToday();
  EXPECT_EQ(world.Server(), Plus(before, 15, 0, 0)) << "3 July pays 15 stars";
  EXPECT_TRUE(world.BalancesAgree());
  Month()->Close();

  // The first 7-day login reward comes with the second login day, from the dialog.
  before = world.Server();
  {
    bool reported = false;
    Quorvel::ReportTaskRewardsWebRequest::ReportTask(Quorvel::TaskType::LOGIN_REWARDS, 1, [&](bool ok) { reported = ok; });
    ASSERT_TRUE(world.Settle([&] { return reported; }, 2000)) << "the day's login, as the start-up reports it";
  }
  ASSERT_TRUE(Quorvel::SevenDayLoginActivityUIForm::OpenForm());
  ASSERT_TRUE(world.Settle([] {
    return SevenDayLogin() != nullptr && Quorvel::HomeReward_TaskPage::CurrentData() != nullptr &&
           Quorvel::HomeReward_TaskPage::CheckCanClaim(Quorvel::HomeReward_TaskPage::TaskType::DayTask);
  }, 3000)) << "two login days reach the first stage";
  world.Harness().RunFrames(20);
  Quorvel::HomeReward_TaskPage* page = SevenDayLogin()->Page();
  ASSERT_NE(page, nullptr);
  page->OnClaimClick(1, Quorvel::HomeReward_TaskPage::CurrentData()->task_info(0).groups(0));
  ASSERT_TRUE(world.Settle([] { return SevenDayLogin() == nullptr; }, 300)) << "claiming closes the dialog at once";
  ASSERT_TRUE(world.ClaimPopup());
  EXPECT_EQ(world.Server(), Plus(before, 10, 0, 0)) << "the 2-day stage pays 10 stars";
  EXPECT_TRUE(world.BalancesAgree());
  EXPECT_TRUE(Quorvel::HomeReward_TaskPage::CheckClaimAll() ||
              !Quorvel::HomeReward_TaskPage::CheckCanClaim(Quorvel::HomeReward_TaskPage::TaskType::DayTask));
  before = world.Server();
  EXPECT_EQ(ResultOf<Quorvel::GetClaimTaskRewardsWebRequest>(world, std::string("login_days")), Proto::REPEAT_INVALID_ERROR);
  EXPECT_EQ(world.Server(), before);


  // ---- day 3 passes without a sign; day 4 (5 July) ----
  world.SetClock("2026-07-05T12:00:00Z");
  before = world.Server();
  SignToday(4);
  EXPECT_EQ(world.Server(), Plus(before, 0, 5, 0)) << "day 4 pays 5 diamonds";
  EXPECT_TRUE(world.BalancesAgree());
  before = world.Server();
  CheckInMonthToday();
  EXPECT_EQ(world.Server(), Plus(before, 20, 5, 0)) << "5 July pays 20 stars, and the third day the 5-diamond streak reward";
  EXPECT_TRUE(world.BalancesAgree());
  Month()->Close();

  // Day 3 made up with diamonds on the all-days page.
  before = world.Server();
  {
    Quorvel::ContinuousSigninForm* form = world.OpenSignin(ContinuousSigninPage::AllDays);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CurrentShowIndex(), 0);
    EXPECT_EQ(form->AllDays()->LinesShown(), 1) << "days 1 and 2 are joined";
    ASSERT_TRUE(form->AllDays()->MainButtonEnabled());
    form->AllDays()->OnRecoverClick();
    ASSERT_TRUE(world.ClaimPopup());
    ASSERT_TRUE(world.Settle([] { return Signin() != nullptr && (Signin()->Status()->sign_status() & MadeUp(3)) != 0; }, 2000));
    EXPECT_TRUE(Signin()->Status()->is_diamond_supplement_sign());
    EXPECT_FALSE(Signin()->Status()->is_supplement_sign()) << "nothing is left to make up";
    EXPECT_FALSE(Signin()->AllDays()->MainButtonEnabled());
    EXPECT_EQ(Signin()->AllDays()->LinesShown(), 1) << "days 1 to 4 in one line";
  }
  EXPECT_EQ(world.Server(), Plus(before, 10, -10, 1)) << "the make-up costs 10 diamonds and pays day 3's reward";
  EXPECT_TRUE(world.BalancesAgree());

  // The first stage (3 days) is reached; it is claimed once.
  before = world.Server();
  ASSERT_EQ(Signin()->Status()->stage_status(0).status_code(), Proto::HIT_STANDARD);
  Signin()->OnStageRewardClick(3, 0);
  ASSERT_TRUE(world.ClaimPopup());
  ASSERT_TRUE(world.Settle([] { return Signin()->Status()->stage_status(0).status_code() == Proto::RECEIVED; }, 600));
  EXPECT_EQ(world.Server(), Plus(before, 20, 0, 0)) << "the 3-day stage pays 20 stars";
  EXPECT_TRUE(world.BalancesAgree());
  before = world.Server();
  EXPECT_EQ(ResultOf<Quorvel::ContinuousSigninReceiveStageRewardWebRequest>(world, 3), Proto::REPEAT_INVALID_ERROR);
  EXPECT_EQ(ResultOf<Quorvel::ContinuousSigninUserSupplementSignWebRequest>(world), Proto::REPEAT_INVALID_ERROR)
      << "nothing left to make up";
  EXPECT_EQ(world.Server(), before);
  Signin()->Close();

  // A missed month day made up with diamonds: the latest open day before today, 4 July.
  {
    Quorvel::MonthCheckInForm* form = world.OpenMonth();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->ActionType(), 1) << "today is claimed and a make-up is offered";
    form->OnNormalSupplementClick();
    ASSERT_TRUE(world.ClaimPopup());
    ASSERT_TRUE(world.Settle([] { return Month() != nullptr && Month()->ActionType() == 2; }, 600));
    EXPECT_EQ(Month()->ActiveDayRewardItems().at(3)->Type(), Quorvel::MonthCheckInDayRewardType::Claimed);
    EXPECT_EQ(Month()->ActiveDayRewardItems().at(0)->Type(), Quorvel::MonthCheckInDayRewardType::Unclaimed);
  }
  EXPECT_EQ(world.Server(), Plus(before, 0, -20 + 2, 0)) << "20 diamonds for the make-up, 2 for 4 July";
  EXPECT_TRUE(world.BalancesAgree());
  before = world.Server();
  EXPECT_EQ(ResultOf<Quorvel::SupplementMonthCheckInDayRewardWebRequest>(world), Proto::REPEAT_INVALID_ERROR)
      << "one make-up a day";
  EXPECT_EQ(world.Server(), before);
}

// The month form is destroyed while its claim is on the way: the answer, when it comes, still
// marks the day, pays and tells the opener, and touches nothing of the form that is gone.
TEST_F(CheckInDays, AMonthClaimAnsweredAfterItsFormIsGoneStillCountsAndTouchesNoFreedForm) {
  Quorvel::MonthCheckInForm* form = world.OpenMonth();
  ASSERT_NE(form, nullptr) << world.Harness().LogText();
  ASSERT_EQ(form->ActionType(), 0);
  const Balances before = world.Server();
  world.Harness().Control("faults", {{"path", "v1/sign/claim_month"}, {"kind", "delay"}, {"delay_ms", 1500}, {"times", 1}});
  form->OnClaimClick();
  form->Close();
  ASSERT_TRUE(world.Settle([] { return Month() == nullptr; }, 300));
  Quorvel::GameEntry::UI()->releaseUnusedInstances();  // the form's instance is destroyed
  ASSERT_TRUE(world.ClaimPopup()) << "the answer's rewards are shown";
  EXPECT_TRUE(Quorvel::GameEntry::Activity()->MonthlyCheckInTodayFinished());
  EXPECT_EQ(world.Server(), Plus(before, 0, 0, 1)) << "2 July pays a ticket";
  EXPECT_TRUE(world.BalancesAgree());
  // Opened again, the form shows the day claimed.
  form = world.OpenMonth();
  ASSERT_NE(form, nullptr);
  EXPECT_NE(form->ActionType(), 0);
}

}  // namespace
