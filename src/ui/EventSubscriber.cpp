/*
 * Keeps a record of each handler an owner subscribes and passes the calls on to the game's event
 * component, so that the whole set can be removed later without the owner listing it again.
 */
#include "ui/EventSubscriber.h"

#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"

#include <stdexcept>
#include <string>

namespace Quorvel {

EventSubscriber* EventSubscriber::Create(const void* owner) {
  QV_HOOK(owner);
  EventSubscriber* subscriber = platform::ReferencePool::acquire<EventSubscriber>().release();
  subscriber->m_Owner = owner;
  return subscriber;
}

void EventSubscriber::Subscribe(int id, const platform::EventHandler& handler) {
  QV_HOOK(this, id, handler);
  if (!handler) throw std::invalid_argument("Event handler is invalid.");
  // Recorded even when there is no event component. The same pair may be added twice and then
  // takes two UnSubscribe calls to remove.
  dicEventHandler.emplace(id, handler);
  if (platform::EventComponent* events = GameEntry::Event()) events->Subscribe(id, handler);
}

void EventSubscriber::UnSubscribe(int id, const platform::EventHandler& handler) {
  QV_HOOK(this, id, handler);
  auto [first, last] = dicEventHandler.equal_range(id);
  for (auto it = first; it != last; ++it) {
    if (it->second == handler) {
      // One matching entry goes per call; erasing invalidates the iterator, so the loop must not
      // continue.
      dicEventHandler.erase(it);
      if (platform::EventComponent* events = GameEntry::Event()) events->Unsubscribe(id, handler);
      return;
    }
  }
  throw std::invalid_argument("Event '" + std::to_string(id) + "' not exists specified handler.");
}

void EventSubscriber::UnSubscribeAll() {
  QV_HOOK(this);
  // Without an event component the record is still emptied.
  platform::EventComponent* events = GameEntry::Event();
  for (const auto& [id, handler] : dicEventHandler)
    if (events != nullptr) events->Unsubscribe(id, handler);
  dicEventHandler.clear();
}

void EventSubscriber::Clear() {
  QV_HOOK(this);
  // Forgetting without unsubscribing would leave handlers at the event component that point at
  // an owner gone back to its pool: what is still held is unsubscribed first.
  UnSubscribeAll();
  m_Owner = nullptr;
}

}  // namespace Quorvel
