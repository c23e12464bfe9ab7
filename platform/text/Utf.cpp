/*
 * Decodes UTF-8 into records that carry both the byte and the UTF-16 position of each character,
 * and encodes code points back. Lengths and cuts walk those records, counting in UTF-16 units but
 * copying whole byte sequences, so a character is never split. Two character tests used in line
 * breaking stand at the end.
 */
#include "platform/text/Utf.h"

namespace platform::text {

std::vector<CodePoint> decodeUtf8(std::string_view s) {
  std::vector<CodePoint> out;
  out.reserve(s.size());
  int units = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    std::size_t need = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      need = 1;
      cp = b0 & 0x1F;
      min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      need = 2;
      cp = b0 & 0x0F;
      min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      need = 3;
      cp = b0 & 0x07;
      min = 0x10000;
    } else {
      need = 0;
      cp = 0xFFFD;
    }
    if (need > 0) {
      // The last continuation byte must lie inside the text. On failure only the lead byte is
      // consumed and the next byte is tried afresh: a text ending in E2 80 gives two U+FFFD, not
      // one.
      bool ok = i + need < s.size();
      if (ok) {
        for (std::size_t k = 1; k <= need; ++k) {
          const auto b = static_cast<unsigned char>(s[i + k]);
          if ((b & 0xC0) != 0x80) {
            ok = false;
            break;
          }
          cp = (cp << 6) | (b & 0x3F);
        }
      }
      // Refuses values written with more bytes than they need (C0 80 would give 0, below the
      // minimum of 0x80), surrogates and values past the last code point.
      if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
      if (ok) {
        len = need + 1;
      } else {
        cp = 0xFFFD;
        len = 1;
      }
    }
    CodePoint c;
    c.value = cp;
    c.byteOffset = i;
    c.byteLength = len;
    c.utf16Offset = units;
    c.utf16Length = cp >= 0x10000 ? 2 : 1;
    units += c.utf16Length;
    out.push_back(c);
    i += len;
  }
  return out;
}

// Surrogates and values out of range are written as U+FFFD, so the output stays valid UTF-8.
// Example: 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string encodeUtf8(char32_t cp) {
  std::string s;
  appendUtf8(s, cp);
  return s;
}

int utf16Length(std::string_view utf8) {
  int units = 0;
  for (const CodePoint& c : decodeUtf8(utf8)) units += c.utf16Length;
  return units;
}

std::string cutUtf16(std::string_view utf8, int units) {
  return substrUtf16(utf8, 0, units);
}

std::string substrUtf16(std::string_view utf8, int begin, int count) {
  if (count <= 0) return {};
  const int end = begin + count;
  std::string out;
  // Characters that start before begin are dropped, and the first that ends past end stops the
  // copy. With a, an emoji and b at units 0, 1 and 3, begin 2 and count 2 give just b.
  for (const CodePoint& c : decodeUtf8(utf8)) {
    if (c.utf16Offset < begin) continue;
    if (c.utf16Offset + c.utf16Length > end) break;
    out.append(utf8.substr(c.byteOffset, c.byteLength));
  }
  return out;
}

bool breaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FDF) ||   // radicals
         (c >= 0x3000 && c <= 0x303F) ||   // punctuation
         (c >= 0x3040 && c <= 0x30FF) ||   // kana
         (c >= 0x3100 && c <= 0x31FF) ||   // bopomofo, kana extensions
         (c >= 0x3200 && c <= 0x4DBF) ||   // enclosed, compatibility, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||   // unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

// The no-break space is not among these, so no line breaks at it. The ideographic space 0x3000
// also passes breaksAnywhere.
bool isLineSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace platform::text
