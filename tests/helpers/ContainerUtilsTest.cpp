#include "helpers/ContainerUtils.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "helpers/SerializableDictionary.h"

namespace Quorvel {
namespace {

using Ints = std::vector<int>;
const Ints* kNoInts = nullptr;

struct Node : ICopyInterface<std::shared_ptr<Node>> {
  explicit Node(int v) : value(v) {}
  std::shared_ptr<Node> ShallowCopy() const override { return std::make_shared<Node>(*this); }
  std::shared_ptr<Node> DeepCopy() const override { return std::make_shared<Node>(value); }
  int value;
};

int Compare(int a, int b) { return a - b; }

TEST(ContainerUtils, PositionalAccess) {
  const Ints items{4, 5, 6};
  const std::list<int> linked{7, 8};
  EXPECT_EQ(ContainerUtils::ElementAt(items, 1), 5);
  EXPECT_EQ(ContainerUtils::ElementAt(items, -1), 0);
  EXPECT_EQ(ContainerUtils::ElementAt(items, 3), 0);
  EXPECT_EQ(ContainerUtils::ElementAt(linked, 1), 8);
  EXPECT_EQ(ContainerUtils::ElementAt(linked, 2), 0);
  EXPECT_EQ(ContainerUtils::ElementAt(kNoInts, 0), 0);
  EXPECT_EQ(ContainerUtils::First(items), 4);
  EXPECT_EQ(ContainerUtils::Last(items), 6);
  EXPECT_EQ(ContainerUtils::Last(Ints{}), 0);
  EXPECT_EQ(ContainerUtils::Last(kNoInts), 0);
  EXPECT_EQ(ContainerUtils::Last(linked), 8);
  const std::vector<std::shared_ptr<Node>> nodes;
  EXPECT_EQ(ContainerUtils::Last(nodes), nullptr);  // the default of a reference element
}

TEST(ContainerUtils, FindAndContains) {
  const Ints items{1, 2, 3, 4};
  EXPECT_EQ(ContainerUtils::Find(items, [](int v) { return v > 2; }), 3);
  EXPECT_EQ(ContainerUtils::Find(items, [](int v) { return v > 9; }), 0);
  bool found = true;
  EXPECT_EQ(ContainerUtils::Find(kNoInts, [](int) { return true; }, found), 0);
  EXPECT_FALSE(found);
  EXPECT_EQ(ContainerUtils::Find(items, [](int v) { return v == 4; }, found), 4);
  EXPECT_TRUE(found);
  const std::map<std::string, int> map{{"a", 1}, {"b", 2}};
  const auto pair = ContainerUtils::Find(map, [](const auto& entry) { return entry.second == 9; });
  EXPECT_EQ(pair.first, "");
  EXPECT_EQ(pair.second, 0);

  EXPECT_TRUE(ContainerUtils::Contains(items, 3));
  EXPECT_FALSE(ContainerUtils::Contains(kNoInts, 3));
  const std::vector<const char*> withAbsent{"x", nullptr};
  EXPECT_TRUE(ContainerUtils::Contains(withAbsent, nullptr));
  enum class Kind { A, B, C };
  const std::vector<Kind> kinds{Kind::A, Kind::C};
  EXPECT_TRUE(ContainerUtils::Contains(kinds, Kind::C));
  EXPECT_FALSE(ContainerUtils::Contains(kinds, Kind::B));
}

TEST(ContainerUtils, Comparisons) {
  const Ints empty;
  const Ints one{1};
  EXPECT_TRUE(ContainerUtils::CompareTowArrayIsEqual(kNoInts, &empty, Compare));
  EXPECT_FALSE(ContainerUtils::CompareTowArrayIsEqual(kNoInts, &one, Compare));
  EXPECT_FALSE(ContainerUtils::CompareTowArrayIsEqual(Ints{1, 2}, Ints{1}, Compare));
  int calls = 0;
  auto counting = [&](int a, int b) {
    ++calls;
    return a - b;
  };
  EXPECT_FALSE(ContainerUtils::CompareTowArrayIsEqual(Ints{1, 9, 3, 4}, Ints{1, 2, 3, 4}, counting));
  EXPECT_EQ(calls, 2);  // stops at the first unequal pair
  EXPECT_TRUE(ContainerUtils::CompareTowArrayIsEqual(std::list<int>{1, 2}, Ints{1, 2}, Compare));
  EXPECT_TRUE(ContainerUtils::CompareTowListIsEqual(Ints{1, 2}, Ints{1, 2}, Compare));
  EXPECT_FALSE(ContainerUtils::CompareTowListIsEqual(&one, kNoInts, Compare));
  EXPECT_TRUE(ContainerUtils::CompareTowListIsEqualUnSorted(Ints{1, 1, 2}, Ints{1, 2, 2}));
  EXPECT_FALSE(ContainerUtils::CompareTowListIsEqualUnSorted(Ints{1, 2}, Ints{1, 3}));
  EXPECT_FALSE(ContainerUtils::CompareTowListIsEqualUnSorted(Ints{1}, Ints{1, 1}));
  EXPECT_TRUE(GameHelper::ContainerHelper::CompareTowListIsEqual(Ints{1, 2}, Ints{1, 2}));
  EXPECT_FALSE(GameHelper::ContainerHelper::CompareTowListIsEqual(Ints{1, 2}, Ints{2, 1}));
}

TEST(ContainerUtils, BuildingAndResizing) {
  std::vector<int> order;
  const auto made = ContainerUtils::NewArray<int>(3, [&](int index) {
    order.push_back(index);
    return index * 10;
  });
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(made, (Ints{0, 10, 20}));
  EXPECT_EQ(ContainerUtils::NewArray<std::string>(2), (std::vector<std::string>{"", ""}));
  int next = 0;
  EXPECT_EQ(ContainerUtils::NewArray<int>(2, [&] { return ++next; }), (Ints{2, 1}));
  EXPECT_THROW(ContainerUtils::NewArray<int>(-1), std::invalid_argument);

  Ints items{1, 2, 3, 4, 5};
  ContainerUtils::Resize(items, 2, [] { return 0; });
  EXPECT_EQ(items, (Ints{1, 2}));
  int factoryCalls = 0;
  Ints grown{1, 2, 3, 4, 5};
  ContainerUtils::Resize(grown, 7, [&] { return ++factoryCalls * 100; });
  EXPECT_EQ(grown, (Ints{1, 2, 3, 4, 5, 100, 200}));
  ContainerUtils::Resize(grown, -1, [] { return 0; });
  EXPECT_EQ(grown.size(), 7u);
  ContainerUtils::Resize(static_cast<Ints*>(nullptr), 3, [] { return 0; });

  EXPECT_EQ(ContainerUtils::GetRange(Ints{1, 2, 3, 4}, 1, 2), (Ints{2, 3}));
  EXPECT_EQ(ContainerUtils::GetRange(Ints{1, 2, 3, 4}, 2, 9), (Ints{3, 4}));
  EXPECT_THROW(ContainerUtils::GetRange(Ints{1, 2}, 3, 1), std::out_of_range);
  EXPECT_THROW(ContainerUtils::GetRange(Ints{1, 2}, -1, 5), std::out_of_range);
  EXPECT_FALSE(ContainerUtils::GetRange(kNoInts, 0, 1).has_value());

  std::vector<std::shared_ptr<Node>> nodes{std::make_shared<Node>(1), nullptr};
  const auto copies = ContainerUtils::DeepCopyList(nodes);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], nodes[0]);
  EXPECT_EQ(copies[0]->value, 1);
  EXPECT_EQ(copies[1], nullptr);
}

TEST(ContainerUtils, ConversionsAndForEach) {
  const std::list<int> source{3, 4};
  Ints fill{9, 9, 9};
  EXPECT_EQ(&ContainerUtils::ToList(source, fill), &fill);
  EXPECT_EQ(fill, (Ints{3, 4}));
  Ints untouched{1};
  EXPECT_EQ(ContainerUtils::ToList(static_cast<const std::list<int>*>(nullptr), untouched), nullptr);
  EXPECT_EQ(untouched, (Ints{1}));
  EXPECT_EQ(ContainerUtils::ToList(std::list<int>{}, untouched), Ints{});
  EXPECT_EQ(ContainerUtils::ToArray(source), (Ints{3, 4}));
  EXPECT_FALSE(ContainerUtils::ToArray(static_cast<const std::list<int>*>(nullptr)).has_value());

  Ints doubled{1, 2};
  ContainerUtils::ForEach(doubled, [](int& v) { v *= 2; });
  EXPECT_EQ(doubled, (Ints{2, 4}));
  EXPECT_THROW(ContainerUtils::ForEach(static_cast<Ints*>(nullptr), [](int&) {}), std::invalid_argument);
}

TEST(ContainerUtils, MergingDictionaries) {
  std::map<std::string, int> source{{"k", 1}};
  const std::unordered_map<std::string, int> target{{"k", 2}, {"j", 3}};
  ContainerUtils::AddRange(source, target);
  EXPECT_EQ(source, (std::map<std::string, int>{{"k", 1}, {"j", 3}}));
  ContainerUtils::AddRange(static_cast<std::map<std::string, int>*>(nullptr), &target);

  SerializableDictionary<std::string, int> serial;
  serial.Add("k", 5);
  serial.Add("m", 6);
  std::map<std::string, int> fromSerial{{"k", 0}};
  ContainerUtils::AddRange(fromSerial, serial);
  EXPECT_EQ(fromSerial, (std::map<std::string, int>{{"k", 0}, {"m", 6}}));
  SerializableDictionary<std::string, int> into;
  into.Add("m", 1);
  ContainerUtils::AddRange(into, serial);
  EXPECT_EQ(into.Keys(), (std::vector<std::string>{"m", "k"}));
  EXPECT_EQ(into.Values(), (std::vector<int>{1, 5}));
}

TEST(ContainerUtils, Dumps) {
  EXPECT_EQ(ContainerUtils::ToString(Ints{1, 2}), "Count:[2]\r\n[1]\r\n[2]\r\n");
  EXPECT_EQ(ContainerUtils::ToString(kNoInts), "");
  const std::map<std::string, int> map{{"a", 1}};
  EXPECT_EQ(ContainerUtils::ToString(map), "Count:[1]\r\nK[a]V[1]\r\n");
  EXPECT_EQ(GameHelper::ContainerHelper::ToString(map), "Count:[1]\r\n{K[a]V[1]\r\n");
  SerializableDictionary<int, std::string> serial;
  serial.Add(7, "x");
  EXPECT_EQ(ContainerUtils::ToString(serial), "Count:[1]\r\nK[7]V[x]\r\n");
}

}  // namespace
}  // namespace Quorvel
