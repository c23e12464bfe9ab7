/*
 * Checks that the static accessors of GameEntry answer the components of the global registry from
 * Start until OnDestroy, and null outside that span. The tests create components in the registry
 * first and start an entry afterwards, because it is Start that makes them visible through the
 * accessors. Results are compared by address with the pointers that create returned. Registry and
 * accessors are shared by the whole process, so the fixture empties the registry before and after
 * each test and ends its entry before the components go.
 */
#include "shell/GameEntry.h"

#include "assets/DownloadResourcesComponent.h"
#include "assets/ShaderLoaderComponent.h"
#include "net/MyWebRequestComponent.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/ProtectedStore.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/Component.h"
#include "player/BagComponent.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "player/RedDotComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/NativeBridgeComponent.h"
#include "story/BookDataComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ComponentRegistry;
using platform::EventComponent;
using platform::ObjectPoolComponent;
using Quorvel::GameEntry;

class GameEntryTest : public ::testing::Test {
 protected:
  // Components left in the global registry by another test would be found by Start and spoil the
  // checks for null.
  void SetUp() override { ComponentRegistry::global().shutdownAll(); }
  // The entry ends first, so the accessors let go of their pointers before the registry shuts the
  // components down. Some tests have already called OnDestroy themselves, so it has to bear a
  // second call.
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

  // Both components were in the registry already while the accessors gave null, so the change
  // below is the work of Start.
  entry.Start();
  EXPECT_EQ(GameEntry::Event(), events);
  EXPECT_EQ(GameEntry::ObjectPool(), pools);
}

// Every component property, framework and application components alike, answers the component
// of its type once the entry starts, and none outlives the entry. (Base and Setting follow the
// running application instead; the start-up tests cover them.)
TEST_F(GameEntryTest, EveryPropertyAnswersItsComponentUntilTheEntryGoes) {
  ComponentRegistry& registry = ComponentRegistry::global();
  // The stores are only held; nothing here loads or saves them.
  platform::SettingsStore settings("unused-settings.json");
  platform::KeyValueStore keyValues("unused-key-values.json");
  platform::ProtectedStore secrets("unused-protected/credentials.json");
  // One row for each accessor. Addresses are held as const void* so that components of unrelated
  // types fit in one table.
  struct Property {
    const char* name;
    const void* created;
    // A function and not a stored pointer, because the accessor is read three times: before Start,
    // after it and after OnDestroy.
    std::function<const void*()> read;
  };
  // The components are created while this list is built, from top to bottom, so the whole set is
  // registered before the first check runs.
  const std::vector<Property> properties = {
      {"Event", registry.create<EventComponent>(), [] { return GameEntry::Event(); }},
      {"ObjectPool", registry.create<ObjectPoolComponent>(), [] { return GameEntry::ObjectPool(); }},
      {"WebRequest", registry.create<platform::WebRequestComponent>(0), [] { return GameEntry::WebRequest(); }},
      {"DataTable", registry.create<platform::DataTableComponent>(), [] { return GameEntry::DataTable(); }},
      {"Item", registry.create<platform::ItemComponent>(), [] { return GameEntry::Item(); }},
      {"Localization", registry.create<platform::LocalizationComponent>(), [] { return GameEntry::Localization(); }},
      {"Resource", registry.create<platform::ResourceComponent>(), [] { return GameEntry::Resource(); }},
      {"UI", registry.create<platform::UIComponent>(), [] { return GameEntry::UI(); }},
      {"Procedure", registry.create<platform::ProcedureComponent>(), [] { return GameEntry::Procedure(); }},
      {"Config", registry.create<platform::ConfigComponent>(), [] { return GameEntry::Config(); }},
      {"Scene", registry.create<platform::SceneComponent>(), [] { return GameEntry::Scene(); }},
      {"Download", registry.create<platform::DownloadComponent>(0), [] { return GameEntry::Download(); }},
      {"MyWebRequest", registry.create<Quorvel::MyWebRequestComponent>(), [] { return GameEntry::MyWebRequest(); }},
      {"Player", registry.create<Quorvel::PlayerComponent>(settings, keyValues, secrets),
       [] { return GameEntry::Player(); }},
      {"Bag", registry.create<Quorvel::BagComponent>(), [] { return GameEntry::Bag(); }},
      {"Card", registry.create<Quorvel::CardComponent>(settings), [] { return GameEntry::Card(); }},
      {"Purchase", registry.create<Quorvel::PurchaseComponent>(), [] { return GameEntry::Purchase(); }},
      {"RedDotSystem", registry.create<Quorvel::RedDotComponent>(), [] { return GameEntry::RedDotSystem(); }},
      {"BuiltinData", registry.create<Quorvel::BuiltinDataComponent>(), [] { return GameEntry::BuiltinData(); }},
      {"NativeBridge", registry.create<Quorvel::NativeBridgeComponent>(), [] { return GameEntry::NativeBridge(); }},
      {"BookData", registry.create<Quorvel::BookDataComponent>(), [] { return GameEntry::BookData(); }},
      {"DownloadResources", registry.create<Quorvel::DownloadResourcesComponent>(),
       [] { return GameEntry::DownloadResources(); }},
      {"ShaderLoader", registry.create<Quorvel::ShaderLoaderComponent>(), [] { return GameEntry::ShaderLoader(); }},
  };
  for (const Property& p : properties) {
    // Without this a failed creation could pass later on, as a null accessor would equal a null
    // pointer.
    ASSERT_NE(p.created, nullptr) << p.name;
    EXPECT_EQ(p.read(), nullptr) << p.name << " before the entry starts";
  }
  entry.Start();
  for (const Property& p : properties) EXPECT_EQ(p.read(), p.created) << p.name;
  // The registry is left alone here and still holds the components, so the nulls below come from
  // the entry and not from an empty registry.
  entry.OnDestroy();
  for (const Property& p : properties) EXPECT_EQ(p.read(), nullptr) << p.name << " after the entry went";
}

// Start has to get past a type that is not registered and still fill the others.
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
  // This check matters because the allocator may give the new component the address of the old
  // one. The comparison at the end could then not tell a fresh pointer from a stale one.
  EXPECT_EQ(GameEntry::Event(), nullptr);
  auto* fresh = registry.create<EventComponent>();
  // A second entry object, as a new scene would bring, serves the same static accessors as the
  // first.
  GameEntry next;
  next.Start();
  EXPECT_EQ(GameEntry::Event(), fresh);
}

}  // namespace
