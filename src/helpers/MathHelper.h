// Overflow-safe integer arithmetic, tolerant float comparisons, clamping, rounding, bit access
// and random picks.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace Quorvel {

template <class V>
concept Vector2Like = requires(const V& v) {
  { v.x } -> std::convertible_to<float>;
  { v.y } -> std::convertible_to<float>;
};
template <class V>
concept Vector3Like = Vector2Like<V> && requires(const V& v) {
  { v.z } -> std::convertible_to<float>;
};
template <class V>
concept Vector4Like = Vector3Like<V> && requires(const V& v) {
  { v.w } -> std::convertible_to<float>;
};

class MathHelper {
 public:
  MathHelper() = delete;

  static constexpr int16_t ShortInvalid = -1;
  static constexpr int32_t IntOne = 1;
  static constexpr int32_t IntInvalid = -1;
  static constexpr int32_t IntMaxValue = 2147483647;
  static constexpr int32_t IntZero = 0;
  static constexpr int32_t IntTen = 10;
  static constexpr uint32_t UIntInvalid = 4294967295u;
  static constexpr uint32_t UIntZero = 0;
  static constexpr int64_t LongInvalid = -1;
  static constexpr int64_t LongZero = 0;
  static constexpr uint64_t ULongInvalid = 18446744073709551615ull;
  static constexpr uint64_t ULongZero = 0;
  static constexpr float FloatOne = 1.0f;
  static constexpr float FloatMinusOne = -1.0f;
  static constexpr float FloatInvalid = -1.0f;
  static constexpr float FloatZero = 0.0f;
  static constexpr float FloatHalf = 0.5f;
  static constexpr float FloatOnePercent = 0.01f;
  static constexpr float FloatOneWanPercent = 0.0001f;
  static constexpr double DoubleInvalid = -1.0;
  static constexpr double DoubleZero = 0.0;
  static constexpr int32_t True = 1;
  static constexpr int32_t False = 0;
  static constexpr float CircleDegree = 360.0f;
  static constexpr float HalfCircleDegree = 180.0f;

  // Bits: positions are taken modulo 32.
  static int32_t GetIntSomeBit(int32_t value, int position);
  static int32_t SetIntSomeBit(int32_t& value, int position, bool flag);

  // Equal within the smallest positive subnormal value of the type.
  static bool IsEqual(double a, double b);
  static bool IsEqual(float a, float b);
  template <Vector2Like V>
  static bool IsEqual(const V& a, const V& b) {
    bool equal = IsEqual(static_cast<float>(a.x), static_cast<float>(b.x)) &&
                 IsEqual(static_cast<float>(a.y), static_cast<float>(b.y));
    if constexpr (Vector3Like<V>) equal = equal && IsEqual(static_cast<float>(a.z), static_cast<float>(b.z));
    if constexpr (Vector4Like<V>) equal = equal && IsEqual(static_cast<float>(a.w), static_cast<float>(b.w));
    return equal;
  }

  static bool IntToBool(int32_t value) { return value == 1; }
  static int32_t BoolToInt(bool flag) { return flag ? 1 : 0; }

  static bool IsShortAddOverflow(int16_t a, int16_t b);
  static int16_t SafeAddShort(int16_t a, int16_t b);
  static bool IsIntAddOverflow(int32_t a, int32_t b);
  static bool IsLongAddOverflow(int64_t a, int64_t b);
  // The sum, or the type's maximum when the addition overflows in either direction.
  static int32_t SafeAddInt(int32_t a, int32_t b);
  static int64_t SafeAddLong(int64_t a, int64_t b);
  // 0 for a zero denominator; the minimum divided by -1 gives the minimum.
  static int32_t SafeDivideInt(int32_t numerator, int32_t denominator);
  static int64_t SafeDivideLong(int64_t numerator, int64_t denominator);
  static float SafeDivideFloat(float numerator, float denominator);

  // The value clamped between the smaller and the larger bound.
  static float MinMax(float value, float left, float right);
  static int32_t MinMax(int32_t value, int32_t left, int32_t right);
  // Rounded to that many decimals (0 to 15, else std::out_of_range), ties to even.
  static float HoldPrecision(float value, int decimals);
  static bool IsBetweenTwo(float value, float left, float right);

  // One element at a random position; the default for an absent or empty collection.
  template <class T>
  static T Random(std::span<const T> items) {
    if (items.empty()) return T{};
    std::uniform_int_distribution<std::size_t> pick(0, items.size() - 1);
    return items[pick(Engine())];
  }
  template <class T>
  static T Random(const std::vector<T>& items) {
    return Random(std::span<const T>(items));
  }
  template <class T>
  static T Random(const std::vector<T>* items) {
    return items == nullptr ? T{} : Random(*items);
  }
  // count elements of the list picked at random, kept in the list's order; the list as it is
  // for a count of 0 or less or above its length.
  template <class T>
  static std::vector<T> Random(const std::vector<T>& items, int count) {
    if (count <= 0 || items.empty() || static_cast<std::size_t>(count) > items.size()) return items;
    std::vector<T> kept = items;
    while (kept.size() > static_cast<std::size_t>(count)) {
      std::uniform_int_distribution<std::size_t> pick(0, kept.size() - 1);
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(pick(Engine())));
    }
    return kept;
  }

 private:
  static std::mt19937_64& Engine();
};

}  // namespace Quorvel
