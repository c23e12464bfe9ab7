// SM2 with keys given as bytes or as hex texts (either case; produced hex is lower-case), key
// files holding the raw key bytes, and the default user identity for signatures.
// Failures never escape: each is one error line and an empty result (false for a check).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "helpers/SM2Util.h"

namespace Quorvel {

class Sm2Base {
 public:
  Sm2Base() = default;

  static std::optional<SM2KeyPair> GenerateKey();
  static std::optional<SM2KeyPairString> GenerateKeyString();

  static std::optional<Bytes> Encrypt(std::string_view publicKeyHex, std::span<const std::uint8_t> data);
  static std::optional<Bytes> Encrypt(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> data);
  static std::optional<Bytes> Decrypt(std::string_view privateKeyHex, std::span<const std::uint8_t> derCipher);
  static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> privateKey, std::span<const std::uint8_t> derCipher);

  static std::optional<Bytes> Sign(std::span<const std::uint8_t> privateKey, std::span<const std::uint8_t> data);
  static std::optional<Bytes> Sign(std::string_view privateKeyHex, std::span<const std::uint8_t> data);
  static bool VerifySign(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> data,
                         std::span<const std::uint8_t> signature);
  static bool VerifySign(std::string_view publicKeyHex, std::span<const std::uint8_t> data,
                         std::span<const std::uint8_t> signature);

  // Creates or replaces the file with the raw key bytes (through a temporary file and a rename).
  static bool GenerateKeyFile(std::span<const std::uint8_t> key, const std::string& path);
  static bool GenerateKeyFile(std::string_view keyHex, const std::string& path);
  static std::optional<Bytes> LoadKeyFileBytes(const std::string& path);
  // The whole file as lower-case hex.
  static std::optional<std::string> LoadKeyFileString(const std::string& path);
};

}  // namespace Quorvel
