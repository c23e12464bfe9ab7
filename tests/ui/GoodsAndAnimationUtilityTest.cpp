/*
 * Pins how text keys are built from a goods or coin id, which fields decide that two package props
 * are the same, and which points are sampled along a curve with one control point.
 */
#include "ui/AnimationUtility.h"
#include "player/GoodsUtility.h"

#include <gtest/gtest.h>

namespace {

using platform::scene::Vec3;
using Quorvel::AnimationUtility;
using Quorvel::GoodsUtility;

TEST(GoodsUtilityTest, BuildsTheKeysOfAnId) {
  EXPECT_EQ(GoodsUtility::GetLocalizationGoodsName(20003), "GoodsName.Goods20003");
  EXPECT_EQ(GoodsUtility::GetLocalizationGoodsDesc(20003), "GoodsDesc.Goods20003");
  EXPECT_EQ(GoodsUtility::GetLocalizationCoinName(1002), "CoinName.Coin1002");
}

// Starting b as a copy of a leaves each setter as the only source of a difference; ids, book ids
// and effect dates must not matter.
TEST(GoodsUtilityTest, SamePropComparesKindAndExpiryOnly) {
  proto::PackageProp a;
  a.set_id(1);
  a.set_book_id(7);
  a.set_prop_type(20001);
  a.set_expire_date("2024-05-01T05:00:00+00:00");
  proto::PackageProp b = a;
  b.set_id(2);
  b.set_book_id(8);
  b.set_effect_date("2024-04-01T05:00:00+00:00");
  EXPECT_TRUE(GoodsUtility::SameProp(a, b));
  b.set_prop_type(20002);
  EXPECT_FALSE(GoodsUtility::SameProp(a, b));
  // The type matches again here, so the expiry date alone decides the last comparison.
  b.set_prop_type(20001);
  b.set_expire_date("2024-05-02T05:00:00+00:00");
  EXPECT_FALSE(GoodsUtility::SameProp(a, b));
}

TEST(AnimationUtilityTest, WalksTheQuadraticCurveWithoutItsStart) {
  const Vec3 start{0.0F, 0.0F, 0.0F};
  const Vec3 control{4.0F, 8.0F, 0.0F};
  const Vec3 end{8.0F, 0.0F, 2.0F};
  EXPECT_EQ(AnimationUtility::CalculateCubicBezierPoint(0.0F, start, control, end), start);
  EXPECT_EQ(AnimationUtility::CalculateCubicBezierPoint(1.0F, start, control, end), end);

  const std::vector<Vec3> points = AnimationUtility::GetBeizerList(start, control, end, 4);
  ASSERT_EQ(points.size(), 4U);
  const float ts[] = {0.25F, 0.5F, 0.75F, 1.0F};
  // With the start at the origin only 2ut * control + t² * end remains. At t = 0.5 that gives (4,
  // 4, 0.5).
  for (std::size_t i = 0; i < 4; ++i) {
    const float t = ts[i];
    const float u = 1.0F - t;
    EXPECT_FLOAT_EQ(points[i].x, 2 * u * t * 4.0F + t * t * 8.0F) << i;
    EXPECT_FLOAT_EQ(points[i].y, 2 * u * t * 8.0F) << i;
    EXPECT_FLOAT_EQ(points[i].z, t * t * 2.0F) << i;
  }
  EXPECT_EQ(points.back(), end);
  // A count of zero or less gives an empty list.
  EXPECT_TRUE(AnimationUtility::GetBeizerList(start, control, end, 0).empty());
  EXPECT_TRUE(AnimationUtility::GetBeizerList(start, control, end, -3).empty());
}

}  // namespace
