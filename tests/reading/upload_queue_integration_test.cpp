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
