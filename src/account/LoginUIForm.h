// The social sign-in form (form 114): a guest attaches the account to a Google, Apple or Facebook
// identity once the user agreement is ticked. A successful sign-in changes the sign-in service's
// state; the form then restarts the reader, and the next launch signs in to the server with the
// new identity. In the password-login build it never opens.
//
//   LoginUIForm::OpenForm();
//
// Layout bindings: "Panel/Google", "Panel/Apple", "Panel/Facebook" (buttons),
// "Panel/Agreement/Toggle" (the tick box), "Panel/Agreement/Text" (the rich-text sentence with
// its link), "Top/Back" (close).
#pragma once

#include "services/FirebaseSdkManager.h"
#include "ui/GuiForm.h"

#include "platform/core/Timers.h"
#include "platform/scene/Cloneable.h"
#include "platform/widgets/Toggle.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class Text;
}

namespace Quorvel {

class LoginUIForm : public platform::scene::CloneableAs<LoginUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "LoginUIForm";
  static void RegisterType();
  // Opens the form unless the build is the password-login build; the serial id, none otherwise.
  static std::optional<int> OpenForm();
  // A sign-in that restarted the reader is told once the next launch has signed in to the
  // server with the new identity: true once, then false.
  static bool TakeSignInNotice();

  static constexpr const char* agreementLinkColor = "716C85";
  static constexpr const char* agreementLinkWarningColor = "FF0000";
  static constexpr double WarningSeconds = 1.5;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnLoginGoogleClick();
  void OnLoginAppleClick();
  void OnLoginFacebookClick();
  void OnAgreementValueChange(bool value);
  void OnAgreementLinkClick(int linkId);
  void OnLoginCallBack(LoginResultType result);
  void OnUserAuthStateChange(bool signedIn);

  bool IsSelectAgreement() const { return isSelectAgreement; }
  // The agreement sentence as shown now (its link colour flashes on a refused tap).
  std::string AgreementText() const;

 private:
  void Login(FirebaseLoginType type);
  void ShowAgreementWarning();
  void SetAgreementColor(const std::string& from, const std::string& to);
  static std::string KindName(FirebaseLoginType type);

  // Objects of the form's layout, found once.
  platform::scene::SceneObject* contentRectTransform = nullptr;
  platform::scene::SceneObject* rectTransform = nullptr;
  platform::scene::SceneObject* facebookBtnObj = nullptr;
  platform::scene::SceneObject* googleBtnObj = nullptr;
  platform::scene::SceneObject* appleBtnObj = nullptr;
  platform::widgets::Toggle* agreementToggle = nullptr;
  platform::scene::SceneObject* agreementTextTrans = nullptr;
  platform::scene::Text* agreementText = nullptr;
  platform::TimerId sequence = 0;
  bool isSelectAgreement = true;
  int m_AuthListener = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

 private:
  inline static bool s_SignInNotice = false;
};

}  // namespace Quorvel
