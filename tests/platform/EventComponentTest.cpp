/*
 * Exercises the event component: handlers subscribe under an event id, and arguments taken from a
 * reference pool are either queued by Fire until the next dispatch or delivered at once by
 * FireNow. The handlers write into logs, so the tests compare exact delivery order. Special
 * attention goes to handlers that change the subscriptions or fire more events while one is being
 * delivered, and to arguments returning to the pool afterwards.
 */
#include "platform/framework/Event.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::EventComponent;
using platform::EventHandler;
using platform::GameEventArgs;
using platform::ReferencePool;

class TextEventArgs : public GameEventArgs {
 public:
  // The id is computed from the name at compile time, so it needs no registration but has to
  // differ between event types.
  static constexpr int EventId = platform::eventIdOf("TextEventArgs");
  int id() const override { return EventId; }
  // Emptying the text keeps a reused object from carrying old data. The counter is deliberately
  // not reset, so it adds up over the object's whole life in the pool.
  void Clear() override {
    text.clear();
    ++clears;
  }
  // The object may be a used one, so the text is set after acquiring it rather than through a
  // constructor.
  static platform::Ref<GameEventArgs> Create(std::string text) {
    auto e = ReferencePool::acquire<TextEventArgs>();
    e->text = std::move(text);
    return e;
  }
  std::string text;
  int clears = 0;
};

class OtherEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OtherEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
};

// The cast is unchecked: a handler that calls this may only be subscribed to, or fired with,
// TextEventArgs.
std::string textOf(const GameEventArgs& e) { return static_cast<const TextEventArgs&>(e).text; }

// Records what it hears, tagged with its name.
class Listener {
 public:
  // The log is held by reference and must outlive the listener; several listeners share one so
  // that their order shows.
  Listener(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  void OnText(void* /*sender*/, const GameEventArgs& e) { m_log.push_back(m_name + ":" + textOf(e)); }
  void OnOther(void* /*sender*/, const GameEventArgs& e) { m_log.push_back(m_name + ":" + textOf(e)); }

 private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

// A free function has no object to keep a log in, so it writes to this global, which SetUp empties
// because it outlives each test.
std::vector<std::string> g_freeLog;
void freeHandler(void* /*sender*/, const GameEventArgs& e) { g_freeLog.push_back("free:" + textOf(e)); }

class EventComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { g_freeLog.clear(); }
  void TearDown() override { events.shutdown(); }
  EventComponent events;
  std::vector<std::string> heard;
};

TEST_F(EventComponentTest, FireQueuesUntilDispatchAndFireNowDeliversAtOnce) {
  Listener a("a", heard);
  ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId, EventHandler::member<&Listener::OnText>(&a)));
  events.Fire(this, TextEventArgs::Create("1"));
  events.Fire(this, TextEventArgs::Create("2"));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(events.queuedCount(), 2u);

  // The immediate event overtakes the two already waiting and leaves them in the queue.
  events.FireNow(this, TextEventArgs::Create("now"));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:now"}));

  events.dispatch();
  EXPECT_EQ(heard, (std::vector<std::string>{"a:now", "a:1", "a:2"}));
  EXPECT_EQ(events.queuedCount(), 0u);
}

TEST_F(EventComponentTest, EventsFiredDuringADispatchArriveOnTheNextOneInFireOrder) {
  std::vector<std::string> order;
  // Follow-ups are fired from inside a handler, while the component is working through its queue.
  EventHandler relay([&](void* /*sender*/, const GameEventArgs& e) {
    const std::string text = textOf(e);
    order.push_back(text);
    // Only one-letter texts fire again: "a" yields "ax" and "ay", which are two letters long, so
    // the chain ends after the second round.
    if (text.size() == 1) {  // each first-round event fires two follow-ups
      events.Fire(nullptr, TextEventArgs::Create(text + "x"));
      events.Fire(nullptr, TextEventArgs::Create(text + "y"));
    }
  });
  ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId, relay));
  events.Fire(nullptr, TextEventArgs::Create("a"));
  events.Fire(nullptr, TextEventArgs::Create("b"));

  events.dispatch();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  // Two events with two follow-ups each; all four wait, since a dispatch delivers only what was
  // queued before it began.
  EXPECT_EQ(events.queuedCount(), 4u);
  events.dispatch();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "ax", "ay", "bx", "by"}));
  // Nothing was fired in the second round, so a third dispatch adds nothing to the six.
  events.dispatch();
  EXPECT_EQ(order.size(), 6u);
}

TEST_F(EventComponentTest, HandlersAreFoundAgainByIdentity) {
  Listener a("a", heard);
  Listener b("b", heard);
  EventHandler lambda([&](void*, const GameEventArgs& e) { heard.push_back("lambda:" + textOf(e)); });
  // A callable cannot be compared by its content, so its identity is made on construction and
  // shared by copies.
  const EventHandler lambdaCopy = lambda;
  const EventHandler otherLambda([&](void*, const GameEventArgs& e) { heard.push_back("other:" + textOf(e)); });

  struct Case {
    const char* what;
    EventHandler subscribed;
    EventHandler probe;
    bool same;
  };
  // The last row passes two different lambdas, yet they count as the same handler because owner &a
  // and key 7 agree. Member handlers compare by object and member together, so a change in either
  // makes another handler.
  const Case cases[] = {
      {"same object and member", EventHandler::member<&Listener::OnText>(&a),
       EventHandler::member<&Listener::OnText>(&a), true},
      {"another object, same member", EventHandler::member<&Listener::OnText>(&a),
       EventHandler::member<&Listener::OnText>(&b), false},
      {"same object, another member", EventHandler::member<&Listener::OnText>(&a),
       EventHandler::member<&Listener::OnOther>(&a), false},
      {"same free function", EventHandler(&freeHandler), EventHandler(&freeHandler), true},
      {"a copy of a callable handler", lambda, lambdaCopy, true},
      {"another callable handler", lambda, otherLambda, false},
      {"explicit owner and key", EventHandler(&a, 7, [](void*, const GameEventArgs&) {}),
       EventHandler(&a, 7, [](void*, const GameEventArgs&) {}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId, c.subscribed));
    EXPECT_EQ(events.Check(TextEventArgs::EventId, c.probe), c.same);
    EXPECT_EQ(events.Unsubscribe(TextEventArgs::EventId, c.probe), c.same);
    EXPECT_EQ(events.Count(TextEventArgs::EventId), c.same ? 0u : 1u);
    // Where the probe did not match, the real handler is still subscribed and has to go before the
    // next case; where it did, this finds nothing.
    events.Unsubscribe(TextEventArgs::EventId, c.subscribed);
    EXPECT_EQ(events.Count(TextEventArgs::EventId), 0u);
  }

  // Unsubscribing under another id finds nothing and leaves the subscription.
  ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId, lambda));
  EXPECT_FALSE(events.Unsubscribe(OtherEventArgs::EventId, lambda));
  events.FireNow(nullptr, TextEventArgs::Create("still"));
  EXPECT_EQ(heard, (std::vector<std::string>{"lambda:still"}));
}

TEST_F(EventComponentTest, RefusesEmptyAndDuplicateHandlers) {
  platform::log::Capture capture;
  EXPECT_FALSE(events.Subscribe(TextEventArgs::EventId, EventHandler()));
  EXPECT_TRUE(capture.contains("Event handler is invalid."));
  EXPECT_TRUE(events.Subscribe(TextEventArgs::EventId, EventHandler(&freeHandler)));
  EXPECT_FALSE(events.Subscribe(TextEventArgs::EventId, EventHandler(&freeHandler)));
  EXPECT_TRUE(events.Subscribe(OtherEventArgs::EventId, EventHandler(&freeHandler)));  // other id: fine
  // A single entry in the log shows that the refused duplicate was not added after all.
  events.FireNow(nullptr, TextEventArgs::Create("once"));
  EXPECT_EQ(g_freeLog, (std::vector<std::string>{"free:once"}));
  // Null arguments are dropped on Fire, so a dispatch never meets them.
  events.Fire(nullptr, nullptr);
  EXPECT_EQ(events.queuedCount(), 0u);
}

TEST_F(EventComponentTest, UnsubscribingDuringADispatchTakesEffectAtOnce) {
  Listener later("later", heard);
  const EventHandler laterHandler = EventHandler::member<&Listener::OnText>(&later);
  // Declared empty and assigned afterwards, because the lambda captures the variable itself in
  // order to unsubscribe it. The subscribed copy shares its identity, so the removal finds it.
  EventHandler selfRemoving;
  selfRemoving = EventHandler([&](void*, const GameEventArgs& e) {
    heard.push_back("self:" + textOf(e));
    events.Unsubscribe(TextEventArgs::EventId, selfRemoving);
  });
  const EventHandler remover([&](void*, const GameEventArgs& e) {
    heard.push_back("remover:" + textOf(e));
    events.Unsubscribe(TextEventArgs::EventId, laterHandler);
  });
  Listener added("added", heard);
  // Keeps the second event from trying to subscribe the same handler again.
  bool addOnce = true;
  const EventHandler adder([&](void*, const GameEventArgs&) {
    if (addOnce) events.Subscribe(TextEventArgs::EventId, EventHandler::member<&Listener::OnText>(&added));
    addOnce = false;
  });

  // Handlers are called in the order they subscribe, and the result depends on it: remover has to
  // run before later for the removal to show within the same event.
  ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId, selfRemoving));
  ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId, remover));
  ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId, adder));
  ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId, laterHandler));

  events.Fire(nullptr, TextEventArgs::Create("1"));
  events.Fire(nullptr, TextEventArgs::Create("2"));
  events.dispatch();
  // "later" was removed before its turn; "added" joined during event 1 and hears event 2 only;
  // "self" removed itself while handling event 1.
  EXPECT_EQ(heard, (std::vector<std::string>{"self:1", "remover:1", "remover:2", "added:2"}));
  EXPECT_EQ(events.Count(TextEventArgs::EventId), 3u);  // remover, adder, added
  EXPECT_FALSE(events.Check(TextEventArgs::EventId, laterHandler));
}

TEST_F(EventComponentTest, ArgumentsGoBackToThePoolClearedEvenWhenAHandlerThrows) {
  // Other tests use the same argument type, so the pool is emptied for the counts below to start
  // from zero.
  ReferencePool::clearAll();
  platform::log::Capture capture;
  std::vector<std::string> texts;
  // The throwing handler comes first, so the second one hearing both events proves that an
  // exception is logged and does not end the delivery.
  ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId,
                               EventHandler([](void*, const GameEventArgs&) { throw std::runtime_error("boom"); })));
  ASSERT_TRUE(events.Subscribe(TextEventArgs::EventId,
                               EventHandler([&](void*, const GameEventArgs& e) { texts.push_back(textOf(e)); })));
  events.Fire(nullptr, TextEventArgs::Create("queued"));
  events.dispatch();
  events.FireNow(nullptr, TextEventArgs::Create("now"));
  EXPECT_EQ(texts, (std::vector<std::string>{"queued", "now"}));
  EXPECT_TRUE(capture.contains("boom"));

  const auto info = ReferencePool::info<TextEventArgs>();
  // Nothing is still checked out, although a handler threw during both deliveries.
  EXPECT_EQ(info.usingCount, 0u);
  EXPECT_EQ(info.addCount, 1u);  // the second event reused the first one's arguments
  auto reused = ReferencePool::acquire<TextEventArgs>();
  EXPECT_TRUE(reused->text.empty());
  // One object made two trips through the pool, as "queued" and as "now", and was cleared once for
  // each.
  EXPECT_EQ(reused->clears, 2);
}

TEST_F(EventComponentTest, SenderReachesHandlersAndUpdateDispatches) {
  // Only the address of this variable matters: the sender is an untyped pointer that must arrive
  // unchanged.
  int owner = 0;
  void* seen = nullptr;
  ASSERT_TRUE(events.Subscribe(OtherEventArgs::EventId,
                               EventHandler([&](void* sender, const GameEventArgs&) { seen = sender; })));
  events.Fire(&owner, ReferencePool::acquire<OtherEventArgs>());
  // update() does the dispatch in normal running, so the queued event arrives without an explicit
  // call.
  events.update(0.016, 0.016);
  EXPECT_EQ(seen, &owner);
}

}  // namespace
