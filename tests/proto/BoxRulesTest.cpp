/*
 * Tests the reward rules for the diamond card, the reading-progress stages and the saving pot on
 * replies built in memory. Two helpers make the stage and pot replies, and the tests then change
 * single fields to reach each rule's limits. Some rules only read a reply, while the claim and pot
 * rules also update it in place, so the order of calls within a test matters.
 */
#include "proto/BoxRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Quorvel;

// Stages 1 to 3 need a progress of 10, 20 and 30. Stage ids start at 1 but list positions at 0, so
// stage 2 is box_info(1).
proto::SCGetReadingProgressBoxInfoResponse ThreeStages(int curStage, int curProgress) {
  proto::SCGetReadingProgressBoxInfoResponse reply;
  reply.set_cur_stage(curStage);
  reply.set_cur_progress(curProgress);
  for (int i = 1; i <= 3; ++i) {
    proto::BoxInfo* stage = reply.add_box_info();
    stage->set_stage_id(i);
    stage->set_progress_num(10 * i);
  }
  return reply;
}

// Stage 2 and the minimum of 5 are fixed here, and the offer and alias checks below depend on
// them.
proto::SCGetSavingPotInfoResponse Pot(int cur, int capacity, int freeCount) {
  proto::SCGetSavingPotInfoResponse pot;
  pot.set_cur_progress(cur);
  pot.set_progress_num(capacity);
  pot.set_free_count(freeCount);
  pot.set_stage_id(2);
  pot.set_min_num(5);
  return pot;
}

}  // namespace

TEST(BoxRules, TheDiamondCardAllowsOneClaimOnlyWhenTheInfoSaysUnclaimed) {
  proto::SCGetUserActivityDiamondCardResponse info;
  info.mutable_common()->set_result(proto::DestResultCode(0));
  info.set_daily_diamonds_claimed(false);
  EXPECT_TRUE(DiamondCardClaimAllowed(info));
  info.set_daily_diamonds_claimed(true);
  EXPECT_FALSE(DiamondCardClaimAllowed(info));
  info.set_daily_diamonds_claimed(false);
  info.mutable_common()->set_result(proto::DestResultCode(5));
  EXPECT_FALSE(DiamondCardClaimAllowed(info));
  // The unclaimed flag is still set favourably, so only the missing envelope can cause the
  // refusal.
  info.clear_common();
  EXPECT_FALSE(DiamondCardClaimAllowed(info)) << "no envelope is a failed call";

  proto::SCActivityDiamondCardClaimResponse claim;
  claim.set_gained_daily_diamonds(30);
  claim.set_gained_extra_diamonds(5);
  EXPECT_EQ(DiamondCardClaimTotal(claim), 35);
  // Each part is floored at zero before the sum, giving 30 + 0 and not 30 - 50.
  claim.set_gained_extra_diamonds(-50);
  EXPECT_EQ(DiamondCardClaimTotal(claim), 30) << "a negative part takes nothing away";
}

TEST(BoxRules, ReadingStagesCompleteByStageAndProgress) {
  const auto reply = ThreeStages(2, 20);
  EXPECT_TRUE(IsReadingStageComplete(reply, 1)) << "before the current stage";
  EXPECT_TRUE(IsReadingStageComplete(reply, 2)) << "the current stage at its progress";
  EXPECT_FALSE(IsReadingStageComplete(reply, 3));
  // The current stage needs its full amount, so 19 of 20 is not enough.
  EXPECT_FALSE(IsReadingStageComplete(ThreeStages(2, 19), 2));
  EXPECT_FALSE(IsReadingStageComplete(reply, 0));
  EXPECT_FALSE(IsReadingStageComplete(reply, 4)) << "no such stage";
}

TEST(BoxRules, ClaimStatusesFollowWhatWasClaimed) {
  struct Case {
    proto::ReadingProgressClaimStatus held;
    proto::ReadingProgressClaimStatus afterNormal;
    proto::ReadingProgressClaimStatus afterVip;
    bool openForVip;
    bool openForOthers;
  };
  // Normal and VIP claims are separate halves that add up to CLAIMED_ALL, and repeating one
  // changes nothing. A VIP user can claim until both are taken; others are done once the normal
  // half is.
  const Case cases[] = {
      {proto::CLAIMED_NOTHING, proto::CLAIMED_NORMAL, proto::CLAIMED_VIP, true, true},
      {proto::CLAIMED_NORMAL, proto::CLAIMED_NORMAL, proto::CLAIMED_ALL, true, false},
      {proto::CLAIMED_VIP, proto::CLAIMED_ALL, proto::CLAIMED_VIP, true, true},
      {proto::CLAIMED_ALL, proto::CLAIMED_ALL, proto::CLAIMED_ALL, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(proto::ReadingProgressClaimStatus_Name(c.held));
    EXPECT_EQ(ClaimStatusAfterClaim(c.held, false), c.afterNormal);
    EXPECT_EQ(ClaimStatusAfterClaim(c.held, true), c.afterVip);
    EXPECT_EQ(HasReadingRewardToClaim(c.held, true), c.openForVip);
    EXPECT_EQ(HasReadingRewardToClaim(c.held, false), c.openForOthers);
  }

  auto reply = ThreeStages(3, 0);
  // Stage 2 already holds the VIP half, so a normal claim must complete it and not overwrite it.
  reply.mutable_box_info(1)->set_claim_status(proto::CLAIMED_VIP);
  ASSERT_TRUE(ApplyReadingProgressClaim(reply, 2, false));
  EXPECT_EQ(reply.box_info(1).claim_status(), proto::CLAIMED_ALL);
  EXPECT_EQ(reply.box_info(0).claim_status(), proto::CLAIMED_NOTHING) << "other stages stay";
  // An id that matches no stage returns false.
  EXPECT_FALSE(ApplyReadingProgressClaim(reply, 9, true));

  proto::CSUserReadingProgressClaimRequest request;
  FillReadingProgressClaim(request, 2, true);
  EXPECT_EQ(request.stage_id(), 2);
  EXPECT_EQ(request.claim_status(), proto::CLAIMED_VIP);
  // The same request is filled again, so the earlier VIP status must be replaced.
  FillReadingProgressClaim(request, 1, false);
  EXPECT_EQ(request.claim_status(), proto::CLAIMED_NORMAL);
}

TEST(BoxRules, TheCountdownRunsFromTheReplyForTheActivitysLength) {
  // The inputs are milliseconds and the result seconds: (3601000 - 1000) / 1000 = 3600. An end at
  // or before the start gives no countdown.
  EXPECT_EQ(ReadingProgressCountdownSeconds(1000, 3601000), std::optional<int64_t>(3600));
  EXPECT_EQ(ReadingProgressCountdownSeconds(5000, 5000), std::nullopt);
  EXPECT_EQ(ReadingProgressCountdownSeconds(5000, 1000), std::nullopt);
  EXPECT_EQ(ReadingProgressSecondsLeft(3600, 600), 3000);
  EXPECT_EQ(ReadingProgressSecondsLeft(3600, 4000), 0);
  // A negative elapsed time counts as none, so the time left never exceeds the full length.
  EXPECT_EQ(ReadingProgressSecondsLeft(3600, -5), 3600);
}

TEST(BoxRules, AFreeChoiceFillsTheHeldPotUpToItsCapacity) {
  auto pot = Pot(8, 10, 5);
  EXPECT_EQ(ApplySavingPotChoice(&pot, false), SavingPotUpdate::Added);
  EXPECT_EQ(pot.cur_progress(), 10) << "capped at the capacity, not 13";
  EXPECT_TRUE(IsSavingPotFull(pot));
  EXPECT_FLOAT_EQ(SavingPotProgress(pot), 1.0F);
  EXPECT_EQ(ApplySavingPotChoice(&pot, false), SavingPotUpdate::Unchanged) << "a full pot takes nothing more";

  auto half = Pot(2, 10, 3);
  EXPECT_FALSE(IsSavingPotOfferEnabled(half));
  // The pot goes from 2 to 2 + 3 = 5, which just reaches the minimum and enables the offer.
  EXPECT_EQ(ApplySavingPotChoice(&half, false), SavingPotUpdate::Added);
  EXPECT_EQ(half.cur_progress(), 5);
  EXPECT_TRUE(IsSavingPotOfferEnabled(half));
  EXPECT_FLOAT_EQ(SavingPotProgress(half), 0.5F);
  // The held pot stays untouched here, since a priced choice asks for a new reply instead of a
  // local update.
  EXPECT_EQ(ApplySavingPotChoice(&half, true), SavingPotUpdate::FetchAgain) << "a priced choice fetches again";
  EXPECT_EQ(half.cur_progress(), 5);
  EXPECT_EQ(ApplySavingPotChoice(nullptr, false), SavingPotUpdate::FetchAgain) << "no reply held";

  auto bought = Pot(2, 10, 3);
  bought.set_bought_status(true);
  EXPECT_FALSE(IsSavingPotShown(bought));
  // There is room for 3 more, so the bought status alone blocks the change.
  EXPECT_EQ(ApplySavingPotChoice(&bought, false), SavingPotUpdate::Unchanged);

  auto negative = Pot(4, 10, -3);
  EXPECT_EQ(ApplySavingPotChoice(&negative, false), SavingPotUpdate::Added);
  EXPECT_EQ(negative.cur_progress(), 4) << "a negative amount adds nothing";

  EXPECT_FLOAT_EQ(SavingPotProgress(Pot(0, 0, 1)), 0.0F) << "no division by a capacity of 0";
  // The alias ends in the stage id of the pot, and falls back to 1 when no reply is held.
  EXPECT_EQ(SavingPotProductAlias(&half), "piggy_bank2");
  EXPECT_EQ(SavingPotProductAlias(nullptr), "piggy_bank1");
}
