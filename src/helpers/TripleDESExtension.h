// Triple-DES (key of 16 or 24 bytes, 8-byte block and IV) with the caller's choice of block mode
// and padding. Failures never escape and never look like data: each is one error line and an
// empty result.
#pragma once

#include <optional>
#include <span>

#include "helpers/CryptoEncoding.h"

namespace Quorvel {

class TripleDESExtension {
 public:
  // CFB feeds back whole 8-byte blocks. CTS is not offered for triple-DES and always fails.
  enum class CipherMode { CBC = 1, ECB = 2, OFB = 3, CFB = 4, CTS = 5 };
  // Padding to whole blocks: none, PKCS#7, zero bytes, ANSI X9.23 (zeros and a count), ISO 10126
  // (random bytes and a count).
  enum class PaddingMode { None = 1, PKCS7 = 2, Zeros = 3, ANSIX923 = 4, ISO10126 = 5 };

  TripleDESExtension() = delete;

  // The whole cipher text of the plain bytes.
  static std::optional<Bytes> MyTripleDES(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                          CipherMode mode, PaddingMode padding, std::span<const std::uint8_t> plain);
  // A buffer exactly as long as the cipher bytes, holding the plain data at its start and zero
  // bytes after it.
  static std::optional<Bytes> MyDeTripleDES(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                            CipherMode mode, PaddingMode padding,
                                            std::span<const std::uint8_t> cipher);
};

}  // namespace Quorvel
