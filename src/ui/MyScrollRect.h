// A scroll view whose elastic over-stretch while dragging is multiplied by rubberScale (1 gives
// the plain rubber band, smaller values a stiffer one, larger values a looser one). Everything
// else is the scroll view's own behaviour.
#pragma once

#include "platform/scene/Cloneable.h"
#include "platform/widgets/ScrollRect.h"

namespace Quorvel {

class MyScrollRect : public platform::scene::CloneableAs<MyScrollRect, platform::widgets::ScrollRect> {
 public:
  MyScrollRect() = default;
  MyScrollRect(const MyScrollRect&) = default;

  float rubberScale = 1.0F;

  void onDrag(platform::input::PointerEventData& event) override;
  void StopMovement();
};

}  // namespace Quorvel
