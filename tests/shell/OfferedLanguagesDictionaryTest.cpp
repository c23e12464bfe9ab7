// Every language the language choice offers reads the whole interface in that language: its
// package dictionary holds every key of the English one (which the dictionary tests hold to every
// key the code looks up) and every key a form layout names, with a real text: never empty where
// English has one, never a marked key, with the same format holes as English, and not an English
// copy except for the few texts that are the same in every language (names, numbers, formats).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "shell/LocalizationDictionary.h"
#include "shell/CompositeFormat.h"
#include "shell/XmlLocalizationHelper.h"
#include "ui/DateTime.h"
#include "ui/TimeUtility.h"
#include "ui/CountedText.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Quorvel::LocalizationDictionary;
using Quorvel::XmlLocalizationHelper;
using Quorvel::CompositeFormat;
using Quorvel::CountedText;
using Quorvel::FormatArg;
using Quorvel::LocalizationValueData;
using Quorvel::TimeUtility;
using Quorvel::UILocalization;

std::string sourceDir() { return QUORVEL_TEST_SOURCE_DIR; }

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The languages of the language choice: the toggles of its list, named after the language.
// The Chinese toggle shows only in the password build.
std::vector<std::string> offeredLanguages() {
  const auto layout = nlohmann::json::parse(readFile(platform::paths::generatedPackagePath() / "ui/uiforms/SelectLanguageUIForm.layout"));
  const auto build = nlohmann::json::parse(readFile(fs::path(sourceDir()) / "assets/BuildInfo.json"));
  const bool passwordBuild = build.value("IsBlackLogin", false);
  std::vector<std::string> languages;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.contains("components") && node["components"].is_array()) {
        for (const auto& component : node["components"])
          if (component.value("type", "") == "Toggle" && component.contains("properties") &&
              component["properties"].value("group", "") == "Panel/List/Content") {
            const std::string name = node.value("name", "");
            if (name != "ChineseSimplified" || passwordBuild) languages.push_back(name);
          }
      }
      for (const auto& [key, value] : node.items()) walk(value);
    } else if (node.is_array()) {
      for (const auto& value : node) walk(value);
    }
  };
  walk(layout);
  return languages;
}

// Every key a form or item layout of the package names.
std::set<std::string> layoutKeys() {
  std::set<std::string> keys;
  static const std::regex kKey(R"re("LocalizationKey"\s*:\s*"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(platform::paths::generatedPackagePath() / "ui")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".layout") continue;
    const std::string text = readFile(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kKey); it != std::sregex_iterator(); ++it)
      keys.insert((*it)[1].str());
  }
  return keys;
}

std::map<std::string, std::string> parse(const std::string& language, const fs::path& file) {
  LocalizationDictionary dictionary;
  EXPECT_TRUE(dictionary.SetLanguage(language)) << language;
  const std::string xml = readFile(file);
  platform::log::Capture log;
  EXPECT_TRUE(XmlLocalizationHelper(dictionary).ParseDictionary(xml)) << file << log.text();
  std::map<std::string, std::string> entries;
  static const std::regex kKey("Key=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), kKey); it != std::sregex_iterator(); ++it) {
    const std::string key = (*it)[1].str();
    if (dictionary.HasRawString(key)) entries[key] = dictionary.GetString(key).GetValue();
  }
  return entries;
}

std::multiset<std::string> holes(const std::string& text) {
  static const std::regex kHole(R"re(\{\d+[^}]*\})re");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kHole); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

TEST(OfferedLanguagesDictionaryTest, EveryOfferedLanguageHasEveryKeyInItsOwnWords) {
  const std::vector<std::string> languages = offeredLanguages();
  ASSERT_NE(std::find(languages.begin(), languages.end(), "English"), languages.end());
  ASSERT_NE(std::find(languages.begin(), languages.end(), "Spanish"), languages.end());
  const fs::path folder = fs::path(sourceDir()) / "assets/localization";
  const auto english = parse("English", folder / "english/dictionaries/Default.xml");
  ASSERT_FALSE(english.empty());
  const std::set<std::string> fromLayouts = layoutKeys();
  ASSERT_FALSE(fromLayouts.empty());
  // Texts that read the same in every language.
  const std::set<std::string> sameEverywhere = {
      "CardDetail.AppName", "HomeSetting.English", "HomeSetting.ChineseSimplified", "HomeSetting.PortugueseBrazil",
      "Login.Facebook", "Login.Google", "Login.Apple", "Subscription.Title", "Profile.Vip.VipTips",
      "MonthlyCheckInForm.Vip", "ReadTreasureForm.Vip", "Activity.SubscribeVipDesc1", "AchievementSort.Social",
      "MatureContentForm.No", "Settings.I18n", "Profile.PlayerId"};

  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    std::string lower = language;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const fs::path file = folder / lower / "dictionaries/Default.xml";
    ASSERT_TRUE(fs::exists(file)) << "no dictionary for an offered language: " << file;
    const auto own = parse(language, file);
    for (const std::string& key : fromLayouts)
      EXPECT_EQ(own.count(key), 1U) << "a layout names " << key << ", which has no " << language << " text";
    for (const auto& [key, text] : english) {
      const auto found = own.find(key);
      if (found == own.end()) {
        ADD_FAILURE() << key << " has no " << language << " text";
        continue;
      }
      const std::string& mine = found->second;
      if (!text.empty()) {
        EXPECT_FALSE(mine.empty()) << key;
      }
      EXPECT_NE(mine.rfind("<NoKey>", 0), 0U) << key;
      EXPECT_NE(mine, key) << key << " shows its own key";
      EXPECT_EQ(holes(mine), holes(text)) << key << ": " << mine;
      const bool hasLetters = std::regex_search(text, std::regex("[A-Za-z]{2}"));
      if (language != "English" && hasLetters && sameEverywhere.count(key) == 0) {
        EXPECT_NE(mine, text) << key << " is an English copy in " << language;
      }
    }
  }
}

// A text that shows a count reads in the singular when the count is 1: its "<key>.One" form, in
// every language that has the plural form; other counts keep the plural.
TEST(OfferedLanguagesDictionaryTest, ACountOfOneReadsInTheSingular) {
  const fs::path folder = fs::path(sourceDir()) / "assets/localization";
  struct CountCase {
    const char* key;
    long long count;
    const char* english;
    const char* spanish;
  };
  const CountCase cases[] = {
      {"AchievementDesc.Nightingale", 1, "Read after midnight 1 time", "Lee despu\xC3\xA9s de medianoche 1 vez"},
      {"AchievementDesc.Nightingale", 5, "Read after midnight 5 times", "Lee despu\xC3\xA9s de medianoche 5 veces"},
      {"AchievementDesc.WeeklyWarrior", 1, "Read every day for 1 week", "Lee cada d\xC3\xAD" "a durante 1 semana"},
      {"AchievementDesc.WeeklyWarrior", 0, "Read every day for 0 weeks", "Lee cada d\xC3\xAD" "a durante 0 semanas"},
      {"BagForm.RemainedDays", 1, "1 day left", "Queda 1 d\xC3\xAD" "a"},
      {"BagForm.RemainedDays", 2, "2 days left", "Quedan 2 d\xC3\xAD" "as"},
      {"InviteFriendsForm.InviteProgressTip", 1, "1 friend invited. Next reward: {1}", "1 amigo invitado. Pr\xC3\xB3ximo premio: {1}"},
  };
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    std::string lower = language;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto entries = parse(language, folder / lower / "dictionaries/Default.xml");
    // A singular form stands beside the text it is the singular of.
    for (const auto& [key, text] : entries) {
      if (key.size() > 4 && key.ends_with(".One")) {
        EXPECT_EQ(entries.count(key.substr(0, key.size() - 4)), 1U) << key;
      }
    }
    UILocalization::RemoveAll();
    for (const auto& [key, text] : entries) UILocalization::AddString(key, LocalizationValueData(text, "", -1, 0.0F, -1));
    for (const CountCase& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.count));
      const std::string pattern = UILocalization::GetText(CountedText::Key(c.key, c.count));
      const FormatArg args[] = {FormatArg(c.count), FormatArg("{1}")};
      EXPECT_EQ(CompositeFormat::Format(pattern, args).value_or(pattern),
                std::string(language) == "English" ? c.english : c.spanish);
    }
    // A key without a singular form stands for every count.
    EXPECT_EQ(CountedText::Key("MonthlyCheckInForm.Day", 1), "MonthlyCheckInForm.Day");
    UILocalization::RemoveAll();
  }
}

}  // namespace
