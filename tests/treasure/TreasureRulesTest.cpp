// What the server decides for the reading treasure and the piggy bank: which box a number of
// choices fills, when a box counts as full, each half of a box and each jar paid once, a choice
// counted once however often it is sent.
#include "server/Database.h"
#include "server/TreasureStore.h"

#include <gtest/gtest.h>

namespace {

namespace ts = server::treasurestore;

TEST(ReadingTreasureRules, ChoicesFillTheBoxesInTurn) {
  // The ladder needs 2, 3, 4, 6 and 8 choices.
  const struct {
    // The boxes fill at running totals of 2, 5, 9, 15 and 23. So 14 choices leave 14 - 9 = 5 in
    // box 4, and 15 open box 5 at 0. From 23 on the result stays at box 5 with 8, and a negative
    // count reads as none.
    int choices, stage, progress;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 2, 0}, {4, 2, 2}, {5, 3, 0}, {14, 4, 5}, {15, 5, 0}, {23, 5, 8}, {40, 5, 8}, {-3, 1, 0}};
  for (const auto& c : cases) {
    const ts::ReadingProgress progress = ts::readingProgressOf(c.choices);
    EXPECT_EQ(progress.stage, c.stage) << c.choices;
    EXPECT_EQ(progress.progress, c.progress) << c.choices;
  }
  // A box below the current stage is complete whatever the progress; the current one needs its
  // full count, and numbers outside 1 to 5 are never complete.
  EXPECT_TRUE(ts::stageComplete({2, 0}, 1));
  EXPECT_FALSE(ts::stageComplete({2, 2}, 2));
  EXPECT_TRUE(ts::stageComplete({2, 3}, 2));
  EXPECT_TRUE(ts::stageComplete({5, 8}, 5));
  EXPECT_FALSE(ts::stageComplete({5, 7}, 5));
  EXPECT_FALSE(ts::stageComplete({5, 8}, 6));
  EXPECT_FALSE(ts::stageComplete({5, 8}, 0));
}

TEST(ReadingTreasureRules, EachHalfAndEachChoiceCountsOnce) {
  server::Database db(":memory:");
  ts::createSchema(db);
  EXPECT_TRUE(ts::recordChoice(db, 7, 1, 1002, 3, false, 100));
  // Same player, book, chapter and group: the paid flag and the time are not part of what makes a
  // choice new.
  EXPECT_FALSE(ts::recordChoice(db, 7, 1, 1002, 3, true, 200)) << "sent again";
  EXPECT_TRUE(ts::recordChoice(db, 7, 1, 1002, 4, true, 300));
  EXPECT_TRUE(ts::recordChoice(db, 8, 1, 1002, 3, false, 300)) << "another player";
  const ts::ChoiceCount made = ts::choicesBetween(db, 7, 0, 1000);
  EXPECT_EQ(made.free, 1);
  EXPECT_EQ(made.paid, 1);
  // The free choice keeps its first time, 100, so a window from 150 misses it; the repeat at 200
  // did not move it.
  EXPECT_EQ(ts::choicesBetween(db, 7, 150, 1000).free, 0);

  EXPECT_TRUE(ts::recordHalfClaim(db, 7, 14, 1, false, 10));
  EXPECT_FALSE(ts::recordHalfClaim(db, 7, 14, 1, false, 11));
  EXPECT_TRUE(ts::recordHalfClaim(db, 7, 14, 1, true, 12));
  EXPECT_TRUE(ts::recordHalfClaim(db, 7, 21, 1, false, 13)) << "a new week";
  const std::vector<int> halves = ts::claimedHalves(db, 7, 14);
  ASSERT_EQ(halves.size(), ts::readTreasureStages().size());
  // 3 stands for both halves of box 1 in period 14; the claim in period 21 does not show here.
  EXPECT_EQ(halves[0], 3);
  EXPECT_EQ(halves[1], 0);
  // Periods are named by their first day, a multiple of 7 rounded down, so day -1 belongs to -7
  // and not to 0.
  EXPECT_EQ(ts::readTreasurePeriod(15), 14);
  EXPECT_EQ(ts::readTreasurePeriod(-1), -7);
}

TEST(PiggyBankRules, TheJarFillsUpToItsCapacityAndIsSoldOnce) {
  server::Database db(":memory:");
  ts::createSchema(db);
  // This first look starts jar 1 at 1000, so it has to come before the choices below.
  ts::PiggyBank jar = ts::piggyBank(db, 7, 1000);
  EXPECT_EQ(jar.stage, 1);
  EXPECT_EQ(jar.progress, 0);
  ts::recordChoice(db, 7, 1, 1002, 1, false, 999);  // before the jar
  ts::recordChoice(db, 7, 1, 1002, 2, false, 1001);
  ts::recordChoice(db, 7, 1, 1002, 3, true, 1002);
  jar = ts::piggyBank(db, 7, 1003);
  EXPECT_EQ(jar.progress, ts::kPiggyFreeCount + ts::kPiggyPayCount);
  // Twenty paid choices in another book overfill the jar, and progress stops at the capacity.
  for (int group = 10; group < 30; ++group) ts::recordChoice(db, 7, 2, 2002, group, true, 1004);
  EXPECT_EQ(ts::piggyBank(db, 7, 1005).progress, ts::kPiggyCapacity);
  const proto::SCGetSavingPotInfoResponse info = ts::piggyBankInfo(ts::piggyBank(db, 7, 1005));
  EXPECT_EQ(info.progress_num(), ts::kPiggyCapacity);
  EXPECT_EQ(info.min_num(), ts::kPiggyMinimum);
  EXPECT_FALSE(info.bought_status());

  EXPECT_TRUE(ts::buyPiggyBank(db, 7, 1, 1006));
  EXPECT_FALSE(ts::buyPiggyBank(db, 7, 1, 1007));
  // Jar 2 starts empty because the earlier choices all predate the sale at 1006.
  jar = ts::piggyBank(db, 7, 1010);
  EXPECT_EQ(jar.stage, 2);
  EXPECT_EQ(jar.progress, 0);
  EXPECT_FALSE(jar.bought);
  EXPECT_TRUE(ts::buyPiggyBank(db, 7, 2, 1011));
  EXPECT_TRUE(ts::buyPiggyBank(db, 7, 3, 1012));
  jar = ts::piggyBank(db, 7, 1013);
  // With the last jar sold, the stage stays on it and bought remains set.
  EXPECT_EQ(jar.stage, ts::kPiggyStages);
  EXPECT_TRUE(jar.bought) << "after the last jar there is none to fill";
  const auto products = ts::piggyBankProducts();
  ASSERT_EQ(products.size(), static_cast<std::size_t>(ts::kPiggyStages));
  // The list counts from 0 and the aliases from 1.
  EXPECT_EQ(products[1].alias(), "piggy_bank2");
}

}  // namespace
