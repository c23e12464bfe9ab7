/*
 * Copies a button without its click listeners, and raises a click just for the primary pointer
 * button while enabled and interactable.
 */
#include "platform/widgets/Button.h"

namespace platform::widgets {

std::unique_ptr<scene::Component> Button::clone() const {
  auto c = std::make_unique<Button>(*this);
  copyBaseTo(*c);
  return c;
}

void Button::onPointerClick(input::PointerEventData& event) {
  if (event.button != input::PointerButton::Primary || !isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

}  // namespace platform::widgets
