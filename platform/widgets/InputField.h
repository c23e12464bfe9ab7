// A text input field: the text, a caret and selection, a character limit, a content type that
// decides which characters are taken, and events for changes, the end of editing and submit.
// It shows its text (masked for passwords and pins) through a text label and shows a
// placeholder object while empty. Text arrives from the event system while the field is
// selected: from the window's text input, or from a test.
//
// Lengths, the limit and caret positions count UTF-16 code units; a character outside the
// basic plane counts 2 and is never split: when only one unit is left it is refused.
#pragma once

#include "platform/core/Signal.h"
#include "platform/scene/TextContent.h"
#include "platform/widgets/Selectable.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::widgets {

// UTF-16 code units of a UTF-8 text (invalid bytes count as one replacement character each).
std::size_t utf16Length(std::string_view utf8);
// The longest prefix of a UTF-8 text that has at most limit UTF-16 units, cut between
// characters.
std::string truncateUtf16(std::string_view utf8, std::size_t limit);

class InputField : public Selectable, public input::PointerClickHandler, public input::TextInputHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
  // Asked for every typed character: the text so far, the caret position (UTF-16 units) and the
  // character; answers the character to insert, or 0 to refuse it.
  using Validator = std::function<char32_t(const std::string& text, int position, char32_t character)>;

  InputField() = default;
  InputField(const InputField& other);
  std::unique_ptr<scene::Component> clone() const override;

  scene::ComponentRef<scene::TextContent> textComponent;
  scene::ObjectRef placeholder;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;
  char32_t asteriskChar = U'*';
  Validator onValidateInput;

  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;
  Signal<const std::string&> onSubmit;
  // Raised when editing starts (a tap on the field, or activate()).
  Signal<> onSelected;

  const std::string& text() const { return m_text; }
  // Sets the text, cut to the character limit; raises the value change when it changed.
  void setText(std::string_view utf8) { assign(utf8, true); }
  void setTextWithoutNotify(std::string_view utf8) { assign(utf8, false); }

  // 0 means no limit. A new limit cuts a longer text.
  int characterLimit() const { return m_characterLimit; }
  void setCharacterLimit(int units);

  bool isFocused() const { return m_focused; }
  // Starts or ends editing (selecting or deselecting the field in its event system).
  void activate(input::EventSystem& events);
  void deactivate();

  int caretPosition() const;
  void setCaretPosition(int units);
  int selectionAnchorPosition() const;
  int selectionFocusPosition() const;
  void selectAll();

  void onPointerDown(input::PointerEventData& event) override;
  void onPointerClick(input::PointerEventData& event) override;
  void onSelect() override;
  void onDeselect() override;
  void onTextInput(std::string_view utf8) override;
  void onKey(input::Key key) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void assign(std::string_view utf8, bool notify);
  bool insert(char32_t c);
  bool accepts(char32_t c, std::size_t at) const;
  void deleteSelection();
  void commit(bool changed);
  void refreshDisplay();
  void endEdit();
  std::size_t selStart() const { return std::min(m_anchor, m_focus); }
  std::size_t selEnd() const { return std::max(m_anchor, m_focus); }
  int unitsBefore(std::size_t codePoints) const;

  std::string m_text;       // UTF-8
  std::u32string m_chars;   // the same text by code point
  std::size_t m_anchor = 0;  // selection anchor and focus (the caret), in code points
  std::size_t m_focus = 0;
  int m_characterLimit = 0;
  bool m_focused = false;
  input::EventSystem* m_events = nullptr;
};

}  // namespace platform::widgets
