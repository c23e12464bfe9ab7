/*
 * A scroll rectangle inside another draggable object decides at the start of each drag who gets
 * it. onBeginDrag() stores the choice in dragStatus, 2 for its own scrolling and 3 for handing
 * over, and onDrag() and onEndDrag() follow it until the next drag begins. Handed-over events go
 * to the object that Outer() finds.
 */
#include "ui/DropTransferScrollRect.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/widgets/WidgetTypes.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Quorvel {

void DropTransferScrollRect::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "DropTransferScrollRect", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        auto& added = object.addComponent<DropTransferScrollRect>();
        try {
          platform::widgets::applyScrollRectProperties(added, p, {});
        } catch (...) {
          // The half-configured component is taken off again before the exception goes on.
          object.removeComponent(added);
          throw;
        }
        return true;
      });
}

platform::scene::SceneObject* DropTransferScrollRect::Outer() const {
  QV_HOOK(this);
  // The search starts at the parent, so this component cannot find itself, and disabled handlers
  // are passed over.
  for (platform::scene::SceneObject* o = object().parent(); o != nullptr; o = o->parent())
    for (platform::scene::Component* c : o->getComponents<platform::scene::Component>())
      if (c->enabled() && dynamic_cast<platform::input::BeginDragHandler*>(c) != nullptr) return o;
  return nullptr;
}

void DropTransferScrollRect::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  const float dx = std::fabs(event.delta.x), dy = std::fabs(event.delta.y);
  // A drag is its own only if it runs mainly along an enabled axis. For a horizontal-only list a
  // delta of (3, 10) is handed over, and so is an exact diagonal, since both comparisons are
  // strict.
  const bool own = (horizontal && dx > dy) || (vertical && dx < dy);
  dragStatus = own ? 2 : 3;
  if (!own)
    if (platform::scene::SceneObject* outer = Outer())
      platform::input::execute<platform::input::BeginDragHandler>(
          outer, [&](platform::input::BeginDragHandler& h) { h.onBeginDrag(event); });
  // The base gets the begin and the end of a drag in both cases; only the moves between them
  // depend on dragStatus.
  ScrollRect::onBeginDrag(event);
  onBeginDragSignal.invoke(&object());
}

void DropTransferScrollRect::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (dragStatus == 2) {
    ScrollRect::onDrag(event);
  } else if (dragStatus == 3) {
    onDragSignal.invoke(&object());
    if (platform::scene::SceneObject* outer = Outer())
      platform::input::execute<platform::input::DragHandler>(outer,
                                                             [&](platform::input::DragHandler& h) { h.onDrag(event); });
  }
}

void DropTransferScrollRect::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (dragStatus == 3)
    if (platform::scene::SceneObject* outer = Outer())
      platform::input::execute<platform::input::EndDragHandler>(
          outer, [&](platform::input::EndDragHandler& h) { h.onEndDrag(event); });
  ScrollRect::onEndDrag(event);
  onEndDragSignal.invoke(&object());
  event.used = false;
}

}  // namespace Quorvel
