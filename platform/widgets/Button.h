// A button: raises its click event when clicked while interactable.
#pragma once

#include "platform/core/Signal.h"
#include "platform/widgets/Selectable.h"

namespace platform::widgets {

class Button : public Selectable, public input::PointerClickHandler {
 public:
  Button() = default;
  Button(const Button& other) : Selectable(other), input::PointerClickHandler() {}
  std::unique_ptr<scene::Component> clone() const override;

  Signal<> onClick;

  void onPointerClick(input::PointerEventData& event) override;
};

}  // namespace platform::widgets
