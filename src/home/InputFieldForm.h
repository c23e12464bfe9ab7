// The one text entry of the application (form 4): it hands the work to the phone's text input
// dialog, enforces the length limit and the emoji rule on the text that comes back, and passes
// every change and the sent text to the caller. It closes when the dialog closes. The form also
// carries an in-form text field with the same rules, for layouts that show one.
//
// Layout bindings (all optional): "Panel/InputField" (an input field), "Panel/Done" (a button)
// with its cover "Panel/Done/Disable" shown while the text is empty, and "Panel/KeyboardPlace"
// (the room kept free for the keyboard under the field).
//
//   InputFieldFormParams params;
//   params.InputMaxCount = 1000;
//   params.InputConfirm = [](const std::string& text) { ... };
//   InputFieldForm::OpenForm(std::move(params));
#pragma once

#include "ui/GuiForm.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Cloneable.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/InputField.h"

#include <functional>
#include <optional>
#include <string>

namespace Quorvel {

struct InputFieldFormParams {
  std::string TitleName;
  int InputMaxCount = 0;  // UTF-16 code units
  std::string ShowText;
  std::string PlaceholderText;
  bool SupportEmoji = false;
  std::function<void(const std::string&)> InputUpdate;
  std::function<void(const std::string&)> InputEnd;
  std::function<void(const std::string&)> InputConfirm;
};

class InputFieldForm : public platform::scene::CloneableAs<InputFieldForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "InputFieldForm";
  static void RegisterType();
  static std::optional<int> OpenForm(InputFieldFormParams params);

  // The text the dialog sent, as the caller receives it: emoji replaced unless allowed, cut to the
  // limit at a character boundary.
  static std::string ConfirmedText(const InputFieldFormParams& params, const std::string& text);

  void OnOpen(const platform::UserData& userData) override;
  void OnInit(const platform::UserData& userData) override;
  // The application came back from the background.
  void OnApplicationResume();
  const InputFieldFormParams& Params() const { return dataParams; }

  // The in-form field.
  void OnValueChanged(const std::string& text);
  void OnEndEdit(const std::string& text);
  void OnInputDoneClick();
  void OnInputDoneClick(const std::string& text);
  // The height the on-screen keyboard covers, in reference units; 0 when there is none.
  static int GetKeyboardHeight(bool includeInput);
  void SetKeyboardPlaceHeight(float height);
  // After this frame: focuses the field with the opening's text and placeholder, caret at the end.
  void WaitForSetCaretPosition();
  platform::widgets::InputField* Field() const { return inputField; }
  bool LockInputField() const { return lockInputField; }
  bool ShowLimitToastEnable() const { return showLimitToastEnable; }
  float keyboardPlaceHeight = 0.0F;

 protected:
  void onDestroy() override;

 private:
  void OnFieldSelected();
  void UpdateDoneCover(const std::string& text);

  InputFieldFormParams dataParams;
  platform::scene::SceneObject* keyboardPlaceRectTransform = nullptr;
  platform::widgets::InputField* inputField = nullptr;
  platform::scene::SceneObject* doneDisableTransform = nullptr;
  std::shared_ptr<platform::tween::Tween> keyboardPlaceTweener;
  platform::input::EventSystem* eventSystem = nullptr;
  bool lockInputField = false;
  bool showLimitToastEnable = true;
  bool m_Writing = false;
  int m_PauseListener = 0;
  std::shared_ptr<int> m_Opening = std::make_shared<int>(0);
};

}  // namespace Quorvel
