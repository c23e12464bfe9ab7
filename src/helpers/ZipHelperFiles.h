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

  // How the file is staged: under a fresh temporary name in the target's folder (which must
  // exist), renamed onto the target at the commit; or written under the target's own name, for a
  // folder that only this writer uses (it is created or emptied at the open).
  enum class Staging { TemporaryName, InPlace };
  bool Open(const std::string& target, std::string& error, Staging staging = Staging::TemporaryName);
  bool Write(const void* data, std::size_t size, std::string& error);
  // Closes the file and renames it onto the target (in place: closes it).
  bool Commit(std::string& error);
  // Closes and removes the file that was not committed.
  void Discard();

 private:
  int m_Fd = -1;
  std::string m_Target;
  std::string m_TempPath;
  bool m_InPlace = false;
};

}  // namespace Quorvel::ZipHelperFiles
