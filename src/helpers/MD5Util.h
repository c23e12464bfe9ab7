// MD5 digests as text.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "helpers/CryptoEncoding.h"

namespace Quorvel {

class MD5Util {
 public:
  MD5Util() = default;
  // The digest as 32 upper-case hex digits; the charset name is not used (the bytes are hashed as
  // they are). Empty (with one error line) only when the digest is not available.
  static std::string GetMD5(std::span<const std::uint8_t> bytes, std::string_view charsetName = {});
};

}  // namespace Quorvel
