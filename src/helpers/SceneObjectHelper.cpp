#include "helpers/SceneObjectHelper.h"

namespace Quorvel {

namespace {
uint32_t LayerBit(int layer) { return 1u << static_cast<unsigned>(((layer % 32) + 32) % 32); }
}  // namespace

int32_t SceneObjectHelper::CalcCullingMask(std::span<const int> layers) {
  uint32_t mask = 0;
  for (int layer : layers) mask += LayerBit(layer);  // wraps like the 32-bit sum it is
  return static_cast<int32_t>(mask);
}

int32_t SceneObjectHelper::CalcCullingMask(std::initializer_list<int> layers) {
  return CalcCullingMask(std::span<const int>(layers.begin(), layers.size()));
}

bool SceneObjectHelper::ContainsLayer(int32_t mask, std::span<const int> layers) {
  for (int layer : layers) {
    if ((static_cast<uint32_t>(mask) & LayerBit(layer)) == 0) return false;
  }
  return true;
}

bool SceneObjectHelper::ContainsLayer(int32_t mask, std::initializer_list<int> layers) {
  return ContainsLayer(mask, std::span<const int>(layers.begin(), layers.size()));
}

}  // namespace Quorvel
