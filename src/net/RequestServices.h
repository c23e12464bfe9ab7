// What the request base needs from the rest of the application, behind small interfaces so that
// the owners can plug in as they arrive:
//
//  - IRequestEnvironment: the facts of every envelope (server token, version facts, device id,
//    language id, system language), the server's base address, the signed-in user id, the debug
//    switch, and the player actions the central result handling calls (refresh the player data,
//    log out), plus restart and quit of the application and the analytics report of a failure.
//  - IRequestDialogs: the retry dialog and the confirm dialog of the central result handling.
//  - IBusyOverlay: the counted busy overlay.
//
// Each has a default that tests (and a build without screens) can use: DefaultRequestEnvironment
// with settable fields that records the actions, RecordingRequestDialogs, CountingBusyOverlay.
#pragma once

#include "proto/MessageContract.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

class IRequestEnvironment {
 public:
  virtual ~IRequestEnvironment() = default;

  // The server's request base URL (the build description's BaseUrl).
  virtual std::string GetBaseUrl() const = 0;
  // The server token; empty before the first login and after a logout.
  virtual std::string GetServerUserToken() const = 0;
  // The installed version name (the version facts' FullLogicCodeVersion).
  virtual std::string GetFullLogicCodeVersion() const = 0;
  virtual Proto::DestMch GetClientIdentification() const = 0;
  virtual std::string GetDeviceId() const = 0;
  virtual Proto::DestChannel GetChannel() const = 0;
  // The current language's protocol number (the dictionary's "Settings.I18n").
  virtual int GetLanguageId() const = 0;
  // The device's system language as the analytics service reports it.
  virtual std::string GetSystemLanguage() const = 0;
  // The signed-in player's user id (0 before a login).
  virtual int GetUserId() const = 0;
  // The debug switch "IN_APP_DEBUG_MODE" of the framework's settings (read at each outcome; the
  // base honours it only in a debuggable build).
  virtual bool IsInAppDebugMode() const = 0;

  // Result 39: fetch the player's data and balances again (server login with no completion, no
  // busy overlay and no push token).
  virtual void RefreshPlayerData() = 0;
  // Log the player out (before the restart of results 34 and 43).
  virtual void Logout() = 0;
  virtual void RestartApplication() = 0;
  virtual void QuitApplication() = 0;
  // A failed operation, reported to analytics by its path.
  virtual void ReportWebRequestError(std::string_view route) = 0;
};

// Which texts the retry dialog shows.
enum class RequestRestartResult { VersionError = 2, UserError = 5 };

// The request record of a confirm dialog: dictionary keys and the two actions.
struct RequestDialogParams {
  std::string Message;
  std::string ConfirmText;
  std::string CancelText;
  std::function<void()> OnClickConfirm;
  std::function<void()> OnClickCancel;
};

class IRequestDialogs {
 public:
  virtual ~IRequestDialogs() = default;
  // The retry dialog: texts chosen by the result; the confirm button runs retry; a cancel button
  // only when both actions are given. Gives the dialog's serial id (-1 for none or native).
  virtual int OpenRetryDialog(RequestRestartResult result, std::function<void()> retry,
                              std::function<void()> cancel) = 0;
  virtual int OpenDialog(RequestDialogParams params) = 0;
};

class IBusyOverlay {
 public:
  virtual ~IBusyOverlay() = default;
  // One more user; the overlay shows (after the delay) when the count becomes 1.
  virtual void OpenForm(float delayShowSeconds) = 0;
  // One user less; the overlay closes when none is left.
  virtual void CloseForm() = 0;
};

// A settable environment: the values are plain fields, the actions are counted (and forwarded
// to the optional hooks).
class DefaultRequestEnvironment : public IRequestEnvironment {
 public:
  std::string BaseUrl;
  std::string ServerUserToken;
  std::string FullLogicCodeVersion = "1.0.0";
  Proto::DestMch ClientIdentification = Proto::ANDROID;
  std::string DeviceId;
  Proto::DestChannel Channel = Proto::GOOGLE_PLAY;
  int LanguageId = 0;
  std::string SystemLanguage;
  int UserId = 0;
  bool InAppDebugMode = false;

  int RefreshCount = 0;
  int LogoutCount = 0;
  int RestartCount = 0;
  int QuitCount = 0;
  std::vector<std::string> ReportedRoutes;
  std::function<void()> OnRefreshPlayerData;

  std::string GetBaseUrl() const override;
  std::string GetServerUserToken() const override;
  std::string GetFullLogicCodeVersion() const override;
  Proto::DestMch GetClientIdentification() const override;
  std::string GetDeviceId() const override;
  Proto::DestChannel GetChannel() const override;
  int GetLanguageId() const override;
  std::string GetSystemLanguage() const override;
  int GetUserId() const override;
  bool IsInAppDebugMode() const override;
  void RefreshPlayerData() override;
  void Logout() override;
  void RestartApplication() override;
  void QuitApplication() override;
  void ReportWebRequestError(std::string_view route) override;
};

// Records every dialog it is asked to open.
class RecordingRequestDialogs : public IRequestDialogs {
 public:
  struct RetryDialog {
    RequestRestartResult result;
    std::function<void()> retry;
    std::function<void()> cancel;
  };
  std::vector<RetryDialog> RetryDialogs;
  std::vector<RequestDialogParams> Dialogs;

  int OpenRetryDialog(RequestRestartResult result, std::function<void()> retry,
                      std::function<void()> cancel) override;
  int OpenDialog(RequestDialogParams params) override;
};

// Counts its users.
class CountingBusyOverlay : public IBusyOverlay {
 public:
  int Count = 0;
  int OpenCount = 0;
  float LastDelay = 0.0F;
  void OpenForm(float delayShowSeconds) override;
  void CloseForm() override;
};

// The version texts of the open book and of the open chapter's material (paid-choice purchases).
struct OpenBookVersions {
  std::string BookVersion;
  std::string ChapterVersion;
};

// Where the request base finds its services; each defaults to the settable implementation above.
class RequestServices {
 public:
  static IRequestEnvironment& Environment();
  static IRequestDialogs& Dialogs();
  static IBusyOverlay& BusyOverlay();
  // Null puts the default back.
  static void SetEnvironment(IRequestEnvironment* environment);
  static void SetDialogs(IRequestDialogs* dialogs);
  static void SetBusyOverlay(IBusyOverlay* overlay);
  // The story data sets where the open book's versions come from; none gives empty texts.
  static void SetOpenBookVersionsSource(std::function<OpenBookVersions()> source);
  static OpenBookVersions GetOpenBookVersions();
  // The defaults themselves (for tests).
  static DefaultRequestEnvironment& DefaultEnvironment();
  static RecordingRequestDialogs& DefaultDialogs();
  static CountingBusyOverlay& DefaultBusyOverlay();
};

}  // namespace Quorvel
