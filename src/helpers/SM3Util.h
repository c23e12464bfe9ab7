// The SM3 digest (32 bytes).
#pragma once

#include <span>

#include "helpers/CryptoEncoding.h"

namespace Quorvel {

class SM3Util {
 public:
  SM3Util() = default;
  // The 32-byte digest; empty (with one error line) only when the digest is not available.
  static Bytes Hash(std::span<const std::uint8_t> data);
  // True when the digest of the data equals the hash byte for byte.
  static bool VerifyHash(std::span<const std::uint8_t> data, std::span<const std::uint8_t> hash);
};

}  // namespace Quorvel
