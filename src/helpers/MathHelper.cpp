/*
 * Does small numeric jobs whose plain C++ form could overflow, divide by zero or depend on
 * argument order. The addition helpers first ask an overflow test that adds in unsigned
 * arithmetic, then either add normally or return the type's maximum. The float helpers share one
 * equality test with a subnormal tolerance. The random engine is the one piece of lasting state;
 * it exists once per thread and feeds the header's Random templates.
 */
#include "helpers/MathHelper.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Quorvel {

namespace {
constexpr double kTinyDouble = std::numeric_limits<double>::denorm_min();
constexpr float kTinyFloat = std::numeric_limits<float>::denorm_min();

// The double modulo brings negative positions into 0 to 31, which keeps the shift defined: -1
// becomes 31 and 33 becomes 1.
uint32_t Bit(int position) { return 1u << static_cast<unsigned>(((position % 32) + 32) % 32); }
}  // namespace

int32_t MathHelper::GetIntSomeBit(int32_t value, int position) {
  return (static_cast<uint32_t>(value) & Bit(position)) != 0 ? 1 : 0;
}

// Writes the result back through the reference and also returns it: 5 with bit 1 set becomes 7.
int32_t MathHelper::SetIntSomeBit(int32_t& value, int position, bool flag) {
  uint32_t bits = static_cast<uint32_t>(value);
  bits = flag ? (bits | Bit(position)) : (bits & ~Bit(position));
  value = static_cast<int32_t>(bits);
  return value;
}

bool MathHelper::IsEqual(double a, double b) {
  // With a NaN operand, or two infinities of the same sign, the difference is NaN and the result
  // is false.
  const double difference = a - b;
  return difference >= -kTinyDouble && difference <= kTinyDouble;
}

bool MathHelper::IsEqual(float a, float b) {
  const float difference = a - b;
  return difference >= -kTinyFloat && difference <= kTinyFloat;
}

bool MathHelper::IsShortAddOverflow(int16_t a, int16_t b) {
  // Unsigned arithmetic lets the sum wrap: 30000 + 10000 becomes -25536, and a sign unlike that of
  // two like-signed operands reveals the overflow.
  const auto sum = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b)));
  return (a >= 0) == (b >= 0) && (sum >= 0) != (a >= 0);
}

int16_t MathHelper::SafeAddShort(int16_t a, int16_t b) {
  if (IsShortAddOverflow(a, b)) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(a + b);
}

bool MathHelper::IsIntAddOverflow(int32_t a, int32_t b) {
  const auto sum = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  return (a >= 0) == (b >= 0) && (sum >= 0) != (a >= 0);
}

bool MathHelper::IsLongAddOverflow(int64_t a, int64_t b) {
  const auto sum = static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
  return (a >= 0) == (b >= 0) && (sum >= 0) != (a >= 0);
}

int32_t MathHelper::SafeAddInt(int32_t a, int32_t b) {
  return IsIntAddOverflow(a, b) ? std::numeric_limits<int32_t>::max() : a + b;
}

int64_t MathHelper::SafeAddLong(int64_t a, int64_t b) {
  return IsLongAddOverflow(a, b) ? std::numeric_limits<int64_t>::max() : a + b;
}

int32_t MathHelper::SafeDivideInt(int32_t numerator, int32_t denominator) {
  if (denominator == 0) return 0;
  // The minimum divided by -1 does not fit the type and would be undefined, so -1 never reaches
  // the division.
  if (denominator == -1) return numerator == std::numeric_limits<int32_t>::min() ? numerator : -numerator;
  return numerator / denominator;
}

int64_t MathHelper::SafeDivideLong(int64_t numerator, int64_t denominator) {
  if (denominator == 0) return 0;
  if (denominator == -1) return numerator == std::numeric_limits<int64_t>::min() ? numerator : -numerator;
  return numerator / denominator;
}

float MathHelper::SafeDivideFloat(float numerator, float denominator) {
  if (IsEqual(denominator, 0.0f)) return 0.0f;
  return numerator / denominator;
}

float MathHelper::MinMax(float value, float left, float right) {
  const float low = left < right ? left : right;
  const float high = left < right ? right : left;
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

int32_t MathHelper::MinMax(int32_t value, int32_t left, int32_t right) {
  // The largest int32_t becomes 2147483648.0f, so the range test must come before the cast back,
  // which would be undefined for that value.
  const float clamped = MinMax(static_cast<float>(value), static_cast<float>(left), static_cast<float>(right));
  // Truncated back; values beyond the 32-bit range saturate instead of overflowing.
  if (clamped >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (clamped < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(clamped);
}

float MathHelper::HoldPrecision(float value, int decimals) {
  if (decimals < 0 || decimals > 15) throw std::out_of_range("HoldPrecision needs 0 to 15 decimals");
  const double scale = std::pow(10.0, decimals);
  const double scaled = static_cast<double>(value) * scale;
  if (!std::isfinite(scaled)) return value;
  // Ties go to the even neighbour, whatever the current rounding mode.
  const double floor = std::floor(scaled);
  // At 0 decimals 2.5 has the even floor 2 and stays 2; 3.5 has the odd floor 3 and becomes 4.
  const double fraction = scaled - floor;
  double rounded = floor;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
  return static_cast<float>(rounded / scale);
}

bool MathHelper::IsBetweenTwo(float value, float left, float right) {
  if (IsEqual(value, left) || IsEqual(value, right)) return true;
  return (value > left && value < right) || (value > right && value < left);
}

std::mt19937_64& MathHelper::Engine() {
  // Seeded once on a thread's first use; threads do not share an engine, so no lock is needed.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

}  // namespace Quorvel
