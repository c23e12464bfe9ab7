/*
 * Samples a curve bent by a single control point, for paths that move from one point to another.
 * GetBeizerList steps the parameter evenly and has CalculateCubicBezierPoint work out each
 * position.
 */
#include "ui/AnimationUtility.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

platform::scene::Vec3 AnimationUtility::CalculateCubicBezierPoint(float t, platform::scene::Vec3 p0,
                                                                  platform::scene::Vec3 p1,
                                                                  platform::scene::Vec3 p2) {
  QV_HOOK(t, p0, p1, p2);
  // The weights of a quadratic curve sum to 1: t = 0.5 gives 0.25, 0.5 and 0.25, so x values 0, 10
  // and 0 yield 5.
  const float u = 1.0F - t;
  const float uu = u * u;
  const float ut2 = 2.0F * u * t;
  const float tt = t * t;
  return {uu * p0.x + ut2 * p1.x + tt * p2.x, uu * p0.y + ut2 * p1.y + tt * p2.y, uu * p0.z + ut2 * p1.z + tt * p2.z};
}

std::vector<platform::scene::Vec3> AnimationUtility::GetBeizerList(platform::scene::Vec3 startPoint,
                                                                   platform::scene::Vec3 controlPoint,
                                                                   platform::scene::Vec3 endPoint, int segmentNum) {
  QV_HOOK(startPoint, controlPoint, endPoint, segmentNum);
  std::vector<platform::scene::Vec3> points;
  if (segmentNum <= 0) return points;
  points.reserve(static_cast<std::size_t>(segmentNum));
  // Starting at 1 leaves out the start point; four segments give t = 0.25, 0.5, 0.75 and 1, ending
  // on endPoint.
  for (int i = 1; i <= segmentNum; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
    points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
  }
  return points;
}

}  // namespace Quorvel
