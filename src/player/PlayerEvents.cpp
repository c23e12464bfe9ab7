/*
 * Gives the player events their event ids and their return to the reference pool. Each Id() hands
 * back the same EventId constant as the inline id() override in the header, so the two must stay
 * equal. Each Clear() holds only the patch hook, so a pooled object keeps its old field values
 * until the next sender overwrites them.
 */
#include "player/PlayerEvents.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

int BagDataUpdateEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void BagDataUpdateEventArgs::Clear() { QV_HOOK(this); }

int OnPlayerDataUpdateEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void OnPlayerDataUpdateEventArgs::Clear() { QV_HOOK(this); }

int OnLoginEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void OnLoginEventArgs::Clear() { QV_HOOK(this); }

int OnLogoutEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void OnLogoutEventArgs::Clear() { QV_HOOK(this); }

int OnSubscriptionCompleteEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void OnSubscriptionCompleteEventArgs::Clear() { QV_HOOK(this); }

int OnLoginFailureEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void OnLoginFailureEventArgs::Clear() { QV_HOOK(this); }

int OnEnterNewDayEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void OnEnterNewDayEventArgs::Clear() { QV_HOOK(this); }

}  // namespace Quorvel
