// The month of check-ins from the event list's entry, in the assembled reader against the local
// server over two days of the server's clock: the entry offers the claim, opens the month form,
// and after the claim counts down to the next midnight at once, as the form says; at midnight it
// offers the next day's claim; after a restart the day it claimed still shows as claimed, and
// the server holds exactly the days claimed.
#include "CheckInWorld.h"

#include "activities/ActivityItems.h"
#include "activities/ActivityPages.h"
#include "ui/GradientEffects.h"

#include "server/CheckInStore.h"


namespace {

using checkin_test::CheckInWorld;
using checkin_test::Month;
using Quorvel::GameEntry;

Quorvel::ActivityListForm* List() {
  return checkin_test::Form<Quorvel::ActivityListForm>(Quorvel::UIFormId::ActivityListForm);
}

Quorvel::CheckInEveryMonthActivityItem* Entry() {
  Quorvel::ActivityListForm* list = List();
  if (list == nullptr) return nullptr;
  for (Quorvel::ActivityItem* item : list->Items())
    if (auto* month = dynamic_cast<Quorvel::CheckInEveryMonthActivityItem*>(item)) return month;
  return nullptr;
}

std::string ButtonText(Quorvel::ActivityItem& item) {
  const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(item.object(), "Button/Text");
  return label != nullptr ? label->GetText() : std::string();
}

// Seconds of an "hh:mm:ss" text, or -1.
// The button shades with its gradient only while it can be pressed.
bool ButtonShades(Quorvel::ActivityItem& item) {
  platform::scene::SceneObject* button = item.object().find("Button");
  const auto* gradient = button != nullptr ? button->getComponent<Quorvel::Gradient>() : nullptr;
  return gradient != nullptr && gradient->enabled();
}

int CountdownSeconds(const std::string& text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return -1;
  int parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const char a = text[static_cast<std::size_t>(i * 3)], b = text[static_cast<std::size_t>(i * 3 + 1)];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    parts[i] = (a - '0') * 10 + (b - '0');
  }
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

class MonthEntry : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText(); }

  Quorvel::CheckInEveryMonthActivityItem* OpenList() {
    if (List() == nullptr && !Quorvel::ActivityListForm::OpenForm()) return nullptr;
    // The entry binds once the month and the progress are loaded.
    if (!world.Settle([] { return Entry() != nullptr && Entry()->Shown() && GameEntry::Activity()->MonthlyCheckInEnable(); },
                      3000))
      return nullptr;
    world.Harness().RunFrames(10);
    return Entry();
  }

  // Taps the entry and claims today in the month form it opens; the form stays open.
  Quorvel::MonthCheckInForm* ClaimFromEntry(Quorvel::CheckInEveryMonthActivityItem& entry) {
    entry.OnActivityClick();
    if (!world.Settle([] { return Month() != nullptr; }, 1200)) return nullptr;
    world.Harness().RunFrames(10);
    EXPECT_EQ(Month()->ActionType(), 0) << "the form offers today's claim";
    Month()->OnClaimClick();
    if (!world.ClaimPopup()) return nullptr;
    return Month();
  }

  std::vector<int> ServerDays(const std::string& month) {
    std::vector<int> days;
    world.Harness().Server()->withTransaction([&](server::Database& db) {
      for (const auto& day : server::checkinstore::monthDays(db, world.Me(), month)) days.push_back(day.day);
    });
    std::sort(days.begin(), days.end());
    return days;
  }

  // The form shows today's cell claimed and no claim button.
  static ::testing::AssertionResult FormShowsTodayClaimed(int today) {
    Quorvel::MonthCheckInForm* form = Month();
    if (form == nullptr) return ::testing::AssertionFailure() << "no month form";
    if (form->ActionType() == 0) return ::testing::AssertionFailure() << "the claim button still shows";
    const auto& cells = form->ActiveDayRewardItems();
    if (today < 1 || today > static_cast<int>(cells.size())) return ::testing::AssertionFailure() << "no cell " << today;
    if (cells[static_cast<std::size_t>(today - 1)]->Type() != Quorvel::MonthCheckInDayRewardType::Claimed)
      return ::testing::AssertionFailure() << "cell " << today << " is not claimed";
    return ::testing::AssertionSuccess();
  }

  CheckInWorld world{"2026-07-02T23:59:00Z"};
};

TEST_F(MonthEntry, ClaimsFromTheEntryCountsDownAtOnceTurnsAtMidnightAndStaysClaimedAfterARestart) {
  // ---- 2 July, a minute before midnight ----
  ASSERT_TRUE(world.Settle([] { return GameEntry::Activity()->MonthlyCheckInEnable(); }, 600));
  EXPECT_EQ(world.Harness().RequestsTo("v1/sign/month_data"), 1) << "one load of the month at start-up";
  Quorvel::CheckInEveryMonthActivityItem* entry = OpenList();
  ASSERT_NE(entry, nullptr) << world.Harness().LogText();
  EXPECT_FALSE(entry->Claimed());
  EXPECT_EQ(ButtonText(*entry), "Claim");
  EXPECT_TRUE(ButtonShades(*entry));

  ASSERT_NE(ClaimFromEntry(*entry), nullptr) << world.Harness().LogText();
  // The form's callback reached the entry: it counts down at once, before any tick.
  EXPECT_TRUE(entry->Claimed());
  const int left = CountdownSeconds(ButtonText(*entry));
  EXPECT_GT(left, 0) << ButtonText(*entry);
  EXPECT_LE(left, 60) << ButtonText(*entry);
  EXPECT_FALSE(ButtonShades(*entry)) << "a counting-down button is flat grey";
  EXPECT_TRUE(FormShowsTodayClaimed(2));
  EXPECT_TRUE(GameEntry::Activity()->MonthlyCheckInTodayFinished()) << "one month state, mirrored by the claim";
  EXPECT_EQ(ServerDays("2026-07"), std::vector<int>{2});
  world.Home().Shot("month_form_claimed");
  Month()->Close();
  ASSERT_TRUE(world.Settle([] { return Month() == nullptr; }, 300));

  // The list opened again the same day still says claimed.
  List()->Close();
  ASSERT_TRUE(world.Settle([] { return List() == nullptr; }, 300));
  entry = OpenList();
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->Claimed());
  EXPECT_GT(CountdownSeconds(ButtonText(*entry)), 0) << ButtonText(*entry);
  world.Home().Shot("event_list_month_counting_down");

  // ---- midnight passes: the entry reloads the month and offers the claim again ----
  world.SetClock("2026-07-03T00:00:05Z");
  ASSERT_TRUE(world.Settle([&] { return ButtonText(*entry) == "Claim"; }, 60 * 75)) << ButtonText(*entry);
  EXPECT_TRUE(ButtonShades(*entry)) << "the claim is offered again with the shaded button";
  EXPECT_EQ(GameEntry::Activity()->MonthlyCheckInToday(), 3);
  EXPECT_FALSE(GameEntry::Activity()->MonthlyCheckInTodayFinished());

  ASSERT_NE(ClaimFromEntry(*entry), nullptr) << world.Harness().LogText();
  EXPECT_TRUE(entry->Claimed());
  const int tomorrow = CountdownSeconds(ButtonText(*entry));
  EXPECT_GT(tomorrow, 23 * 3600 + 59 * 60) << ButtonText(*entry);
  EXPECT_LE(tomorrow, 24 * 3600) << ButtonText(*entry);
  EXPECT_TRUE(FormShowsTodayClaimed(3));
  EXPECT_EQ(ServerDays("2026-07"), (std::vector<int>{2, 3}));
  Month()->Close();
  ASSERT_TRUE(world.Settle([] { return Month() == nullptr; }, 300));

  // ---- the reader starts again the same day: still claimed ----
  const int session = world.Harness().Reader().SessionCount();
  world.Harness().Reader().Restart();
  ASSERT_TRUE(world.Settle([&] { return world.Harness().Reader().SessionCount() > session && world.Home().DiscoverReady(); },
                           20000))
      << world.Harness().LogText();
  entry = OpenList();
  ASSERT_NE(entry, nullptr) << world.Harness().LogText();
  EXPECT_TRUE(entry->Claimed()) << "the month loaded at start-up says today is claimed";
  EXPECT_GT(CountdownSeconds(ButtonText(*entry)), 23 * 3600) << ButtonText(*entry);
  entry->OnActivityClick();
  ASSERT_TRUE(world.Settle([] { return Month() != nullptr; }, 1200));
  world.Harness().RunFrames(10);
  EXPECT_TRUE(FormShowsTodayClaimed(3)) << "the form agrees with the entry";
  EXPECT_TRUE(Month()->ActiveDayRewardItems()[1]->Type() == Quorvel::MonthCheckInDayRewardType::Claimed);
  EXPECT_EQ(ServerDays("2026-07"), (std::vector<int>{2, 3})) << "nothing was claimed twice";
}

}  // namespace
