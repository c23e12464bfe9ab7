// Text helpers for player-written and story text: emoji stripping, the built-in emoji set,
// replacement of characters a font cannot draw, comment line breaks, Roman numerals, the version
// part of a resource URL, hard line breaks where a label wraps, measuring, the clipboard, and
// lengths and cuts in UTF-16 code units.
//
// Texts are UTF-8. Where a count or position is asked for, it is in UTF-16 code units, as the
// phone's text fields count; cuts never split a surrogate pair.
#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/Text.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Quorvel {

class TextUtility {
 public:
  // The text with every character outside the basic plane replaced by "??" (one "?" per UTF-16
  // code unit), and every private-use character, unassigned code point and dingbat
  // (U+2702 to U+27B0) by "?".
  static std::string Emoji(std::string_view text);
  // Whether the first code point of a text element is one of the built-in emoji.
  static bool IsInnerEmoji(std::string_view element);
  // Whether a font draws one UTF-16 code unit.
  using FontCharacterTest = std::function<bool(char16_t)>;
  // The text with the code units the font lacks replaced, one replacement per code unit; a text
  // element that is a built-in emoji, or whose code units the font all has, stays as it is.
  static std::string RepleaseUnSuppertChar(const FontCharacterTest& fontHasCharacter,
                                           std::string_view text, std::string_view replacement);
  // The same for what a label's font draws (the label's font with the fonts the platform puts
  // behind it: what none of them has shows as the replacement).
  static std::string RepleaseUnSuppertChar(const platform::scene::Text& label, std::string_view text,
                                           std::string_view replacement);
  // Empty lines removed, then the 21st and every later line break turned into a space.
  static std::string FormatComment(std::string_view text);
  // Every run of line breaks collapsed to one.
  static std::string RemoveEnterChar(std::string_view text);
  // Roman numerals without an upper limit; "" for 0 or less.
  static std::string IntToRoman(int number);
  // Of a URL, the last "/"-separated segment up to its first ".".
  static std::string GetResourceVersion(std::string_view url);

  // Replaces the text by itself with a line break inserted at every place where the label would
  // wrap it in a box of that size (a line that ends in a break of its own gets a second one).
  static void GenerateShowContentStr(const platform::scene::Text& label, float width, float height,
                                     std::string& text);
  // The preferred width and height of the text laid out with the label's settings in a box of
  // that size.
  static platform::scene::Vec2 GetPreferredSize(const platform::scene::Text& label, std::string_view text, float width,
                                                float height);

  // The clipboard (the system's in a window, the run's own headless).
  static void CopyToClipBoard(const std::string& text);
  static std::string GetClipBoard();
  static void ClearClipBoard();

  // The length in UTF-16 code units.
  static std::size_t Utf16Length(std::string_view text);
  // The longest start of the text that has at most maxUnits UTF-16 code units and ends at a
  // character boundary (a surrogate pair is never split).
  static std::string LimitUtf16Length(std::string_view text, std::size_t maxUnits);

  static constexpr std::string_view doubleEnter = "\n\n";
  static constexpr std::string_view singleEnter = "\n";
  static constexpr int repleaceEnterStart = 20;
};

}  // namespace Quorvel
