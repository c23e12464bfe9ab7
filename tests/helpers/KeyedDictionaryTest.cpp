/*
 * Exercises two kinds of dictionary helper: a map that can be searched from either side, and maps
 * whose key is a pair of values. The two-way tests chain their steps on one map, so an expectation
 * depends on the state left by the steps before it. The pair-key tests form a typed suite that
 * runs the same body against both dictionary kinds, and a plain test at the end pins the key order
 * of the ordered kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "helpers/PairKeyDictionary.h"
#include "helpers/TwoWayDictionary.h"

namespace Quorvel {
namespace {

TEST(TwoWayDictionary, KeepsBothDirectionsInStep) {
  TwoWayDictionary<int, std::string> map;
  map.Add(1, "x");
  int key = 0;
  EXPECT_TRUE(map.TryGetKey("x", key));
  EXPECT_EQ(key, 1);
  // Reading the absent key 2 yields an empty string and must not insert it: the count below is
  // still 1 and key 2 is still missing.
  EXPECT_EQ(map[2], "");
  EXPECT_THROW(map.Add(2, "x"), std::invalid_argument);
  EXPECT_EQ(map.Count(), 1);
  EXPECT_FALSE(map.ContainsKey(2));
  EXPECT_THROW(map.Add(1, "other"), std::invalid_argument);
  EXPECT_FALSE(map.ContainsValue("other"));

  map.Set(1, "y");
  // Replacing a key's value has to drop the old value from the reverse side too, or "x" would
  // still lead to key 1.
  EXPECT_FALSE(map.ContainsValue("x"));
  EXPECT_TRUE(map.TryGetKey("y", key));
  EXPECT_EQ(key, 1);
  EXPECT_TRUE(map.Contains({1, "y"}));
  EXPECT_FALSE(map.Contains({1, "z"}));

  // Writing a value that belongs to another key drops the written key's old entry and fails.
  map.Add(3, "w");
  EXPECT_THROW(map.Set(3, "y"), std::invalid_argument);
  EXPECT_FALSE(map.ContainsKey(3));
  EXPECT_FALSE(map.ContainsValue("w"));
  EXPECT_EQ(map[1], "y");

  EXPECT_TRUE(map.Remove(std::pair<int, std::string>{1, "z"}));  // the value is not compared
  EXPECT_FALSE(map.ContainsValue("y"));
  EXPECT_FALSE(map.Remove(1));
}

TEST(TwoWayDictionary, RemoveValueClearAndCopy) {
  TwoWayDictionary<std::string, int> map;
  map.Add({"a", 1});
  map.Add("b", 2);
  EXPECT_TRUE(map.RemoveValue(1));
  EXPECT_FALSE(map.RemoveValue(1));
  EXPECT_FALSE(map.ContainsKey("a"));
  std::vector<std::pair<std::string, int>> target(2);
  // One pair is left, so two slots with start index 1 just hold it. Start index 2 leaves no slot,
  // and the copy throws.
  map.CopyTo(target, 1);
  EXPECT_EQ(target[1], (std::pair<std::string, int>{"b", 2}));
  EXPECT_THROW(map.CopyTo(target, 2), std::out_of_range);
  EXPECT_FALSE(map.IsReadOnly());
  map.Clear();
  EXPECT_EQ(map.Count(), 0);
  EXPECT_FALSE(map.ContainsValue(2));
}

template <class Dictionary>
class PairKeyDictionaryTest : public ::testing::Test {};
using PairKinds = ::testing::Types<PairKeyDictionary<int, int, std::string>, OrderedPairKeyDictionary<int, int, std::string>>;
TYPED_TEST_SUITE(PairKeyDictionaryTest, PairKinds);

TYPED_TEST(PairKeyDictionaryTest, AddReadWriteRemove) {
  TypeParam map;
  map.Add(1, 2, "a");
  EXPECT_EQ(map(1, 2), "a");
  // The order of the two parts matters: (2, 1) is a different key from (1, 2). Reading an absent
  // pair throws, unlike the two-way map's operator[].
  EXPECT_THROW(map(2, 1), std::out_of_range);
  EXPECT_THROW(map.Add(1, 2, "again"), std::invalid_argument);
  EXPECT_EQ(map(1, 2), "a");
  map.Set(2, 1, "b");
  map.Set(1, 2, "c");
  std::string value;
  EXPECT_TRUE(map.TryGetValue(2, 1, value));
  EXPECT_EQ(value, "b");
  EXPECT_EQ(map(1, 2), "c");
  EXPECT_FALSE(map.TryGetValue(3, 3, value));
  EXPECT_TRUE(map.Remove(2, 1));
  EXPECT_FALSE(map.Remove(2, 1));
  EXPECT_EQ(map.Count(), 1);
}

TYPED_TEST(PairKeyDictionaryTest, AddAllOverwrites) {
  TypeParam map;
  map.Add(1, 1, "old");
  TypeParam other;
  other.Add(1, 1, "new");
  other.Add(5, 5, "five");
  map.AddAll(&other);
  EXPECT_EQ(map(1, 1), "new");
  EXPECT_EQ(map(5, 5), "five");
  // A null source adds nothing, so only (1, 1) and (5, 5) are counted.
  map.AddAll(nullptr);
  EXPECT_EQ(map.Count(), 2);
  // Across kinds through the shared interface.
  OrderedPairKeyDictionary<int, int, std::string> sorted;
  sorted.Add(9, 9, "nine");
  map.AddAll(&sorted);
  EXPECT_EQ(map(9, 9), "nine");
}

TEST(OrderedPairKeyDictionary, KeysAreSortedByFirstThenSecond) {
  OrderedPairKeyDictionary<int, int, int> map;
  // Inserted out of order on purpose. The two keys that start with 2 show that the second part
  // breaks the tie.
  map.Add(2, 1, 0);
  map.Add(2, 0, 0);
  map.Add(1, 9, 0);
  const auto keys = map.Keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], (KeyPair<int, int>{1, 9}));
  EXPECT_EQ(keys[1], (KeyPair<int, int>{2, 0}));
  EXPECT_EQ(keys[2], (KeyPair<int, int>{2, 1}));
}

}  // namespace
}  // namespace Quorvel
