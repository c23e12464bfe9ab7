/*
 * Drags the content of a scroll view along with the pointer and scales how far it may stretch past
 * its edges.
 */
#include "ui/MyScrollRect.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void MyScrollRect::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (!m_Dragging || event.button != platform::input::PointerButton::Primary || !isActive()) return;
  platform::scene::Vec2 local;
  if (!screenToView(event.position, local)) return;
  updateBounds();
  platform::scene::Vec2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
  const platform::scene::Vec2 offset = CalculateOffset(position - contentObject()->rect().anchoredPosition);
  // Adding the offset puts the content back on its edge; the elastic part then lets some of the
  // stretch return. If RubberDelta gives -40 and rubberScale is 0.5, the content ends 20 past the
  // edge.
  position += offset;
  if (m_MovementType == MovementType::Elastic) {
    if (offset.x != 0.0F) position.x -= RubberDelta(offset.x, m_ViewBounds.size.x) * rubberScale;
    if (offset.y != 0.0F) position.y -= RubberDelta(offset.y, m_ViewBounds.size.y) * rubberScale;
  }
  SetContentAnchoredPosition(position);
}

void MyScrollRect::StopMovement() {
  QV_HOOK(this);
  stopMovement();
}

}  // namespace Quorvel
