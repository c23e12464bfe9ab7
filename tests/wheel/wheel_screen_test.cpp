// What a player sees of the fortune wheel, its draw records, the invite tab and a crowdfunding
// page, headless against the local server: the wheel turning and then resting with the server's
// prize under the pointer, the records of those draws, the invite code and tasks, a pledge.
// Set QUORVEL_KEEP_SCREENSHOTS=DIR to keep the pictures.
#include "WheelWorld.h"

#include "account/StoreForm.h"
#include "reading/RaiseForm.h"
#include "ui/FormWidgets.h"
#include "ui/SnapScrollViews.h"
#include "ui/UILocalization.h"

#include "server/Catalogue.h"

#include "platform/widgets/InputField.h"

#include <cmath>

namespace {

using chapterend_test::Shot;
using Quorvel::FormWidgets;
using platform::scene::SceneObject;
using Quorvel::UIFormId;
using wheel_test::WheelWorld;

std::string Text(SceneObject& root, const char* path) {
  Quorvel::ILabelWidget* label = FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : "<missing " + std::string(path) + ">";
}

SceneObject& At(SceneObject& root, const char* path) {
  SceneObject* found = FormWidgets::FindObject(root, path);
  EXPECT_NE(found, nullptr) << path;
  return found != nullptr ? *found : root;
}

// A drag from one point to another in even steps, one frame each, released at the end.
void Drag(WheelWorld& world, platform::scene::Vec2 from, platform::scene::Vec2 to, int steps = 12) {
  platform::input::EventSystem* input = world.harness.Reader().Input();
  input->touchDown(0, from);
  world.harness.Frame();
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    input->touchMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    world.harness.Frame();
  }
  input->touchUp(0, to);
  world.harness.Frame();
}

// How far the sector's middle is from the pointer once the wheel turned by its angle.
double OffPointer(const Quorvel::FortuneWheelForm& form, const Quorvel::WheelItem& item, SceneObject& turned) {
  (void)form;
  double at = std::fmod(static_cast<double>(item.Data().MidAngle) + turned.rect().localRotation, 360.0);
  if (at < 0) at += 360.0;
  return std::min(at, 360.0 - at);
}

TEST(WheelScreenTest, TheWheelTurnsAndRestsOnTheServersPrizeWhichThePopUpCredits) {
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.SetServerBalances(100, 200);
  Quorvel::FortuneWheelForm* wheel = world.OpenWheel(false);
  ASSERT_NE(wheel, nullptr) << world.harness.LogText();
  SceneObject& form = wheel->object();
  SceneObject& turned = At(form, "Bottom/DiamondWheel/Turn");
  ASSERT_EQ(wheel->ShownWheel().Items().size(), 8U);
  {
    const Shot shot(world.harness, "wheel_diamond_ready");
    EXPECT_TRUE(At(form, "Bottom/PlayButton/Free").activeInHierarchy()) << "a new player's free spin";
    EXPECT_FALSE(At(form, "Bottom/StarWheel").activeInHierarchy());
    EXPECT_EQ(Text(form, "Bottom/DiamondWheel/Turn/Items/Item/Count"), "x 10");
    // Every sector shows its prize's icon and the wedges cover the wheel.
    EXPECT_GT(shot.Colours(turned, form), 40U);
  }
  // A spin: the server draws, the wheel turns until the answer and then brakes onto it.
  ASSERT_TRUE(world.Tap(form, "Bottom/PlayButton"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return wheel->Spin().currentSpeed > 200.0F; }));
  const float midSpin = turned.rect().localRotation;
  {
    const Shot shot(world.harness, "wheel_mid_spin");
    EXPECT_TRUE(wheel->MaskShown());
    EXPECT_NE(wheel->Spin().CurState, Quorvel::LuckyTurntable::State::None);
  }
  world.harness.RunFrames(2);
  EXPECT_NE(turned.rect().localRotation, midSpin) << "the wheel turns";
  const bool rewarded = world.harness.RunUntil([&] { return world.Rewards() != nullptr; }, 3000);
  ASSERT_TRUE(rewarded) << "state " << static_cast<int>(wheel->Spin().CurState) << " end " << wheel->Spin().EndAngle
                        << " speed " << wheel->Spin().currentSpeed << " top " << wheel->Spin().maxSpeedTime << " angle "
                        << turned.rect().localRotation << " draws " << world.ServerDraws().size() << " mask "
                        << wheel->MaskShown() << " fortune " << (wheel->ShownWheel().FortuneItem() != nullptr);
  world.harness.RunFrames(30);
  const auto draws = world.ServerDraws();
  ASSERT_EQ(draws.size(), 1U);
  const Quorvel::WheelItem* won = wheel->ShownWheel().FortuneItem();
  ASSERT_NE(won, nullptr);
  EXPECT_TRUE(won->CompareWithRewardId(draws[0].prizeId, draws[0].prizeNum));
  EXPECT_LT(OffPointer(*wheel, *won, turned), won->Data().AngleArea / 2 - 4.9) << "the prize sector is under the pointer";
  EXPECT_TRUE(won->Object()->find("Highlight")->activeSelf());
  EXPECT_EQ(wheel->Spin().CurState, Quorvel::LuckyTurntable::State::None);
  {
    const Shot shot(world.harness, "wheel_at_rest_with_prize");
    EXPECT_EQ(world.Rewards()->object().find("Panel")->activeInHierarchy(), true);
  }
  // Claimed: the widgets show what the server holds.
  world.Rewards()->OnClaimClick();
  world.harness.RunFrames(40);
  const auto player = world.ServerPlayer();
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), player.diamonds);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Star(), player.stars);
  EXPECT_EQ(Text(form, "Top/Coins/Diamond/Count"), std::to_string(player.diamonds));
  EXPECT_EQ(Text(form, "Top/Coins/Star/Count"), std::to_string(player.stars));
  EXPECT_EQ(Text(form, "Bottom/Bonus/Count"), "1");
  EXPECT_FALSE(At(form, "Bottom/PlayButton/Free").activeInHierarchy());
  // The next spin costs 20 diamonds, or the wheel card when that is what the free spin won.
  const bool wonCard = draws[0].prizeId == server::catalogue::kDiamondWheelCard;
  EXPECT_EQ(Text(form, "Bottom/PlayButton/Currency/Text"), wonCard ? "x1" : "x20")
      << "after the free spin, prize " << draws[0].prizeId;
}

TEST(WheelScreenTest, TheStarWheelAndTheDrawRecords) {
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.SetServerBalances(0, 100);
  Quorvel::FortuneWheelForm* wheel = world.OpenWheel(true);
  ASSERT_NE(wheel, nullptr);
  SceneObject& form = wheel->object();
  EXPECT_EQ(Text(form, "Bottom/PlayButton/Currency/Text"), "x30");
  for (int spin = 0; spin < 3; ++spin) {
    ASSERT_TRUE(world.Tap(form, "Bottom/PlayButton"));
    ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() != nullptr; }));
    world.harness.RunFrames(20);
    world.Rewards()->OnClaimClick();
    ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr; }));
  }
  // 100 stars buy three spins; the fourth is refused before any request.
  EXPECT_EQ(world.ServerDraws().size(), 3U);
  EXPECT_EQ(Text(form, "Bottom/Bonus/Count"), "0") << "star spins add no bonus progress";
  ASSERT_TRUE(world.Tap(form, "Bottom/Records"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Records() != nullptr && world.Records()->Records().Items().size() == 3; }));
  world.harness.RunFrames(30);
  SceneObject& records = world.Records()->object();
  const Shot shot(world.harness, "wheel_draw_records");
  EXPECT_FALSE(world.Records()->CurRulePage()) << "the form opens on the records";
  const auto draws = world.ServerDraws();
  const auto& items = world.Records()->Records().Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->RecordItemData.prize_id(), draws[i].prizeId);
    EXPECT_EQ(items[i]->RecordItemData.prize_num(), draws[i].prizeNum);
  }
  SceneObject& content = At(records, "Panel/Pages/Content/Records/List/Content");
  int shown = 0;
  for (std::size_t i = 0; i < content.childCount(); ++i) {
    SceneObject& cell = content.child(i);
    if (!cell.activeInHierarchy()) continue;
    ++shown;
    EXPECT_EQ(Text(cell, "Count").rfind("x ", 0), 0U);
    EXPECT_FALSE(Text(cell, "Time").empty());
    EXPECT_GT(shot.Colours(At(cell, "Icon"), records), 4U) << "the prize icon is drawn";
  }
  EXPECT_EQ(shown, 3);
  // The rules tab shows the two rule lines.
  world.Records()->OnRulesClick();
  world.harness.RunFrames(20);
  EXPECT_TRUE(world.Records()->CurRulePage());
  const Shot rules(world.harness, "wheel_rules");
  const auto& lines = world.Records()->Rules().Items();
  ASSERT_EQ(lines.size(), 2U);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i]->Index(), static_cast<int>(i) + 1);
    EXPECT_EQ(Quorvel::FormWidgets::LabelOf(&lines[i]->object())->GetText(),
              Quorvel::UILocalization::GetText("FortuneWheel.Rule" + std::to_string(i + 1)));
    EXPECT_TRUE(lines[i]->object().activeInHierarchy());
    EXPECT_GT(rules.Colours(lines[i]->object(), world.Records()->object()), 2U) << "the rule is drawn";
  }

  // The "+" of the wheel's diamond balance opens the store's diamonds, from the wheel's own page.
  world.Records()->Close();
  world.harness.RunFrames(20);
  ASSERT_TRUE(world.Tap(form, "Top/Coins/Diamond"));
  Quorvel::StoreForm* store = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return (store = dynamic_cast<Quorvel::StoreForm*>(
                Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::StoreForm))) != nullptr;
  }));
  ASSERT_TRUE(store->Params().has_value());
  EXPECT_EQ(store->Params()->OpenShowType, Quorvel::StoreType::Diamond);
  EXPECT_EQ(store->Params()->SourcePage, "activity_fortune_wheel_star");
}

TEST(WheelScreenTest, TheInviteTabShowsTheCodeTheFriendRewardsAndTheNewPlayersPage) {
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(Quorvel::InviteFriendsForm::Open().has_value());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }));
  world.harness.RunFrames(30);
  SceneObject& form = world.Invite()->object();
  const Shot shot(world.harness, "invite_tab");
  EXPECT_EQ(Text(form, "Share/Pages/Content/Invite/Code/Text"), world.ServerCode());
  EXPECT_EQ(world.ServerCode().size(), 8U);
  EXPECT_EQ(world.Invite()->Manager().InvitePage().Gifts().size(), 3U);
  EXPECT_EQ(world.Invite()->Manager().InvitePage().Tasks().size(), 5U);
  EXPECT_EQ(Text(form, "Share/Pages/Content/Invite/Progress/Tip").find("1 friend") != std::string::npos, true)
      << Text(form, "Share/Pages/Content/Invite/Progress/Tip");
  EXPECT_TRUE(At(form, "Share/Toggles").activeInHierarchy()) << "a new player has the free-rewards page";
  EXPECT_EQ(world.Invite()->Manager().CurrentShowIndex(), 0);

  EXPECT_GT(shot.Colours(At(form, "Share/Pages/Content/Invite/Code/Text"), form), 4U);
  // The free-rewards page: a code of 6 characters keeps the gray button, 7 shows the confirm.
  ASSERT_TRUE(world.Tap(form, "Share/Toggles/Free"));
  world.harness.RunFrames(30);
  EXPECT_EQ(world.Invite()->Manager().CurrentShowIndex(), 1);
  Quorvel::InviteFriendsGetRewardPage& free = world.Invite()->Manager().FreePage();
  free.Field()->setText("ABCDEF");
  EXPECT_FALSE(free.ConfirmShown());
  EXPECT_TRUE(At(form, "Share/Pages/Content/Free/Input/ConfirmGray").activeInHierarchy());
  free.Field()->setText("ABCDEFG");
  EXPECT_TRUE(At(form, "Share/Pages/Content/Free/Input/Confirm").activeInHierarchy());
  world.harness.RunFrames(10);
  const Shot freePage(world.harness, "invite_free_rewards");
  EXPECT_EQ(free.Tasks().size(), 5U);
}

// The invitation's two pages sit on a one-row grid under a pager that settles on a page at its own
// constant speed: a swipe past the short-swipe distance turns the page, and the tabs follow.
TEST(WheelScreenTest, TheInvitationPagesTurnBySwipeAndSettleOnAPage) {
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(Quorvel::InviteFriendsForm::Open().has_value());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }));
  world.harness.RunFrames(30);
  SceneObject& form = world.Invite()->object();
  SceneObject& view = At(form, "Share/Pages");
  SceneObject& content = At(form, "Share/Pages/Content");
  auto* pager = view.getComponent<Quorvel::CenterOnChildScrollRect>();
  ASSERT_NE(pager, nullptr);
  ASSERT_EQ(pager->ChildrenPos().size(), 2U);
  EXPECT_EQ(world.Invite()->Manager().CurrentShowIndex(), 0);
  const float page = -pager->ChildrenPos()[1];
  EXPECT_GT(page, 0.0F);

  const platform::scene::Rect area = view.rect().worldRect();
  const float y = area.y + area.height * 0.6F;
  struct Swipe {
    float from, to;  // along the view's width
    int index;
  };
  for (const Swipe& swipe : {Swipe{0.7F, 0.4F, 1}, Swipe{0.5F, 0.45F, 1}, Swipe{0.3F, 0.6F, 0}}) {
    SCOPED_TRACE(std::to_string(swipe.from) + " to " + std::to_string(swipe.to));
    Drag(world, {area.x + area.width * swipe.from, y}, {area.x + area.width * swipe.to, y});
    // The pager runs at its own speed: a page's width in a few frames.
    world.harness.RunFrames(12);
    EXPECT_FALSE(pager->Centering());
    EXPECT_FLOAT_EQ(content.rect().anchoredPosition.x, -page * static_cast<float>(swipe.index));
    EXPECT_EQ(world.Invite()->Manager().CurrentShowIndex(), swipe.index);
    EXPECT_EQ(At(form, "Share/Toggles/Free/On").activeSelf(), swipe.index == 1);
    EXPECT_EQ(At(form, "Share/Toggles/Invite/On").activeSelf(), swipe.index == 0);
  }
  const Shot shot(world.harness, "invite_pages_after_swipes");
}

// The claim button of an inviter's task shows its coloured sprite only while the reward can be
// claimed, the grey one otherwise, and the done mark only once a claimed task reached its goal.
TEST(WheelScreenTest, TheInvitersTaskClaimButtonSwapsItsColouredAndGreySprites) {
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(Quorvel::InviteFriendsForm::Open().has_value());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }));
  world.harness.RunFrames(30);
  SceneObject& form = world.Invite()->object();
  const auto& tasks = world.Invite()->Manager().InvitePage().Tasks();
  ASSERT_FALSE(tasks.empty());
  Quorvel::InviteFriendsTaskItem& item = *tasks.front();
  SceneObject& row = *item.Object();

  struct Case {
    int status, current, finish;
    bool claimable, done;
  };
  const Case cases[] = {
      {1, 1, 1, true, false},   // reached, not claimed yet
      {0, 0, 1, false, false},  // not reached
      {2, 1, 1, false, true},   // claimed
      {2, 0, 3, false, false},  // claimed while the server still counts short of the goal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("status " + std::to_string(c.status) + ", " + std::to_string(c.current) + " of " + std::to_string(c.finish));
    Proto::InviteTask task = item.Task();
    task.set_task_status(c.status);
    task.set_progress_current(c.current);
    task.set_progress_finish(c.finish);
    item.SetData(task, {}, false);
    world.harness.RunFrames(2);
    EXPECT_EQ(At(row, "Claim").activeSelf(), !c.done);
    EXPECT_EQ(At(row, "Done").activeSelf(), c.done);
    if (c.done) continue;
    Quorvel::IImageWidget* look = FormWidgets::FindImage(row, "Claim");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->GetSprite(), c.claimable ? item.mColorfulSp : item.mGraySp);
    EXPECT_EQ(look->GetColor(), platform::scene::Color::white()) << "the sprite carries the look, not a tint";
    EXPECT_EQ(FormWidgets::FindLabel(row, "Claim/Text")->GetColor(),
              c.claimable ? platform::scene::Color::white() : Quorvel::InviteFriendsTaskItem::mGrayColor);
    // On the screen: pink while claimable, grey before.
    const Shot shot(world.harness, c.claimable ? "invite_task_claimable" : "invite_task_grey");
    SceneObject& button = At(row, "Claim");
    const std::size_t pink = shot.Near(button, form, 0xF8588C, 40);
    const std::size_t grey = shot.Near(button, form, 0xD8D5E0, 20);
    EXPECT_GT(c.claimable ? pink : grey, 4 * (c.claimable ? grey : pink) + 50) << "pink " << pink << ", grey " << grey;
  }
}

TEST(WheelScreenTest, ACrowdfundingPageAndAPledgeWhoseBalanceComesFromTheServer) {
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.SetServerBalances(100, 0);
  ASSERT_TRUE(Quorvel::RaiseForm::OpenForm(3, "Static Hearts", nullptr, nullptr).has_value());
  const auto raise = [] { return WheelWorld::Form<Quorvel::RaiseForm>(UIFormId::RaiseForm); };
  ASSERT_TRUE(world.harness.RunUntil([&] { return raise() != nullptr && raise()->Info().has_value(); }));
  world.harness.RunFrames(40);
  {
    const Shot shot(world.harness, "crowdfunding_page");
    EXPECT_TRUE(raise()->SupportEnabled());
  }
  raise()->Support(true);
  ASSERT_TRUE(world.harness.RunUntil([&] { return raise()->Info()->user_is_supported() == 1; }));
  world.harness.RunFrames(40);
  const auto player = world.ServerPlayer();
  EXPECT_EQ(player.diamonds, 80);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), player.diamonds);
  // A second pledge is refused by the server and charges nothing.
  raise()->Support(true);
  world.harness.RunFrames(40);
  EXPECT_EQ(world.ServerPlayer().diamonds, 80);
  const Shot shot(world.harness, "crowdfunding_supported");
}

}  // namespace

namespace {

// A phone shorter than the wheel's design: the wheels, the button and the bonus shrink by the
// screen's share of 1334 and the bottom panel still spans the screen's width, everything on screen.
TEST(WheelScreenTest, OnAShortScreenTheWheelShrinksToFitAndStaysOnScreen) {
  startup_test::ReaderHarness::Settings settings = bag_test::BagWorld::Headless();
  settings.ScreenHeight = 1100.0F;
  WheelWorld world(settings);
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  ASSERT_FLOAT_EQ(Quorvel::GameEntry::UI()->rootSize().y, 1100.0F);
  Quorvel::FortuneWheelForm* wheel = world.OpenWheel(false);
  ASSERT_NE(wheel, nullptr) << world.harness.LogText();
  SceneObject& form = wheel->object();
  const float s = 1100.0F / 1334.0F;
  EXPECT_TRUE(wheel->PadAdjusted());
  EXPECT_FLOAT_EQ(wheel->PadScale(), s);
  SceneObject& bottom = At(form, "Bottom");
  EXPECT_FLOAT_EQ(bottom.rect().localScale.x, s);
  // The shrunk panel is exactly as wide as the screen.
  const platform::scene::Rect panel = bottom.rect().worldRect();
  EXPECT_NEAR(panel.width, 750.0F, 0.5F);
  // The wheel, its button and the bonus are all inside the screen.
  const platform::scene::Rect screen = Quorvel::GameEntry::UI()->root()->rect().worldRect();
  for (const char* path : {"Bottom/DiamondWheel", "Bottom/PlayButton", "Bottom/Bonus"}) {
    const platform::scene::Rect r = At(form, path).rect().worldRect();
    EXPECT_GE(r.y, screen.y - 0.5F) << path;
    EXPECT_LE(r.y + r.height, screen.y + screen.height + 0.5F) << path;
    EXPECT_GE(r.x, screen.x - 0.5F) << path;
    EXPECT_LE(r.x + r.width, screen.x + screen.width + 0.5F) << path;
  }
  const Shot shot(world.harness, "wheel_short_screen");
  EXPECT_GT(shot.Colours(At(form, "Bottom/DiamondWheel/Turn"), form), 40U);
  // Opened again, it is not shrunk twice.
  wheel->Close();
  world.harness.RunFrames(10);
  wheel = world.OpenWheel(false);
  ASSERT_NE(wheel, nullptr);
  EXPECT_FLOAT_EQ(At(wheel->object(), "Bottom").rect().localScale.x, s);
}

}  // namespace
