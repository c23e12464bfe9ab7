// A scroll view inside another view that drags along a different axis (a horizontal book row in
// the vertical page; a vertical list in a side panel that closes with a horizontal swipe). At the
// start of each drag it decides whether the drag runs along its own axis; if not, the drag goes
// to the nearest ancestor that handles drags, and the view itself stays where it is. Owners hear
// of every drag start and end, and of the drags it hands over.
#pragma once

#include "platform/core/Signal.h"
#include "platform/scene/Cloneable.h"
#include "platform/widgets/ScrollRect.h"

namespace Quorvel {

class DropTransferScrollRect
    : public platform::scene::CloneableAs<DropTransferScrollRect, platform::widgets::ScrollRect> {
 public:
  DropTransferScrollRect() = default;
  DropTransferScrollRect(const DropTransferScrollRect& other) : CloneableAs(other) {}

  platform::Signal<platform::scene::SceneObject*> onBeginDragSignal;
  platform::Signal<platform::scene::SceneObject*> onDragSignal;
  platform::Signal<platform::scene::SceneObject*> onEndDragSignal;

  // The current drag is the ancestor's (kept until the next drag start).
  bool IsParentDrag() const { return dragStatus == 3; }
  bool IsHandingOver() const { return IsParentDrag(); }
  // 0 no drag yet, 2 the view drags itself, 3 the drag is handed over.
  int DragStatus() const { return dragStatus; }

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

  // Lets layouts name it: every property of "ScrollRect".
  static void RegisterType();

 private:
  // The nearest ancestor with a drag-start handler.
  platform::scene::SceneObject* Outer() const;
  int dragStatus = 0;
};

}  // namespace Quorvel
