/*
 * Tests containers that keep their data in flat lists: rows of varying length with a list of
 * counts, constant-size arrays indexed by several dimensions, and a dictionary made of two
 * parallel lists. Expected values are checked both through the accessors and in the flat lists,
 * since the layout itself is part of what must hold. Clones show the changes of their source, so
 * several tests alter one object and read the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/Serializable2DArray.h"
#include "helpers/SerializableDictionary.h"
#include "helpers/SerializableMultiDConstantSizeArray.h"
#include "platform/core/Log.h"

namespace Quorvel {
namespace {

using platform::log::Capture;
using platform::log::Level;

// Rows of 2, 0 and 3 elements: a b | | c d e.
Serializable2DArray<std::string> Sample() {
  Serializable2DArray<std::string> array;
  array.Resize1D(3);
  array.Push2D(0, "a");
  array.Push2D(0, "b");
  for (const char* value : {"c", "d", "e"}) array.Push2D(2, value);
  return array;
}

TEST(Serializable2DArray, FlatLayoutAndRowOperations) {
  auto array = Sample();
  EXPECT_EQ(array.Counts(), (std::vector<int32_t>{2, 0, 3}));
  EXPECT_EQ(array.Values(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // Row 1 begins at flat position 2, after the two elements of row 0, so the new element lands
  // there and moves "c" to 3.
  array.Push2D(1, "x");
  EXPECT_EQ(array.GetSingleD(2), "x");
  EXPECT_EQ(array.Get1DValue(2), (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(array.GetSingleD(3), "c");
  EXPECT_EQ(array.Get2DValue(2, 3), "");  // j equal to the count
  EXPECT_EQ(array.Get2DValue(5, 0), "");
  EXPECT_TRUE(array.Get1DValue(9).empty());
  array.Set2DValue(2, 1, "D");
  // Writes just past the row's end are ignored; they neither grow the row nor spill into a
  // neighbour.
  array.Set2DValue(2, 3, "nope");
  array.RemoveAt(0, 0);
  array.RemoveAt(0, 5);
  EXPECT_EQ(array.Values(), (std::vector<std::string>{"b", "x", "c", "D", "e"}));
  array.Pop2D(1);
  // The row is empty by now, so this second pop must leave the elements of row 2 alone.
  array.Pop2D(1);
  EXPECT_EQ(array.Get2DCount(1), 0);
  EXPECT_EQ(array.Get2DCount(-1), 0);
  array.Resize2D(0, 3);
  // Growing adds default values at the end of the row and keeps what was there.
  EXPECT_EQ(array.Get1DValue(0), (std::vector<std::string>{"b", "", ""}));
  array.Resize2D(0, -4);  // a negative count empties the row instead of spinning
  EXPECT_EQ(array.Get2DCount(0), 0);
  array.Resize2D(7, 2);  // not a row: nothing
  EXPECT_EQ(array.OneDCount(), 3);
  EXPECT_EQ(array.SingleDCount(), 3);
}

TEST(Serializable2DArray, ResizingRowsAndSharingClones) {
  auto array = Sample();
  auto clone = array.Clone();
  array.Resize1D(1);
  EXPECT_EQ(array.Values(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(clone->Values(), (std::vector<std::string>{"a", "b"}));  // shares the lists
  // Rows added again start empty; the elements cut by the smaller size do not return.
  array.Resize1D(3);
  EXPECT_EQ(array.Counts(), (std::vector<int32_t>{2, 0, 0}));
  EXPECT_EQ(array.SingleDCount(), 2);
  array.Pop1D();
  array.Pop1D();
  array.Pop1D();
  // One pop more than there are rows: it has no effect, and the count stays at 0.
  array.Pop1D();
  EXPECT_EQ(array.OneDCount(), 0);
  EXPECT_EQ(array.SingleDCount(), 2);  // the elements wait for the next Resize1D
  // A negative size acts as zero and also drops the two elements left behind by the pops.
  array.Resize1D(-1);
  EXPECT_EQ(array.SingleDCount(), 0);
  array.Clear();
  EXPECT_EQ(clone->OneDCount(), 0);
}

TEST(SerializableMultiDConstantSizeArray, IndexingAndRefusals) {
  Serializable2DConstantSizeArray<int> array(nullptr, 2, 3);
  EXPECT_EQ(array.DCount(), 2);
  array.SetValue(7, {1, 2});
  // Row-major position: 1 * 3 + 2 = 5.
  EXPECT_EQ((*array.Values())[5], 7);
  EXPECT_EQ(array.GetValue({1, 2}), 7);
  {
    Capture capture;
    EXPECT_EQ(array.GetValue({2, 0}), 0);
    // An invalid index in the first dimension produces two Error entries for a single read, and
    // the read falls back to 0.
    EXPECT_EQ(capture.count(Level::Error), 2);
    EXPECT_TRUE(capture.contains("Invalid param "));
  }
  {
    Capture capture;
    array.SetValue(1, {0, 0, 0});
    EXPECT_TRUE(capture.contains("Mismatch d count param count 3 while d count 2"));
    // The write with three indices was refused before storing, so the first cell still holds 0.
    EXPECT_EQ(array.GetValue({0, 0}), 0);
  }
  std::vector<int> seen;
  array.ForeachAction([&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 0, 7}));
  auto clone = array.Clone();
  array.Clear();
  // The 7 is gone from the clone too, so cloning does not preserve a separate copy of the values.
  EXPECT_EQ(clone->GetValue({1, 2}), 0);

  SerializableMultiDConstantSizeArray<int> none;
  Capture capture;
  EXPECT_EQ(none.DCount(), 0);
  EXPECT_EQ(none.GetValue({0}), 0);
  EXPECT_TRUE(capture.contains("Mismatch d count param count 1 while d count 0"));
  none.Clear();  // safe without sizes
  // A negative size throws from the constructor, unlike a bad index, which is logged.
  EXPECT_THROW(SerializableMultiDConstantSizeArray<int>({2, -1}), std::invalid_argument);
}

TEST(SerializableMultiDConstantSizeArray, ThreeDimensionsAreRowMajor) {
  SerializableMultiDConstantSizeArray<int> cube({2, 3, 4});
  // 1 * 12 + 2 * 4 + 3 = 23, the last of the 24 cells; the next write lands at 0 * 12 + 1 * 4 + 0
  // = 4.
  cube.SetValue(9, {1, 2, 3});
  cube.SetValue(5, {0, 1, 0});
  EXPECT_EQ((*cube.Values())[23], 9);
  EXPECT_EQ((*cube.Values())[4], 5);
}

TEST(Serializable2DConstantSizeArray, BuildsFromJaggedSources) {
  const std::vector<std::vector<int16_t>> shorts{{1, 2}, {3, 4}};
  Short2DConstantSizeArray small(&shorts, 2, 2);
  EXPECT_EQ(small.GetValue({1, 0}), 3);
  EXPECT_EQ(small.RowCount(), 2);

  const std::vector<std::vector<std::string>> rows{{"a", "b"}, {"c", "d", "e"}};
  Capture capture;
  // No sizes are given, so they come from the source: two rows, and two columns as in the first
  // row.
  StringSerializable2DConstantSizeArray strings(&rows);
  EXPECT_EQ(strings.RowCount(), 2);
  EXPECT_EQ(strings.ColCount(), 2);
  EXPECT_EQ(strings.GetValue({1, 1}), "d");
  EXPECT_TRUE(capture.contains("Invalid param "));  // the third element of row 1 is refused
  StringSerializable2DConstantSizeArray empty(nullptr);
  EXPECT_EQ(empty.RowCount(), 0);
  EXPECT_EQ(empty.ColCount(), 0);
}

TEST(SerializableDictionary, ParallelListsInInsertionOrder) {
  StringStringSerializableDictionary map;
  map.Add("a", "1");
  map.Add("b", "2");
  map.Add("a", "3");  // replaces in place
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(map.Values(), (std::vector<std::string>{"3", "2"}));
  EXPECT_TRUE(map.Remove("a"));
  EXPECT_FALSE(map.Remove("a"));
  map.Set("a", "4");
  // A removed key loses its place; setting it again appends it after "b".
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(map["a"], "4");
  EXPECT_EQ(map["zz"], "");
  std::string value = "x";
  EXPECT_FALSE(map.TryGetValue("zz", value));
  // A failed lookup overwrites the output argument with the default, so the caller's earlier "x"
  // does not survive.
  EXPECT_EQ(value, "");

  // Lists out of step (as stored data may be): only positions both lists have count.
  map.Keys().push_back("orphan");
  EXPECT_FALSE(map.ContainsKey("orphan"));
  int visited = 0;
  map.ForEach([&](const std::string&, const std::string&) { ++visited; });
  EXPECT_EQ(visited, 2);
  // Count follows the key list, orphan included, while ForEach visited two pairs. It also shows
  // that reading "zz" earlier added no entry.
  EXPECT_EQ(map.Count(), 3);
  EXPECT_TRUE(map.Remove("orphan"));
  map.Clear();
  EXPECT_EQ(map.Count(), 0);
}

}  // namespace
}  // namespace Quorvel
