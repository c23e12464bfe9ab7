// The minimum-version test of the version check: segment by segment from the first, a position
// the app's version lacks is not compared.
#include "startup/ProcedureCheckVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(MinimumVersion, ComparesSegmentByDecimalSegmentAndSkipsPositionsTheAppLacks) {
  struct Case {
    const char* minimum;
    const char* app;
    bool forceUpdate;
  } const cases[] = {
      {"1.2.0", "1.10.0", false},   // decimal, not text, comparison
      {"1.3", "1.2.9", true},       // a greater segment decides at once
      {"1.2.3.4", "1.2.3", false},  // the fourth segment has no counterpart
      {"1.9.9.1", "1.9.9", false},
      {"2.0", "1.9.9", true},
      {"1.9.9", "1.9.9", false},    // equal versions go on
      {"1.2", "1.3.0", false},      // a smaller segment ends the test
      {"", "1.0.0", false},         // no minimum
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quorvel::ProcedureCheckVersion::NeedsForceUpdate(c.minimum, c.app), c.forceUpdate)
        << "minimum " << c.minimum << " against app " << c.app;
  }
}

}  // namespace
