// Files used by ZipHelper: an output written to a temporary file beside its target that replaces
// the target only when committed, and a plain input file. Errors come back as texts; nothing
// throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Quorvel::ZipHelperFiles {

std::string ErrnoText(int error);

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool Open(const std::string& path, std::string& error);
  // Size of the open file in bytes.
  bool Size(std::int64_t& size, std::string& error) const;
  // Reads up to `capacity` bytes; `got` is 0 at the end of the file.
  bool Read(void* buffer, std::size_t capacity, std::size_t& got, std::string& error);

 private:
  int m_Fd = -1;
  std::string m_Path;
};

class TempOutputFile {
 public:
  TempOutputFile() = default;
  // Removes the temporary file unless it was committed.
  ~TempOutputFile();
  TempOutputFile(const TempOutputFile&) = delete;
  TempOutputFile& operator=(const TempOutputFile&) = delete;

  // Creates a fresh temporary file in the target's folder (which must exist).
  bool Open(const std::string& target, std::string& error);
  bool Write(const void* data, std::size_t size, std::string& error);
  // Closes the file and renames it onto the target.
  bool Commit(std::string& error);
  // Closes and removes the temporary file.
  void Discard();

 private:
  int m_Fd = -1;
  std::string m_Target;
  std::string m_TempPath;
};

}  // namespace Quorvel::ZipHelperFiles
