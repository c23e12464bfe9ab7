// SM4 (128-bit key, 128-bit block) in CBC and ECB modes with optional PKCS#7 padding.
// Failures never escape: each is one error line naming the operation and an empty result.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "helpers/CryptoEncoding.h"

namespace Quorvel {

class SM4Util {
 public:
  static constexpr int SM4_ENCRYPT = 1;
  static constexpr int SM4_DECRYPT = 0;
  static constexpr int SM4_PKCS7PADDING = 1;
  static constexpr int SM4_NOPADDING = 0;
  static constexpr int SM4_KEY_128 = 128;

  SM4Util() = default;

  // keySize / 8 bytes from a secure random source (keySize a positive multiple of 8).
  static std::optional<Bytes> GenerateKey(int keySize);

  static std::optional<Bytes> EncryptCBC(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                         std::span<const std::uint8_t> iv, int paddingMode = SM4_PKCS7PADDING);
  static std::optional<Bytes> DecryptCBC(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                         std::span<const std::uint8_t> iv, int paddingMode = SM4_PKCS7PADDING);
  static std::optional<Bytes> EncryptECB(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                         int paddingMode = SM4_PKCS7PADDING);
  static std::optional<Bytes> DecryptECB(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                         int paddingMode = SM4_PKCS7PADDING);

  // SM4_ENCRYPT appends PKCS#7 padding (1 to 16 bytes of the count); SM4_DECRYPT checks and drops
  // it: it fails unless the last byte is a count from 1 to 16, no larger than the length, and
  // the last `count` bytes all hold it.
  static std::optional<Bytes> padding(std::span<const std::uint8_t> data, int mode);

  // CBC with PKCS#7; key and IV are both the bytes of the hex key text. Encrypting gives Base64
  // cipher text, decrypting gives the plain bytes as lower-case hex.
  static std::optional<std::string> SM4EncryptData(std::string_view keyText, std::span<const std::uint8_t> data);
  static std::optional<std::string> SM4DecryptData(std::string_view keyText, std::string_view cipherBase64);
};

}  // namespace Quorvel
