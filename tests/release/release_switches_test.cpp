// The release configuration holds none of the debug switches: the switch module compiled as a
// release build compiles it answers every switch with its default and drops every write; the
// files that host the QA tools, compiled the same way, carry none of the switches' names and need
// none of the tools (which a release build leaves out); every such host is among those files; and
// no file of the application names a switch outside the switch module and the QA tools.
#include "story/DebugSwitches.h"

#include "platform/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

static_assert(!Quorvel::DebugSwitches::Available, "this test is compiled as a release build compiles the switches");

const std::vector<std::string> kSwitchNames = {"IN_APP_DEBUG_MODE", "TEST_CHANGE_GAMESPEED", "TestChapterBookKey", "TESTSEVERURL",
                                               "OpenReadTestDebug", "AutoRead",           "AutoTranslate",      "FirstBookMode",
                                               "TEST_TEMP_UDID"};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether the bytes hold the name as a text of its own (a string of the object's data, ended by
// a zero byte and not the tail of a longer name), not as a piece of a symbol such as a type name.
bool HoldsText(const std::string& bytes, const std::string& name) {
  const std::string ended = name + std::string(1, '\0');
  for (std::size_t at = bytes.find(ended); at != std::string::npos; at = bytes.find(ended, at + 1)) {
    const unsigned char before = at == 0 ? 0 : static_cast<unsigned char>(bytes[at - 1]);
    if (std::isalnum(before) == 0 && before != '_') return true;
  }
  return false;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::stringstream stream(text);
  for (std::string piece; std::getline(stream, piece, separator);)
    if (!piece.empty()) out.push_back(piece);
  return out;
}

struct TempFile {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("qv_release_settings_" + std::to_string(::getpid()) + ".json");
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

TEST(ReleaseSwitchesTest, EverySwitchReadsAsItsDefaultAndWritesAreDropped) {
  TempFile file;
  {
    // Settings as a tester's device would have them: every switch on.
    std::ofstream(file.path) << R"({"IN_APP_DEBUG_MODE": true, "TEST_CHANGE_GAMESPEED": 4.0, "TestChapterBookKey": "2,3",
      "TESTSEVERURL": "http://elsewhere/", "OpenReadTestDebug": true, "AutoRead": true, "AutoTranslate": true,
      "FirstBookMode": true, "TEST_TEMP_UDID": "Test_UDID_1"})";
  }
  platform::SettingsStore settings(file.path);
  ASSERT_TRUE(settings.load());
  ASSERT_TRUE(settings.getBool("IN_APP_DEBUG_MODE"));
  using Quorvel::DebugSwitch;
  using Quorvel::DebugSwitches;
  for (DebugSwitch which : {DebugSwitch::InAppDebugMode, DebugSwitch::GameSpeed, DebugSwitch::TestChapterBooks, DebugSwitch::TestServerUrl,
                            DebugSwitch::OpenReadTestDebug, DebugSwitch::AutoRead, DebugSwitch::AutoTranslate,
                            DebugSwitch::FirstBookMode, DebugSwitch::TestTempUdid}) {
    SCOPED_TRACE(static_cast<int>(which));
    EXPECT_TRUE(DebugSwitches::Key(which).empty());
    EXPECT_FALSE(DebugSwitches::Has(settings, which));
    EXPECT_FALSE(DebugSwitches::GetBool(settings, which));
    EXPECT_TRUE(DebugSwitches::GetBool(settings, which, true)) << "the caller's default, not the stored value";
    EXPECT_FALSE(DebugSwitches::GetFloat(settings, which).has_value());
    EXPECT_EQ(DebugSwitches::GetString(settings, which), "");
  }
  EXPECT_TRUE(DebugSwitches::GetTestBooks(settings).empty());
  // Writes change nothing: the stored values stay as they were, nothing is added.
  DebugSwitches::SetBool(settings, DebugSwitch::AutoRead, false);
  DebugSwitches::SetString(settings, DebugSwitch::TestServerUrl, "http://other/");
  DebugSwitches::Remove(settings, DebugSwitch::TestTempUdid);
  DebugSwitches::AddTestBook(settings, 9);
  EXPECT_TRUE(settings.getBool("AutoRead"));
  EXPECT_EQ(settings.getString("TESTSEVERURL"), "http://elsewhere/");
  EXPECT_TRUE(settings.hasKey("TEST_TEMP_UDID"));
  EXPECT_EQ(settings.getString("TestChapterBookKey"), "2,3");
}

TEST(ReleaseSwitchesTest, TheReleaseObjectsOfTheSwitchModuleAndTheToolHostsNameNoSwitch) {
  const std::vector<std::string> objects = Split(QUORVEL_RELEASE_PROBE_OBJECTS, '|');
  ASSERT_GE(objects.size(), 10U);
  for (const std::string& object : objects) {
    const std::string bytes = ReadAll(object);
    ASSERT_FALSE(bytes.empty()) << object;
    for (const std::string& name : kSwitchNames) EXPECT_FALSE(HoldsText(bytes, name)) << name << " is in " << object;
  }
#ifdef QUORVEL_DEBUGGABLE_SWITCH_OBJECT
  // The check finds a name where there is one: the same module of this debuggable build's
  // application holds them all.
  const std::string control = ReadAll(QUORVEL_DEBUGGABLE_SWITCH_OBJECT);
  ASSERT_FALSE(control.empty()) << QUORVEL_DEBUGGABLE_SWITCH_OBJECT;
  for (const std::string& name : kSwitchNames) EXPECT_TRUE(HoldsText(control, name)) << name;
#endif
}

// The QA tools' classes as they appear in mangled symbols (a length-prefixed name inside the
// application's namespace): an object that names one would need the tools at link time.
const std::vector<std::string> kToolSymbols = {"7Quorvel4Test", "7Quorvel8ReadTest", "7Quorvel13TranslateTest",
                                               "7Quorvel17ChapterBranchForm", "7Quorvel10BranchItem",
                                               "15ResourceChecker", "7Quorvel10DebugTools", "7Quorvel6DRTest",
                                               "7Quorvel19RegisterDebugPieces"};

std::vector<std::string> ToolSymbolsIn(const std::string& bytes) {
  std::vector<std::string> found;
  for (const std::string& symbol : kToolSymbols)
    if (bytes.find(symbol) != std::string::npos) found.push_back(symbol);
  return found;
}

TEST(ReleaseSwitchesTest, TheReleaseObjectsOfTheToolHostsNeedNoQaTool) {
  for (const std::string& object : Split(QUORVEL_RELEASE_PROBE_OBJECTS, '|')) {
    const std::string bytes = ReadAll(object);
    ASSERT_FALSE(bytes.empty()) << object;
    EXPECT_TRUE(ToolSymbolsIn(bytes).empty()) << object << " names " << ::testing::PrintToString(ToolSymbolsIn(bytes));
  }
#ifdef QUORVEL_DEBUGGABLE_APP_OBJECTS
  // The control: the debuggable build of the hosts of the panel, the reading panel and the
  // translator does name them.
  const std::filesystem::path app = QUORVEL_DEBUGGABLE_APP_OBJECTS;
  for (const auto& [host, symbol] : std::vector<std::pair<std::string, std::string>>{
           {"reading/ChapterDescForm.cpp.o", "7Quorvel4Test"},
           {"reading/GameMenuForm.cpp.o", "7Quorvel8ReadTest"},
           {"reading/ChatContentTextBase.cpp.o", "7Quorvel13TranslateTest"},
           {"app/ReaderApplication.cpp.o", "7Quorvel19RegisterDebugPieces"}}) {
    const std::string bytes = ReadAll(app / host);
    ASSERT_FALSE(bytes.empty()) << host;
    EXPECT_NE(bytes.find(symbol), std::string::npos) << host;
  }
#endif
}

// Every application file that hosts a QA tool (it includes a header of the tools or has a part
// kept for debuggable builds) is among the files compiled once more as a release build compiles
// them, so that the checks above see all of them.
TEST(ReleaseSwitchesTest, EveryFileThatHostsAQaToolIsCheckedAsReleaseCompilesIt) {
  const std::filesystem::path src = std::filesystem::path(QUORVEL_TEST_SOURCE_DIR) / "src";
  std::vector<std::string> probed;
  for (const std::string& path : Split(QUORVEL_RELEASE_PROBE_SOURCES, '|'))
    probed.push_back(std::filesystem::relative(std::filesystem::path(path), src).generic_string());
  std::vector<std::string> missing;
  std::size_t hosts = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    const std::string relative = std::filesystem::relative(entry.path(), src).generic_string();
    if (relative.starts_with("debug/")) continue;
    const std::string text = ReadAll(entry.path());
    if (text.find("QUORVEL_DEBUG_TOOLS") == std::string::npos && text.find("#include \"debug/") == std::string::npos &&
        text.find("#include \"story/DebugSwitches.h\"") == std::string::npos)
      continue;
    ++hosts;
    if (std::find(probed.begin(), probed.end(), relative) == probed.end()) missing.push_back(relative);
  }
  EXPECT_GE(hosts, 10U);
  EXPECT_TRUE(missing.empty()) << "add to QUORVEL_RELEASE_PROBE_SOURCES in tests/CMakeLists.txt: " << ::testing::PrintToString(missing);
}

// Code lines (comments dropped) of the application's sources that name a switch in quotes.
TEST(ReleaseSwitchesTest, NoSourceOutsideTheSwitchModuleAndTheQaToolsNamesASwitch) {
  const std::filesystem::path src = std::filesystem::path(QUORVEL_TEST_SOURCE_DIR) / "src";
  std::vector<std::string> found;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string relative = std::filesystem::relative(entry.path(), src).generic_string();
    if (relative.starts_with("debug/")) continue;  // left out of a release build
    if (relative.starts_with("story/DebugSwitches.")) continue;  // the switch module itself
    ++files;
    std::stringstream lines(ReadAll(entry.path()));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      const std::size_t comment = line.find("//");
      const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
      for (const std::string& name : kSwitchNames)
        if (code.find("\"" + name + "\"") != std::string::npos) found.push_back(relative + ":" + std::to_string(number) + " " + name);
    }
  }
  EXPECT_GT(files, 100U);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
