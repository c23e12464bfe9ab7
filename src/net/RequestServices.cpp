/*
 * Gives the request code its environment, dialogs and busy overlay, and holds the built-in
 * versions of all three. Each accessor of RequestServices looks at a global pointer and falls back
 * to a default object when the pointer is null. The defaults work without screens: they return
 * plain fields, count actions and keep lists of what was asked. Restart and quit also reach the
 * running application if there is one. The default objects live until the program ends, so their
 * counts and lists carry over from one use to the next.
 */
#include "shell/GameEntry.h"
#include "net/RequestServices.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

std::string DefaultRequestEnvironment::GetBaseUrl() const {
  QV_HOOK(this);
  return BaseUrl;
}

std::string DefaultRequestEnvironment::GetServerUserToken() const {
  QV_HOOK(this);
  return ServerUserToken;
}

std::string DefaultRequestEnvironment::GetFullLogicCodeVersion() const {
  QV_HOOK(this);
  return FullLogicCodeVersion;
}

Proto::DestMch DefaultRequestEnvironment::GetClientIdentification() const {
  QV_HOOK(this);
  return ClientIdentification;
}

std::string DefaultRequestEnvironment::GetDeviceId() const {
  QV_HOOK(this);
  return DeviceId;
}

Proto::DestChannel DefaultRequestEnvironment::GetChannel() const {
  QV_HOOK(this);
  return Channel;
}

int DefaultRequestEnvironment::GetLanguageId() const {
  QV_HOOK(this);
  return LanguageId;
}

std::string DefaultRequestEnvironment::GetSystemLanguage() const {
  QV_HOOK(this);
  return SystemLanguage;
}

int DefaultRequestEnvironment::GetUserId() const {
  QV_HOOK(this);
  return UserId;
}

bool DefaultRequestEnvironment::IsInAppDebugMode() const {
  QV_HOOK(this);
  return InAppDebugMode;
}

void DefaultRequestEnvironment::RefreshPlayerData() {
  QV_HOOK(this);
  ++RefreshCount;
  // An empty std::function throws when called, hence the test. The count is raised first, so the
  // hook already sees the new value.
  if (OnRefreshPlayerData) OnRefreshPlayerData();
}

void DefaultRequestEnvironment::Logout() {
  QV_HOOK(this);
  // Only the count changes; ServerUserToken and UserId keep their values.
  ++LogoutCount;
}

void DefaultRequestEnvironment::RestartApplication() {
  QV_HOOK(this);
  ++RestartCount;
  // The call is counted even when there is no application object to restart.
  if (platform::Application* app = GameEntry::Base()) app->restart();
}

void DefaultRequestEnvironment::QuitApplication() {
  QV_HOOK(this);
  ++QuitCount;
  if (platform::Application* app = GameEntry::Base()) app->quit();
}

void DefaultRequestEnvironment::ReportWebRequestError(std::string_view route) {
  QV_HOOK(this, route);
  // Stores a string of its own, because the characters behind a string_view may be gone after the
  // call.
  ReportedRoutes.emplace_back(route);
}

int RecordingRequestDialogs::OpenRetryDialog(RequestRestartResult result, std::function<void()> retry,
                                             std::function<void()> cancel) {
  QV_HOOK(this, result, retry, cancel);
  // With neither action there is nothing to record, and -1 means no dialog. One action alone is
  // enough to go on.
  if (!retry && !cancel) return -1;
  RetryDialogs.push_back(RetryDialog{result, std::move(retry), std::move(cancel)});
  // Ids count both lists together, after the push, so they start at 1: two retry dialogs and then
  // one confirm dialog get 1, 2 and 3.
  return static_cast<int>(RetryDialogs.size() + Dialogs.size());
}

int RecordingRequestDialogs::OpenDialog(RequestDialogParams params) {
  QV_HOOK(this, params);
  Dialogs.push_back(std::move(params));
  return static_cast<int>(RetryDialogs.size() + Dialogs.size());
}

void CountingBusyOverlay::OpenForm(float delayShowSeconds) {
  QV_HOOK(this, delayShowSeconds);
  ++Count;
  ++OpenCount;
  LastDelay = delayShowSeconds;
}

void CountingBusyOverlay::CloseForm() {
  QV_HOOK(this);
  // A close without a matching open is ignored, so Count stays at 0 or above. After open, open,
  // close, Count is 1 and OpenCount is still 2.
  if (Count > 0) --Count;
}

namespace {
IRequestEnvironment* g_environment = nullptr;
IRequestDialogs* g_dialogs = nullptr;
IBusyOverlay* g_overlay = nullptr;
// A function-local static is built on first use, so a source can be set even while other files'
// globals are still being initialised.
std::function<OpenBookVersions()>& bookVersionsSource() {
  static std::function<OpenBookVersions()> source;
  return source;
}
}  // namespace

void RequestServices::SetOpenBookVersionsSource(std::function<OpenBookVersions()> source) {
  QV_HOOK(source);
  bookVersionsSource() = std::move(source);
}

OpenBookVersions RequestServices::GetOpenBookVersions() {
  QV_HOOK();
  const std::function<OpenBookVersions()>& source = bookVersionsSource();
  // The source runs again on each call, so nothing here goes stale.
  return source ? source() : OpenBookVersions{};
}

DefaultRequestEnvironment& RequestServices::DefaultEnvironment() {
  QV_HOOK();
  static DefaultRequestEnvironment environment;
  return environment;
}

RecordingRequestDialogs& RequestServices::DefaultDialogs() {
  QV_HOOK();
  static RecordingRequestDialogs dialogs;
  return dialogs;
}

CountingBusyOverlay& RequestServices::DefaultBusyOverlay() {
  QV_HOOK();
  static CountingBusyOverlay overlay;
  return overlay;
}

IRequestEnvironment& RequestServices::Environment() {
  QV_HOOK();
  // Chosen anew on each call: a swap shows at the next call, but a reference fetched earlier still
  // points to the old object.
  return g_environment != nullptr ? *g_environment : DefaultEnvironment();
}

IRequestDialogs& RequestServices::Dialogs() {
  QV_HOOK();
  return g_dialogs != nullptr ? *g_dialogs : DefaultDialogs();
}

IBusyOverlay& RequestServices::BusyOverlay() {
  QV_HOOK();
  return g_overlay != nullptr ? *g_overlay : DefaultBusyOverlay();
}

void RequestServices::SetEnvironment(IRequestEnvironment* environment) {
  QV_HOOK(environment);
  // Stores the bare pointer without taking ownership. The object has to outlive its use here, or
  // be replaced before it is destroyed.
  g_environment = environment;
}

void RequestServices::SetDialogs(IRequestDialogs* dialogs) {
  QV_HOOK(dialogs);
  g_dialogs = dialogs;
}

void RequestServices::SetBusyOverlay(IBusyOverlay* overlay) {
  QV_HOOK(overlay);
  g_overlay = overlay;
}

}  // namespace Quorvel
