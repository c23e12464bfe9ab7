// The bridge to the phone's native layer, in its desktop form.
//
// On a phone each operation is one call into the platform's own layer, and results that come
// later (the button of a dialog, the typed text, the chosen photo, a share's outcome, sign-in
// tokens) come back as messages by method name, each with at most one text. The desktop keeps
// that contract and answers itself:
// - the device id is generated once and kept in the device preferences across runs;
// - the two-button tip window, the short toast and the text-input dialog are drawn by our own
//   small layouts under the screen root given with SetScreenRoot (without one, they are only
//   recorded: headless runs and tests answer them through the message operations);
// - sharing writes the text or copies the picture into the "Shared" folder of the data path and
//   reports success on the next frame; a missing picture reports failure;
// - a photo is a copy of the newest picture file of the photo folder ("Photos" under the data
//   path), handed over as a file of its own under "PhotoPicks" that the caller may delete;
// - sign-in tokens come from the test identity provider set with SetIdentityProvider (the local
//   server plays the providers); without one, the requests answer with a failure;
// - installing a downloaded package is refused (the update opens the download page instead).
#pragma once

#include "shell/Constant.h"
#include "platform/framework/Component.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}  // namespace platform

namespace platform::scene {
class SceneObject;
}

namespace platform::signin {
class TestIdentityProvider;
}

namespace Quorvel {

class NativeBridgeComponent : public platform::Component {
 public:
  using OnShareCompleted = std::function<void(bool success)>;
  using OnGetGoogleAuthDel = std::function<void(bool success, const std::string& part1, const std::string& part2)>;
  using OnGetFacebookAuthDel = std::function<void(bool success, const std::string& tokenOrError)>;
  using IOSGetAuthCompleted = std::function<void(int code, const std::string& part1, const std::string& part2)>;

  // The device preference that keeps the generated device id.
  static constexpr std::string_view DeviceIdKey = Constant::DeviceIdKey;
  static constexpr const char* TipWindowAsset = "Assets/GameMain/UI/Native/NativeTipWindow.layout";
  static constexpr const char* ToastAsset = "Assets/GameMain/UI/Native/NativeToast.layout";
  static constexpr const char* InputDialogAsset = "Assets/GameMain/UI/Native/NativeInputDialog.layout";
  static constexpr double ToastSeconds = 2.0;
  // Drawn above every form.
  static constexpr int NativeSortingOrder = 30000;

  struct TipWindow {
    std::string title;
    std::string content;
    std::string okStr;
    std::string cancelStr;
  };
  struct InputDialog {
    std::string content;
    std::string tip;
    std::string ok;
    int limit = 0;
  };

  NativeBridgeComponent();
  ~NativeBridgeComponent() override;

  // Where the desktop draws its windows; none: they are recorded only.
  void SetScreenRoot(platform::scene::SceneObject* root);

  // ---- device ----
  // Where a debuggable build keeps the testers' stand-in device id (one of the debug switches).
  // The debug tools set it when the world is assembled; unset, the device's own id is the only one.
  struct TestDeviceIdAccess {
    std::function<std::optional<std::string>(const platform::SettingsStore& settings)> read;
    // Stores the id, or removes it when there is none.
    std::function<void(platform::SettingsStore& settings, std::optional<std::string> id)> write;
  };
  static void SetTestDeviceIdAccess(TestDeviceIdAccess access);

  // The test id when one is stored (debuggable builds only), else the kept device id.
  std::string GetUniqueId();
  // Test aid of debuggable builds: stores a new "Test_UDID_<ticks>" under "TEST_TEMP_UDID".
  void SetTempUniqueId(bool remove);
  bool IsInDebug();
  bool CheckNotificationPermission();
  void OpenAppNotificationSettingsPage();
  void OpenAppSettingsPage();
  // Refused on the desktop (false): a downloaded package is never installed here.
  bool Android_InstallApk(const std::string& persistentPath);
  // The store's page of the application ("market://details?id=<package>" on a phone); on the
  // desktop, the reader's download page, opened through the hook below.
  void ShowScorePage();
  static constexpr const char* ApplicationIdentifier = "org.quorvel.reader";
  // How a web page is opened outside the reader (set by the assembly).
  void SetOpenUrl(std::function<void(const std::string&)> openUrl) { m_OpenUrl = std::move(openUrl); }
  bool IsAndroidBangScreen();
  int GetBarHeight();
  bool IsInstallApp(const std::string& packageAndroidName, const std::string& packageIOSName);
  static int GetKeyboardHeight(int realUIHeight);

  // ---- dialogs and toasts ----
  // Shows the tip window and keeps the callback (a later call replaces it): confirm answers 0,
  // cancel 1.
  virtual void ShowNativeTipWindow(const std::string& title, const std::string& content, const std::string& okStr,
                                   const std::string& cancelStr, std::function<void(int)> onClickCallback);
  // Shows the text as a short toast; nothing is answered.
  virtual void ToastText(const std::string& text);
  // A tap on the open tip window: 0 confirm, 1 cancel. Closes the window and delivers the
  // answer; false when no window is open or no callback is kept.
  bool AnswerTipWindow(int answer);
  bool IsTipWindowOpen() const { return m_TipOpen; }

  // ---- text input ----
  void OpenInputDialog(const std::string& content, const std::string& tip, const std::string& ok, int limit,
                       std::function<void(const std::string&)> onValueChanged,
                       std::function<void(const std::string&)> onInputEnd,
                       std::function<void(const std::string&)> onInputClose);
  void SetInputDialog(const std::string& content, const std::string& tip, const std::string& ok, int limit);
  void OpenPlatformInputField(const std::string& title, int limitNum, const std::string& inputValue,
                              const std::string& sendBtnTitle);
  bool IsInputDialogOpen() const { return m_InputOpen; }

  // ---- sharing and photos ----
  static void ShareText(const std::string& content, const std::string& shareTitle, OnShareCompleted onshareSuccess);
  static void ShareImg(const std::string& imgPath, const std::string& shareTitle, OnShareCompleted onshareSuccess);
  void TakePhoto(std::function<void(const std::string&)> onGetPhoto);
  void PickPhoto(std::function<void(const std::string&)> onGetPhoto);
  // The folders the desktop shares into and picks photos from.
  static std::filesystem::path SharedFolder();
  std::filesystem::path PhotoFolder() const;
  void SetPhotoFolder(std::filesystem::path folder) { m_PhotoFolder = std::move(folder); }

  // ---- sign-in tokens ----
  void GetGoogleAuthToken(OnGetGoogleAuthDel onGetLoginCall, const std::string& clientID);
  void GoogleLogOut(const std::string& clientID);
  void GetFacebookAuthToken(OnGetFacebookAuthDel onLoginCall);
  void FaceBookLogOut();
  void GetAppleAuthTokenId(IOSGetAuthCompleted iosGetAuthCompleted);
  // The desktop's providers: the local server's test identity provider (none: every sign-in
  // answers as failed).
  void SetIdentityProvider(platform::signin::TestIdentityProvider* provider) { m_IdentityProvider = provider; }

  // ---- messages from the native side ----
  void OnInputValueChanged(const std::string& text);
  void OnInputEnd(const std::string& text);
  void OnInputClose(const std::string& text);
  void IOSPickTexture2DCallFunc(const std::string& path);
  void OnGetPtoto(const std::string& path);
  void OnNativeShareSuccess(const std::string& text);
  void OnNativeShareCancel(const std::string& text);
  void OnGetGoogleAuthCompletedCallback(const std::string& text);
  void OnGetAppleAuthCompletedCallback(const std::string& text);
  void NativeTipOk();
  void NativeTipCancel();

  // The application came back from (false) or went to (true) the background: a share still
  // unanswered when the application resumes counts as done.
  void OnApplicationPause(bool pause);

  // A static method of a class of the phone's plugin, by name, without arguments. The desktop has
  // no plugin: the call is recorded as "Class.Method" and logged at debug level.
  void CallStatic(const std::string& className, const std::string& methodName);

  // What was asked for (the desktop's record).
  const std::vector<std::string>& StaticCalls() const { return m_StaticCalls; }
  const std::vector<TipWindow>& TipWindows() const { return m_TipWindows; }
  const std::vector<std::string>& Toasts() const { return m_Toasts; }
  const std::vector<InputDialog>& InputDialogs() const { return m_InputDialogs; }

  void init() override;
  void shutdown() override;

 private:
  platform::scene::SceneObject* Instantiate(const char* assetName);
  void CloseTipWindow();
  void CloseInputDialog();
  static void OnNextFrame(const void* owner, std::function<void()> action);
  static std::optional<std::filesystem::path> NewestPicture(const std::filesystem::path& folder);
  void GetPhoto(std::function<void(const std::string&)> onGetPhoto);

  std::function<void(const std::string&)> onGetPhotoCall;
  OnGetFacebookAuthDel onGetFacebookAuthCall;
  OnGetGoogleAuthDel onGetGoogleAuthCall;
  IOSGetAuthCompleted onGetIosAuthCall;
  platform::signin::TestIdentityProvider* m_IdentityProvider = nullptr;
  static OnShareCompleted onShareCompleted;
  static double m_ClickShareTime;
  std::function<void(const std::string&)> m_OnValueChanged;
  std::function<void(const std::string&)> m_OnInputEnd;
  std::function<void(const std::string&)> m_OnInputClose;
  std::function<void(int)> onNativeTipClickCallback;

  platform::scene::SceneObject* m_ScreenRoot = nullptr;
  platform::scene::SceneObject* m_TipObject = nullptr;
  platform::scene::SceneObject* m_InputObject = nullptr;
  bool m_TipOpen = false;
  bool m_InputOpen = false;
  std::filesystem::path m_PhotoFolder;
  std::function<void(const std::string&)> m_OpenUrl;
  std::vector<TipWindow> m_TipWindows;
  std::vector<std::string> m_Toasts;
  std::vector<std::string> m_StaticCalls;
  std::vector<InputDialog> m_InputDialogs;
  int m_PauseListener = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
