/*
 * Checks how platform::ComponentRegistry owns components and walks them through init, update,
 * shutdown and destruction. The recording components write a line to one shared trace at these
 * points, so a test compares the whole order of events at once. The fixture empties that trace
 * before a test starts.
 */
#include "platform/framework/Component.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kept outside the components because their destructors write to it too, and the checks read it
// after the registry has destroyed them.
std::vector<std::string> g_trace;

class Recording : public platform::Component {
 public:
  explicit Recording(std::string name) : m_name(std::move(name)) {}
  ~Recording() override { g_trace.push_back("~" + m_name); }
  void init() override { g_trace.push_back("init " + m_name); }
  void update(double elapsed, double real) override {
    g_trace.push_back("update " + m_name + " " + std::to_string(elapsed) + " " + std::to_string(real));
  }
  void shutdown() override { g_trace.push_back("shutdown " + m_name); }

 private:
  std::string m_name;
};

struct First : Recording {
  First() : Recording("first") {}
};
struct Second : Recording {
  Second() : Recording("second") {}
};
// Shares the name "second" with its base but is a type of its own, which is what the registry
// looks up.
struct SecondDerived : Second {};

class ComponentRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace.clear(); }
  platform::ComponentRegistry registry;
};

TEST_F(ComponentRegistryTest, LifecycleRunsInRegistrationOrderAndShutdownInReverse) {
  registry.create<First>();
  registry.create<Second>();
  registry.initAll();
  // std::to_string prints six decimals, hence 0.5 appears as 0.500000 in the expected lines.
  registry.updateAll(0.5, 1.0);
  // Works in two passes, both from the last component to the first: all are shut down before one
  // is destroyed, so a component still finds its neighbours alive in its shutdown().
  registry.shutdownAll();
  const std::vector<std::string> expected = {
      "init first",  "init second",     "update first 0.500000 1.000000", "update second 0.500000 1.000000",
      "shutdown second", "shutdown first", "~second", "~first"};
  EXPECT_EQ(g_trace, expected);
  EXPECT_EQ(registry.size(), 0u);
  EXPECT_EQ(registry.get<First>(), nullptr);
}

TEST_F(ComponentRegistryTest, LooksUpByExactTypeAndRefusesASecondOfAType) {
  platform::log::Capture capture;
  auto* second = registry.create<Second>();
  EXPECT_EQ(registry.get<Second>(), second);
  EXPECT_EQ(registry.get<SecondDerived>(), nullptr);  // a base type does not answer for a derived one
  EXPECT_EQ(registry.get<First>(), nullptr);

  // A refused create answers null and logs the reason; the component registered first stays in
  // place.
  EXPECT_EQ(registry.create<Second>(), nullptr);
  EXPECT_TRUE(capture.contains("already registered"));
  EXPECT_EQ(registry.get<Second>(), second);
  EXPECT_EQ(registry.size(), 1u);

  auto* derived = registry.create<SecondDerived>();
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(registry.get<SecondDerived>(), derived);
  EXPECT_EQ(registry.get<Second>(), second);
}

TEST_F(ComponentRegistryTest, InitAllInitialisesOnlyNewComponentsAndShutdownSkipsUninitialised) {
  registry.create<First>();
  registry.initAll();
  registry.create<Second>();
  // A second call passes over First, otherwise "init first" would stand in the trace twice.
  registry.initAll();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"init first", "init second"}));
  EXPECT_TRUE(registry.get<Second>()->initialized());

  g_trace.clear();
  platform::ComponentRegistry other;
  other.create<First>();  // never initialised
  // A component that never had init() gets no shutdown() either, but it is still destroyed.
  other.shutdownAll();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"~first"}));
}

}  // namespace
