// The assembled reader against the in-process server: what the start-up flow stands on.
#include "ReaderHarness.h"

#include "net/RequestServices.h"
#include "player/PlayerComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "ui/TimeUtility.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::GameEntry;
using startup_test::ReaderHarness;

// Runs the same server time request in two sessions of one reader, the second after a restart.
// Each pass waits for the callback, then checks the state the answer leaves behind: the update
// info, the server clock and the server's own request count.
TEST(ReaderAgainstTheServer, TheUpdateCheckReachesTheServerNamedOnTheCommandLine) {
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start()) << "server port " << harness.Port();
  harness.RunFrames(2);
  GameEntry::BuiltinData()->InitBuildInfo();
  ASSERT_NE(GameEntry::BuiltinData()->GetBuildInfo(), nullptr);
  EXPECT_EQ(Quorvel::RequestServices::Environment().GetBaseUrl(), harness.ServerUrl());

  // Each answer, in both sessions of a restart.
  for (int session = 1; session <= 2; ++session) {
    const int before = harness.RequestsTo("v1/app/update_check");  // the launch may send its own
    int answers = 0;
    bool ok = false;
    GameEntry::BuiltinData()->RequestServerTime([&](bool result) {
      ++answers;
      ok = result;
    });
    ASSERT_TRUE(harness.RunUntil([&] { return answers > 0; })) << "no answer in session " << session;
    EXPECT_TRUE(ok) << "session " << session;
    // The wait ends at the first answer, so this catches a callback that had run twice by then.
    EXPECT_EQ(answers, 1);
    EXPECT_NE(GameEntry::BuiltinData()->GetCurrentSCAppUpdateInfo(), nullptr) << "kept for the version check";
    EXPECT_TRUE(Quorvel::TimeUtility::HasServerTime()) << "the server clock is set from the answer";
    // A lower bound, since other requests may land in between: with 1 counted before, 2 or more
    // pass.
    EXPECT_GE(harness.RequestsTo("v1/app/update_check"), before + 1);
    // Only the first pass restarts, so the second one asks in session 2 and the loop ends there.
    if (session == 1) {
      harness.Reader().Restart();
      harness.RunFrames(2);
      ASSERT_EQ(harness.Reader().SessionCount(), 2);
    }
  }
}

TEST(ReaderAgainstTheServer, TheGuestLoginKeepsItsTokenOutOfTheLog) {
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  harness.RunFrames(2);
  int answers = 0;
  bool ok = false;
  GameEntry::Player()->ServerLogin(
      [&](bool accepted) {
        ++answers;
        ok = accepted;
      },
      true, false);
  ASSERT_TRUE(harness.RunUntil([&] { return answers > 0; }));
  EXPECT_TRUE(ok);
  const std::string token = GameEntry::Player()->ServerUserToken();
  // Searching for an empty string finds it at position 0, so an empty token would be reported
  // below as a leak.
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(harness.LogText().find(token), std::string::npos) << "the token reached the log";
  EXPECT_GE(harness.RequestsTo("v1/user/get_user_info"), 1);
}

}  // namespace
