// Layer masks. The operations on scene objects themselves (getting, adding and removing
// components, layers over a hierarchy, transforms, creating objects along a path) arrive with
// the platform's scene objects.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace Quorvel {

class SceneObjectHelper {
 public:
  SceneObjectHelper() = delete;

  // The sum of 2^(layer mod 32) over the layers: the mask when each layer is listed once.
  static int32_t CalcCullingMask(std::span<const int> layers);
  static int32_t CalcCullingMask(std::initializer_list<int> layers);
  // Whether the mask has the bit of every listed layer (true for none).
  static bool ContainsLayer(int32_t mask, std::span<const int> layers);
  static bool ContainsLayer(int32_t mask, std::initializer_list<int> layers);
};

}  // namespace Quorvel
