// UTF-8 text as the application counts it: lengths and cuts in UTF-16 code units, so a
// character outside the basic plane counts two and a cut never splits it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// One decoded character of a UTF-8 text. Malformed bytes decode as U+FFFD, one byte each.
struct CodePoint {
  char32_t value = 0;
  std::size_t byteOffset = 0;  // where it starts in the UTF-8 text
  std::size_t byteLength = 0;
  int utf16Offset = 0;         // where it starts counted in UTF-16 code units
  int utf16Length = 1;         // 1, or 2 for a character outside the basic plane
};

std::vector<CodePoint> decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(char32_t codePoint);

// The length in UTF-16 code units.
int utf16Length(std::string_view utf8);
// The first units UTF-16 code units, one fewer when the cut would split a surrogate pair.
std::string cutUtf16(std::string_view utf8, int units);
// The part from UTF-16 unit begin, of at most count units, moved inward to whole characters.
std::string substrUtf16(std::string_view utf8, int begin, int count);

// Characters a line may break before or after on their own (Chinese, Japanese, Korean).
bool breaksAnywhere(char32_t codePoint);
bool isLineSpace(char32_t codePoint);

}  // namespace platform::text
