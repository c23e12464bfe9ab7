// Invitations: every player has a code; a new player binds one inviter's code once (never their
// own) and earns the bind reward at once; both sides then earn diamonds for tasks, each taken once.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "server/Catalogue.h"
#include "server/HandlerReplies.h"
#include "server/InviteStore.h"
#include "server/ResultCodes.h"
#include "server/Store.h"
#include "server/WheelHandlers.h"

namespace server::handlers {

namespace {

// A player takes part as a new user in the first week after first sight, and once bound.
constexpr std::int64_t kNewUserSeconds = 7 * 86400;
constexpr std::size_t kMaxCodeLength = 32;
constexpr int kLoginTask = 1;  // LOGIN_REWARDS of the recorded task facts
constexpr const char* kBindTask = "new_user_bind_inviter";

// What a task measures of one player.
using Measure = std::function<std::int64_t(Database&, std::int64_t)>;

// One row of a task table. The diamonds are the reward, and finish is the progress at which the
// task counts as achieved. An empty measure marks a count task, whose progress is the number of
// friends rather than something read from one player.
struct TaskDef {
  const char* key;
  const char* name;
  int diamonds;
  int finish;
  Measure measure;
};

// These four adapters give the store's counters the shape of Measure, so the tables below can name
// them directly.
std::int64_t chapters(Database& db, std::int64_t id) { return invitestore::chaptersRead(db, id); }
std::int64_t loginDays(Database& db, std::int64_t id) { return store::taskDays(db, id, kLoginTask); }
std::int64_t purchases(Database& db, std::int64_t id) { return invitestore::purchases(db, id); }
// A yes/no fact expressed as 0 or 1, so that a finish of 1 works for it like any other count.
std::int64_t bound(Database& db, std::int64_t id) { return invitestore::bindOf(db, id) ? 1 : 0; }

// The inviter's rewards for the number of friends who joined with the code.
const std::vector<TaskDef>& countTasks() {
  static const std::vector<TaskDef> tasks{
      {"invite_count_1", "1 friend", 20, 1, {}},
      {"invite_count_3", "3 friends", 60, 3, {}},
      {"invite_count_5", "5 friends", 100, 5, {}},
  };
  return tasks;
}

// The inviter's rewards for what a friend goes on to do.
const std::vector<TaskDef>& inviterTasks() {
  static const std::vector<TaskDef> tasks{
      {"invite_user_bind_inviter", "A friend enters your code", 10, 1, bound},
      {"invite_user_login_3", "A friend signs in 3 days", 20, 3, loginDays},
      {"invite_user_read_chapter_1", "A friend reads a chapter", 10, 1, chapters},
      {"invite_user_read_chapter_5", "A friend reads 5 chapters", 30, 5, chapters},
      {"invite_user_recharge_1", "A friend's first purchase", 50, 1, purchases},
  };
  return tasks;
}

// The new player's own rewards.
const std::vector<TaskDef>& newUserTasks() {
  // The bind task has to stay first: setInviteCode pays whatever newUserTasks().front() holds as
  // the bind reward.
  static const std::vector<TaskDef> tasks{
      {kBindTask, "Enter a friend's code", 20, 1, bound},
      {"new_user_login_3", "Sign in on 3 days", 20, 3, loginDays},
      {"new_user_read_chapter_1", "Read a chapter", 10, 1, chapters},
      {"new_user_read_chapter_5", "Read 5 chapters", 30, 5, chapters},
      {"new_user_recharge_1", "Your first purchase", 50, 1, purchases},
  };
  return tasks;
}

// Builds the reply's view of one task. Both the activity page and the claim handler rely on the
// status set here, so what the player sees and what can be claimed follow the same rule.
void fill(const RequestContext& ctx, proto::InviteTask& out, const TaskDef& def, std::int64_t progress, bool open, bool taken) {
  out.set_task_key(def.key);
  out.set_task_name(libraryText(ctx, def.name));
  out.set_task_reward_diamond(def.diamonds);
  out.set_progress_finish(def.finish);
  // Progress is shown within 0 to finish: 7 chapters against a finish of 5 shows as 5 of 5.
  out.set_progress_current(static_cast<int>(std::clamp<std::int64_t>(progress, 0, def.finish)));
  // Status 2 is taken, 1 is ready to claim, 0 is not yet. Taken wins over progress, and a task
  // that is not open stays at 0 even when its progress is complete.
  out.set_task_status(taken ? 2 : (open && progress >= def.finish ? 1 : 0));
}

// A bound player stays in the new-user programme for good; an unbound one leaves it exactly 604800
// seconds after createdAt, since the comparison is strict.
bool isNewUser(RequestContext& ctx, const store::Player& player) {
  return invitestore::bindOf(ctx.db, player.id).has_value() || ctx.now - player.createdAt < kNewUserSeconds;
}

// How far the best of the inviter's friends got with a task (the count tasks: how many joined).
std::int64_t inviterProgress(RequestContext& ctx, const TaskDef& def, const std::vector<std::int64_t>& friends) {
  if (!def.measure) return static_cast<std::int64_t>(friends.size());
  std::int64_t best = 0;
  // The friends' results are not added up: friends with 2 and 3 chapters give 3, so the
  // five-chapter task stays unachieved until one friend alone reaches 5. With no friends the
  // result is 0.
  for (std::int64_t id : friends) best = std::max(best, def.measure(ctx.db, id));
  return best;
}

// Gathers the whole activity state of a player, for the info request and for checking a claim.
void fillInfo(RequestContext& ctx, const store::Player& player, proto::SCGetInviteActivityInfoResponse& response) {
  const std::vector<std::int64_t> friends = invitestore::invitees(ctx.db, player.id);
  proto::InviteActivityInfo* invite = response.mutable_invite();
  // This can write as well as read, because codeOf stores a new code for a player who has none.
  invite->set_invite_code(invitestore::codeOf(ctx.db, player.id));
  invite->set_invite_count(static_cast<int>(friends.size()));
  for (const TaskDef& def : countTasks())
    fill(ctx, *invite->add_count_tasks(), def, inviterProgress(ctx, def, friends), true,
         invitestore::claimed(ctx.db, player.id, def.key));
  for (const TaskDef& def : inviterTasks())
    fill(ctx, *invite->add_newbie_tasks(), def, inviterProgress(ctx, def, friends), true,
         invitestore::claimed(ctx.db, player.id, def.key));
  // For anyone else the newbie part stays unset, so receiveInviteReward finds none of the new-user
  // task keys for them.
  if (!isNewUser(ctx, player)) return;
  const auto bind = invitestore::bindOf(ctx.db, player.id);
  proto::NewbieActivityInfo* newbie = response.mutable_newbie();
  newbie->set_bind_code(bind ? bind->code : std::string());
  // These tasks open only once a code is bound. Progress made earlier still shows, and counts as
  // soon as the bind exists.
  for (const TaskDef& def : newUserTasks())
    fill(ctx, *newbie->add_tasks(), def, def.measure(ctx.db, player.id), bind.has_value(),
         invitestore::claimed(ctx.db, player.id, def.key));
}

}  // namespace

int inviteActivityInfo(RequestContext& ctx, const store::Player& player, const proto::CSGetInviteActivityInfoRequest&,
                       proto::SCGetInviteActivityInfoResponse& response) {
  fillInfo(ctx, player, response);
  return kOk;
}

int setInviteCode(RequestContext& ctx, const store::Player& player,
                  const proto::CSSetInviteCodeRequest& request, proto::SCSetInviteCodeResponse& response) {
  const std::string& code = request.invite_code();
  if (code.empty() || code.size() > kMaxCodeLength) return fail(ctx, kParamError, "no such code");
  // This comes before the new-user check because isNewUser is true for every bound player; a
  // second attempt is therefore answered as a repeat.
  if (invitestore::bindOf(ctx.db, player.id)) return fail(ctx, kRepeatError, "a code is bound already");
  if (!isNewUser(ctx, player)) return fail(ctx, kIneligible, "only new players bind a code");
  const auto inviter = invitestore::ownerOfCode(ctx.db, code);
  if (!inviter) return fail(ctx, kParamError, "no such code");
  if (*inviter == player.id) return fail(ctx, kParamError, "this is the player's own code");
  // The checks above have already ruled out a second bind and the player's own code, the two cases
  // bind refuses.
  invitestore::bind(ctx.db, player.id, *inviter, code, ctx.now);
  const TaskDef& reward = newUserTasks().front();
  // The claim is recorded before the diamonds are added, and a refused claim skips the credit.
  // Because the bind task is claimed here, it later shows status 2, and receiveInviteReward
  // answers it as already claimed.
  if (!invitestore::recordClaim(ctx.db, player.id, reward.key, ctx.now) ||
      !store::addBalance(ctx.db, player.id, catalogue::kDiamond, reward.diamonds)) {
    return fail(ctx, kParamError, "the bind reward cannot be credited");
  }
  response.set_task_reward_diamond(reward.diamonds);
  return kOk;
}

int receiveInviteReward(RequestContext& ctx, const store::Player& player,
                        const proto::CSReceiveInviteRewardRequest& request,
                        proto::SCReceiveInviteRewardResponse& response) {
  // The state is computed afresh for each claim, so the decision rests on stored data and the
  // request supplies only the task key.
  proto::SCGetInviteActivityInfoResponse info;
  fillInfo(ctx, player, info);
  const proto::InviteTask* task = nullptr;
  // The task pointer refers into info, which must live until the reply is filled. When newbie was
  // not set, its accessor gives a default message with an empty list, so the loop simply passes
  // over it.
  for (const auto* list : {&info.invite().count_tasks(), &info.invite().newbie_tasks(), &info.newbie().tasks()})
    for (const auto& t : *list)
      if (t.task_key() == request.task_key()) task = &t;
  if (task == nullptr) return fail(ctx, kParamError, "unknown task");
  if (task->task_status() == 2) return fail(ctx, kRepeatError, "already claimed");
  if (task->task_status() != 1) return fail(ctx, kIneligible, "the task is not achieved");
  // As with the bind reward, the claim goes in first and guards the credit against a second
  // payment.
  if (!invitestore::recordClaim(ctx.db, player.id, task->task_key(), ctx.now) ||
      !store::addBalance(ctx.db, player.id, catalogue::kDiamond, task->task_reward_diamond())) {
    return fail(ctx, kParamError, "the reward cannot be credited");
  }
  // Reported as taken directly, since the task in info was filled before the claim and still says
  // 1.
  response.set_task_status(2);
  response.set_task_reward_diamond(task->task_reward_diamond());
  return kOk;
}

}  // namespace server::handlers
