// Rich-text markup of labels: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>,
// <size=N> and <link=ID> (a span a reader can tap; links are numbered from 0 in text order),
// each closed by its own end tag and nested freely. A tag that is malformed, unknown,
// never closed or closed out of order is no tag: it shows as the plain text it is.
#pragma once

#include "platform/scene/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

struct CharStyle {
  std::optional<scene::Color> color;  // none: the label's colour
  bool bold = false;
  bool italic = false;
  int size = 0;  // 0: the label's font size
  int link = -1;  // the number of the link the character belongs to; -1: none
  friend bool operator==(const CharStyle&, const CharStyle&) = default;
};

// One shown character and where it came from in the source text (UTF-16 code units).
struct StyledChar {
  char32_t codePoint = 0;
  int sourceIndex = 0;
  int sourceLength = 1;
  CharStyle style;
};

// The shown characters of a text; with markup off every character is shown as it stands.
std::vector<StyledChar> parseRichText(std::string_view utf8, bool markup = true);
// The shown text, without the tags that take effect.
std::string visibleText(std::string_view utf8);
// Makes outside text (names, comments) safe to put inside markup: every "<" is followed by a
// zero-width space, so it cannot open or close a tag, and the text looks as it did.
std::string escapeMarkup(std::string_view utf8);
// "#RRGGBB", "#RRGGBBAA" (either case) or a colour name (red, green, blue, black, white,
// yellow, ...); none for anything else.
std::optional<scene::Color> parseColor(std::string_view text);

}  // namespace platform::text
