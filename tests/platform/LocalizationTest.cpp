/*
 * Checks the language tables, the dictionary and the loading of dictionary assets. Languages are
 * converted to and from numbers, names and system locales. Dictionary text goes through a helper,
 * which splits it into entries and hands them back to the component with addRawString. Loading by
 * asset name is deferred: a request is only answered during the resource component's update, and
 * the outcome arrives as a success or failure event.
 */
#include "FrameworkTestSupport.h"

#include "platform/core/Log.h"
#include "platform/framework/Localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Language;
using platform::LocalizationComponent;

TEST(LocalizationTest, LanguagesHaveTheirStoredNumbersAndNames) {
  struct Case {
    Language language;
    int number;
    std::string name;
  };
  const std::vector<Case> cases = {
      {Language::Unspecified, 0, "Unspecified"},
      {Language::ChineseSimplified, 8, "ChineseSimplified"},
      {Language::ChineseTraditional, 9, "ChineseTraditional"},
      {Language::English, 14, "English"},
      {Language::French, 18, "French"},
      {Language::German, 20, "German"},
      {Language::Italian, 26, "Italian"},
      {Language::Japanese, 27, "Japanese"},
      {Language::Korean, 28, "Korean"},
      {Language::Polish, 35, "Polish"},
      {Language::PortugueseBrazil, 36, "PortugueseBrazil"},
      {Language::PortuguesePortugal, 37, "PortuguesePortugal"},
      {Language::Spanish, 45, "Spanish"},
      {Language::Vietnamese, 50, "Vietnamese"},
  };
  // The numbers are fixed values that must survive any reordering of the enum, so they are
  // compared as plain integers as well as by name.
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.language), c.number) << c.name;
    EXPECT_EQ(platform::languageName(c.language), c.name);
    EXPECT_EQ(platform::languageFromName(c.name), c.language);
  }
  // Every name reads back as its own language.
  for (int i = 0; i < platform::kLanguageCount; ++i) {
    // Covers the languages the table leaves out. Two languages sharing a name, or one falling back
    // to "Unspecified", would fail here, since the name could lead back to only one of them.
    const auto language = static_cast<Language>(i);
    EXPECT_EQ(platform::languageFromName(platform::languageName(language)), language) << i;
  }
  // Names are matched with their exact case, and an unknown name gives no value instead of
  // Unspecified.
  EXPECT_EQ(platform::languageFromName("english"), std::nullopt);
  EXPECT_EQ(platform::languageFromName(""), std::nullopt);
  // A number outside the enum still gets a printable name.
  EXPECT_EQ(platform::languageName(static_cast<Language>(200)), "Unspecified");
}

// An encoding or a region that adds nothing is passed over, while region and script decide between
// variants: "zh_TW" and "zh-Hant" both mean traditional Chinese, and "@latin" switches Serbian
// from its Cyrillic default. Portuguese without a region counts as Brazilian. "C" and unknown
// locales fall back to English.
TEST(LocalizationTest, LocalesMapToLanguages) {
  const std::vector<std::pair<std::string, Language>> cases = {
      {"en_US.UTF-8", Language::English},        {"pt_BR.UTF-8", Language::PortugueseBrazil},
      {"pt_PT", Language::PortuguesePortugal},   {"pt", Language::PortugueseBrazil},
      {"zh_CN.UTF-8", Language::ChineseSimplified}, {"zh_TW", Language::ChineseTraditional},
      {"zh-Hant", Language::ChineseTraditional}, {"de_DE@euro", Language::German},
      {"fr", Language::French},                  {"sr_RS@latin", Language::SerbianLatin},
      {"sr-Latn", Language::SerbianLatin},       {"sr_RS", Language::SerbianCyrillic},
      {"C", Language::English},
      {"", Language::English},                   {"xx_YY", Language::English},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(platform::languageFromLocale(locale), language) << locale;
}

// The smallest value type that can be stored; it lets the tests read an entry back as plain text.
class TextValue : public platform::LocalizedValue {
 public:
  explicit TextValue(std::string t) : text(std::move(t)) {}
  std::string text;
};

// Reads "key=value" lines; a line without '=' fails the parse.
class LineHelper : public platform::LocalizationHelper {
 public:
  // Accepts only the text form of the data. A key the component refuses, such as a duplicate, also
  // ends the parse with false, and the entries added before that point are not taken back here.
  bool ParseDictionary(const platform::DictionaryData& data, const platform::UserData&) override {
    const auto* text = std::get_if<std::string_view>(&data);
    if (text == nullptr) return false;
    std::string_view rest = *text;
    while (!rest.empty()) {
      const std::string_view line = rest.substr(0, rest.find('\n'));
      // Steps over the line and its newline. For "A=1\nB=2" the line has 3 characters and the rest
      // begins at 4. The last line reaches the end of the text, so the rest becomes empty and the
      // loop ends, with or without a closing newline.
      rest = line.size() < rest.size() ? rest.substr(line.size() + 1) : std::string_view{};
      // The first '=' separates, so a value may contain more of them: "a=b=c" gives the key "a"
      // and the value "b=c". A blank line between entries has none and fails.
      const std::size_t eq = line.find('=');
      if (eq == std::string_view::npos) return false;
      if (!localization()->addRawString(std::string(line.substr(0, eq)),
                                        std::make_shared<TextValue>(std::string(line.substr(eq + 1)))))
        return false;
    }
    return true;
  }
};

TEST(LocalizationTest, TheDictionaryHoldsOneSharedValuePerKey) {
  // The refusals below are expected, so they are kept off the console; the last line turns it on
  // again.
  platform::log::setConsoleEnabled(false);
  LocalizationComponent localization;
  EXPECT_EQ(localization.language(), Language::English);
  localization.setLanguage(Language::German);
  EXPECT_EQ(localization.language(), Language::German);

  EXPECT_TRUE(localization.addRawString("Dialog.ConfirmButton", std::make_shared<TextValue>("OK")));
  EXPECT_FALSE(localization.addRawString("Dialog.ConfirmButton", std::make_shared<TextValue>("Again")));
  EXPECT_FALSE(localization.addRawString("", std::make_shared<TextValue>("x")));
  // The refused second value has not replaced the first.
  EXPECT_EQ(localization.getValue<TextValue>("Dialog.ConfirmButton")->text, "OK");
  EXPECT_EQ(localization.getRawValue("Dialog.ConfirmButton"), localization.getRawValue("Dialog.ConfirmButton"));
  EXPECT_EQ(localization.getRawValue("Missing"), nullptr);
  platform::log::Capture capture;
  EXPECT_EQ(localization.getRawValue(""), nullptr);
  EXPECT_TRUE(capture.contains("Key is invalid."));
  // Neither the refused entries nor the failed lookups have left anything in the dictionary.
  EXPECT_EQ(localization.dictionaryCount(), 1U);
  EXPECT_FALSE(localization.parseDictionary(std::string_view("A=1"))) << "the base helper reads nothing";
  platform::log::setConsoleEnabled(true);
}

TEST(LocalizationTest, DictionaryAssetsLoadThroughTheHelperWithEvents) {
  platform::log::setConsoleEnabled(false);
  // Declared before the component that keeps pointers to them, so that both outlive it.
  platform::EventComponent events;
  platform::ResourceComponent resources;
  resources.setPackagePath(fwtest::fixturePackage());
  LocalizationComponent localization;
  localization.setResourceComponent(&resources);
  localization.setEventComponent(&events);
  localization.setHelper(std::make_unique<LineHelper>());
  std::vector<std::string> heard;
  // The cast relies on the subscription below: each handler is registered for one event id and so
  // receives that type of arguments only.
  platform::EventHandler onSuccess([&](void*, const platform::GameEventArgs& e) {
    const auto& s = static_cast<const platform::LoadDictionarySuccessEventArgs&>(e);
    heard.push_back("ok " + s.dictionaryAssetName + " " + fwtest::userText(s.userData));
  });
  platform::EventHandler onFailure([&](void*, const platform::GameEventArgs& e) {
    const auto& s = static_cast<const platform::LoadDictionaryFailureEventArgs&>(e);
    heard.push_back("failed " + s.dictionaryAssetName + ": " + s.errorMessage);
  });
  events.Subscribe(platform::LoadDictionarySuccessEventArgs::EventId, onSuccess);
  events.Subscribe(platform::LoadDictionaryFailureEventArgs::EventId, onFailure);

  const std::string folder = "Assets/GameMain/Localization/English/Dictionaries/";
  localization.loadDictionary(folder + "Default.txt", 100, std::string("preload"));
  localization.loadDictionary(folder + "Broken.txt");
  localization.loadDictionary(folder + "Absent.txt");
  // Requests are only queued up to here. The single update then answers all three, in the order
  // they were made.
  EXPECT_TRUE(heard.empty());
  resources.update(0, 0);
  ASSERT_EQ(heard.size(), 3U);
  EXPECT_EQ(heard[0], "ok " + folder + "Default.txt preload");
  // Searching backwards from position 0 can only match at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(heard[1].rfind("failed " + folder + "Broken.txt: Can not parse dictionary", 0), 0U) << heard[1];
  EXPECT_NE(heard[2].find("does not exist in the package"), std::string::npos) << heard[2];
  EXPECT_EQ(localization.getValue<TextValue>("Greeting")->text, "Hello");
  EXPECT_EQ(localization.getValue<TextValue>("Farewell")->text, "Goodbye");

  platform::log::Capture capture;
  localization.loadDictionary("");
  // A bad name is reported at once, without waiting for an update.
  EXPECT_TRUE(capture.contains("Dictionary name is invalid."));
  platform::log::setConsoleEnabled(true);
}

}  // namespace
