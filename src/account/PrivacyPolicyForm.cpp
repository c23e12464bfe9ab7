#include "account/PrivacyPolicyForm.h"

#include "account/LoginAgreementForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/ClickWidgets.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void PrivacyPolicyForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<PrivacyPolicyForm>(TypeName);
}

std::optional<int> PrivacyPolicyForm::OpenForm(std::function<void()> action) {
  QV_HOOK(action);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::PrivacyPolicyForm,
                                 action ? platform::UserData(std::move(action)) : platform::UserData());
}

void PrivacyPolicyForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  if (IClickWidget* ok = FormWidgets::FindClick(object(), "Panel/OK")) ok->AddClickListener([this] { OnOkCLick(); });
  if (platform::scene::SceneObject* content = object().find("Panel/Content"))
    if (auto* links = content->getComponent<RichTextLinkClick>())
      links->RichTextLinkClickEvent.add([this](int id) { OnLinkClick(id); }, this);
}

void PrivacyPolicyForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* action = std::any_cast<std::function<void()>>(&userData);
  m_Action = action != nullptr ? *action : std::function<void()>();
  DialogForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::PrivacyPolicyForm), 0);
}

void PrivacyPolicyForm::OnLinkClick(int linkId) {
  QV_HOOK(this, linkId);
  LoginAgreementForm::OpenForm();
}

void PrivacyPolicyForm::OnOkCLick() {
  QV_HOOK(this);
  // The action may open the next form, so it runs before this one closes; it runs once.
  std::function<void()> action = std::move(m_Action);
  m_Action = nullptr;
  if (action) action();
  Close();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("acy_policy", "ok");
}

}  // namespace Quorvel
