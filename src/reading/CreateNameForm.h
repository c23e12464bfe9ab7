// Naming a character: the step's question over a one-line input that shows the role's current
// name as its placeholder. Characters outside the basic plane (emoji among them) and the symbol
// block U+231A..U+27B0 cannot be typed, runs of spaces collapse to one, and the name is cut from
// its end (whole characters only) to 16 bytes of UTF-8. Confirming fires ChooseSelectEventArgs
// with the role and the name (the role's current name when the input is empty), then ends the
// step; a tap on the story never ends it.
//
// Layout: "Panel/Title", "Panel/Input" (an InputField over "Panel/Input/Text" with the
// placeholder "Panel/Input/Placeholder"), "Panel/Input/Line", "Panel/Confirm" (a button) with
// "Panel/Confirm/Unable", the marker shown while nothing is entered.
#pragma once

#include "ui/AliveToken.h"
#include "reading/ChatFormBase.h"

#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace platform::widgets {
class InputField;
}

namespace Quorvel {

class CreateNameForm : public platform::scene::CloneableAs<CreateNameForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "CreateNameForm";
  static constexpr int nameMaxLenth = 16;
  static void RegisterType();

  // Whether a typed character is refused by one of the patterns.
  static bool BEmoji(char32_t character);
  // Runs of two spaces become one until none is left.
  static std::string ReplaceSpace(std::string text);
  // Whole characters dropped from the end until the UTF-8 text is at most maxBytes long.
  static std::string SetSafeSizeString(std::string text, int maxBytes = nameMaxLenth);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  void RobotSelectNextChat() override;

  void OnConfirmClick();
  void OnInputFieldSelect();
  void SetInputLine(bool show);

  platform::widgets::InputField* Input() const { return m_InputField; }
  const std::string& DefaultName() const { return defaultName; }
  int RoleId() const { return roleId; }
  bool UnableConfirmShown() const;
  std::string PlaceholderText() const;

 private:
  char32_t MyOnValidateInput(const std::string& text, int charIndex, char32_t addedChar);
  void OnValueChange(const std::string& value);
  void OnEndEdit(const std::string& value);
  void SetPlaceholder(const std::string& text);

  platform::scene::SceneObject* titleText = nullptr;
  platform::widgets::InputField* m_InputField = nullptr;
  platform::scene::SceneObject* inputText = nullptr;
  platform::scene::SceneObject* placeholderText = nullptr;
  platform::scene::SceneObject* inputLineTransform = nullptr;
  platform::scene::SceneObject* unableConfirmTransform = nullptr;
  std::vector<std::u32string> patterns;
  // A check of Chinese names the design carries; nothing checks names with it.
  std::string nameRegx;
  static constexpr const wchar_t* isChineseNameRex = L"[一-龥]";
  // The pattern as written; names are not checked against it, so it is never compiled.
  std::wstring checkNameRegex;
  int roleId = 0;
  std::string defaultName;
  platform::tween::TweenPtr inputLine;
  bool m_Bound = false;
  bool m_Listening = false;
  bool m_Confirmed = false;
  AliveToken m_Alive;
};

}  // namespace Quorvel
