// Lookups by path that find nothing: recorded with the asking place while a test records, not at
// all when the lookup says it may miss or when nobody records.
#include "platform/core/Log.h"
#include "platform/scene/Lookup.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace platform::scene;

namespace {

// Hits are tried first and must leave the record empty. Then one place misses three times and
// another once, which has to give two records and two logged errors, in the order of first asking.
TEST(Lookup, AMissIsRecordedOnceWithTheCallersPlaceAndLoggedAsAnError) {
  Scene scene;
  SceneObject& form = scene.root().createChild("Form");
  form.createChild("Panel").createChild("Text");
  const platform::log::Capture log;
  // Misses are kept only while this object lives.
  const LookupMisses::Recording recording;
  EXPECT_NE(form.find("Panel/Text"), nullptr);
  EXPECT_EQ(form.findDeep("Text"), &*form.find("Panel/Text"));
  EXPECT_TRUE(LookupMisses::Take().empty()) << "hits are no misses";
  // The failing find must stay exactly two lines below this one, because its line number is
  // compared with the recorded one. Anything inserted between them breaks the check.
  const int line = __LINE__ + 2;
  for (int i = 0; i < 3; ++i)  // one place asking every frame is one miss
    EXPECT_EQ(form.find("Panel/Slider"), nullptr);
  EXPECT_EQ(form.findDeep("Star"), nullptr);
  const std::vector<LookupMiss> misses = LookupMisses::Take();
  ASSERT_EQ(misses.size(), 2U);
  EXPECT_EQ(misses[0].path, "Panel/Slider");
  EXPECT_EQ(misses[0].root, form.path());
  EXPECT_EQ(misses[0].line, line);
  EXPECT_NE(misses[0].file.find("LookupTest.cpp"), std::string::npos) << misses[0].file;
  EXPECT_EQ(misses[1].path, "Star");
  EXPECT_EQ(log.count(platform::log::Level::Error), 2);
  EXPECT_TRUE(log.contains("Panel/Slider"));
  EXPECT_TRUE(LookupMisses::Take().empty()) << "taking empties the record";
}

// Misses before, during and after a recording. The final count of zero errors shows that an
// unrecorded or permitted miss is not logged either.
TEST(Lookup, AMayMissLookupAndALookupWithNobodyRecordingLeaveNoRecord) {
  Scene scene;
  SceneObject& form = scene.root().createChild("Form");
  const platform::log::Capture log;
  EXPECT_EQ(form.find("Gone"), nullptr);
  {
    const LookupMisses::Recording recording;
    EXPECT_TRUE(LookupMisses::Take().empty()) << "a miss before recording is not kept";
    EXPECT_EQ(form.find("Badge", mayMiss), nullptr);
    EXPECT_EQ(form.findDeep("Badge", mayMiss), nullptr);
    EXPECT_TRUE(LookupMisses::Take().empty());
  }
  // The recording ended with the block above, so this miss goes nowhere.
  EXPECT_EQ(form.find("Gone/Again"), nullptr);
  EXPECT_TRUE(LookupMisses::Take().empty());
  EXPECT_EQ(log.count(platform::log::Level::Error), 0);
}

}  // namespace
