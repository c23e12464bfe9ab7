/*
 * Loads a packaged text, cuts it into lines and shows them in a list of recycled rows. OnInit
 * prepares the list from its template, OnOpen starts the load or refills the list from the text
 * already held, and OnTextLoaded stores the text and passes the lines to the list. Each row then
 * receives its line through SetData. The list pointer stays null when the layout lacks a needed
 * part, so later methods test it first.
 */
#include "account/LoginAgreementForm.h"

#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/LoopScrollPrefabSource.h"
#include "ui/LoopScrollRect.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/framework/Resource.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

void LoginAgreementItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  // The label is looked up once per row object, since a recycled row is given new data repeatedly.
  if (!m_Bound) {
    m_Bound = true;
    loginAgreementText = FormWidgets::FindLabel(object(), "Text");
  }
  // Data of another type gives null here, and the label is then cleared so it does not keep the
  // previous line. The cast comes before the pointer is moved on to the base class.
  loginAgreementItemData = std::dynamic_pointer_cast<LoginAgreementItemData>(data);
  if (loginAgreementText != nullptr)
    loginAgreementText->SetText(loginAgreementItemData != nullptr ? loginAgreementItemData->ContentText : std::string());
  LoopScrollItem::SetData(std::move(data));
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

std::vector<std::shared_ptr<LoginAgreementItemData>> LoginAgreementForm::SplitRows(const std::string& text) {
  QV_HOOK(text);
  std::vector<std::shared_ptr<LoginAgreementItemData>> rows;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    // The index is the row count before the push, so "a\n\nb" gives rows 0 "a", 1 "" and 2 "b". An
    // empty text gives one empty row, and a final line feed adds an empty last row.
    rows.push_back(std::make_shared<LoginAgreementItemData>(
        static_cast<int>(rows.size()), text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return rows;
}

void LoginAgreementForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // A copied form would share the flag of its source, and the weak pointer taken for a load would
  // then outlive the form it stands for.
  m_Alive = std::make_shared<bool>(true);
  // Connected before the list is checked, so the form can still be closed when the list is
  // incomplete.
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Panel/Close")) close->AddClickListener([this] { Close(); });
  platform::scene::SceneObject* list = object().find("Panel/List");
  platform::scene::SceneObject* content = list != nullptr ? list->find("Content") : nullptr;
  platform::scene::SceneObject* row = list != nullptr ? list->find("Template") : nullptr;
  if (content == nullptr || row == nullptr) {
    platform::log::error("LoginAgreementForm: the list has no content or row template");
    return;
  }
  row->setActive(false);
  LoginAgreementItem& prefab = row->getOrAddComponent<LoginAgreementItem>();
  loopScrollRect = &list->getOrAddComponent<LoopVerticalScrollRect>();
  loopScrollRect->content.set(content);
  loopScrollRect->horizontal = false;
  loopScrollRect->vertical = true;
  loopScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "login-agreement-items", 24);
}

void LoginAgreementForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // Only a text that was received and is not empty counts as loaded; after a failure the next
  // opening tries again.
  if (!loginAgreementText.empty()) {
    if (loopScrollRect != nullptr) loopScrollRect->RefillCells(0);
    return;
  }
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) {
    platform::log::error(std::string("Load loginAgreementText error form ") + loginAgreementTextPath);
    return;
  }
  // The load may finish after the form is destroyed, so the success callback tests this before
  // using the form.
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
  if (loopScrollRect == nullptr) return;
  // The count and the data must both be in place before the refill, which builds rows from them.
  loopScrollRect->totalCount = static_cast<int>(loginAgreementItemsData.size());
  loopScrollRect->objectsToFill(loginAgreementItemsData);
  loopScrollRect->RefillCells(0);
}

std::vector<const LoginAgreementItem*> LoginAgreementForm::Items() const {
  QV_HOOK(this);
  std::vector<const LoginAgreementItem*> items;
  if (loopScrollRect == nullptr) return items;
  for (const LoopScrollItem* cell : loopScrollRect->ShowItems())
    if (const auto* item = dynamic_cast<const LoginAgreementItem*>(cell)) items.push_back(item);
  return items;
}

}  // namespace Quorvel
