/*
 * Drives a RedDotComponent frame by frame against a fake server and checks when it polls, what an
 * answer does to its dots and what clearing a dot stores or sends. A request waits until the test
 * hands over a reply with FakeServer::answer. The dots change at that moment, while update events
 * stay queued until fx.dispatch(). Timed polls run while requests are unlocked, so tests set the
 * lock before advancing frames.
 */
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;
using Quorvel::RedDotComponent;
using Quorvel::RedDotType;
using Quorvel::RedDotUpdateEventArgs;

// folder is declared before fx because fx is built from its path; it is also destroyed last, so
// the folder outlives the player.
class RedDotTest : public ::testing::Test {
 protected:
  RedDotTest() : fx(folder.path()) {}
  RedDotComponent& dots() { return *fx.redDots; }
  TempFolder folder;
  PlayerFixture fx;
};

TEST_F(RedDotTest, PollsEverySixtyAndEighteenHundredSecondsOnlyWhileUnlocked) {
  fx.frames(200, 1.0);  // locked from the start
  EXPECT_EQ(fx.server.redDotPolls, 0);
  EXPECT_EQ(fx.server.notificationPolls, 0);
  EXPECT_FLOAT_EQ(dots().RequestTime(), 0.0F);

  dots().SetRequestState(false);
  fx.frames(60, 1.0);  // exactly 60 s: not yet above the interval
  EXPECT_EQ(fx.server.redDotPolls, 0);
  fx.frame(1.0);
  EXPECT_EQ(fx.server.redDotPolls, 1);
  EXPECT_EQ(fx.server.invitePolls, 1);

  fx.frames(1800 - 61, 1.0);  // 1800 s unlocked
  EXPECT_EQ(fx.server.notificationPolls, 0);
  fx.frame(1.0);
  EXPECT_EQ(fx.server.notificationPolls, 1);
  EXPECT_EQ(fx.server.redDotPolls, 29);  // one every 61 one-second frames: strictly above 60

  // Locked: the timers keep their values and nothing is sent.
  dots().SetRequestState(true);
  // 29 polls take 29 * 61 = 1769 s, so after 1801 s the timer stands at 32. That is not zero,
  // which lets the check tell a kept timer from a cleared one.
  const float kept = dots().RequestTime();
  fx.frames(300, 1.0);
  EXPECT_EQ(fx.server.redDotPolls, 29);
  EXPECT_FLOAT_EQ(dots().RequestTime(), kept);
}

TEST_F(RedDotTest, TimeSpentPausedCountsOnceAndTheTimeScaleDoesNot) {
  fx.app().loop().setTimeScale(0.25);
  dots().ForceRequestRedDot();  // the menu's forced poll resets both timers
  EXPECT_EQ(fx.server.redDotPolls, 1);
  EXPECT_EQ(fx.server.notificationPolls, 1);
  dots().SetRequestState(false);
  fx.frames(30, 1.0);  // 30 s real time, 7.5 s of game time
  EXPECT_NEAR(dots().RequestTime(), 30.0F, 1e-3);

  // 90 seconds in the background with no frames: the next unlocked frame polls.
  fx.app().pause();
  fx.advance(90.0);
  fx.app().resume();
  // 30 s of frames, 90 s of pause and this 0.5 s make 120.5 s: above 60, so the red-dot poll goes
  // out, but below 1800, so the notification timer keeps the sum.
  fx.frame(0.5);
  EXPECT_EQ(fx.server.redDotPolls, 2);
  EXPECT_EQ(fx.server.notificationPolls, 1);
  EXPECT_NEAR(dots().NotificationRequestTime(), 120.5F, 1e-3);  // the pause counted once

  // A pause during which frames still ran counts once as well.
  fx.app().pause();
  fx.frames(100, 1.0);
  fx.app().resume();
  fx.frame(1.0);
  // 120.5 + 100 + 1 is 221.5, inside the tolerance; counting both the frames and the pause would
  // give about 321.5 and fail.
  EXPECT_NEAR(dots().NotificationRequestTime(), 220.5F, 1.5F);
}

TEST_F(RedDotTest, ThePollAnswerSetsDotsByTheBitRule) {
  struct Case {
    std::uint64_t point;
    bool achievement, message, bag, reward;
  };
  // The rows run on one component, so a row also checks that the dots of the row before go off.
  // The all-ones row comes last because the refused answer below must find dots that it could
  // wrongly clear.
  const Case cases[] = {
      {1ULL << 63, true, false, false, false}, {1ULL << 62, false, true, false, false},
      {1ULL << 59, false, false, true, false}, {1ULL << 58, false, false, false, true},
      {(1ULL << 61) | (1ULL << 60) | ((1ULL << 58) - 1), false, false, false, false},
      {~0ULL, true, true, true, true},
  };
  EventRecorder events;
  events.subscribe(*fx.events, {RedDotUpdateEventArgs::EventId});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    dots().RequestRedDot();
    auto reply = okReply<Proto::SCNoticeExists>();
    reply.set_point(c.point);
    FakeServer::answer(fx.server.redDot, true, &reply);
    EXPECT_EQ(dots().CheckRedDotState(RedDotType::Achievement), c.achievement);
    EXPECT_EQ(dots().CheckRedDotState(RedDotType::Message), c.message);
    EXPECT_EQ(dots().CheckRedDotState(RedDotType::Bag), c.bag);
    EXPECT_EQ(dots().CheckRedDotState(RedDotType::Reward), c.reward);
  }
  // A refused answer changes nothing and fires nothing.
  fx.dispatch();
  events.seen.clear();
  dots().RequestRedDot();
  auto refused = okReply<Proto::SCNoticeExists>();
  refused.mutable_common()->set_result(Proto::SERVER_ERROR);
  FakeServer::answer(fx.server.redDot, true, &refused);
  fx.dispatch();
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(dots().CheckRedDotState(RedDotType::Achievement));
}

TEST_F(RedDotTest, NotificationsInvitesAndClearing) {
  EventRecorder events;
  events.subscribe(*fx.events, {RedDotUpdateEventArgs::EventId});
  fx.player->SetServerUserID(1234);
  dots().ForceRequestRedDot();  // last seen id: -1

  auto empty = okReply<Proto::SCGetNotify>();
  FakeServer::answer(fx.server.notify, true, &empty);
  EXPECT_FALSE(dots().CheckRedDotState(RedDotType::Notification));

  auto invite = okReply<Proto::SCGetInviteActivityInfoResponse>();
  for (int status : {0, 1, 1}) invite.mutable_invite()->add_count_tasks()->set_task_status(status);
  FakeServer::answer(fx.server.invite, true, &invite);
  fx.dispatch();
  EXPECT_TRUE(dots().CheckRedDotState(RedDotType::Invite));
  // The empty notification answer and the invite answer together yield one event, even with two
  // tasks at status 1.
  EXPECT_EQ(events.seen.size(), 1U);

  dots().RequestNotification();
  auto notes = okReply<Proto::SCGetNotify>();
  notes.add_notify_data()->set_nid(77);
  notes.add_notify_data()->set_nid(70);
  FakeServer::answer(fx.server.notify, true, &notes);
  EXPECT_TRUE(dots().CheckRedDotState(RedDotType::Notification));

  dots().RemoveRedDot(RedDotType::Notification, 77);
  dots().RemoveRedDot(RedDotType::Invite, -1);
  // The two kinds clear differently: the notification id is stored with the player, the invite is
  // cancelled on the server as kind 3.
  EXPECT_EQ(fx.player->GetInt("LastSeeNotificationId", 0), 77);
  EXPECT_EQ(fx.server.cancelledKinds, std::vector<int>{3});
  // Clearing what is off sends and stores nothing.
  dots().RemoveRedDot(RedDotType::Notification, 99);
  dots().RemoveRedDot(RedDotType::Bag, -1);
  EXPECT_EQ(fx.player->GetInt("LastSeeNotificationId", 0), 77);
  EXPECT_EQ(fx.server.cancelledKinds, std::vector<int>{3});

  dots().ShowProfileCardRedDot();
  EXPECT_TRUE(dots().CheckRedDotState(RedDotType::ProfileCard));
  // The default passed is the opposite of the expected value, here and below, so a missing key
  // fails the check.
  EXPECT_TRUE(fx.player->GetBool("ProfileCardKey", false));
  dots().RemoveRedDot(RedDotType::ProfileCard, -1);
  EXPECT_FALSE(fx.player->GetBool("ProfileCardKey", true));
}

TEST_F(RedDotTest, TheVipNoticeShowsBelowTwoHundredFortyHoursWithoutRenewal) {
  const auto now = Quorvel::ServerClock::GetServerTime();
  const auto start = Quorvel::FormatDateTimeIso8601(now - std::chrono::hours(1));
  struct Case {
    std::chrono::milliseconds left;
    bool autoRenew;
    bool notice;
  };
  // The limit is exclusive: 239.9 hours left shows the notice, 240 does not. Automatic renewal
  // suppresses it even with 10 hours left.
  const Case cases[] = {
      {std::chrono::milliseconds(static_cast<long>(239.9 * 3600 * 1000)), false, true},
      {std::chrono::hours(240), false, false},
      {std::chrono::hours(10), true, false},
  };
  for (const Case& c : cases) {
    fx.player->PlayerData().SetVipInfo(start, Quorvel::FormatDateTimeIso8601(now + c.left), c.autoRenew);
    EXPECT_EQ(dots().CheckRedDotState(RedDotType::ProfileVip), c.notice) << c.left.count();
  }
  fx.player->PlayerData().SetVipInfo("", Quorvel::FormatDateTimeIso8601(now + std::chrono::hours(1)), false);
  EXPECT_FALSE(fx.player->PlayerData().IsVip());
  EXPECT_FALSE(dots().CheckRedDotState(RedDotType::ProfileVip));
}

}  // namespace
