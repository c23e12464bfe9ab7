/*
 * Turns a tween that merely runs from 0 to 1 into a decaying knock of an object's position or a
 * wobble of its rotation. The offset and angle functions depend on nothing but their arguments;
 * the tween makers read the resting pose once and then write rest plus offset at each render, so
 * no error builds up from frame to frame. Both bind the tween to the object, whose address the
 * setters keep.
 */
#include "platform/tween/Punch.h"

#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform::tween {

scene::Vec2 punchOffset(scene::Vec2 punch, double progress, int vibrato, float elasticity) {
  const double p = std::clamp(progress, 0.0, 1.0);
  // One half-wave for the knock and one for each swing back, shrinking linearly to the end.
  const int halves = std::max(vibrato, 0) + 1;
  const double phase = p * halves;
  // At progress 1 the phase equals halves, one past the last index, hence the cap. With vibrato 1,
  // elasticity 1 and punch y 20, progress 0.25 gives phase 0.5 and y 15; progress 0.75 gives phase
  // 1.5, a back-swing, and y -5.
  const int half = std::min(static_cast<int>(phase), halves - 1);
  const double side = half % 2 == 0 ? 1.0 : -std::clamp(static_cast<double>(elasticity), 0.0, 1.0);
  const double size = std::abs(std::sin(std::numbers::pi * phase)) * (1.0 - p) * side;
  return {static_cast<float>(punch.x * size), static_cast<float>(punch.y * size)};
}

std::shared_ptr<ValueTween<double>> punchAnchorPos(TweenManager& m, scene::SceneObject& object, scene::Vec2 punch,
                                                   double duration, int vibrato, float elasticity) {
  // Read at the call, not when the tween starts, so a delay set later does not change the resting
  // place.
  const scene::Vec2 rest = object.rect().anchoredPosition;
  scene::SceneObject* target = &object;
  auto t = m.to<double>(
      [] { return 0.0; },
      [target, rest, punch, vibrato, elasticity](const double& progress) {
        const scene::Vec2 offset = punchOffset(punch, progress, vibrato, elasticity);
        target->rect().anchoredPosition = {rest.x + offset.x, rest.y + offset.y};
      },
      1.0, duration);
  // Replaces the manager's default ease: the tweened value must equal the elapsed share of time,
  // as the swings are shaped in punchOffset.
  t->setEase(Ease::Linear);
  t->setTarget(&object.rect());
  bindToObject(object, t);
  return t;
}

float shakeAngle(float strength, double progress, double duration, int vibrato, float randomness, bool fadeOut) {
  const double p = std::clamp(progress, 0.0, 1.0);
  // Vibrato 10 over 0.5 seconds gives 5 swings; a product that rounds to 0 still gives one.
  const int swings = std::max(1, static_cast<int>(std::lround(std::max(vibrato, 0) * std::max(duration, 0.0))));
  const double phase = p * swings;
  const int swing = std::min(static_cast<int>(phase), swings - 1);
  // A fixed sequence of sizes per swing: 1 less up to randomness/180 of the strength.
  std::uint32_t seed = 2463534242U ^ static_cast<std::uint32_t>(swing * 2654435761U);
  seed ^= seed << 13;
  seed ^= seed >> 17;
  seed ^= seed << 5;
  const double spread = std::clamp(static_cast<double>(randomness), 0.0, 180.0) / 180.0;
  // Randomness 90 makes spread 0.5, so a swing keeps between 0.75 and 1 of the strength; at 180 it
  // keeps at least half.
  const double size = 1.0 - spread * 0.5 * (static_cast<double>(seed % 1000U) / 999.0);
  const double fade = fadeOut ? 1.0 - p : 1.0;
  const double side = swing % 2 == 0 ? 1.0 : -1.0;
  return static_cast<float>(strength * size * fade * side * std::abs(std::sin(std::numbers::pi * phase)));
}

std::shared_ptr<ValueTween<double>> shakeRotation(TweenManager& m, scene::SceneObject& object, float strength,
                                                  double duration, int vibrato, float randomness, bool fadeOut) {
  const float rest = object.rect().localRotation;
  scene::SceneObject* target = &object;
  auto t = m.to<double>(
      [] { return 0.0; },
      [target, rest, strength, duration, vibrato, randomness, fadeOut](const double& progress) {
        target->rect().localRotation = rest + shakeAngle(strength, progress, duration, vibrato, randomness, fadeOut);
      },
      1.0, duration);
  t->setEase(Ease::Linear);
  t->setTarget(&object.rect());
  bindToObject(object, t);
  return t;
}

}  // namespace platform::tween
