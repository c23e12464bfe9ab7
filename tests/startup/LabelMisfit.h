// Whether a laid-out label fits the box its layout gives it: no line cut off below the box, none
// running out of its sides, no word broken across lines, and a pill button's text on one line. Shared by the tests that fill
// labels in every language.
#pragma once

#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/text/Utf.h"
#include "platform/widgets/Button.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>

namespace startup_test {

// Whether the label is the text of a pill-shaped button (Common/Button/pill, or the colourful face
// of the main buttons, Common/btn_colorful), which keeps to one line.
inline bool OnAPillButton(const platform::scene::Text& label) {
  const platform::scene::SceneObject* button = label.object().parent();
  if (button == nullptr || button->getComponent<platform::widgets::Button>() == nullptr) return false;
  const auto* face = button->getComponent<platform::scene::Image>();
  return face != nullptr && face->sprite != nullptr && (face->sprite->name == "pill" || face->sprite->name == "btn_colorful");
}

// A letter of a word in a script that breaks lines between words only (a Latin, Greek or Cyrillic
// letter or a digit).
inline bool WordLetter(char32_t c) {
  return (c < 0x80 && std::isalnum(static_cast<int>(c)) != 0) || (c >= 0xC0 && c < 0x530 && c != 0xD7 && c != 0xF7);
}

// The word a line break cuts in two (the end of one line and the start of the next both inside
// it), or empty.
inline std::string BrokenWord(const platform::scene::Text& label) {
  const platform::text::TextLayout& laid = label.layout();
  for (std::size_t i = 1; i < laid.lines.size(); ++i) {
    const platform::text::LaidOutLine& before = laid.lines[i - 1];
    if (before.charCount == 0 || laid.lines[i].firstChar >= laid.chars.size()) continue;
    const platform::text::LaidOutChar& last = laid.chars[before.firstChar + before.charCount - 1];
    const platform::text::LaidOutChar& next = laid.chars[laid.lines[i].firstChar];
    if (!WordLetter(last.codePoint) || !WordLetter(next.codePoint)) continue;
    // The word's letters around the break.
    std::size_t from = before.firstChar + before.charCount - 1, to = laid.lines[i].firstChar;
    while (from > 0 && WordLetter(laid.chars[from - 1].codePoint)) --from;
    while (to < laid.chars.size() && WordLetter(laid.chars[to].codePoint)) ++to;
    std::string word;
    for (std::size_t c = from; c < to; ++c) platform::text::appendUtf8(word, laid.chars[c].codePoint);
    return word;
  }
  return {};
}

// What does not fit, said for a person; empty when the text fits its box, whole words on each
// line (and a pill button's text on one line).
inline std::string Misfit(platform::scene::Text& label) {
  const platform::scene::Rect box = label.object().rect().rect();
  const platform::text::TextLayout& laid = label.layout();
  std::ostringstream says;
  if (laid.totalLines > static_cast<int>(laid.lines.size()))
    says << "shows " << laid.lines.size() << " of its " << laid.totalLines << " lines";
  else if (laid.width > box.width + 0.5F)
    says << "is " << std::lround(laid.width) << " wide";
  else if (label.verticalOverflow() == platform::text::VerticalOverflow::Overflow && laid.height > box.height + 0.5F)
    says << "is " << std::lround(laid.height) << " high";
  else if (laid.lines.size() > 1 && OnAPillButton(label))
    says << "takes " << laid.lines.size() << " lines on its pill button";
  else if (const std::string word = BrokenWord(label); !word.empty())
    says << "breaks \"" << word << "\" across two lines";
  else
    return {};
  says << " in a box of " << std::lround(box.width) << " x " << std::lround(box.height);
  return says.str();
}

}  // namespace startup_test
