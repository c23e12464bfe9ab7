/*
 * Delivers events to the handlers subscribed under their id, at once through FireNow or from a
 * queue through dispatch; both end in deliver. Since handlers may subscribe, unsubscribe or fire
 * while deliver walks the slots, removal during a delivery only marks a slot. m_deliveryDepth
 * counts nested deliveries, and compact erases the marked slots when the outermost one ends.
 */
#include "platform/framework/Event.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace platform {

EventHandler::EventHandler(FreeFunction function)
    : m_identity{nullptr, reinterpret_cast<std::uintptr_t>(function)} {
  // A null function leaves the callback empty, so the handler tests false and Subscribe refuses
  // it.
  if (function != nullptr) m_callback = function;
}

EventHandler::EventHandler(const void* owner, std::uintptr_t key, Callback callback)
    : m_identity{owner, key}, m_callback(std::move(callback)) {}

std::uintptr_t EventHandler::freshKey() {
  static std::atomic<std::uintptr_t> next{1};
  // Only uniqueness matters here, no ordering with other memory, so a relaxed increment is enough.
  return next.fetch_add(1, std::memory_order_relaxed);
}

EventComponent::EventComponent() = default;
EventComponent::~EventComponent() = default;

bool EventComponent::Subscribe(int id, const EventHandler& handler) {
  if (!handler) {
    log::error("Event handler is invalid.");
    return false;
  }
  // Check skips slots marked as removed, so a handler that was unsubscribed during a delivery can
  // be subscribed again in that same delivery.
  if (Check(id, handler)) {
    log::error("Event '" + std::to_string(id) + "' already has this handler.");
    return false;
  }
  m_handlers[id].slots.push_back(std::make_shared<Slot>(Slot{handler, false}));
  return true;
}

bool EventComponent::Unsubscribe(int id, const EventHandler& handler) {
  auto it = m_handlers.find(id);
  if (it == m_handlers.end()) return false;
  auto& slots = it->second.slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = *slots[i];
    if (slot.removed || !(slot.handler == handler)) continue;
    slot.removed = true;
    if (m_deliveryDepth > 0) {
      // indices must stay put while a delivery walks them
      if (!it->second.needsCompaction) m_dirtyIds.push_back(id);
      it->second.needsCompaction = true;
    } else {
      slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
      if (slots.empty()) m_handlers.erase(it);
    }
    return true;
  }
  return false;
}

bool EventComponent::Check(int id, const EventHandler& handler) const {
  auto it = m_handlers.find(id);
  if (it == m_handlers.end()) return false;
  return std::any_of(it->second.slots.begin(), it->second.slots.end(),
                     [&](const std::shared_ptr<Slot>& s) { return !s->removed && s->handler == handler; });
}

std::size_t EventComponent::Count(int id) const {
  auto it = m_handlers.find(id);
  if (it == m_handlers.end()) return 0;
  return static_cast<std::size_t>(std::count_if(it->second.slots.begin(), it->second.slots.end(),
                                                [](const std::shared_ptr<Slot>& s) { return !s->removed; }));
}

void EventComponent::Fire(void* sender, Ref<GameEventArgs> e) {
  if (!e) {
    log::error("Event is invalid.");
    return;
  }
  m_queue.push_back(Queued{sender, std::move(e)});
}

void EventComponent::FireNow(void* sender, Ref<GameEventArgs> e) {
  if (!e) {
    log::error("Event is invalid.");
    return;
  }
  deliver(sender, *e);
  // e goes back to the reference pool here
}

void EventComponent::dispatch() {
  // Only what was queued before this call: handlers that fire again queue for the next dispatch.
  std::size_t pending = m_queue.size();
  // With 3 events queued and 2 more fired by handlers, 3 are delivered and 2 wait. The empty check
  // covers a handler that calls shutdown, which clears the queue below the count.
  while (pending-- > 0 && !m_queue.empty()) {
    // Taken out of the queue first, because handlers may push to it or clear it while the event is
    // being delivered.
    Queued event = std::move(m_queue.front());
    m_queue.pop_front();
    deliver(event.sender, *event.args);
  }
}

void EventComponent::update(double /*elapsedSeconds*/, double /*realElapsedSeconds*/) { dispatch(); }

void EventComponent::shutdown() {
  m_queue.clear();
  if (m_deliveryDepth == 0) {
    m_handlers.clear();
  } else {
    // Inside a delivery the slots must stay in place, so each is marked instead; the running
    // deliver skips them and compact erases them at the end.
    for (auto& [id, handlers] : m_handlers) {
      for (auto& slot : handlers.slots) slot->removed = true;
      if (!handlers.needsCompaction) m_dirtyIds.push_back(id);
      handlers.needsCompaction = true;
    }
  }
}

void EventComponent::deliver(void* sender, const GameEventArgs& e) {
  const int id = e.id();
  auto it = m_handlers.find(id);
  if (it == m_handlers.end()) return;
  ++m_deliveryDepth;
  // Handlers subscribed during this delivery are appended past `count` and wait for the next
  // event; removed ones are marked and skipped. Each slot is held while its handler runs, so a
  // handler may unsubscribe itself.
  const std::size_t count = it->second.slots.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto found = m_handlers.find(id);  // a handler may have changed the map
    if (found == m_handlers.end() || i >= found->second.slots.size()) break;
    // The shared pointer keeps the slot valid even if a subscription made by the handler
    // reallocates the vector.
    std::shared_ptr<Slot> slot = found->second.slots[i];
    if (slot->removed) continue;
    try {
      slot->handler(sender, e);
    } catch (const std::exception& ex) {
      log::error("Event '" + std::to_string(id) + "' handler failed: " + ex.what());
    } catch (...) {
      log::error("Event '" + std::to_string(id) + "' handler failed.");
    }
  }
  // Exceptions are caught per handler, so one failure neither stops the others nor skips this
  // decrement. Inner deliveries leave the slots alone, as an outer one may still be walking them
  // by index.
  if (--m_deliveryDepth == 0) compact();
}

void EventComponent::compact() {
  for (int id : m_dirtyIds) {
    auto it = m_handlers.find(id);
    if (it == m_handlers.end()) continue;
    std::erase_if(it->second.slots, [](const std::shared_ptr<Slot>& s) { return s->removed; });
    it->second.needsCompaction = false;
    // An id without handlers loses its map entry, as in Unsubscribe.
    if (it->second.slots.empty()) m_handlers.erase(it);
  }
  m_dirtyIds.clear();
}

}  // namespace platform
