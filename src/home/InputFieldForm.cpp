/*
 * Runs one text entry in two ways that share dataParams. OnOpen copies the caller's parameters and
 * starts the native dialog, whose callbacks pass text on and close the form; the in-form field
 * reports through listeners added in OnInit and ends with the Done button. Both cut text to
 * InputMaxCount before it is confirmed. lockInputField and m_Writing tell the player's edits from
 * text the application or the form put there, and m_Opening ties dialog callbacks to the opening
 * that started them.
 */
#include "home/InputFieldForm.h"

#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/TextUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "ui/FormWidgets.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/patch/PatchHook.h"
#include "platform/tween/SceneTweens.h"
#include "platform/widgets/Button.h"

namespace Quorvel {

void InputFieldForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<InputFieldForm>(TypeName);
}

std::optional<int> InputFieldForm::OpenForm(InputFieldFormParams params) {
  QV_HOOK(params);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::InputFieldForm, platform::UserData(std::move(params)));
}

// Emoji are replaced before the length is measured, so the limit applies to the text the caller
// really gets. A negative InputMaxCount means no limit, while 0 leaves an empty text. With a limit
// of 5, a text of 8 units is cut to at most 5, and one of 5 passes unchanged.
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
  // The pointer form of any_cast gives null for data of another type instead of throwing; the form
  // then starts no dialog.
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
  // The callbacks hold a weak reference to the mark. Replacing m_Opening at the next opening, or
  // destroying the form, expires it, and it is tested before anything is read through the captured
  // form pointer.
  std::weak_ptr<int> opening = m_Opening;
  bridge->OpenInputDialog(
      dataParams.ShowText, dataParams.TitleName, UILocalization::GetText("InputDialog.Send"), dataParams.InputMaxCount,
      [this, opening](const std::string& text) {
        if (!opening.expired() && dataParams.InputUpdate) dataParams.InputUpdate(text);
      },
      [this, opening](const std::string& text) {
        // Confirming does not close the form; that is left to the dialog's last callback below.
        if (opening.expired()) return;
        const std::string confirmed = ConfirmedText(dataParams, text);
        if (dataParams.InputConfirm) dataParams.InputConfirm(confirmed);
      },
      [this, opening](const std::string&) {
        if (!opening.expired() && !IsClosed()) Close();
      });
}

void InputFieldForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  keyboardPlaceRectTransform = object().find("Panel/KeyboardPlace");
  doneDisableTransform = object().find("Panel/Done/Disable");
  if (platform::scene::SceneObject* field = object().find("Panel/InputField"))
    inputField = field->getComponent<platform::widgets::InputField>();
  if (inputField != nullptr) {
    inputField->onValueChanged.add([this](const std::string& text) { OnValueChanged(text); }, this);
    inputField->onEndEdit.add([this](const std::string& text) { OnEndEdit(text); }, this);
    inputField->onSelected.add([this] { OnFieldSelected(); }, this);
  }
  if (platform::Application* app = GameEntry::Base(); app != nullptr && m_PauseListener == 0)
    m_PauseListener = app->addPauseListener([this](bool paused) {
      if (!paused) OnApplicationResume();
    });
  if (platform::scene::SceneObject* done = object().find("Panel/Done"))
    if (auto* button = done->getComponent<platform::widgets::Button>()) button->onClick.add([this] { OnInputDoneClick(); }, this);
}

// The listeners capture this form, so they are removed by owner before it goes. A listener id of 0
// stands for none registered, which is also what lets OnInit add it just once.
void InputFieldForm::onDestroy() {
  if (inputField != nullptr) {
    inputField->onValueChanged.removeOwner(this);
    inputField->onEndEdit.removeOwner(this);
    inputField->onSelected.removeOwner(this);
  }
  if (keyboardPlaceTweener) keyboardPlaceTweener->kill();
  if (m_PauseListener != 0)
    if (platform::Application* app = GameEntry::Base()) app->removeListener(m_PauseListener);
  m_PauseListener = 0;
  GuiForm::onDestroy();
}

void InputFieldForm::OnApplicationResume() {
  QV_HOOK(this);
  // Coming back from the background the field reports its text again; that is not the player's.
  lockInputField = true;
}

void InputFieldForm::OnFieldSelected() {
  QV_HOOK(this);
  if (inputField == nullptr) return;
  eventSystem = platform::input::EventSystem::of(inputField->object());
  // While the keyboard's room is large the field is laid out under it: a tap does not focus it.
  if (keyboardPlaceHeight >= 200.0F) inputField->deactivate();
}

void InputFieldForm::UpdateDoneCover(const std::string& text) {
  QV_HOOK(this, text);
  if (doneDisableTransform != nullptr) doneDisableTransform->setActive(text.empty());
}

// Changes are dropped while the lock is on or the form itself is writing. Otherwise the text is
// cleaned, written back only if it differs, and then reported, so InputUpdate gets the same text
// the field shows. The limit toast appears once per form object, as nothing here switches it on
// again.
void InputFieldForm::OnValueChanged(const std::string& text) {
  QV_HOOK(this, text);
  if (lockInputField || m_Writing || inputField == nullptr) return;
  std::string value = text;
  if (!dataParams.SupportEmoji) value = TextUtility::Emoji(value);
  const bool tooLong = dataParams.InputMaxCount >= 0 &&
                       TextUtility::Utf16Length(value) > static_cast<std::size_t>(dataParams.InputMaxCount);
  if (tooLong) value = TextUtility::LimitUtf16Length(value, static_cast<std::size_t>(dataParams.InputMaxCount));
  if (value != text) {
    m_Writing = true;
    inputField->setTextWithoutNotify(value);
    m_Writing = false;
  }
  if (tooLong && showLimitToastEnable) {
    showLimitToastEnable = false;
    if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->ToastText(UILocalization::GetText("InputLimit.Toast"));
  }
  UpdateDoneCover(value);
  if (dataParams.InputUpdate) dataParams.InputUpdate(value);
}

// The first end of editing after a resume only releases the lock and is not reported; the next one
// reaches InputEnd.
void InputFieldForm::OnEndEdit(const std::string& text) {
  QV_HOOK(this, text);
  if (lockInputField) {
    lockInputField = false;
    return;
  }
  if (dataParams.InputEnd) dataParams.InputEnd(text);
}

void InputFieldForm::OnInputDoneClick() {
  QV_HOOK(this);
  OnInputDoneClick(inputField != nullptr ? inputField->text() : std::string());
}

// InputConfirm runs before the form closes, and the callback may close the form itself, hence the
// check afterwards.
void InputFieldForm::OnInputDoneClick(const std::string& text) {
  QV_HOOK(this, text);
  std::string value = text;
  if (dataParams.InputMaxCount >= 0 && TextUtility::Utf16Length(value) > static_cast<std::size_t>(dataParams.InputMaxCount))
    value = TextUtility::LimitUtf16Length(value, static_cast<std::size_t>(dataParams.InputMaxCount));
  if (dataParams.InputConfirm) dataParams.InputConfirm(value);
  if (!IsClosed()) Close();
}

int InputFieldForm::GetKeyboardHeight(bool includeInput) {
  QV_HOOK(includeInput);
  // A desktop types on its own keyboard: nothing of the screen is covered.
  return NativeBridgeComponent::GetKeyboardHeight(0);
}

void InputFieldForm::SetKeyboardPlaceHeight(float height) {
  QV_HOOK(this, height);
  // The old tween is killed first, or two of them would pull the size towards different heights.
  if (keyboardPlaceTweener) keyboardPlaceTweener->kill();
  keyboardPlaceTweener.reset();
  if (keyboardPlaceRectTransform == nullptr) return;
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  // Without a tween manager the height is set at once; otherwise it is reached in 0.2 seconds.
  if (tweens == nullptr) {
    keyboardPlaceRectTransform->rect().sizeDelta = {0.0F, height};
    return;
  }
  keyboardPlaceTweener = platform::tween::sizeTo(*tweens, *keyboardPlaceRectTransform, {0.0F, height}, 0.2);
}

void InputFieldForm::WaitForSetCaretPosition() {
  QV_HOOK(this);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || inputField == nullptr) return;
  struct Step {
    // The form is a parameter of a static function, so the coroutine keeps its own copy of the
    // pointer across the wait. The field is read after the wait, not before it.
    static platform::Routine Run(InputFieldForm* form) {
      co_await platform::wait::endOfFrame();
      platform::widgets::InputField* field = form->inputField;
      if (field == nullptr) co_return;
      if (form->eventSystem == nullptr) form->eventSystem = platform::input::EventSystem::of(field->object());
      if (form->eventSystem != nullptr) field->activate(*form->eventSystem);
      if (platform::scene::SceneObject* placeholder = field->placeholder.get(field->object()))
        if (ILabelWidget* label = FormWidgets::LabelOf(placeholder)) label->SetText(form->dataParams.PlaceholderText);
      form->m_Writing = true;
      field->setTextWithoutNotify(form->dataParams.ShowText);
      form->m_Writing = false;
      // The caret counts UTF-16 units, not bytes, and the length is taken from the field's own
      // text, so the position fits what the field holds.
      const int end = static_cast<int>(TextUtility::Utf16Length(field->text()));
      field->setCaretPosition(end);
    }
  };
  app->routines().start(this, Step::Run(this));
}

}  // namespace Quorvel
