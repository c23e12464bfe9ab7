#include "platform/tween/Punch.h"

#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::tween {

scene::Vec2 punchOffset(scene::Vec2 punch, double progress, int vibrato, float elasticity) {
  const double p = std::clamp(progress, 0.0, 1.0);
  // One half-wave for the knock and one for each swing back, shrinking linearly to the end.
  const int halves = std::max(vibrato, 0) + 1;
  const double phase = p * halves;
  const int half = std::min(static_cast<int>(phase), halves - 1);
  const double side = half % 2 == 0 ? 1.0 : -std::clamp(static_cast<double>(elasticity), 0.0, 1.0);
  const double size = std::abs(std::sin(std::numbers::pi * phase)) * (1.0 - p) * side;
  return {static_cast<float>(punch.x * size), static_cast<float>(punch.y * size)};
}

std::shared_ptr<ValueTween<double>> punchAnchorPos(TweenManager& m, scene::SceneObject& object, scene::Vec2 punch,
                                                   double duration, int vibrato, float elasticity) {
  const scene::Vec2 rest = object.rect().anchoredPosition;
  scene::SceneObject* target = &object;
  auto t = m.to<double>(
      [] { return 0.0; },
      [target, rest, punch, vibrato, elasticity](const double& progress) {
        const scene::Vec2 offset = punchOffset(punch, progress, vibrato, elasticity);
        target->rect().anchoredPosition = {rest.x + offset.x, rest.y + offset.y};
      },
      1.0, duration);
  t->setEase(Ease::Linear);
  t->setTarget(&object.rect());
  bindToObject(object, t);
  return t;
}

}  // namespace platform::tween
