/*
 * Converts colours channel by channel between floats and pairs of hexadecimal digits. Writing
 * clamps and rounds each channel to a byte; reading divides each byte by 255, so text that is read
 * and written again gives the same eight digits, in upper case.
 */
#include "shell/ColorUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <cmath>

namespace Quorvel {

namespace {

// A float times 255 is exact in double, so a tie is a real tie: 0.5 gives 127.5 and, 127 being
// odd, rounds to 128, while 126.5 would stay at 126.
int toByte(float channel) {
  double x = static_cast<double>(channel);
  if (!(x > 0.0)) return 0;  // also NaN
  if (x > 1.0) x = 1.0;
  x *= 255.0;
  const double below = std::floor(x);
  const double fraction = x - below;
  auto result = static_cast<int>(below);
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ColorUtility::ColorToHex(const platform::scene::Color& color) {
  QV_HOOK(color);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (float channel : {color.r, color.g, color.b, color.a}) {
    const int byte = toByte(channel);
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
  }
  return out;
}

std::optional<platform::scene::Color> ColorUtility::HexToColor(std::string_view text) {
  QV_HOOK(text);
  float channels[4] = {0, 0, 0, 0};
  // The length test guards the indexing below, which reaches position 7. Characters after the
  // eighth are ignored; a leading '#' fails as a digit.
  bool valid = text.size() >= 8;
  for (int i = 0; valid && i < 4; ++i) {
    const int high = hexDigit(text[static_cast<std::size_t>(2 * i)]);
    const int low = hexDigit(text[static_cast<std::size_t>(2 * i + 1)]);
    valid = high >= 0 && low >= 0;
    // A bad digit of -1 can reach this sum, but valid is then false and the channels are
    // discarded.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0F;
  }
  if (!valid) {
    platform::log::error("HexToColor: '" + std::string(text) +
                         "' is not an eight-digit hexadecimal colour");
    return std::nullopt;
  }
  return platform::scene::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Quorvel
