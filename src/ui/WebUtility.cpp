/*
 * Converts text to and from percent-escapes, hashes it, and splits the query of a link, working
 * byte by byte or through the platform's UTF-8 decoder. The public functions keep no state of
 * their own and need no order of calls. Query values come back still escaped, so a caller wanting
 * plain text passes each one through UnescapeString.
 */
#include "ui/WebUtility.h"

#include "helpers/MD5Util.h"
#include "helpers/StringHelper.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <cstdint>

namespace Quorvel {

namespace {

// Spelled-out ranges keep the result independent of the locale and reject every byte from 0x80 up.
bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Zero is a valid digit, so failure needs a negative value.
  return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes) {
  for (const platform::text::CodePoint& c : platform::text::decodeUtf8(bytes)) {
    // A malformed sequence decodes to U+FFFD, and so does a genuinely encoded U+FFFD. Comparing
    // the source bytes tells the two apart.
    if (c.value == 0xFFFD) {
      const std::string_view raw = bytes.substr(c.byteOffset, c.byteLength);
      if (raw != "\xEF\xBF\xBD") return false;
    }
  }
  return true;
}

// "scheme:" with a scheme of a letter followed by letters, digits, "+", "-" or ".".
bool hasScheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(url[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const char c = url[i];
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  // Something must follow the colon, so "a:" alone is refused.
  return colon + 1 < url.size();
}

}  // namespace

std::string WebUtility::EscapeString(std::string_view text) {
  QV_HOOK(text);
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Plain char may be signed; without the cast, a byte such as 0xC3 could give a negative index
    // into Hex. As it is, "é" becomes "%C3%A9" and a space becomes "%20".
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(Hex[c >> 4U]);
      out.push_back(Hex[c & 0x0FU]);
    }
  }
  return out;
}

// A "+" is copied unchanged and does not turn into a space.
std::string WebUtility::UnescapeString(std::string_view text) {
  QV_HOOK(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      out.push_back(text[i++]);
      continue;
    }
    // A run of escapes decodes together, so that a character of several bytes comes out whole.
    const std::size_t start = i;
    std::string decoded;
    // The bound makes sure both digits exist before they are read, so a text ending in "%4" leaves
    // the loop.
    while (i + 2 < text.size() && text[i] == '%' && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 3;
    }
    if (i == start) {
      out.push_back(text[i++]);  // a "%" without two hexadecimal digits
      continue;
    }
    // The run is accepted or kept as a whole: "%41%42" becomes "AB", but "%41%FF" stays as
    // written, including its valid first escape.
    if (isValidUtf8(decoded))
      out.append(decoded);
    else
      out.append(text.substr(start, i - start));
  }
  return out;
}

std::string WebUtility::CalculateMD5Hash(std::string_view input) {
  QV_HOOK(input);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(input.size());
  // One "?" stands for a whole character, not for each of its bytes, so "é" adds a single byte to
  // the hashed input.
  for (const platform::text::CodePoint& c : platform::text::decodeUtf8(input))
    bytes.push_back(c.value < 0x80 ? static_cast<std::uint8_t>(c.value) : static_cast<std::uint8_t>('?'));
  return MD5Util::GetMD5(bytes);
}

std::optional<QueryParameters> WebUtility::ParseQueryString(std::string_view url) {
  QV_HOOK(url);
  while (!url.empty() && isBlank(url.front())) url.remove_prefix(1);
  while (!url.empty() && isBlank(url.back())) url.remove_suffix(1);
  if (url.empty()) {
    platform::log::error("Value cannot be null. (Parameter 'url')");
    return std::nullopt;
  }
  if (!hasScheme(url)) {
    platform::log::error(StringHelper::LinkText("Invalid URI: the URI '", url, "' is not absolute."));
    return std::nullopt;
  }
  QueryParameters parameters;
  const std::size_t mark = url.find('?');
  // A link without a query is a success with an empty list, distinct from the nullopt of a refused
  // link.
  if (mark == std::string_view::npos) return parameters;
  std::string_view query = url.substr(mark + 1);
  // Without a "#", find returns npos and substr keeps the whole query.
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    std::string_view key = part.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
    // Empty pieces are dropped: "=v" is the key "v" without a value.
    if (key.empty()) {
      key = value;
      value = std::string_view();
    }
    if (key.empty()) continue;
    // A linear search keeps the keys in order of first appearance, which a map would lose.
    auto found = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == key; });
    if (found == parameters.end()) {
      parameters.emplace_back(std::string(key), std::string(value));
    } else {
      // "a=1&b=2&a=3" yields a = "1,3" and b = "2". An empty repeat still adds its comma, so
      // "a=1&a" yields "1,".
      found->second.append(",");
      found->second.append(value);
    }
  }
  return parameters;
}

}  // namespace Quorvel
