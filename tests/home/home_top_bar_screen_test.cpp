// The home screen's coin top bar in the assembled reader: transparent over the discover page's
// coloured top, a dark blur once the page scrolls, a white blur further down, plain white on the
// other tabs; the discover page's top area, its VIP entrance that shakes now and then, and its
// in-page see-all panel. Screenshots of each look are saved (QUORVEL_HOME_SHOTS=DIR keeps them).
#include "HomeWorld.h"

#include "home/CurrencyWidgets.h"
#include "home/MainForm.h"
#include "home/SeeAllBookListForm.h"
#include "player/PlayerComponent.h"
#include "ui/MyScrollRect.h"

#include "platform/scene/Image.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using home_test::HomeWorld;
using platform::scene::SceneObject;
using Quorvel::TopMenuShowType;

bool Shown(const SceneObject& root, const char* path) {
  const SceneObject* object = root.find(path);
  return object != nullptr && object->activeInHierarchy();
}

// The content's place and the look it asked for, after the page moved there.
void ScrollContentTo(HomeWorld& world, Quorvel::DiscoverManager& discover, float y) {
  SceneObject* content = discover.object().find("Scroll/Viewport/Content");
  ASSERT_NE(content, nullptr);
  discover.PageScroll()->StopMovement();
  content->rect().anchoredPosition.y = y;
  discover.OnDrag();
  world.Harness().RunFrames(3);
}

TEST(HomeTopBarScreen, TheBarFollowsTheDiscoverPageAndTurnsWhiteOnOtherTabs) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  world.Harness().RunFrames(40);
  Quorvel::DiscoverManager* discover = world.Discover();
  ASSERT_NE(discover, nullptr);
  Quorvel::TopBarStateManager* bar = world.Form().TopBar();
  ASSERT_NE(bar, nullptr) << "the main form's top bar carries its look switch";
  const SceneObject& top = bar->object();

  struct Case {
    float contentY;
    TopMenuShowType look;
    bool blackCoins, blur, normal, lightTitle;
    const char* shot;
  };
  const Case cases[] = {
      {0.0F, TopMenuShowType::BlackCoinTransparentBg, true, false, false, true, "topbar-0-transparent"},
      {10.0F, TopMenuShowType::BlackCoinBlackBlurBg, true, true, false, true, "topbar-3-black-blur"},
      {591.0F, TopMenuShowType::BlackCoinBlackBlurBg, true, true, false, true, ""},
      {592.0F, TopMenuShowType::ColorCoinWhiteBlurBg, false, true, true, false, "topbar-6-white-blur"},
      {0.0F, TopMenuShowType::BlackCoinTransparentBg, true, false, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentY);
    ScrollContentTo(world, *discover, c.contentY);
    EXPECT_EQ(bar->CurrentTopMenuShowType(), static_cast<int>(c.look));
    EXPECT_EQ(Shown(top, "BlackCoins"), c.blackCoins);
    EXPECT_EQ(Shown(top, "ColorCoins"), !c.blackCoins);
    EXPECT_EQ(Shown(top, "Blur"), c.blur);
    EXPECT_EQ(Shown(top, "Normal"), c.normal);
    EXPECT_TRUE(Shown(top, "Coins/Diamond/Count")) << "the balances show in every look";
    // The title reads white over the page's colour or a dark bar, dark over a white one.
    const auto* title = top.find("Title")->getComponent<platform::scene::Text>();
    EXPECT_EQ(title->color.r > 0.9F, c.lightTitle);
    // The top area is 808 high at the top and follows the content up.
    EXPECT_FLOAT_EQ(discover->TopShow()->rect().sizeDelta.y, std::max(0.0F, 808.0F - c.contentY));
    if (*c.shot != '\0') {
      const auto shot = world.Shot(c.shot);
      ASSERT_NE(shot, nullptr);
      EXPECT_GT(HomeWorld::ColoursIn(*shot, top.find("Coins")->rect().worldRect()), 6u) << "the coin pills are drawn";
    }
  }
  EXPECT_FLOAT_EQ(Quorvel::DiscoverManager::TopShowHeightFor(900.0F), 0.0F);

  // Another tab asks for the plain white bar with its grey line and coloured coins.
  SceneObject* categoryTab = world.Form().object().find("TabBar/TabCategory");
  ASSERT_NE(categoryTab, nullptr);
  ASSERT_TRUE(world.Tap(*categoryTab));
  ASSERT_TRUE(world.Settle([&] { return world.Form().CurrentPage() == Quorvel::HomePageType::CategoryItem; }, 600));
  world.Harness().RunFrames(30);
  EXPECT_EQ(bar->CurrentTopMenuShowType(), static_cast<int>(TopMenuShowType::ColorCoinWhiteBg));
  EXPECT_TRUE(Shown(top, "Normal"));
  EXPECT_TRUE(Shown(top, "Line"));
  EXPECT_TRUE(Shown(top, "ColorCoins"));
  EXPECT_FALSE(Shown(top, "Blur"));
  const auto* normal = top.find("Normal")->getComponent<platform::scene::Image>();
  EXPECT_FLOAT_EQ(normal->color.a, 1.0F);
  const auto shot = world.Shot("topbar-8-white");
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(HomeWorld::ColoursIn(*shot, top.find("Title")->rect().worldRect()), 2u) << "the title is drawn on white";
}

// The sharpest step between two neighbouring pixels of a band of a picture (rows counted from
// the top, columns up to toColumn), over the three colour channels.
int SharpestStep(const platform::scene::Texture& picture, int fromRow, int toRow, int toColumn) {
  int sharpest = 0;
  for (int row = fromRow; row < toRow && row < picture.height; ++row)
    for (int x = 1; x < std::min(toColumn, picture.width); ++x) {
      const std::size_t at = (static_cast<std::size_t>(row) * picture.width + x) * 4;
      int step = 0;
      for (int c = 0; c < 3; ++c) step += std::abs(picture.rgba[at + c] - picture.rgba[at - 4 + c]);
      sharpest = std::max(sharpest, step);
    }
  return sharpest;
}

// Scrolled, the bar's background frosts the page under it: the banner, the covers and the
// headings scrolled under the bar show there only as a blur, never sharp through a thin tint.
TEST(HomeTopBarScreen, TheScrolledBarFrostsThePageUnderIt) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  world.Harness().RunFrames(40);
  Quorvel::DiscoverManager* discover = world.Discover();
  ASSERT_NE(discover, nullptr);
  Quorvel::TopBarStateManager* bar = world.Form().TopBar();
  ASSERT_NE(bar, nullptr);
  // The rows of the bar above and below its buttons (the bar is 140 high, its buttons and pills
  // lie between 24 and 108 from the top, the ticket's countdown under them at the right), and
  // the same rows of the page just under the bar.
  const auto bandsOf = [](const platform::scene::Texture& picture, int offset) {
    return std::max(SharpestStep(picture, offset + 2, offset + 20, 750), SharpestStep(picture, offset + 114, offset + 134, 590));
  };
  for (const float y : {300.0F, 420.0F, 900.0F}) {
    SCOPED_TRACE(y);
    ScrollContentTo(world, *discover, y);
    ASSERT_NE(bar->CurrentTopMenuShowType(), static_cast<int>(TopMenuShowType::BlackCoinTransparentBg));
    const auto shot = world.Shot("topbar-frosted-" + std::to_string(static_cast<int>(y)));
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width, 750);
    EXPECT_GT(bandsOf(*shot, 140), 150) << "the page under the bar has sharp edges to frost";
    EXPECT_LT(bandsOf(*shot, 0), 60) << "the page shows sharp through the bar";
  }
}

// The top bar's pills: each outline pill lies exactly under its button, and no two buttons
// overlap (the star's pill once ran 20 pixels under the diamonds').
TEST(HomeTopBarScreen, ThePillsLieUnderTheirButtonsAndNoneOverlaps) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  world.Harness().RunFrames(30);
  SceneObject* coins = world.Form().object().findDeep("Coins");
  ASSERT_NE(coins, nullptr);
  SceneObject* bar = coins->parent();
  ASSERT_NE(bar, nullptr);
  std::vector<platform::scene::Rect> buttons;
  for (const char* name : {"Star", "Diamond", "Ticket"}) {
    SceneObject* button = coins->find(name);
    ASSERT_NE(button, nullptr) << name;
    buttons.push_back(button->rect().worldRect());
  }
  for (std::size_t a = 0; a < buttons.size(); ++a)
    for (std::size_t b = a + 1; b < buttons.size(); ++b)
      EXPECT_TRUE(buttons[a].xMax() <= buttons[b].x || buttons[b].xMax() <= buttons[a].x) << a << " and " << b;
  for (const char* outline : {"BlackCoins", "ColorCoins"}) {
    for (const auto& [pill, index] : {std::pair{"Diamond", 1}, std::pair{"Ticket", 2}}) {
      SceneObject* shape = bar->find(std::string(outline) + "/" + pill);
      ASSERT_NE(shape, nullptr) << outline << "/" << pill;
      const platform::scene::Rect r = shape->rect().worldRect();
      EXPECT_NEAR(r.x, buttons[static_cast<std::size_t>(index)].x, 0.5F) << outline << "/" << pill;
      EXPECT_NEAR(r.width, buttons[static_cast<std::size_t>(index)].width, 0.5F) << outline << "/" << pill;
      EXPECT_TRUE(buttons[0].xMax() <= r.x) << outline << "/" << pill << " runs under the star";
    }
  }
}

TEST(HomeTopBarScreen, TheVipEntranceShakesForNonVipsAndTheSeeAllPanelSlidesAway) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::DiscoverManager* discover = world.Discover();
  ASSERT_NE(discover, nullptr);
  SceneObject* vip = discover->VipEnter();
  ASSERT_NE(vip, nullptr);
  EXPECT_TRUE(vip->activeSelf()) << "a new player is no VIP";
  SceneObject* badge = vip->find("Badge");
  ASSERT_NE(badge, nullptr);

  // Scrolled to the bottom: over nine seconds the entrance rests four and shakes one, twice,
  // never beyond 15 degrees.
  discover->PageScroll()->setVerticalNormalizedPosition(0.0F);
  world.Harness().RunFrames(2);
  float largest = 0.0F;
  int still = 0, longestStill = 0, shaking = 0;
  bool shotTaken = false;
  for (int frame = 0; frame < 60 * 9; ++frame) {
    world.Harness().RunFrames(1);
    const float angle = std::abs(badge->rect().localRotation);
    largest = std::max(largest, angle);
    still = angle == 0.0F ? still + 1 : 0;
    longestStill = std::max(longestStill, still);
    if (angle > 0.0F) ++shaking;
    if (!shotTaken && angle > 6.0F) {
      shotTaken = true;
      EXPECT_NE(world.Shot("vip-entrance-shaking"), nullptr);
    }
  }
  EXPECT_GT(largest, 6.0F) << "it shakes";
  EXPECT_LE(largest, 15.0F);
  EXPECT_GE(longestStill, 60 * 4 - 30) << "between shakes it rests four seconds";
  EXPECT_LE(shaking, 2 * 62) << "a shake lasts one second";

  // A VIP player sees no entrance.
  Quorvel::PlayerComponent* player = Quorvel::GameEntry::Player();
  ASSERT_NE(player, nullptr);
  player->PlayerData().SetVipInfo("2020-01-01T00:00:00+00:00", "2099-01-01T00:00:00+00:00", false);
  discover->SetVipEnterDisable();
  EXPECT_FALSE(vip->activeSelf());
  player->PlayerData().SetVipInfo("", "", false);
  discover->SetVipEnterDisable();
  EXPECT_TRUE(vip->activeSelf());

  // The in-page see-all panel is kept hidden; shown, its background slides back and it hides.
  SceneObject* panel = discover->SeeAllPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  ASSERT_NE(discover->InPageSeeAll(), nullptr);
  panel->setActive(true);
  SceneObject* bg = panel->find("Bg");
  bg->rect().anchoredPosition.x = 300.0F;
  world.Harness().RunFrames(2);
  EXPECT_NE(world.Shot("discover-see-all-panel"), nullptr);
  // The marker moves under a new parent and glides to its place.
  SceneObject* marker = discover->ChooseMarker();
  ASSERT_NE(marker, nullptr);
  SceneObject* target = discover->object().find("Scroll/Viewport/Content/WeeklyList/Title");
  ASSERT_NE(target, nullptr);
  marker->rect().anchoredPosition = {40.0F, 40.0F};
  discover->MoveChoosePos(*target);
  EXPECT_EQ(marker->parent(), target);
  world.Harness().RunFrames(30);
  EXPECT_NEAR(marker->rect().anchoredPosition.x, 0.0F, 0.01F);
  EXPECT_NEAR(marker->rect().anchoredPosition.y, 0.0F, 0.01F);
  discover->OnCloseSeeAllAnimation();
  world.Harness().RunFrames(10);
  EXPECT_TRUE(panel->activeSelf()) << "still sliding";
  world.Harness().RunFrames(20);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NEAR(bg->rect().localPosition().x, 0.0F, 0.5F);
  discover->SetBgUnActive();
  EXPECT_FALSE(bg->activeSelf());
}

}  // namespace
