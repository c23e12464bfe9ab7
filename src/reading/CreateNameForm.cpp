/*
 * Runs one naming step: it filters what is typed, keeps the input short and reports the chosen
 * name through events. OnInit looks up the widgets, OnOpen attaches the input listeners that
 * OnClose detaches, and SetData fills the form for a step. A typed character passes
 * MyOnValidateInput first, then OnValueChange tidies the whole text. OnConfirmClick and
 * RobotSelectNextChat share m_Confirmed, so a step reports one name until SetData resets it.
 */
#include "reading/CreateNameForm.h"

#include "shell/GameEntry.h"
#include "story/ReadingEvents.h"
#include "ui/FormWidgets.h"

#include "platform/patch/PatchHook.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/InputField.h"

namespace Quorvel {

void CreateNameForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CreateNameForm>(TypeName);
}

// Works on whole code points: U+1F600 is refused by the first test and U+2600 by the second, while
// U+4E00 passes both.
bool CreateNameForm::BEmoji(char32_t character) {
  QV_HOOK(character);
  // "\p{Cs}": a typed half of a surrogate pair, that is every character outside the basic
  // plane; and the symbol block U+231A..U+27B0 (watches, weather, dingbats).
  if (character > 0xFFFF || (character >= 0xD800 && character <= 0xDFFF)) return true;
  return character >= 0x231A && character <= 0x27B0;
}

std::string CreateNameForm::ReplaceSpace(std::string text) {
  QV_HOOK(text);
  // The search resumes where it erased, so the space left there can pair with the next one: three
  // spaces become two, then one. A single space at either end stays.
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
  return text;
}

std::string CreateNameForm::SetSafeSizeString(std::string text, int maxBytes) {
  QV_HOOK(text, maxBytes);
  // A negative limit counts as zero, which yields an empty string.
  const std::size_t limit = maxBytes < 0 ? 0 : static_cast<std::size_t>(maxBytes);
  if (text.size() <= limit) return text;
  // Cut at the start of the last character that still ends within the limit, so no character
  // is ever split.
  std::size_t keep = 0;
  // With a limit of 16, six characters of three bytes each (18 bytes) stop at the sixth, which
  // would end at 18; keep stays at 15 and five characters remain.
  for (const platform::text::CodePoint& c : platform::text::decodeUtf8(text)) {
    if (c.byteOffset + c.byteLength > limit) break;
    keep = c.byteOffset + c.byteLength;
  }
  text.resize(keep);
  return text;
}

void CreateNameForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  titleText = object().find("Panel/Title");
  inputText = object().find("Panel/Input/Text");
  placeholderText = object().find("Panel/Input/Placeholder");
  inputLineTransform = object().find("Panel/Input/Line");
  unableConfirmTransform = object().find("Panel/Confirm/Unable");
  if (platform::scene::SceneObject* input = object().find("Panel/Input")) {
    m_InputField = input->getComponent<platform::widgets::InputField>();
  }
  patterns = {UR"(\p{Cs})", UR"([\u231A-\u27B0])"};
  checkNameRegex = isChineseNameRex;
  // A repeated OnInit must not add a second click listener, or one click would be handled twice.
  if (!m_Bound) {
    if (IClickWidget* confirm = FormWidgets::FindClick(object(), "Panel/Confirm")) {
      std::weak_ptr<bool> alive = m_Alive.Watch();
      confirm->AddClickListener([this, alive] {
        if (!alive.expired()) OnConfirmClick();
      });
    }
    m_Bound = true;
  }
  if (inputLineTransform != nullptr) inputLineTransform->setActive(false);
}

void CreateNameForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  if (m_InputField != nullptr && !m_Listening) {
    // Passing this as the owner lets OnClose remove these listeners again; m_Listening keeps a
    // second OnOpen from adding them twice.
    m_InputField->onValueChanged.add([this](const std::string& value) { OnValueChange(value); }, this);
    m_InputField->onEndEdit.add([this](const std::string& value) { OnEndEdit(value); }, this);
    m_InputField->onValidateInput = [this](const std::string& text, int at, char32_t c) {
      return MyOnValidateInput(text, at, c);
    };
    m_InputField->onSelected.add([this] { OnInputFieldSelect(); }, this);
    m_Listening = true;
  }
  ChatFormBase::OnOpen(userData);
}

void CreateNameForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_InputField != nullptr) {
    m_InputField->deactivate();
    // Cleared without notification, because OnValueChange would turn the unable marker on for the
    // empty text.
    m_InputField->setTextWithoutNotify("");
    if (m_Listening) {
      m_InputField->onValueChanged.removeOwner(this);
      m_InputField->onEndEdit.removeOwner(this);
      // This is a single slot rather than a list of listeners, so it is emptied instead of removed
      // by owner.
      m_InputField->onValidateInput = nullptr;
      m_InputField->onSelected.removeOwner(this);
      m_Listening = false;
    }
  }
  // The blink loops without end and its callbacks hold a raw pointer to the line object, so it
  // must be killed here.
  SetInputLine(false);
  ChatFormBase::OnClose(isShutdown, userData);
}

void CreateNameForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  clickNextEnable = false;
  // Rearms the form, since the same instance can serve another step.
  m_Confirmed = false;
  defaultName = chatData != nullptr && chatData->RoleData != nullptr ? chatData->RoleData->Name() : std::string();
  roleId = chatData != nullptr && chatData->RoleData != nullptr ? chatData->RoleData->Id() : 0;
  // Without role data, or with a role id of 0, the chat entry names the role: no RoleData and a
  // chat RoleId of 7 give roleId 7 with an empty defaultName.
  if (roleId == 0 && chatData != nullptr && chatData->chat != nullptr) roleId = chatData->chat->RoleId;
  if (ILabelWidget* title = FormWidgets::LabelOf(titleText)) {
    title->SetText(chatData != nullptr && chatData->chat != nullptr ? chatData->chat->Text : std::string());
  }
  SetPlaceholder(defaultName);
  if (m_InputField != nullptr) {
    m_InputField->setTextWithoutNotify("");
    m_InputField->setCaretPosition(platform::text::utf16Length(defaultName));
  }
  // The marker starts hidden although the input is empty; it first appears when an edit leaves the
  // text empty.
  if (unableConfirmTransform != nullptr) unableConfirmTransform->setActive(false);
  TextAniEnd();
}

// Returning 0 drops the character. Length and repeated spaces are not judged here, as they depend
// on the whole text and are left to OnValueChange.
char32_t CreateNameForm::MyOnValidateInput(const std::string&, int, char32_t addedChar) {
  QV_HOOK(this, addedChar);
  if (!patterns.empty() && BEmoji(addedChar)) return 0;
  return addedChar;
}

void CreateNameForm::OnValueChange(const std::string& value) {
  QV_HOOK(this, value);
  // Spaces collapse before the cut so that spare ones use up no bytes: "Ada", two spaces and
  // twelve letters make 17 bytes, which collapse to 16 and lose no letter.
  const std::string shown = SetSafeSizeString(ReplaceSpace(value), nameMaxLenth);
  // Written back only when changed, and without notification, so this handler does not call itself
  // again.
  if (m_InputField != nullptr && shown != m_InputField->text()) m_InputField->setTextWithoutNotify(shown);
  if (unableConfirmTransform != nullptr) unableConfirmTransform->setActive(shown.empty());
}

void CreateNameForm::OnInputFieldSelect() {
  QV_HOOK(this);
  SetPlaceholder("");
}

void CreateNameForm::OnEndEdit(const std::string& value) {
  QV_HOOK(this, value);
  // Brings back the name that OnInputFieldSelect removed, unless something was typed.
  if (value.empty()) SetPlaceholder(defaultName);
}

void CreateNameForm::SetPlaceholder(const std::string& text) {
  QV_HOOK(this, text);
  // The name is outside text: it may not add markup to the label.
  if (ILabelWidget* label = FormWidgets::LabelOf(placeholderText)) label->SetText(platform::text::escapeMarkup(text));
}

std::string CreateNameForm::PlaceholderText() const {
  QV_HOOK(this);
  const ILabelWidget* label = FormWidgets::LabelOf(placeholderText);
  // This is the escaped text, so it can differ from DefaultName when the name contains markup
  // characters.
  return label != nullptr ? label->GetText() : std::string();
}

bool CreateNameForm::UnableConfirmShown() const {
  QV_HOOK(this);
  return unableConfirmTransform != nullptr && unableConfirmTransform->activeSelf();
}

void CreateNameForm::OnConfirmClick() {
  QV_HOOK(this);
  if (m_Confirmed || m_ChatData == nullptr) return;
  // Set before the events fire, so a handler that leads back here or to RobotSelectNextChat cannot
  // report a second name.
  m_Confirmed = true;
  std::string name = m_InputField != nullptr ? m_InputField->text() : std::string();
  if (name.empty()) name = defaultName;
  if (m_InputField != nullptr) m_InputField->deactivate();
  if (platform::EventComponent* events = GameEntry::Event()) {
    // The name goes out before the step is reported complete, so the choice is fired while the
    // step is still open.
    events->Fire(this, ChooseSelectEventArgs::Create(roleId, name));
    events->Fire(this, OnChatCompleteEventArgs::Create());
  }
}

void CreateNameForm::RobotSelectNextChat() {
  QV_HOOK(this);
  if (m_Confirmed) return;
  // Uses the same latch as the button; whatever is typed in the input is ignored here.
  m_Confirmed = true;
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Fire(this, ChooseSelectEventArgs::Create(roleId, defaultName));
  }
}

void CreateNameForm::SetInputLine(bool show) {
  QV_HOOK(this, show);
  // The former blink goes first, so at most one sequence drives the line.
  if (inputLine != nullptr) {
    inputLine->kill();
    inputLine.reset();
  }
  if (inputLineTransform == nullptr) return;
  inputLineTransform->setActive(show);
  if (!show) return;
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) return;
  platform::scene::SceneObject* line = inputLineTransform;
  auto blink = tweens->sequence();
  blink->appendCallback([line] { line->setActive(true); });
  blink->appendInterval(0.3);
  blink->appendCallback([line] { line->setActive(false); });
  blink->appendInterval(0.5);
  // One round lasts 0.8 s, 0.3 shown and 0.5 hidden, and repeats until SetInputLine or OnClose
  // kills it.
  blink->setLoops(-1);
  inputLine = blink;
  // Where a character appended to the name would stand in the input's label.
  if (ILabelWidget* label = FormWidgets::LabelOf(inputText)) {
    // The label is borrowed as a ruler: it takes the name, its preferred width is read, and its
    // own text is put back.
    const std::string before = label->GetText();
    label->SetText(defaultName);
    const float x = label->PreferredWidth();
    label->SetText(before);
    if (inputText != nullptr) {
      // With the label at x 10 and a name 64 wide, the line stands at x 74.
      line->rect().anchoredPosition.x = inputText->rect().anchoredPosition.x + x;
      line->rect().anchoredPosition.y = inputText->rect().anchoredPosition.y;
    }
  }
}

}  // namespace Quorvel
