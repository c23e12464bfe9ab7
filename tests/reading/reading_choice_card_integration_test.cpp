// A reader holding a pay-choice card buys a priced choice with it against the local server: the
// button shows the card's price "1", the server spends the card and no diamonds, and the reader
// takes the card off its bag as the answer says.
#include "ReadingWorld.h"

#include "player/BagComponent.h"
#include "server/Catalogue.h"

#include <gtest/gtest.h>

namespace {

using reading_test::ReadingWorld;

TEST(ReadingChoiceCardIntegrationTest, AHeldCardPaysThePricedChoiceAndLeavesTheBag) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  world.SetServerDiamonds(0);
  world.harness.Server()->withTransaction([&](server::Database& db) {
    const std::int64_t now = world.harness.Server()->clock().nowSeconds();
    server::store::grantProp(db, world.PlayerId(), server::catalogue::kPayChooseCard, 0, now - 60, now + 86400, now);
  });
  Quorvel::BagComponent* bag = Quorvel::GameEntry::Bag();
  bool loaded = false;
  bag->InitBagList([&](bool ok) { loaded = ok; }, false);
  ASSERT_TRUE(world.harness.RunUntil([&] { return loaded; }));
  ASSERT_TRUE(bag->GoodsTypeEnable(20002));

  ASSERT_TRUE(world.EnterChapter(1, 1001, 10009));
  ASSERT_TRUE(world.ReadToChoice());
  ASSERT_EQ(world.CurrentChatId(), 10010);
  Quorvel::ChooseListManager& list = world.Form()->ChooseList();
  EXPECT_EQ(list.ShownPrice(2).priceText, "1");
  EXPECT_TRUE(list.ShownPrice(2).cardIcon);

  world.Choose(2);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() != 10010 && world.StepShown(); }));
  EXPECT_EQ(world.ServerPlayer().diamonds, 0) << "the card paid, not diamonds";
  EXPECT_FALSE(bag->GoodsTypeEnable(20002)) << "the spent card left the bag";
  ASSERT_TRUE(world.harness.RunUntil([&] {
    const auto choices = world.ServerChoices(1, 1001);
    return std::any_of(choices.begin(), choices.end(), [](const auto& c) { return c.selectId == 3; });
  }, 3000)) << "the bought choice was recorded";
  std::optional<std::int64_t> used;
  world.harness.Server()->withTransaction([&](server::Database& db) {
    for (const auto& row : server::store::props(db, world.PlayerId(), server::store::PropsFilter::Used, 0))
      if (row.propType == server::catalogue::kPayChooseCard) used = row.usedAt;
  });
  EXPECT_TRUE(used.has_value());
}

}  // namespace
