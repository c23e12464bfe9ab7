/*
 * Converts a list of role names to its Base64 wire text and back. Encode writes the JSON, widens
 * it to UTF-16, splits each unit into two bytes and encodes those; Decode takes the same steps in
 * reverse and ends in ReadJson. Each reading step checks its input and the first failure ends the
 * whole read, so a caller gets a full record or nothing. The functions share only constant tables
 * and keep no state between calls.
 */
#include "proto/RoleNameRecord.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace Quorvel::RoleNameRecord {

namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Derived from the alphabet at compile time, so the two directions cannot drift apart. Bytes
// outside the alphabet, '=' included, map to -1, because 0 is the digit of 'A'.
constexpr std::array<int8_t, 256> makeBase64Index() {
  std::array<int8_t, 256> index{};
  for (auto& v : index) v = -1;
  for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i) {
    index[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
  }
  return index;
}

constexpr std::array<int8_t, 256> kBase64Index = makeBase64Index();

std::string base64Encode(const std::vector<uint8_t>& bytes) {
  QV_HOOK(bytes);
  std::string out;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form 24 bits, read as four 6-bit digits. The bytes 7B 00 22 give 30, 48, 0, 34,
    // written "ewAi".
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kBase64Alphabet[(v >> 18) & 63];
    out += kBase64Alphabet[(v >> 12) & 63];
    out += kBase64Alphabet[(v >> 6) & 63];
    out += kBase64Alphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // One byte left over needs two digits, two bytes need three; the unused low bits are zero and
  // '=' fills the group.
  if (rest == 1) {
    const uint32_t v = uint32_t{bytes[i]} << 16;
    out += kBase64Alphabet[(v >> 18) & 63];
    out += kBase64Alphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    out += kBase64Alphabet[(v >> 18) & 63];
    out += kBase64Alphabet[(v >> 12) & 63];
    out += kBase64Alphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// Strict standard Base64: a multiple of four characters, padding only at the end.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
  QV_HOOK(text);
  // The empty text passes and gives an empty vector, which Decode then rejects.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int padding = 0;
    uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      int digit = 0;
      if (c == '=') {
        // Only the last one or two characters of the text may be padding.
        if (!last || k < 2) return std::nullopt;
        ++padding;
      } else {
        // A digit after padding, as in "AB=C", is refused.
        if (padding > 0) return std::nullopt;
        digit = kBase64Index[static_cast<unsigned char>(c)];
        if (digit < 0) return std::nullopt;
      }
      // Padding shifts in a zero digit, so the bytes sit at the same places in every group. "QQ=="
      // gives 0x410000, of which only the byte 0x41 is kept.
      v = (v << 6) | static_cast<uint32_t>(digit);
    }
    out.push_back(static_cast<uint8_t>(v >> 16));
    if (padding < 2) out.push_back(static_cast<uint8_t>(v >> 8));
    if (padding < 1) out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
  QV_HOOK(text);
  if (text.empty()) return {};
  // ICU takes int32_t lengths. A text above the limit gives an empty result, the same as an empty
  // text.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 2)) return {};
  std::u16string out(text.size(), u'\0');  // never more code units than bytes
  int32_t length = 0;
  int32_t substitutions = 0;
  UErrorCode status = U_ZERO_ERROR;
  // Bad sequences become U+FFFD instead of failing the call. For plain ASCII the output fills the
  // buffer exactly; ICU then reports a missing terminator as a warning, which U_FAILURE does not
  // count.
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, &substitutions, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::optional<std::string> utf16ToUtf8(const std::u16string& text) {
  QV_HOOK(text);
  if (text.empty()) return std::string();
  // Keeps three times the size within int32_t for the buffer length below.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 3)) {
    return std::nullopt;
  }
  std::string out(text.size() * 3, '\0');  // at most three bytes per code unit
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
              static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;  // an unpaired surrogate
  out.resize(static_cast<std::size_t>(length));
  return out;
}

void appendJsonString(std::string& out, std::string_view utf8) {
  QV_HOOK(out, utf8);
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (const char16_t unit : utf8ToUtf16(utf8)) {
    switch (unit) {
      case u'"': out += "\\\""; break;
      case u'\\': out += "\\\\"; break;
      case u'\b': out += "\\b"; break;
      case u'\t': out += "\\t"; break;
      case u'\n': out += "\\n"; break;
      case u'\f': out += "\\f"; break;
      case u'\r': out += "\\r"; break;
      default:
        if (unit < 0x20 || unit > 0x7E) {
          out += "\\u";
          out += kHex[(unit >> 12) & 0xF];
          out += kHex[(unit >> 8) & 0xF];
          out += kHex[(unit >> 4) & 0xF];
          out += kHex[unit & 0xF];
        } else {
          out += static_cast<char>(unit);
        }
    }
  }
  out += '"';
}

}  // namespace

// An empty record gives {"roles":{}}. The member name comes from the pair's key and "Id" from the
// role; nothing here checks that they agree.
std::string WriteJson(const ChapterRole& record) {
  QV_HOOK(record);
  std::string out = "{\"roles\":{";
  bool first = true;
  for (const auto& [key, role] : record.roles) {
    if (!first) out += ',';
    first = false;
    appendJsonString(out, key);
    out += ":{\"Id\":";
    out += std::to_string(role.Id);
    out += ",\"Name\":";
    appendJsonString(out, role.Name);
    out += '}';
  }
  out += "}}";
  return out;
}

std::optional<ChapterRole> ReadJson(std::string_view json) {
  QV_HOOK(json);
  using Json = nlohmann::ordered_json;
  try {
    // With exceptions off, a syntax error gives a discarded value, tested next. The ordered JSON
    // type keeps members in text order, where the default one would sort them by name and change
    // the record's order.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
      platform::log::error("role-name record: the text is not a JSON object");
      return std::nullopt;
    }
    ChapterRole record;
    const auto roles = root.find("roles");
    if (roles == root.end() || roles->is_null()) return record;
    if (!roles->is_object()) {
      platform::log::error("role-name record: \"roles\" is not an object");
      return std::nullopt;
    }
    for (const auto& [key, value] : roles->items()) {
      if (!value.is_object()) {
        platform::log::error("role-name record: a role entry is not an object");
        return std::nullopt;
      }
      BackupRole role;
      // A missing or null "Id" leaves 0, and a missing or null "Name" further down leaves an empty
      // text; neither is an error.
      if (const auto id = value.find("Id"); id != value.end() && !id->is_null()) {
        if (!id->is_number_integer()) {
          platform::log::error("role-name record: a role id is not an integer");
          return std::nullopt;
        }
        // Unsigned values are capped before the cast so that they fail the range check below.
        // Without the cap 18446744073709551615 would turn into -1 and pass as an id.
        const auto wide = id->is_number_unsigned()
                              ? static_cast<long long>(std::min<unsigned long long>(
                                    id->get<unsigned long long>(),
                                    static_cast<unsigned long long>(
                                        std::numeric_limits<long long>::max())))
                              : id->get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
          platform::log::error("role-name record: a role id is out of range");
          return std::nullopt;
        }
        role.Id = static_cast<int>(wide);
      }
      if (const auto name = value.find("Name"); name != value.end() && !name->is_null()) {
        if (!name->is_string()) {
          platform::log::error("role-name record: a role name is not a text");
          return std::nullopt;
        }
        role.Name = name->get<std::string>();
      }
      record.roles.emplace_back(key, std::move(role));
    }
    return record;
  } catch (const std::exception& e) {
    // Catches what the library still throws outside of parsing, so a bad text never raises an
    // exception to the caller.
    platform::log::error(std::string("role-name record: ") + e.what());
    return std::nullopt;
  }
}

std::string Encode(const ChapterRole& record) {
  QV_HOOK(record);
  // WriteJson gives pure ASCII, so each character becomes exactly one unit.
  const std::u16string units = utf8ToUtf16(WriteJson(record));
  std::vector<uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    // Low byte first: '{' (U+007B) becomes 7B 00. Decode joins the bytes in the same order.
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return base64Encode(bytes);
}

std::optional<ChapterRole> Decode(std::string_view text) {
  QV_HOOK(text);
  const auto bytes = base64Decode(text);
  if (!bytes || bytes->empty()) {
    platform::log::error("role-name record: the text is not Base64");
    return std::nullopt;
  }
  // Each unit takes two bytes, so an odd count means a cut text; the loop below relies on full
  // pairs.
  if (bytes->size() % 2 != 0) {
    platform::log::error("role-name record: odd number of UTF-16 bytes");
    return std::nullopt;
  }
  std::u16string units(bytes->size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>((*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8));
  }
  // Names may also arrive unescaped, so the full UTF-16 range is converted here, not just ASCII.
  const auto json = utf16ToUtf8(units);
  if (!json) {
    platform::log::error("role-name record: the text is not valid UTF-16");
    return std::nullopt;
  }
  return ReadJson(*json);
}

}  // namespace Quorvel::RoleNameRecord
