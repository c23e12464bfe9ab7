// Rules of the reward tab's tasks (SCGetTaskInfo): daily task keys and their titles, the states
// of steps and groups, and the rewards a successful claim grants, summed from the task list on
// hand since both claims answer with the envelope alone.
#pragma once

#include "universal_task.pb.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

// Task types of TaskInfo.task_type.
inline constexpr int kDayTaskType = 1;
inline constexpr int kReadTaskType = 2;
inline constexpr int kOtherTaskType = 3;

// Step states of Stage.claim_status.
inline constexpr int kStageNotReached = 0;
inline constexpr int kStageClaimable = 1;
inline constexpr int kStageClaimed = 2;

// A daily task's key: its first step's name with surrounding white space trimmed, lower-cased
// and every space removed ("  Daily Login " is "dailylogin").
std::string DailyTaskKey(std::string_view stepName);
// The title's localisation key of a known daily task key; empty for any other key.
std::string DailyTaskTitleKey(std::string_view key);
// The title's localisation key of a daily task (one group), from its first step's name; a group
// without steps or with an unknown key gives an empty key, and an unknown key is logged.
std::string DailyTaskTitleKeyOf(const proto::Group& dailyTask);

// A group can be claimed when any of its steps is claimable.
bool IsGroupClaimable(const proto::Group& group);

struct DailyTaskProgress {
  int Reached = 0;  // steps claimable or claimed
  int Total = 0;    // all steps
};
DailyTaskProgress GetDailyTaskProgress(const proto::Group& dailyTask);
// Every step claimed (a group without steps has nothing left to do).
bool IsDailyTaskDone(const proto::Group& dailyTask);
// Every step of every group claimed; a day-login or reading task is offered until then.
bool IsTaskFinished(const proto::TaskInfo& task);

// The first task of a type, which is the one the reward tab uses; none when the list has none.
const proto::TaskInfo* FindFirstTaskOfType(const proto::SCGetTaskInfo& taskData, int taskType);

// After a successful claim of a group (the first group with that id): the claimable steps of the
// group become claimed, and their rewards are returned summed per reward type in the order in
// which each type first occurs. Nothing changes when no group has that id.
std::vector<proto::Reward> ClaimGroupRewards(proto::SCGetTaskInfo& taskData,
                                             const std::string& groupId);
// After a successful claim of all daily tasks: the same over every group of every daily task.
std::vector<proto::Reward> ClaimAllDailyRewards(proto::SCGetTaskInfo& taskData);

// A reading step's threshold in whole minutes (`stage` holds seconds).
int ReadingStageMinutes(int stageSeconds);

}  // namespace Quorvel
