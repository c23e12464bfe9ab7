/*
 * Stores a rectangle as a start corner plus a signed width and height, and works out its edges on
 * demand. A negative size is allowed: the edge getters sort the two ends, and the point test, the
 * overlap test and the point listing go through them. Minimum edges count as inside, maximum edges
 * as outside.
 */
#include "assets/MRectInt.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {

int MRectInt::originGUID = 0;

// The corner-and-size constructor delegates here, so it too takes one guid from the shared
// counter.
MRectInt::MRectInt(int x, int y, int width, int height)
    : m_XMin(x), m_Guid(originGUID++), m_YMin(y), m_Width(width), m_Height(height) {}

MRectInt::MRectInt(MVector2Int position, MVector2Int size) : MRectInt(position.x, position.y, size.x, size.y) {}

// With x 5 and width -3 the stored ends are 5 and 2, so this gives 2 and xMax gives 5.
int MRectInt::xMin() const {
  QV_HOOK(this);
  return std::min(m_XMin, m_XMin + m_Width);
}

int MRectInt::yMin() const {
  QV_HOOK(this);
  return std::min(m_YMin, m_YMin + m_Height);
}

int MRectInt::xMax() const {
  QV_HOOK(this);
  return std::max(m_XMin, m_XMin + m_Width);
}

int MRectInt::yMax() const {
  QV_HOOK(this);
  return std::max(m_YMin, m_YMin + m_Height);
}

std::pair<float, float> MRectInt::center() const {
  QV_HOOK(this);
  return {static_cast<float>(m_XMin) + static_cast<float>(m_Width) / 2.0F,
          static_cast<float>(m_YMin) + static_cast<float>(m_Height) / 2.0F};
}

void MRectInt::set_xMin(int value) {
  QV_HOOK(this, value);
  // The old maximum must be read before m_XMin moves, since xMax is derived from it. From x 2,
  // width 3, a new minimum of 4 gives width 5 - 4 = 1.
  const int oldMax = xMax();
  m_XMin = value;
  m_Width = oldMax - m_XMin;
}

void MRectInt::set_yMin(int value) {
  QV_HOOK(this, value);
  const int oldMax = yMax();
  m_YMin = value;
  m_Height = oldMax - m_YMin;
}

void MRectInt::set_xMax(int value) {
  QV_HOOK(this, value);
  m_Width = value - m_XMin;
}

void MRectInt::set_yMax(int value) {
  QV_HOOK(this, value);
  m_Height = value - m_YMin;
}

void MRectInt::SetMinMax(MVector2Int minPosition, MVector2Int maxPosition) {
  QV_HOOK(this, minPosition, maxPosition);
  m_XMin = minPosition.x;
  m_YMin = minPosition.y;
  m_Width = maxPosition.x - m_XMin;
  m_Height = maxPosition.y - m_YMin;
}

// Moves the start corner into the bounds first, then cuts the size to the room left from there. In
// bounds 0 to 10, x 8 with width 5 keeps x 8 and gets width 2.
void MRectInt::ClampToBounds(const MRectInt& bounds) {
  QV_HOOK(this, bounds);
  m_XMin = std::max(std::min(bounds.xMax(), m_XMin), bounds.xMin());
  m_YMin = std::max(std::min(bounds.yMax(), m_YMin), bounds.yMin());
  m_Width = std::min(bounds.xMax() - m_XMin, m_Width);
  m_Height = std::min(bounds.yMax() - m_YMin, m_Height);
}

bool MRectInt::Contains(MVector2Int point) const {
  QV_HOOK(this, point);
  return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

// Strict comparisons: spans 0 to 10 and 10 to 20 only touch and do not overlap.
bool MRectInt::Overlaps(const MRectInt& other) const {
  QV_HOOK(this, other);
  return other.xMin() < xMax() && xMin() < other.xMax() && other.yMin() < yMax() && yMin() < other.yMax();
}

std::vector<MVector2Int> MRectInt::allPositionsWithin() const {
  QV_HOOK(this);
  std::vector<MVector2Int> points;
  for (int y = yMin(); y < yMax(); ++y)
    for (int x = xMin(); x < xMax(); ++x) points.push_back({x, y});
  return points;
}

std::string MRectInt::ToString() const {
  QV_HOOK(this);
  return "(x:" + std::to_string(m_XMin) + ", y:" + std::to_string(m_YMin) + ", width:" + std::to_string(m_Width) +
         ", height:" + std::to_string(m_Height) + ")";
}

bool MRectInt::operator==(const MRectInt& other) const {
  QV_HOOK(this, other);
  return m_XMin == other.m_XMin && m_YMin == other.m_YMin && m_Width == other.m_Width &&
         m_Height == other.m_Height && m_Guid == other.m_Guid;
}

}  // namespace Quorvel
