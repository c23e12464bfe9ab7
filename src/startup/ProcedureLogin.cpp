#include "startup/ProcedureLogin.h"

#include "account/LoginUIForm.h"
#include "net/AccountWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "player/PlayerServices.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureDownloadAppConfig.h"
#include "startup/StartupServices.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {
namespace {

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
  m_Alive = std::make_shared<bool>(true);
  m_LoginComplete = false;
  CheckUserLogin();
}

void ProcedureLogin::OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, owner, elapseSeconds, realElapseSeconds);
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  if (m_LoginComplete) owner.ChangeState<ProcedureDownloadAppConfig>();
}

void ProcedureLogin::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  // Answers and dialogs of this entry no longer act.
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureLogin::CheckUserLogin() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  if (PlayerServices::Current().IsFirebaseLogin()) {
    if (!player->ServerUserToken().empty() && StartupServices::Current().LoginType() != FirebaseLoginType::None) {
      FirebaseLogin();
      return;
    }
    player->Logout();
  }
  AnonyLogin();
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
    if (id < 0) RetryLogin();
  });
}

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
