/*
 * Runs the login as a chain of asynchronous steps that ends in one flag, which the per-frame
 * update polls before it moves on to the app configuration download. Entry probes the data folder,
 * then chooses between the outside account and a guest login. A step that fails opens a dialog
 * whose buttons start a step again, so the procedure stays here until a login succeeds. Callbacks
 * hold a weak reference to the m_Alive token of their entry and do nothing once that token has
 * been replaced.
 */
#include "startup/ProcedureLogin.h"

#include "account/LoginUIForm.h"
#include "net/AccountWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "player/PlayerServices.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureDownloadAppConfig.h"
#include "story/StartupServices.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "helpers/PathHelper.h"

#include "platform/core/Log.h"
#include "platform/core/ProtectedStore.h"
#include "platform/patch/PatchHook.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Quorvel {
namespace {

// Gives the name FirebaseLogin sends as the platform type; None falls out of the switch to an
// empty string.
std::string providerName(FirebaseLoginType type) {
  QV_HOOK(type);
  switch (type) {
    case FirebaseLoginType::Google:
      return "google";
    case FirebaseLoginType::Apple:
      return "apple";
    case FirebaseLoginType::Facebook:
      return "facebook";
    case FirebaseLoginType::None:
      break;
  }
  return {};
}

}  // namespace

bool ProcedureLogin::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

void ProcedureLogin::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  *m_Alive = false;
  // Replacing the pointer is what cancels old callbacks: it drops the sole owner of the former
  // token, so expired() turns true for them. They test expiry, not the bool inside.
  m_Alive = std::make_shared<bool>(true);
  // Cleared before any step starts, or a second entry would leave on its first update with the
  // result of the earlier login.
  m_LoginComplete = false;
  TellDataFolderReadOnly();
  CheckUserLogin();
}

// Tests the folder by creating and removing a real file, which also catches causes that permission
// bits do not show, such as a read-only mount. A probe that passes leaves told unset, so the next
// entry probes again. The dialog has no action of its own and does not hold up the login, which
// the caller starts right afterwards.
void ProcedureLogin::TellDataFolderReadOnly() {
  QV_HOOK(this);
  static bool told = false;  // once per run
  if (told) return;
  const std::string folder = PathHelper::PersistentDataPath();
  std::error_code missing;
  std::filesystem::create_directories(folder, missing);  // a folder not made yet is no fault
  // mkstemp writes the name it chose over the six X's, so the string must be writable, and unlink
  // then gets the real file name.
  std::string probe = PathHelper::CombinePath({folder, ".write-check-XXXXXX"});
  const int fd = ::mkstemp(probe.data());
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
    return;
  }
  // Copied at once, because the string building and logging below may overwrite errno.
  const int error = errno;
  // A full disk is told where a write needs room; this is for a folder that takes no files.
  if (error == ENOSPC || error == EDQUOT) return;
  told = true;
  platform::log::error("The data folder " + folder + " cannot be written (" + std::generic_category().message(error) +
                       "); nothing of this run is kept.");
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
  dialog.MessageStr = UILocalization::GetText("Dialog.DataFolderReadOnlyContent");
  dialog.ConfirmStr = UILocalization::GetText("Dialog.ConfirmButton");
  dialog.Alignment = TextAnchor::MiddleCenter;
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

void ProcedureLogin::OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, owner, elapseSeconds, realElapseSeconds);
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  // The login callbacks have no owner at hand, so they only set the flag and the state changes
  // here.
  if (m_LoginComplete) owner.ChangeState<ProcedureDownloadAppConfig>();
}

void ProcedureLogin::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  // Answers and dialogs of this entry no longer act.
  *m_Alive = false;
  // A new token rather than a null pointer, since OnEnter dereferences m_Alive before it assigns
  // to it.
  m_Alive = std::make_shared<bool>(true);
  ProcedureBase::OnLeave(owner, isShutdown);
}

// Chooses the way to sign in, and is also where the network error dialog starts over. The damaged
// store is looked at first, because its dialog then carries the login on and nothing else may
// start beside it.
void ProcedureLogin::CheckUserLogin() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  if (TellCredentialsLost()) return;
  if (PlayerServices::Current().IsFirebaseLogin()) {
    if (!player->ServerUserToken().empty() && StartupServices::Current().LoginType() != FirebaseLoginType::None) {
      FirebaseLogin();
      return;
    }
    // Reached when an account login lacks its server token or its provider: with IsFirebaseLogin()
    // true and an empty token, the player is logged out and goes on as a guest.
    player->Logout();
  }
  AnonyLogin();
}

// True means that a dialog is open and its buttons continue the login, so the caller must stop.
// Later calls in the same run return false, which lets a retry reach the usual choice in
// CheckUserLogin.
bool ProcedureLogin::TellCredentialsLost() {
  QV_HOOK(this);
  // Once per run: the damaged file was read at start and is kept aside by the first write.
  static bool told = false;
  PlayerComponent* player = GameEntry::Player();
  if (told || player == nullptr) return false;
  const auto state = player->CredentialStore().loadState();
  if (state != platform::JsonFileStore::LoadState::Corrupt) return false;
  told = true;
  platform::log::warning("The stored sign-in could not be read; the reader asks the player to sign in again.");
  // Signing in again through the outside account needs the account service's current user; a
  // guest goes on with a guest login.
  const bool canSignIn =
      PlayerServices::Current().IsFirebaseLogin() && StartupServices::Current().LoginType() != FirebaseLoginType::None;
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
  dialog.MessageStr = UILocalization::GetText("Login.CredentialsLostContent");
  dialog.Alignment = TextAnchor::MiddleCenter;
  std::weak_ptr<bool> alive = m_Alive;
  // Serves as the cancel action when an account sign-in is offered, and as the only button's
  // action when it is not.
  const auto asGuest = [this, alive](const platform::UserData&) {
    if (alive.expired()) return;
    if (PlayerComponent* p = GameEntry::Player()) p->Logout();
    AnonyLogin();
  };
  if (canSignIn) {
    dialog.ConfirmStr = UILocalization::GetText("Login.CredentialsLostSignIn");
    dialog.CancelStr = UILocalization::GetText("Login.CredentialsLostGuest");
    // The account sign-in continues from a guest session, which the server needs first.
    dialog.OnClickConfirm = [this, alive](const platform::UserData&) {
      if (alive.expired()) return;
      PlayerComponent* p = GameEntry::Player();
      if (p == nullptr) return;
      p->ServerLogin(
          [this, alive](bool success) {
            if (alive.expired()) return;
            if (!success) {
              NetworkErrRetry();
              return;
            }
            FirebaseLogin();
          },
          false, true);
    };
    dialog.OnClickCancel = asGuest;
  } else {
    dialog.ConfirmStr = UILocalization::GetText("Login.CredentialsLostGuest");
    dialog.OnClickConfirm = asGuest;
  }
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
  return true;
}

void ProcedureLogin::AnonyLogin() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  player->ServerLogin(
      [this, alive](bool success) {
        if (alive.expired()) return;
        OnUserLoginComplete(success);
      },
      false, true);
}

void ProcedureLogin::OnUserLoginComplete(bool success) {
  QV_HOOK(this, success);
  if (!success) {
    NetworkErrRetry();
    return;
  }
  m_LoginComplete = true;
}

// Works in two asynchronous steps: it fetches a token, then sends it to the server with the user's
// profile. The procedure may be left during either wait, so each callback tests the token of its
// entry again.
void ProcedureLogin::FirebaseLogin() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  StartupServices::Current().GetUserTokenAsync([this, alive](const std::string& token) {
    if (alive.expired()) return;
    if (token.empty()) {
      RetryLogin();
      return;
    }
    const FirebaseUser user = StartupServices::Current().GetCurrentAuth();
    auto* request = WebRequestHelper::Create<UpdateFirebaseLoginInfoWebRequest>();
    request->m_NickName = user.DisplayName;
    request->m_Avatar = user.PhotoUrl;
    request->m_FirebaseId = user.UserId;
    request->m_FirebaseAccessToken = token;
    request->m_FirebaseSecret = "";
    request->m_FcmToken = PlayerServices::Current().MessagingToken();
    request->m_PlatformType = providerName(StartupServices::Current().LoginType());
    const int id = request->AddWebRequest(
        [this, alive](bool success, const std::shared_ptr<Proto::SCLogin>& reply, const std::string& message) {
          if (alive.expired()) return;
          OnFirebaseUserInfoResponse(success, reply.get(), message);
        });
    // A negative id counts as a request that did not start and leads to the same dialog as an
    // empty token.
    if (id < 0) RetryLogin();
  });
}

// The request must succeed, carry a reply and hold an ok result; otherwise the player chooses
// between another try and a guest login. The player data is stored before the flag is set, so it
// is in place when the state changes.
void ProcedureLogin::OnFirebaseUserInfoResponse(bool success, const Proto::SCLogin* reply, const std::string&) {
  QV_HOOK(this, success, reply);
  if (!success || reply == nullptr || !resultOk(*reply)) {
    RetryLogin();
    return;
  }
  if (PlayerComponent* player = GameEntry::Player()) player->SetUserDataBySCLogin(*reply);
  // The reader restarted for a sign-in: it says that the sign-in went through.
  if (LoginUIForm::TakeSignInNotice()) UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.loginSuccess"));
  m_LoginComplete = true;
}

// For a failed server login: the single button runs CheckUserLogin, so the choice between account
// and guest is made afresh.
void ProcedureLogin::NetworkErrRetry() {
  QV_HOOK(this);
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
  dialog.MessageStr = UILocalization::GetText("Dialog.NetworkErrorContent");
  dialog.ConfirmStr = UILocalization::GetText("DialogConfirm.Retry");
  dialog.Alignment = TextAnchor::MiddleCenter;
  std::weak_ptr<bool> alive = m_Alive;
  dialog.OnClickConfirm = [this, alive](const platform::UserData&) {
    if (alive.expired()) return;
    CheckUserLogin();
  };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

// For a failed account sign-in: confirming repeats only FirebaseLogin, while cancelling logs the
// account out and continues as a guest.
void ProcedureLogin::RetryLogin() {
  QV_HOOK(this);
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
  dialog.MessageStr = UILocalization::GetText("ProceduceLoginLoginErrDialog.Content");
  dialog.ConfirmStr = UILocalization::GetText("DialogConfirm.Retry");
  dialog.CancelStr = UILocalization::GetText("ProceduceLoginLoginErrDialog.Cancel");
  dialog.Alignment = TextAnchor::MiddleCenter;
  std::weak_ptr<bool> alive = m_Alive;
  dialog.OnClickConfirm = [this, alive](const platform::UserData&) {
    if (alive.expired()) return;
    FirebaseLogin();
  };
  dialog.OnClickCancel = [this, alive](const platform::UserData&) {
    if (alive.expired()) return;
    if (PlayerComponent* player = GameEntry::Player()) player->Logout();
    AnonyLogin();
  };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

}  // namespace Quorvel
