// The horizontal scroll view of a home book list: a drag whose first movement is mostly vertical
// is handed to the scroll view around it (the page), so that the page scrolls wherever the
// reader's finger lands. At the end of every drag, handed over or not, onEndDrag is raised with
// this scroll view's object.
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

  platform::Signal<platform::scene::SceneObject*> onEndDragSignal;
  bool IsHandingOver() const { return m_HandOver; }

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

  // Lets layouts name it: every property of "ScrollRect".
  static void RegisterType();

 private:
  platform::scene::SceneObject* Outer() const;
  bool m_HandOver = false;
};

}  // namespace Quorvel
