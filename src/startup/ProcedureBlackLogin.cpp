#include "startup/ProcedureBlackLogin.h"

#include "player/PlayerComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureDownloadAppConfig.h"
#include "story/StartupServices.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

bool ProcedureBlackLogin::UseNativeDialog() const {
  QV_HOOK(this);
  return false;
}

void ProcedureBlackLogin::OnEnter(ProcedureOwner& owner) {
  QV_HOOK(this, owner);
  ProcedureBase::OnEnter(owner);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  m_LoginComplete = false;
  CheckUserLogin();
}

void ProcedureBlackLogin::OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, owner, elapseSeconds, realElapseSeconds);
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  // The form may sign the player in as well, so the player's flag decides.
  PlayerComponent* player = GameEntry::Player();
  if (player != nullptr && player->IsLogin()) owner.ChangeState<ProcedureDownloadAppConfig>();
}

void ProcedureBlackLogin::OnLeave(ProcedureOwner& owner, bool isShutdown) {
  QV_HOOK(this, owner, isShutdown);
  *m_Alive = false;
  m_Alive = std::make_shared<bool>(true);
  ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureBlackLogin::ReadStoredCredentials(std::string& account, std::string& password) {
  QV_HOOK(account, password);
  account.clear();
  password.clear();
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  platform::SettingsStore& settings = player->FrameworkSettings();
  platform::ProtectedStore& credentials = player->CredentialStore();
  account = settings.getString(Constant::PasswordLogin_AccountKey);
  if (settings.hasKey(Constant::PasswordLogin_PasswordKey)) {
    // An earlier version kept the password in clear: it moves into the protected store once.
    const std::string clear = settings.getString(Constant::PasswordLogin_PasswordKey);
    if (!credentials.get(Constant::PasswordLogin_PasswordKey) && !clear.empty() &&
        !credentials.set(Constant::PasswordLogin_PasswordKey, clear)) {
      platform::log::error("The stored login password could not be moved into the protected store.");
    }
    settings.removeKey(Constant::PasswordLogin_PasswordKey);
    settings.save();
  }
  password = credentials.get(Constant::PasswordLogin_PasswordKey).value_or(std::string());
}

void ProcedureBlackLogin::CheckUserLogin() {
  QV_HOOK(this);
  std::string account;
  std::string password;
  ReadStoredCredentials(account, password);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  if (account.empty() || password.empty()) {
    ShowLogin();
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  player->BlackLogin(
      [this, alive](bool success) {
        if (alive.expired()) return;
        OnUserLoginComplete(success);
      },
      account, password, false);
}

void ProcedureBlackLogin::ShowLogin() {
  QV_HOOK(this);
  if (!StartupServices::Current().OpenBlackLoginForm())
    platform::log::error("The account-and-password form can not be opened.");
}

void ProcedureBlackLogin::OnUserLoginComplete(bool success) {
  QV_HOOK(this, success);
  if (!success) {
    NetworkErrRetry();
    return;
  }
  m_LoginComplete = true;
}

void ProcedureBlackLogin::NetworkErrRetry() {
  QV_HOOK(this);
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
  dialog.MessageStr = UILocalization::GetText("Dialog.NetworkErrorContent");
  dialog.ConfirmStr = UILocalization::GetText("DialogConfirm.Retry");
  dialog.CancelStr = UILocalization::GetText("NativeDialog.CancelButton");
  dialog.Alignment = TextAnchor::MiddleCenter;
  std::weak_ptr<bool> alive = m_Alive;
  dialog.OnClickConfirm = [this, alive](const platform::UserData&) {
    if (alive.expired()) return;
    CheckUserLogin();
  };
  dialog.OnClickCancel = [this, alive](const platform::UserData&) {
    if (alive.expired()) return;
    ShowLogin();
  };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

}  // namespace Quorvel
