// The assembled reader from launch to the home screen against the in-process server with the
// sample library: the procedures in order, the nine start-up items, the home form on screen
// with the launch screen gone, and a restart after a language change that comes back home in
// the new language.
#include "ReaderHarness.h"

#include "home/MainForm.h"
#include "player/PlayerComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "startup/ProcedureDownloadAppConfig.h"
#include "ui/UIExtension.h"

#include "platform/framework/Localization.h"
#include "platform/render/Picture.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/sound/Sound.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using Quorvel::GameEntry;
using startup_test::ReaderHarness;

const std::vector<std::string> kLaunchToHome = {
    "ProcedureLaunch", "ProcedureSplash",           "ProcedureCheckVersion", "ProcedureUpdateResource", "ProcedurePreload",
    "ProcedureLogin",  "ProcedureDownloadAppConfig", "ProcedureChangeScene", "ProcedureMenu"};

// The class name of an object without its namespace.
template <class T>
std::string className(const T& object) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : typeid(object).name();
  std::free(demangled);
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The home screen is up: the home procedure runs, its form is open and the launch screen is gone.
bool HomeShown(ReaderHarness& harness) {
  if (harness.Current() != "ProcedureMenu") return false;
  if (!Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::MainForm)) return false;
  const Quorvel::BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  return builtin != nullptr && builtin->UpdateResourceFormTemplate() == nullptr;
}

// Every text the home form shows.
std::set<std::string> HomeTexts() {
  std::set<std::string> texts;
  Quorvel::MainForm* form = Quorvel::MainForm::Instance();
  if (form == nullptr) return texts;
  for (const platform::scene::Text* text : form->object().getComponentsInChildren<platform::scene::Text>())
    texts.insert(text->text());
  return texts;
}

// The language number of the envelope of the last request sent to a path; -1 when none was sent.
int LastLanguageSentTo(ReaderHarness& harness, const std::string& path) {
  int language = -1;
  for (const nlohmann::json& entry : harness.Requests()) {
    if (entry.value("path", "") != path) continue;
    const nlohmann::json& request = entry.contains("request") ? entry["request"] : entry;
    const nlohmann::json common = request.is_object() && request.contains("common") ? request["common"] : nlohmann::json();
    // Enumerations are written by name; the default (English) is left out.
    const std::string name = common.is_object() && common.contains("i18n") ? common["i18n"].get<std::string>() : "EN";
    language = name == "EN" ? 0 : name == "ES" ? 3 : 99;
  }
  return language;
}

TEST(LaunchToHome, RunsEveryStartUpStepInOrderAndShowsTheHomeScreen) {
  startup_test::TempDir shots;
  ReaderHarness harness;
  std::vector<std::string> items;
  ASSERT_TRUE(harness.Start()) << "server port " << harness.Port();
  // The start-up items as the data procedure ran them, read when it hands on.
  harness.Reader().ProcedureChanged().add([&](const platform::Procedure* left, const platform::Procedure*) {
    const auto* data = dynamic_cast<const Quorvel::ProcedureDownloadAppConfig*>(left);
    if (data == nullptr) return;
    for (const auto& item : data->PreloadDataList) {
      items.push_back(className(*item));
      EXPECT_EQ(item->LoadStatus, Quorvel::LoadStatusEnum::Success) << items.back();
    }
  });

  ASSERT_TRUE(harness.RunUntil([&] { return HomeShown(harness); })) << "stopped in " << harness.Current() << "\n"
                                                                  << harness.LogText();
  EXPECT_EQ(harness.Entered(), kLaunchToHome);
  EXPECT_EQ(items, (std::vector<std::string>{"AppConfig_GetStoreDataItem", "AppConfig_InitBagDataItem",
                                             "AppConfig_RequestHomeDataItem", "AppConfig_TableIndexDataItem",
                                             "AppConfig_CheckGotoReadDataItem", "AppConfig_PrivacyPolicy",
                                             "AppConfig_GetDiamondCardState", "AppConfig_CheckClaimVipRewards",
                                             "AppConfig_GetTaskData"}));
  // What the server heard: the launch's update check, the guest login, the store lists before
  // the table index that waits for them, and the requests of the other items (the VIP claim
  // only goes out for a VIP, the privacy item asks nothing of a new player).
  const nlohmann::json requests = harness.Requests();
  std::vector<std::string> paths;
  for (const nlohmann::json& entry : requests) paths.push_back(entry.value("path", ""));
  const auto firstIndex = [&](const std::string& path) {
    for (std::size_t i = 0; i < paths.size(); ++i)
      if (paths[i] == path) return static_cast<int>(i);
    return -1;
  };
  for (const char* path : {"v1/app/update_check", "v1/user/get_user_info", "v1/app_pay/pay_product_list",
                           "v1/app_pay/pay_package_list", "v1/user/get_package_props", "v1/structure/bookstore",
                           "v1/backend/index", "v1/app/boot_select", "v1/activity/diamond_card/info",
                           "v1/task/get_task_info"})
    EXPECT_GE(firstIndex(path), 0) << path << " was not asked for";
  EXPECT_LT(firstIndex("v1/app/update_check"), firstIndex("v1/user/get_user_info"));
  EXPECT_LT(firstIndex("v1/user/get_user_info"), firstIndex("v1/app_pay/pay_product_list"));
  EXPECT_LT(firstIndex("v1/app_pay/pay_product_list"), firstIndex("v1/backend/index"));
  EXPECT_LT(firstIndex("v1/app_pay/pay_package_list"), firstIndex("v1/backend/index"));
  // Every envelope carries the device's id, the same one throughout.
  std::set<std::string> deviceIds;
  for (const nlohmann::json& entry : requests)
    if (entry.contains("request") && entry["request"].is_object() && entry["request"].contains("common"))
      deviceIds.insert(entry["request"]["common"].value("deviceId", ""));
  EXPECT_EQ(deviceIds, std::set<std::string>{GameEntry::NativeBridge()->GetUniqueId()});
  EXPECT_FALSE(GameEntry::NativeBridge()->GetUniqueId().empty());

  EXPECT_EQ(harness.LogText().find("The launch screen is missing"), std::string::npos);

  // The sound switches reach the session's sound groups, which store the volume.
  platform::sound::SoundGroups* sounds = harness.Reader().Sounds();
  ASSERT_NE(sounds, nullptr);
  EXPECT_EQ(sounds->volume("Music"), 1.0F) << "the launch applies the player's music switch";
  GameEntry::Player()->Settings().SetSound(false);
  EXPECT_EQ(sounds->volume("Sound"), 0.0F);
  EXPECT_EQ(harness.Reader().App().settings().getFloat("Setting.SoundVolume", -1.0F), 0.0F);
  GameEntry::Player()->Settings().SetSound(true);
  EXPECT_EQ(sounds->volume("Sound"), 1.0F);

  // The home screen in English, in a picture that is a real PNG and not one flat colour.
  EXPECT_TRUE(HomeTexts().count("Discover")) << "the tab bar shows its dictionary texts";
  const std::filesystem::path picture = shots.path() / "home.png";
  ASSERT_TRUE(harness.Reader().SaveScreenshot(picture));
  std::ifstream in(picture, std::ios::binary);
  char magic[8] = {};
  in.read(magic, sizeof magic);
  EXPECT_EQ(std::string(magic, sizeof magic), std::string("\x89PNG\r\n\x1a\n", 8));
  const auto loaded = platform::render::loadPicture(picture);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width, 750);
  EXPECT_EQ(loaded->height, 1624);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < loaded->rgba.size(); i += 4 * 97)
    colours.insert((std::uint32_t{loaded->rgba[i]} << 16) | (std::uint32_t{loaded->rgba[i + 1]} << 8) | loaded->rgba[i + 2]);
  EXPECT_GE(colours.size(), 3U) << "the home screen is one flat colour";
}

// The launch screen runs its own tweens and drops them all when it goes; the home screen opens
// under it and animates through the shared tweens, which must be the session's, never the launch
// screen's: else the tab icon's hop and the banner's fade stop half way when the launch screen
// goes.
TEST(LaunchToHome, TheHomeScreensTweensRunOnAfterTheLaunchScreenIsGone) {
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start()) << "server port " << harness.Port();
  int framesOnAnotherManager = 0;
  ASSERT_TRUE(harness.RunUntil([&] {
    if (platform::tween::TweenManager::shared() != harness.Reader().Tweens()) ++framesOnAnotherManager;
    return HomeShown(harness);
  })) << "stopped in " << harness.Current();
  EXPECT_EQ(framesOnAnotherManager, 0) << "the shared tweens were the launch screen's";
  harness.RunFrames(60);
  Quorvel::MainForm* form = Quorvel::MainForm::Instance();
  ASSERT_NE(form, nullptr);
  int icons = 0;
  for (const Quorvel::BottomMenu_ToggleParam* tab : form->object().getComponentsInChildren<Quorvel::BottomMenu_ToggleParam>(true)) {
    const platform::scene::SceneObject* icon = tab->object().find("Icon");
    if (icon == nullptr) continue;
    ++icons;
    EXPECT_FLOAT_EQ(icon->rect().localScale.x, 1.0F) << "a tab icon stopped in the middle of its hop";
  }
  EXPECT_GT(icons, 0);
  // The banner fades in once its picture is there, to the end.
  for (const platform::scene::RawImage* raw : form->object().getComponentsInChildren<platform::scene::RawImage>(false))
    if (raw->object().name() == "Banner" && raw->texture != nullptr) {
      EXPECT_FLOAT_EQ(raw->color.a, 1.0F) << "the banner stopped half faded in";
    }
  EXPECT_EQ(platform::tween::TweenManager::shared(), harness.Reader().Tweens());
}

TEST(LaunchToHome, ARestartAfterALanguageChangeComesBackHomeInTheNewLanguage) {
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] { return HomeShown(harness); })) << harness.LogText();
  EXPECT_EQ(GameEntry::Localization()->language(), platform::Language::English);
  EXPECT_EQ(LastLanguageSentTo(harness, "v1/task/get_task_info"), 0);

  // The language forms store the player's choice and restart the application.
  GameEntry::Player()->Settings().SetLanguage(platform::Language::Spanish);
  harness.Reader().Restart();
  harness.RunFrames(1);
  ASSERT_EQ(harness.Reader().SessionCount(), 2);
  ASSERT_TRUE(harness.RunUntil([&] { return HomeShown(harness); })) << "stopped in " << harness.Current() << "\n"
                                                                  << harness.LogText();

  const std::vector<std::string> entered = harness.Entered();
  ASSERT_GE(entered.size(), kLaunchToHome.size());
  const std::vector<std::string> second(entered.begin() + static_cast<std::ptrdiff_t>(kLaunchToHome.size()), entered.end());
  EXPECT_EQ(second, kLaunchToHome) << "the second session runs the whole start-up again";
  EXPECT_EQ(GameEntry::Localization()->language(), platform::Language::Spanish);
  EXPECT_EQ(GameEntry::Player()->Settings().GetLanguage(), platform::Language::Spanish);
  const std::set<std::string> texts = HomeTexts();
  EXPECT_TRUE(texts.count("Descubrir")) << "the Spanish dictionary's text is shown";
  EXPECT_FALSE(texts.count("Discover")) << "no English text is left over";
  EXPECT_EQ(LastLanguageSentTo(harness, "v1/task/get_task_info"), 3) << "the requests carry the new language";
}

}  // namespace
