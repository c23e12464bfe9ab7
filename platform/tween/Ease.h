// Easing curves: how a tween's progress (0 to 1 in time) maps to progress in value. Every curve
// gives exactly 0 at 0 and exactly 1 at 1; back and elastic curves overshoot in between.
#pragma once

#include <optional>
#include <string_view>

namespace platform::tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased progress for a time progress t (clamped to 0..1).
double evaluate(Ease ease, double t);
// The ease of a name as the designs write it ("OutCubic", "InOutBack"); none when unknown.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace platform::tween
