// Byte buffers and their text forms (hex and Base64) shared by the cryptography helpers.
// Decoders never throw: a text that is not valid gives an empty optional.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

using Bytes = std::vector<std::uint8_t>;

namespace CryptoEncoding {

// Lower-case hex digits, two per byte.
std::string ToHex(std::span<const std::uint8_t> bytes);
// Upper-case hex digits, two per byte.
std::string ToUpperHex(std::span<const std::uint8_t> bytes);
// Hex digits of either case, an even count; anything else gives nothing.
std::optional<Bytes> FromHex(std::string_view text);

// Standard Base64 with "=" padding.
std::string ToBase64(std::span<const std::uint8_t> bytes);
// Standard Base64: a length that is a multiple of 4, padding only at the end, no white space.
std::optional<Bytes> FromBase64(std::string_view text);

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace CryptoEncoding
}  // namespace Quorvel
