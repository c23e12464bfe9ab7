/*
 * Checks how integer lists are read from, formatted into and edited within comma-separated text
 * under a settings key. The fixture gives each test a fresh store in its own temporary directory;
 * the tests then compare the parsed numbers or the text left behind.
 */
#include "ui/SettingExtension.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Quorvel::SettingExtension;

constexpr std::string_view Key = "TestChapterBookKey";

class SettingExtensionTest : public ::testing::Test {
 protected:
  static fs::path freshDir() {
    fs::path dir = fs::temp_directory_path() / ("quorvel-setting-ext-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    return dir;
  }
  void SetUp() override { platform::log::setConsoleEnabled(false); }
  void TearDown() override {
    platform::log::setConsoleEnabled(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Must stay ahead of settings: members are built in declaration order, and the store takes its
  // path from dir.
  fs::path dir = freshDir();
  platform::SettingsStore settings{dir / "settings.json"};
};

// The text ",3,,5," splits into five pieces, three of them empty, which leaves {3, 5}. A sign or
// surrounding spaces do not spoil a number.
TEST_F(SettingExtensionTest, ReadsStoredListsSkippingEmptyPieces) {
  struct Case {
    const char* stored;
    std::vector<int> list;
  } cases[] = {
      {"", {}},
      {"3,17,5", {3, 17, 5}},
      {",3,,5,", {3, 5}},
      {"-4,+6, 7 ", {-4, 6, 7}},
  };
  for (const Case& c : cases) {
    settings.setString(Key, c.stored);
    EXPECT_EQ(SettingExtension::GetListInt(settings, Key), c.list) << c.stored;
  }
  EXPECT_TRUE(SettingExtension::GetListInt(settings, "NoSuchKey").empty());
}

TEST_F(SettingExtensionTest, FormatsListsWithoutSpaces) {
  EXPECT_EQ(SettingExtension::FormatListInt({3, 17, 5}), "3,17,5");
  EXPECT_EQ(SettingExtension::FormatListInt({}), "");
  EXPECT_EQ(SettingExtension::FormatListInt({-1}), "-1");
}

TEST_F(SettingExtensionTest, AddsOnlyValuesTheListLacks) {
  settings.setString(Key, "3,5");
  // Saving clears the dirty flag raised by setString, so the check below sees only what AddListInt
  // does.
  ASSERT_TRUE(settings.save());
  SettingExtension::AddListInt(settings, Key, 5);
  EXPECT_EQ(settings.getString(Key), "3,5");
  EXPECT_FALSE(settings.dirty());  // nothing was written
  SettingExtension::AddListInt(settings, Key, 7);
  EXPECT_EQ(settings.getString(Key), "3,5,7");

  SettingExtension::AddListInt(settings, "Fresh", 9);
  EXPECT_EQ(settings.getString("Fresh"), "9");
}

// The text goes from "3,5,3" to "5,3", "5" and "": taking out the last value keeps the key, with
// empty text.
TEST_F(SettingExtensionTest, RemovesTheFirstOccurrenceOnly) {
  settings.setString(Key, "3,5,3");
  SettingExtension::RemoveListInt(settings, Key, 3);
  EXPECT_EQ(settings.getString(Key), "5,3");
  SettingExtension::RemoveListInt(settings, Key, 3);
  SettingExtension::RemoveListInt(settings, Key, 5);
  EXPECT_EQ(settings.getString(Key), "");
  EXPECT_TRUE(settings.hasKey(Key));
}

TEST_F(SettingExtensionTest, AbsentValueWritesNothing) {
  SettingExtension::RemoveListInt(settings, Key, 4);
  EXPECT_FALSE(settings.hasKey(Key));
}

TEST_F(SettingExtensionTest, AStoredTextThatDoesNotReadIsReportedAndKept) {
  // One bad piece spoils the whole list: "3,x,5" reads as empty, not as {3, 5}. 99999999999 is
  // numeric but too large for a 32-bit int.
  for (const char* stored : {"3,x,5", "3,99999999999", "1.5"}) {
    settings.setString(Key, stored);
    platform::log::Capture log;
    EXPECT_TRUE(SettingExtension::GetListInt(settings, Key).empty()) << stored;
    SettingExtension::AddListInt(settings, Key, 7);
    SettingExtension::RemoveListInt(settings, Key, 3);
    EXPECT_EQ(settings.getString(Key), stored);  // nothing lost
    // One error each from the read, the add and the remove; the capture is new for each text, so
    // the count starts at zero.
    EXPECT_EQ(log.count(platform::log::Level::Error), 3) << stored;
    EXPECT_TRUE(log.contains("not an integer")) << log.text();
  }
}

}  // namespace
