// A player reads until the choice that fills the first reading-treasure box: the reading screen's
// box icon shows the waiting reward, the reading treasure offers the box, its claim goes through
// the rewards pop-up and the fly-in, the server pays it once (a second claim is refused) and the
// server's balance is the home screen's top-bar figure.
#include "TreasureWorld.h"

#include "player/PurchaseComponent.h"
#include "server/Store.h"
#include "shell/GameEntry.h"

namespace treasure_test {
namespace {

using Quorvel::ReadTreasureRewardStatus;

TEST(ReadingTreasure, AChoiceFillsTheFirstBoxWhichIsClaimedOnceAndTheBalancesAgree) {
  TreasureWorld world;
  ASSERT_TRUE(world.StartReading(1, /*piggyBankSeen=*/true)) << world.harness.LogText().substr(0, 4000);
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  ASSERT_TRUE(activities->ReadTreasureEnable());
  EXPECT_EQ(activities->ReadTreasureInfo()->cur_stage(), 1);
  EXPECT_EQ(activities->ReadTreasureInfo()->cur_progress(), 1);
  EXPECT_FALSE(activities->ExistReadTreasureClaimableReward());
  ASSERT_NE(TreasureWorld::Icons(), nullptr);
  EXPECT_TRUE(TreasureWorld::Icons()->ReadTreasureActive());
  EXPECT_FALSE(TreasureWorld::Icons()->ReadTreasureItemShow());

  // The choice row brings the box icon in; the free option is the choice that fills the box.
  ASSERT_TRUE(world.ReadToChoice()) << world.harness.LogText();
  ASSERT_TRUE(world.IconIn(TreasureWorld::Icons()->ReadTreasureItemRect()));
  world.Choose(0);
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::Icons()->ReadTreasureHasReward(); }, 2000))
      << "the box icon never learned of the filled box";
  EXPECT_EQ(activities->ReadTreasureInfo()->cur_stage(), 2);
  EXPECT_TRUE(activities->ExistReadTreasureClaimableReward());
  EXPECT_TRUE(TreasureWorld::Icons()->ReadTreasureItem()->ParticlesShown());
  // With a reward waiting the icon stays on screen after the choice.
  world.harness.RunFrames(80);
  EXPECT_TRUE(TreasureWorld::Icons()->ReadTreasureItemShow());
  EXPECT_EQ(TreasureWorld::Icons()->ReadTreasureItemRect()->rect().anchoredPosition.x, 0.0F);

  // A tap on the icon opens the reading treasure: box 1 is the box in turn, box 2 waits.
  TreasureWorld::Icons()->ReadTreasureItem()->OnClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::Treasure() != nullptr; }));
  Quorvel::ReadTreasureForm& form = *TreasureWorld::Treasure();
  ASSERT_EQ(form.ActiveGroupItems().size(), 5U);
  Quorvel::ReadTreasureRewardItem* normal = form.ActiveGroupItems()[0]->NormalItem();
  EXPECT_EQ(normal->CurrentRewardStatus(), ReadTreasureRewardStatus::RewardClaimEnable);
  EXPECT_EQ(form.ActiveGroupItems()[0]->VipItem()->CurrentRewardStatus(), ReadTreasureRewardStatus::RewardClaimEnable);
  EXPECT_EQ(form.ActiveGroupItems()[1]->NormalItem()->CurrentRewardStatus(), ReadTreasureRewardStatus::ProgressDisable);

  const std::int64_t before = world.ServerPlayer().diamonds;
  const int localBefore = Quorvel::GameEntry::Player()->BagInfoData().Diamond();
  normal->OnRewardClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::Rewards() != nullptr; }));
  EXPECT_EQ(world.ServerPlayer().diamonds, before + 5) << "the server pays at the claim";
  EXPECT_EQ(normal->CurrentRewardStatus(), ReadTreasureRewardStatus::RewardClaimed);
  EXPECT_EQ(activities->ReadTreasureInfo()->box_info(0).claim_status(), proto::CLAIMED_NORMAL);

  // Claiming in the pop-up adds the diamonds here and flies them to the top bar.
  TreasureWorld::Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::FlyIn() != nullptr; }, 50));
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), localBefore + 5);
  EXPECT_EQ(TreasureWorld::FlyIn()->FormData().RewardId, 1002);
  EXPECT_EQ(TreasureWorld::FlyIn()->FormData().Num, 5);
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::FlyIn() == nullptr; }, 100)) << "the fly-in closes itself";

  // The server refuses the same half again, the VIP half for a player without VIP, and a box
  // that is not full yet; none of them pays.
  EXPECT_EQ(world.Claim(1, false), static_cast<int>(proto::REPEAT_INVALID_ERROR));
  EXPECT_EQ(world.Claim(1, true), static_cast<int>(proto::INELIGIBLE_GET_REWARD));
  EXPECT_EQ(world.Claim(2, false), static_cast<int>(proto::INELIGIBLE_GET_REWARD));
  EXPECT_EQ(world.Claim(9, false), static_cast<int>(proto::PARAM_ERROR));
  EXPECT_EQ(world.ServerPlayer().diamonds, before + 5);

  // Nothing is left for this player: closing the form tells the icon, which goes.
  EXPECT_FALSE(activities->ExistReadTreasureClaimableReward());
  form.Close();
  ASSERT_TRUE(world.harness.RunUntil([] { return !TreasureWorld::Icons()->ReadTreasureHasReward(); }));
  ASSERT_TRUE(world.IconOut(TreasureWorld::Icons()->ReadTreasureItemRect()));

  // Home: the top bar shows what the server holds.
  world.Controller()->BackHome();
  ASSERT_TRUE(world.WaitForHome());
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return world.TopBarDiamonds() == std::to_string(world.ServerPlayer().diamonds);
  })) << world.TopBarDiamonds() << " vs " << world.ServerPlayer().diamonds;
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), world.ServerPlayer().diamonds);
}

// A free choice saves diamonds in the jar on the server and on the icon; the jar, bought, pays
// what it holds once and the next jar starts empty.
TEST(PiggyBank, ChoicesFillTheJarAndTheBoughtJarPaysOnce) {
  TreasureWorld world;
  ASSERT_TRUE(world.StartReading(0));
  Quorvel::ActivityComponent* activities = Quorvel::GameEntry::Activity();
  ASSERT_TRUE(activities->PiggyBankEnable());
  ASSERT_TRUE(activities->PiggyBankProductInfo().has_value());
  EXPECT_EQ(activities->PiggyBankProductInfo()->alias(), "piggy_bank1");
  ASSERT_TRUE(TreasureWorld::Icons()->PiggyBankActive());

  // Until its form has been seen the piggy-bank icon comes first at a choice, and stays after it.
  ASSERT_TRUE(world.ReadToChoice());
  ASSERT_TRUE(world.IconIn(TreasureWorld::Icons()->PiggyBankItemRect()));
  EXPECT_FALSE(TreasureWorld::Icons()->ReadTreasureItemShow());
  world.Choose(0);
  EXPECT_EQ(activities->PiggyBankInfo()->cur_progress(), server::treasurestore::kPiggyFreeCount);
  EXPECT_NEAR(TreasureWorld::Icons()->PiggyBankItem()->Fill(),
              static_cast<float>(server::treasurestore::kPiggyFreeCount) / server::treasurestore::kPiggyCapacity, 1e-4);
  world.harness.RunFrames(80);
  EXPECT_TRUE(TreasureWorld::Icons()->PiggyBankItemShow());

  // The jar's form: what it holds, what a choice adds, the price greyed below the minimum.
  TreasureWorld::Icons()->PiggyBankItem()->OnClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::Piggy() != nullptr; }));
  SceneObject& root = TreasureWorld::Piggy()->object();
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(root, "Panel/Progress")->GetText(), "2");
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(root, "Panel/FreeChoice")->GetText(), "+2");
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(root, "Panel/DiamondChoice")->GetText(), "+10");
  EXPECT_TRUE(root.find("Panel/Disabled")->activeSelf());
  EXPECT_FALSE(root.find("Panel/Buy")->activeSelf());
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(root, "Panel/Disabled/Text")->GetText(), "US$1.99");
  TreasureWorld::Piggy()->Close();
  // Seen once, the icon goes after the usual wait (the reading box takes its place next time).
  EXPECT_TRUE(world.harness.RunUntil([] { return TreasureWorld::Icons()->PiggyBankDetailShowed(); }));
  ASSERT_TRUE(world.IconOut(TreasureWorld::Icons()->PiggyBankItemRect()));
  EXPECT_TRUE(Quorvel::GameEntry::Base()->settings().getBool("piggyBankFormShowed", false));

  // The server keeps the jar: more choices, then the purchase pays the jar's diamonds once.
  server::treasurestore::PiggyBank jar;
  world.SeedChoices(20);
  const std::int64_t before = world.ServerPlayer().diamonds;
  std::int64_t after = 0;
  world.harness.Server()->withTransaction([&](server::Database& db) {
    jar = server::treasurestore::piggyBank(db, world.PlayerId(), world.harness.Server()->clock().nowSeconds());
  });
  EXPECT_EQ(jar.stage, 1);
  EXPECT_EQ(jar.progress, 42);
  bool paid = false;
  bool done = false;
  Quorvel::GameEntry::Purchase()->BuyProduct(*activities->PiggyBankProductInfo(),
                                             [&](bool ok, const std::shared_ptr<Proto::SCVerifyPurchase>&) {
                                               paid = ok;
                                               done = true;
                                             });
  ASSERT_TRUE(world.harness.RunUntil([&] { return done; }));
  EXPECT_TRUE(paid);
  after = world.ServerPlayer().diamonds;
  EXPECT_EQ(after, before + 42);
  world.harness.Server()->withTransaction([&](server::Database& db) {
    jar = server::treasurestore::piggyBank(db, world.PlayerId(), world.harness.Server()->clock().nowSeconds() + 1);
    EXPECT_FALSE(server::treasurestore::buyPiggyBank(db, world.PlayerId(), 1, 0)) << "a jar is sold once";
  });
  EXPECT_EQ(jar.stage, 2);
  EXPECT_EQ(jar.progress, 0);
}

}  // namespace
}  // namespace treasure_test
