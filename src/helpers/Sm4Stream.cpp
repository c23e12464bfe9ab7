/*
 * Wraps a POSIX file descriptor whose file has an SM4-encrypted head and a plain rest. Read and
 * Write ask Position before they touch the file: at 0 the bytes go through Sm4Base, elsewhere they
 * pass unchanged. The descriptor's own offset is therefore the state that decides, and Seek back
 * to 0 makes the next call use the cipher again. A failed open leaves m_fd at -1, which the other
 * methods test first.
 */
#include "helpers/Sm4Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "helpers/Sm4Base.h"
#include "platform/core/Log.h"

namespace Quorvel {

namespace {

void logFailure(std::string_view operation, const std::string& message) {
  platform::log::error("Sm4Stream." + std::string(operation) + " Failed:" + message);
}

// The SM4 block size in bytes.
constexpr std::size_t kBlock = 16;

}  // namespace

Sm4Stream::Sm4Stream(const std::string& path, FileMode mode, std::string_view sm4key)
    : m_path(path), m_sm4key(sm4key) {
  // Append gets write access alone, so a stream opened that way cannot be read.
  open(path, mode, mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite);
}

Sm4Stream::Sm4Stream(const std::string& path, FileMode mode, FileAccess access, FileShare /*share*/,
                     int /*bufferSize*/, bool /*useAsync*/, std::string_view sm4key)
    : m_path(path), m_sm4key(sm4key) {
  open(path, mode, access);
}

Sm4Stream::~Sm4Stream() { Close(); }

void Sm4Stream::open(const std::string& path, FileMode mode, FileAccess access) {
  m_access = access;
  int flags = O_CLOEXEC;
  switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::Write: flags |= O_WRONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
  }
  switch (mode) {
    case FileMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case FileMode::Create: flags |= O_CREAT | O_TRUNC; break;
    case FileMode::Open: break;
    case FileMode::OpenOrCreate: flags |= O_CREAT; break;
    case FileMode::Truncate: flags |= O_TRUNC; break;
    case FileMode::Append: flags |= O_CREAT; break;
  }
  // Tested before ::open, so a mode that would create or truncate cannot touch the file when
  // access is read-only.
  if (access == FileAccess::Read && mode != FileMode::Open && mode != FileMode::OpenOrCreate) {
    logFailure("Open", "mode needs write access for " + path);
    return;
  }
  // The permission bits matter only when the file is created, and the umask still reduces them.
  m_fd = ::open(path.c_str(), flags, 0644);
  if (m_fd < 0) {
    logFailure("Open", "cannot open " + path + ": " + std::strerror(errno));
    return;
  }
  // The offset is moved once, at opening, and a later Seek can write elsewhere. In a new or empty
  // file the end is 0, so the first appended write is encrypted.
  if (mode == FileMode::Append) ::lseek(m_fd, 0, SEEK_END);
}

std::ptrdiff_t Sm4Stream::Read(std::span<std::uint8_t> buffer, std::size_t offset, std::size_t count) {
  if (!IsOpen()) {
    logFailure("Read", "the stream is not open");
    return -1;
  }
  // Comparing count with the room behind offset avoids a sum that could wrap around.
  if (offset > buffer.size() || count > buffer.size() - offset) {
    logFailure("Read", "offset and count reach past the buffer");
    return -1;
  }
  // Taken before reading, because the loop below moves the position.
  const bool atStart = Position() == 0;
  if (atStart && count > 0 && (offset != 0 || buffer.size() % kBlock != 0)) {
    logFailure("Read", "a read at the start needs offset 0 and a buffer of a multiple of 16 bytes");
    return -1;
  }
  std::size_t got = 0;
  while (got < count) {
    ssize_t n = ::read(m_fd, buffer.data() + offset + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      logFailure("Read", "cannot read " + m_path + ": " + std::strerror(errno));
      return -1;
    }
    // End of file: got may be less than count, or 0, in which case nothing is decrypted.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (atStart && got > 0) {
    // CBC decryption of a block depends only on it and the block before, so decrypting the
    // blocks that hold the bytes read gives the same first bytes as decrypting the whole buffer.
    const std::size_t blocks = std::min(buffer.size(), (got + kBlock - 1) / kBlock * kBlock);
    // For a 32-byte file read into a 64-byte buffer, (32 + 15) / 16 * 16 is 32, so the untouched
    // rest of the buffer is not decrypted.
    auto plain = Sm4Base::DecryptCBCNoPadding(buffer.first(blocks), m_sm4key);
    if (!plain) return -1;  // already logged
    std::copy_n(plain->begin(), got, buffer.begin());
  }
  return static_cast<std::ptrdiff_t>(got);
}

bool Sm4Stream::Write(std::span<const std::uint8_t> buffer, std::size_t offset, std::size_t count) {
  if (!IsOpen() || !CanWrite()) {
    logFailure("Write", "the stream is not open for writing");
    return false;
  }
  if (offset > buffer.size() || count > buffer.size() - offset) {
    logFailure("Write", "offset and count reach past the buffer");
    return false;
  }
  std::span<const std::uint8_t> bytes = buffer.subspan(offset, count);
  // Declared outside the branch because bytes points into it during the write loop.
  Bytes encrypted;
  // Just the call that starts at 0 is encrypted, so the whole head must be passed at once. Here
  // count, not the buffer's length, has to be a multiple of 16. Without padding the cipher text is
  // as long as the plain text, so file positions stay the same.
  if (Position() == 0 && count > 0) {
    auto cipher = Sm4Base::EncryptCBCNoPadding(bytes, m_sm4key);
    if (!cipher) return false;  // already logged
    encrypted = std::move(*cipher);
    bytes = encrypted;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      logFailure("Write", "cannot write " + m_path + ": " + std::strerror(errno));
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::int64_t Sm4Stream::Position() const {
  if (!IsOpen()) return -1;
  return ::lseek(m_fd, 0, SEEK_CUR);
}

std::int64_t Sm4Stream::Length() const {
  if (!IsOpen()) return -1;
  struct stat info {};
  if (::fstat(m_fd, &info) != 0) return -1;
  return info.st_size;
}

std::int64_t Sm4Stream::Seek(std::int64_t offset, SeekOrigin origin) {
  if (!IsOpen()) return -1;
  int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
  return ::lseek(m_fd, offset, whence);
}

void Sm4Stream::Close() {
  if (m_fd >= 0) {
    ::close(m_fd);
    // Marks the stream as closed, so a second Close, or the destructor after Close, does not close
    // a descriptor number that may since belong to another file.
    m_fd = -1;
  }
}

}  // namespace Quorvel
