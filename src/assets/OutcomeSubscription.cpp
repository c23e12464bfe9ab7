/*
 * Keeps a success and a failure handler together with their event ids, so that Unsubscribe can
 * hand back the same pairs that Subscribe registered. The component pointer doubles as the
 * subscribed flag.
 */
#include "assets/OutcomeSubscription.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void OutcomeSubscription::Subscribe(platform::EventComponent* events, int successEventId,
                                    platform::EventHandler onSuccess, int failureEventId,
                                    platform::EventHandler onFailure) {
  QV_HOOK(this, events, successEventId, onSuccess, failureEventId, onFailure);
  if (events == nullptr || Subscribed()) return;
  m_Events = events;
  m_SuccessEventId = successEventId;
  m_FailureEventId = failureEventId;
  m_OnSuccess = std::move(onSuccess);
  m_OnFailure = std::move(onFailure);
  m_Events->Subscribe(m_SuccessEventId, m_OnSuccess);
  m_Events->Subscribe(m_FailureEventId, m_OnFailure);
}

// The event component must still exist here, as it is called through the stored pointer; clearing
// that pointer permits a new Subscribe.
void OutcomeSubscription::Unsubscribe() {
  QV_HOOK(this);
  if (!Subscribed()) return;
  m_Events->Unsubscribe(m_SuccessEventId, m_OnSuccess);
  m_Events->Unsubscribe(m_FailureEventId, m_OnFailure);
  m_Events = nullptr;
}

}  // namespace Quorvel
