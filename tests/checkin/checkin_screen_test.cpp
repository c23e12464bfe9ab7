// What the player sees of the monthly check-in grid, the continuous sign-in's two pages and the
// 7-day login dialog in the assembled reader, on 5 July with earlier days signed on the server.
// Pictures go to $QUORVEL_HOME_SHOTS when it is set.
#include "CheckInWorld.h"

#include "activities/CheckInViewKit.h"

namespace {

using checkin_test::CheckInWorld;
using checkin_test::Month;
using checkin_test::SevenDayLogin;
using checkin_test::Signin;
using Quorvel::ContinuousSigninState;
using Quorvel::MonthCheckInDayRewardType;
using platform::scene::SceneObject;

// How many colours an object's area shows in a picture: an area that drew nothing shows one or two.
std::size_t Colours(const platform::scene::TextureRef& picture, const SceneObject& object) {
  // A missing picture counts as 0 colours, so each greater-than check on it fails without touching
  // the null reference. The count is taken over the object's world rectangle, so whatever else is
  // drawn inside that area counts too.
  return picture ? home_test::HomeWorld::ColoursIn(*picture, object.rect().worldRect()) : 0;
}

// GoogleTest builds a new fixture for each test, so each gets its own world and a claim made in
// one test is not seen by the next.
class CheckInScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the bodies can rely on the reader
    // being at home.
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    // Days 1 and 2 of the sign-in period were signed, day 3 was missed; the month's 1st to 3rd
    // were checked in, the 4th missed.
    world.RecordSigns({1, 2});
    // The two calendars count differently: today is day 4 of the sign-in period but the 5th of the
    // month, so the two records are written separately and neither stands in for the other.
    world.RecordMonthDays("2026-07", {1, 2, 3});
    world.Harness().RunFrames(30);
  }

  // The form moves on by 30 frames before the picture is taken, so this helper suits settled
  // screens. A picture in the middle of a movement has to go to the home world's own Shot.
  platform::scene::TextureRef Shot(const std::string& name) {
    world.Harness().RunFrames(30);
    return world.Home().Shot(name);
  }

  // The fixed clock decides which cells are past, today and future. Another date here would shift
  // the day numbers expected in the tests.
  CheckInWorld world{"2026-07-05T12:00:00Z"};
};

TEST_F(CheckInScreens, MonthlyCheckInGridShowsEveryDayWithTodayToClaim) {
  Quorvel::MonthCheckInForm* form = world.OpenMonth();
  ASSERT_NE(form, nullptr) << world.Harness().LogText();
  // Cells count from zero, so day n is at index n - 1: index 3 is the missed 4 July and index 4 is
  // today. The reference is read again after the claim.
  const auto& cells = form->ActiveDayRewardItems();
  ASSERT_EQ(cells.size(), 31U) << "July has 31 days, one cell each";
  EXPECT_EQ(cells[0]->Type(), MonthCheckInDayRewardType::Claimed);
  EXPECT_EQ(cells[3]->Type(), MonthCheckInDayRewardType::Unclaimed);
  EXPECT_EQ(cells[4]->Type(), MonthCheckInDayRewardType::Claimable);
  EXPECT_EQ(cells[5]->Type(), MonthCheckInDayRewardType::ClaimDisable);
  EXPECT_EQ(form->ExtraRewardItems()[0]->Type(), MonthCheckInDayRewardType::Claimed) << "3 days reach the first streak";
  // Three checked-in days are enough for the first extra reward but not for the second.
  EXPECT_EQ(form->ExtraRewardItems()[1]->Type(), MonthCheckInDayRewardType::ClaimDisable);
  // 0 is the state in which today's reward can still be claimed. The wait after the claim relies
  // on it changing.
  EXPECT_EQ(form->ActionType(), 0);
  EXPECT_EQ(Quorvel::checkin::Read(form->object(), "Panel/ProgressText"), "3/31");
  EXPECT_EQ(Quorvel::checkin::Read(form->object(), "Panel/Title"), "July 2026");
  const auto picture = Shot("month_check_in");
  ASSERT_TRUE(picture);
  EXPECT_GT(Colours(picture, *form->object().find("Panel/Grid")), 20U) << "the grid draws its cells";
  EXPECT_GT(Colours(picture, cells[4]->object()), 8U) << "today's cell is drawn";

  // Claimed: the countdown to the next day replaces the button.
  form->OnClaimClick();
  ASSERT_TRUE(world.ClaimPopup());
  // The condition looks the form up again through Month() each time it is asked, and a form that
  // is not there counts as not ready yet.
  ASSERT_TRUE(world.Settle([] { return Month() != nullptr && Month()->ActionType() != 0; }, 600));
  EXPECT_EQ(Month()->ActionType(), 1) << "day 4 is open and no make-up was made today";
  EXPECT_EQ(cells[4]->Type(), MonthCheckInDayRewardType::Claimed);
  Shot("month_check_in_claimed");
}

TEST_F(CheckInScreens, ContinuousSigninPagesShowTheWeekAndEveryDay) {
  Quorvel::ContinuousSigninForm* form = world.OpenSignin(Quorvel::ContinuousSigninPage::SevenDays);
  ASSERT_NE(form, nullptr) << world.Harness().LogText();
  // The day number follows the calendar and not the signs made: two signs alone would make today
  // day 3, but the missed day counts as well, which gives 4.
  EXPECT_EQ(form->Status()->today_number(), 4);
  EXPECT_EQ(form->SevenDays()->ShownCells(), 7);
  EXPECT_TRUE(form->SevenDays()->MainButtonEnabled());
  SceneObject& week = form->SevenDays()->object();
  // The four states checked below cover a signed day, a missed one, today before signing and a day
  // still to come.
  EXPECT_EQ(week.find("Cells/Day1")->getComponent<Quorvel::SevenDaysItem>()->State, ContinuousSigninState::Sign);
  EXPECT_EQ(week.find("Cells/Day3")->getComponent<Quorvel::SevenDaysItem>()->State, ContinuousSigninState::UnSign);
  EXPECT_EQ(week.find("Cells/Day4")->getComponent<Quorvel::SevenDaysItem>()->State, ContinuousSigninState::TodayUnSign);
  EXPECT_EQ(week.find("Cells/Day7")->getComponent<Quorvel::SevenDaysItem>()->State, ContinuousSigninState::Future);
  EXPECT_TRUE(week.find("Cells/Day7/Icon2")->activeSelf()) << "the 7th day pays two rewards";
  auto picture = Shot("continuous_signin_seven_days");
  ASSERT_TRUE(picture);
  EXPECT_GT(Colours(picture, *week.find("Cells/Day4")), 8U) << "today's cell is drawn";

  form->OpenAllDaysBtnClick();
  // All days is page 0 and the 7-day page is page 1. The index changes within the click itself,
  // before another frame runs.
  EXPECT_EQ(form->CurrentShowIndex(), 0);
  EXPECT_EQ(form->AllDays()->AllDaysItems().size(), 28U);
  EXPECT_EQ(form->AllDays()->LinesShown(), 1) << "days 1 and 2";
  EXPECT_TRUE(form->AllDays()->MainButtonEnabled()) << "day 3 can be made up with diamonds";
  picture = Shot("continuous_signin_all_days");
  ASSERT_TRUE(picture);
  EXPECT_GT(Colours(picture, *form->AllDays()->object().find("Cells")), 8U);

  form->OnQuestionClick("ContinuousSigninForm.AllDayHelpTip");
  ASSERT_TRUE(form->Tip()->Shown());
  Shot("continuous_signin_help");
}

// The two pages sit side by side in a pager: a swipe drags both along (the picture taken halfway
// shows a part of each), and let go it settles on the other page, whose tab is then marked.
TEST_F(CheckInScreens, ContinuousSigninPagesFollowASwipeAndSettleOnTheOtherPage) {
  Quorvel::ContinuousSigninForm* form = world.OpenSignin(Quorvel::ContinuousSigninPage::SevenDays);
  ASSERT_NE(form, nullptr) << world.Harness().LogText();
  ASSERT_NE(form->Pager(), nullptr);
  EXPECT_EQ(form->CurrentShowIndex(), 1);
  SceneObject& pages = *form->object().find("Panel/Pages");
  SceneObject& content = *form->object().find("Panel/Pages/Content");
  // The content's offset is minus the page index times 702: page 1 rests at -702 and page 0 at 0.
  EXPECT_NEAR(content.rect().anchoredPosition.x, -702.0F, 0.5F) << "opened on the 7-day page";
  const platform::scene::Rect area = pages.rect().worldRect();
  // The finger moves right, from 20% to 70% of the width, which pulls the content towards 0 and
  // the page on the left into view. The height stays the same, so the drag is purely sideways.
  const platform::scene::Vec2 from{area.x + area.width * 0.2F, area.center().y};
  const platform::scene::Vec2 to{area.x + area.width * 0.7F, area.center().y};

  platform::input::EventSystem* input = world.Harness().Reader().Input();
  input->touchDown(0, from);
  world.Harness().Frame();
  // Ten moves of 5% of the width, each followed by a frame, let the pager see a gradual drag. At i
  // = 10, t is 1 and the finger is exactly at the end point.
  for (int i = 1; i <= 10; ++i) {
    const float t = static_cast<float>(i) / 10.0F;
    input->touchMove(0, {from.x + (to.x - from.x) * t, from.y});
    world.Harness().Frame();
  }
  // Halfway through the swipe, both pages show.
  const float halfway = content.rect().anchoredPosition.x;
  EXPECT_GT(halfway, -702.0F + 100.0F) << "the pages follow the finger";
  EXPECT_LT(halfway, -100.0F);
  // The fixture's Shot is not used here because it would run 30 more frames with the finger still
  // down.
  const auto picture = world.Home().Shot("continuous_signin_mid_swipe");
  ASSERT_TRUE(picture);
  const platform::scene::Rect week = form->SevenDays()->object().rect().worldRect();
  const platform::scene::Rect all = form->AllDays()->object().rect().worldRect();
  EXPECT_GT(week.xMax(), area.x + 50.0F);
  EXPECT_LT(all.x, area.xMax() - 50.0F);
  EXPECT_GT(Colours(picture, pages), 20U) << "the pages draw while dragged";
  EXPECT_EQ(form->CurrentShowIndex(), 1) << "no page is chosen before the finger lets go";

  // The release is at the same point as the last move, so it adds no distance. One frame is enough
  // to choose the page, while the glide to its resting place gets 60 more.
  input->touchUp(0, to);
  world.Harness().Frame();
  EXPECT_EQ(form->CurrentShowIndex(), 0) << "let go, the pager turns to the all-days page";
  world.Harness().RunFrames(60);
  EXPECT_NEAR(content.rect().anchoredPosition.x, 0.0F, 0.5F) << "and settles on it";
  EXPECT_TRUE(form->object().find("Panel/Tabs/AllDays/Mark")->activeSelf());
  EXPECT_FALSE(form->object().find("Panel/Tabs/SevenDays/Mark")->activeSelf());
  Shot("continuous_signin_after_swipe");

  // The 7-day tab moves the pages back over a few frames.
  form->OpenSevenDaysBtnClick();
  EXPECT_EQ(form->CurrentShowIndex(), 1);
  world.Harness().Frame();
  // The index has already changed, but after one frame the content must still be more than 1 unit
  // short of -702. A jump straight to the page would fail here.
  EXPECT_GT(content.rect().anchoredPosition.x, -702.0F + 1.0F) << "the tab's move is animated";
  world.Harness().RunFrames(60);
  EXPECT_NEAR(content.rect().anchoredPosition.x, -702.0F, 0.5F);
}

TEST_F(CheckInScreens, SevenDayLoginDialogShowsTheLoginStrip) {
  // These frames give the queue time to open the dialog by itself, so finding none afterwards
  // means something. The test then opens it directly.
  world.Harness().RunFrames(60);
  EXPECT_EQ(SevenDayLogin(), nullptr) << "nothing to claim on the first login day: the queue does not open it";
  ASSERT_TRUE(Quorvel::SevenDayLoginActivityUIForm::OpenForm());
  // The checks run in this order because each needs the one before: first the form, then its page,
  // then the strip switched on inside that page.
  ASSERT_TRUE(world.Settle([] {
    return SevenDayLogin() != nullptr && SevenDayLogin()->Page() != nullptr &&
           SevenDayLogin()->Page()->object().find("Scroll/Content/WeekStrip")->activeSelf();
  }, 3000)) << world.Harness().LogText();
  SceneObject& strip = *SevenDayLogin()->Page()->object().find("Scroll/Content/WeekStrip");
  auto* ctr = strip.getComponent<Quorvel::HomeReward_TaskPage_WeekRewardCtr>();
  ASSERT_NE(ctr, nullptr);
  EXPECT_EQ(ctr->Items().size(), 5U) << "the sample's five login stages";
  EXPECT_FALSE(SevenDayLogin()->Page()->object().find("Scroll/Content/ReadStrip")->activeSelf())
      << "the dialog shows one strip";
  const auto picture = Shot("seven_day_login");
  ASSERT_TRUE(picture);
  EXPECT_GT(Colours(picture, strip), 8U);
}

}  // namespace
