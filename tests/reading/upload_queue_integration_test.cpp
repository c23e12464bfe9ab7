// The ordered upload against the local server: progress behind which more is queued is dropped
// unsent, a failed choice blocks behind its dialog until retry (sent again) or cancel (the
// queue emptied, the chapter end's waiter told), and nothing new is queued while it blocks.
#include "ReadingWorld.h"

#include <gtest/gtest.h>

namespace {

using reading_test::ReadingWorld;
using Queue = Quorvel::ChatUploadQueue;

std::vector<int> ProgressTalkIds(ReadingWorld& world) {
  std::vector<int> ids;
  for (const auto& u : world.Uploads()) {
    if (u.value("path", "") == "v1/user/set_book_progress") ids.push_back(u["request"].value("talkId", 0));
  }
  return ids;
}

Quorvel::DRSelect Option(int id, int group) {
  Quorvel::DRSelect option;
  option.m_Id = id;
  option.SelectGroupId = group;
  return option;
}

TEST(UploadQueueIntegrationTest, ProgressBehindWhichMoreWaitsIsDroppedAndChoicesBlockUntilRetry) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Queue& queue = Queue::Instance();
  world.harness.Control("requests/clear", nlohmann::json::object());

  // A is sent at once and in flight while B and C are queued behind it: B is dropped, C is sent.
  queue.UpdateChatInfo(1, 1002, 10003, false);
  queue.UpdateChatInfo(1, 1002, 10004, false);
  queue.UpdateChatInfo(1, 1002, 10005, false);
  ASSERT_TRUE(world.harness.RunUntil([&] { return queue.Items().empty(); }, 3000));
  EXPECT_EQ(ProgressTalkIds(world), (std::vector<int>{10003, 10005}));
  EXPECT_EQ(queue.LastSaveChatProgress(), 10005);
  // The same step again is not sent; with the chapter-end flag it is.
  queue.UpdateChatInfo(1, 1002, 10005, false);
  EXPECT_TRUE(queue.Items().empty());
  queue.UpdateChatInfo(1, 1002, 10005, true);
  ASSERT_TRUE(world.harness.RunUntil([&] { return queue.Items().empty(); }, 3000));
  EXPECT_EQ(ProgressTalkIds(world).size(), 3U);

  // A refused choice blocks the queue behind the dialog.
  std::function<void()> retry, cancel;
  queue.SetErrorDialog([&](std::function<void()> r, std::function<void()> c) {
    retry = std::move(r);
    cancel = std::move(c);
  });
  world.harness.Control("faults", {{"path", "v1/user/set_book_select"}, {"kind", "result"}, {"result", 1}, {"times", 1}});
  queue.UpdateSelectInfo(1, 1002, 10011, Option(8, 4));
  ASSERT_TRUE(world.harness.RunUntil([&] { return static_cast<bool>(retry); }, 3000));
  EXPECT_TRUE(queue.GameOver());
  queue.UpdateChatInfo(1, 1002, 10012, false);  // not queued while blocked
  ASSERT_EQ(queue.Items().size(), 1U);
  EXPECT_TRUE(world.ServerChoices(1, 1002).empty());
  retry();
  ASSERT_TRUE(world.harness.RunUntil([&] { return queue.Items().empty(); }, 3000));
  ASSERT_EQ(world.ServerChoices(1, 1002).size(), 1U);
  EXPECT_EQ(world.ServerChoices(1, 1002)[0].selectId, 8);
  EXPECT_FALSE(queue.GameOver());

  // Cancel empties the queue and tells the waiting chapter end that it failed.
  retry = {};
  world.harness.Control("faults", {{"path", "v1/user/set_book_select"}, {"kind", "result"}, {"result", 1}, {"times", 1}});
  queue.UpdateSelectInfo(1, 1002, 10011, Option(9, 4));
  queue.UpdateChatInfo(1, 1002, 10013, false);
  std::optional<bool> drained;
  queue.CheckUpdateAll([&](bool ok) { drained = ok; });
  ASSERT_TRUE(world.harness.RunUntil([&] { return static_cast<bool>(cancel) && static_cast<bool>(retry); }, 3000));
  bool wentHome = false;
  queue.OnBackCall = [&] { wentHome = true; };
  cancel();
  EXPECT_TRUE(queue.Items().empty());
  ASSERT_TRUE(drained.has_value());
  EXPECT_FALSE(*drained);
  EXPECT_TRUE(wentHome);
  EXPECT_EQ(world.ServerChoices(1, 1002)[0].selectId, 8);
}

}  // namespace

namespace {

// Two players on one data folder: what A could not deliver waits on disk for A, is never sent
// while B is signed in, and reaches the server once A is back.
TEST(UploadQueueIntegrationTest, UploadsOfOnePlayerNeverGoOutUnderAnothersToken) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  Quorvel::PlayerComponent* player = Quorvel::GameEntry::Player();
  const int playerA = player->ServerUserID();
  const std::string tokenA = player->ServerUserToken();
  ASSERT_TRUE(world.EnterChapter(1, 1003));
  ASSERT_TRUE(world.ReadToChoice());
  for (const char* path : {"v1/user/set_book_progress", "v1/user/set_book_select"}) {
    world.harness.Control("faults", {{"path", path}, {"kind", "drop"}});
  }
  world.Choose(1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10006 && world.StepShown(); }));
  world.harness.RunFrames(60);
  ASSERT_FALSE(Queue::Instance().Items().empty());
  EXPECT_EQ(Queue::Instance().Items().front()->PlayerId, playerA);

  // A's sign-in goes (the token is no longer on the device), the reader is killed, and the next
  // start signs in a new player B.
  world.Settle();
  player->SetServerUserToken("");
  player->SetServerUserID(-1);
  world.KillAndStartAgain();
  world.harness.Control("faults/clear", nlohmann::json::object());
  world.harness.Control("requests/clear", nlohmann::json::object());
  ASSERT_TRUE(world.WaitForHome());
  const int playerB = Quorvel::GameEntry::Player()->ServerUserID();
  ASSERT_GT(playerB, 0);
  ASSERT_NE(playerB, playerA);
  world.harness.RunFrames(200);
  EXPECT_TRUE(world.Uploads().empty()) << "nothing of A's goes out while B is signed in";
  EXPECT_TRUE(world.ServerChoices(1, 1003).empty());
  EXPECT_FALSE(world.ServerProgress(1).has_value());
  EXPECT_TRUE(Queue::Instance().Items().empty());

  // B's own reading goes out under B's token; A's stays parked meanwhile.
  Queue::Instance().UpdateChatInfo(1, 1002, 10003, false);
  ASSERT_TRUE(world.harness.RunUntil([&] { return Queue::Instance().Items().empty(); }, 3000));
  ASSERT_TRUE(world.ServerProgress(1).has_value());
  EXPECT_EQ(world.ServerProgress(1)->talkId, 10003);

  // A is back: the choice and the step after it reach the server as A's.
  world.Settle();
  Quorvel::GameEntry::Player()->SetServerUserToken(tokenA);
  Quorvel::GameEntry::Player()->SetServerUserID(playerA);
  world.KillAndStartAgain();
  // (A was reading when signed out, so the reader takes A back into the book at once.)
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return Quorvel::GameEntry::Player()->ServerUserID() == playerA && !world.ServerChoices(1, 1003).empty();
  }, 6000));
  EXPECT_EQ(world.ServerChoices(1, 1003)[0].selectId, 11);
  ASSERT_TRUE(world.harness.RunUntil([&] {
    const auto progress = world.ServerProgress(1);
    return progress && progress->chapterId == 1003 && progress->talkId == 10005;
  }, 3000));
  // B's record is B's alone.
  std::optional<server::store::Progress> ofB;
  world.harness.Server()->withTransaction([&](server::Database& db) { ofB = server::store::progress(db, playerB, 1); });
  ASSERT_TRUE(ofB.has_value());
  EXPECT_EQ(ofB->chapterId, 1002);
}

// The account changes in the running reader while A's choice waits behind its failure: the retry
// sends nothing of A's under B's token, B's own reading goes out as B's, and A's choice reaches
// the server as A's once A is signed in again.
TEST(UploadQueueIntegrationTest, AfterAnAccountSwitchNothingAnotherPlayerQueuedIsSent) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Queue& queue = Queue::Instance();
  Quorvel::PlayerComponent* player = Quorvel::GameEntry::Player();
  const int playerA = player->ServerUserID();
  const std::string tokenA = player->ServerUserToken();
  std::int64_t playerB = 0;
  std::string tokenB;
  world.harness.Server()->withTransaction([&](server::Database& db) {
    const std::int64_t now = world.harness.Server()->clock().nowSeconds();
    playerB = server::store::createPlayer(db, server::store::NewPlayer{"another-device"}, now);
    tokenB = server::store::issueToken(db, playerB, now);
  });
  std::function<void()> retry;
  queue.SetErrorDialog([&](std::function<void()> r, std::function<void()>) { retry = std::move(r); });

  // A's choice is refused once and waits behind the dialog.
  world.harness.Control("faults", {{"path", "v1/user/set_book_select"}, {"kind", "result"}, {"result", 1}, {"times", 1}});
  queue.UpdateSelectInfo(1, 1002, 10011, Option(8, 4));
  ASSERT_TRUE(world.harness.RunUntil([&] { return static_cast<bool>(retry); }, 3000));
  ASSERT_EQ(queue.Items().size(), 1U);
  EXPECT_EQ(queue.Items().front()->PlayerId, playerA);

  // B signs in on the running reader; the retry of A's dialog sends nothing of A's.
  player->SetServerUserToken(tokenB);
  player->SetServerUserID(static_cast<int>(playerB));
  world.harness.Control("requests/clear", nlohmann::json::object());
  retry();
  world.harness.RunFrames(120);
  EXPECT_EQ(world.harness.RequestsTo("v1/user/set_book_select"), 0) << "A's choice went out under B's token";
  EXPECT_TRUE(world.ServerChoices(1, 1002).empty());
  EXPECT_EQ(queue.CurrentPlayerId(), playerB);
  EXPECT_TRUE(queue.Items().empty());
  EXPECT_FALSE(queue.GameOver());
  queue.UpdateChatInfo(1, 1002, 10003, false);
  ASSERT_TRUE(world.harness.RunUntil([&] { return queue.Items().empty(); }, 3000));
  ASSERT_TRUE(world.ServerProgress(1).has_value());
  EXPECT_EQ(world.ServerProgress(1)->talkId, 10003);

  // A is back: A's choice goes out, as A's.
  player->SetServerUserToken(tokenA);
  player->SetServerUserID(playerA);
  queue.CheckUpload(false);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !world.ServerChoices(1, 1002).empty(); }, 3000));
  EXPECT_EQ(world.ServerChoices(1, 1002)[0].selectId, 8);
  std::vector<server::storystore::Choice> ofB;
  world.harness.Server()->withTransaction(
      [&](server::Database& db) { ofB = server::storystore::choicesOf(db, playerB, 1, 1002); });
  EXPECT_TRUE(ofB.empty());
}

}  // namespace
