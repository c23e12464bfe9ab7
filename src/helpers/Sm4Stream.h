// A file stream that reads and writes header-encrypted files: a read or write that starts at
// position 0 is decrypted or encrypted with SM4-CBC (no padding, key and IV from the hex key
// text); reads and writes elsewhere pass the bytes unchanged.
//
// A read or write at position 0 needs offset 0 and a buffer whose length is a multiple of 16, and
// should not reach past the encrypted first segment; a reader that wants the whole first segment
// in plain reads it in one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Quorvel {

class Sm4Stream {
 public:
  enum class FileMode { CreateNew, Create, Open, OpenOrCreate, Truncate, Append };
  enum class FileAccess { Read, Write, ReadWrite };
  enum class FileShare { None, Read, Write, ReadWrite };
  enum class SeekOrigin { Begin, Current, End };

  // Opens the file as the mode says (Append and the writing modes with write access, the others
  // with read and write access); a file that cannot be opened gives a stream that is not open
  // (one error line). Share mode, buffer size and the asynchronous flag are kept, not used.
  Sm4Stream(const std::string& path, FileMode mode, std::string_view sm4key);
  Sm4Stream(const std::string& path, FileMode mode, FileAccess access, FileShare share, int bufferSize,
            bool useAsync, std::string_view sm4key);
  ~Sm4Stream();
  Sm4Stream(const Sm4Stream&) = delete;
  Sm4Stream& operator=(const Sm4Stream&) = delete;

  bool IsOpen() const { return m_fd >= 0; }
  bool CanRead() const { return true; }
  bool CanSeek() const { return true; }
  bool CanWrite() const { return m_access != FileAccess::Read; }

  // Reads up to count bytes into buffer[offset...]; the number read, 0 at the end, -1 on a failure
  // (one error line).
  std::ptrdiff_t Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count);
  // Writes buffer[offset, offset + count); false on a failure (one error line).
  bool Write(std::span<const std::uint8_t> buffer, std::size_t offset, std::size_t count);

  std::int64_t Position() const;
  std::int64_t Length() const;
  // The new position, or -1 on a failure.
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
  void Close();

 private:
  void open(const std::string& path, FileMode mode, FileAccess access);

  int m_fd = -1;
  FileAccess m_access = FileAccess::ReadWrite;
  std::string m_path;
  std::string m_sm4key;
};

}  // namespace Quorvel
