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
          object.removeComponent(added);
          throw;
        }
        return true;
      });
}

platform::scene::SceneObject* DropTransferScrollRect::Outer() const {
  QV_HOOK(this);
  for (platform::scene::SceneObject* o = object().parent(); o != nullptr; o = o->parent())
    if (o->getComponent<platform::widgets::ScrollRect>() != nullptr) return o;
  return nullptr;
}

// The scroll view around this one gets the drag, with every other drag handler of its object
// (its pull-to-refresh, say).
void DropTransferScrollRect::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  m_HandOver = std::fabs(event.delta.y) > std::fabs(event.delta.x) && Outer() != nullptr;
  if (m_HandOver) {
    platform::input::execute<platform::input::BeginDragHandler>(
        Outer(), [&](platform::input::BeginDragHandler& h) { h.onBeginDrag(event); });
    return;
  }
  ScrollRect::onBeginDrag(event);
}

void DropTransferScrollRect::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (m_HandOver) {
    platform::input::execute<platform::input::DragHandler>(Outer(),
                                                           [&](platform::input::DragHandler& h) { h.onDrag(event); });
    return;
  }
  ScrollRect::onDrag(event);
}

void DropTransferScrollRect::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (m_HandOver) {
    platform::input::execute<platform::input::EndDragHandler>(
        Outer(), [&](platform::input::EndDragHandler& h) { h.onEndDrag(event); });
  } else {
    ScrollRect::onEndDrag(event);
  }
  m_HandOver = false;
  onEndDragSignal.invoke(&object());
}

}  // namespace Quorvel
