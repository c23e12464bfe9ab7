/*
 * Keeps the on/off state of each red-dot kind and fills it from server answers, saved player
 * settings and VIP data. Frame time and paused time drive two counters, and each one sends its
 * requests when its interval has passed. The answers change states through SetState, which fires
 * nothing itself; UpdateRedDot is the separate step that makes badges redraw. init() must run
 * first, because it creates the states, and polling begins only after SetRequestState(false).
 */
#include "player/RedDotComponent.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include "player/PlayerComponent.h"
#include "player/PlayerRequests.h"
#include "proto/MessageContract.h"
#include "shell/GameEntry.h"

#include <algorithm>
#include <chrono>

namespace Quorvel {

namespace {
// init() creates a state for each kind listed here. A kind missing from the list reads as off
// until something sets it.
constexpr RedDotType kAllTypes[] = {RedDotType::Achievement, RedDotType::Message,     RedDotType::Notification,
                                    RedDotType::Invite,      RedDotType::Bag,         RedDotType::Reward,
                                    RedDotType::ProfileCard, RedDotType::ProfileVip};
constexpr double kVipNoticeHours = 240.0;
}  // namespace

int RedDotUpdateEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void RedDotUpdateEventArgs::Clear() { QV_HOOK(this); }

RedDotComponent::RedDotComponent() = default;

// The pause listener captures this object, so it must be removed before the object goes. A
// shutdown() that already ran has set the listener id to 0, which makes this second call harmless.
RedDotComponent::~RedDotComponent() { shutdown(); }

void RedDotComponent::init() {
  QV_HOOK(this);
  redDotState.clear();
  requestRedDotTypes.clear();
  for (RedDotType type : kAllTypes) {
    redDotState[type] = false;
    requestRedDotTypes.push_back(type);
  }
  initLastNotificationId = false;
  // Polling stays locked until SetRequestState(false), so no timed request goes out right after
  // start.
  lockRequest = true;
  if (PlayerComponent* player = GameEntry::Player()) {
    redDotState[RedDotType::ProfileCard] = player->GetBool(ProfileCardKey, false);
  }
  // The id check keeps a repeated init() from registering a second listener, which would count
  // each pause twice.
  if (platform::Application* app = GameEntry::Base(); app != nullptr && m_PauseListener == 0) {
    m_PauseListener = app->addPauseListener([this](bool paused) { OnApplicationPause(paused); });
  }
}

void RedDotComponent::shutdown() {
  QV_HOOK(this);
  if (m_PauseListener != 0) {
    if (platform::Application* app = GameEntry::Base()) app->removeListener(m_PauseListener);
    m_PauseListener = 0;
  }
}

void RedDotComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, elapsedSeconds, realElapsedSeconds);
  // While locked, frame time is not counted either; the counters keep their values and go on from
  // there after unlocking.
  if (lockRequest) return;
  // No frames count while paused: the pause itself is added on resume. The first frame after a
  // resume may span the pause again when no frame ran during it; that part is not counted twice.
  if (isPause) return;
  // Example: requestTime is 20 and a pause lasts 50 seconds, so the resume makes it 70. If the
  // next frame reports 50.02 seconds, 50 are skipped and 0.02 counted.
  double counted = std::max(0.0, realElapsedSeconds);
  const double skipped = std::min(counted, m_PausedSecondsToSkip);
  counted -= skipped;
  // Whatever the first frame did not use up is dropped, so that later frames count in full.
  m_PausedSecondsToSkip = 0.0;
  requestTime += static_cast<float>(counted);
  notificationRequestTime += static_cast<float>(counted);
  // The request methods set their counter to zero instead of subtracting the interval, so a pause
  // of several intervals leads to one request, not a burst.
  if (requestTime > requestInterval) RequestRedDot();
  if (notificationRequestTime > systemNotificationRequestInterval) RequestNotification();
}

void RedDotComponent::OnApplicationPause(bool paused) {
  QV_HOOK(this, paused);
  if (paused) {
    isPause = true;
    applicationPauseTime = ServerClock::LocalNow();
    return;
  }
  // A resume without a recorded pause adds no time.
  if (!isPause || !applicationPauseTime) {
    isPause = false;
    return;
  }
  isPause = false;
  // The clock may have been set back during the pause; a negative span counts as zero.
  const double seconds =
      std::max(0.0, std::chrono::duration<double>(ServerClock::LocalNow() - *applicationPauseTime).count());
  applicationPauseTime.reset();
  requestTime += static_cast<float>(seconds);
  notificationRequestTime += static_cast<float>(seconds);
  m_PausedSecondsToSkip = seconds;
}

void RedDotComponent::SetRequestState(bool isStop) {
  QV_HOOK(this, isStop);
  lockRequest = isStop;
}

// Sends both polls at once, regardless of the lock. The last seen notification id is loaded once,
// and before the request, because OnNotificationAnswer compares the answer with it.
void RedDotComponent::ForceRequestRedDot() {
  QV_HOOK(this);
  if (!initLastNotificationId) {
    initLastNotificationId = true;
    if (PlayerComponent* player = GameEntry::Player()) lastNotificationId = player->GetInt(LastNotificationIdKey, -1);
  }
  RequestRedDot();
  RequestNotification();
}

bool RedDotComponent::CheckRedDotState(RedDotType type) const {
  QV_HOOK(this, type);
  const auto it = redDotState.find(type);
  // find() is used so that asking for an unknown kind answers false without adding an entry.
  return it != redDotState.end() && it->second;
}

bool RedDotComponent::CheckRedDotState(const std::vector<RedDotType>* types) const {
  QV_HOOK(this, types);
  if (types == nullptr) return false;
  return std::any_of(types->begin(), types->end(), [this](RedDotType t) { return CheckRedDotState(t); });
}

void RedDotComponent::SetState(RedDotType type, bool on) {
  QV_HOOK(this, type, on);
  redDotState[type] = on;
}

// Marks a kind as seen; nothing happens if it is already off. The server is told for Invite and
// Bag, while Notification and ProfileCard are saved in the player's settings. Kinds in the default
// case are cleared only here, so the next server answer can light them again. newInfoId matters
// only for Notification.
void RedDotComponent::RemoveRedDot(RedDotType type, int newInfoId) {
  QV_HOOK(this, type, newInfoId);
  if (!CheckRedDotState(type)) return;
  SetState(type, false);
  UpdateRedDot();
  switch (type) {
    case RedDotType::Invite:
    case RedDotType::Bag:
      PlayerRequests::Current().RemoveRedDot(static_cast<int>(type), nullptr);
      break;
    case RedDotType::Notification:
      lastNotificationId = newInfoId;
      if (PlayerComponent* player = GameEntry::Player()) player->SetInt(LastNotificationIdKey, newInfoId);
      break;
    case RedDotType::ProfileCard:
      if (PlayerComponent* player = GameEntry::Player()) player->SetBool(ProfileCardKey, false);
      break;
    default: break;
  }
}

void RedDotComponent::ShowProfileCardRedDot() {
  QV_HOOK(this);
  // Saved as well as set, so that init() restores the dot at the next start.
  if (PlayerComponent* player = GameEntry::Player()) player->SetBool(ProfileCardKey, true);
  SetState(RedDotType::ProfileCard, true);
}

void RedDotComponent::OnVipInfoRefresh() {
  QV_HOOK(this);
  bool on = false;
  if (PlayerComponent* player = GameEntry::Player()) {
    const PlayerComponent::PlayerInfo& info = player->PlayerData();
    // Lights only for a VIP period that will not renew itself and has less than 240 hours, ten
    // days, left. Without a player the dot goes off.
    on = info.IsVip() && !info.IsAutoRenewVip() && info.GetVipRemainingTime() < kVipNoticeHours;
  }
  SetState(RedDotType::ProfileVip, on);
}

void RedDotComponent::RequestRedDot() {
  QV_HOOK(this);
  // Reset when sending, not when answered, so a failed request is not repeated every frame but
  // waits for the next interval.
  requestTime = 0.0F;
  PlayerRequests::Current().GetRedDotState(
      [this](bool success, const Proto::SCNoticeExists* reply) { OnGetResponse(success, reply); });
  PlayerRequests::Current().GetInviteActivity(
      [this](bool success, const Proto::SCGetInviteActivityInfoResponse* reply) { OnInviteAnswer(success, reply); });
}

void RedDotComponent::RequestNotification() {
  QV_HOOK(this);
  notificationRequestTime = 0.0F;
  PlayerRequests::Current().GetNoticeData(
      [this](bool success, const Proto::SCGetNotify* reply) { OnNotificationAnswer(success, reply); });
}

bool RedDotComponent::CheckRedDot(int position, std::uint64_t point) {
  QV_HOOK(position, point);
  // Shifting a 64-bit value by a negative count or by 64 and more is undefined, so such positions
  // read as off.
  if (position < 0 || position > 63) return false;
  // Positions count from the highest bit down: position 0 is bit 63 and position 4 is bit 59. For
  // point = 1 << 59, shifting left by 4 moves that bit to the top, and shifting right by 63 leaves
  // 1.
  return ((point << position) >> 63) == 1;
}

void RedDotComponent::UpdateRedDot() {
  QV_HOOK(this);
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Fire(this, platform::ReferencePool::acquire<RedDotUpdateEventArgs>());
  }
}

void RedDotComponent::OnGetResponse(bool success, const Proto::SCNoticeExists* reply) {
  QV_HOOK(this, success, reply);
  if (!success || reply == nullptr || !resultOk(*reply) || redDotState.empty()) return;
  const std::uint64_t point = reply->point();
  // These four kinds follow the server in both directions, on and off. Invite and Notification are
  // set by their own answers, and the profile kinds have no place in the 64-bit mask. A failed
  // answer leaves everything as it was.
  for (RedDotType type : {RedDotType::Achievement, RedDotType::Message, RedDotType::Bag, RedDotType::Reward}) {
    SetState(type, CheckRedDot(static_cast<int>(type), point));
  }
  UpdateRedDot();
}

void RedDotComponent::OnInviteAnswer(bool success, const Proto::SCGetInviteActivityInfoResponse* reply) {
  QV_HOOK(this, success, reply);
  if (!success || reply == nullptr || !resultOk(*reply) || !reply->has_invite()) return;
  const auto collectable = [](const auto& tasks) {
    return std::any_of(tasks.begin(), tasks.end(), [](const Proto::InviteTask& t) { return t.task_status() == 1; });
  };
  // This answer only switches the dot on; RemoveRedDot switches it off. One task with status 1 in
  // either list is enough.
  if (collectable(reply->invite().count_tasks()) || collectable(reply->invite().newbie_tasks())) {
    SetState(RedDotType::Invite, true);
    UpdateRedDot();
  }
}

void RedDotComponent::OnNotificationAnswer(bool success, const Proto::SCGetNotify* reply) {
  QV_HOOK(this, success, reply);
  if (!success || reply == nullptr || !resultOk(*reply)) return;
  // The first entry is taken as the newest. The id is compared for difference, not size: with 12
  // last seen, a first entry of 15 lights the dot and 12 changes nothing. The seen id itself moves
  // on in RemoveRedDot.
  const int newest = reply->notify_data_size() > 0 ? reply->notify_data(0).nid() : -1;
  if (newest == lastNotificationId) return;
  SetState(RedDotType::Notification, true);
  UpdateRedDot();
}

float RedDotComponent::RequestTime() const {
  QV_HOOK(this);
  return requestTime;
}

float RedDotComponent::NotificationRequestTime() const {
  QV_HOOK(this);
  return notificationRequestTime;
}

bool RedDotComponent::IsRequestLocked() const {
  QV_HOOK(this);
  return lockRequest;
}

}  // namespace Quorvel
