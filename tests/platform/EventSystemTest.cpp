/*
 * Drives the event system with scripted pointer input against small scenes and compares the exact
 * sequence of handler calls. A script queues presses, moves and releases; play() runs it, while
 * step() advances a single frame for state that lasts only that long. Further tests feed window
 * input and key presses directly, and look up the event system from an object in its tree.
 * Recorders share one log, so the order between objects can be checked too.
 */
#include "WidgetTestSupport.h"

#include "platform/scene/Canvas.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace widgettest;

namespace {

// Records every pointer event it gets as "name:event".
class Recorder : public scene::Component,
                 public input::PointerDownHandler,
                 public input::PointerUpHandler,
                 public input::PointerClickHandler,
                 public input::BeginDragHandler,
                 public input::DragHandler,
                 public input::EndDragHandler,
                 public input::PointerEnterHandler,
                 public input::PointerExitHandler {
 public:
  // Log and name are given by the test; the log is kept by reference and must outlive the
  // component.
  Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void onPointerDown(input::PointerEventData&) override { m_log.push_back(m_name + ":down"); }
  void onPointerUp(input::PointerEventData&) override { m_log.push_back(m_name + ":up"); }
  void onPointerClick(input::PointerEventData&) override { m_log.push_back(m_name + ":click"); }
  void onBeginDrag(input::PointerEventData&) override { m_log.push_back(m_name + ":begin"); }
  void onDrag(input::PointerEventData&) override { m_log.push_back(m_name + ":drag"); }
  void onEndDrag(input::PointerEventData&) override { m_log.push_back(m_name + ":end"); }
  void onPointerEnter(input::PointerEventData&) override { m_log.push_back(m_name + ":enter"); }
  void onPointerExit(input::PointerEventData&) override { m_log.push_back(m_name + ":exit"); }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

// Handles clicks and nothing else, so its log stays empty unless a click gets as far as this
// object.
class ClickOnly : public scene::Component, public input::PointerClickHandler {
 public:
  explicit ClickOnly(std::vector<std::string>& log) : m_log(log) {}
  void onPointerClick(input::PointerEventData&) override { m_log.push_back("click-only:click"); }

 private:
  std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(EventSystem, PressDragAndReleaseReachTheNearestHandlersInOrder) {
  Screen s;
  Log log;
  SceneObject& panel = place(s.root(), "panel", {0, 0, 400, 400});
  panel.addComponent<Recorder>(log, "panel");
  // The child has no handlers: its events go to the panel.
  place(panel, "label", {100, 100, 100, 100});
  // The press lands on the label and climbs to its parent. The move is made in two steps, giving
  // one begin and two drags.
  s.script.press({150, 150}).moveTo({150, 200}, 2).release();
  s.play();
  // The click still comes after 50 units of dragging because the panel takes both press and drag.
  // In the scroll view test below another object takes the drag, and the click is lost.
  EXPECT_EQ(log, (Log{"panel:enter", "panel:down", "panel:begin", "panel:drag", "panel:drag", "panel:up", "panel:click",
                      "panel:end", "panel:exit"}));
}

TEST(EventSystem, AClickNeedsTheSameClickHandlerUnderThePointerAtRelease) {
  Screen s;
  Log log;
  place(s.root(), "a", {0, 0, 100, 100}).addComponent<Recorder>(log, "a");
  place(s.root(), "b", {200, 0, 100, 100}).addComponent<Recorder>(log, "b");
  // Released over another object: up for the pressed one, no click.
  s.script.press({50, 50}).release().then([](input::EventSystem&) {});
  s.script.press({50, 50}).moveTo({250, 50}, 1).release();
  s.play();
  // In the second half the pointer jumps from a to b in one step. Hover changes first, so a:exit
  // and b:enter precede the drag, but drag, up and end still go to a, where the press began.
  const Log expected{"a:enter", "a:down", "a:up", "a:click", "a:exit",
                     "a:enter", "a:down", "a:exit", "b:enter", "a:begin", "a:drag", "a:up", "a:end", "b:exit"};
  EXPECT_EQ(log, expected);
}

TEST(EventSystem, ANonInteractableCanvasGroupPassesEventsToTheParentsOutsideIt) {
  Screen s;
  Log log;
  SceneObject& outer = place(s.root(), "outer", {0, 0, 400, 400});
  // The parent hears a click only if the button inside it does not take it.
  outer.addComponent<ClickOnly>(log);
  SceneObject& inner = place(outer, "inner", {0, 0, 200, 200});
  auto& button = inner.addComponent<widgets::Button>();
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  auto& group = inner.addComponent<scene::CanvasGroup>();

  s.script.tap({50, 50});
  s.play();
  EXPECT_EQ(clicks, 1);
  // The button handled the first tap, so it went no further up.
  EXPECT_TRUE(log.empty());

  group.interactable = false;
  // The tap still hits the inner object, but its button is passed over and the search for a click
  // handler continues at the parent, outside the group.
  s.script.tap({50, 50});
  s.play();
  EXPECT_EQ(clicks, 1) << "a non-interactable group blocks the button's click";
  EXPECT_EQ(log, (Log{"click-only:click"}));
  EXPECT_FALSE(button.isInteractable());

  // A group that lets raycasts through leaves the hit to what lies below.
  group.interactable = true;
  // Here the inner object is not hit at all, so the tap goes straight to the outer one and adds
  // the second log entry although the group is interactable again.
  group.blocksRaycasts = false;
  s.script.tap({50, 50});
  s.play();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.size(), 2U);
}

TEST(EventSystem, AClickAfterADragBeyondTheThresholdIsNotAClick) {
  struct Case {
    float distance;
    bool clicked;
  };
  // The limit itself counts as a drag: 9.9 is still a click, 10.0 no longer.
  for (const Case c : {Case{5.0F, true}, Case{9.9F, true}, Case{10.0F, false}, Case{60.0F, false}}) {
    SCOPED_TRACE(c.distance);
    Screen s;
    SceneObject& view = place(s.root(), "view", {0, 0, 400, 400});
    auto& scroll = view.addComponent<widgets::ScrollRect>();
    // The content starts 600 below the view, so the row at 800 appears at 200 to 300 and the press
    // at y 250 hits its middle.
    SceneObject& content = place(view, "content", {0, -600, 400, 1000}, false);
    scroll.content.set(&content);
    SceneObject& row = place(content, "row", {0, 800, 400, 100});
    int clicks = 0;
    row.addComponent<widgets::Button>().onClick.add([&] { ++clicks; });
    s.script.press({200, 250}).moveTo({200, 250 + c.distance}, 3).release();
    s.play();
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    // Only the long drag is checked for scrolling; the distances near the limit are there for the
    // click alone.
    if (c.distance > 20) {
      EXPECT_NE(content.rect().anchoredPosition.y, -600.0F) << "the drag went to the scroll view";
    }
  }
}

TEST(EventSystem, BackKeyAndPointerFlagsLastOneFrame) {
  Screen s;
  // The key is noted now and shows in the next step, for that one frame.
  s.events.pressBackKey();
  s.step();
  EXPECT_TRUE(s.events.backKeyPressed());
  s.step();
  EXPECT_FALSE(s.events.backKeyPressed());

  // Spans three frames: pressed, held and released. The pressed and released flags are each true
  // in one of them, while isPointerDown holds from the press until the release.
  s.script.press({10, 10}).wait(1).release();
  s.step();
  EXPECT_TRUE(s.events.pointerPressedThisFrame());
  EXPECT_TRUE(s.events.isPointerDown());
  s.step();
  EXPECT_FALSE(s.events.pointerPressedThisFrame());
  s.step();
  EXPECT_TRUE(s.events.pointerReleasedThisFrame());
  EXPECT_FALSE(s.events.isPointerDown());
}

TEST(EventSystem, AnObjectDestroyedWhilePressedGetsNoFurtherEvents) {
  Screen s;
  Log log;
  SceneObject& holder = place(s.root(), "holder", {0, 0, 400, 400}, false);
  SceneObject& target = place(holder, "target", {0, 0, 100, 100});
  target.addComponent<Recorder>(log, "target");
  auto& button = target.addComponent<widgets::Button>();
  // The click destroys the button's object, as closing a form does.
  button.onClick.add([&] { target.destroy(); });
  s.script.tap({50, 50});
  s.play();
  EXPECT_EQ(holder.childCount(), 0U);
  // No exit follows the click, as there is no longer an object to receive it.
  EXPECT_EQ(log, (Log{"target:enter", "target:down", "target:up", "target:click"}));

  // Destroyed between frames in the middle of a press.
  SceneObject& other = place(holder, "other", {0, 0, 100, 100});
  other.addComponent<Recorder>(log, "other");
  log.clear();
  // The script ends without a release, so the pointer stays down on the object when play()
  // returns.
  s.script.press({50, 50});
  s.play();
  other.destroy();
  // Move and release continue a press whose object is gone; the system must have let go of it, and
  // neither a drag nor an up is recorded.
  s.script.moveTo({50, 90}).release();
  s.play();
  EXPECT_EQ(log, (Log{"other:enter", "other:down"}));
}

TEST(EventSystem, WindowInputBecomesTouchesTextAndTheBackKey) {
  Screen s;
  Log log;
  place(s.root(), "panel", {0, 0, 400, 400}).addComponent<Recorder>(log, "panel");
  using render::InputEvent;
  using render::InputKind;
  // feed() returns whether the event was taken. Press and release arrive before the same step, and
  // both must be delivered in order rather than merge into nothing.
  EXPECT_TRUE(s.events.feed(InputEvent(InputKind::PointerDown, {10, 10})));
  EXPECT_TRUE(s.events.feed(InputEvent(InputKind::PointerUp, {10, 10})));
  EXPECT_TRUE(s.events.feed(InputEvent(InputKind::Back)));
  EXPECT_FALSE(s.events.feed(InputEvent(InputKind::Quit))) << "quitting is the application's";
  s.step();
  EXPECT_EQ(log, (Log{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"}));
  EXPECT_TRUE(s.events.backKeyPressed());
}

TEST(EventSystem, LetterKeysCountOutsideTypingForOneFrame) {
  Screen s;
  using render::InputEvent;
  using render::InputKind;
  InputEvent a(InputKind::Letter);
  a.text = "a";
  EXPECT_TRUE(s.events.feed(a));
  // Pressed as a capital and asked for in lower case below, so case is ignored on both sides.
  s.events.pressLetterKey('Q');
  s.step();
  EXPECT_TRUE(s.events.letterKeyPressed('a'));
  EXPECT_TRUE(s.events.letterKeyPressed('A')) << "either case names the key";
  EXPECT_TRUE(s.events.letterKeyPressed('q'));
  EXPECT_FALSE(s.events.letterKeyPressed('b'));
  EXPECT_FALSE(s.events.letterKeyPressed('1'));
  s.step();
  EXPECT_FALSE(s.events.letterKeyPressed('a')) << "a press lasts one frame";
  // While a field is edited the key is its typing, not a shortcut.
  SceneObject& field = place(s.root(), "field", {0, 0, 100, 40});
  // A selected object stands for a text field being edited, which claims the letter keys.
  s.events.setSelected(&field);
  s.events.pressLetterKey('a');
  s.step();
  EXPECT_FALSE(s.events.letterKeyPressed('a'));
  // The field stays selected but is inactive, which is enough to give the letters back.
  field.setActive(false);
  s.events.pressLetterKey('a');
  s.step();
  EXPECT_TRUE(s.events.letterKeyPressed('a')) << "a hidden field edits nothing";
}

TEST(EventSystem, AnObjectFindsTheEventSystemOfItsScreen) {
  platform::scene::SceneObject first("first"), second("second");
  platform::scene::SceneObject& deep = first.createChild("a").createChild("b");
  platform::scene::SceneObject loose("loose");
  {
    // The block limits the life of both systems, so the lookup after it runs with neither left.
    platform::input::EventSystem one(first), two(second);
    // The lookup climbs from b through a to first, the root that the system was made for.
    EXPECT_EQ(platform::input::EventSystem::of(deep), &one);
    EXPECT_EQ(platform::input::EventSystem::of(second), &two);
    // A tree without a system gives null, not the system of some other screen.
    EXPECT_EQ(platform::input::EventSystem::of(loose), nullptr);
  }
  EXPECT_EQ(platform::input::EventSystem::of(deep), nullptr) << "a destroyed system is forgotten";
}
