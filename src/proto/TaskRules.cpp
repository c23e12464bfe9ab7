/*
 * Turns the task list into what the reward tab shows and applies claims to it. Titles are found by
 * normalising a step's name and looking it up in a fixed table. Step states drive the claimable,
 * progress and finished queries, which leave the list unchanged. The two claim functions walk the
 * mutable list, let ClaimSteps move steps from claimable to claimed, and gather what those steps
 * grant in one RewardSums per call.
 */
#include "proto/TaskRules.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace Quorvel {

namespace {

// Both views refer to string literals, which live as long as the program.
struct KnownTask {
  std::string_view Key;
  std::string_view TitleKey;
};

// Each key has to be spelled exactly as DailyTaskKey produces it, in lower case and without
// spaces, because the lookup compares whole strings. A key and its title key may differ in
// spelling, as with `complet1paidstoryinteraction`.
constexpr std::array<KnownTask, 11> kKnownDailyTasks{{
    {"followaplayer", "HomeRewardPage.Task.Followaplayer"},
    {"dailylogin", "HomeRewardPage.Task.Dailylogin"},
    {"completeonechapter", "HomeRewardPage.Task.Completeonechapter"},
    {"watchanincentiveadattheendofachapter",
     "HomeRewardPage.Task.Watchanincentiveadattheendofachapter"},
    {"choosefreechoice", "HomeRewardPage.Task.Choosefreechoice"},
    {"complet1paidstoryinteraction", "HomeRewardPage.Task.Completonepaidstoryinteraction"},
    {"commentonastory", "HomeRewardPage.Task.Commentonastory"},
    {"like1comment", "HomeRewardPage.Task.Like1comment"},
    {"changeoutfits1time", "HomeRewardPage.Task.Changeoutfits1time"},
    {"completeonebook", "HomeRewardPage.Task.Completeonebook"},
    {"watchanincentiveadontheeventpage", "HomeRewardPage.Task.Watchanincentiveadontheeventpage"},
}};

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Sums of claimed rewards per type, in the order of each type's first occurrence.
class RewardSums {
 public:
  // The linear search keeps the types in the order they were first added, which a sorted map would
  // lose. The sums are held in 64 bits, so adding int32 counts does not overflow on the way.
  void Add(const proto::Reward& reward) {
    for (auto& [type, sum] : m_Sums) {
      if (type == reward.reward_type()) {
        sum += reward.count();
        return;
      }
    }
    m_Sums.emplace_back(reward.reward_type(), int64_t{reward.count()});
  }
  std::vector<proto::Reward> Take() const {
    std::vector<proto::Reward> list;
    list.reserve(m_Sums.size());
    for (const auto& [type, sum] : m_Sums) {
      proto::Reward& reward = *list.emplace(list.end());
      reward.set_reward_type(type);
      // Clamped to the int32 field just here, once the sum is complete.
      reward.set_count(static_cast<int32_t>(std::clamp<int64_t>(
          sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    }
    return list;
  }

 private:
  std::vector<std::pair<int32_t, int64_t>> m_Sums;
};

void ClaimSteps(proto::Group& group, RewardSums& sums) {
  for (proto::Stage& stage : *group.mutable_stage_list()) {
    // Skipping all other states makes a repeated claim harmless: the steps were marked claimed the
    // first time, so a second pass adds no rewards.
    if (stage.claim_status() != kStageClaimable) continue;
    for (const proto::Reward& reward : stage.rewards()) sums.Add(reward);
    stage.set_claim_status(kStageClaimed);
  }
}

}  // namespace

std::string DailyTaskKey(std::string_view stepName) {
  QV_HOOK(stepName);
  while (!stepName.empty() && IsWhiteSpace(stepName.front())) stepName.remove_prefix(1);
  while (!stepName.empty() && IsWhiteSpace(stepName.back())) stepName.remove_suffix(1);
  std::string key;
  key.reserve(stepName.size());
  for (const char c : stepName) {
    // Inner spaces go as well, so " Like 1 Comment" becomes "like1comment". Other white space was
    // trimmed at the ends alone; a tab inside the name stays.
    if (c == ' ') continue;
    // ASCII letters alone are lowered, independent of the locale; bytes of other characters pass
    // through unchanged.
    key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return key;
}

std::string DailyTaskTitleKey(std::string_view key) {
  QV_HOOK(key);
  for (const KnownTask& task : kKnownDailyTasks) {
    if (task.Key == key) return std::string(task.TitleKey);
  }
  return {};
}

std::string DailyTaskTitleKeyOf(const proto::Group& dailyTask) {
  QV_HOOK(dailyTask);
  if (dailyTask.stage_list_size() == 0) return {};
  const std::string& name = dailyTask.stage_list(0).name();
  std::string titleKey = DailyTaskTitleKey(DailyTaskKey(name));
  // Logs the name as received, not the normalised key, so the text that failed to match can be
  // seen.
  if (titleKey.empty()) platform::log::error(name + " Error");
  return titleKey;
}

bool IsGroupClaimable(const proto::Group& group) {
  QV_HOOK(group);
  return std::any_of(group.stage_list().begin(), group.stage_list().end(),
                     [](const proto::Stage& stage) { return stage.claim_status() == kStageClaimable; });
}

DailyTaskProgress GetDailyTaskProgress(const proto::Group& dailyTask) {
  QV_HOOK(dailyTask);
  DailyTaskProgress progress;
  progress.Total = dailyTask.stage_list_size();
  for (const proto::Stage& stage : dailyTask.stage_list()) {
    if (stage.claim_status() == kStageClaimable || stage.claim_status() == kStageClaimed) {
      ++progress.Reached;
    }
  }
  return progress;
}

bool IsDailyTaskDone(const proto::Group& dailyTask) {
  QV_HOOK(dailyTask);
  return std::all_of(dailyTask.stage_list().begin(), dailyTask.stage_list().end(),
                     [](const proto::Stage& stage) { return stage.claim_status() == kStageClaimed; });
}

bool IsTaskFinished(const proto::TaskInfo& task) {
  QV_HOOK(task);
  // A task without groups counts as finished, as does one whose groups are all empty.
  return std::all_of(task.groups().begin(), task.groups().end(),
                     [](const proto::Group& group) { return IsDailyTaskDone(group); });
}

// The pointer refers into `taskData`, so it is valid only while that message exists and its task
// list is not rebuilt.
const proto::TaskInfo* FindFirstTaskOfType(const proto::SCGetTaskInfo& taskData, int taskType) {
  QV_HOOK(taskData, taskType);
  for (const proto::TaskInfo& task : taskData.task_info()) {
    if (task.task_type() == taskType) return &task;
  }
  return nullptr;
}

std::vector<proto::Reward> ClaimGroupRewards(proto::SCGetTaskInfo& taskData,
                                             const std::string& groupId) {
  QV_HOOK(taskData, groupId);
  RewardSums sums;
  for (proto::TaskInfo& task : *taskData.mutable_task_info()) {
    for (proto::Group& group : *task.mutable_groups()) {
      if (group.group() != groupId) continue;
      ClaimSteps(group, sums);
      // Returns at the first match even if nothing there was claimable; the list is then empty,
      // just as for an unknown id.
      return sums.Take();
    }
  }
  return {};
}

std::vector<proto::Reward> ClaimAllDailyRewards(proto::SCGetTaskInfo& taskData) {
  QV_HOOK(taskData);
  // One set of sums spans all groups, so 10 of type 1002 in one group and 5 in another come back
  // as a single reward of 15.
  RewardSums sums;
  for (proto::TaskInfo& task : *taskData.mutable_task_info()) {
    if (task.task_type() != kOtherTaskType) continue;
    for (proto::Group& group : *task.mutable_groups()) ClaimSteps(group, sums);
  }
  return sums.Take();
}

int ReadingStageMinutes(int stageSeconds) {
  QV_HOOK(stageSeconds);
  // Integer division drops the remainder: 90 seconds give 1 minute, 59 give 0.
  return stageSeconds / 60;
}

}  // namespace Quorvel
