// What the package carries for the time before anything is downloaded: the build description,
// the default dictionary, the loading tips and the two screen templates; and the run-long
// duties: the server-time request at launch and after each return from the background, the
// back key, and the pause and quit reports.
#pragma once

#include "app.pb.h"
#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Localization.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace Quorvel {

class LaunchLoadingForm;
class TransitionForm;

class BuildInfo {
 public:
  std::string GameVersion;
  int InternalGameVersion = 0;
  std::string CheckVersionUrl;
  std::string BaseUrl;
  std::string CheckWindowsVersionUrl;
  std::string CheckAndroidVersionUrl;
  std::string CheckIOSVersionUrl;
  std::string StandaloneAppUrl;
  std::string IosAppUrl;
  std::string AndroidAppUrl;
  bool IsBlackLogin = false;

  // Reads the JSON object; none when the text is not a JSON object or a key has the wrong kind.
  static std::optional<BuildInfo> Parse(std::string_view json);
};

// A row of the loading-tips table: Id and one text per language, in the order of the
// framework's language enumeration (columns after Id and Remark).
class DRDefaultReminder : public platform::DataRowBase {
 public:
  int Id() const override;
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  // The text of the language column of that name; none for a name that is no column.
  const std::string* GetProperty(std::string_view name) const;

 private:
  int m_Id = 0;
  std::array<std::string, platform::kLanguageCount> m_Texts;
};

class DynamicHelper {
 public:
  // The row's text property of that name; throws std::invalid_argument
  // "Property does not exist : <name>" when the row has no such property.
  static std::optional<std::string> GetGetValue(const DRDefaultReminder& row, std::string_view propertyName);
};

class BuiltinDataComponent : public platform::Component {
 public:
  // The update-check reply handed back by the request layer: (success, reply, error text).
  using UpdateCheckCallback = std::function<void(bool success, const proto::SCAppUpdateInfo& reply,
                                                 const std::string& errorMessage)>;
  // The update-check request ("v1/app/update_check") as the request layer sends it.
  using UpdateCheckSender = std::function<void(UpdateCheckCallback callback)>;
  // The analytics layer's part: pause flag, pause report, exit record, clock calibration.
  struct Analytics {
    std::function<void(bool paused)> onPause;
    std::function<void()> pauseApp;
    std::function<void()> exitApp;
    std::function<void(std::int64_t serverTimestamp)> setSeverTime;
  };
  // Sets the server clock from a reply's time text; answers the server timestamp, or none when
  // the text is refused.
  using ServerClockSetter = std::function<std::optional<std::int64_t>(const std::string& serverTime)>;

  // Design values of the launch scene.
  std::string m_BuildInfoTextAsset;
  std::string m_DefaultDictionaryTextAsset;
  std::string m_DefaultReminderTextAsset;
  // The launch screen of the launch scene (the same object for the whole run of the scene);
  // set by the scene, null when there is none.
  LaunchLoadingForm* m_UpdateResourceFormTemplate = nullptr;
  // The overlay that covers scene changes and chapter transitions (one for the whole run); set
  // by the scene, null when there is none.
  TransitionForm* m_TransitionFormTemplate = nullptr;

  void InitBuildInfo();
  void InitDefaultDictionary();
  void InitDefaultReminder();
  std::optional<std::string> GetNextRemindTip();
  void RequestServerTime(std::function<void(bool)> callback);
  void SetServerTime(const std::string& serverTime);
  void StartApp();

  const BuildInfo* GetBuildInfo() const;
  LaunchLoadingForm* UpdateResourceFormTemplate() const { return m_UpdateResourceFormTemplate; }
  TransitionForm* TransitionFormTemplate() const { return m_TransitionFormTemplate; }
  // The build description for the launch's own changes (the test server's base address).
  BuildInfo* GetMutableBuildInfo();
  const proto::SCAppUpdateInfo* GetCurrentSCAppUpdateInfo() const;
  void SetCurrentSCAppUpdateInfo(std::optional<proto::SCAppUpdateInfo> info);
  int ReminderIndex() const { return m_ReminderIndex; }

  // Engine callbacks.
  void Update(bool backKeyDown);
  void OnApplicationPause(bool pause);
  void OnApplicationQuit();

  // The services this component uses, set by the start-up wiring.
  void SetUpdateCheckSender(UpdateCheckSender sender);
  void SetAnalytics(Analytics analytics);
  void SetServerClockSetter(ServerClockSetter setter);
  // What the back key does when Update sees it pressed: the forms' return (nothing until set).
  void SetBackKeyHandler(std::function<void()> handler);
  // The player's chosen language (its enumeration name), read for each tip.
  void SetLanguageProvider(std::function<platform::Language()> provider);
  void SetRandomSeed(unsigned seed);
  // A request base URL that replaces the build description's BaseUrl each time it is read (the
  // reader's --server option); empty keeps the description's own.
  void SetBaseUrlOverride(std::string baseUrl);

  void shutdown() override;

 private:
  std::optional<BuildInfo> m_BuildInfo;
  platform::DataTable<DRDefaultReminder>* m_ReminderDataTable = nullptr;
  int m_ReminderIndex = 0;
  bool m_StartApp = false;
  std::optional<proto::SCAppUpdateInfo> CurrentSCAppUpdateInfo;
  UpdateCheckSender m_Sender;
  Analytics m_Analytics;
  std::function<void()> m_BackKeyHandler;
  ServerClockSetter m_ClockSetter;
  std::function<platform::Language()> m_Language;
  std::string m_BaseUrlOverride;
  std::mt19937 m_Random{std::random_device{}()};
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
