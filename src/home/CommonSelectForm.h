// A small sheet of choices (form 3): one text row per option; a tap closes the sheet and then
// runs the option's action. Rows are pooled in the form object and reused by later openings.
//
// Layout bindings: "Panel/Content" (the parent of the rows, a vertical layout) and the row
// template "Panel/Content/Template" (a label with a button), plus "Bg" and "Panel/Cancel" (taps
// that close the sheet).
//
//   CommonSelectParams params;
//   params.SelectItemParams.emplace_back(UILocalization::GetString("Feedback.Camera"), [] { ... });
//   CommonSelectForm::OpenForm(std::move(params));
#pragma once

#include "shell/LocalizationValueData.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

struct CommonSelectItemParam {
  CommonSelectItemParam(LocalizationValueData text, std::function<void()> click)
      : TextItem(std::move(text)), ClickCallBack(std::move(click)) {}
  CommonSelectItemParam(std::string text, std::function<void()> click)
      : Text(std::move(text)), ClickCallBack(std::move(click)) {}
  std::optional<LocalizationValueData> TextItem;
  std::string Text;
  std::function<void()> ClickCallBack;
};

struct CommonSelectParams {
  std::vector<CommonSelectItemParam> SelectItemParams;
};

class CommonSelectForm : public platform::scene::CloneableAs<CommonSelectForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "CommonSelectForm";
  static void RegisterType();
  static std::optional<int> OpenForm(CommonSelectParams params);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  const std::vector<platform::scene::SceneObject*>& ShownRows() const { return showSelects; }
  std::size_t PooledRows() const { return selectsPool.size(); }

 private:
  platform::scene::SceneObject* GetSelectItem();

  platform::scene::SceneObject* contentTransform = nullptr;
  platform::scene::SceneObject* selectText = nullptr;
  std::vector<platform::scene::SceneObject*> showSelects;
  std::deque<platform::scene::SceneObject*> selectsPool;
  CommonSelectParams paramsData;
};

}  // namespace Quorvel
