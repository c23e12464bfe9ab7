/*
 * Checks how a pool hands out, takes back and releases the objects it owns. An object is
 * registered with a name, spawned by that name and returned with unspawn, after which it stays in
 * the pool for reuse. It is destroyed only when capacity, expiry, an explicit release or the end
 * of its pool removes it. Each Instance notes its name on destruction, which lets the tests see
 * exactly which objects went.
 */
#include "platform/framework/ObjectPool.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// Outlives every pool, so destructors can write to it at any time. SetUp clears it because
// shutting down the pools of an earlier test adds names too.
std::set<std::string> g_destroyed;

struct Instance {
  explicit Instance(std::string n) : name(std::move(n)) {}
  ~Instance() { g_destroyed.insert(name); }
  std::string name;
};

using platform::ObjectPool;
using platform::ObjectPoolComponent;
using platform::ObjectPoolOptions;

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { g_destroyed.clear(); }
  void TearDown() override { pools.shutdown(); }

  ObjectPool<Instance>* makePool(ObjectPoolOptions options = {}) {
    return pools.createPool<Instance>("items", options);
  }
  // The pool takes ownership. The returned pointer is valid only until the pool releases the
  // object.
  Instance* add(ObjectPool<Instance>* pool, const std::string& name, bool spawned) {
    return pool->registerObject(std::make_unique<Instance>(name), name, spawned);
  }
  ObjectPoolComponent pools;
};

TEST_F(ObjectPoolTest, SpawnsByNameOnlyObjectsNotInUse) {
  auto* pool = makePool();
  Instance* menu = add(pool, "menu", true);
  EXPECT_FALSE(pool->canSpawn("menu"));
  EXPECT_EQ(pool->spawn("menu"), nullptr);

  ASSERT_TRUE(pool->unspawn(menu));
  EXPECT_TRUE(pool->canSpawn("menu"));
  EXPECT_FALSE(pool->canSpawn("profile"));
  EXPECT_EQ(pool->spawn("menu"), menu);
  EXPECT_TRUE(pool->isSpawned(menu));
  EXPECT_EQ(pool->spawn("menu"), nullptr);

  platform::log::Capture capture;
  // Never registered, so giving it back is an error, like the second return of menu below.
  Instance stranger("stranger");
  EXPECT_FALSE(pool->unspawn(&stranger));
  EXPECT_TRUE(pool->unspawn(menu));
  EXPECT_FALSE(pool->unspawn(menu));  // twice
  EXPECT_EQ(capture.count(platform::log::Level::Error), 2);
  // Unspawning returns an object without removing it.
  EXPECT_EQ(pool->count(), 1u);
}

TEST_F(ObjectPoolTest, PoolsAreNamedPerTypeAndRefuseDuplicates) {
  platform::log::Capture capture;
  auto* items = makePool();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(pools.createPool<Instance>("items"), nullptr);
  EXPECT_TRUE(capture.contains("already exists"));
  EXPECT_NE(pools.createPool<int>("items"), nullptr);  // another type, same name
  EXPECT_EQ(pools.getPool<Instance>("items"), items);
  EXPECT_EQ(pools.poolCount(), 2u);

  add(items, "kept", false);
  EXPECT_TRUE(pools.destroyPool<Instance>("items"));
  EXPECT_EQ(g_destroyed, (std::set<std::string>{"kept"}));
  EXPECT_FALSE(pools.hasPool<Instance>("items"));
  EXPECT_FALSE(pools.destroyPool<Instance>("items"));
}

TEST_F(ObjectPoolTest, CapacityReleasesUnusedObjectsLowestPriorityThenLongestUnused) {
  auto* pool = makePool();
  Instance* oldest = add(pool, "oldest", false);
  // The second argument moves the pool's time on by a second, so the objects differ in how long
  // they have been unused.
  pools.update(0, 1);
  Instance* newer = add(pool, "newer", false);
  pools.update(0, 1);
  Instance* important = add(pool, "important", false);
  pool->setObjectPriority(important, 5);
  pools.update(0, 1);
  add(pool, "busy", true);
  Instance* locked = add(pool, "locked", false);
  pool->setLocked(locked, true);

  pool->setCapacity(3);  // five objects: two must go, never the busy or the locked one
  EXPECT_EQ(g_destroyed, (std::set<std::string>{"oldest", "newer"}));
  EXPECT_FALSE(pool->contains(oldest));
  EXPECT_FALSE(pool->contains(newer));
  EXPECT_TRUE(pool->contains(important));

  // Busy and locked objects stay even when the pool is then over its capacity, which leaves 2.
  pool->setCapacity(0);  // only what may be released goes
  EXPECT_EQ(g_destroyed, (std::set<std::string>{"oldest", "newer", "important"}));
  EXPECT_EQ(pool->count(), 2u);
}

TEST_F(ObjectPoolTest, ExpiredObjectsGoOnTheAutoReleaseTick) {
  ObjectPoolOptions options;
  options.expireTime = 10;
  options.autoReleaseInterval = 4;
  auto* pool = makePool(options);
  Instance* idle = add(pool, "idle", false);
  Instance* used = add(pool, "used", true);
  Instance* locked = add(pool, "locked", false);
  pool->setLocked(locked, true);

  // Time is counted by the second argument, 1 s a step, so release ticks fall at 4, 8, 12, 16 and
  // 20 s. At 8 s "idle" has not yet reached the limit of 10.
  for (int second = 1; second <= 7; ++second) pools.update(0.016, 1);
  pool->unspawn(used);  // last used at 7 s
  for (int second = 8; second <= 12; ++second) pools.update(0.016, 1);
  // The tick at 12 s finds "idle" unused for 12 s (expired), "used" for 5 s.
  EXPECT_EQ(g_destroyed, (std::set<std::string>{"idle"}));
  EXPECT_FALSE(pool->contains(idle));
  // "used" has been unused for 9 s at the 16 s tick and for 13 s at the 20 s tick, where it goes.
  for (int second = 13; second <= 20; ++second) pools.update(0.016, 1);
  EXPECT_EQ(g_destroyed, (std::set<std::string>{"idle", "used"}));
  EXPECT_TRUE(pool->contains(locked));

  // Only the lock has kept this object; once it is off, the release takes effect without another
  // update.
  pool->setLocked(locked, false);
  pools.releaseAllUnused();
  EXPECT_EQ(pool->count(), 0u);
}

}  // namespace
