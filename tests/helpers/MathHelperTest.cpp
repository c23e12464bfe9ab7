/*
 * Pins the edge cases of the arithmetic, random-pick, type-name, enumeration and layer-mask
 * helpers. The tests are independent of each other and mostly compare one call with a literal
 * result, so they double as a table of what callers may rely on at the limits: overflow, zero
 * divisors, bit numbers past 31, swapped bounds and empty lists. The small types at the top exist
 * to give the name and enumeration helpers something to inspect.
 */
#include "helpers/MathHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "helpers/SceneObjectHelper.h"
#include "helpers/TypeHelper.h"

namespace Quorvel {

// Kept outside the unnamed namespace so that its full name is plainly Quorvel::AdsSDKManager,
// which a test below compares.
class AdsSDKManager {};
namespace Outer {
template <class T>
struct Box {};
}  // namespace Outer

enum class RewardKind : int { Star = 1001, Diamond = 1002, Ticket = 1003 };
template <>
struct EnumRange<RewardKind> {
  // Bounds of the values probed for this enumeration. They must enclose 1001 to 1003, or the walk
  // would miss enumerators; the specialization also has to come before the first use that needs
  // it.
  static constexpr long long Min = 1000;
  static constexpr long long Max = 1010;
};

namespace {

// The negative enumerator is there to show the walking order: as an unsigned 8-bit number -2 is
// 254, so it comes after 0 and 2.
enum class Signed : int8_t { Minus = -2, Zero = 0, Two = 2 };
enum class Empty {};

struct Vec3 {
  float x, y, z;
};

TEST(MathHelper, OverflowSafeArithmetic) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(MathHelper::SafeAddInt(kMax, 1), kMax);
  // Overflow below the minimum gives the maximum as well, so the result does not tell in which
  // direction the sum overflowed.
  EXPECT_EQ(MathHelper::SafeAddInt(kMin, -1), kMax);
  EXPECT_EQ(MathHelper::SafeAddInt(-5, 3), -2);
  EXPECT_TRUE(MathHelper::IsIntAddOverflow(kMax, 1));
  EXPECT_FALSE(MathHelper::IsIntAddOverflow(kMax, -1));
  EXPECT_EQ(MathHelper::SafeAddShort(32767, 1), 32767);
  EXPECT_EQ(MathHelper::SafeAddShort(-32768, -1), 32767);
  EXPECT_EQ(MathHelper::SafeAddShort(100, 200), 300);
  EXPECT_EQ(MathHelper::SafeAddLong(std::numeric_limits<int64_t>::max(), 1), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(MathHelper::SafeAddLong(-4, -6), -10);
  EXPECT_EQ(MathHelper::SafeDivideInt(7, 0), 0);
  // Integer division truncates toward zero: -3.5 becomes -3, not -4.
  EXPECT_EQ(MathHelper::SafeDivideInt(-7, 2), -3);
  // The true quotient, 2147483648, does not fit in 32 bits, and the plain C++ division would be
  // undefined. The minimum comes back unchanged.
  EXPECT_EQ(MathHelper::SafeDivideInt(kMin, -1), kMin);
  EXPECT_EQ(MathHelper::SafeDivideLong(std::numeric_limits<int64_t>::min(), -1), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(MathHelper::SafeDivideLong(9, -3), -3);
  EXPECT_FLOAT_EQ(MathHelper::SafeDivideFloat(1.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(MathHelper::SafeDivideFloat(1.0f, 4.0f), 0.25f);
}

TEST(MathHelper, BitsAndFlags) {
  int32_t value = 0;
  // The call returns the new number and also stores it in value, so the lines below build on each
  // other. Bit 31 is the sign bit, hence the minimum.
  EXPECT_EQ(MathHelper::SetIntSomeBit(value, 31, true), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(MathHelper::GetIntSomeBit(value, 31), 1);
  EXPECT_EQ(MathHelper::GetIntSomeBit(value, 63), 1);  // modulo 32
  // Bit 33 wraps to bit 1, which adds 2 while bit 31 stays set.
  EXPECT_EQ(MathHelper::SetIntSomeBit(value, 33, true), std::numeric_limits<int32_t>::min() | 2);
  EXPECT_EQ(MathHelper::SetIntSomeBit(value, 31, false), 2);
  EXPECT_TRUE(MathHelper::IntToBool(1));
  // Only 1 counts as true, unlike the built-in conversion, which also accepts 2 and -1.
  for (int other : {0, 2, -1}) EXPECT_FALSE(MathHelper::IntToBool(other));
  EXPECT_EQ(MathHelper::BoolToInt(true), 1);
}

TEST(MathHelper, ComparisonsClampsAndRounding) {
  EXPECT_TRUE(MathHelper::IsEqual(0.1 + 0.2, 0.1 + 0.2));
  // The sum is 0.30000000000000004 in double, so the comparison allows no tolerance.
  EXPECT_FALSE(MathHelper::IsEqual(0.1 + 0.2, 0.3));
  EXPECT_FALSE(MathHelper::IsEqual(1.0f, std::nextafter(1.0f, 2.0f)));
  EXPECT_TRUE(MathHelper::IsEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3}));
  EXPECT_FALSE(MathHelper::IsEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.5f}));
  // The two bounds may come in either order: 5 between 3 and 1 is clamped to 3.
  EXPECT_FLOAT_EQ(MathHelper::MinMax(5.0f, 3.0f, 1.0f), 3.0f);
  EXPECT_FLOAT_EQ(MathHelper::MinMax(0.0f, 1.0f, 3.0f), 1.0f);
  EXPECT_EQ(MathHelper::MinMax(9, 10, 2), 9);
  EXPECT_EQ(MathHelper::MinMax(-4, 10, 2), 2);
  // Halves go to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4.
  EXPECT_FLOAT_EQ(MathHelper::HoldPrecision(2.5f, 0), 2.0f);
  EXPECT_FLOAT_EQ(MathHelper::HoldPrecision(3.5f, 0), 4.0f);
  EXPECT_FLOAT_EQ(MathHelper::HoldPrecision(1.23456f, 2), 1.23f);
  EXPECT_THROW(MathHelper::HoldPrecision(1.0f, 16), std::out_of_range);
  EXPECT_THROW(MathHelper::HoldPrecision(1.0f, -1), std::out_of_range);
  EXPECT_TRUE(MathHelper::IsBetweenTwo(2, 3, 1));
  EXPECT_TRUE(MathHelper::IsBetweenTwo(3, 1, 3));
  EXPECT_FALSE(MathHelper::IsBetweenTwo(4, 1, 3));
}

TEST(MathHelper, RandomPicks) {
  EXPECT_EQ(MathHelper::Random(std::vector<int>{}), 0);
  EXPECT_EQ(MathHelper::Random(static_cast<const std::vector<int>*>(nullptr)), 0);
  const std::vector<int> items{1, 2, 3, 4, 5};
  std::set<int> seen;
  // With even draws, the chance that 400 picks miss a given one of five values is 0.8 to the power
  // 400, so a random failure is not a concern.
  for (int i = 0; i < 400; ++i) seen.insert(MathHelper::Random(items));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(MathHelper::Random(items, 5), items);
  EXPECT_EQ(MathHelper::Random(items, 6), items);
  EXPECT_EQ(MathHelper::Random(items, 0), items);
  for (int round = 0; round < 50; ++round) {
    const std::vector<int> kept = MathHelper::Random(items, 3);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));  // the list's order is kept
    // The source has no duplicates, so three distinct values prove that no position was picked
    // twice.
    EXPECT_EQ(std::set<int>(kept.begin(), kept.end()).size(), 3u);
  }
}

TEST(TypeHelper, NamesWithoutNamespace) {
  EXPECT_EQ(TypeHelper::GetTypeNameWithoutNamespace<AdsSDKManager>(), "AdsSDKManager");
  EXPECT_EQ(TypeHelper::GetTypeNameWithoutNamespace<int>(), "int");
  // Separators inside template arguments do not count.
  EXPECT_TRUE(TypeHelper::GetTypeNameWithoutNamespace<Outer::Box<Outer::Box<int>>>().starts_with("Box<"));
  EXPECT_EQ(TypeHelper::GetFullTypeName<AdsSDKManager>(), "Quorvel::AdsSDKManager");
}

TEST(TypeHelper, EnumerationWalks) {
  std::vector<Signed> order;
  TypeHelper::ForeachEnum<Signed>([&](Signed value) { order.push_back(value); });
  // Ascending as unsigned numbers: negative values come last.
  EXPECT_EQ(order, (std::vector<Signed>{Signed::Zero, Signed::Two, Signed::Minus}));
  EXPECT_EQ(TypeHelper::GetEnumCount<Signed>(), 3);
  EXPECT_EQ(TypeHelper::GetEnumHead<Signed>(), Signed::Zero);
  EXPECT_TRUE(TypeHelper::IsEnumDefined(Signed::Minus));
  EXPECT_FALSE(TypeHelper::IsEnumDefined(static_cast<Signed>(5)));
  EXPECT_EQ(TypeHelper::GetEnumInvalid<Signed>(), static_cast<Signed>(-1));
  EXPECT_EQ(TypeHelper::GetEnumCount<Empty>(), 0);
  // Without enumerators there is no head, and the invalid value -1 stands in for it.
  EXPECT_EQ(TypeHelper::GetEnumHead<Empty>(), static_cast<Empty>(-1));
  EXPECT_EQ(TypeHelper::GetEnumCount<RewardKind>(), 3);  // a widened probe range
  EXPECT_EQ(TypeHelper::GetEnumName(RewardKind::Ticket), "Ticket");
}

TEST(SceneObjectHelper, LayerMasks) {
  // Each layer number sets one bit: layers 0 and 5 give 1 + 32 = 33.
  EXPECT_EQ(SceneObjectHelper::CalcCullingMask({0, 5}), 33);
  EXPECT_EQ(SceneObjectHelper::CalcCullingMask({}), 0);
  EXPECT_EQ(SceneObjectHelper::CalcCullingMask({31}), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(SceneObjectHelper::CalcCullingMask({37}), 32);  // modulo 32
  EXPECT_TRUE(SceneObjectHelper::ContainsLayer(33, {0, 5}));
  // All listed layers must be in the mask. Bit 0 is set in 33 but bit 4 is not; an empty list is
  // contained in any mask, even 0.
  EXPECT_FALSE(SceneObjectHelper::ContainsLayer(33, {0, 4}));
  EXPECT_TRUE(SceneObjectHelper::ContainsLayer(0, {}));
}

}  // namespace
}  // namespace Quorvel
