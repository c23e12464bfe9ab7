// Buying in the assembled reader against the local server: a pack bought from the store is
// credited by the server, and the balance rises on the server, on the store's top bar and on the
// home bar; a purchase whose answer was lost (before or after the server did its work) stays with
// the store and is credited exactly once when the reader, started again, asks for it. As on a
// phone, a tap on a pack charges nothing by itself: the store's sheet shows the pack and its
// price first, Cancel ends it with nothing charged and only Buy charges.
#include "home/HomeWorld.h"

#include "account/StoreForm.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "services/CommonRewardsForm.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"

#include "server/Server.h"
#include "server/Store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Quorvel::GameEntry;
using platform::scene::SceneObject;

Quorvel::StoreForm* Store() {
  return dynamic_cast<Quorvel::StoreForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::StoreForm));
}
Quorvel::CommonRewardsForm* Popup() {
  return dynamic_cast<Quorvel::CommonRewardsForm*>(
      Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonRewardsForm));
}

std::string Label(SceneObject& root, const char* path) {
  const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : std::string();
}

class StorePurchase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    m_Me = GameEntry::Player()->PlayerData().UserId;
  }

  std::int64_t ServerDiamonds() {
    std::int64_t diamonds = -1;
    world.Harness().Server()->withTransaction([&](server::Database& db) {
      if (const auto player = server::store::loadPlayer(db, m_Me)) diamonds = player->diamonds;
    });
    return diamonds;
  }
  Quorvel::StoreForm& OpenStore() {
    EXPECT_TRUE(Quorvel::StoreForm::OpenForm(Quorvel::StoreFormParams(Quorvel::StoreType::Diamond, "home")));
    EXPECT_TRUE(world.Settle([] { return Store() != nullptr; }, 600));
    world.Harness().RunFrames(20);
    return *Store();
  }
  // The cheapest diamond pack's tile (60 diamonds).
  SceneObject& FirstPack(Quorvel::StoreForm& store) { return store.DiamondItems().at(0)->object(); }
  std::size_t PendingPurchases() { return GameEntry::Purchase()->Billing()->pendingPurchases().size(); }

  home_test::HomeWorld world;
  int m_Me = 0;
};

TEST_F(StorePurchase, APackBoughtInTheStoreRaisesTheDiamondsOnTheServerAndOnBothBars) {
  const std::int64_t start = ServerDiamonds();
  ASSERT_GE(start, 0);
  Quorvel::StoreForm& store = OpenStore();
  ASSERT_EQ(store.DiamondItems().at(0)->ProductData()->product_num(), 60);
  ASSERT_TRUE(world.Tap(FirstPack(store)));
  ASSERT_TRUE(world.Settle([] { return Popup() != nullptr; }, 2000)) << world.Harness().LogText();
  world.Harness().RunFrames(40);
  world.Shot("store_bought");

  // The first purchase doubles: 120, credited by the server, shown by every balance.
  EXPECT_EQ(ServerDiamonds(), start + 120);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), start + 120);
  ASSERT_TRUE(world.Settle([&] {
    return Label(Store()->object(), "TopBar/BlackCoins/Diamond/Count") == std::to_string(start + 120) &&
           Label(world.Form().object(), "TopBar/Coins/Diamond/Count") == std::to_string(start + 120);
  }, 300)) << "the bars count up to the new balance";
  ASSERT_EQ(Popup()->ActiveRewardItems().size(), 1U);
  EXPECT_EQ(world.Harness().RequestsTo("v1/app_pay/verify_purchase"), 1);
  EXPECT_EQ(world.Harness().RequestsTo("v1/activity/set_first_recharge"), 1) << "the bonus is asked for once";
  EXPECT_EQ(Label(*Popup()->ActiveRewardItems()[0]->object().find("Count"), ""), "x120") << "the pack and its bonus";
  EXPECT_EQ(PendingPurchases(), 0U) << "the store forgets a purchase the server credited";

  // Claiming shows, it does not credit again.
  Popup()->OnClaimClick();
  ASSERT_TRUE(world.Settle([] { return Popup() == nullptr; }, 300));
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), start + 120);

  // The bonus is used up: the pack shows its size with its bonus badge from now on.
  Store()->Close();
  world.Harness().RunFrames(10);
  world.Harness().RunFrames(60);
  Quorvel::StoreForm& again = OpenStore();
  EXPECT_FALSE(again.DiamondItems().at(0)->IsFirstPurchase());
  EXPECT_EQ(Label(FirstPack(again), "Count"), "x60");
  EXPECT_EQ(Label(FirstPack(again), "More/Text"), "+20%");
  EXPECT_TRUE(again.DiamondItems().at(1)->IsFirstPurchase());
  world.Shot("store_after_purchase");
}

Quorvel::CommonDialogForm* Sheet() {
  return dynamic_cast<Quorvel::CommonDialogForm*>(
      Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonDialogForm));
}

TEST_F(StorePurchase, ATapShowsTheSheetWithThePriceAndOnlyBuyCharges) {
  world.Harness().SetConfirmPurchases(false);
  const std::int64_t start = ServerDiamonds();
  Quorvel::StoreForm& store = OpenStore();
  const Proto::ProductInfo pack = *store.DiamondItems().at(0)->ProductData();
  ASSERT_FALSE(pack.price_num_desc().empty());

  struct Answer {
    const char* what;
    bool buy;
    std::int64_t credited;
  };
  for (const Answer& answer : {Answer{"cancel charges nothing", false, 0}, Answer{"buy charges once", true, 120}}) {
    SCOPED_TRACE(answer.what);
    ASSERT_TRUE(world.Tap(FirstPack(*Store())));
    ASSERT_TRUE(world.Settle([] { return Sheet() != nullptr && GameEntry::Purchase()->Billing()->sheetOpen(); }, 300));
    world.Harness().RunFrames(30);
    const std::string message = Label(Sheet()->object(), "Panel/Message");
    EXPECT_NE(message.find(pack.price_num_desc()), std::string::npos) << message;
    // It names what the pack gives, as its tile counts it (a first purchase's double included).
    EXPECT_EQ(message.find(Quorvel::StoreForm::PurchaseTitle(pack)), 0U) << message;
    EXPECT_EQ(message.rfind("120 Diamonds", 0), 0U) << message;
    if (!answer.buy) world.Shot("store_purchase_sheet");
    EXPECT_EQ(world.Harness().RequestsTo("v1/app_pay/verify_purchase"), 0) << "nothing is charged while the sheet shows";
    EXPECT_EQ(ServerDiamonds(), start);
    if (answer.buy) Sheet()->OnConfirmButtonClick(); else Sheet()->OnCancelButtonClick();
    ASSERT_TRUE(world.Settle([] { return !GameEntry::Purchase()->IsBuying(); }, 2000));
    world.Harness().RunFrames(20);
    EXPECT_EQ(ServerDiamonds(), start + answer.credited);
    EXPECT_EQ(PendingPurchases(), 0U);
    if (Popup() != nullptr) Popup()->OnClaimClick();
    world.Harness().RunFrames(20);
  }
  EXPECT_EQ(world.Harness().RequestsTo("v1/app_pay/verify_purchase"), 1);
}

class LostAnswer : public StorePurchase, public ::testing::WithParamInterface<const char*> {};

TEST_P(LostAnswer, IsCreditedOnceWhenTheReaderAsksAgainAfterARestart) {
  const std::int64_t start = ServerDiamonds();
  const int shownBefore = GameEntry::Player()->BagInfoData().Diamond();
  // Every answer of this session is lost (the request machinery sends again after a failure).
  world.Harness().Control("faults", {{"path", "v1/app_pay/verify_purchase"}, {"kind", GetParam()}});
  Quorvel::StoreForm& store = OpenStore();
  ASSERT_TRUE(world.Tap(FirstPack(store)));
  ASSERT_TRUE(world.Settle([] { return !GameEntry::Purchase()->IsBuying(); }, 3000));
  EXPECT_EQ(Popup(), nullptr) << "nothing credited is shown";
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), shownBefore);
  EXPECT_EQ(PendingPurchases(), 1U) << "the store keeps the purchase";
  const bool workDone = std::string(GetParam()) == "drop_answer";
  EXPECT_EQ(ServerDiamonds(), workDone ? start + 60 : start) << "the bonus waits for an answer";
  const int asked = world.Harness().RequestsTo("v1/app_pay/verify_purchase");
  EXPECT_GE(asked, 1);
  world.Harness().Control("faults/clear", nlohmann::json::object());

  // Started again: the reader asks once more, the server credits it (or answers that it did).
  world.Harness().Reader().Restart();
  ASSERT_TRUE(world.Settle([&] { return world.DiscoverReady(); }, 20000)) << world.Harness().LogText();
  ASSERT_TRUE(world.Settle([&] { return PendingPurchases() == 0; }, 3000)) << world.Harness().LogText();
  // Its first-purchase bonus is asked for with it, and the balance on screen follows.
  EXPECT_TRUE(world.Settle([&] { return GameEntry::Player()->BagInfoData().Diamond() == start + 120; }, 3000));
  EXPECT_EQ(ServerDiamonds(), start + 120) << "credited exactly once";
  EXPECT_EQ(world.Harness().RequestsTo("v1/activity/set_first_recharge"), 1);
  EXPECT_EQ(world.Harness().RequestsTo("v1/app_pay/verify_purchase"), asked + 1);

  // And once only: a further start asks nothing more.
  world.Harness().Reader().Restart();
  ASSERT_TRUE(world.Settle([&] { return world.Harness().Reader().SessionCount() == 3 && world.DiscoverReady(); }, 20000));
  world.Harness().RunFrames(60);
  EXPECT_EQ(world.Harness().RequestsTo("v1/app_pay/verify_purchase"), asked + 1);
  EXPECT_EQ(world.Harness().RequestsTo("v1/activity/set_first_recharge"), 1);
  EXPECT_EQ(ServerDiamonds(), start + 120);
}

INSTANTIATE_TEST_SUITE_P(BeforeOrAfterTheServersWork, LostAnswer, ::testing::Values("drop", "drop_answer"));

}  // namespace
