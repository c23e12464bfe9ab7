/*
 * Checks that objects given back to a static pool are cleared, reused and counted per type. A test
 * takes objects through acquire, gives them back by release or by resetting the Ref, and compares
 * the counters that info reports. The pool outlives a test, so the fixture empties it before and
 * after.
 */
#include "platform/framework/ReferencePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Note : public platform::Reference {
 public:
  void Clear() override {
    text.clear();
    ++clears;
  }
  std::string text;
  int clears = 0;
};

class Holder : public platform::Reference {
 public:
  void Clear() override { inner.reset(); }  // a Clear may give back what it holds
  platform::Ref<Note> inner;
};

using platform::ReferencePool;

class ReferencePoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ReferencePool::clearAll(); }
  void TearDown() override { ReferencePool::clearAll(); }
};

TEST_F(ReferencePoolTest, ReleasedObjectsAreClearedAndReused) {
  platform::Ref<Note> note = ReferencePool::acquire<Note>();
  Note* first = note.get();
  note->text = "kept by the first user";
  ReferencePool::release(std::move(note));
  EXPECT_EQ(note, nullptr);
  // The raw pointer may still be read after the release, because the pool keeps the object instead
  // of deleting it.
  EXPECT_EQ(first->clears, 1);

  platform::Ref<Note> again = ReferencePool::acquire<Note>();
  EXPECT_EQ(again.get(), first);
  EXPECT_TRUE(again->text.empty());

  platform::Ref<Note> second = ReferencePool::acquire<Note>();  // the pool is empty: a new one
  EXPECT_NE(second.get(), first);

  auto info = ReferencePool::info<Note>();
  // Two adds served three acquires: the second acquire got the object that the one release had
  // returned.
  EXPECT_EQ(info.acquireCount, 3u);
  EXPECT_EQ(info.releaseCount, 1u);
  EXPECT_EQ(info.addCount, 2u);
  EXPECT_EQ(info.usingCount, 2u);
  EXPECT_EQ(info.unusedCount, 0u);

  again.reset();
  second.reset();
  info = ReferencePool::info<Note>();
  EXPECT_EQ(info.usingCount, 0u);
  EXPECT_EQ(info.unusedCount, 2u);
  EXPECT_EQ(info.releaseCount, 3u);
}

TEST_F(ReferencePoolTest, PoolsAreKeptPerTypeAndNestedReleasesWork) {
  platform::Ref<Holder> holder = ReferencePool::acquire<Holder>();
  holder->inner = ReferencePool::acquire<Note>();
  // Clearing the holder resets its inner Ref, so a Note release runs inside the Holder release.
  holder.reset();
  EXPECT_EQ(ReferencePool::info<Holder>().unusedCount, 1u);
  EXPECT_EQ(ReferencePool::info<Note>().unusedCount, 1u);
  EXPECT_EQ(ReferencePool::info<Note>().usingCount, 0u);

  // Asking for more than is waiting is allowed: five are requested, one is there, and removeCount
  // ends at one.
  ReferencePool::removeUnused<Note>(5);
  EXPECT_EQ(ReferencePool::info<Note>().unusedCount, 0u);
  EXPECT_EQ(ReferencePool::info<Note>().removeCount, 1u);
  EXPECT_EQ(ReferencePool::info<Holder>().unusedCount, 1u);
}

TEST_F(ReferencePoolTest, ClearAllDestroysWaitingObjectsButLeavesOnesInUse) {
  platform::Ref<Note> inUse = ReferencePool::acquire<Note>();
  // Given back at once, so one object waits while the other is held.
  ReferencePool::acquire<Note>().reset();
  ReferencePool::clearAll();
  auto info = ReferencePool::info<Note>();
  EXPECT_EQ(info.unusedCount, 0u);
  EXPECT_EQ(info.usingCount, 1u);
  inUse->text = "still usable";
  inUse.reset();
  EXPECT_EQ(ReferencePool::info<Note>().unusedCount, 1u);
}

}  // namespace
