/*
 * Collects an account name and a password and passes them to the player component to log in. The
 * widgets are looked up once in OnInit and may be missing, so their later uses test for null. The
 * two text fields report finished edits into a pair of strings, and those strings, not the fields,
 * decide whether the login button works and what is sent. OnOpen sets strings and fields afresh,
 * and OnClose wipes the password from both.
 */
#include "account/BlackLoginUIForm.h"

#include "player/PlayerComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"

namespace Quorvel {

void BlackLoginUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<BlackLoginUIForm>(TypeName);
}

std::optional<int> BlackLoginUIForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BlackLoginUIForm);
}

void BlackLoginUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // A form made by copying another would share the source's token. A fresh one expires with this
  // instance alone, which is what the login callback tests.
  m_Alive = std::make_shared<bool>(true);
  platform::scene::SceneObject& root = object();
  // A screen shorter than the reference gets the whole content scaled down to fit. The form
  // fills the UI root, which has its size before the form's own rectangle is laid out.
  if (platform::UIComponent* ui = GameEntry::UI()) {
    const float reference = ui->referenceResolution().y;
    const float height = ui->rootSize().y;
    if (platform::scene::SceneObject* content = root.find("Content"); content != nullptr && reference > 0 &&
                                                                       height > 0 && height < reference) {
      // A 1440 high root against a 1920 reference gives 0.75 on all axes; a root as high as the
      // reference or higher keeps its layout scale.
      const float k = height / reference;
      content->rect().localScale = {k, k, k};
    }
  }
  // Gives null both for a missing object and for an object without an input field.
  const auto input = [&root](const char* path) -> platform::widgets::InputField* {
    platform::scene::SceneObject* found = root.find(path);
    return found != nullptr ? found->getComponent<platform::widgets::InputField>() : nullptr;
  };
  m_AccountInputField = input("Content/Account");
  m_PasswordInputField = input("Content/Password");
  if (m_AccountInputField != nullptr)
    m_AccountInputField->onEndEdit.add([this](const std::string& text) { OnAccountEndEdit(text); }, this);
  if (m_PasswordInputField != nullptr)
    m_PasswordInputField->onEndEdit.add([this](const std::string& text) { OnPasswordEndEdit(text); }, this);
  if (platform::scene::SceneObject* login = root.find("Content/Login")) {
    m_LoginBtn = login->getComponent<platform::widgets::Button>();
    // The tap is taken from the click widget, while m_LoginBtn only carries the enabled state, so
    // OnLoginClick checks LoginEnabled again itself.
    if (IClickWidget* click = FormWidgets::ClickOf(login)) click->AddClickListener([this] { OnLoginClick(); });
  }
}

void BlackLoginUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  m_CurrentAccourt.clear();
  m_CurrentPassword.clear();
  // Setting text without notification leaves the end-edit handlers out, so strings and fields have
  // to be kept equal by hand here.
  if (m_AccountInputField != nullptr) m_AccountInputField->setTextWithoutNotify("");
  if (m_PasswordInputField != nullptr) m_PasswordInputField->setTextWithoutNotify("");
  if (PlayerComponent* player = GameEntry::Player()) {
    platform::SettingsStore& settings = player->FrameworkSettings();
    if (settings.hasKey(Constant::PasswordLogin_AccountKey)) {
      // A remembered account fills both the string and the field. The password is still empty, so
      // the button starts disabled even then.
      m_CurrentAccourt = settings.getString(Constant::PasswordLogin_AccountKey);
      if (m_AccountInputField != nullptr) m_AccountInputField->setTextWithoutNotify(m_CurrentAccourt);
    }
  }
  // The password field always opens empty: the form never reads a stored password.
  UpdateButtonState();
}

void BlackLoginUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  m_CurrentPassword.clear();
  if (m_PasswordInputField != nullptr) m_PasswordInputField->setTextWithoutNotify("");
  GuiForm::OnClose(isShutdown, userData);
}

void BlackLoginUIForm::OnAccountEndEdit(const std::string& text) {
  QV_HOOK(this, text);
  // Taken as typed, without trimming. The button follows when an edit ends, not at each keystroke.
  m_CurrentAccourt = text;
  UpdateButtonState();
}

void BlackLoginUIForm::OnPasswordEndEdit(const std::string& text) {
  QV_HOOK(this, text);
  m_CurrentPassword = text;
  UpdateButtonState();
}

bool BlackLoginUIForm::LoginEnabled() const {
  QV_HOOK(this);
  // Only emptiness counts, so a single space passes as text.
  return !m_CurrentAccourt.empty() && !m_CurrentPassword.empty();
}

void BlackLoginUIForm::UpdateButtonState() {
  QV_HOOK(this);
  if (m_LoginBtn == nullptr) return;
  m_LoginBtn->setInteractable(LoginEnabled());
  // A button that does nothing looks it.
  if (auto* look = m_LoginBtn->object().getComponent<platform::scene::CanvasGroup>()) look->alpha = LoginEnabled() ? 1.0F : 0.45F;
}

void BlackLoginUIForm::OnLoginClick() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr || !LoginEnabled()) return;
  // The login may be answered after the form is gone. The weak copy does not keep the token alive,
  // and the callback tests it before it touches the form.
  std::weak_ptr<bool> alive = m_Alive;
  player->BlackLogin(
      [this, alive](bool success) {
        if (alive.expired() || !success) return;  // a failure keeps the form open for another try
        Close();
      },
      m_CurrentAccourt, m_CurrentPassword, true);
}

}  // namespace Quorvel
