// The treasure boxes and the limited-time discount against the local server: free boxes until the
// day's openings are used (a further one is refused by the reader and by the server), a diamond
// box paid on the server in the same answer that credits its prize (not enough diamonds leads to
// the store, and nothing is taken), the discount pack bought once through the sandbox store; after
// each step the balances on the server, in the player's data and in the top-bar widgets agree.
#include "OffersWorld.h"

#include "account/StoreForm.h"
#include "home/HomePopWindowManager.h"
#include "player/PlayerComponent.h"
#include "net/DiamondCardTreasureBoxWebRequests.h"
#include "shell/GameEntry.h"

namespace {

using offers_test::At;
using offers_test::OffersWorld;
using offers_test::Text;
using platform::scene::SceneObject;
using Quorvel::ActivityComponent;
using Quorvel::GameEntry;

// The server's balances, the player's data and the top bar's widgets show the same numbers.
void ExpectBalancesAgree(OffersWorld& world, const char* when) {
  const auto player = world.ServerPlayer();
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), player.diamonds) << when;
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Ticket(), player.tickets) << when;
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Star(), player.stars) << when;
  EXPECT_EQ(world.HomeCount("TopBar/Coins/Diamond/Count"), player.diamonds) << when;
  EXPECT_EQ(world.HomeCount("TopBar/Coins/Ticket/Count"), player.tickets) << when;
}

// Taps a box and takes its reward; the prize the server recorded for it.
Proto::Reward OpenAndClaim(OffersWorld& world, Quorvel::UnpackBoxForm& box, int index) {
  const std::size_t before = world.ServerOpenings().size();
  const std::string path = "Panel/Boxes/Box" + std::to_string(index);
  EXPECT_TRUE(world.Tap(box.object(), path.c_str()));
  EXPECT_TRUE(world.harness.RunUntil([&] { return world.Rewards() != nullptr; })) << world.harness.LogText();
  world.harness.RunFrames(20);
  if (world.Rewards() != nullptr) world.Rewards()->OnClaimClick();
  EXPECT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr && !OffersWorld::Busy(); }));
  world.harness.RunFrames(10);
  const auto openings = world.ServerOpenings();
  EXPECT_EQ(openings.size(), before + 1);
  return openings.empty() || openings.back().rewards.empty() ? Proto::Reward() : openings.back().rewards[0];
}

// Asks the server to open a box the way the reader does, and gives its result code.
int OpenThroughTheProtocol(OffersWorld& world, Proto::TreasureBoxType type, int position) {
  bool done = false;
  int result = -1;
  Quorvel::WebRequestHelper::Create<Quorvel::UnpackBoxWebRequest>()->Request(
      [&](bool ok, const std::shared_ptr<Proto::SCUserOpenTreasureBoxResponse>& answer, const std::string&) {
        done = true;
        if (ok && answer != nullptr) result = Quorvel::resultOf(*answer).value_or(-1);
      },
      type, position);
  world.harness.RunUntil([&] { return done; });
  return result;
}

TEST(OffersIntegration, FreeBoxesThenADiamondBoxAreChargedAndCreditedOnceByTheServer) {
  OffersWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.SetServerBalances(120, 40);
  world.harness.RunFrames(20);

  // The day's three free boxes.
  Quorvel::UnpackBoxForm* box = world.OpenBox(Proto::FREE_BOX);
  ASSERT_NE(box, nullptr);
  for (int index : {1, 3, 2}) OpenAndClaim(world, *box, index);
  EXPECT_EQ(Text(box->object(), "Panel/Free/Remain"), "No free openings left today");
  EXPECT_EQ(box->FreeBoxRemainTime(), 0);
  ExpectBalancesAgree(world, "after the free boxes");
  // A fourth: the reader tells the player and asks nothing; the server refuses it anyway.
  const int asked = world.harness.RequestsTo("v1/activity/treasure_box/open");
  ASSERT_TRUE(world.Tap(box->object(), "Panel/Boxes/Box1"));
  world.harness.RunFrames(10);
  EXPECT_EQ(world.harness.RequestsTo("v1/activity/treasure_box/open"), asked);
  EXPECT_EQ(world.Rewards(), nullptr);
  const auto beforeRefusal = world.ServerPlayer();
  EXPECT_EQ(OpenThroughTheProtocol(world, Proto::FREE_BOX, 1), Proto::INELIGIBLE_GET_REWARD);
  EXPECT_EQ(OpenThroughTheProtocol(world, Proto::FREE_BOX, 9), Proto::PARAM_ERROR) << "no such box button";
  EXPECT_EQ(OpenThroughTheProtocol(world, Proto::STAR_BOX, 1), Proto::PARAM_ERROR) << "no star boxes here";
  EXPECT_EQ(OpenThroughTheProtocol(world, Proto::MONEY_BOX, 1), Proto::INELIGIBLE_GET_REWARD) << "none bought";
  EXPECT_EQ(world.ServerOpenings().size(), 3U);
  EXPECT_EQ(world.ServerPlayer().diamonds, beforeRefusal.diamonds);
  box->Close();
  world.harness.RunFrames(10);

  // A diamond box: the server takes 50 and credits the prize in one answer.
  const auto beforeDiamond = world.ServerPlayer();
  box = world.OpenBox(Proto::DIAMOND_BOX);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(box->object(), "Panel/Money/Price"), "50");
  EXPECT_TRUE(At(box->object(), "Panel/Money/Diamond").activeSelf());
  EXPECT_FLOAT_EQ(At(box->object(), "Panel").rect().sizeDelta.y, Quorvel::UnpackBoxForm::PricedBoxPanelHeight);
  const Proto::Reward prize = OpenAndClaim(world, *box, 2);
  const auto afterDiamond = world.ServerPlayer();
  EXPECT_EQ(afterDiamond.diamonds, beforeDiamond.diamonds - 50 + (prize.reward_type() == 1002 ? prize.count() : 0));
  EXPECT_EQ(afterDiamond.tickets, beforeDiamond.tickets + (prize.reward_type() == 1003 ? prize.count() : 0));
  EXPECT_EQ(afterDiamond.stars, beforeDiamond.stars + (prize.reward_type() == 1001 ? prize.count() : 0));
  ExpectBalancesAgree(world, "after the diamond box");

  // Short of diamonds: nothing is taken or drawn, and the store opens on its diamonds.
  world.SetServerBalances(30, afterDiamond.stars);
  world.harness.RunFrames(10);
  ASSERT_TRUE(world.Tap(box->object(), "Panel/Boxes/Box1"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return OffersWorld::Form<Quorvel::StoreForm>(Quorvel::UIFormId::StoreForm) != nullptr; }))
      << world.harness.LogText();
  EXPECT_FALSE(box->MaskShown());
  EXPECT_EQ(world.ServerPlayer().diamonds, 30);
  EXPECT_EQ(GameEntry::Player()->BagInfoData().Diamond(), 30);
  EXPECT_EQ(world.ServerOpenings().size(), 4U);
}

TEST(OffersIntegration, TheDiscountPackIsBoughtOnceThroughTheSandboxStore) {
  OffersWorld world(OffersWorld::WithDiscount());
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() != nullptr; })) << world.harness.LogText();
  ASSERT_TRUE(world.harness.RunUntil([&] { return GameEntry::Activity()->HasJoinLimitTimeDiscountActivity; }));
  world.harness.RunFrames(20);
  const auto before = world.ServerPlayer();
  ASSERT_TRUE(world.Tap(world.Offer()->object(), "Panel/Buy"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() != nullptr; }, 2000)) << world.harness.LogText();
  world.harness.RunFrames(20);
  EXPECT_EQ(world.harness.RequestsTo("v1/app_pay/verify_purchase"), 1);
  EXPECT_TRUE(world.ServerBoughtDiscount());
  const auto after = world.ServerPlayer();
  EXPECT_EQ(after.diamonds, before.diamonds + server::offerstore::kDiscountDiamonds);
  EXPECT_EQ(after.tickets, before.tickets + server::offerstore::kDiscountTickets);
  world.Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr; }));
  // The offer is finished: the form went, the badge hides, and it is not offered again.
  ASSERT_TRUE(world.harness.RunUntil([&] { return GameEntry::Activity()->IsCompleteLimitTimeDiscountActivity; }));
  EXPECT_EQ(world.Offer(), nullptr);
  EXPECT_FALSE(GameEntry::Activity()->CanShowLimitTimeDiscountActivity());
  EXPECT_FALSE(Quorvel::LimitedTimePurchaseActivityUIForm::ShowAtChapterEnd(0, nullptr));
  Quorvel::MainForm* home = world.Home();
  ASSERT_NE(home, nullptr);
  world.harness.RunFrames(10);
  for (auto* entrance : home->object().getComponentsInChildren<Quorvel::LimitDiscountActivityEntrance>(true))
    EXPECT_FALSE(entrance->Shown());
  ExpectBalancesAgree(world, "after the pack");
  EXPECT_EQ(world.ServerPlayer().diamonds, after.diamonds) << "claiming the pop-up credits nothing more";
}

}  // namespace

namespace {

// An offer the reader has already seen in this run does not pop up at home again, even when the
// home pop-ups start over (as the start-up flow does after a restart).
TEST(OffersIntegration, AnOfferSeenOnceIsNotBroughtUpAgainAtHome) {
  OffersWorld world(OffersWorld::WithDiscount());
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() != nullptr; })) << world.harness.LogText();
  world.harness.RunFrames(20);
  ASSERT_TRUE(Quorvel::GameEntry::Activity()->CanShowLimitTimeDiscountActivity()) << "the offer still runs";
  // A new queue: the day-based limit of the home pop-up is forgotten, the run's memory is not.
  Quorvel::GameEntry::Player()->RemoveSetting("ShowLimitTimeDiscountActivity_Discover");
  Quorvel::HomePopWindowManager::Instance()->Init();
  world.Offer()->Close();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() == nullptr; }));
  world.harness.RunFrames(600);  // every form that closes asks the queue again
  EXPECT_EQ(world.Offer(), nullptr);
}

TEST(OffersIntegration, ABoughtBoxIsSoldByTheStoreAndOpenedOnce) {
  OffersWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Quorvel::UnpackBoxForm* box = world.OpenBox(Proto::MONEY_BOX);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(box->object(), "Panel/Money/Price"), "US$1.99");
  EXPECT_FALSE(At(box->object(), "Panel/Money/Diamond").activeSelf());
  const auto before = world.ServerPlayer();
  const Proto::Reward prize = OpenAndClaim(world, *box, 3);
  EXPECT_EQ(world.harness.RequestsTo("v1/app_pay/verify_purchase"), 1);
  const auto after = world.ServerPlayer();
  EXPECT_EQ(after.diamonds, before.diamonds + (prize.reward_type() == 1002 ? prize.count() : 0));
  ExpectBalancesAgree(world, "after the bought box");
  // The box bought was opened; a second opening needs a second purchase.
  EXPECT_EQ(OpenThroughTheProtocol(world, Proto::MONEY_BOX, 1), Proto::INELIGIBLE_GET_REWARD);
}

}  // namespace

namespace {

// A reader who meets the offer first at a chapter's end (before joining it) sees it there once in
// its window: the next chapter's end, a few minutes on, brings no offer.
TEST(OffersIntegration, TheOfferShowsAtAChapterEndOnceInItsWindow) {
  OffersWorld world(OffersWorld::WithDiscount());
  ASSERT_TRUE(world.StartAtHome());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() != nullptr; })) << world.harness.LogText();
  world.harness.RunFrames(20);
  world.Offer()->Close();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() == nullptr; }));
  // As for a reader whose first chapter ends before the offer was ever joined.
  ActivityComponent* activities = GameEntry::Activity();
  activities->HasJoinLimitTimeDiscountActivity = false;
  GameEntry::Player()->RemoveSetting("ShowLimitTimeDiscountActivity_ChapterEnd");
  ASSERT_TRUE(Quorvel::LimitedTimePurchaseActivityUIForm::ShowAtChapterEnd(1, nullptr));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() != nullptr && activities->HasJoinLimitTimeDiscountActivity; }))
      << world.harness.LogText();
  world.harness.RunFrames(20);
  world.Offer()->Close();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Offer() == nullptr; }));
  world.harness.RunFrames(600);
  ASSERT_TRUE(activities->CanShowLimitTimeDiscountActivity()) << "the offer's window still runs";
  EXPECT_FALSE(Quorvel::LimitedTimePurchaseActivityUIForm::ShowAtChapterEnd(1, nullptr)) << "the next chapter's end";
  EXPECT_EQ(world.Offer(), nullptr);
}

}  // namespace
