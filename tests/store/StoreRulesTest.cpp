// The store's rules that need no server: the bonus percents of the packs, the buttons a pack tile
// reports, the looks of the coin top bar, the first-purchase and promotion tests over the
// activity statuses, and the pooled record of the rewards pop-up.
#include "account/CurrencyItem.h"
#include "account/StoreForm.h"
#include "activities/ActivityComponent.h"
#include "home/CurrencyWidgets.h"
#include "home/HomeServices.h"
#include "services/CommonRewardsForm.h"

#include "platform/core/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "EntryComponents.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::StoreItem;

// Bonus is looked up by the pair of type and count, not by count alone: 60 earns 20 percent under
// 1002 and nothing under 1003, while 150 earns 50 under 1003 and nothing under 1002. A pair
// without a bonus must give 0.
TEST(StoreRules, BonusPercentsOfThePacks) {
  struct Case {
    int type, count, bonus;
  };
  const Case cases[] = {{1002, 60, 20},  {1002, 250, 25}, {1002, 550, 37}, {1002, 1500, 50}, {1002, 30, 0},
                        {1002, 150, 0},  {1003, 30, 20},  {1003, 150, 50}, {1003, 60, 0},    {1004, 30, 20},
                        {1003, 10, 0}};
  // EXPECT lets the later rows run after a failed one, and the message names the row, such as
  // "1002 x60".
  for (const Case& c : cases)
    EXPECT_EQ(StoreItem::GetMoreCount(c.type, c.count), c.bonus) << c.type << " x" << c.count;
}

TEST(StoreRules, APackTileReportsItsButtonByWindow) {
  platform::scene::Scene scene;
  auto& tile = scene.root().createChild("tile").addComponent<Quorvel::CurrencyItem>();
  // HomeServices is reached through static calls, so values set by an earlier test would still be
  // there without this reset.
  Quorvel::HomeServices::Reset();
  proto::ProductInfo product;
  product.set_product_type(1003);
  product.set_product_num(10);
  struct Case {
    int price;
    Quorvel::CurrencyShowWindow window;
    int type, count;
    const char* name;
  };
  // In the TicketEmpty window the name comes from the price in hundredths: 499 gives 4 and 99, and
  // 405 gives 4 and 5, the second part written without a leading zero. In the Store window it
  // comes from type and count, and the price plays no part. Window value 5 gives an empty name for
  // the same product that is "ticket30" in the row above.
  const Case cases[] = {{499, Quorvel::CurrencyShowWindow::TicketEmpty, 1003, 10, "gift4.99"},
                        {405, Quorvel::CurrencyShowWindow::TicketEmpty, 1003, 10, "gift4.5"},
                        {99, Quorvel::CurrencyShowWindow::Store, 1002, 120, "diamond120"},
                        {199, Quorvel::CurrencyShowWindow::Store, 1003, 30, "ticket30"},
                        {199, static_cast<Quorvel::CurrencyShowWindow>(5), 1003, 30, ""}};
  for (const Case& c : cases) {
    product.set_price_num(c.price);
    product.set_product_type(c.type);
    product.set_product_num(c.count);
    // The same tile is initialised again for each row, so ClickName must follow the latest Init
    // and keep nothing from the row before.
    tile.Init(product, 0, c.window);
    EXPECT_EQ(tile.ClickName(), c.name);
  }
}

class TopBarTest : public ::testing::Test {
 protected:
  // The children carry the very names handed to the manager below, and each has an Image because
  // the looks change colours as well as visibility.
  void SetUp() override {
    for (const char* name : {"Blur", "Normal", "Line", "Black", "Color"})
      bar.createChild(name).addComponent<platform::scene::Image>();
    manager = &bar.addComponent<Quorvel::TopBarStateManager>();
    manager->topBlurBgImage = "Blur";
    manager->topNormalBgImage = "Normal";
    manager->lineImage = "Line";
    manager->blackCoinTransform = "Black";
    manager->colorCoinTransform = "Color";
  }
  // The result of find is used unchecked, so the name must be one of the five children made in
  // SetUp.
  bool Active(const char* name) { return bar.find(name)->activeSelf(); }
  platform::scene::Color ColorOf(const char* name) { return bar.find(name)->getComponent<platform::scene::Image>()->color; }

  platform::scene::Scene scene;
  // Members are initialised in the order they are declared, so the scene has to stay above this
  // reference into it.
  platform::scene::SceneObject& bar = scene.root().createChild("bar");
  Quorvel::TopBarStateManager* manager = nullptr;
};

TEST_F(TopBarTest, LooksSwitchBackgroundsLineAndCoinGroups) {
  // Asking for look 0 first makes the step to look 1 a real change, since a request for the look
  // already in force is ignored.
  manager->ChangeShowType(0);
  manager->ChangeShowType(1);
  EXPECT_FALSE(Active("Black"));
  EXPECT_TRUE(Active("Color"));
  EXPECT_FALSE(Active("Blur"));
  EXPECT_FALSE(Active("Normal"));
  EXPECT_FALSE(Active("Line"));

  // The count is taken as a baseline, so the two requests for look 2 must add exactly one.
  const int applied = manager->AppliedCount();
  manager->ChangeShowType(2);
  manager->ChangeShowType(2);
  EXPECT_EQ(manager->AppliedCount(), applied + 1) << "the look in force changes nothing";
  EXPECT_TRUE(Active("Blur"));
  EXPECT_TRUE(Active("Black"));
  // Look 3 keeps the line's colour from the look before it.
  manager->ChangeShowType(3);
  EXPECT_TRUE(Active("Line"));
  EXPECT_FLOAT_EQ(ColorOf("Line").a, 0.3F);
  EXPECT_FLOAT_EQ(ColorOf("Line").r, 1.0F);
  // Look 8 changes the line's colour on the way, so look 3 entered again shows the red of
  // greyLineColor, where it showed 1.0 after look 2. What look 3 shows depends on the path taken
  // to it.
  manager->ChangeShowType(8);
  EXPECT_FLOAT_EQ(ColorOf("Normal").a, 1.0F);
  manager->ChangeShowType(3);
  EXPECT_FLOAT_EQ(ColorOf("Line").r, manager->greyLineColor.r);
  // Look 4: the plain background in translucent white, the blurred one hidden but tinted.
  manager->ChangeShowType(4);
  EXPECT_FALSE(Active("Blur"));
  EXPECT_FLOAT_EQ(ColorOf("Blur").a, 0.88F);
  EXPECT_TRUE(Active("Normal"));
  EXPECT_TRUE(Active("Color"));
  // Beyond 8: recorded, nothing on screen changes.
  const int before = manager->AppliedCount();
  manager->ChangeShowType(9);
  // The recorded look and the look on screen can differ: 9 is reported while the plain background
  // of look 4 stays active.
  EXPECT_EQ(manager->CurrentTopMenuShowType(), 9);
  EXPECT_EQ(manager->AppliedCount(), before);
  EXPECT_TRUE(Active("Normal"));
}

// Status 0 stands for a running activity and is the default; the first-purchase test uses 1 for
// one that is over. The extra condition is JSON text.
proto::ActivityInfo Activity(int id, int status = 0, const std::string& extra = {}) {
  proto::ActivityInfo info;
  info.set_activity_id(id);
  info.set_activity_status(status);
  info.set_extra_condition(extra);
  return info;
}
// The shape of the data depends on the activity: a JSON array of product ids for 10006, an object
// with a bought_list for 10010.
proto::UserActivityStatus Status(int id, int status, const std::string& data) {
  proto::UserActivityStatus row;
  row.set_activity_id(id);
  row.set_status(status);
  row.set_data(data);
  return row;
}

TEST(StoreRules, FirstPurchaseFollowsTheActivityAndItsStatus) {
  test_support::EntryComponents<Quorvel::ActivityComponent> table;
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  Quorvel::HomeServices::Reset();
  EXPECT_FALSE(activities->IsFirstPurchase("p.60")) << "no first-purchase activity";
  Quorvel::HomeServices::SetActivityList({Activity(10006, 1)});
  EXPECT_FALSE(activities->IsFirstPurchase("p.60")) << "the activity is over";
  // The same component pointer gives a new answer after each Set call, with no refresh in between.
  Quorvel::HomeServices::SetActivityList({Activity(10006)});
  EXPECT_TRUE(activities->IsFirstPurchase("p.60")) << "no status yet";
  // The array lists the products whose first purchase is used up, so "p.250" is refused while
  // "p.60" still counts.
  Quorvel::HomeServices::SetActivityProgress({Status(10006, 0, R"(["p.250"])")});
  EXPECT_TRUE(activities->IsFirstPurchase("p.60"));
  EXPECT_FALSE(activities->IsFirstPurchase("p.250"));
  // Status 1 in the player's own row ends the offer for every product asked, even though the list
  // of used products is empty.
  Quorvel::HomeServices::SetActivityProgress({Status(10006, 1, "[]")});
  EXPECT_FALSE(activities->IsFirstPurchase("p.60"));
  Quorvel::HomeServices::Reset();
}

TEST(StoreRules, ThePromotionRunsWhileFewerPackagesAreBoughtThanOffered) {
  test_support::EntryComponents<Quorvel::ActivityComponent> table;
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  Quorvel::HomeServices::Reset();
  EXPECT_FALSE(activities->PromotionActive());
  Quorvel::HomeServices::SetActivityList({Activity(10010, 0, R"({"giftpackage_id":[4,5,6,7]})")});
  Quorvel::HomeServices::SetActivityProgress({Status(10010, 0, R"({"bought_list":[5]})")});
  EXPECT_EQ(activities->AllPackage(), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(activities->PackageBoughtList(), (std::vector<int>{5}));
  EXPECT_TRUE(activities->PromotionActive());
  // One bought of four offered keeps the promotion running; four of four ends it.
  Quorvel::HomeServices::SetActivityProgress({Status(10010, 0, R"({"bought_list":[4,5,6,7]})")});
  EXPECT_FALSE(activities->PromotionActive());
  // Data that cannot be parsed counts as nothing bought, so the promotion stays active instead of
  // failing.
  Quorvel::HomeServices::SetActivityProgress({Status(10010, 0, "not json")});
  EXPECT_TRUE(activities->PromotionActive());
  Quorvel::HomeServices::Reset();
}

// Before the player's rows arrive, the promotion cannot be set up: each missing piece is logged
// and no package is offered by index.
TEST(StoreRules, APromotionThatCannotBeSetUpLogsWhatIsMissingAndOffersNoPackage) {
  test_support::EntryComponents<Quorvel::ActivityComponent> table;
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  Quorvel::HomeServices::Reset();
  {
    // Each capture has its own block, so a message from the first step cannot satisfy the check in
    // the second.
    platform::log::Capture log;
    EXPECT_EQ(activities->GetPromotionPackageId(0), -1);
    EXPECT_TRUE(log.contains("get promotionActivityInfo error"));
  }
  Quorvel::HomeServices::SetActivityList({Activity(10010, 0, R"({"giftpackage_id":[5,7,9]})")});
  {
    platform::log::Capture log;
    // Index 1 would be package 7 in this catalogue, but without the player's status row the answer
    // is still -1.
    EXPECT_EQ(activities->GetPromotionPackageId(1), -1);
    EXPECT_TRUE(log.contains("get activityStatus error"));
  }
  // The catalogue alone still names the packages for the store.
  EXPECT_EQ(activities->AllPackage(), (std::vector<int>{5, 7, 9}));
  Quorvel::HomeServices::Reset();
}

TEST(StoreRules, TheRewardsRecordGoesBackToItsPoolOnceWithItsEntries) {
  // The pool's count is shared by the whole process, so the test compares against a baseline and
  // not against zero.
  const auto entriesBefore = platform::ReferencePool::info<Quorvel::RewardItemParams>().usingCount;
  int calls = 0;
  auto* params = Quorvel::CommonRewardsParams::Create(
      {Quorvel::RewardItemParams::Create(1002, 5), Quorvel::RewardItemParams::Create(1001, 0)}, [&] { ++calls; }, true);
  EXPECT_TRUE(params->AutoAddReward);
  EXPECT_FALSE(params->CanWatchAds);
  // The entry with a count of 0 takes a pooled record too; leaving it out is the pop-up's work,
  // not the record's.
  EXPECT_EQ(platform::ReferencePool::info<Quorvel::RewardItemParams>().usingCount, entriesBefore + 2);
  params->Release();
  params->Release();  // a second release does nothing
  EXPECT_EQ(platform::ReferencePool::info<Quorvel::RewardItemParams>().usingCount, entriesBefore);
  // Giving the record back must not run the claim callback.
  EXPECT_EQ(calls, 0);
  // The variant with the ad button turns automatic crediting off and leaves OnOkClick empty,
  // because its callback takes the seconds watched.
  auto* withAds = Quorvel::CommonRewardsParams::CreateWithExRewardButton({}, [](float) {});
  EXPECT_TRUE(withAds->CanWatchAds);
  EXPECT_FALSE(withAds->AutoAddReward);
  EXPECT_FALSE(withAds->OnOkClick);
  EXPECT_FALSE(withAds->isRelease) << "a record taken again from the pool starts fresh";
  withAds->Release();
}

}  // namespace
