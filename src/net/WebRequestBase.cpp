/*
 * Holds the parts of a web request that do not depend on its message types: joining addresses,
 * filling the common block, acting on common result codes, showing the busy overlay and logging.
 * The environment, dialogs and overlay are reached through RequestServices, and the transport
 * through GameEntry, where it may be null. Most helpers keep no state of their own. The exceptions
 * are the overlay and reference flags of each request and one time zone cache shared by them all.
 */
#include "net/WebRequestBase.h"

#include "shell/GameEntry.h"

#include "BuildSettings.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

namespace Quorvel {

void WebRequestBaseEx::Clear() { QV_HOOK(this); }

void WebRequestBaseEx::OnRelease() { QV_HOOK(this); }

void WebRequestBaseEx::OnInit() { QV_HOOK(this); }

void WebRequestBaseEx::Release() {
  QV_HOOK(this);
  if (!UseReference) return;
  // Cleared before OnRelease, so a nested or repeated Release returns at once and the object is
  // handed over only once. The hand-over comes last because nothing here may touch the object
  // afterwards.
  UseReference = false;
  OnRelease();
  platform::ReferenceReleaser{}(this);
}

std::string WebRequestBaseEx::TrimBaseAddress(const std::string& baseUrl) {
  QV_HOOK(baseUrl);
  std::string address = baseUrl;
  // Removes one slash at most and leaves an empty address empty, where back() would be undefined.
  if (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

std::string WebRequestBaseEx::CreateFullUrl(const std::string& address, const std::string& path) {
  QV_HOOK(address, path);
  std::string head = address;
  std::string tail = path;
  // Backslashes are turned first so that the slash checks below see them too. An address "host\"
  // with the path "/v1/map/task" gives "host/v1/map/task".
  for (char& c : head) {
    if (c == '\\') c = '/';
  }
  for (char& c : tail) {
    if (c == '\\') c = '/';
  }
  if (head.empty() || head.back() != '/') head += '/';
  if (!tail.empty() && tail.front() == '/') tail.erase(0, 1);
  return head + tail;
}

namespace {

// The standard offset of the local zone, read from the zone data once (tzset reads the zone file
// again every time) and again when the zone or the clock changes: another TZ, the wall clock set
// against the steady one, or a minute passed (the system zone file may have been replaced).
class StandardOffsetCache {
 public:
  int Get() {
    // One cache serves all callers, so the lock covers both the check and the refresh.
    const std::lock_guard<std::mutex> hold(m_Lock);
    const char* tz = std::getenv("TZ");
    // Kept apart from the value, so that an unset TZ and an empty one count as different. It also
    // guards the comparison below, as a string must not be compared with a null pointer.
    const bool hasTz = tz != nullptr;
    const auto steady = std::chrono::steady_clock::now();
    const auto wallMinusSteady = std::chrono::system_clock::now().time_since_epoch() - steady.time_since_epoch();
    // How far the wall clock has moved against the steady one since the last read. Setting the
    // clock 5 seconds ahead gives a drift of 5 seconds, beyond the 2 allowed, and forces a new
    // read.
    const auto drift = wallMinusSteady - m_WallMinusSteady;
    // m_Read is tested first because the other stored values mean nothing before the first read.
    const bool fresh = m_Read && hasTz == m_HasTz && (!hasTz || m_Tz == tz) && steady - m_ReadAt < kRefresh &&
                       drift < kClockJump && drift > -kClockJump;
    if (!fresh) {
      tzset();
      // `timezone` holds the seconds west of UTC of standard time.
      m_Seconds = static_cast<int>(-timezone);
      // These values describe the state the offset was read in and must be updated with it, or
      // later calls would compare against the wrong moment. With a zone 8 hours east, timezone is
      // -28800 and 28800 is stored.
      m_Read = true;
      m_HasTz = hasTz;
      m_Tz = hasTz ? tz : "";
      m_ReadAt = steady;
      m_WallMinusSteady = wallMinusSteady;
    }
    return m_Seconds;
  }

 private:
  static constexpr std::chrono::minutes kRefresh{1};
  static constexpr std::chrono::seconds kClockJump{2};
  std::mutex m_Lock;
  bool m_Read = false;
  bool m_HasTz = false;
  std::string m_Tz;
  int m_Seconds = 0;
  std::chrono::steady_clock::time_point m_ReadAt;
  std::chrono::system_clock::duration m_WallMinusSteady{};
};

}  // namespace

int WebRequestBaseEx::GetStandardUtcOffsetSeconds() {
  QV_HOOK();
  // Created on the first call, which C++ makes thread-safe, and then shared by every request.
  static StandardOffsetCache offset;
  return offset.Get();
}

// Collects the client, device, language and login values afresh on each call, so a change of user
// or language shows in the next block. The time zone is the standard offset and leaves out
// daylight saving.
Proto::DestCommonRequest WebRequestBaseEx::GetCSCommon() {
  QV_HOOK();
  const IRequestEnvironment& environment = RequestServices::Environment();
  Proto::DestCommonRequest common;
  common.set_ver(environment.GetFullLogicCodeVersion());
  common.set_mch_id(environment.GetClientIdentification());
  common.set_device_id(environment.GetDeviceId());
  // The id is cast without any mapping, so the environment's language numbers have to agree with
  // DestI18n.
  common.set_i18n(static_cast<Proto::DestI18n>(environment.GetLanguageId()));
  common.set_channel(environment.GetChannel());
  common.set_auth_id(environment.GetServerUserToken());
  common.set_business_id("VUR_IVODO");
  common.set_time_zone(GetStandardUtcOffsetSeconds());
  common.set_systemlanguage(environment.GetSystemLanguage());
  return common;
}

// Returns true when a dialog has taken over the result and false when it is left to the caller.
// For the dialog cases the transport is paused first; if it is null, the dialog still opens.
bool WebRequestBaseEx::HandlingCommonUplink(const Proto::DestCommonResponse& common) {
  QV_HOOK(common);
  const int result = static_cast<int>(common.result());
  MyWebRequestComponent* transport = Transport();
  IRequestDialogs& dialogs = RequestServices::Dialogs();
  switch (result) {
    case Proto::VERSION_ERROR:
    case Proto::BE_VERSION_UPDATE:
      if (transport != nullptr) transport->PauseAllWebRequest();
      dialogs.OpenRetryDialog(
          RequestRestartResult::VersionError, [] { RequestServices::Environment().RestartApplication(); }, nullptr);
      return true;
    case Proto::USER_ERROR:
      if (transport != nullptr) transport->PauseAllWebRequest();
      dialogs.OpenRetryDialog(
          RequestRestartResult::UserError,
          [] {
            IRequestEnvironment& environment = RequestServices::Environment();
            // Logout comes before the restart so that the application does not start again under
            // the rejected login.
            environment.Logout();
            environment.RestartApplication();
          },
          nullptr);
      return true;
    case Proto::LOGIN_ELSE_WHERE_ERROR: {
      if (transport != nullptr) transport->PauseAllWebRequest();
      RequestDialogParams params;
      params.Message = "Dialog.MultiAccountLoginErrorContent";
      params.ConfirmText = "DialogButton.Quit";
      params.CancelText = "DialogButton.Logout";
      // Confirm quits without logging out, while cancel logs out and restarts.
      params.OnClickConfirm = [] { RequestServices::Environment().QuitApplication(); };
      params.OnClickCancel = [] {
        IRequestEnvironment& environment = RequestServices::Environment();
        environment.Logout();
        environment.RestartApplication();
      };
      dialogs.OpenDialog(std::move(params));
      return true;
    }
    case Proto::BALANCE_INSUFFICIENT_ERROR:
      // The refresh is only a side effect. Returning false leaves the failed result with the
      // caller.
      RequestServices::Environment().RefreshPlayerData();
      return false;
    default:
      return false;
  }
}

bool WebRequestBaseEx::DebugLogsEnabled() {
  QV_HOOK();
  // Needs both a debuggable build and the debug mode of the running app. In other builds the
  // environment is not even asked.
  return platform::generated::kDebuggable && RequestServices::Environment().IsInAppDebugMode();
}

// Fills the common block into the request itself, without the login token, to keep the token out
// of the log. The object is changed by this, so do not send it afterwards as if it were untouched.
std::string WebRequestBaseEx::RequestLogText(ProtoMessage& request) {
  QV_HOOK(request);
  const google::protobuf::FieldDescriptor* field = request.GetDescriptor()->FindFieldByNumber(1);
  // Requests whose field 1 is absent or of another type are printed as they are. The field must
  // not be repeated, since MutableMessage works on single ones.
  if (field != nullptr && field->message_type() == Proto::DestCommonRequest::descriptor()) {
    Proto::DestCommonRequest common = GetCSCommon();
    common.clear_auth_id();
    request.GetReflection()->MutableMessage(&request, field)->CopyFrom(common);
  }
  return debugJson(request);
}

MyWebRequestComponent* WebRequestBaseEx::Transport() {
  QV_HOOK();
  return GameEntry::MyWebRequest();
}

bool WebRequestBaseEx::HasWebRequestAgent() {
  QV_HOOK();
  const MyWebRequestComponent* transport = Transport();
  const platform::WebRequestComponent* web = transport != nullptr ? transport->WebRequest() : nullptr;
  return web != nullptr && web->agentCount() > 0;
}

void WebRequestBaseEx::OpenOverlay(bool open, float delay) {
  QV_HOOK(this, open, delay);
  // A call with open false does nothing and does not close the overlay. A second opening is
  // ignored along with its delay, so each request opens the form once until it closes it.
  if (!open || m_OverlayOpen) return;
  m_OverlayOpen = true;
  RequestServices::BusyOverlay().OpenForm(delay);
}

void WebRequestBaseEx::CloseOverlay() {
  QV_HOOK(this);
  // Closes only what this request opened, so repeated calls, or a call without an opening, do not
  // reach the shared overlay.
  if (!m_OverlayOpen) return;
  m_OverlayOpen = false;
  RequestServices::BusyOverlay().CloseForm();
}

void WebRequestBaseEx::LogSuccess(const std::string& url, const std::string& requestText,
                                  const std::string& responseText) {
  QV_HOOK(url, requestText, responseText);
  // 上行 labels the request text and 下行 the response.
  platform::log::info("<color=yellow>URL Request Success:  " + url + " 上行" + requestText + "  下行:  \n" +
                      responseText + "</color>");
}

void WebRequestBaseEx::LogError(const std::string& url, const std::string& requestText, std::size_t dataSize,
                                const std::string& error) {
  QV_HOOK(url, requestText, dataSize, error);
  // Logs the size of the data, not its content.
  platform::log::error("<color=red>URL Request ERROR:  " + url + "  " + requestText +
                       "   DataSize:  " + std::to_string(dataSize) + "  \n  ErrorMsg:  " + error + "</color>");
}

}  // namespace Quorvel
