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

platform::widgets::ScrollRect* DropTransferScrollRect::Outer() const {
  QV_HOOK(this);
  for (platform::scene::SceneObject* o = object().parent(); o != nullptr; o = o->parent())
    if (auto* scroll = o->getComponent<platform::widgets::ScrollRect>()) return scroll;
  return nullptr;
}

void DropTransferScrollRect::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  m_HandOver = std::fabs(event.delta.y) > std::fabs(event.delta.x) && Outer() != nullptr;
  if (m_HandOver) {
    Outer()->onBeginDrag(event);
    return;
  }
  ScrollRect::onBeginDrag(event);
}

void DropTransferScrollRect::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (m_HandOver) {
    if (platform::widgets::ScrollRect* outer = Outer()) outer->onDrag(event);
    return;
  }
  ScrollRect::onDrag(event);
}

void DropTransferScrollRect::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (m_HandOver) {
    if (platform::widgets::ScrollRect* outer = Outer()) outer->onEndDrag(event);
  } else {
    ScrollRect::onEndDrag(event);
  }
  m_HandOver = false;
  onEndDragSignal.invoke(&object());
}

}  // namespace Quorvel
