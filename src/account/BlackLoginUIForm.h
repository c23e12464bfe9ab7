// The account-and-password form of the password-login build (form 139). The password-login
// procedure opens it when no stored account and password exist; the login button works only
// once both fields hold text. The password lives only in this form while it is open; on success
// the player component keeps it in the protected store, never in the settings.
//
//   BlackLoginUIForm::OpenForm();
//
// Layout bindings: "Content" (scaled to fit short screens), "Content/Account", "Content/Password"
// (input fields), "Content/Login" (button).
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class BlackLoginUIForm : public platform::scene::CloneableAs<BlackLoginUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "BlackLoginUIForm";
  static void RegisterType();
  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnAccountEndEdit(const std::string& text);
  void OnPasswordEndEdit(const std::string& text);
  void OnLoginClick();

  bool LoginEnabled() const;

 private:
  void UpdateButtonState();

  platform::widgets::InputField* m_AccountInputField = nullptr;
  platform::widgets::InputField* m_PasswordInputField = nullptr;
  platform::widgets::Button* m_LoginBtn = nullptr;
  std::string m_CurrentAccourt;
  std::string m_CurrentPassword;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
