// One owner's event subscriptions, removable in one call. Pooled: owners call UnSubscribeAll
// before giving a subscriber back, and the pool's Clear unsubscribes whatever is still held, so
// that no handler outlives its owner's use of the subscriber.
#pragma once

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"

#include <map>

namespace Quorvel {

class EventSubscriber : public platform::Reference {
 public:
  // A subscriber from the reference pool with its owner set. The caller owns it (wrap it in a
  // platform::Ref to give it back to the pool).
  static EventSubscriber* Create(const void* owner);

  // Throws std::invalid_argument "Event handler is invalid." for an empty handler.
  void Subscribe(int id, const platform::EventHandler& handler);
  // Throws std::invalid_argument "Event '<id>' not exists specified handler." when the pair
  // was never subscribed through this subscriber.
  void UnSubscribe(int id, const platform::EventHandler& handler);
  void UnSubscribeAll();
  // Unsubscribes what it still holds, then forgets the owner.
  void Clear() override;

  const void* Owner() const { return m_Owner; }
  std::size_t Count() const { return dicEventHandler.size(); }

 private:
  std::multimap<int, platform::EventHandler> dicEventHandler;
  const void* m_Owner = nullptr;
};

}  // namespace Quorvel
