// The event pool: typed event arguments with a static event id, delivered to the handlers
// subscribed under that id.
//
//   class OnThingChangedEventArgs : public platform::GameEventArgs {
//    public:
//     static constexpr int EventId = platform::eventIdOf("OnThingChangedEventArgs");
//     int id() const override { return EventId; }
//     void Clear() override { value = 0; }
//     int value = 0;
//   };
//
//   auto handler = platform::EventHandler::member<&Form::OnThingChanged>(this);
//   events.Subscribe(OnThingChangedEventArgs::EventId, handler);
//   auto args = platform::ReferencePool::acquire<OnThingChangedEventArgs>();
//   args->value = 3;
//   events.Fire(this, std::move(args));   // delivered on the next dispatch()
//   events.Unsubscribe(OnThingChangedEventArgs::EventId, handler);
//
// Handlers compare by identity, never by what they do: a member handler is its object and
// member function, a free-function handler its function, and a handler built from any other
// callable gets a fresh identity that its copies share (keep the handler to unsubscribe it).
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/ReferencePool.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

namespace platform {

// Event arguments: pooled, and typed by a static event id.
class GameEventArgs : public Reference {
 public:
  virtual int id() const = 0;
};

// A stable event id from a name (FNV-1a folded to 31 bits), for the static ids of argument types.
constexpr int eventIdOf(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h & 0x7fffffffu);
}

// Who a handler is: compared to find a subscription again.
struct HandlerIdentity {
  const void* owner = nullptr;
  std::uintptr_t function = 0;
  friend bool operator==(const HandlerIdentity&, const HandlerIdentity&) = default;
};

class EventHandler {
 public:
  using Callback = std::function<void(void* sender, const GameEventArgs& e)>;
  using FreeFunction = void (*)(void* sender, const GameEventArgs& e);

  EventHandler() = default;
  // A free function: its identity is the function.
  EventHandler(FreeFunction function);  // NOLINT(google-explicit-constructor): reads naturally
  // Any other callable: gets a fresh identity, shared by the copies of this handler. (A lambda
  // that captures nothing is a free function, whose identity is its function.)
  template <class F>
    requires(std::is_invocable_v<F&, void*, const GameEventArgs&> && !std::is_convertible_v<F, FreeFunction> &&
             !std::is_same_v<std::remove_cvref_t<F>, EventHandler>)
  explicit EventHandler(F&& callable) : m_identity{&s_freshOwner, freshKey()}, m_callback(std::forward<F>(callable)) {}
  // A callable with an identity chosen by the caller (an owner and a key of its own).
  EventHandler(const void* owner, std::uintptr_t key, Callback callback);

  // A member function of an object: its identity is the object and the member function.
  template <auto Member, class T>
  static EventHandler member(T* owner) {
    return EventHandler(owner, reinterpret_cast<std::uintptr_t>(&memberTag<Member, T>),
                        [owner](void* sender, const GameEventArgs& e) { (owner->*Member)(sender, e); });
  }

  explicit operator bool() const { return static_cast<bool>(m_callback); }
  const HandlerIdentity& identity() const { return m_identity; }
  void operator()(void* sender, const GameEventArgs& e) const { m_callback(sender, e); }

  friend bool operator==(const EventHandler& a, const EventHandler& b) {
    return a.m_identity == b.m_identity;
  }

 private:
  // One distinct object per member function: its address names the member in an identity.
  template <auto Member, class T>
  static inline char memberTag = 0;

  static std::uintptr_t freshKey();
  // The owner of fresh identities: no other identity can name this object.
  static inline const char s_freshOwner = 0;

  HandlerIdentity m_identity;
  Callback m_callback;
};

// The event component: subscriptions by event id, a queue of fired events delivered by
// dispatch(), and immediate delivery by FireNow. Main thread only.
class EventComponent : public Component {
 public:
  EventComponent();
  ~EventComponent() override;

  // Subscribes a handler under an event id. An empty handler, or a handler already subscribed
  // under that id, is refused (logged, false).
  bool Subscribe(int id, const EventHandler& handler);
  // Removes the subscription of that handler identity under that id; false when there is none.
  // Safe during a dispatch: a handler removed there is not called again, not even for the event
  // being delivered.
  bool Unsubscribe(int id, const EventHandler& handler);
  // Whether that handler identity is subscribed under that id.
  bool Check(int id, const EventHandler& handler) const;
  // How many handlers are subscribed under an id.
  std::size_t Count(int id) const;

  // Queues the event; it is delivered on the next dispatch(), after the events fired before it.
  // Events fired while a dispatch delivers arrive on the dispatch after it.
  void Fire(void* sender, Ref<GameEventArgs> e);
  // Delivers the event at once, before returning.
  void FireNow(void* sender, Ref<GameEventArgs> e);

  // Delivers the events queued before this call, in fire order, and gives their arguments back
  // to the reference pool. Driven by the main loop once per frame.
  void dispatch();
  // How many fired events wait for the next dispatch.
  std::size_t queuedCount() const { return m_queue.size(); }

  void update(double elapsedSeconds, double realElapsedSeconds) override;
  // Drops queued events (their arguments go back to the pool) and every subscription.
  void shutdown() override;

 private:
  struct Slot {
    EventHandler handler;
    bool removed = false;
  };
  struct Handlers {
    std::vector<std::shared_ptr<Slot>> slots;
    bool needsCompaction = false;
  };
  struct Queued {
    void* sender;
    Ref<GameEventArgs> args;
  };

  void deliver(void* sender, const GameEventArgs& e);
  void compact();

  std::unordered_map<int, Handlers> m_handlers;
  std::deque<Queued> m_queue;
  std::vector<int> m_dirtyIds;  // ids with removed slots left in place during a delivery
  int m_deliveryDepth = 0;
};

}  // namespace platform
