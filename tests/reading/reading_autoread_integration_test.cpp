// Automatic reading switched on in the reading settings: the chapter advances by itself, never
// faster than one step per half second, stops at a choice until the reader picks one, goes on to
// the chapter's end, and the switch lasts for that one reading.
#include "ReadingWorld.h"

#include "platform/core/SettingsStore.h"

#include "BuildSettings.h"

#include <gtest/gtest.h>

namespace {

using reading_test::ReadingWorld;

TEST(ReadingAutoReadIntegrationTest, TheSettingReadsOneChapterByItselfUpToEachChoice) {
  if (!platform::generated::kDebuggable) GTEST_SKIP() << "the one-shot automatic reading is a switch of the QA tools, which only a debuggable build has";
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  platform::SettingsStore* settings = Quorvel::GameEntry::Setting();
  settings->setBool("AutoRead", true);
  settings->save();
  ASSERT_TRUE(world.EnterChapter(1, 1003));
  EXPECT_FALSE(settings->getBool("AutoRead", true)) << "the switch is used up by this reading";

  // No taps: the steps come one after another up to the choice.
  std::vector<int> seen{world.CurrentChatId()};
  int frames = 0;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    ++frames;
    if (world.CurrentChatId() != seen.back()) seen.push_back(world.CurrentChatId());
    return world.AtChoice();
  }, 6000));
  EXPECT_EQ(seen, (std::vector<int>{10001, 10002, 10003, 10004, 10005}));
  EXPECT_GE(frames, 4 * 30) << "at most one step per half second";

  // The choice waits for the reader.
  world.harness.RunFrames(240);
  EXPECT_EQ(world.CurrentChatId(), 10005);
  EXPECT_TRUE(world.AtChoice());
  world.Choose(1);

  // Then on to the end of the chapter without a tap, and home through the pages after it.
  ASSERT_TRUE(world.harness.RunUntil([&] {
    world.LeaveEndPages();
    return world.harness.Current() == "ProcedureMenu";
  }, 20000))
      << world.harness.LogText();
  ASSERT_EQ(world.ServerChoices(1, 1003).size(), 1U);
  EXPECT_EQ(world.ServerChoices(1, 1003)[0].selectId, 11);

  // The next reading is tapped through again.
  ASSERT_TRUE(world.WaitForHome());
  ASSERT_TRUE(world.EnterChapter(1, 1004));
  const int first = world.CurrentChatId();
  world.harness.RunFrames(240);
  EXPECT_EQ(world.CurrentChatId(), first);
}

}  // namespace
