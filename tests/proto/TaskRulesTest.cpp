// The reward tab's task keys, step states and the rewards of group and daily claims.
#include "proto/TaskRules.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rewards = std::vector<std::pair<int, int>>;

// Generated messages have no equality operator, so the rewards are reduced to (type, count) pairs
// that compare directly. The order is kept, which lets the tests check the order of the rewards as
// well as their amounts.
Rewards Pairs(const std::vector<proto::Reward>& rewards) {
  Rewards pairs;
  for (const auto& r : rewards) pairs.emplace_back(r.reward_type(), r.count());
  return pairs;
}

// One step of a task group. In these tests status 2 is claimed, 1 is reached and waiting to be
// claimed, and 0 is not reached. The name comes last with a default, so tests about states alone
// can write {2, {}}.
struct StepFixture {
  int status;
  Rewards rewards;
  const char* name = "";
};

// Steps are added in the order given, so the position in the list is the stage index that the
// tests read back.
proto::Group MakeGroup(const std::string& id, std::initializer_list<StepFixture> steps) {
  proto::Group group;
  group.set_group(id);
  for (const StepFixture& step : steps) {
    auto* stage = group.add_stage_list();
    stage->set_name(step.name);
    stage->set_claim_status(step.status);
    for (const auto& [type, count] : step.rewards) {
      auto* reward = stage->add_rewards();
      reward->set_reward_type(type);
      reward->set_count(count);
    }
  }
  return group;
}

std::vector<int> Statuses(const proto::Group& group) {
  std::vector<int> statuses;
  for (const auto& stage : group.stage_list()) statuses.push_back(stage.claim_status());
  return statuses;
}

TEST(DailyTaskKeys, KeysAndTitles) {
  struct Case {
    const char* name;
    const char* key;
    const char* titleKey;
  };
  // Edge whitespace is trimmed, inner spaces are removed and ASCII letters are lowered. A tab
  // inside the name survives, and so does the capital É. The title key cannot be built from the
  // task key by rule: "complet1paidstoryinteraction" maps to a title with "one" in place of the 1.
  // A key without a title gives an empty text.
  const Case cases[] = {
      {" Daily Login ", "dailylogin", "HomeRewardPage.Task.Dailylogin"},
      {"\tFollow a Player\n", "followaplayer", "HomeRewardPage.Task.Followaplayer"},
      {"Complet 1 Paid Story Interaction", "complet1paidstoryinteraction",
       "HomeRewardPage.Task.Completonepaidstoryinteraction"},
      {"Watch an incentive ad at the end of a chapter", "watchanincentiveadattheendofachapter",
       "HomeRewardPage.Task.Watchanincentiveadattheendofachapter"},
      {"Watch an incentive ad on the event page", "watchanincentiveadontheeventpage",
       "HomeRewardPage.Task.Watchanincentiveadontheeventpage"},
      {"Complete one chapter", "completeonechapter", "HomeRewardPage.Task.Completeonechapter"},
      {"Choose free choice", "choosefreechoice", "HomeRewardPage.Task.Choosefreechoice"},
      {"Comment on a story", "commentonastory", "HomeRewardPage.Task.Commentonastory"},
      {"Like 1 comment", "like1comment", "HomeRewardPage.Task.Like1comment"},
      {"Change outfits 1 time", "changeoutfits1time", "HomeRewardPage.Task.Changeoutfits1time"},
      {"Complete one book", "completeonebook", "HomeRewardPage.Task.Completeonebook"},
      {"Read for an hour", "readforanhour", ""},
      {"Daily\tLogin", "daily\tlogin", ""},
      {"", "", ""},
      {"Éclair Time", "Éclairtime", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quorvel::DailyTaskKey(c.name), c.key) << c.name;
    // The title is looked up from the expected key, not from the computed one, so a wrong key
    // fails only the check above.
    EXPECT_EQ(Quorvel::DailyTaskTitleKey(c.key), c.titleKey) << c.name;
  }
}

TEST(DailyTaskKeys, TitleOfAGroupLogsUnknownKeys) {
  // The checks down to the end are EXPECT, which carry on after a failure. An ASSERT that failed
  // here would leave the test before console output is turned back on.
  platform::log::setConsoleEnabled(false);
  {
    // Each block has its own capture, so messages logged in one are not counted in the other.
    platform::log::Capture capture;
    // The first step's name decides the title. The second step, "other", has no title either, yet
    // no error may be logged for it.
    const proto::Group known = MakeGroup("g", {{0, {}, " Daily Login "}, {0, {}, "other"}});
    EXPECT_EQ(Quorvel::DailyTaskTitleKeyOf(known), "HomeRewardPage.Task.Dailylogin");
    EXPECT_EQ(capture.count(platform::log::Level::Error), 0);
  }
  {
    platform::log::Capture capture;
    const proto::Group unknown = MakeGroup("g", {{0, {}, "Jump Twice"}});
    EXPECT_EQ(Quorvel::DailyTaskTitleKeyOf(unknown), "");
    // The message carries the step's name as written, with its space and capitals, rather than the
    // key made from it.
    EXPECT_TRUE(capture.contains("Jump Twice Error"));
  }
  // A group without steps has no name to look up and must still return an empty text.
  EXPECT_EQ(Quorvel::DailyTaskTitleKeyOf(proto::Group()), "");
  platform::log::setConsoleEnabled(true);
}

TEST(TaskSteps, States) {
  struct Case {
    const char* name;
    proto::Group group;
    bool claimable;
    int reached;
    bool done;
  };
  // Reached counts claimed and claimable steps alike, so 2, 1, 0 gives 2 of 3. Done needs every
  // step claimed, which holds trivially for a group without steps, although such a group is not
  // claimable.
  const Case cases[] = {
      {"2, 1, 0", MakeGroup("g", {{2, {}}, {1, {}}, {0, {}}}), true, 2, false},
      {"all claimed", MakeGroup("g", {{2, {}}, {2, {}}}), false, 2, true},
      {"none reached", MakeGroup("g", {{0, {}}, {0, {}}}), false, 0, false},
      {"unknown status counts as not reached", MakeGroup("g", {{5, {}}}), false, 0, false},
      {"no steps", MakeGroup("g", {}), false, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quorvel::IsGroupClaimable(c.group), c.claimable) << c.name;
    const auto progress = Quorvel::GetDailyTaskProgress(c.group);
    EXPECT_EQ(progress.Reached, c.reached) << c.name;
    EXPECT_EQ(progress.Total, c.group.stage_list_size()) << c.name;
    EXPECT_EQ(Quorvel::IsDailyTaskDone(c.group), c.done) << c.name;
  }

  proto::TaskInfo task;
  *task.add_groups() = MakeGroup("a", {{2, {}}});
  *task.add_groups() = MakeGroup("b", {{2, {}}, {2, {}}});
  EXPECT_TRUE(Quorvel::IsTaskFinished(task));
  *task.add_groups() = MakeGroup("c", {{2, {}}, {1, {}}});
  // One claimable step in one group is enough to make the whole task unfinished again.
  EXPECT_FALSE(Quorvel::IsTaskFinished(task));

  // The argument is in seconds and partial minutes are dropped: 90 gives 1 and 59 gives 0.
  EXPECT_EQ(Quorvel::ReadingStageMinutes(1800), 30);
  EXPECT_EQ(Quorvel::ReadingStageMinutes(90), 1);
  EXPECT_EQ(Quorvel::ReadingStageMinutes(59), 0);
}

// Builds a new data set on each call, because claims change it in place. The order matters, as
// tests address the tasks by index: 0 and 2 are day-login tasks and 1 holds the daily ones. The
// first login group mixes all three states, and d2 holds a claimed step with the conspicuous count
// 99, which would show up in any sum that wrongly included it.
proto::SCGetTaskInfo TaskData() {
  proto::SCGetTaskInfo data;
  auto* login = data.add_task_info();
  login->set_task_type(Quorvel::kDayTaskType);
  *login->add_groups() = MakeGroup("login", {{2, {{1002, 5}}}, {1, {{1002, 10}, {1003, 1}}}, {0, {{1001, 9}}}});
  auto* daily = data.add_task_info();
  daily->set_task_type(Quorvel::kOtherTaskType);
  *daily->add_groups() = MakeGroup("d1", {{1, {{1002, 10}}}});
  *daily->add_groups() = MakeGroup("d2", {{1, {{1003, 5}}}, {2, {{1003, 99}}}});
  *daily->add_groups() = MakeGroup("d3", {{1, {{1002, 10}}}});
  auto* secondLogin = data.add_task_info();
  secondLogin->set_task_type(Quorvel::kDayTaskType);
  *secondLogin->add_groups() = MakeGroup("login2", {{1, {{1001, 1}}}});
  return data;
}

TEST(TaskClaims, GroupClaimCreditsOnlyClaimableSteps) {
  proto::SCGetTaskInfo data = TaskData();
  // Only the middle step pays out. The 5 of the claimed step and the 9 of the unreached one are
  // left out, and the claim moves just that middle step from 1 to 2.
  EXPECT_EQ(Pairs(Quorvel::ClaimGroupRewards(data, "login")), (Rewards{{1002, 10}, {1003, 1}}));
  EXPECT_EQ(Statuses(data.task_info(0).groups(0)), (std::vector<int>{2, 2, 0}));
  // The daily tasks are untouched by a group claim of another group.
  EXPECT_EQ(Statuses(data.task_info(1).groups(0)), (std::vector<int>{1}));
  // A second claim of the same group finds nothing left.
  EXPECT_TRUE(Quorvel::ClaimGroupRewards(data, "login").empty());
  // No group of that id: nothing changes.
  const std::string before = data.SerializeAsString();
  EXPECT_TRUE(Quorvel::ClaimGroupRewards(data, "nope").empty());
  // Comparing the serialized data covers every field of every task, not only the claim states.
  EXPECT_EQ(data.SerializeAsString(), before);
}

TEST(TaskClaims, AllDailyTasksSumPerTypeInFirstOrder) {
  proto::SCGetTaskInfo data = TaskData();
  // 10 diamonds, 5 tickets, 10 diamonds: 20 diamonds first, then 5 tickets.
  EXPECT_EQ(Pairs(Quorvel::ClaimAllDailyRewards(data)), (Rewards{{1002, 20}, {1003, 5}}));
  for (const auto& group : data.task_info(1).groups()) {
    for (const auto& stage : group.stage_list()) EXPECT_EQ(stage.claim_status(), 2);
  }
  // Day-login tasks are not daily tasks.
  EXPECT_EQ(Statuses(data.task_info(0).groups(0)), (std::vector<int>{2, 1, 0}));
  // The second login task still has its claimable step, so the claim skips every task of that
  // type, not just the first.
  EXPECT_EQ(Statuses(data.task_info(2).groups(0)), (std::vector<int>{1}));
}

TEST(TaskClaims, SumsStayWithinRange) {
  proto::SCGetTaskInfo data;
  auto* daily = data.add_task_info();
  daily->set_task_type(Quorvel::kOtherTaskType);
  *daily->add_groups() = MakeGroup("a", {{1, {{1002, 2000000000}}}, {1, {{1002, 2000000000}}}});
  // Each count fits an int, but their sum of 4000000000 does not. The total stops at the largest
  // 32-bit value; plain wrapping would give -294967296.
  EXPECT_EQ(Pairs(Quorvel::ClaimAllDailyRewards(data)), (Rewards{{1002, 2147483647}}));
}

TEST(TaskClaims, FirstTaskOfEachType) {
  const proto::SCGetTaskInfo data = TaskData();
  const auto* login = Quorvel::FindFirstTaskOfType(data, Quorvel::kDayTaskType);
  // The next line dereferences the pointer, so a null result has to end the test here.
  ASSERT_NE(login, nullptr);
  // Two tasks share this type, and the one that comes earlier in the list wins over "login2".
  EXPECT_EQ(login->groups(0).group(), "login");
  // The data has no reading task, and a missing type is reported as null.
  EXPECT_EQ(Quorvel::FindFirstTaskOfType(data, Quorvel::kReadTaskType), nullptr);
}

}  // namespace
