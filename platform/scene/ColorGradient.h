// A colour gradient value: colour keys at times in 0..1, evaluated by linear blending between the
// two keys around a time (the first key's colour before it, the last key's after it).
//
//   ColorGradient g({{{1, 0, 0, 1}, 0.0F}, {{0, 0, 1, 1}, 1.0F}});
//   Color purple = g.evaluate(0.5F);
#pragma once

#include "platform/scene/Math.h"

#include <algorithm>
#include <vector>

namespace platform::scene {

struct GradientColorKey {
  Color color;
  float time = 0.0F;
};

class ColorGradient {
 public:
  // A new gradient: white at both ends.
  ColorGradient() : m_keys{{Color::white(), 0.0F}, {Color::white(), 1.0F}} {}
  explicit ColorGradient(std::vector<GradientColorKey> keys) { setKeys(std::move(keys)); }

  const std::vector<GradientColorKey>& colorKeys() const { return m_keys; }
  // Keys are kept ordered by time.
  void setKeys(std::vector<GradientColorKey> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    m_keys = std::move(keys);
  }

  Color evaluate(float t) const {
    if (m_keys.empty()) return Color::white();
    if (t <= m_keys.front().time) return m_keys.front().color;
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
      const GradientColorKey& b = m_keys[i];
      if (t > b.time) continue;
      const GradientColorKey& a = m_keys[i - 1];
      const float span = b.time - a.time;
      const float f = span > 0.0F ? (t - a.time) / span : 1.0F;
      return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
              a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
    }
    return m_keys.back().color;
  }

 private:
  std::vector<GradientColorKey> m_keys;
};

}  // namespace platform::scene
