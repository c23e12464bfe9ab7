// The application's dictionary lives in the framework's localization component: the entry object
// makes the component read XML through the application's reader, the shared dictionary and the
// asset paths follow the component, and dictionary assets load for the component's language.
#include "shell/AssetUtility.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/LocalizationDictionary.h"
#include "shell/LocalizationExtension.h"
#include "shell/XmlLocalizationHelper.h"

#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Resource.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Language;
using platform::LocalizationComponent;
using Quorvel::GameEntry;
using Quorvel::LocalizationDictionary;
using Quorvel::LocalizationExtension;
using Quorvel::XmlLocalizationHelper;
namespace fs = std::filesystem;

// The entry counts tell which language was read: two for English, one for ChineseSimplified.
// Menu.StartButton stands in both with different values, so a lookup shows it too.
constexpr const char* kTwoLanguages = R"(<Dictionaries>
  <Dictionary Language="English">
    <String Key="Menu.StartButton" Value="Start" Font="Main" FontSize="32" />
    <String Key="Menu.QuitButton" Value="Quit" Font="" />
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Menu.StartButton" Value="开始" Font="Hei" />
  </Dictionary>
</Dictionaries>)";

// A registry with the event, resource and localization components, the entry object started on
// it, and a package folder of its own.
class ApplicationLocalizationTest : public ::testing::Test {
 protected:
  // Builds the world in order: empty registry, components, package path, and only then initAll.
  // The entry is not started here, so that a test can first change the language, the helper or the
  // set of components.
  ApplicationLocalizationTest() {
    platform::log::setConsoleEnabled(false);
    // A random folder name keeps test runs at the same time out of each other's files. The folder
    // itself is made only when a test writes an asset.
    std::random_device rd;
    package = fs::temp_directory_path() / ("quorvel-localization-" + std::to_string(rd()) + std::to_string(rd()));
    auto& registry = platform::ComponentRegistry::global();
    registry.shutdownAll();
    events = registry.create<platform::EventComponent>();
    resources = registry.create<platform::ResourceComponent>();
    localization = registry.create<LocalizationComponent>();
    resources->setPackagePath(package);
    registry.initAll();
    // The provider is set through a static call and could outlast an earlier test, so it is
    // dropped before the entry starts.
    Quorvel::AssetUtility::SetCurrentLanguageNameProvider(nullptr);
  }
  // The entry goes before the registry, since the shared dictionary and the asset paths lean on
  // the localization component. Passing an error_code keeps a file system error from being thrown
  // out of the destructor, which would end the process.
  ~ApplicationLocalizationTest() override {
    entry.OnDestroy();
    platform::ComponentRegistry::global().shutdownAll();
    std::error_code ec;
    fs::remove_all(package, ec);
    platform::log::setConsoleEnabled(true);
  }

  // An ofstream does not create folders, so they are made first. The stream is a temporary that
  // closes at the end of its statement, so the file is complete before a load asks for it.
  void writeAsset(const std::string& relative, const std::string& text) {
    const fs::path path = package / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  fs::path package;
  // The registry owns these three; the pointers are good until shutdownAll in the destructor.
  platform::EventComponent* events = nullptr;
  platform::ResourceComponent* resources = nullptr;
  LocalizationComponent* localization = nullptr;
  GameEntry entry;
  // As a member it is in place before the constructor body runs.
  platform::log::Capture log;
};

TEST_F(ApplicationLocalizationTest, TheEntryObjectMakesTheComponentReadXmlIntoItself) {
  entry.Start();
  // Asserted, because the parse below depends on Start having installed the XML helper.
  ASSERT_NE(dynamic_cast<XmlLocalizationHelper*>(&localization->helper()), nullptr);

  ASSERT_TRUE(localization->parseDictionary(platform::DictionaryData(std::string_view(kTwoLanguages))));
  EXPECT_EQ(localization->dictionaryCount(), 2U) << "only the current language is kept";
  LocalizationDictionary& shared = LocalizationDictionary::Shared();
  // The same address shows that the shared dictionary works on the component itself and keeps no
  // store of its own that could drift from it.
  EXPECT_EQ(&shared.Component(), localization);
  EXPECT_EQ(shared.GetString("Menu.StartButton").GetValue(), "Start");
  EXPECT_EQ(shared.GetString("Menu.StartButton").GetFontSize(), 32);
  // The component's stored value is the very instance every lookup shares.
  EXPECT_EQ(&shared.GetString("Menu.StartButton"),
            localization->getValue<Quorvel::LocalizationValueData>("Menu.StartButton").get());
  EXPECT_EQ(shared.GetString("Menu.Missing").GetValue(), "<NoKey>Menu.Missing");

  // A second parse that repeats a key stops there with the duplicate warning.
  EXPECT_FALSE(localization->parseDictionary(platform::DictionaryData(std::string_view(
      R"(<Dictionaries><Dictionary Language="English"><String Key="New.Key" Value="n" Font=""/>)"
      R"(<String Key="Menu.QuitButton" Value="again" Font=""/></Dictionary></Dictionaries>)"))));
  EXPECT_TRUE(log.contains("Can not add raw string with key 'Menu.QuitButton' which may be invalid or duplicate."));
  EXPECT_EQ(shared.GetString("Menu.QuitButton").GetValue(), "Quit");
  // New.Key stood before the duplicate, so it was added and stays: a failed parse is not rolled
  // back.
  EXPECT_TRUE(shared.HasRawString("New.Key"));

  // The bytes of a ".bytes" asset are not text.
  const std::byte raw[] = {std::byte{'<'}};
  log.clear();
  EXPECT_FALSE(localization->parseDictionary(platform::DictionaryData(std::span<const std::byte>(raw))));
  // Only the start of the type name is matched, so it does not matter how the rest, such as the
  // extent of the span, is printed.
  EXPECT_TRUE(log.contains("Can not parse dictionary data which type 'std::span<std::byte const"));
}

TEST_F(ApplicationLocalizationTest, TheComponentsLanguageDecidesEntriesAndAssetPaths) {
  entry.Start();
  LocalizationDictionary& shared = LocalizationDictionary::Shared();
  EXPECT_EQ(Quorvel::AssetUtility::GetDictionaryAsset("Default", false),
            "Assets/GameMain/Localization/English/Dictionaries/Default.xml");

  localization->setLanguage(Language::ChineseSimplified);
  // The language was set on the component and is read back through the dictionary, so there is one
  // setting and not two.
  EXPECT_EQ(shared.GetLanguage(), "ChineseSimplified");
  EXPECT_EQ(Quorvel::AssetUtility::GetDictionaryAsset("Default", true),
            "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.bytes");
  ASSERT_TRUE(localization->parseDictionary(platform::DictionaryData(std::string_view(kTwoLanguages))));
  // The same document that gave two entries for English gives one here.
  EXPECT_EQ(shared.GetDictionaryCount(), 1U);
  EXPECT_EQ(shared.GetString("Menu.StartButton").GetValue(), "开始");

  // Setting the language through the dictionary sets the component's; an unknown name changes nothing.
  EXPECT_TRUE(shared.SetLanguage("PortugueseBrazil"));
  EXPECT_EQ(localization->language(), Language::PortugueseBrazil);
  EXPECT_FALSE(shared.SetLanguage("Klingon"));
  EXPECT_TRUE(log.contains("Language 'Klingon' is unknown"));
  // The failed call keeps PortugueseBrazil and does not fall back to English.
  EXPECT_EQ(localization->language(), Language::PortugueseBrazil);

  // Without the entry object's component the paths fall back to English.
  entry.OnDestroy();
  // The component's language is still PortugueseBrazil, so English in this path can only be the
  // fallback.
  EXPECT_EQ(Quorvel::AssetUtility::GetDictionaryAsset("Default", false),
            "Assets/GameMain/Localization/English/Dictionaries/Default.xml");
  // Shared() still answers after the entry has gone, but with another component behind it.
  EXPECT_NE(&LocalizationDictionary::Shared().Component(), localization);
}

TEST_F(ApplicationLocalizationTest, DictionaryAssetsOfTheCurrentLanguageLoadWithEvents) {
  entry.Start();
  localization->setLanguage(Language::ChineseSimplified);
  // The file lies under lower-case folders without the "Assets/GameMain" prefix, while the events
  // below name the full asset path. The file name keeps its capital letter.
  writeAsset("localization/chinesesimplified/dictionaries/Default.xml", kTwoLanguages);
  std::vector<std::string> heard;
  // The cast to the success type holds because this handler is subscribed to that event's id
  // alone. any_cast throws unless the user data is exactly a std::string.
  platform::EventHandler onSuccess([&](void*, const platform::GameEventArgs& e) {
    const auto& s = static_cast<const platform::LoadDictionarySuccessEventArgs&>(e);
    heard.push_back("ok " + s.dictionaryAssetName + " " + std::any_cast<std::string>(s.userData));
  });
  platform::EventHandler onFailure([&](void*, const platform::GameEventArgs& e) {
    heard.push_back("failed " + static_cast<const platform::LoadDictionaryFailureEventArgs&>(e).dictionaryAssetName);
  });
  events->Subscribe(platform::LoadDictionarySuccessEventArgs::EventId, onSuccess);
  events->Subscribe(platform::LoadDictionaryFailureEventArgs::EventId, onFailure);

  // The text is wrapped in std::string to match the any_cast in the handler; a bare literal would
  // have another type.
  LocalizationExtension::LoadDictionary(localization, "Default", false, std::string("preload"));
  LocalizationExtension::LoadDictionary(localization, "Default", true, std::string("bytes"));
  // An empty name is refused with a log line and raises neither event, which is why only two
  // results are expected below.
  LocalizationExtension::LoadDictionary(localization, "", false, {});
  EXPECT_TRUE(log.contains("Dictionary name is invalid."));
  // By the end of this one update both loads have reported, in the order they were asked for.
  resources->update(0, 0);
  ASSERT_EQ(heard.size(), 2U);
  EXPECT_EQ(heard[0], "ok Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml preload");
  // No Default.bytes was written, so this load has nothing to find.
  EXPECT_EQ(heard[1], "failed Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.bytes");
  EXPECT_EQ(LocalizationDictionary::Shared().GetString("Menu.StartButton").GetValue(), "开始");
}

TEST_F(ApplicationLocalizationTest, TheBuiltInDefaultDictionaryGoesIntoTheComponent) {
  auto* builtin = platform::ComponentRegistry::global().create<Quorvel::BuiltinDataComponent>();
  entry.Start();
  // The text has to be in place before InitDefaultDictionary, which parses it.
  builtin->m_DefaultDictionaryTextAsset = kTwoLanguages;
  builtin->InitDefaultDictionary();
  EXPECT_FALSE(log.contains("Parse default dictionary failure.")) << log.text();
  EXPECT_EQ(localization->dictionaryCount(), 2U);
  EXPECT_EQ(LocalizationDictionary::Shared().GetString("Menu.QuitButton").GetValue(), "Quit");
}

// Start may install its XML helper only where no other has been set, or an application's own
// choice would be lost.
TEST_F(ApplicationLocalizationTest, AHelperInstalledBeforeTheEntryStartsStays) {
  // A local type that adds nothing; it exists so that the dynamic_cast below can recognise it.
  struct OwnHelper : platform::LocalizationHelper {};
  localization->setHelper(std::make_unique<OwnHelper>());
  entry.Start();
  EXPECT_NE(dynamic_cast<OwnHelper*>(&localization->helper()), nullptr);
}

}  // namespace
