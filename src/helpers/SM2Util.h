// SM2 public-key encryption and signatures on the curve sm2p256v1.
//
// Keys: the private scalar d as 32 big-endian bytes; the public point in the uncompressed
// encoding 0x04 || X || Y (65 bytes). Cipher text: the DER encoding of
// SEQUENCE { INTEGER x, INTEGER y, OCTET STRING C3, OCTET STRING C2 } with (x, y) the ephemeral
// point C1, C3 the SM3 hash and C2 the encrypted data; the raw form is C1 || C2 || C3 with
// C1 = 0x04 || x || y. Signatures: the DER sequence of r and s.
//
// Failures never escape: each is one error line naming the operation and an empty result
// (false for a verification). Keys never appear in the log.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "helpers/CryptoEncoding.h"

namespace Quorvel {

struct SM2KeyPair {
  Bytes priKey;  // d, 32 bytes
  Bytes pubKey;  // 0x04 || X || Y, 65 bytes
};

struct SM2KeyPairString {
  SM2KeyPairString() = default;
  explicit SM2KeyPairString(const SM2KeyPair& pair);
  std::string priKey;  // 64 lower-case hex digits
  std::string pubKey;  // 130 lower-case hex digits
};

class SM2Util {
 public:
  // The default user identity: the ASCII bytes of "1234567812345678".
  static const Bytes defaultUserID;

  SM2Util() = default;

  static std::optional<SM2KeyPair> GenerateKeyPair();

  // Public key: the encoded point. Result: the DER cipher text.
  static std::optional<Bytes> Encrypt(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> data);
  // Private key: big-endian d. Input: the DER cipher text.
  static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> privateKey,
                                      std::span<const std::uint8_t> derCipher);

  // With no user identity the standard default identity (defaultUserID) is used.
  static std::optional<Bytes> Sign(const std::optional<Bytes>& userId, std::span<const std::uint8_t> privateKey,
                                   std::span<const std::uint8_t> data);
  static std::optional<Bytes> Sign(std::span<const std::uint8_t> privateKey, std::span<const std::uint8_t> data);
  // A 64-byte public key (bare X || Y) is taken as the uncompressed point.
  static bool VerifySign(const std::optional<Bytes>& userId, std::span<const std::uint8_t> publicKey,
                         std::span<const std::uint8_t> data, std::span<const std::uint8_t> signature);
  static bool VerifySign(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> data,
                         std::span<const std::uint8_t> signature);

  // The public key bit string of a DER subject public key info.
  static std::optional<Bytes> GetPublicKeyFormDER(std::span<const std::uint8_t> der);
  // The private scalar of a DER private key info, as 32 bytes.
  static std::optional<Bytes> GetPrivateKeyFormDER(std::span<const std::uint8_t> der);

  // Big-endian integer bytes fitted to length: the last `length` bytes when longer, left-padded
  // with zeros when shorter.
  static Bytes FormartBigNum(std::span<const std::uint8_t> integer, std::size_t length);

  static std::optional<Bytes> encodeSM2CipherToDER(std::span<const std::uint8_t> rawCipher);
  static std::optional<Bytes> decodeDERSM2Cipher(std::span<const std::uint8_t> derCipher);
};

}  // namespace Quorvel
