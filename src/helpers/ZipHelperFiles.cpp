/*
 * Wraps POSIX file descriptors for reading one file and for writing one that is kept only after a
 * commit. An output goes through Open, as many Write calls as needed, then Commit; Discard, which
 * the destructor also runs, removes whatever was not committed. m_TempPath carries that decision:
 * while it is set, the file at that path is still to be deleted. When the system refuses a call,
 * the method returns false and fills the error text.
 */
#include "helpers/ZipHelperFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

namespace Quorvel::ZipHelperFiles {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

InputFile::~InputFile() {
  if (m_Fd >= 0) ::close(m_Fd);
}

bool InputFile::Open(const std::string& path, std::string& error) {
  m_Path = path;
  m_Fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_Fd < 0) {
    error = "cannot open '" + path + "': " + ErrnoText(errno);
    return false;
  }
  struct stat st {};
  // Opening a folder read-only succeeds, so it is refused here instead of at the first read; the
  // destructor closes the descriptor.
  if (::fstat(m_Fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    error = "cannot open '" + path + "': " + ErrnoText(EISDIR);
    return false;
  }
  return true;
}

bool InputFile::Size(std::int64_t& size, std::string& error) const {
  struct stat st {};
  if (::fstat(m_Fd, &st) != 0) {
    error = "cannot read the size of '" + m_Path + "': " + ErrnoText(errno);
    return false;
  }
  size = static_cast<std::int64_t>(st.st_size);
  return true;
}

bool InputFile::Read(void* buffer, std::size_t capacity, std::size_t& got, std::string& error) {
  for (;;) {
    const ssize_t n = ::read(m_Fd, buffer, capacity);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return true;
    }
    if (errno == EINTR) continue;
    error = "cannot read '" + m_Path + "': " + ErrnoText(errno);
    return false;
  }
}

TempOutputFile::~TempOutputFile() { Discard(); }

bool TempOutputFile::Open(const std::string& target, std::string& error, Staging staging) {
  m_Target = target;
  if (staging == Staging::InPlace) {
    m_Fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_Fd < 0) {
      error = "cannot create '" + target + "': " + ErrnoText(errno);
      return false;
    }
    // The target itself is recorded as the path to remove, so Discard deletes a half-written file
    // in this mode too.
    m_TempPath = target;
    m_InPlace = true;
    // The usual mode whatever the process's mask, as a renamed temporary file gets.
    ::fchmod(m_Fd, 0644);
    return true;
  }
  // mkostemp overwrites the six X in place, so it needs a writable, null-ended buffer. Staying in
  // the target's folder keeps the later rename within one file system.
  std::vector<char> name(target.begin(), target.end());
  const std::string suffix = ".tmp-XXXXXX";
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  m_Fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (m_Fd < 0) {
    error = "cannot create '" + target + "': " + ErrnoText(errno);
    return false;
  }
  m_TempPath = name.data();
  // mkstemp creates the file readable by its owner only; written files get the usual mode.
  ::fchmod(m_Fd, 0644);
  return true;
}

bool TempOutputFile::Write(const void* data, std::size_t size, std::string& error) {
  const char* bytes = static_cast<const char*>(data);
  // write may take fewer bytes than asked: if 4 of 10 go out, the next round sends the other 6.
  while (size > 0) {
    const ssize_t n = ::write(m_Fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot write '" + m_Target + "': " + ErrnoText(errno);
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool TempOutputFile::Commit(std::string& error) {
  if (m_Fd < 0 || m_TempPath.empty()) {
    error = "cannot write '" + m_Target + "': the file is not open";
    return false;
  }
  const int fd = m_Fd;
  // Cleared before the close, so that Discard cannot close the same number again after it was
  // given to another file.
  m_Fd = -1;
  if (::close(fd) != 0) {
    error = "cannot write '" + m_Target + "': " + ErrnoText(errno);
    Discard();
    return false;
  }
  if (!m_InPlace && std::rename(m_TempPath.c_str(), m_Target.c_str()) != 0) {
    error = "cannot write '" + m_Target + "': " + ErrnoText(errno);
    Discard();
    return false;
  }
  // Without this the destructor would delete the file just written in place.
  m_TempPath.clear();
  return true;
}

void TempOutputFile::Discard() {
  if (m_Fd >= 0) {
    ::close(m_Fd);
    m_Fd = -1;
  }
  if (!m_TempPath.empty()) {
    ::unlink(m_TempPath.c_str());
    m_TempPath.clear();
  }
}

}  // namespace Quorvel::ZipHelperFiles
