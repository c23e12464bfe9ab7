// Pointer events and the interfaces of the components that handle them. A component takes an
// event by also deriving from the handler interface; the event system finds the nearest object,
// from the one under the pointer upwards, with an active, enabled component that handles it, and
// calls every such component on that object.
//
//   class Knob : public scene::Component, public input::DragHandler {
//     void onDrag(input::PointerEventData& e) override { ... e.delta ... }
//   };
#pragma once

#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace platform::input {

class EventSystem;

enum class PointerButton { Primary = 0, Secondary = 1, Middle = 2 };

// One pointer (a touch or the mouse) from its press to its release. Positions are in screen
// units (the scene's root space, lower-left at 0).
struct PointerEventData {
  EventSystem* system = nullptr;
  int pointerId = 0;
  PointerButton button = PointerButton::Primary;
  scene::Vec2 position;       // now
  scene::Vec2 delta;          // since the previous event of this pointer
  scene::Vec2 pressPosition;  // at the press
  scene::Vec2 scrollDelta;    // of a scroll event: y > 0 when the wheel turns up (away from the reader)
  // The object under the pointer now (the object of the topmost raycast target).
  scene::SceneObject* pointerCurrent = nullptr;
  // The object under the pointer at the press.
  scene::SceneObject* rawPointerPress = nullptr;
  // The object that took the press (its down handler, or else its click handler); cleared when
  // a drag of another object begins.
  scene::SceneObject* pointerPress = nullptr;
  // The click handler found at the press.
  scene::SceneObject* pointerClick = nullptr;
  // The drag handler found at the press.
  scene::SceneObject* pointerDrag = nullptr;
  // Objects the pointer is over, deepest first (they had an enter event).
  std::vector<scene::SceneObject*> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  // Set by a handler that consumed the event (handlers that pass drags on clear it).
  bool used = false;
};

// Keys that editing a text takes; text itself arrives as UTF-8.
enum class Key { Backspace, Delete, Left, Right, Home, End, Enter };

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& event) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& event) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& event) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& event) = 0;
};
// Sent to the drag handler at the press, before any drag begins.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& event) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& event) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& event) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& event) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScroll(PointerEventData& event) = 0;
};
// The selected object (an input field being edited) hears when it gains and loses selection.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void onSelect() = 0;
};
class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  virtual void onDeselect() = 0;
};
// Text typed while the object is selected.
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void onTextInput(std::string_view utf8) = 0;
  virtual void onKey(Key key) = 0;
};

// The components of an object that handle H and are active and enabled, in the order added.
template <class H>
std::vector<H*> handlersOn(const scene::SceneObject& object) {
  std::vector<H*> out;
  for (scene::Component* c : object.getComponents<scene::Component>())
    if (auto* h = dynamic_cast<H*>(c); h != nullptr && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

// Whether pointer events may reach the object: no canvas group above it is non-interactable.
bool acceptsPointer(const scene::SceneObject& object);

// The nearest object, from start upwards, that handles H and accepts the pointer; none when
// there is none. Objects under a non-interactable canvas group are passed over.
template <class H>
scene::SceneObject* findHandlerObject(scene::SceneObject* start) {
  for (scene::SceneObject* o = start; o != nullptr; o = o->parent())
    if (!handlersOn<H>(*o).empty() && acceptsPointer(*o)) return o;
  return nullptr;
}

// The first handler of H at or above start (as findHandlerObject), or none: for components that
// pass events on to an enclosing handler.
template <class H>
H* findHandler(scene::SceneObject* start) {
  scene::SceneObject* o = findHandlerObject<H>(start);
  return o != nullptr ? handlersOn<H>(*o).front() : nullptr;
}

// Calls fn on every handler of H on the object; answers whether there was one. A handler that
// an earlier one removed or disabled is skipped.
template <class H, class Fn>
bool execute(scene::SceneObject* object, Fn&& fn) {
  if (object == nullptr) return false;
  const auto handlers = handlersOn<H>(*object);
  for (std::size_t i = 0; i < handlers.size(); ++i) {
    if (i > 0) {
      const auto now = handlersOn<H>(*object);
      if (std::find(now.begin(), now.end(), handlers[i]) == now.end()) continue;
    }
    fn(*handlers[i]);
  }
  return !handlers.empty();
}

}  // namespace platform::input
