#include "home/InputFieldForm.h"

#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/TextUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void InputFieldForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<InputFieldForm>(TypeName);
}

std::optional<int> InputFieldForm::OpenForm(InputFieldFormParams params) {
  QV_HOOK(params);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::InputFieldForm, platform::UserData(std::move(params)));
}

std::string InputFieldForm::ConfirmedText(const InputFieldFormParams& params, const std::string& text) {
  QV_HOOK(params, text);
  std::string result = params.SupportEmoji ? text : TextUtility::Emoji(text);
  if (params.InputMaxCount >= 0 && TextUtility::Utf16Length(result) > static_cast<std::size_t>(params.InputMaxCount))
    result = TextUtility::LimitUtf16Length(result, static_cast<std::size_t>(params.InputMaxCount));
  return result;
}

void InputFieldForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* params = std::any_cast<InputFieldFormParams>(&userData);
  if (params == nullptr) {
    platform::log::error("InputFieldForm dataParams error");
    return;
  }
  dataParams = *params;
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  if (bridge == nullptr) return;
  // Callbacks of an earlier opening reach nobody.
  m_Opening = std::make_shared<int>(0);
  std::weak_ptr<int> opening = m_Opening;
  bridge->OpenInputDialog(
      dataParams.ShowText, dataParams.TitleName, UILocalization::GetText("InputDialog.Send"), dataParams.InputMaxCount,
      [this, opening](const std::string& text) {
        if (!opening.expired() && dataParams.InputUpdate) dataParams.InputUpdate(text);
      },
      [this, opening](const std::string& text) {
        if (opening.expired()) return;
        const std::string confirmed = ConfirmedText(dataParams, text);
        if (dataParams.InputConfirm) dataParams.InputConfirm(confirmed);
      },
      [this, opening](const std::string&) {
        if (!opening.expired() && !IsClosed()) Close();
      });
}

}  // namespace Quorvel
