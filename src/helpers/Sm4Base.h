// SM4 with hex key texts: the decoded key text is both the key and the CBC IV.
// Failures never escape: each is one error line naming the operation and an empty result.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "helpers/CryptoEncoding.h"

namespace Quorvel {

class Sm4Base {
 public:
  Sm4Base() = default;

  // 16 bytes from a secure random source; as 32 lower-case hex digits.
  static std::optional<Bytes> GenerateKey();
  static std::optional<std::string> GenerateKeyString();

  // CBC with PKCS#7 padding.
  static std::optional<Bytes> EncryptCBC(std::span<const std::uint8_t> data, std::string_view keyText);
  static std::optional<Bytes> DecryptCBC(std::span<const std::uint8_t> data, std::string_view keyText);
  // CBC without padding: the data length must be a multiple of 16.
  static std::optional<Bytes> EncryptCBCNoPadding(std::span<const std::uint8_t> data, std::string_view keyText);
  static std::optional<Bytes> DecryptCBCNoPadding(std::span<const std::uint8_t> data, std::string_view keyText);
};

}  // namespace Quorvel
