/*
 * Converts between UTF-8 and UTF-16 by way of an ICU string, which replaces malformed input as it
 * is built, so the conversions and the length count treat bad bytes alike, while validation walks
 * the raw bytes instead.
 */
#include "helpers/TextCodec.h"

#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Quorvel::TextCodec {

namespace {
icu::UnicodeString FromUtf8(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}
}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  const icu::UnicodeString text = FromUtf8(utf8);
  return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::string FromUtf16(std::u16string_view utf16) {
  const icu::UnicodeString text(utf16.data(), static_cast<int32_t>(utf16.size()));
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  if (utf8.empty()) return 0;
  return static_cast<std::size_t>(FromUtf8(utf8).length());
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const int32_t length = static_cast<int32_t>(bytes.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    // U8_NEXT moves i past the sequence it reads and makes c negative when that sequence is
    // malformed, so the bytes C3 28 return false on the first pass.
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  FromUtf8(bytes).toUTF8String(out);
  return out;
}

}  // namespace Quorvel::TextCodec
