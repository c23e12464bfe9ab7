// Points along a quadratic Bezier curve, for icons that fly from one place to another.
#pragma once

#include "platform/scene/Math.h"

#include <vector>

namespace Quorvel {

class AnimationUtility {
 public:
  // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
  static platform::scene::Vec3 CalculateCubicBezierPoint(float t, platform::scene::Vec3 p0, platform::scene::Vec3 p1,
                                                         platform::scene::Vec3 p2);
  // segmentNum points at t = 1/segmentNum ... 1: the start itself is not among them and the last
  // is the end. No points for a count of 0 or less.
  static std::vector<platform::scene::Vec3> GetBeizerList(platform::scene::Vec3 startPoint,
                                                          platform::scene::Vec3 controlPoint,
                                                          platform::scene::Vec3 endPoint, int segmentNum);
};

}  // namespace Quorvel
