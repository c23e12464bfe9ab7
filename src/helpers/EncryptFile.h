// Header encryption of files with SM4: a padded copy of the file whose first segment (key-text
// length x 1024 bytes) is SM4-CBC encrypted without padding, the rest left plain.
//
// File form: the source followed by 1 to 16 zero bytes (16 when its length already is a multiple
// of 16); bytes [0, min(S, N)) encrypted, bytes [S, N) plain; no header, stored length or IV.
// Decryption gives the source followed by its zero padding.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Quorvel {

struct Sm4Define {
  // Only the first segment of a file is encrypted.
  static constexpr bool EncryptHeader = true;
};

// A segment read that yielded no byte.
class EncryptException : public std::exception {
 public:
  const char* what() const noexcept override { return "EncryptException: a segment read yielded no byte"; }
};

class EncryptFile {
 public:
  EncryptFile() = delete;

  // Replaces the padded path with a copy of the source followed by its zero padding.
  // False (with one error line) when the source cannot be read or the copy cannot be written.
  static bool PaddingRaw(const std::string& sourcePath, const std::string& paddedPath);

  // Transforms the read file segment by segment into the write path: with headerOnly only the
  // first segment, else every segment, each with its own CBC chain starting from the IV. The
  // output is written to a temporary file and renamed over the write path only when everything
  // succeeded; a failure (one error line, false) leaves the write path as it was.
  static bool SegmentCryptoNoPadding(const std::string& readPath, const std::string& writePath, bool encrypt,
                                     bool headerOnly, std::string_view keyText);
};

}  // namespace Quorvel
