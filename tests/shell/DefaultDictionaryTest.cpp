// The dictionary the start-up loads: it must parse, hold no key twice and carry an English value
// for every dictionary key the code names in Constant.h.
#include "shell/AssetUtility.h"
#include "shell/LocalizationDictionary.h"
#include "shell/XmlLocalizationHelper.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Quorvel::FormatArg;
using Quorvel::LocalizationDictionary;
using Quorvel::XmlLocalizationHelper;

std::string sourceDir() {
  const char* dir = std::getenv("QUORVEL_SOURCE_DIR");
  return dir != nullptr ? dir : "";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The package keeps "Assets/GameMain/<dirs>/<file>" under assets/ with the folder names
// lower-cased.
std::string packagePath(const std::string& assetPath) {
  std::string rest = assetPath.substr(std::string("Assets/GameMain/").size());
  const std::size_t lastSlash = rest.rfind('/');
  for (std::size_t i = 0; i < lastSlash; ++i) {
    rest[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[i])));
  }
  return sourceDir() + "/assets/" + rest;
}

// Every dictionary key that Constant.h declares: QV_LOCALIZATION_KEY("Group.Path", Name).
std::vector<std::string> constantKeys() {
  const std::string header = readFile(sourceDir() + "/src/shell/Constant.h");
  static constexpr std::string_view kMacro = "QV_LOCALIZATION_KEY(";
  std::vector<std::string> keys;
  for (std::size_t at = header.find(kMacro); at != std::string::npos;
       at = header.find(kMacro, at + 1)) {
    const std::size_t open = header.find('"', at);
    const std::size_t close = header.find('"', open + 1);
    const std::size_t comma = header.find(',', close);
    const std::size_t end = header.find(')', comma);
    if (open == std::string::npos || close == std::string::npos || comma == std::string::npos ||
        end == std::string::npos || open > header.find(')', at)) {
      continue;  // the macro's own definition
    }
    std::string name = header.substr(comma + 1, end - comma - 1);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    keys.push_back(header.substr(open + 1, close - open - 1) + "." + name);
  }
  return keys;
}

// How many String elements the file has.
std::size_t countElements(const std::string& xml) {
  std::size_t count = 0;
  for (std::size_t at = xml.find("<String "); at != std::string::npos;
       at = xml.find("<String ", at + 1)) {
    ++count;
  }
  return count;
}

TEST(DefaultDictionaryTest, ParsesAndHoldsEveryKeyOfTheCode) {
  ASSERT_FALSE(sourceDir().empty()) << "QUORVEL_SOURCE_DIR is not set";
  const std::string path =
      packagePath(Quorvel::AssetUtility::GetDictionaryAsset("Default", false));
  const std::string xml = readFile(path);
  ASSERT_FALSE(xml.empty()) << "missing " << path;

  LocalizationDictionary dictionary;  // English
  platform::log::Capture log;
  ASSERT_TRUE(XmlLocalizationHelper(dictionary).ParseDictionary(xml)) << log.text();
  EXPECT_EQ(log.count(platform::log::Level::Warning), 0) << log.text();

  // Every String element became an entry: no key is there twice.
  EXPECT_EQ(dictionary.GetDictionaryCount(), countElements(xml));

  const std::vector<std::string> keys = constantKeys();
  ASSERT_GT(keys.size(), 600U);  // the parse of Constant.h found the declarations
  const std::set<std::string> unique(keys.begin(), keys.end());
  EXPECT_EQ(unique.size(), keys.size()) << "Constant.h declares a key twice";
  const FormatArg args[] = {1, 2, 3};
  for (const std::string& key : keys) {
    EXPECT_TRUE(dictionary.HasRawString(key)) << "no English text for " << key;
    if (!dictionary.HasRawString(key)) continue;
    // Every text is a valid composite format for up to three arguments.
    EXPECT_EQ(dictionary.GetString(key, args).GetValue().rfind("<Error>", 0), std::string::npos)
        << key << ": " << dictionary.GetString(key).GetValue();
  }
  EXPECT_EQ(dictionary.GetString("Settings.I18n").GetValue(), "0");
}

}  // namespace
