#include "shell/GameEntry.h"

#include "platform/framework/Component.h"

#include <gtest/gtest.h>

namespace {

using platform::ComponentRegistry;
using platform::EventComponent;
using platform::ObjectPoolComponent;
using Quorvel::GameEntry;

class GameEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { ComponentRegistry::global().shutdownAll(); }
  void TearDown() override {
    entry.OnDestroy();
    ComponentRegistry::global().shutdownAll();
  }
  GameEntry entry;
};

TEST_F(GameEntryTest, FindsTheRegisteredComponentsWhenItStarts) {
  ComponentRegistry& registry = ComponentRegistry::global();
  auto* events = registry.create<EventComponent>();
  auto* pools = registry.create<ObjectPoolComponent>();
  EXPECT_EQ(GameEntry::Event(), nullptr);  // nothing before the entry starts
  EXPECT_EQ(GameEntry::ObjectPool(), nullptr);

  entry.Start();
  EXPECT_EQ(GameEntry::Event(), events);
  EXPECT_EQ(GameEntry::ObjectPool(), pools);
}

TEST_F(GameEntryTest, AMissingComponentLeavesOnlyItsPropertyNull) {
  auto* pools = ComponentRegistry::global().create<ObjectPoolComponent>();
  entry.Start();
  EXPECT_EQ(GameEntry::Event(), nullptr);
  EXPECT_EQ(GameEntry::ObjectPool(), pools);
}

TEST_F(GameEntryTest, ARestartFillsTheTableWithTheNewComponents) {
  ComponentRegistry& registry = ComponentRegistry::global();
  registry.create<EventComponent>();
  entry.Start();

  // Restart: the old entry goes with its scene, the registry empties, a new scene registers anew.
  entry.OnDestroy();
  registry.shutdownAll();
  EXPECT_EQ(GameEntry::Event(), nullptr);
  auto* fresh = registry.create<EventComponent>();
  GameEntry next;
  next.Start();
  EXPECT_EQ(GameEntry::Event(), fresh);
}

}  // namespace
