// UTF-8 and UTF-16 conversions of the helper library (through ICU). Malformed UTF-8 turns into
// U+FFFD replacement characters, one per malformed sequence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Quorvel::TextCodec {

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);
// The number of UTF-16 code units of the text.
std::size_t Utf16Length(std::string_view utf8);
// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
// The text with every malformed sequence replaced by U+FFFD; well-formed text is returned as is.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace Quorvel::TextCodec
