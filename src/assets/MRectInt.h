// An integer rectangle with an identity: two rectangles made separately are different even when
// their coordinates agree, so a packer can tell which image a place was given to.
//
//   MRectInt a(0, 0, 10, 10), b(0, 0, 10, 10);
//   a == b;        // false: another guid
//   MRectInt c = a;
//   a == c;        // true: a copy keeps the guid
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Quorvel {

struct MVector2Int {
  int x = 0;
  int y = 0;
  bool operator==(const MVector2Int&) const = default;
};

class MRectInt {
 public:
  MRectInt() = default;  // the empty rectangle; takes no guid
  MRectInt(int x, int y, int width, int height);
  MRectInt(MVector2Int position, MVector2Int size);

  int x() const { return m_XMin; }
  int y() const { return m_YMin; }
  int width() const { return m_Width; }
  int height() const { return m_Height; }
  int guid() const { return m_Guid; }
  int xMin() const;
  int yMin() const;
  int xMax() const;
  int yMax() const;
  MVector2Int position() const { return {m_XMin, m_YMin}; }
  MVector2Int size() const { return {m_Width, m_Height}; }
  MVector2Int min() const { return {xMin(), yMin()}; }
  MVector2Int max() const { return {xMax(), yMax()}; }
  std::pair<float, float> center() const;

  void set_x(int value) { m_XMin = value; }
  void set_y(int value) { m_YMin = value; }
  void set_width(int value) { m_Width = value; }
  void set_height(int value) { m_Height = value; }
  // Keep the opposite edge.
  void set_xMin(int value);
  void set_yMin(int value);
  // Keep the minimum edge.
  void set_xMax(int value);
  void set_yMax(int value);
  void SetMinMax(MVector2Int minPosition, MVector2Int maxPosition);

  void ClampToBounds(const MRectInt& bounds);
  bool Contains(MVector2Int point) const;
  bool Overlaps(const MRectInt& other) const;
  std::vector<MVector2Int> allPositionsWithin() const;
  std::string ToString() const;

  bool operator==(const MRectInt& other) const;

  static int originGUID;

 private:
  int m_XMin = 0;
  int m_Guid = 0;
  int m_YMin = 0;
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace Quorvel
