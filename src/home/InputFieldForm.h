// The one text entry of the application (form 4): it hands the work to the phone's text input
// dialog, enforces the length limit and the emoji rule on the text that comes back, and passes
// every change and the sent text to the caller. It closes when the dialog closes.
//
//   InputFieldFormParams params;
//   params.InputMaxCount = 1000;
//   params.InputConfirm = [](const std::string& text) { ... };
//   InputFieldForm::OpenForm(std::move(params));
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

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
  const InputFieldFormParams& Params() const { return dataParams; }

 private:
  InputFieldFormParams dataParams;
  std::shared_ptr<int> m_Opening = std::make_shared<int>(0);
};

}  // namespace Quorvel
