// Achievements: the server counts, decides what is reached and credits each level's reward once.
#include "server/AchievementHandlers.h"

#include <algorithm>

#include "server/AchievementStore.h"
#include "server/HandlerReplies.h"
#include "server/ResultCodes.h"
#include "server/Store.h"

namespace server::handlers {

namespace {

namespace as = achievementstore;


// The level pointer refers into the group given to statesOf, so a state must not outlive that
// group.
struct LevelState {
  const as::Level* level = nullptr;
  float progress = 0;
  bool reached = false;
  bool claimable = false;
};

// Reads the player's count once and measures every level against it, so the states of a group
// agree with each other. They keep the order of the group's levels, which the callers rely on when
// they pick the first or last.
std::vector<LevelState> statesOf(RequestContext& ctx, const as::Group& group) {
  const std::int64_t count = as::countFor(ctx.db, *ctx.playerId, group);
  std::vector<LevelState> states;
  for (const as::Level& level : group.levels) {
    LevelState s;
    s.level = &level;
    // Not capped: a count of 15 for a target of 10 gives 1.5. The group list caps it at 1, the
    // detail answer passes it on as it is.
    s.progress = level.target > 0 ? static_cast<float>(count) / static_cast<float>(level.target) : 0.0F;
    s.reached = count >= level.target;
    // The claim is looked up only for levels that are reached.
    s.claimable = s.reached && !as::claimed(ctx.db, *ctx.playerId, as::achievementId(group.id, level.level));
    states.push_back(s);
  }
  return states;
}

}  // namespace

// Sends one entry per group, standing for one chosen level. With targets 10, 50 and 100, a count
// of 60 and only level 1 claimed, level 2 is shown at full progress; once that is claimed too,
// level 3 is shown at 0.6.
int allAchievementGroups(RequestContext& ctx, const proto::CSGetAllAchievements&, proto::SCGetAllAchievements& response) {
  for (const as::Group& group : as::groups()) {
    const auto states = statesOf(ctx, group);
    if (states.empty()) continue;
    // The level shown: the first one with a reward to claim, else the first not yet reached,
    // else the last.
    auto shown = std::find_if(states.begin(), states.end(), [](const LevelState& s) { return s.claimable; });
    if (shown == states.end())
      shown = std::find_if(states.begin(), states.end(), [](const LevelState& s) { return !s.reached; });
    // Stepping back from the end needs at least one state, which the skip of empty groups above
    // ensures.
    if (shown == states.end()) shown = states.end() - 1;
    proto::AchievementGroup& out = *response.add_achievement_groups();
    out.set_group_id(group.id);
    out.set_achieve_id(as::achievementId(group.id, shown->level->level));
    out.set_achieve_name(libraryText(ctx, group.name));
    out.set_price_type(shown->level->rewardType);
    out.set_price_num(shown->level->rewardCount);
    out.set_progress(std::min(shown->progress, 1.0F));
    out.set_can_draw(std::any_of(states.begin(), states.end(), [](const LevelState& s) { return s.claimable; }) ? 1
                                                                                                               : 0);
  }
  return kOk;
}

int achievementGroupDetail(RequestContext& ctx, const proto::CSGetAchievementsByGroupID& request,
                           proto::SCGetAchievementsByGroupID& response) {
  const as::Group* group = as::findGroup(request.group_id());
  if (group == nullptr) return fail(ctx, kParamError, "unknown achievement group");
  for (const LevelState& s : statesOf(ctx, *group)) {
    proto::AchievementDetail& out = *response.add_achievements();
    out.set_achieve_id(as::achievementId(group->id, s.level->level));
    out.set_achieve_name(libraryText(ctx, group->name));
    out.set_price_type(s.level->rewardType);
    out.set_price_num(s.level->rewardCount);
    out.set_progress(s.progress);
    out.set_can_draw(s.claimable ? 1 : 0);
  }
  return kOk;
}

int drawAchievement(RequestContext& ctx, const proto::CSDrawAchievement& request, proto::SCDrawAchievement& response) {
  // An achievement id holds the group in the hundreds and the level in the last two digits: 203 is
  // level 3 of group 2. Levels therefore have to stay below 100.
  const as::Group* group = as::findGroup(request.achieve_id() / 100);
  const int levelNumber = request.achieve_id() % 100;
  if (group == nullptr || request.achieve_id() <= 0) return fail(ctx, kParamError, "unknown achievement");
  const auto level = std::find_if(group->levels.begin(), group->levels.end(),
                                  [&](const as::Level& l) { return l.level == levelNumber; });
  if (level == group->levels.end()) return fail(ctx, kParamError, "unknown achievement");
  if (as::countFor(ctx.db, *ctx.playerId, *group) < level->target) {
    return fail(ctx, kIneligible, "achievement not reached");
  }
  // The claim is recorded before the balance is touched, so a repeated request ends here without a
  // second credit.
  if (!as::claim(ctx.db, *ctx.playerId, request.achieve_id(), ctx.now)) {
    return fail(ctx, kRepeatError, "achievement reward already claimed");
  }
  if (!store::addBalance(ctx.db, *ctx.playerId, level->rewardType, level->rewardCount)) return kUserError;
  response.set_price_type(level->rewardType);
  response.set_price_num(level->rewardCount);
  return kOk;
}

// Not a pure query: asking marks the reached levels as announced, so the same question asked again
// leaves them out. Unknown groups are skipped rather than refused.
int isAchieveFinish(RequestContext& ctx, const proto::CSIsAchieveFinish& request, proto::SCIsAchieveFinish& response) {
  if (request.group_ids_size() > 64) return fail(ctx, kParamError, "too many groups");
  for (const int groupId : request.group_ids()) {
    const as::Group* group = as::findGroup(groupId);
    if (group == nullptr) continue;
    // Each reached level is announced once; a reply names the highest level newly reached.
    const auto states = statesOf(ctx, *group);
    int newest = 0;
    // Goes through all levels without stopping early. If levels 1 and 2 are reached together, both
    // are marked and the reply names 2; stopping at one would bring the other up as news next
    // time. The last match wins, so levels must be listed in rising order.
    for (const LevelState& s : states)
      if (s.reached && as::announce(ctx.db, *ctx.playerId, as::achievementId(group->id, s.level->level), ctx.now))
        newest = s.level->level;
    if (newest == 0) continue;
    proto::achieve_groups& out = *response.add_achieve_groups();
    out.set_group_id(group->id);
    out.set_achieve_id(as::achievementId(group->id, newest));
    out.set_level(newest);
  }
  return kOk;
}

// Gives an empty name for an id that is not positive or whose group is unknown. The level part is
// ignored, as all levels of a group share its name.
std::string achievementName(const RequestContext& ctx, int achievementId) {
  const as::Group* group = achievementId > 0 ? as::findGroup(achievementId / 100) : nullptr;
  return group != nullptr ? libraryText(ctx, group->name) : std::string();
}

int setTopAchievements(RequestContext& ctx, const proto::CSSetTop& request, proto::SCSetTop&) {
  constexpr int kSlots = 3;
  if (request.achieve_id_size() > kSlots) return fail(ctx, kParamError, "at most three achievements");
  std::vector<int> ids;
  for (const int id : request.achieve_id()) {
    // The value -1 marks an empty slot. It skips both checks, so it may repeat, and it is still
    // stored, which keeps the other achievements in their chosen places.
    if (id != -1) {
      if (!as::owns(ctx.db, *ctx.playerId, id)) return fail(ctx, kParamError, "achievement not owned");
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) return fail(ctx, kParamError, "achievement shown twice");
    }
    ids.push_back(id);
  }
  as::setShowcase(ctx.db, *ctx.playerId, ids);
  return kOk;
}

int userAchievementWall(RequestContext& ctx, const proto::CSGetUserAchievements&, proto::SCGetUserAchievements& response) {
  const auto fill = [&ctx](int id, proto::SimpleAchievement& out) {
    out.set_achieve_id(id);
    out.set_achieve_name(achievementName(ctx, id));
  };
  // Empty slots are dropped here, and ownership is checked again at reading, not just when the
  // choice was saved.
  for (const int id : as::showcase(ctx.db, *ctx.playerId))
    if (id > 0 && as::owns(ctx.db, *ctx.playerId, id)) fill(id, *response.add_top_achievements());
  for (const int id : as::owned(ctx.db, *ctx.playerId)) fill(id, *response.add_achievements());
  return kOk;
}

}  // namespace server::handlers
