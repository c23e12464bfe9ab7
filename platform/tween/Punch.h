// A punch of an object's anchored position: it is knocked by an offset and swings back to where
// it stood, the swings fading out over the duration.
//
//   auto punch = tween::punchAnchorPos(manager, button, {0, 20}, 0.5, 1, 1.0F);
#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

// The offset of a punch `progress` (0 to 1) of the way through: `vibrato` swings back after the
// knock, each back-swing `elasticity` (0 to 1) of the knock's size; nothing at either end.
scene::Vec2 punchOffset(scene::Vec2 punch, double progress, int vibrato, float elasticity);

// Punches the object from where it stands now; it rests there again at the end, or when the
// tween is completed. The tween's target is the object's rect transform.
std::shared_ptr<ValueTween<double>> punchAnchorPos(TweenManager& m, scene::SceneObject& object, scene::Vec2 punch,
                                                   double duration, int vibrato, float elasticity);

}  // namespace platform::tween
