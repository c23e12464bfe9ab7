// The component table of the assembled reader: after start-up every property of the entry
// object answers the one registered component of its type, and reading the table creates none.
#include "ReaderHarness.h"
#include "EntryTable.h"

#include "platform/framework/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using startup_test::EntryProperty;

TEST(ComponentTable, EveryPropertyIsSetAtStartUpAndNoneIsCreatedOnFirstUse) {
  startup_test::ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  const std::vector<EntryProperty> properties = startup_test::EntryTableProperties();

  // Right after start-up, before any screen has asked for anything.
  const std::size_t registered = platform::ComponentRegistry::global().size();
  for (const EntryProperty& p : properties) {
    EXPECT_NE(p.read(), nullptr) << p.name << " is not set after start-up";
    if (p.registered) {
      EXPECT_EQ(p.read(), p.registered()) << p.name << " is not the registered component";
    }
  }
  EXPECT_EQ(platform::ComponentRegistry::global().size(), registered) << "reading the table created a component";

  // Reading to the home screen uses most of them; none is replaced or added on the way.
  std::vector<const void*> atStart;
  for (const EntryProperty& p : properties) atStart.push_back(p.read());
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu"; }));
  EXPECT_EQ(platform::ComponentRegistry::global().size(), registered);
  for (std::size_t i = 0; i < properties.size(); ++i)
    EXPECT_EQ(properties[i].read(), atStart[i]) << properties[i].name << " changed after start-up";
}

}  // namespace
