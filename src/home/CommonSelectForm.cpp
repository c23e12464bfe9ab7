/*
 * Shows a sheet of options whose rows are clones of one hidden template. OnOpen takes a row per
 * option through GetSelectItem, which empties selectsPool before it clones, and OnClose hides the
 * shown rows and puts them back. Rows are therefore reused, and clones are made only when a list
 * is longer than the pool. A tap closes the sheet before the option's action runs.
 */
#include "home/CommonSelectForm.h"

#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

void CommonSelectForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CommonSelectForm>(TypeName);
}

std::optional<int> CommonSelectForm::OpenForm(CommonSelectParams params) {
  QV_HOOK(params);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CommonSelectForm, platform::UserData(std::move(params)));
}

void CommonSelectForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  contentTransform = object().find("Panel/Content");
  selectText = object().find("Panel/Content/Template");
  if (selectText != nullptr) selectText->setActive(false);
  for (const char* path : {"Bg", "Panel/Cancel"})
    if (IClickWidget* close = FormWidgets::FindClick(object(), path)) close->AddClickListener([this] { Close(); });
}

platform::scene::SceneObject* CommonSelectForm::GetSelectItem() {
  QV_HOOK(this);
  platform::scene::SceneObject* row = nullptr;
  if (!selectsPool.empty()) {
    row = selectsPool.front();
    selectsPool.pop_front();
  } else if (selectText != nullptr && contentTransform != nullptr) {
    row = &selectText->cloneInto(*contentTransform);
  }
  if (row == nullptr) return nullptr;
  // Needed for both sources: OnClose hides pooled rows, and the template was hidden in OnInit.
  row->setActive(true);
  // A pooled row still carries the listener of its last opening; left in place, one tap would also
  // run that old action.
  if (IClickWidget* click = FormWidgets::ClickOf(row)) click->RemoveAllClickListeners();
  return row;
}

void CommonSelectForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* params = std::any_cast<CommonSelectParams>(&userData);
  if (params == nullptr) {
    platform::log::error("CommonSelectForm OnOpen paramsData error");
    return;
  }
  paramsData = *params;
  for (std::size_t i = 0; i < paramsData.SelectItemParams.size(); ++i) {
    platform::scene::SceneObject* row = GetSelectItem();
    if (row == nullptr) break;
    // Each row pushes the earlier ones down, so options A, B, C read C, B, A from the top.
    row->setSiblingIndex(0);  // the last option stands first
    const CommonSelectItemParam& option = paramsData.SelectItemParams[i];
    ILabelWidget* label = FormWidgets::FindLabel(*row, "Text");
    if (label == nullptr) label = FormWidgets::LabelOf(row);
    if (label != nullptr) {
      if (option.TextItem) {
        label->SetText(option.TextItem->GetValue());
        if (!option.TextItem->GetFont().empty()) label->SetFont(GuiForm::GetFont(option.TextItem->GetFont()));
      } else {
        label->SetText(option.Text);
      }
    }
    if (IClickWidget* click = FormWidgets::ClickOf(row)) {
      // The listener keeps its own copy of the action, because the next opening overwrites
      // paramsData.
      std::function<void()> action = option.ClickCallBack;
      click->AddClickListener([this, action] {
        Close();
        if (action) action();
      });
    }
    showSelects.push_back(row);
  }
}

void CommonSelectForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  for (platform::scene::SceneObject* row : showSelects) {
    // Hidden but not destroyed: GetSelectItem hands the row out again.
    row->setActive(false);
    selectsPool.push_back(row);
  }
  showSelects.clear();
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
