/*
 * Edits text held in two forms: code points for the caret and deletions, UTF-8 for callers. Text
 * set by the program goes through assign(), typed text through onTextInput() or onKey() to
 * insert() and deleteSelection(); both ways rebuild the UTF-8 form and refresh the label and
 * placeholder. Editing runs from onSelect() to endEdit(), and outside it keys and typed text are
 * ignored. Anchor and focus must stay within the code point count, and callers see them converted
 * to UTF-16 units.
 */
#include "platform/widgets/InputField.h"

#include "platform/core/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf.h"

#include <algorithm>

namespace platform::widgets {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8; each invalid byte becomes one replacement character. Answers whether the text
// was valid.
bool decode(std::string_view s, std::u32string& out) {
  bool valid = true;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      len = 1;
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      len = 2;
      cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3;
      cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4;
      cp = b0 & 0x07;
    }
    // A sequence cut off by the end of the text fails here. The bytes E2 82 AC give 2, then 0x82,
    // then 0x20AC; E2 82 alone gives two replacement characters, because a failure moves on by a
    // single byte.
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (ok) {
      // Overlong forms, surrogates and values beyond the last code point are invalid.
      static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ok = false;
    }
    if (!ok) {
      out.push_back(kReplacement);
      valid = false;
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return valid;
}

std::string encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) text::appendUtf8(out, c);
  return out;
}

std::size_t units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

std::size_t units(const std::u32string& s) {
  std::size_t n = 0;
  for (char32_t c : s) n += units(c);
  return n;
}

bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::u32string chars;
  decode(utf8, chars);
  return units(chars);
}

std::string truncateUtf16(std::string_view utf8, std::size_t limit) {
  std::u32string chars;
  decode(utf8, chars);
  // Stops at the first character that does not fit, even if a later one would. With limit 3, two
  // letters and an emoji keep the letters, since 2 + 2 exceeds 3.
  std::size_t used = 0, keep = 0;
  for (; keep < chars.size(); ++keep) {
    if (used + units(chars[keep]) > limit) break;
    used += units(chars[keep]);
  }
  chars.resize(keep);
  return encode(chars);
}

// The event signals, selection, focus and event system are not in this list, so a copy starts
// unfocused and without listeners. The validator is copied with whatever it captured, so a
// captured pointer still leads to the same target.
InputField::InputField(const InputField& other)
    : Selectable(other), input::PointerClickHandler(), input::TextInputHandler(),
      textComponent(other.textComponent.forClone(other.object())), placeholder(other.placeholder.forClone(other.object())),
      contentType(other.contentType), lineType(other.lineType), readOnly(other.readOnly),
      asteriskChar(other.asteriskChar), onValidateInput(other.onValidateInput), m_text(other.m_text),
      m_chars(other.m_chars), m_characterLimit(other.m_characterLimit) {}

std::unique_ptr<scene::Component> InputField::clone() const {
  auto c = std::make_unique<InputField>(*this);
  copyBaseTo(*c);
  return c;
}

void InputField::assign(std::string_view utf8, bool notify) {
  std::u32string chars;
  if (!decode(utf8, chars)) log::warning("input field: text with invalid UTF-8 bytes; they were replaced");
  if (m_characterLimit > 0) {
    std::size_t used = 0, keep = 0;
    for (; keep < chars.size(); ++keep) {
      if (used + units(chars[keep]) > static_cast<std::size_t>(m_characterLimit)) break;
      used += units(chars[keep]);
    }
    chars.resize(keep);
  }
  const bool changed = chars != m_chars;
  m_chars = std::move(chars);
  // A shorter text can leave the caret or anchor past its end, where the next erase or insert
  // would be out of range.
  m_anchor = std::min(m_anchor, m_chars.size());
  m_focus = std::min(m_focus, m_chars.size());
  if (notify)
    commit(changed);
  else {
    m_text = encode(m_chars);
    refreshDisplay();
  }
}

void InputField::setCharacterLimit(int units) {
  m_characterLimit = std::max(units, 0);
  // m_text is passed as a view of itself. That works because assign() decodes the view completely
  // before it writes m_text.
  assign(m_text, true);
}

// The text and label are brought up to date before listeners run, so a listener that reads text()
// gets the new value.
void InputField::commit(bool changed) {
  m_text = encode(m_chars);
  refreshDisplay();
  if (changed) onValueChanged.invoke(m_text);
}

void InputField::refreshDisplay() {
  // An object without a parent is left undrawn here; onEnable() refreshes the display again.
  if (object().parent() == nullptr) return;
  if (scene::TextContent* label = textComponent.get(object())) {
    // The mask has one character per code point, so an emoji shows as one asterisk although it
    // counts two units towards the limit.
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
      label->setText(encode(std::u32string(m_chars.size(), asteriskChar)));
    else if (const auto* drawn = dynamic_cast<const scene::Text*>(label); drawn != nullptr && drawn->richText())
      // A label that reads markup shows what was typed as typed (its own pictures, such as
      // emoji tags, still draw).
      label->setText(text::escapeMarkup(m_text));
    else
      label->setText(m_text);
  }
  if (scene::SceneObject* p = placeholder.get(object())) p->setActive(m_chars.empty());
}

int InputField::unitsBefore(std::size_t codePoints) const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < codePoints && i < m_chars.size(); ++i) n += units(m_chars[i]);
  return static_cast<int>(n);
}

int InputField::caretPosition() const { return unitsBefore(m_focus); }
int InputField::selectionAnchorPosition() const { return unitsBefore(m_anchor); }
int InputField::selectionFocusPosition() const { return unitsBefore(m_focus); }

void InputField::setCaretPosition(int target) {
  // The code point boundary at or before the unit position: never inside a pair.
  std::size_t i = 0, at = 0;
  // With a letter followed by an emoji, target 2 stops after the letter, because 1 + 2 exceeds 2,
  // and caretPosition() then answers 1. Negative targets become 0, and one past the end gives the
  // end.
  while (i < m_chars.size() && at + units(m_chars[i]) <= static_cast<std::size_t>(std::max(target, 0))) {
    at += units(m_chars[i]);
    ++i;
  }
  m_anchor = m_focus = i;
}

void InputField::selectAll() {
  m_anchor = 0;
  m_focus = m_chars.size();
}

void InputField::activate(input::EventSystem& events) {
  m_events = &events;
  events.setSelected(&object());
}

void InputField::deactivate() {
  if (!m_focused) return;
  // If the field is still selected, clearing the selection leads back through onDeselect() to
  // endEdit(). Otherwise the edit is ended directly.
  if (m_events != nullptr && m_events->selected() == &object())
    m_events->setSelected(nullptr);  // deselecting ends the edit
  else
    endEdit();
}

void InputField::endEdit() {
  if (!m_focused) return;
  // Cleared before the event, so a listener that calls deactivate() returns at once and the end is
  // not raised twice.
  m_focused = false;
  m_anchor = m_focus = m_chars.size();
  onEndEdit.invoke(m_text);
}

void InputField::onPointerDown(input::PointerEventData& event) {
  if (event.button != input::PointerButton::Primary || !isInteractable()) return;
  // Remembered so that deactivate() can clear the selection in the same event system, even if
  // editing did not start through activate().
  m_events = event.system;
  Selectable::onPointerDown(event);
}

void InputField::onPointerClick(input::PointerEventData& event) {
  if (event.button != input::PointerButton::Primary || !isInteractable() || m_focused) return;
  if (event.system != nullptr) activate(*event.system);
}

void InputField::onSelect() {
  Selectable::onSelect();
  if (!isInteractable()) return;
  m_focused = true;
  m_anchor = m_focus = m_chars.size();
  onSelected.invoke();
}

void InputField::onDeselect() {
  Selectable::onDeselect();
  endEdit();
}

// Judges a character against the text before any selection is removed; at is the code point index
// where it would go, at most the text length.
bool InputField::accepts(char32_t c, std::size_t at) const {
  const auto has = [&](char32_t x) { return m_chars.find(x) != std::u32string::npos; };
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      // Line breaks and tabs pass, other control characters below 0x20 do not. Whether a line
      // break suits the line type is settled earlier, in insert().
      return c >= 0x20 || c == U'\n' || c == U'\t';
    case ContentType::IntegerNumber:
      return isAsciiDigit(c) || (c == U'-' && at == 0 && !has(U'-'));
    case ContentType::DecimalNumber:
      return isAsciiDigit(c) || (c == U'-' && at == 0 && !has(U'-')) || (c == U'.' && !has(U'.'));
    case ContentType::Pin:
      return isAsciiDigit(c);
    case ContentType::Alphanumeric:
      return isAsciiDigit(c) || isAsciiLetter(c);
    case ContentType::Name:
      // A space may not come first or follow another space. The test for at > 0 has to come before
      // the look at the previous character.
      if (c == U' ') return at > 0 && m_chars[at - 1] != U' ';
      return c == U'\'' || isAsciiLetter(c) || c >= 0x80;
    case ContentType::EmailAddress: {
      static constexpr std::u32string_view kAllowed = U"!#$%&'*+-/=?^_`{|}~";
      if (c == U'@') return !has(U'@');
      if (c == U'.') return at > 0 && m_chars[at - 1] != U'.';
      return isAsciiDigit(c) || isAsciiLetter(c) || kAllowed.find(c) != std::u32string_view::npos;
    }
  }
  return false;
}

void InputField::deleteSelection() {
  // Both ends are read before the erase. With an empty selection they are equal, so nothing is
  // removed.
  const std::size_t a = selStart(), b = selEnd();
  m_chars.erase(a, b - a);
  m_anchor = m_focus = a;
}

// Puts one character in place of the selection, or returns false with text and selection
// unchanged. It raises no change event, so callers follow up with commit().
bool InputField::insert(char32_t c) {
  if (c == U'\r') c = U'\n';
  if (c == U'\n' && lineType != LineType::MultiLineNewline) return false;
  if (!accepts(c, selStart())) return false;
  if (onValidateInput) {
    // The validator sees the text with the selection still in it, and the character it returns is
    // the one measured against the limit and inserted.
    c = onValidateInput(m_text, unitsBefore(selStart()), c);
    if (c == 0) return false;
  }
  if (m_characterLimit > 0) {
    // The selected units are subtracted because they are about to be replaced. With limit 5, five
    // letters and two of them selected, one more letter gives 5 - 2 + 1 = 4 and is accepted.
    const std::size_t after = units(m_chars) - units(m_chars.substr(selStart(), selEnd() - selStart())) + units(c);
    if (after > static_cast<std::size_t>(m_characterLimit)) return false;
  }
  deleteSelection();
  m_chars.insert(m_chars.begin() + static_cast<std::ptrdiff_t>(m_focus), c);
  m_anchor = m_focus = m_focus + 1;
  // Keep the UTF-8 text current for the next validator call.
  m_text = encode(m_chars);
  return true;
}

void InputField::onTextInput(std::string_view utf8) {
  if (!m_focused || readOnly || !isInteractable()) return;
  std::u32string chars;
  if (!decode(utf8, chars)) log::warning("input field: typed text with invalid UTF-8 bytes was dropped");
  // Kept to compare at the end, so a run of several characters raises at most one change event,
  // and none if all were refused.
  const std::u32string before = m_chars;
  for (char32_t c : chars) {
    if (c == kReplacement) continue;
    if (c == U'\n' || c == U'\r') {
      if (lineType != LineType::MultiLineNewline) {
        // What was typed before the line break is announced first, then Enter submits. Characters
        // after the break are discarded.
        commit(m_chars != before);
        onKey(input::Key::Enter);
        return;
      }
    }
    insert(c);
  }
  commit(m_chars != before);
}

void InputField::onKey(input::Key key) {
  if (!m_focused) return;
  const std::u32string before = m_chars;
  switch (key) {
    case input::Key::Backspace:
      if (readOnly) return;
      if (m_anchor != m_focus)
        deleteSelection();
      else if (m_focus > 0) {
        m_chars.erase(m_focus - 1, 1);
        m_anchor = m_focus = m_focus - 1;
      }
      break;
    case input::Key::Delete:
      if (readOnly) return;
      if (m_anchor != m_focus)
        deleteSelection();
      else if (m_focus < m_chars.size())
        m_chars.erase(m_focus, 1);
      break;
    case input::Key::Left:
      // With a selection, the arrow collapses it to its near edge without a further step;
      // otherwise the caret moves one code point. Caret moves return early, as there is no text to
      // commit.
      m_anchor = m_focus = m_anchor != m_focus ? selStart() : (m_focus > 0 ? m_focus - 1 : 0);
      return;
    case input::Key::Right:
      m_anchor = m_focus = m_anchor != m_focus ? selEnd() : std::min(m_focus + 1, m_chars.size());
      return;
    case input::Key::Home:
      m_anchor = m_focus = 0;
      return;
    case input::Key::End:
      m_anchor = m_focus = m_chars.size();
      return;
    case input::Key::Enter:
      if (lineType == LineType::MultiLineNewline) {
        if (!readOnly && insert(U'\n')) commit(true);
        return;
      }
      // Submit is raised while the field is still being edited, and the end of editing follows. A
      // read-only field submits too.
      onSubmit.invoke(m_text);
      deactivate();
      return;
  }
  commit(m_chars != before);
}

void InputField::onEnable() {
  Selectable::onEnable();
  refreshDisplay();
}

void InputField::onDisable() {
  // The edit is ended before the base class handles the disabling, so listeners still receive the
  // final text.
  deactivate();
  Selectable::onDisable();
}

}  // namespace platform::widgets
