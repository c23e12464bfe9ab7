// The longest texts the server keeps, by field. Where the reader limits what a player may type,
// the cap is that limit (counted as the reader counts: UTF-16 code units); other texts that a
// client sends and the server stores get a generous bound of their own.
//
//   if (!limits::fits(request.nick_name(), limits::kNickName)) return PARAM_ERROR;
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server::limits {

// The reader's own input limits.
inline constexpr std::size_t kNickName = 30;
inline constexpr std::size_t kSchool = 60;
inline constexpr std::size_t kIntroduction = 200;  // the profile text ("signature")
inline constexpr std::size_t kComment = 1000;      // a comment or a reply
inline constexpr std::size_t kFeedback = 300;
// One feedback picture (PNG bytes): a reduced screenshot is well below this.
inline constexpr std::size_t kFeedbackPictureBytes = 2 * 1024 * 1024;
// Texts the player does not type, or types without a limit of the reader's.
inline constexpr std::size_t kArea = 16;       // a country id in decimal
inline constexpr std::size_t kAvatar = 1024;   // a built-in avatar id or a picture address
inline constexpr std::size_t kDeviceId = 128;
inline constexpr std::size_t kAccountId = 256;  // an outside sign-in id
inline constexpr std::size_t kUserName = 128;   // a password login's account name
inline constexpr std::size_t kPassword = 1024;

// UTF-16 code units of UTF-8 text (a code point above U+FFFF counts two).
inline std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

inline bool fits(std::string_view text, std::size_t maxUnits) {
  return text.size() <= maxUnits || utf16Length(text) <= maxUnits;
}

// The longest start of the text within maxUnits, cut between code points.
inline std::string cut(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    const auto byte = static_cast<unsigned char>(text[end]);
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    const std::size_t weight = byte >= 0xF0 ? 2 : 1;
    if (units + weight > maxUnits || end + length > text.size()) break;
    units += weight;
    end += length;
  }
  return std::string(text.substr(0, end));
}

}  // namespace server::limits
