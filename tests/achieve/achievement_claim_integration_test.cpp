// A player reads until the server counts half an hour of reading: the toast confirms the
// achievement over the reading screen, the list and the group detail offer its reward, the claim
// credits it once through the rewards pop-up, and the server, the player's balances and the home
// screen's top bar agree. A second claim of the same level is refused by the server.
#include "AchieveWorld.h"

#include "activities/AchievementWebRequests.h"
#include "net/AchievementsWebRequests.h"
#include "services/StatisticsSDKManager.h"
#include "server/Store.h"
#include "shell/GameEntry.h"
#include "ui/UIExtension.h"

namespace achieve_test {
namespace {

using Quorvel::AchievementType;

TEST(AchievementClaim, ReadingUnlocksHalfHourHeroWhichIsClaimedOnceAndTheBalancesAgree) {
  AchieveWorld world;
  ASSERT_TRUE(world.StartReading(1500)) << world.harness.LogText().substr(0, 4000);
  EXPECT_EQ(world.ServerCount(11), 0);

  ASSERT_TRUE(world.ReadUntilToast()) << "no toast after reading";
  EXPECT_EQ(world.ServerCount(11), 1);
  const Proto::achieve_groups shown = *AchieveWorld::Toast()->Current();
  EXPECT_EQ(shown.group_id(), static_cast<int>(AchievementType::Half_Hour_Hero));
  EXPECT_EQ(shown.achieve_id(), 1101);
  EXPECT_EQ(shown.level(), 1);
  EXPECT_GE(world.harness.RequestsTo("v1/achieve/is_group_achieve_finish"), 1);
  // The server announces a reached level once: asking again names nothing.
  bool asked = false;
  int named = -1;
  Quorvel::WebRequestHelper::Create<Quorvel::GetAchievedAchievementWebRequest>()->Request(
      [&](bool ok, const std::shared_ptr<Proto::SCIsAchieveFinish>& reply, const std::string&) {
        asked = true;
        named = ok && reply != nullptr ? reply->achieve_groups_size() : -1;
      },
      AchievementType::Half_Hour_Hero);
  ASSERT_TRUE(world.harness.RunUntil([&] { return asked; }));
  EXPECT_EQ(named, 0);

  // Home, then the list: the group's reward waits there.
  world.Controller()->BackHome();
  ASSERT_TRUE(world.WaitForHome());
  ASSERT_TRUE(Quorvel::AchievementForm::OpenForm().has_value());
  ASSERT_TRUE(world.harness.RunUntil([] { return AchieveWorld::List() != nullptr && AchieveWorld::List()->Reply(); }));
  Quorvel::AchievementGroupItem* row = nullptr;
  for (auto* item : AchieveWorld::List()->ShownRows())
    if (item->Data().group_id() == 11) row = item;
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Data().can_draw(), 1);
  EXPECT_EQ(row->Data().achieve_id(), 1101);

  // The group detail selects the claimable level; the claim goes through the rewards pop-up.
  row->OnItemClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return AchieveWorld::Detail() != nullptr && AchieveWorld::Detail()->Reply(); }));
  Quorvel::AchievementGetRewardForm& detail = *AchieveWorld::Detail();
  EXPECT_EQ(detail.CurrentIndex(), 0);
  SceneObject& panel = *detail.object().find("Panel");
  EXPECT_TRUE(panel.find("Claim")->activeSelf());
  EXPECT_EQ(detail.CelebrationCount(), 1);
  const std::int64_t before = world.ServerPlayer().diamonds;
  const int localBefore = Quorvel::GameEntry::Player()->BagInfoData().Diamond();
  detail.OnClaimClick();
  // The claim tap is reported with the group's name.
  const auto& claimTap = Quorvel::StatisticsSDKManager::Instance()->SentEvents().back();
  EXPECT_EQ(claimTap.properties, nlohmann::ordered_json({{"achievement_name", "half_hour_hero"},
                                                         {"click_name", "claim"},
                                                         {"page_module", "achievement_group"}}));
  ASSERT_TRUE(world.harness.RunUntil([] { return AchieveWorld::Rewards() != nullptr; }));
  EXPECT_EQ(world.ServerPlayer().diamonds, before + 5) << "the server credits at the claim";
  AchieveWorld::Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return AchieveWorld::Rewards() == nullptr && panel.find("Received")->activeSelf(); }));
  EXPECT_FALSE(panel.find("Claim")->activeSelf());
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), localBefore + 5);

  // The server refuses a second claim of the same level, and credits nothing more.
  bool refused = false;
  int result = 0;
  Quorvel::WebRequestHelper::Create<Quorvel::DrawAchievementWebRequest>()->Request(
      [&](bool, const std::shared_ptr<Proto::SCDrawAchievement>& reply, const std::string&) {
        refused = true;
        result = reply != nullptr ? Quorvel::resultOf(*reply).value_or(0) : -1;
      },
      1101);
  ASSERT_TRUE(world.harness.RunUntil([&] { return refused; }));
  EXPECT_EQ(result, static_cast<int>(proto::REPEAT_INVALID_ERROR));
  EXPECT_EQ(world.ServerPlayer().diamonds, before + 5);

  // Nothing of the group is claimable now: the list reloads and shows the next level.
  ASSERT_TRUE(world.harness.RunUntil([] {
    for (auto* item : AchieveWorld::List()->ShownRows())
      if (item->Data().group_id() == 11) return item->Data().achieve_id() == 1102 && item->Data().can_draw() == 0;
    return false;
  }));
  detail.Close();
  AchieveWorld::List()->Close();
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return world.TopBarDiamonds() == std::to_string(world.ServerPlayer().diamonds);
  })) << world.TopBarDiamonds();
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), world.ServerPlayer().diamonds);
}

// The player claims, then closes the group's detail while the rewards pop-up still waits: the
// claim the server paid still finishes when the pop-up is collected, and the lists hear that
// nothing of the group is left to claim.
TEST(AchievementClaim, AClaimWhoseDetailClosedBeforeTheRewardWasCollectedStillFinishes) {
  AchieveWorld world;
  ASSERT_TRUE(world.StartReading(1790)) << world.harness.LogText().substr(0, 4000);
  ASSERT_TRUE(world.ReadUntilToast()) << "no toast after reading";
  world.Controller()->BackHome();
  ASSERT_TRUE(world.WaitForHome());
  const int group = static_cast<int>(AchievementType::Half_Hour_Hero);
  ASSERT_TRUE(Quorvel::UIExtension::OpenUIForm(
      Quorvel::GameEntry::UI(), Quorvel::UIFormId::AchievementGetRewardForm,
      platform::UserData(Quorvel::AchievementGetRewardForm::AchievementGetRewardFormParams{group, 1101})));
  ASSERT_TRUE(world.harness.RunUntil([] { return AchieveWorld::Detail() != nullptr && AchieveWorld::Detail()->Reply(); }));
  Quorvel::AchievementGetRewardForm& detail = *AchieveWorld::Detail();
  ASSERT_EQ(detail.Reply()->achievements(detail.CurrentIndex()).can_draw(), 1);

  std::vector<std::pair<int, bool>> told;
  platform::EventHandler listener([&](void*, const platform::GameEventArgs& e) {
    const auto& args = static_cast<const Quorvel::DrawAchievementItemEventArgs&>(e);
    told.emplace_back(args.GroupId, args.DrawAll);
  });
  Quorvel::GameEntry::Event()->Subscribe(Quorvel::DrawAchievementItemEventArgs::EventId, listener);
  const int localBefore = Quorvel::GameEntry::Player()->BagInfoData().Diamond();
  detail.OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return AchieveWorld::Rewards() != nullptr; }));
  detail.Close();
  ASSERT_TRUE(world.harness.RunUntil([] { return AchieveWorld::Detail() == nullptr; }));
  AchieveWorld::Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return AchieveWorld::Rewards() == nullptr && !told.empty(); }));
  world.harness.RunFrames(10);
  Quorvel::GameEntry::Event()->Unsubscribe(Quorvel::DrawAchievementItemEventArgs::EventId, listener);
  EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{group, true}}));
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), localBefore + 5) << "the collected reward is credited";
}

TEST(AchievementClaim, ALevelNotReachedCannotBeClaimedAndUnknownIdsAreRefused) {
  AchieveWorld world;
  ASSERT_TRUE(world.StartAtHome());
  const std::int64_t before = world.ServerPlayer().diamonds;
  for (const auto& [id, expected] : std::vector<std::pair<int, int>>{
           {1101, proto::INELIGIBLE_GET_REWARD}, {1104, proto::PARAM_ERROR}, {9901, proto::PARAM_ERROR}, {-5, proto::PARAM_ERROR}}) {
    bool done = false;
    int result = 0;
    Quorvel::WebRequestHelper::Create<Quorvel::DrawAchievementWebRequest>()->Request(
        [&](bool, const std::shared_ptr<Proto::SCDrawAchievement>& reply, const std::string&) {
          done = true;
          result = reply != nullptr ? Quorvel::resultOf(*reply).value_or(0) : -1;
        },
        id);
    ASSERT_TRUE(world.harness.RunUntil([&] { return done; }));
    EXPECT_EQ(result, expected) << id;
  }
  EXPECT_EQ(world.ServerPlayer().diamonds, before);
}

}  // namespace
}  // namespace achieve_test

namespace achieve_test {
namespace {

// The completion poll: groups that are never asked about send nothing, an arming asks once more
// than half a second later (two armings within the wait ask once), and an answer at home toasts
// nothing but disarms the group.
TEST(AchievementPoll, ArmingAsksOnceAfterHalfASecondAndNeverForTheUnpolledGroups) {
  AchieveWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.Settle();
  Quorvel::AchievementComponent* achievements = Quorvel::GameEntry::Achievement();
  ASSERT_NE(achievements, nullptr);
  ASSERT_TRUE(achievements->InitOk());
  const std::string path = "v1/achieve/is_group_achieve_finish";
  const int before = world.harness.RequestsTo(path);
  for (int never : {1, 6, 7, 9, 12}) achievements->CheckAchieved(static_cast<AchievementType>(never));
  world.harness.RunFrames(20);  // 5 s at a quarter second a frame
  EXPECT_EQ(world.harness.RequestsTo(path), before);

  // Paid-choice readers reach the Investor group at home: the server names it, nothing shows.
  world.harness.Server()->withTransaction(
      [&](server::Database& db) { server::store::recordTask(db, world.PlayerId(), 0, 5, 1, 0); });
  achievements->CheckAchieved(AchievementType::Investor);
  world.harness.Frame();
  achievements->CheckAchieved(AchievementType::Investor);
  EXPECT_EQ(achievements->RequestData()->at(10).RequestCount, 0);
  world.harness.Frame();
  EXPECT_EQ(achievements->RequestData()->at(10).RequestCount, 0) << "a quarter second after the second arming";
  world.harness.Frame();
  world.harness.Frame();
  EXPECT_EQ(achievements->RequestData()->at(10).RequestCount, 1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !achievements->RequestData()->at(10).IsActive; }));
  world.harness.RunFrames(8);
  EXPECT_EQ(world.harness.RequestsTo(path), before + 1);
  EXPECT_EQ(AchieveWorld::Toast(), nullptr);
  EXPECT_TRUE(Quorvel::AchievedAchievementToastForm::ShowToast().empty());
}

}  // namespace
}  // namespace achieve_test
