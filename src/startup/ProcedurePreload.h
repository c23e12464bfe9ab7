// Loads the configuration, the data tables, the dictionary, fonts, forbidden words and shaders.
//
// Every awaited item has a key in m_LoadedFlag ("Config.<name>", "DataTable.<name>",
// "Dictionary.<name>", "Font.<name>", "SensitiveFward"), entered as not loaded before its load is
// asked and set when it has loaded. When every key is set the procedure changes to the login
// (the password login in that build flavour). An item that fails is reported (error log, crash
// reporter) and the update-failed retry dialog is shown, one at a time: retry loads the failed
// items again, cancel reports the launch as failed and quits. The preload never waits on an
// item that can no longer answer.
#pragma once

#include "shell/ProcedureBase.h"

#include "platform/framework/Config.h"
#include "platform/framework/Event.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

// What the preload asks of the parts around it that plug in on their own schedule. Each member is
// replaceable, with a harmless default, so that the preload runs before and without them.
struct PreloadServices {
  // The launch screen's bar in its preload phase: fraction 0 to 1 of the phase.
  std::function<void(float fraction)> UpdateLaunchProgress;
  // The loading-update event with the font loading progress (0.5 to 0.8).
  std::function<void(float progress)> FireLoadingUpdate;
  // The account-and-password login build; default: the build description's IsBlackLogin.
  std::function<bool()> IsBlackLoginMode;
  // Single-book mode; default: the setting "FirstBookMode" (false when unset).
  std::function<bool()> IsSingleBookMode;
  // Whether the application runs on Android; default false.
  std::function<bool()> IsAndroid;
  // The ad network's initialisation; default nothing.
  std::function<void()> InitAds;
  // A failure text for the crash reporter; default nothing (its log keeps every error already).
  std::function<void(const std::string& message)> CrashLogException;
  // The shader warm-up; default: the shader loader component's preload.
  std::function<void()> PreloadShaders;
  // The config component; default: the one registered with the framework.
  std::function<platform::ConfigComponent*()> Config;
  // The launch is reported as failed, and the application quits (cancel of the retry dialog);
  // defaults: nothing, and quitting the running application.
  std::function<void()> FailLaunch;
  std::function<void()> QuitApplication;

  static PreloadServices& Current();
  // Replaces the services; members left empty take their defaults.
  static void Install(PreloadServices services);
  static void Reset();
};

class ProcedurePreload : public ProcedureBase {
 public:
  // The nineteen configuration tables, in load order.
  static constexpr std::array<std::string_view, 19> DataTableNames = {
      "Music",        "Scene",        "Sound",         "UIForm",        "UISound",
      "LocalizationFont", "AppAbout", "Avatar",        "Country",       "BagItem",
      "GoodsItemData", "CoinItemData", "LocalizationDefaultFont", "AchievementTarget", "AchievementLevelData",
      "Mood",         "UIItem",       "AchievementGroup", "FAQ"};
  // The tables loaded from the folder of the player's language: none.
  static constexpr std::array<std::string_view, 0> MultiLanguageDataTableNames = {};
  static constexpr std::string_view DefaultConfigName = "DefaultConfig";
  static constexpr std::string_view DefaultDictionaryName = "Default";
  static constexpr std::string_view SensitiveWordsAssetName = "english_fwords";
  static constexpr std::string_view SensitiveWordsKey = "SensitiveFward";

  ProcedurePreload();
  ~ProcedurePreload() override;

  bool UseNativeDialog() const override;
  void OnEnter(ProcedureOwner& procedureOwner) override;
  void OnUpdate(ProcedureOwner& procedureOwner, double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

  // What the preload holds: each key and whether it has loaded, the font progress handed out
  // last, and the keys whose load failed and wait for the retry.
  const std::map<std::string, bool>& LoadedFlags() const;
  float LoadFontProgress() const;
  std::vector<std::string> FailedKeys() const;
  bool IsRetryDialogOpen() const;

 private:
  enum class ItemKind { Config, DataTable, Dictionary, Font, SensitiveWords };
  struct Item {
    ItemKind kind = ItemKind::Config;
    std::string name;
    std::string assetName;
    int fontCount = 1;  // fonts only: the size of the font list it belongs to
  };

  void LoadConfig(const std::string& configName);
  void LoadDataTable(const std::string& dataTableName);
  void LoadDictionary(const std::string& dictionaryName);
  void LoadFont(const std::string& fontName, int fontCount);
  void LoadSensitiveWords();
  void LoadItem(const std::string& key);
  void InitAdsIfAllowed();

  void OnLoadConfigSuccess(void* sender, const platform::GameEventArgs& e);
  void OnLoadConfigFailure(void* sender, const platform::GameEventArgs& e);
  void OnLoadDataTableSuccess(void* sender, const platform::GameEventArgs& e);
  void OnLoadDataTableFailure(void* sender, const platform::GameEventArgs& e);
  void OnLoadDictionarySuccess(void* sender, const platform::GameEventArgs& e);
  void OnLoadDictionaryFailure(void* sender, const platform::GameEventArgs& e);
  void OnFontLoaded(const std::string& key, const std::string& assetName, std::string_view data);

  void LoadFonts();
  void SetDefaultFont();
  void AddItemGroups();

  void SetLoaded(const std::string& key);
  void OnItemFailed(const std::string& key, const std::string& errorText, bool toCrashReporter);
  // The key of the item of that kind loading from that asset; empty when none.
  std::string KeyOfAsset(ItemKind kind, const std::string& assetName) const;
  void OpenRetryDialog();
  void RetryFailedItems();
  bool IsOwnLoad(const platform::UserData& userData) const;

  std::map<std::string, bool> m_LoadedFlag;
  std::map<std::string, Item> m_Items;
  std::vector<std::string> m_FailedKeys;
  float m_LoadFontProgress = 0.0F;
  bool m_RetryDialogOpen = false;
  bool m_Active = false;
  // Answers that arrive after the procedure left (or entered again) are dropped.
  std::shared_ptr<int> m_Generation = std::make_shared<int>(0);
  std::vector<std::pair<int, platform::EventHandler>> m_Subscriptions;
};

}  // namespace Quorvel
