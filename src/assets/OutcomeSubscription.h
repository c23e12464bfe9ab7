// The two handlers a loader keeps subscribed to the success and failure events of its work
// (downloads, unzips) from its start to its end. A second subscribe while subscribed keeps the
// first pair; unsubscribing when not subscribed does nothing.
//
//   m_Outcomes.Subscribe(m_Events, platform::DownloadSuccessEventArgs::EventId,
//                        platform::EventHandler::member<&Loader::OnDownloadSuccess>(this),
//                        platform::DownloadFailureEventArgs::EventId,
//                        platform::EventHandler::member<&Loader::OnDownloadFailure>(this));
//   m_Outcomes.Unsubscribe();
#pragma once

#include "platform/framework/Event.h"

namespace Quorvel {

class OutcomeSubscription {
 public:
  // Nothing happens without an event component.
  void Subscribe(platform::EventComponent* events, int successEventId, platform::EventHandler onSuccess,
                 int failureEventId, platform::EventHandler onFailure);
  void Unsubscribe();
  bool Subscribed() const { return m_Events != nullptr; }

 private:
  platform::EventComponent* m_Events = nullptr;
  int m_SuccessEventId = 0;
  int m_FailureEventId = 0;
  platform::EventHandler m_OnSuccess;
  platform::EventHandler m_OnFailure;
};

}  // namespace Quorvel
