// Clips everything drawn below its object to its rectangle.
#pragma once

#include "platform/scene/SceneObject.h"

namespace platform::scene {

class RectMask : public CopyableComponent<RectMask> {};

}  // namespace platform::scene
