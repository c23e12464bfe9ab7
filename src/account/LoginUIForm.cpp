#include "account/LoginUIForm.h"

#include "account/LoginAgreementForm.h"
#include "account/LoginBanner.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/AccountEntries.h"
#include "ui/ClickWidgets.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Text.h"

#include <cctype>

#include <utility>

namespace Quorvel {

void LoginUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<LoginUIForm>(TypeName);
  LoginBannerItem::RegisterType();
  LoginForFreeDiamondForm::RegisterType();
}

std::optional<int> LoginUIForm::OpenForm() {
  QV_HOOK();
  return AccountEntries::OpenLogin();
}

void LoginUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  m_Alive = std::make_shared<bool>(true);  // a clone's own
  rectTransform = &object();
  contentRectTransform = rectTransform->find("Panel");
  if (IClickWidget* back = FormWidgets::FindClick(*rectTransform, "Top/Back")) back->AddClickListener([this] { Close(); });
  if (contentRectTransform == nullptr) return;
  platform::scene::SceneObject& content = *contentRectTransform;
  facebookBtnObj = content.find("Facebook");
  googleBtnObj = content.find("Google");
  appleBtnObj = content.find("Apple");
  agreementTextTrans = content.find("Agreement/Text");
  if (IClickWidget* google = FormWidgets::ClickOf(googleBtnObj))
    google->AddClickListener([this] { OnLoginGoogleClick(); });
  if (IClickWidget* apple = FormWidgets::ClickOf(appleBtnObj))
    apple->AddClickListener([this] { OnLoginAppleClick(); });
  if (IClickWidget* facebook = FormWidgets::ClickOf(facebookBtnObj))
    facebook->AddClickListener([this] { OnLoginFacebookClick(); });
  if (platform::scene::SceneObject* toggle = content.find("Agreement/Toggle")) {
    agreementToggle = toggle->getComponent<platform::widgets::Toggle>();
    if (agreementToggle != nullptr)
      agreementToggle->onValueChanged.add([this](bool on) { OnAgreementValueChange(on); }, this);
  }
  if (platform::scene::SceneObject* sentence = agreementTextTrans) {
    agreementText = sentence->getComponent<platform::scene::Text>();
    if (agreementText != nullptr) {
      const std::string link = std::string("<color=#") + agreementLinkColor + ">";
      agreementText->setText(UILocalization::GetText("Login.ServiceandPrivacyPolicy1") + link + "<link=1><b>" +
                             UILocalization::GetText("Login.ServiceandPrivacyPolicy2") + "</b></link></color>" +
                             UILocalization::GetText("Login.ServiceandPrivacyPolicy3") + link + "<link=2><b>" +
                             UILocalization::GetText("Login.ServiceandPrivacyPolicy4") + "</b></link></color>");
    }
    RichTextLinkClick& links = sentence->getOrAddComponent<RichTextLinkClick>();
    links.RichTextLinkClickEvent.add([this](int id) { OnAgreementLinkClick(id); }, this);
  }
}

void LoginUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  isSelectAgreement = true;
  if (agreementToggle != nullptr) agreementToggle->setIsOn(true);
  if (m_AuthListener == 0)
    m_AuthListener = FirebaseSdkManager::Instance()->OnFirebaseAuthStateChange.add(
        [this](bool signedIn) { OnUserAuthStateChange(signedIn); }, this);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::LoginUIForm), 0);
}

void LoginUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_AuthListener != 0) FirebaseSdkManager::Instance()->OnFirebaseAuthStateChange.remove(m_AuthListener);
  m_AuthListener = 0;
  if (sequence != 0)
    if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession()) app->timers().cancel(sequence);
  sequence = 0;
  SetAgreementColor(agreementLinkWarningColor, agreementLinkColor);
  GuiForm::OnClose(isShutdown, userData);
}

void LoginUIForm::OnAgreementLinkClick(int linkId) {
  QV_HOOK(this, linkId);
  LoginAgreementForm::OpenForm();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("login", "terms");
}

void LoginUIForm::OnAgreementValueChange(bool value) {
  QV_HOOK(this, value);
  isSelectAgreement = value;
  StatisticsSDKManager::Instance()->ClickBtnStatistics("login", "terms");
}

void LoginUIForm::OnLoginGoogleClick() {
  QV_HOOK(this);
  Login(FirebaseLoginType::Google);
}

void LoginUIForm::OnLoginAppleClick() {
  QV_HOOK(this);
  Login(FirebaseLoginType::Apple);
}

void LoginUIForm::OnLoginFacebookClick() {
  QV_HOOK(this);
  Login(FirebaseLoginType::Facebook);
}

std::string LoginUIForm::KindName(FirebaseLoginType type) {
  QV_HOOK(type);
  switch (type) {
    case FirebaseLoginType::Google: return "google";
    case FirebaseLoginType::Apple: return "apple";
    case FirebaseLoginType::Facebook: return "facebook";
    case FirebaseLoginType::None: break;
  }
  return "none";
}

void LoginUIForm::Login(FirebaseLoginType type) {
  QV_HOOK(this, type);
  if (!isSelectAgreement) {
    ShowAgreementWarning();
    return;
  }
  LoadingPauseForm::OpenForm();
  std::weak_ptr<bool> alive = m_Alive;
  FirebaseSdkManager::Instance()->Login(type, [this, alive](LoginResultType result) {
    if (!alive.expired()) {
      OnLoginCallBack(result);
    } else {
      LoadingPauseForm::CloseForm();
    }
  });
  StatisticsSDKManager::Instance()->ClickBtnStatistics("login", KindName(type));
}

void LoginUIForm::ShowAgreementWarning() {
  QV_HOOK(this);
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Login.AgreementTips"));
  platform::Application* app = GameEntry::Base();
  if (sequence != 0 && app != nullptr && app->hasSession()) app->timers().cancel(sequence);
  sequence = 0;
  SetAgreementColor(agreementLinkColor, agreementLinkWarningColor);
  if (app == nullptr || !app->hasSession()) return;
  std::weak_ptr<bool> alive = m_Alive;
  sequence = app->timers().once(this, WarningSeconds, platform::TimeKind::Game, [this, alive] {
    if (alive.expired()) return;
    sequence = 0;
    SetAgreementColor(agreementLinkWarningColor, agreementLinkColor);
  });
}

void LoginUIForm::SetAgreementColor(const std::string& from, const std::string& to) {
  QV_HOOK(this, from, to);
  if (agreementText == nullptr) return;
  std::string text = agreementText->text();
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  agreementText->setText(text);
}

std::string LoginUIForm::AgreementText() const {
  QV_HOOK(this);
  return agreementText != nullptr ? agreementText->text() : std::string();
}

void LoginUIForm::OnLoginCallBack(LoginResultType result) {
  QV_HOOK(this, result);
  LoadingPauseForm::CloseForm();
  const char* toast = nullptr;
  switch (result) {
    case LoginResultType::Success: return;  // the signed-in-state change follows
    case LoginResultType::Cancel: toast = "Login.Cancel"; break;
    case LoginResultType::Faulted: toast = "Login.Failed"; break;
    case LoginResultType::OSVersionError: toast = "Toast.OSVersionNeedsUpdated"; break;
    case LoginResultType::TimeOut: toast = "Login.TimeOut"; break;
  }
  if (toast != nullptr) UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString(toast));
  StatisticsSDKManager::Instance()->FacebookStatistic_Login(KindName(FirebaseSdkManager::Instance()->LoginType()), 0);
}

void LoginUIForm::OnUserAuthStateChange(bool signedIn) {
  QV_HOOK(this, signedIn);
  if (signedIn) {
    const std::string kind = KindName(FirebaseSdkManager::Instance()->LoginType());
    StatisticsSDKManager::Instance()->FacebookStatistic_CompletedRegistration(kind);
    StatisticsSDKManager::Instance()->FacebookStatistic_Login(kind, 1);
  }
  // Nothing is carried over: the next launch signs in to the server with the new identity.
  platform::log::info(signedIn ? "Signed in with an outside account; the reader restarts."
                               : "Signed out of the outside account; the reader restarts.");
  s_SignInNotice = signedIn;
  if (platform::Application* app = GameEntry::Base()) app->restart();
}

bool LoginUIForm::TakeSignInNotice() {
  QV_HOOK();
  return std::exchange(s_SignInNotice, false);
}

}  // namespace Quorvel
