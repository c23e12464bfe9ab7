// The activities in the assembled reader against the local server, looked at: the reward tab with
// its event page and the entries in the server's order, the event list form, the daily reward
// dialogs (claimed, then counting down to the next claim), the diamond card offer and its daily
// claim, the star exchange with its confirmation, and the day-pass received dialog. Pictures go to $QUORVEL_HOME_SHOTS when it is set.
#include "home/HomeWorld.h"
#include "services/CommonRewardsForm.h"

#include "activities/ActivityComponent.h"
#include "activities/ActivityPages.h"
#include "activities/DailyRewardForms.h"
#include "activities/DiamondCardForms.h"
#include "activities/DiamondExchangeConfirmForm.h"
#include "activities/DiamondExchangeForm.h"
#include "activities/HomeRewardTaskPage.h"
#include "activities/ReceivedDayPassForm.h"
#include "activities/TaskComponent.h"
#include "player/PlayerComponent.h"
#include "ui/FormWidgets.h"
#include "ui/GradientEffects.h"

#include "platform/widgets/Toggle.h"

#include "server/ActivityStore.h"
#include "server/Clock.h"
#include "server/Server.h"
#include "server/Store.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Quorvel::GameEntry;
using platform::scene::SceneObject;

// A form is looked up by its id on each call and comes back null while none is open or when the
// open one has another type. The tests lean on that null: they poll this inside Settle to wait for
// a dialog to appear, and poll for null to wait for it to go. Ask again after any close or reopen,
// since an earlier pointer belongs to the earlier dialog.
template <class T>
T* FormOf(Quorvel::UIFormId id) {
  return dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), id));
}

// A missing label reads as an empty string instead of stopping the test. Comparing with a text
// therefore fails both for a wrong label and for a wrong path, and the "not empty" checks fail on
// a wrong path too.
std::string Label(SceneObject& root, const std::string& path) {
  const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : std::string();
}

// The entries shown, in their order on screen.
std::vector<std::string> ShownEntries(const std::vector<Quorvel::ActivityItem*>& items) {
  std::vector<std::pair<std::size_t, std::string>> shown;
  // Hidden entries are skipped, and the sibling index goes first in the pair so that the sort
  // below follows the screen, not the order of the item list. Entries with indices 2, 0 and 1 come
  // out as 0, 1, 2; the name would decide only between equal indices.
  for (Quorvel::ActivityItem* item : items)
    if (item->object().activeSelf()) shown.push_back({item->object().siblingIndex(), item->object().name()});
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> names;
  for (auto& [index, name] : shown) names.push_back(name);
  return names;
}

// GoogleTest builds a new fixture object for each test, so every test starts its own world and
// takes its own balances as the baseline. Tests compare against those starting values rather than
// against fixed totals.
class ActivityScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests may assume a
    // signed-in reader on the home screen. The user id is read after the start because the server
    // lookups below need the real player, not the initial 0.
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    m_Me = GameEntry::Player()->PlayerData().UserId;
  }
  // Reads the player's row from the server's own store, past the reader and its caches, so a test
  // can tell a real credit from one that is merely displayed. The result is a copy taken at that
  // moment: call it again after an action. If no row is found, a default player comes back.
  server::store::Player ServerPlayer() {
    server::store::Player out;
    world.Harness().Server()->withTransaction([&](server::Database& db) {
      if (const auto player = server::store::loadPlayer(db, m_Me)) out = *player;
    });
    return out;
  }
  // Null while the menu has no host or shows another page, so wait for it before using it. The
  // sub-page index is 0 for the tasks and 1 for the events.
  Quorvel::RewardPageManager* RewardTab() {
    Quorvel::MainMenu* menu = world.Form().Host();
    return menu != nullptr ? dynamic_cast<Quorvel::RewardPageManager*>(menu->CurrentPageObject()) : nullptr;
  }

  home_test::HomeWorld world;
  std::int64_t m_Me = 0;
};

TEST_F(ActivityScreens, TheRewardTabShowsTheEventsInTheServersOrderAndSwitchesToTheTasks) {
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabReward")));
  // The null test has to come first, because the page object may not exist yet while this is
  // polled. The entries are waited for separately below, since the page can be current before any
  // of them is active.
  ASSERT_TRUE(world.Settle([&] { return RewardTab() != nullptr && RewardTab()->CurrentIndex() == 1; }, 600))
      << world.Harness().LogText();
  ASSERT_TRUE(world.Settle([&] { return !ShownEntries(RewardTab()->EventPage().Items()).empty(); }, 600));
  world.Harness().RunFrames(30);
  world.Shot("reward_tab_events");
  // Group 1 of the sample list in group_sort order: what a new player on the desktop can use,
  // every event with a screen of its own among them.
  EXPECT_EQ(ShownEntries(RewardTab()->EventPage().Items()),
            (std::vector<std::string>{"DiamondCardActivityItem", "DailyWatchAdActivityItem", "CheckInEveryMonthActivityItem",
                                      "LoginRewardsActivityItem", "FortuneWheelActivityItem", "FirstRegisterActivityItem",
                                      "SubscribeVipActivityItem", "PromotionActivityItem", "FirstPurchaseActivityItem",
                                      "AdFreeActivityItem", "InviteFriendsActivityItem", "PiggyBankActivityItem",
                                      "TreasureChestActivityItem", "UnpackBoxFreeActivityItem",
                                      "UnpackBoxDiamondActivityItem", "UnpackBoxMoneyActivityItem"}));
  SceneObject& page = RewardTab()->object();
  // The three treasure boxes are told apart by their titles.
  std::set<std::string> boxTitles;
  // The titles are gathered in a set, so two boxes with the same title would leave two elements
  // and fail the comparison with three. The set says nothing of which box has which title.
  for (const char* box : {"UnpackBoxFreeActivityItem", "UnpackBoxDiamondActivityItem", "UnpackBoxMoneyActivityItem"})
    boxTitles.insert(Label(page, std::string("Pages/Content/EventPage/Scroll/Content/") + box + "/Title"));
  EXPECT_EQ(boxTitles, (std::set<std::string>{"Free treasure box", "Diamond box", "Treasure box"}));
  // An extra picture of the end of the list, taken when this variable names a folder. The content
  // is moved 1400 up by hand and then back by the same amount, so the checks that follow find the
  // list where it was.
  if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') {
    if (SceneObject* content = page.find("Pages/Content/EventPage/Scroll/Content"))
      content->rect().anchoredPosition.y += 1400.0F;  // the boxes at the end of the list
    world.Harness().RunFrames(5);
    world.Harness().Reader().SaveScreenshot(std::filesystem::path(keep) / "reward_tab_boxes.png");
    if (SceneObject* content = page.find("Pages/Content/EventPage/Scroll/Content")) content->rect().anchoredPosition.y -= 1400.0F;
    world.Harness().RunFrames(5);
  }
  EXPECT_EQ(Label(page, "Pages/Content/EventPage/Scroll/Content/DailyWatchAdActivityItem/Desc"),
            "Watch a video to get 5 diamonds");
  EXPECT_EQ(Label(page, "Pages/Content/EventPage/Scroll/Content/FirstRegisterActivityItem/Button/Text"), "Sign in")
      << "a guest is asked to sign in first";
  EXPECT_FALSE(Label(page, "Pages/Content/EventPage/Scroll/Content/PromotionActivityItem/Money").empty());

  // The task header: the task page, the event entries closed.
  ASSERT_TRUE(world.Tap(*page.find("Headers/Task")));
  world.Harness().RunFrames(40);
  EXPECT_EQ(RewardTab()->CurrentIndex(), 0);
  EXPECT_FALSE(RewardTab()->EventPage().IsShow());
  // The bar under a header marks the shown sub-page, so exactly one of the two may be active after
  // the switch.
  EXPECT_TRUE(page.find("Headers/Task/Bar")->activeSelf());
  EXPECT_FALSE(page.find("Headers/Event/Bar")->activeSelf());
  // The headers are toggles that follow the shown sub-page: tapping the one already on keeps it on.
  const auto headerOn = [&](const char* header) {
    const auto* toggle = page.find(header)->getComponent<platform::widgets::Toggle>();
    return toggle != nullptr && toggle->isOn();
  };
  // The first pass checks the state left by the tap above, then taps the same header again; the
  // second pass checks that this repeated tap did not switch it off. The second pass ends with one
  // more tap, which the task page checks after the loop come behind.
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    EXPECT_TRUE(headerOn("Headers/Task"));
    EXPECT_FALSE(headerOn("Headers/Event"));
    EXPECT_EQ(RewardTab()->CurrentIndex(), 0);
    ASSERT_TRUE(world.Tap(*page.find("Headers/Task")));
    world.Harness().RunFrames(5);
  }
  EXPECT_NE(RewardTab()->TaskPage(), nullptr);
  EXPECT_TRUE(RewardTab()->TaskPage()->Shown());
  // Each stage of the strips lays its open or its claimed gradient over its bottom background.
  int stages = 0;
  for (Quorvel::HomeReward_TaskPageWeekItem* item : page.getComponentsInChildren<Quorvel::HomeReward_TaskPageWeekItem>(false)) {
    const SceneObject* bottom = item->object().find("Bottom");
    const auto* gradient = bottom != nullptr ? bottom->getComponent<Quorvel::ImageMultGradientColor>() : nullptr;
    ASSERT_NE(gradient, nullptr);
    // Claim status 2 selects the off gradient, and any other status the on gradient. The key
    // counts are compared with a fatal check first, because the loop indexes both lists by the
    // expected size.
    const auto& expected = item->Stage().claim_status() == 2 ? item->mOffGradientColor : item->mOnGradientColor;
    ASSERT_EQ(gradient->gradientColor.colorKeys().size(), expected.colorKeys().size());
    for (std::size_t k = 0; k < expected.colorKeys().size(); ++k)
      EXPECT_EQ(gradient->gradientColor.colorKeys()[k].color, expected.colorKeys()[k].color) << k;
    ++stages;
  }
  // Without this the loop could find no stage at all and the gradient checks would pass without
  // having looked at anything.
  EXPECT_GT(stages, 0);
  world.Shot("reward_tab_tasks");
  // Selected again with 1: back to the events.
  RewardTab()->ReShow(platform::UserData(1));
  world.Harness().RunFrames(40);
  EXPECT_EQ(RewardTab()->CurrentIndex(), 1);
}

TEST_F(ActivityScreens, TheEventListFormBindsTheSameEntries) {
  ASSERT_TRUE(Quorvel::ActivityListForm::OpenForm());
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::ActivityListForm>(Quorvel::UIFormId::ActivityListForm) != nullptr; }, 600));
  world.Harness().RunFrames(30);
  auto* form = FormOf<Quorvel::ActivityListForm>(Quorvel::UIFormId::ActivityListForm);
  // Sixteen is the length of the list spelled out in the reward tab test, and its first name is
  // the same. A change to the sample events has to be made in both places.
  EXPECT_EQ(ShownEntries(form->Items()).size(), 16U);
  EXPECT_EQ(ShownEntries(form->Items()).front(), "DiamondCardActivityItem");
  world.Shot("event_list");
}

// A new player reaches the fortune wheel, the invitations and the seven-day sign-in from the
// event list by tapping their entries.
TEST_F(ActivityScreens, ANewPlayerReachesEveryEventScreenFromTheEventList) {
  const struct {
    const char* entry;
    Quorvel::UIFormId form;
  } events[] = {
      {"FortuneWheelActivityItem", Quorvel::UIFormId::FortuneWheelForm},
      {"InviteFriendsActivityItem", Quorvel::UIFormId::InviteFriendsForm},
      {"LoginRewardsActivityItem", Quorvel::UIFormId::ContinuousSigninForm},
  };
  for (const auto& event : events) {
    // The list may still be open under the event screen closed in the previous pass, so it is
    // opened again only when it is gone.
    if (FormOf<Quorvel::ActivityListForm>(Quorvel::UIFormId::ActivityListForm) == nullptr) {
      ASSERT_TRUE(Quorvel::ActivityListForm::OpenForm());
    }
    ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::ActivityListForm>(Quorvel::UIFormId::ActivityListForm) != nullptr; }, 600));
    world.Harness().RunFrames(30);
    auto* list = FormOf<Quorvel::ActivityListForm>(Quorvel::UIFormId::ActivityListForm);
    Quorvel::ActivityItem* item = nullptr;
    // Hidden entries are passed over, so an event that exists but is not offered to this player
    // leaves the pointer null and fails with its name.
    for (Quorvel::ActivityItem* candidate : list->Items())
      if (candidate->object().activeSelf() && candidate->object().name() == event.entry) item = candidate;
    ASSERT_NE(item, nullptr) << event.entry << " is listed for a new player";
    // The tap goes to the entry's button where it has one, otherwise to the entry itself. The
    // scrolling below aims at this same object, so what is brought into view is what gets tapped.
    SceneObject* button = item->object().find("Button");
    SceneObject& target = button != nullptr ? *button : item->object();
    // Entries out of view are scrolled to first, as a person would.
    SceneObject* scroll = list->object().find("Scroll");
    ASSERT_NE(scroll, nullptr);
    // The position is measured anew before each drag, and six drags are the limit, so an entry
    // that cannot be reached does not loop for ever.
    for (int drags = 0; drags < 6 && !scroll->rect().worldRect().contains(target.rect().worldRect().center()); ++drags) {
      const platform::scene::Rect view = scroll->rect().worldRect();
      // World y grows upwards, so a target under the view has the smaller y. The drag then goes up
      // and pulls the content with it: for a view from y 100 with height 1000, from 400 to 800. A
      // target above gets the reverse, 800 to 400.
      const bool below = target.rect().worldRect().center().y < view.y;
      const float from = view.y + view.height * (below ? 0.3F : 0.7F);
      const float to = view.y + view.height * (below ? 0.7F : 0.3F);
      world.Drag({view.center().x, from}, {view.center().x, to});
      // The frames let the scroll come to rest before the loop measures again; a position read in
      // mid-movement could cause a needless drag or a missed tap.
      world.Harness().RunFrames(60);
    }
    ASSERT_TRUE(world.Tap(target)) << event.entry;
    ASSERT_TRUE(world.Settle([&] { return Quorvel::UIExtension::HasUIForm(GameEntry::UI(), event.form); }, 600))
        << event.entry << " opens its screen\n" << world.Harness().LogText();
    world.Harness().RunFrames(30);
    world.Shot(std::string("event_") + event.entry);
    // The event screen is closed before the next pass so that it does not cover the list the next
    // entry is tapped in.
    Quorvel::UIExtension::CloseUIForm(GameEntry::UI(), Quorvel::UIExtension::GetUIForm(GameEntry::UI(), event.form));
    world.Harness().RunFrames(10);
  }
}

TEST_F(ActivityScreens, TheDailyRewardIsClaimedThenCountsDownToTheNextClaim) {
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  const auto idle = activities->GetActivity(10001);
  const auto row = activities->GetActivityProgress(10001);
  // Both values are dereferenced when the dialog is opened, so a missing activity or progress row
  // has to end the test here.
  ASSERT_TRUE(idle && row);
  const std::int64_t stars = ServerPlayer().stars;
  ASSERT_TRUE(Quorvel::DailyIdleRewardsForm::OpenForm(nullptr, *idle, *row));
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::DailyIdleRewardsForm>(Quorvel::UIFormId::DailyIdleRewardsForm) != nullptr; }, 600));
  world.Harness().RunFrames(40);
  auto* form = FormOf<Quorvel::DailyIdleRewardsForm>(Quorvel::UIFormId::DailyIdleRewardsForm);
  EXPECT_TRUE(form->FirstStep());
  EXPECT_EQ(Label(form->object(), "Panel/Normal/Reward/Count"), "10");
  world.Shot("daily_reward");

  ASSERT_TRUE(world.Tap(*form->object().find("Panel/Normal")));
  // This dialog stays open after the first claim and moves to its second step, so the same form
  // pointer remains good for the checks below.
  ASSERT_TRUE(world.Settle([&] { return !form->FirstStep(); }, 600)) << world.Harness().LogText();
  world.Harness().RunFrames(40);
  // The server's row and the reader's bag are checked separately: the first proves the stars were
  // paid, the second that the reader took over the new balance. Starting from 100 stars, both must
  // read 110.
  EXPECT_EQ(ServerPlayer().stars, stars + 10) << "the server credits the claim";
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Star(), stars + 10);
  EXPECT_EQ(Label(form->object(), "Panel/CountDown/Progress"), "1/3");
  EXPECT_EQ(Label(form->object(), "Panel/CountDown/NextTime"), "00:30:00");
  EXPECT_EQ(Label(form->object(), "Panel/Normal/Reward/Count"), "10") << "the video bonus";
  world.Shot("daily_reward_claimed");
  // Moved over for the video mark, the reward row stays inside its card.
  for (const char* card : {"Panel/Normal", "Panel/Vip"}) {
    const SceneObject* block = form->object().find(card);
    // A card that is absent or hidden has no layout worth checking and is skipped. For the others
    // the left and right edges are compared, as the row is shifted sideways.
    if (block == nullptr || !block->activeInHierarchy()) continue;
    const platform::scene::Rect bounds = block->rect().worldRect();
    for (const char* part : {"Reward/Icon", "Reward/Count", "Reward/Video"}) {
      const platform::scene::Rect r = block->find(part)->rect().worldRect();
      EXPECT_GE(r.x, bounds.x) << card << "/" << part;
      EXPECT_LE(r.xMax(), bounds.xMax()) << card << "/" << part;
    }
  }

  // A claim inside the cool-down is refused by the server; the dialog closes without credit.
  form->Close();
  world.Harness().RunFrames(20);
  // The progress is read again after the claim, so the second dialog opens with one claim counted
  // instead of the row fetched at the start.
  const auto again = activities->GetActivityProgress(10001);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->progress_num(), 1);
  ASSERT_TRUE(Quorvel::DailyIdleRewardsForm::OpenForm(nullptr, *idle, *again));
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::DailyIdleRewardsForm>(Quorvel::UIFormId::DailyIdleRewardsForm) != nullptr; }, 600));
  world.Harness().RunFrames(20);
  form = FormOf<Quorvel::DailyIdleRewardsForm>(Quorvel::UIFormId::DailyIdleRewardsForm);
  // The click handler is called directly, so the request goes out without depending on whether the
  // dialog offers a tappable button during the cool-down. The balance below must still be 10 above
  // the start, not 20.
  form->OnNormalRewardClick();
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::DailyIdleRewardsForm>(Quorvel::UIFormId::DailyIdleRewardsForm) == nullptr; }, 600));
  EXPECT_EQ(ServerPlayer().stars, stars + 10);
}

TEST_F(ActivityScreens, TheLoginRewardIsClaimedOnceADay) {
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  const auto login = activities->GetActivity(10009);
  const auto row = activities->GetActivityProgress(10009);
  ASSERT_TRUE(login && row);
  // Status 0 is the unclaimed state; the same row must read 1 after the claim below. Checking it
  // first makes sure that the change comes from this test.
  EXPECT_EQ(row->status(), 0);
  const std::int64_t stars = ServerPlayer().stars;
  ASSERT_TRUE(Quorvel::DailyLoginRewardsForm::OpenForm(nullptr, *login, *row));
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::DailyLoginRewardsForm>(Quorvel::UIFormId::DailyLoginRewardsForm) != nullptr; }, 600));
  world.Harness().RunFrames(40);
  auto* form = FormOf<Quorvel::DailyLoginRewardsForm>(Quorvel::UIFormId::DailyLoginRewardsForm);
  EXPECT_EQ(Label(form->object(), "Panel/Normal/Reward/Count"), "20");
  EXPECT_EQ(Label(form->object(), "Panel/Vip/Reward/Count"), "40");
  world.Shot("daily_login_reward");
  ASSERT_TRUE(world.Tap(*form->object().find("Panel/Normal")));
  // Unlike the idle reward dialog, this one closes itself after the claim, so the form pointer
  // must not be used past this line.
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::DailyLoginRewardsForm>(Quorvel::UIFormId::DailyLoginRewardsForm) == nullptr; }, 600));
  EXPECT_EQ(ServerPlayer().stars, stars + 20);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Star(), stars + 20);
  EXPECT_EQ(activities->GetActivityProgress(10009)->status(), 1) << "marked claimed at once";
  // The reward's toast shows what was credited.
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::RewardToastForm>(Quorvel::UIFormId::RewardToastForm) != nullptr; }, 600));
  world.Harness().RunFrames(10);
  EXPECT_EQ(Label(FormOf<Quorvel::RewardToastForm>(Quorvel::UIFormId::RewardToastForm)->object(), "Content/Text"), "+20");
}

TEST_F(ActivityScreens, TheDiamondCardOfferShowsTheDaysLeftOfACardHeldAndTheDailyClaimCreditsOnClosing) {
  ASSERT_TRUE(Quorvel::DiamondCardForm::OpenForm(false));
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::DiamondCardForm>(Quorvel::UIFormId::DiamondCardForm) != nullptr; }, 600));
  world.Harness().RunFrames(60);
  auto* offer = FormOf<Quorvel::DiamondCardForm>(Quorvel::UIFormId::DiamondCardForm);
  EXPECT_FALSE(offer->RemainTimeShown()) << "no card held";
  // The panel grows when the days-left line is shown: 992 without a card here, 1052 with one
  // below, 60 more for that line.
  EXPECT_FLOAT_EQ(offer->PanelHeight(), 992.0F);
  EXPECT_EQ(Label(offer->object(), "Panel/NowReward/Count"), "300");
  EXPECT_EQ(Label(offer->object(), "Panel/DailyReward/Count"), "20");
  EXPECT_EQ(Label(offer->object(), "Panel/Buy/Text"), "US$4.99");
  world.Shot("diamond_card_offer");
  offer->Close();
  world.Harness().RunFrames(20);

  // A card held: the days left.
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    const auto player = server::store::loadPlayer(db, m_Me);
    server::activitystore::grantDiamondCard(db, m_Me, server::appDay(world.Harness().Server()->clock().nowSeconds(),
                                                                     player->utcOffset));
  });
  ASSERT_TRUE(Quorvel::DiamondCardForm::OpenForm(false));
  // The form can be open before its remaining time is shown, so both are waited for. The null test
  // guards the second call while the form is still missing.
  ASSERT_TRUE(world.Settle([&] { return FormOf<Quorvel::DiamondCardForm>(Quorvel::UIFormId::DiamondCardForm) != nullptr &&
                                        FormOf<Quorvel::DiamondCardForm>(Quorvel::UIFormId::DiamondCardForm)->RemainTimeShown(); }, 600));
  offer = FormOf<Quorvel::DiamondCardForm>(Quorvel::UIFormId::DiamondCardForm);
  EXPECT_EQ(Label(offer->object(), "Panel/RemainTime"), "30 days left");
  EXPECT_FLOAT_EQ(offer->PanelHeight(), 1052.0F);
  world.Harness().RunFrames(60);
  world.Shot("diamond_card_held");
  offer->Close();
  world.Harness().RunFrames(20);

  const int diamonds = GameEntry::Player()->BagInfoData().Diamond();
  // The dialog is given its amount as an argument, so the label and the credit must both follow
  // the 20 passed here. The credit is checked in the reader's bag, against the balance read just
  // before.
  ASSERT_TRUE(Quorvel::DiamondCardDailyClaimForm::OpenForm(20, true));
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::DiamondCardDailyClaimForm>(Quorvel::UIFormId::DiamondCardDailyClaimForm) != nullptr; }, 600));
  world.Harness().RunFrames(40);
  auto* claim = FormOf<Quorvel::DiamondCardDailyClaimForm>(Quorvel::UIFormId::DiamondCardDailyClaimForm);
  EXPECT_EQ(Label(claim->object(), "Panel/Diamonds"), "x20");
  world.Shot("diamond_card_claim");
  ASSERT_TRUE(world.Tap(*claim->object().find("Panel/Claim")));
  world.Harness().RunFrames(20);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), diamonds + 20);
}

TEST_F(ActivityScreens, TheStarExchangeOffersTheLargestMultipleAndTheServerTakesTheStars) {
  const server::store::Player before = ServerPlayer();
  // One diamond costs 45 stars at the normal rate. With fewer, the offer would be zero and the
  // exchange at the end would have nothing to show.
  ASSERT_GE(before.stars, 45);
  ASSERT_TRUE(Quorvel::DiamondExchangeForm::OpenForm());
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::DiamondExchangeForm>(Quorvel::UIFormId::DiamondExchangeForm) != nullptr; }, 600));
  world.Harness().RunFrames(40);
  auto* form = FormOf<Quorvel::DiamondExchangeForm>(Quorvel::UIFormId::DiamondExchangeForm);
  // The labels are compared with the form's own static calculation, so this part proves that the
  // form displays what it computes. The rate itself is checked at the end against the server's
  // row, with 45 written out.
  const auto expected = Quorvel::DiamondExchangeForm::ComputeAmounts(static_cast<int>(before.stars), true, false);
  EXPECT_EQ(Label(form->object(), "Panel/Coins"), std::to_string(expected.currentExchangeStarNum));
  EXPECT_EQ(Label(form->object(), "Panel/Normal/Count"), "x " + std::to_string(expected.normalCount));
  EXPECT_EQ(Label(form->object(), "Panel/Vip/Count"), "x " + std::to_string(expected.vipCount));
  world.Shot("star_exchange");
  // Every icon of the two exchange buttons, the rule's among them, shows what the tab exchanges for.
  const auto expectIcons = [&](bool diamond) {
    for (const char* icon : {"Panel/Normal/Icon", "Panel/Vip/Icon", "Panel/Normal/Rule/RuleIcon", "Panel/Vip/Rule/RuleIcon"}) {
      SCOPED_TRACE(std::string(icon) + (diamond ? " on the diamond tab" : " on the ticket tab"));
      Quorvel::IImageWidget* image = Quorvel::FormWidgets::FindImage(form->object(), icon);
      // A fatal check inside a lambda leaves only the lambda: a missing icon ends this round of
      // icons, while the test itself goes on.
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->GetSprite(), diamond ? "Assets/GameMain/Sprites/Common/Currency/diamond.png"
                                             : "Assets/GameMain/Sprites/Common/Currency/ticket.png");
    }
  };
  expectIcons(true);
  ASSERT_TRUE(world.Tap(*form->object().find("Panel/TicketTab")));
  world.Harness().RunFrames(10);
  EXPECT_FALSE(form->IsChangeDiamond());
  expectIcons(false);
  world.Shot("star_exchange_tickets");
  // The diamond tab is chosen again before the exchange, because the checks at the end expect
  // diamonds; left on the ticket tab, the button would exchange for tickets.
  ASSERT_TRUE(world.Tap(*form->object().find("Panel/DiamondTab")));
  world.Harness().RunFrames(10);
  expectIcons(true);
  ASSERT_TRUE(world.Tap(*form->object().find("Panel/Normal")));
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::DiamondExchangeForm>(Quorvel::UIFormId::DiamondExchangeForm) == nullptr; }, 600))
      << world.Harness().LogText();
  const server::store::Player after = ServerPlayer();
  // With a normal count of 2 the server must have taken 90 stars and added 2 diamonds. Stars
  // beyond the multiple stay with the player.
  EXPECT_EQ(after.stars, before.stars - expected.normalCount * 45);
  EXPECT_EQ(after.diamonds, before.diamonds + expected.normalCount);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), after.diamonds);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Star(), after.stars);
}

TEST_F(ActivityScreens, TheExchangeConfirmationTakesStarsAtTheNormalRateForAPlayerWhoIsNotVip) {
  const server::store::Player before = ServerPlayer();
  ASSERT_GE(before.stars, 45);
  // Integer division rounds down to a whole multiple of 45: 100 stars give 2 * 45 = 90. As 45 is a
  // multiple of 15, the VIP count comes out whole as well, here 6 diamonds against 2 at the normal
  // rate.
  const int offered = static_cast<int>(before.stars) / 45 * 45;
  ASSERT_TRUE(Quorvel::UIExtension::OpenUIForm(GameEntry::UI(), Quorvel::UIFormId::DiamondExchangeConfirmForm,
                                               platform::UserData(offered)));
  Quorvel::DiamondExchangeConfirmForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    // The assignment inside the condition keeps the pointer found by the last poll, so the form
    // needs no second lookup after the wait.
    return (form = FormOf<Quorvel::DiamondExchangeConfirmForm>(Quorvel::UIFormId::DiamondExchangeConfirmForm)) != nullptr;
  }, 600));
  world.Harness().RunFrames(40);
  auto shot = world.Shot("star_exchange_confirm");
  EXPECT_EQ(form->NormalExchangeDiamondCount(), offered / 45);
  EXPECT_EQ(form->VipExchangeDiamondCount(), offered / 15);
  EXPECT_EQ(Label(form->object(), "Panel/Normal/Diamond/Text"), "X " + std::to_string(offered / 45));
  EXPECT_EQ(Label(form->object(), "Panel/Description/Diamond/Text"), "X " + std::to_string(offered / 15));
  EXPECT_TRUE(form->object().find("Panel/Normal")->activeSelf());
  EXPECT_FALSE(form->object().find("Panel/Vip/Diamond")->activeSelf()) << "a player who is not VIP is offered the subscription";
  EXPECT_NE(Label(form->object(), "Panel/Description").find(std::to_string(offered)), std::string::npos);
  // The picture may be absent, and then the pixel checks are left out. More than four colours in a
  // rectangle show that text or an icon was really drawn there; a blank area of one flat colour
  // would fail even though the label holds its text.
  if (shot != nullptr) {
    EXPECT_GT(home_test::HomeWorld::ColoursIn(*shot, form->object().find("Panel/Description")->rect().worldRect()), 4u);
    EXPECT_GT(home_test::HomeWorld::ColoursIn(*shot, form->object().find("Panel/Description/Diamond/Icon")->rect().worldRect()), 4u);
  }
  ASSERT_TRUE(world.Tap(*form->object().find("Panel/Normal")));
  ASSERT_TRUE(world.Settle([] {
    return FormOf<Quorvel::DiamondExchangeConfirmForm>(Quorvel::UIFormId::DiamondExchangeConfirmForm) == nullptr;
  }, 600)) << world.Harness().LogText();
  const server::store::Player after = ServerPlayer();
  EXPECT_EQ(after.stars, before.stars - offered);
  EXPECT_EQ(after.diamonds, before.diamonds + offered / 45);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), after.diamonds);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Star(), after.stars);
}

TEST_F(ActivityScreens, TheDayPassReceivedDialogClaimsNothingThePlayerDoesNotHold) {
  const server::store::Player before = ServerPlayer();
  ASSERT_TRUE(Quorvel::ReceivedDayPassForm::OpenForm());
  Quorvel::ReceivedDayPassForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    return (form = FormOf<Quorvel::ReceivedDayPassForm>(Quorvel::UIFormId::ReceivedDayPassForm)) != nullptr;
  }, 600));
  world.Harness().RunFrames(30);
  auto shot = world.Shot("day_pass_received");
  for (const char* path : {"Panel/Title", "Panel/Content", "Panel/ClaimDescription"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Label(form->object(), path).empty());
    if (shot != nullptr) {
      EXPECT_GT(home_test::HomeWorld::ColoursIn(*shot, form->object().find(path)->rect().worldRect()), 3u);
    }
  }
  // The requests are counted before the tap so that the wait can ask for exactly one more. That
  // proves the claim reached the server, without which an unchanged balance would mean nothing.
  const int sent = world.Harness().RequestsTo("v1/daypass/use_day_pass");
  ASSERT_TRUE(world.Tap(*form->object().find("Panel/Claim")));
  ASSERT_TRUE(world.Settle([&] { return world.Harness().RequestsTo("v1/daypass/use_day_pass") == sent + 1; }, 600));
  // Time for the answer to arrive and be handled; checked at once, the dialog would still be open
  // whatever the server had said.
  world.Harness().RunFrames(30);
  EXPECT_NE(FormOf<Quorvel::ReceivedDayPassForm>(Quorvel::UIFormId::ReceivedDayPassForm), nullptr) << "the dialog stays open";
  EXPECT_EQ(ServerPlayer().diamonds, before.diamonds);
  ASSERT_TRUE(world.Tap(*form->object().find("Panel/Close")));
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::ReceivedDayPassForm>(Quorvel::UIFormId::ReceivedDayPassForm) == nullptr; }, 600));
}

// The older task form's two pages lie side by side in a paging view, each the view's own size: a
// tab slides the pages over (not a jump), a swipe changes the page too, and the tab marks follow
// once the slide settles.
TEST_F(ActivityScreens, TheOlderTaskFormSlidesBetweenItsPagesByTabAndBySwipe) {
  ASSERT_TRUE(Quorvel::TaskSearchForm::OpenForm().has_value());
  Quorvel::TaskSearchForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (form = FormOf<Quorvel::TaskSearchForm>(Quorvel::UIFormId::TaskSearchForm)) != nullptr; }));
  world.Harness().RunFrames(10);
  SceneObject& root = form->object();
  SceneObject& view = *root.find("Pages");
  SceneObject& content = *root.find("Pages/Content");
  const platform::scene::Vec2 size = view.rect().rect().size();
  for (const char* page : {"Pages/Content/Daily", "Pages/Content/Common"}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(root.find(page)->rect().rect().size(), size);
  }
  EXPECT_EQ(form->Page(), 0);
  EXPECT_EQ(content.rect().anchoredPosition.x, 0.0F);

  ASSERT_TRUE(world.Tap(*root.find("Tabs/Common")));
  // Four frames are meant to land in the middle of the slide. With pages 720 wide the content must
  // then be strictly between 0 and -720: at 0 it has not started, at -720 it has jumped. A much
  // shorter slide would need a smaller number here.
  world.Harness().RunFrames(4);
  const float sliding = content.rect().anchoredPosition.x;
  EXPECT_LT(sliding, 0.0F);
  EXPECT_GT(sliding, -size.x) << "the pages slide over rather than jump";
  EXPECT_EQ(form->Page(), 0) << "the page changes once the slide settles";
  ASSERT_TRUE(world.Settle([&] { return form->Page() == 1; }, 120));
  EXPECT_FLOAT_EQ(content.rect().anchoredPosition.x, -size.x);
  EXPECT_TRUE(root.find("Tabs/Common/Choose")->activeSelf());
  EXPECT_FALSE(root.find("Tabs/Daily/Choose")->activeSelf());
  auto shot = world.Shot("task_form_common");
  // This picture is required, whereas the dialog tests above go on without one.
  ASSERT_NE(shot, nullptr);

  // A swipe to the right brings the daily page back.
  const platform::scene::Rect area = view.rect().worldRect();
  // The swipe covers 60 percent of the view's width at half its height: in a view 720 wide
  // starting at x 0, from 144 to 576. Moving right uncovers the page on the left, so the content
  // returns from -720 to 0.
  world.Drag({area.x + area.width * 0.2F, area.y + area.height * 0.5F}, {area.x + area.width * 0.8F, area.y + area.height * 0.5F});
  ASSERT_TRUE(world.Settle([&] { return form->Page() == 0; }, 120));
  EXPECT_FLOAT_EQ(content.rect().anchoredPosition.x, 0.0F);
  EXPECT_TRUE(root.find("Tabs/Daily/Choose")->activeSelf());
  EXPECT_FALSE(root.find("Tabs/Common/Choose")->activeSelf());
  form->Close();
}

}  // namespace
