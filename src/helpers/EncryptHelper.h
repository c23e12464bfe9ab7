// AES encryption of byte buffers, memory streams and texts, and the application's key material.
//
// Cipher text form: AES (key of 16, 24 or 32 bytes) in CBC mode with PKCS#7 padding, bare cipher
// text with no header, stored IV or length. Failures never escape: each is one error line
// ("AesEncrypt Failed:" or "AesDecrypt Failed:" followed by the reason) and an empty result.
// An empty key or IV is not an error: the data passes through unencrypted.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "helpers/CryptoEncoding.h"

namespace Quorvel {

class EncryptHelper {
 public:
  EncryptHelper() = delete;

  // Bytes with the UTF-8 bytes of the key and IV texts.
  static std::optional<Bytes> AesEncrypt(const Bytes& data, std::string_view key, std::string_view iv);
  static std::optional<Bytes> AesDecrypt(const Bytes& data, std::string_view key, std::string_view iv);
  // The same for data that may be absent (for instance a file that could not be read): absent
  // data is a failure.
  static std::optional<Bytes> AesEncrypt(const std::optional<Bytes>& data, std::string_view key,
                                         std::string_view iv);
  static std::optional<Bytes> AesDecrypt(const std::optional<Bytes>& data, std::string_view key,
                                         std::string_view iv);

  // A new stream holding the cipher text of the whole content of the given stream (whatever its
  // read position), positioned at its end; the same stream for an empty key or IV; null on a
  // failure (a null stream included).
  static std::shared_ptr<std::stringstream> AesEncrypt(const std::shared_ptr<std::stringstream>& stream,
                                                       std::string_view key, std::string_view iv);

  // The cipher text of the UTF-8 bytes of the text (the bytes themselves for an empty key or IV).
  static std::optional<Bytes> AesEncryptToBytes(std::string_view text, std::string_view key,
                                                std::string_view iv);
  // The cipher text as Base64 (the bytes as text for an empty key or IV).
  static std::optional<std::string> AesEncryptToString(const Bytes& data, std::string_view key,
                                                       std::string_view iv);

  // Base64 texts throughout: data, key and IV are Base64-decoded; the result is Base64 cipher
  // text (encrypting) or the plain bytes as text (decrypting). An empty key or IV gives the data
  // text itself.
  static std::optional<std::string> AesEncrypt(std::string_view dataBase64, std::string_view keyBase64,
                                               std::string_view ivBase64);
  static std::optional<std::string> AesDecrypt(std::string_view cipherBase64, std::string_view keyBase64,
                                               std::string_view ivBase64);

  // Key material, built anew on every call from the key tables of the build settings.
  // 32 printable characters: the AES key of server bodies, story tables, backups and caches.
  static std::string GetStrongKey();
  // 16 printable characters: the IV used with GetStrongKey.
  static std::string GetStrongIV();
  // 16 printable characters: the password of the resource archives of story packages.
  static std::string GetABKey();
  // 32 upper-case hex digits: the SM4 key text of header-encrypted files.
  static std::string GetABSM4Key();

  // Writes a header-encrypted copy of the source file (see EncryptFile) to the output path,
  // creating the output's folder. False (with one error line) when anything fails; the output is
  // then left as it was.
  static bool SM4Encrypt(const std::string& sourcePath, const std::string& outputPath,
                         std::string_view keyText);
};

}  // namespace Quorvel
