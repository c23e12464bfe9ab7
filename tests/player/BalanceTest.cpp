/*
 * Drives the player's balances of stars, diamonds and tickets through the bag interface and checks
 * three outcomes of an operation: the stored value, the update events and the log lines. Events
 * are queued by the component and reach the recorder only when the fixture dispatches, so the
 * checks go through a helper that dispatches and then empties the record. Tests that compare
 * events therefore start from an empty queue, and the lock with its unlock flag decides whether
 * held events are released or dropped.
 */
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;
using Quorvel::BagDataUpdateEventArgs;
using Quorvel::RewardType;

// Member order matters here: the recorder is declared after the player fixture, so it is destroyed
// first and unsubscribes while the event component still exists. The folder is declared first and
// removed last, after the application has stopped using it.
class BalanceTest : public ::testing::Test {
 protected:
  BalanceTest() : fx(folder.path()) {
    events.subscribe(*fx.events, {BagDataUpdateEventArgs::EventId});
    Quorvel::PlayerServices services;
    services.OnTicketValueChanged = [this] { ++ticketNotices; };
    Quorvel::PlayerServices::Install(services);
  }
  Quorvel::PlayerComponent::BagInfo& bag() { return fx.player->BagInfoData(); }
  // Each call returns just the events fired since the previous call, because the record is cleared
  // after it is copied. A call with an ignored result therefore serves to throw pending events
  // away.
  std::vector<std::pair<RewardType, int>> delivered() {
    fx.dispatch();
    std::vector<std::pair<RewardType, int>> out;
    for (const auto& s : events.seen) out.emplace_back(s.type, s.count);
    events.seen.clear();
    return out;
  }

  TempFolder folder;
  PlayerFixture fx;
  EventRecorder events;
  int ticketNotices = 0;
};

TEST_F(BalanceTest, WritesFireTheirEventAndTheLockHoldsThemForOneBurst) {
  bag().SetStar(3);
  bag().Set(static_cast<int>(RewardType::Diamond), 4);
  bag().SetTicket(4);  // same value again: still fires
  bag().SetTicket(4);
  EXPECT_EQ(delivered(), (std::vector<std::pair<RewardType, int>>{
                             {RewardType::Star, 3}, {RewardType::Diamond, 4}, {RewardType::Ticket, 4}, {RewardType::Ticket, 4}}));
  EXPECT_EQ(ticketNotices, 2);

  // Starting from 3 stars and 4 diamonds, the locked writes reach 3 + 10 = 13 and 4 - 4 = 0. The
  // unlock with true then reports the final values, one event per kind.
  bag().LockAutoUpdateBagInfo();
  bag().Add(static_cast<int>(RewardType::Star), 10);
  bag().Reduce(static_cast<int>(RewardType::Diamond), 4);
  bag().SetTicket(9);
  EXPECT_TRUE(delivered().empty());
  EXPECT_EQ(ticketNotices, 3);  // the activities still hear of the ticket write

  bag().UnlockAutoUpdateBagInfo(true);
  EXPECT_EQ(delivered(), (std::vector<std::pair<RewardType, int>>{
                             {RewardType::Star, 13}, {RewardType::Diamond, 0}, {RewardType::Ticket, 9}}));

  // Unlocking with false discards the held event, though the lock itself is released: the next
  // write fires again.
  bag().LockAutoUpdateBagInfo();
  bag().SetStar(1);
  bag().UnlockAutoUpdateBagInfo(false);
  EXPECT_TRUE(delivered().empty());
  bag().SetStar(2);
  EXPECT_EQ(delivered().size(), 1U);
}

TEST_F(BalanceTest, AddCheckAndReduceByCase) {
  struct Case {
    const char* name;
    std::function<bool(Quorvel::PlayerComponent::BagInfo&)> op;
    bool result;
    int star, diamond, ticket;
    const char* logged;  // a line the log must hold, or null
    int events;
  };
  const int star = static_cast<int>(RewardType::Star);
  const int diamond = static_cast<int>(RewardType::Diamond);
  const int ticket = static_cast<int>(RewardType::Ticket);
  // A negative amount makes add and reduce fail, yet the check still succeeds and merely logs. In
  // the last case 10 + 2147483647 would overflow an int, so the balance stops at 2147483647 and
  // one event is fired.
  const Case cases[] = {
      {"add", [&](auto& b) { return b.Add(diamond, 5); }, true, 10, 15, 3, nullptr, 1},
      {"negative add changes nothing", [&](auto& b) { return b.Add(diamond, -5); }, false, 10, 10, 3,
       "you try use Add to Add Diamond -5", 0},
      {"negative reduce changes nothing", [&](auto& b) { return b.Reduce(star, -5); }, false, 10, 10, 3,
       "you try use reduce to reduce Star -5", 0},
      {"negative check", [&](auto& b) { return b.Check(star, -3); }, true, 10, 10, 3,
       "you try use reduce to reduce Star -3", 0},
      {"reduce all", [&](auto& b) { return b.Reduce(ticket, 3); }, true, 10, 10, 0, nullptr, 1},
      {"reduce too much", [&](auto& b) { return b.Reduce(ticket, 4); }, false, 10, 10, 3,
       "Reduce Ticket error, not enough", 0},
      {"check enough", [&](auto& b) { return b.Check(star, 10); }, true, 10, 10, 3, nullptr, 0},
      {"check too much", [&](auto& b) { return b.Check(star, 11); }, false, 10, 10, 3,
       "Reduce Star error, not enough", 0},
      {"add a gift bag", [&](auto& b) { return b.Add(1004, 1); }, true, 10, 10, 3, "bag Add GiftBag error, un config", 0},
      {"check a goods id", [&](auto& b) { return b.Check(20001, 1); }, false, 10, 10, 3,
       "bag Add 20001 error, un config", 0},
      {"get an unknown kind", [&](auto& b) { return b.Get(1005) == 0; }, true, 10, 10, 3,
       "bag get AdFree error, un config", 0},
      {"add beyond the range stops at the largest balance",
       [&](auto& b) { return b.Add(star, 2147483647) && b.Star() == 2147483647; }, true, 2147483647, 10, 3, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the balances to 10, 10 and 3 without leaving events behind, so the count at the end
    // belongs to the operation alone.
    bag().LockAutoUpdateBagInfo();
    bag().SetStar(10);
    bag().SetDiamond(10);
    bag().SetTicket(3);
    bag().UnlockAutoUpdateBagInfo(false);
    delivered();
    // Opened after the reset, so the captured text holds what the operation logs and nothing from
    // the setup.
    platform::log::Capture log;
    EXPECT_EQ(c.op(bag()), c.result);
    EXPECT_EQ(bag().Star(), c.star);
    EXPECT_EQ(bag().Diamond(), c.diamond);
    EXPECT_EQ(bag().Ticket(), c.ticket);
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
    EXPECT_EQ(static_cast<int>(delivered().size()), c.events);
  }
}

// Ids outside the balance kinds lead to a bag list request. The two calls leave two requests
// pending because the fake server never answers them here, and no balance event follows.
TEST_F(BalanceTest, AGoodsIdReloadsTheBagInsteadOfTouchingBalances) {
  bag().Add(20001, 2);
  bag().Set(20005, 1);
  EXPECT_EQ(fx.server.bagList.size(), 2U);
  EXPECT_EQ(bag().Star(), 0);
  EXPECT_TRUE(delivered().empty());
}

}  // namespace
