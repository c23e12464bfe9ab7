// Red dots: one on/off state per notice kind. The server-side kinds are polled while the home
// screen is up (every 60 seconds the dots and the invitation tasks, every 1800 seconds the
// notifications), counted in unscaled frame time plus the time the application spent paused;
// the client-side kinds live in player-scoped settings. Every change that badges must show
// fires RedDotUpdateEventArgs.
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"

#include "proto/MessageContract.h"
#include "invite.pb.h"
#include "notify.pb.h"
#include "user.pb.h"

#include "player/ServerClock.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Quorvel {

enum class RedDotType : int {
  Achievement = 0,
  Message = 1,
  Notification = 2,
  Invite = 3,
  Bag = 4,
  Reward = 5,
  ProfileCard = 100,
  ProfileVip = 101,
};

// Badges redraw on it.
class RedDotUpdateEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("RedDotUpdateEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  void Clear() override;
};

class RedDotComponent : public platform::Component {
 public:
  RedDotComponent();
  ~RedDotComponent() override;

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

  void SetRequestState(bool isStop);
  void ForceRequestRedDot();
  bool CheckRedDotState(RedDotType type) const;
  bool CheckRedDotState(const std::vector<RedDotType>* types) const;
  void RemoveRedDot(RedDotType type, int newInfoId);
  void ShowProfileCardRedDot();
  void OnVipInfoRefresh();
  void RequestRedDot();
  void RequestNotification();
  static bool CheckRedDot(int position, std::uint64_t point);
  void UpdateRedDot();

  // The application went to the background (true) or came back (false).
  void OnApplicationPause(bool paused);

  // Answers.
  void OnGetResponse(bool success, const Proto::SCNoticeExists* reply);
  void OnInviteAnswer(bool success, const Proto::SCGetInviteActivityInfoResponse* reply);
  void OnNotificationAnswer(bool success, const Proto::SCGetNotify* reply);

  // Seconds counted toward each poll (for tests and diagnostics).
  float RequestTime() const;
  float NotificationRequestTime() const;
  bool IsRequestLocked() const;

  const std::string_view ProfileCardKey = "ProfileCardKey";
  const std::string_view LastNotificationIdKey = "LastSeeNotificationId";
  const float requestInterval = 60.0F;
  const float systemNotificationRequestInterval = 1800.0F;
  const int redDotInfoCount = 63;

 private:
  void SetState(RedDotType type, bool on);

  float requestTime = 0.0F;
  float notificationRequestTime = 0.0F;
  int lastNotificationId = -1;
  bool initLastNotificationId = false;
  bool lockRequest = true;
  std::vector<RedDotType> requestRedDotTypes;
  std::map<RedDotType, bool> redDotState;
  bool isPause = false;
  std::optional<ServerClock::TimePoint> applicationPauseTime;
  // Paused seconds already counted that the first frame after a resume may span again.
  double m_PausedSecondsToSkip = 0.0;
  int m_PauseListener = 0;
};

}  // namespace Quorvel
