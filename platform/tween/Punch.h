// A punch of an object's anchored position: it is knocked by an offset and swings back to where
// it stood, the swings fading out over the duration. A rotation shake turns an object back and
// forth about the axis facing the viewer, each swing's size drawn within `randomness` degrees of
// the strength (from a fixed seed, so every run shakes alike).
//
//   auto punch = tween::punchAnchorPos(manager, button, {0, 20}, 0.5, 1, 1.0F);
//   auto shake = tween::shakeRotation(manager, badge, 15.0F, 1.0, 10, 90.0F, true);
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

// The angle (degrees) of a shake `progress` (0 to 1) of the way through: `vibrato` swings a
// second of duration, alternating sides; with `fadeOut` they shrink to nothing at the end; 0 at
// both ends.
float shakeAngle(float strength, double progress, double duration, int vibrato, float randomness, bool fadeOut);

// Shakes the object's rotation from where it stands; it rests there again at the end.
std::shared_ptr<ValueTween<double>> shakeRotation(TweenManager& m, scene::SceneObject& object, float strength,
                                                  double duration, int vibrato, float randomness, bool fadeOut);

}  // namespace platform::tween
