#include "ui/MyScrollRect.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void MyScrollRect::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (!m_dragging || event.button != platform::input::PointerButton::Primary || !isActive()) return;
  platform::scene::Vec2 local;
  if (!screenToView(event.position, local)) return;
  updateBounds();
  platform::scene::Vec2 position = m_contentStartPosition + (local - m_pointerStartLocalCursor);
  const platform::scene::Vec2 offset = calculateOffset(position - contentObject()->rect().anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0.0F) position.x -= rubberDelta(offset.x, m_viewBounds.size.x) * rubberScale;
    if (offset.y != 0.0F) position.y -= rubberDelta(offset.y, m_viewBounds.size.y) * rubberScale;
  }
  setContentAnchoredPosition(position);
}

void MyScrollRect::StopMovement() {
  QV_HOOK(this);
  stopMovement();
}

}  // namespace Quorvel
