// What a player sees of the limited-time discount, the treasure boxes and the free-diamond banner,
// headless against the local server: the offer with its running countdown and its badge on the
// discover page, a box opening and its reward, the guests' banner on the profile page.
// Set QUORVEL_KEEP_SCREENSHOTS=DIR to keep the pictures.
#include "OffersWorld.h"

#include "activities/ActivityEntrance.h"
#include "home/DiscoverManager.h"
#include "home/MainForm.h"
#include "ui/FormWidgets.h"
#include "ui/MyScrollRect.h"
#include "ui/ParticleEffect.h"
#include "ui/UIExtension.h"
#include "ui/TimeUtility.h"
#include "shell/GameEntry.h"

#include "platform/scene/Graphic.h"

#include <algorithm>
#include <vector>
#include <cstdio>

namespace {

using chapterend_test::Shot;
using offers_test::At;
using offers_test::OffersWorld;
using offers_test::Text;
using platform::scene::SceneObject;
using Quorvel::ActivityComponent;
using Quorvel::HomePageType;

// "hh:mm:ss" in seconds (-1 for anything else).
std::int64_t SecondsOf(const std::string& text) {
  int h = 0, m = 0, sec = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &sec) != 3) return -1;
  return h * 3600 + m * 60 + sec;
}

TEST(OffersScreenTest, TheDiscountPopsUpWithItsPackAndCountsItsWindowDown) {
  OffersWorld world(OffersWorld::WithDiscount());
  ASSERT_TRUE(world.StartAtHome());
  // The home pop-up queue offers it; opening it joins the offer, and the window starts.
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() != nullptr; })) << world.harness.LogText();
  ASSERT_TRUE(world.harness.RunUntil([&] { return Quorvel::GameEntry::Activity()->HasJoinLimitTimeDiscountActivity; }));
  world.harness.RunFrames(30);
  SceneObject& form = world.Offer()->object();
  EXPECT_EQ(Text(form, "Panel/Discount"), "70%\n<size=36>OFF</size>");
  EXPECT_TRUE(At(form, "Panel/Rewards/Diamond").activeSelf());
  EXPECT_EQ(Text(form, "Panel/Rewards/Diamond/Num"), "x300");
  EXPECT_TRUE(At(form, "Panel/Rewards/Ticket").activeSelf());
  EXPECT_EQ(Text(form, "Panel/Rewards/Ticket/Num"), "x10");
  EXPECT_FALSE(At(form, "Panel/Rewards/Daypass").activeSelf()) << "the day-pass slot has nothing to show";
  EXPECT_EQ(Text(form, "Panel/Buy/Text"), "US$2.99");
  const std::string first = Text(form, "Panel/LimitTime");
  EXPECT_TRUE(first == "00:30:00" || first == "00:29:59" || first == "00:29:58") << first;
  {
    const Shot shot(world.harness, "limited_offer");
    EXPECT_GT(shot.Colours(At(form, "Panel/Burst"), world.Offer()->object()), 20U) << "the burst is drawn";
  }
  // Five seconds of frames later the countdown shows five seconds less.
  world.harness.RunFrames(100);
  const std::int64_t firstLeft = SecondsOf(first);
  const std::int64_t nowLeft = SecondsOf(Text(form, "Panel/LimitTime"));
  EXPECT_GE(firstLeft - nowLeft, 4) << Text(form, "Panel/LimitTime");
  EXPECT_LE(firstLeft - nowLeft, 6) << Text(form, "Panel/LimitTime");
  // Closed: the badge on the discover page counts down the same window and opens it again.
  ASSERT_TRUE(world.Tap(form, "Panel/Close"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() == nullptr; }));
  Quorvel::MainForm* home = world.Home();
  ASSERT_NE(home, nullptr);
  SceneObject* badge = home->object().find("Content/DisCover/Scroll/Viewport/Content/LimitDiscountActivityEntrance");
  if (badge == nullptr)
    for (auto* entrance : home->object().getComponentsInChildren<Quorvel::LimitDiscountActivityEntrance>(true))
      badge = &entrance->object();
  ASSERT_NE(badge, nullptr);
  auto* entrance = badge->getComponent<Quorvel::LimitDiscountActivityEntrance>();
  ASSERT_TRUE(world.harness.RunUntil([&] { return entrance->Shown(); }));
  world.harness.RunFrames(5);
  // The badge counts the window the offer counted (since the join).
  const std::int64_t badgeLeft = SecondsOf(Text(*badge, "Time/Text"));
  EXPECT_LE(badgeLeft, nowLeft);
  EXPECT_GE(badgeLeft, nowLeft - 3) << Text(*badge, "Time/Text");
  // It rides in the banner's corner: no shelf lies under it.
  for (auto* list : world.Home()->DiscoverManager()->Lists()) {
    if (!list->object().activeInHierarchy()) continue;  // a list the player has none of
    const auto shelf = list->object().rect().worldRect();
    const auto mark = badge->rect().worldRect();
    EXPECT_TRUE(mark.xMax() <= shelf.x || mark.x >= shelf.xMax() || mark.yMax() <= shelf.y || mark.y >= shelf.yMax())
        << list->object().name();
  }
  // Its timer stays inside the banner it rides on.
  if (const SceneObject* banner = badge->parent() != nullptr ? badge->parent()->find("Banner") : nullptr) {
    const auto inside = banner->rect().worldRect();
    const auto timer = badge->find("Time")->rect().worldRect();
    EXPECT_GE(timer.x, inside.x);
    EXPECT_LE(timer.xMax(), inside.xMax()) << "the timer sticks out past the banner's edge";
  } else {
    ADD_FAILURE() << "no banner beside the badge";
  }
  {
    const Shot shot(world.harness, "limited_offer_badge");
    EXPECT_GT(shot.Colours(At(*badge, "Icon"), home->object()), 20U) << "the badge is drawn";
  }
  ASSERT_TRUE(world.Tap(*badge, "Icon"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() != nullptr; }));
}

TEST(OffersScreenTest, AFreeBoxOpensWithThePrizeTheServerDrew) {
  OffersWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Quorvel::UnpackBoxForm* box = world.OpenBox(Proto::FREE_BOX);
  ASSERT_NE(box, nullptr) << world.harness.LogText();
  SceneObject& form = box->object();
  EXPECT_EQ(Text(form, "Panel/Free/Tips"), "Open up to 3 free boxes every day");
  EXPECT_EQ(Text(form, "Panel/Free/Remain"), "3 free openings left today");
  EXPECT_EQ(Text(form, "Panel/Tips1"), "Win up to 100 diamonds");
  EXPECT_FLOAT_EQ(At(form, "Panel").rect().sizeDelta.y, Quorvel::UnpackBoxForm::FreeBoxPanelHeight);
  EXPECT_FALSE(At(form, "Panel/Money").activeSelf());
  ASSERT_EQ(box->BoxItems().size(), 3U);
  {
    const Shot shot(world.harness, "treasure_box_free");
    EXPECT_GT(shot.Colours(At(form, "Panel/Boxes/Box2"), form), 20U) << "the box picture is drawn";
  }
  const auto before = world.ServerPlayer();
  ASSERT_TRUE(world.Tap(form, "Panel/Boxes/Box2"));
  // The server's answer: the box pulses open under the mask.
  ASSERT_TRUE(world.harness.RunUntil([&] { return box->BoxItems()[1]->Pulsing(); })) << world.harness.LogText();
  EXPECT_TRUE(box->MaskShown());
  EXPECT_NE(box->BoxItems()[1]->ShownSprite().find("box_diamond_open"), std::string::npos);
  world.harness.RunFrames(4);
  // The lid springs open in a burst of sparks.
  const auto* sparks = Quorvel::ParticleEffect::Main(form.find("Panel/Boxes/Box2/OpenPs"));
  ASSERT_NE(sparks, nullptr);
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_GT(sparks->particleCount(), 0);
  { const Shot shot(world.harness, "treasure_box_opening"); }
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() != nullptr; }));
  world.harness.RunFrames(20);
  const auto openings = world.ServerOpenings();
  ASSERT_EQ(openings.size(), 1U);
  EXPECT_EQ(openings[0].position, 2);
  ASSERT_EQ(openings[0].rewards.size(), 1U);
  const Proto::Reward prize = openings[0].rewards[0];
  {
    const Shot shot(world.harness, "treasure_box_reward");
    EXPECT_FALSE(box->MaskShown());
  }
  std::vector<std::string> shown;
  SceneObject& cells = At(world.Rewards()->object(), "Panel/Rewards");
  for (std::size_t i = 0; i < cells.childCount(); ++i)
    if (cells.child(i).activeSelf()) shown.push_back(Text(cells.child(i), "Count"));
  EXPECT_EQ(shown, std::vector<std::string>{"x" + std::to_string(prize.count())}) << "the pop-up shows the server's prize";
  world.Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr && !OffersWorld::Busy(); }));
  world.harness.RunFrames(10);
  // Claimed: the count is asked again and the box closes.
  EXPECT_EQ(Text(form, "Panel/Free/Remain"), "2 free openings left today");
  EXPECT_NE(box->BoxItems()[1]->ShownSprite().find("box_diamond_closed"), std::string::npos);
  const auto after = world.ServerPlayer();
  const int type = prize.reward_type();
  EXPECT_EQ(after.diamonds - before.diamonds, type == 1002 ? prize.count() : 0);
  EXPECT_EQ(after.tickets - before.tickets, type == 1003 ? prize.count() : 0);
  EXPECT_EQ(after.stars - before.stars, type == 1001 ? prize.count() : 0);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), after.diamonds);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Ticket(), after.tickets);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Star(), after.stars);
}

// What the page draws that a reader can see: its pictures that are not clear and its labels that
// say something.
void ShownOnPage(const SceneObject& at, std::vector<const SceneObject*>& out) {
  if (!at.activeInHierarchy()) return;
  bool shows = false;
  at.forEachComponent<platform::scene::Graphic>([&](const platform::scene::Graphic* g) {
    if (g->enabled() && g->color.a > 0.05F) shows = true;
  });
  if (shows)
    if (const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::LabelOf(const_cast<SceneObject*>(&at)); label != nullptr)
      shows = !label->GetText().empty();
  if (shows) out.push_back(&at);
  for (std::size_t i = 0; i < at.childCount(); ++i) ShownOnPage(at.child(i), out);
}

TEST(OffersScreenTest, TheGuestsFreeDiamondBannerFollowsTheProfileWhileNearItsTop) {
  OffersWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Quorvel::MainForm* home = world.Home();
  ASSERT_NE(home, nullptr);
  home->OnPageChanged(HomePageType::ProfileItem, {});
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return home->CurrentPage() == HomePageType::ProfileItem && home->Host()->CurrentPageObject() != nullptr;
  }));
  SceneObject& page = home->Host()->CurrentPageObject()->object();
  SceneObject& banner = At(page, "FreeDiamond/Banner");
  SceneObject& content = At(page, "ProfileContent/Viewport/Content");
  ASSERT_TRUE(world.harness.RunUntil([&] { return banner.activeInHierarchy(); })) << "a guest sees it";
  world.harness.RunFrames(10);
  EXPECT_EQ(Text(banner, "Text"), "Sign in to get 50 diamonds");
  const float start = banner.rect().anchoredPosition.y - content.rect().anchoredPosition.y;
  {
    const Shot shot(world.harness, "free_diamond_banner");
    EXPECT_GT(shot.Colours(banner, home->object()), 10U);
  }
  // It lies where a guest's page shows nothing: it covers none of the page.
  std::vector<const SceneObject*> shown;
  ShownOnPage(content, shown);
  EXPECT_FALSE(shown.empty());
  const platform::scene::Rect box = banner.rect().worldRect();
  for (const SceneObject* piece : shown) {
    const platform::scene::Rect r = piece->rect().worldRect();
    const bool meet = box.x < r.xMax() && r.x < box.xMax() && box.y < r.yMax() && r.y < box.yMax();
    EXPECT_FALSE(meet) << "the banner covers " << piece->path();
  }
  // Scrolled a little: it moves with the content; scrolled further: it goes.
  content.rect().anchoredPosition.y = 40;
  world.harness.RunFrames(2);
  EXPECT_TRUE(banner.activeSelf());
  EXPECT_FLOAT_EQ(banner.rect().anchoredPosition.y, 40 + start);
  content.rect().anchoredPosition.y = 150;
  world.harness.RunFrames(2);
  EXPECT_FALSE(banner.activeSelf());
  content.rect().anchoredPosition.y = 0;
  world.harness.RunFrames(2);
  EXPECT_TRUE(banner.activeSelf());
}

}  // namespace

namespace {

// The VIP offer's entrance on the discover page (the page's VIP row carries it): a tap opens the
// VIP subscription form and is counted as the discover page's "activity_vip" click.
TEST(OffersScreenTest, TheVipEntranceOnTheDiscoverPageOpensTheSubscription) {
  OffersWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Quorvel::MainForm* home = world.Home();
  ASSERT_NE(home, nullptr);
  const auto entrances = home->object().getComponentsInChildren<Quorvel::ActivityEntrance>(true);
  ASSERT_EQ(entrances.size(), 1U);
  SceneObject& entrance = entrances[0]->object();
  ASSERT_TRUE(world.harness.RunUntil([&] { return entrance.activeInHierarchy(); }));
  // The row closes the page: scrolled to the bottom.
  Quorvel::DiscoverManager* discover = home->DiscoverManager();
  ASSERT_NE(discover, nullptr);
  discover->PageScroll()->setVerticalNormalizedPosition(0.0F);
  world.harness.RunFrames(10);
  {
    const Shot shot(world.harness, "vip_offer_entrance");
    EXPECT_GT(shot.Colours(At(entrance, "Badge"), home->object()), 20U) << "the crown is drawn";
    EXPECT_GT(shot.Colours(At(entrance, "Title"), home->object()), 2U) << "the title is drawn";
  }
  ASSERT_TRUE(world.Tap(entrance));
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::SubscriptionForm) != nullptr;
  })) << world.harness.LogText();
  EXPECT_NE(world.harness.LogText().find(R"("click_name":"activity_vip")"), std::string::npos);
}

}  // namespace

namespace {

// The priced boxes show their price whole: the diamond stands beside the number, not over it, and
// the bought box's price (no diamond) stays in the panel's middle.
TEST(OffersScreenTest, ABoxsPriceStandsWholeBesideItsDiamond) {
  OffersWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Quorvel::UnpackBoxForm* box = world.OpenBox(Proto::DIAMOND_BOX);
  ASSERT_NE(box, nullptr) << world.harness.LogText();
  SceneObject& form = box->object();
  ASSERT_TRUE(At(form, "Panel/Money").activeInHierarchy());
  ASSERT_TRUE(At(form, "Panel/Money/Diamond").activeInHierarchy());
  EXPECT_EQ(Text(form, "Panel/Money/Price"), "50");
  const auto diamond = At(form, "Panel/Money/Diamond").rect().worldRect();
  const auto price = At(form, "Panel/Money/Price").rect().worldRect();  // its text starts at its left edge
  EXPECT_LE(diamond.xMax(), price.x) << "the diamond covers the price's first digit";
  const Shot shot(world.harness, "treasure_box_diamond");
  EXPECT_GT(shot.Colours(At(form, "Panel/Money"), form), 12U) << "the price is drawn";
}

}  // namespace

namespace {

// The stars the discover page throws up when the reader reaches its end stay over the page: none
// falls onto the tab bar below it.
TEST(OffersScreenTest, ThePagesEndStarsStayAboveTheTabBar) {
  OffersWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Quorvel::MainForm* home = world.Home();
  ASSERT_NE(home, nullptr);
  Quorvel::DiscoverManager* discover = home->DiscoverManager();
  ASSERT_NE(discover, nullptr);
  SceneObject* stars = discover->object().find("DisplayLizi");
  SceneObject* tabs = home->object().find("TabBar");
  ASSERT_NE(stars, nullptr);
  ASSERT_NE(tabs, nullptr);
  discover->PageScroll()->setVerticalNormalizedPosition(0.0F);
  const float tabTop = tabs->rect().worldRect().yMax();
  float lowest = 1e9F;
  int seen = 0;
  for (int frame = 0; frame < 200; ++frame) {
    world.harness.RunFrames(1);
    for (auto* system : stars->getComponentsInChildren<platform::scene::ParticleSystem>(false)) {
      const platform::scene::Vec2 at = system->object().rect().worldRect().center();
      for (const auto& particle : system->particles()) {
        lowest = std::min(lowest, at.y + particle.position.y - particle.size * 0.5F);
        ++seen;
      }
    }
    if (frame == 40) { const Shot shot(world.harness, "discover_end_stars"); }
  }
  ASSERT_GT(seen, 0) << "the stars were thrown";
  EXPECT_GE(lowest, tabTop) << "a star falls onto the tab bar";
}

}  // namespace
