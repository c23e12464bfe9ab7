#include "account/LoginAgreementForm.h"

#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

void LoginAgreementForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<LoginAgreementForm>(TypeName);
}

std::optional<int> LoginAgreementForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoginAgreementForm);
}

std::vector<LoginAgreementItemData> LoginAgreementForm::SplitRows(const std::string& text) {
  QV_HOOK(text);
  std::vector<LoginAgreementItemData> rows;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    rows.push_back({static_cast<int>(rows.size()), text.substr(start, end == std::string::npos ? std::string::npos
                                                                                                : end - start)});
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return rows;
}

void LoginAgreementForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  m_Alive = std::make_shared<bool>(true);
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Panel/Close")) close->AddClickListener([this] { Close(); });
  if (platform::scene::SceneObject* row = object().find("Panel/List/Template")) row->setActive(false);
}

void LoginAgreementForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  if (!loginAgreementText.empty()) {
    RefillCells();
    return;
  }
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) {
    platform::log::error(std::string("Load loginAgreementText error form ") + loginAgreementTextPath);
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  platform::LoadAssetCallbacks callbacks;
  callbacks.success = [this, alive](const std::string&, const platform::AssetData& data, const platform::UserData&) {
    if (!alive.expired()) OnTextLoaded(std::string(data.text()));
  };
  callbacks.failure = [](const std::string&, const std::string&, const platform::UserData&) {
    platform::log::error(std::string("Load loginAgreementText error form ") + loginAgreementTextPath);
  };
  resources->loadAsset(loginAgreementTextPath, 100, std::move(callbacks));
}

void LoginAgreementForm::OnTextLoaded(const std::string& text) {
  QV_HOOK(this, text);
  loginAgreementText = text;
  loginAgreementItemsData = SplitRows(text);
  RefillCells();
}

void LoginAgreementForm::RefillCells() {
  QV_HOOK(this);
  platform::scene::SceneObject* content = object().find("Panel/List/Content");
  platform::scene::SceneObject* row = object().find("Panel/List/Template");
  if (content == nullptr || row == nullptr) return;
  while (content->childCount() > 0) content->child(content->childCount() - 1).destroy();
  for (const LoginAgreementItemData& data : loginAgreementItemsData) {
    platform::scene::SceneObject& cell = row->cloneInto(*content);
    cell.setActive(true);
    if (ILabelWidget* label = FormWidgets::FindLabel(cell, "Text")) label->SetText(data.ContentText);
  }
}

}  // namespace Quorvel
