#include "account/ProviderSignInForm.h"

#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/patch/PatchHook.h"
#include "platform/widgets/InputField.h"

namespace Quorvel {

namespace {

platform::widgets::InputField* FieldAt(platform::scene::SceneObject& root, const char* path) {
  platform::scene::SceneObject* object = root.find(path);
  return object != nullptr ? object->getComponent<platform::widgets::InputField>() : nullptr;
}

std::string ProviderName(const std::string& provider) {
  if (provider == "google") return "Google";
  if (provider == "apple") return "Apple";
  if (provider == "facebook") return "Facebook";
  return provider;
}

}  // namespace

ProviderSignInForm* ProviderSignInForm::s_Current = nullptr;

void ProviderSignInForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ProviderSignInForm>(TypeName);
}

std::optional<int> ProviderSignInForm::OpenForm(ProviderSignInRequest request) {
  QV_HOOK(request);
  const std::optional<int> id =
      UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ProviderSignInForm, platform::UserData(request));
  // No page could be shown: the sign-in cannot go on.
  if (!id && request.answer) request.answer(platform::signin::ProviderAnswer::Fail, {}, {});
  return id;
}

void ProviderSignInForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (IClickWidget* signIn = FormWidgets::FindClick(object(), "Panel/SignIn")) signIn->AddClickListener([this] { OnSignInClick(); });
  if (IClickWidget* cancel = FormWidgets::FindClick(object(), "Panel/Cancel")) cancel->AddClickListener([this] { OnCancelClick(); });
  // What the message asked for is being typed: it has been read, and goes.
  for (const char* path : {"Panel/Account", "Panel/Password"})
    if (platform::widgets::InputField* field = FieldAt(object(), path))
      field->onValueChanged.add([this](const std::string&) { HideError(); }, this);
}

void ProviderSignInForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* request = std::any_cast<ProviderSignInRequest>(&userData);
  m_Request = request != nullptr ? *request : ProviderSignInRequest{};
  m_Answered = false;
  s_Current = this;
  if (ILabelWidget* title = FormWidgets::FindLabel(object(), "Panel/Provider")) {
    std::string text = UILocalization::GetText("ProviderSignIn.Title");
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, ProviderName(m_Request.provider));
    title->SetText(text);
  }
  if (platform::widgets::InputField* account = FieldAt(object(), "Panel/Account")) account->setText(m_Request.account);
  if (platform::widgets::InputField* password = FieldAt(object(), "Panel/Password")) password->setText("");
  HideError();
}

void ProviderSignInForm::SetAccount(const std::string& account) {
  QV_HOOK(this, account);
  if (platform::widgets::InputField* field = FieldAt(object(), "Panel/Account")) field->setText(account);
}

void ProviderSignInForm::SetPassword(const std::string& password) {
  QV_HOOK(this, password);
  if (platform::widgets::InputField* field = FieldAt(object(), "Panel/Password")) field->setText(password);
}

void ProviderSignInForm::OnSignInClick() {
  QV_HOOK(this);
  const platform::widgets::InputField* account = FieldAt(object(), "Panel/Account");
  const platform::widgets::InputField* password = FieldAt(object(), "Panel/Password");
  if (account == nullptr || account->text().empty()) return ShowError("ProviderSignIn.NeedAccount");
  if (password == nullptr || password->text().empty()) return ShowError("ProviderSignIn.NeedPassword");
  const std::string name = account->text();
  const std::string secret = password->text();
  Answer(platform::signin::ProviderAnswer::Grant, name, secret);
  Close();
}

void ProviderSignInForm::OnCancelClick() {
  QV_HOOK(this);
  Answer(platform::signin::ProviderAnswer::Cancel, {}, {});
  Close();
}

std::string ProviderSignInForm::ErrorText() const {
  QV_HOOK(this);
  const platform::scene::SceneObject* error = object().find("Panel/Error");
  if (error == nullptr || !error->activeSelf()) return {};
  const ILabelWidget* label = FormWidgets::FindLabel(const_cast<platform::scene::SceneObject&>(object()), "Panel/Error");
  return label != nullptr ? label->GetText() : std::string();
}

void ProviderSignInForm::ShowError(const std::string& key) {
  QV_HOOK(this, key);
  platform::scene::SceneObject* error = object().find("Panel/Error");
  if (error == nullptr) return;
  error->setActive(true);
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Panel/Error")) label->SetText(UILocalization::GetText(key));
}

void ProviderSignInForm::HideError() {
  QV_HOOK(this);
  if (platform::scene::SceneObject* error = object().find("Panel/Error"); error != nullptr && error->activeSelf())
    error->setActive(false);
}

void ProviderSignInForm::Answer(platform::signin::ProviderAnswer answer, const std::string& account,
                                const std::string& password) {
  QV_HOOK(this, answer, account, password);
  if (m_Answered) return;
  m_Answered = true;
  // Taken out first: the answer may open the page again.
  const platform::signin::TestIdentityProvider::PageAnswer reply = std::move(m_Request.answer);
  m_Request.answer = nullptr;
  if (reply) reply(answer, account, password);
}

void ProviderSignInForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // A busy overlay that opened after the page (its layout loaded later, or a request of the
  // reader's own) goes under it: the person is on the provider's page, not waiting.
  platform::UIForm* own = form();
  platform::UIGroup* group = own != nullptr ? own->uiGroup() : nullptr;
  platform::UIForm* top = group != nullptr ? group->currentUIForm() : nullptr;
  if (top == nullptr || top == own || dynamic_cast<LoadingPauseForm*>(&top->logic()) == nullptr) return;
  if (platform::UIComponent* ui = GameEntry::UI()) ui->refocusUIForm(*own);
}

bool ProviderSignInForm::TakeBackKey() {
  QV_HOOK();
  ProviderSignInForm* page = s_Current;
  if (page == nullptr || page->IsClosed()) return false;
  page->OnCancelClick();
  return true;
}

void ProviderSignInForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Closed any other way (the back key, the session's end): the person did not sign in.
  if (!isShutdown) Answer(platform::signin::ProviderAnswer::Cancel, {}, {});
  m_Answered = true;
  m_Request = {};
  if (s_Current == this) s_Current = nullptr;
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
