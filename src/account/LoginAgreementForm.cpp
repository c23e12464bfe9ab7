#include "account/LoginAgreementForm.h"

#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/framework/Resource.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

void LoginAgreementItem::SetData(const LoginAgreementItemData& data) {
  QV_HOOK(this, data);
  if (!m_Bound) {
    m_Bound = true;
    loginAgreementText = FormWidgets::FindLabel(object(), "Text");
  }
  loginAgreementItemData = data;
  if (loginAgreementText != nullptr) loginAgreementText->SetText(loginAgreementItemData.ContentText);
  // The row is as tall as its line wraps to.
  platform::layout::LayoutRebuilder::rebuildImmediate(object());
}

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
  GuiForm::OnInit(userData);
  m_Alive = std::make_shared<bool>(true);
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Panel/Close")) close->AddClickListener([this] { Close(); });
  m_Content = object().find("Panel/List/Content");
  m_ItemPrefab = object().find("Panel/List/Template");
  if (m_ItemPrefab != nullptr) m_ItemPrefab->setActive(false);
}

void LoginAgreementForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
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
  if (m_Content == nullptr || m_ItemPrefab == nullptr) return;
  while (m_Content->childCount() > 0) m_Content->child(m_Content->childCount() - 1).destroy();
  for (const LoginAgreementItemData& data : loginAgreementItemsData) {
    platform::scene::SceneObject& cell = m_ItemPrefab->cloneInto(*m_Content);
    cell.setActive(true);
    cell.getOrAddComponent<LoginAgreementItem>().SetData(data);
  }
}

std::vector<const LoginAgreementItem*> LoginAgreementForm::Items() const {
  QV_HOOK(this);
  std::vector<const LoginAgreementItem*> items;
  if (m_Content == nullptr) return items;
  for (std::size_t i = 0; i < m_Content->childCount(); ++i)
    if (const auto* item = m_Content->child(i).getComponent<LoginAgreementItem>()) items.push_back(item);
  return items;
}

}  // namespace Quorvel
