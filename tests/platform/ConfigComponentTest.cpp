/*
 * Feeds tab-separated config text to platform::ConfigComponent, directly and through assets, and
 * reads typed values back. A text is taken whole or not at all, and failures are told by a log
 * line or a failure event. For assets, the load is requested first, and resources.update() must
 * run before the results are checked.
 */
#include "FrameworkTestSupport.h"

#include "platform/core/Log.h"
#include "platform/framework/Config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ConfigComponent;

TEST(ConfigComponentTest, ConfigLinesHaveFourCellsAndSkipComments) {
  ConfigComponent config;
  // A line is an empty cell, the key, a remark and the value. The text mixes \n, \r\n and a lone
  // \r as line ends and has one blank line, which is skipped; four entries remain.
  ASSERT_TRUE(config.parseConfig("# comment\n\tScene.Menu\thome\t1\r\n\n\tRatio\t\t0.5\r\tFlag\t\tTrue\n\tName\t\t\n"));
  EXPECT_EQ(config.count(), 4U);
  EXPECT_EQ(config.getInt("Scene.Menu"), 1);
  EXPECT_EQ(config.getFloat("Ratio"), 0.5F);
  EXPECT_EQ(config.getBool("Flag"), true);
  // An empty value is still an entry: it reads as an empty string, where an absent key gives no
  // value at all.
  EXPECT_EQ(config.getString("Name"), "");
  EXPECT_EQ(config.getInt("Absent"), std::nullopt);
  EXPECT_EQ(config.getInt("Absent", 7), 7);
  platform::log::Capture capture;
  // The key exists but "0.5" does not read as an integer, so there is no value and the log says
  // why.
  EXPECT_EQ(config.getInt("Ratio"), std::nullopt);
  EXPECT_TRUE(capture.contains("Config 'Ratio' is not an integer."));
}

TEST(ConfigComponentTest, AMalformedTextAddsNothing) {
  platform::log::setConsoleEnabled(false);
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"\tA\t\t1\n\tB\t\n", "config line 2 has 3 cells, 4 are expected."},
      {"\tA\t\t1\t5\n", "config line 1 has 5 cells"},
      {"\tA\t\t1\n\tA\t\t2\n", "config line 2: config 'A' is already exist."},
      {"\t\t\t1\n", "config line 1 has no key."},
      {"\tKept\t\t1\n", "config line 1: config 'Kept' is already exist."},
  };
  for (const Case& c : cases) {
    ConfigComponent config;
    // An entry from before the failure, which must keep its value 0 and stay the only one.
    ASSERT_TRUE(config.parseConfig("\tKept\t\t0\n"));
    platform::log::Capture capture;
    EXPECT_FALSE(config.parseConfig(c.text)) << c.text;
    EXPECT_TRUE(capture.contains(c.expected)) << capture.text();
    EXPECT_EQ(config.count(), 1U) << "a failed text adds nothing";
    EXPECT_EQ(config.getInt("Kept"), 0);
  }
  platform::log::setConsoleEnabled(true);
}

TEST(ConfigComponentTest, ConfigAssetsLoadWithEvents) {
  platform::log::setConsoleEnabled(false);
  platform::EventComponent events;
  platform::ResourceComponent resources;
  resources.setPackagePath(fwtest::fixturePackage());
  ConfigComponent config;
  config.setResourceComponent(&resources);
  config.setEventComponent(&events);
  std::vector<std::string> heard;
  // The cast is unchecked, so a handler must be subscribed under the id of the very event type it
  // casts to.
  platform::EventHandler onSuccess([&](void*, const platform::GameEventArgs& e) {
    const auto& s = static_cast<const platform::LoadConfigSuccessEventArgs&>(e);
    heard.push_back("ok " + s.configAssetName + " " + fwtest::userText(s.userData));
  });
  platform::EventHandler onFailure([&](void*, const platform::GameEventArgs& e) {
    const auto& s = static_cast<const platform::LoadConfigFailureEventArgs&>(e);
    heard.push_back("failed " + s.configAssetName + ": " + s.errorMessage);
  });
  events.Subscribe(platform::LoadConfigSuccessEventArgs::EventId, onSuccess);
  events.Subscribe(platform::LoadConfigFailureEventArgs::EventId, onFailure);
  config.loadConfig("Assets/GameMain/Configs/DefaultConfig.txt", 100, std::string("preload"));
  config.loadConfig("Assets/GameMain/Configs/BadConfig.txt");
  resources.update(0, 0);
  // An assert, because the lines below index into the list.
  ASSERT_EQ(heard.size(), 2U);
  EXPECT_EQ(heard[0], "ok Assets/GameMain/Configs/DefaultConfig.txt preload");
  EXPECT_EQ(heard[1], "failed Assets/GameMain/Configs/BadConfig.txt: config line 2 has 3 cells, 4 are expected.");
  EXPECT_EQ(config.getInt("Scene.Menu"), 1);
  EXPECT_EQ(config.getInt("Scene.Main"), 2);
  EXPECT_EQ(config.getString("Title"), "Quorvel");
  // Three entries, all from the good asset; the bad one added none.
  EXPECT_EQ(config.count(), 3U);
  platform::log::Capture capture;
  // An empty name is refused within the call itself, with a log line and without waiting for an
  // update.
  config.loadConfig("");
  EXPECT_TRUE(capture.contains("Config name is invalid."));
  platform::log::setConsoleEnabled(true);
}

}  // namespace
