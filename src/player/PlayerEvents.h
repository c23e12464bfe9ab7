// The events of the player component: balance changes, player data updates, logins, logouts
// and the new app day. Each is taken from the reference pool and has its own event id; going
// back to the pool resets nothing, since whoever takes one sets every field.
#pragma once

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"

#include "ui/GoodsExtension.h"

namespace Quorvel {

// A balance changed: its kind and the new balance.
class BagDataUpdateEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("BagDataUpdateEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  void Clear() override;

  RewardType Type = RewardType::Star;
  int Count = 0;
};

// The player's profile changed.
class OnPlayerDataUpdateEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnPlayerDataUpdateEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  void Clear() override;

  bool IsSuccess = false;
  const void* UserData = nullptr;
};

// An account login while no account was logged in; UserData is the player's record.
class OnLoginEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnLoginEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  void Clear() override;

  bool IsFirstLogin = false;
  const void* UserData = nullptr;
};

// A logout from the outside sign-in service.
class OnLogoutEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnLogoutEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  void Clear() override;
};

// The player's VIP subscription became active. It carries nothing; the reading screens that
// offer VIP choices listen to it while they are shown.
class OnSubscriptionCompleteEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnSubscriptionCompleteEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  // One from the reference pool (a move-only handle, so it cannot pass the patch hook).
  static platform::Ref<OnSubscriptionCompleteEventArgs> Create() {
    return platform::ReferencePool::acquire<OnSubscriptionCompleteEventArgs>();
  }
  void Clear() override;
};

// Declared for listeners; nothing fires it.
class OnLoginFailureEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnLoginFailureEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  void Clear() override;
};

// A new app day began (at 05:00 of the server clock).
class OnEnterNewDayEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnEnterNewDayEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  void Clear() override;
};

}  // namespace Quorvel
