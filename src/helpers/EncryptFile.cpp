/*
 * Pads files with zero bytes to a 16-byte boundary and runs SM4-CBC over files one segment at a
 * time. The padding step makes a length that the cipher step, which adds no padding itself, can
 * process in whole blocks. The cipher step writes to a temporary file beside the destination and
 * renames it into place only after every segment has been written, so a failure on the way leaves
 * an existing destination as it was.
 */
#include "helpers/EncryptFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "helpers/CryptoEncoding.h"
#include "helpers/Sm4Base.h"
#include "platform/core/Log.h"

namespace Quorvel {

namespace {

namespace fs = std::filesystem;

void logFailure(std::string_view operation, const std::string& message) {
  platform::log::error("EncryptFile." + std::string(operation) + " Failed:" + message);
}

// The segment buffer lives on between calls and is reused when its size matches; one per thread,
// so the file tool may run on several threads at once.
thread_local std::vector<std::uint8_t> SegmentBytes;

// Creates a new, empty file beside `target` with a unique name (and the usual permissions) and
// returns its path.
std::optional<std::string> makeTemporaryBeside(const std::string& target) {
  std::random_device random;
  // O_EXCL makes open fail if the name is already taken, and only that failure is worth another
  // random number; other errors end the search at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = target + ".tmp" + std::to_string(random());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Owns the temporary file's path and deletes the file on scope exit unless keep() was called,
// which lets the early returns and the exception path skip their own cleanup.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : m_path(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!m_kept) {
      std::error_code ignored;
      fs::remove(m_path, ignored);
    }
  }
  const std::string& path() const { return m_path; }
  void keep() { m_kept = true; }

 private:
  std::string m_path;
  bool m_kept = false;
};

// Requests a full buffer, so the caller must size it to the bytes wanted. Reading nothing throws
// instead of returning, because a zero count would never advance the caller's offset.
bool readSegment(std::ifstream& in, std::vector<std::uint8_t>& buffer, std::size_t& got) {
  in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
  got = static_cast<std::size_t>(in.gcount());
  if (got == 0) throw EncryptException();
  return !in.bad();
}

}  // namespace

bool EncryptFile::PaddingRaw(const std::string& sourcePath, const std::string& paddedPath) {
  std::error_code error;
  if (!fs::is_regular_file(sourcePath, error)) {
    logFailure("PaddingRaw", "the source file " + sourcePath + " does not exist");
    return false;
  }
  const auto length = fs::file_size(sourcePath, error);
  if (error) {
    logFailure("PaddingRaw", "cannot read " + sourcePath + ": " + error.message());
    return false;
  }
  fs::remove(paddedPath, error);
  if (!fs::copy_file(sourcePath, paddedPath, fs::copy_options::overwrite_existing, error)) {
    logFailure("PaddingRaw", "cannot copy " + sourcePath + " to " + paddedPath + ": " + error.message());
    return false;
  }
  // Never written to: it always holds zero bytes.
  static constexpr std::array<char, 16> PaddingBytes{};
  // Gives 1 to 16 bytes: a length of 20 gets 12, and a length of 32 gets a whole extra block of
  // 16.
  const auto count = static_cast<std::streamsize>(16 - length % 16);
  std::ofstream out(paddedPath, std::ios::binary | std::ios::app);
  out.write(PaddingBytes.data(), count);
  out.close();
  if (!out) {
    logFailure("PaddingRaw", "cannot write " + paddedPath);
    fs::remove(paddedPath, error);
    return false;
  }
  return true;
}

// With headerOnly set, only the first segment is transformed and the rest is copied unchanged.
// Each segment is a separate cipher call, so decryption must use the same segment size and the
// same headerOnly value as encryption. An empty source produces an empty destination.
bool EncryptFile::SegmentCryptoNoPadding(const std::string& readPath, const std::string& writePath, bool encrypt,
                                         bool headerOnly, std::string_view keyText) {
  const char* operation = "SegmentCryptoNoPadding";
  auto key = CryptoEncoding::FromHex(keyText);
  if (!key || key->size() != 16) {
    logFailure(operation, "the key text must be 32 hex digits");
    return false;
  }
  // The key check above leaves 32 characters, so a segment is 32 * 1024 = 32768 bytes, a multiple
  // of the 16-byte block.
  const std::size_t segmentSize = keyText.size() * 1024;

  std::ifstream in(readPath, std::ios::binary);
  if (!in) {
    logFailure(operation, "cannot open " + readPath);
    return false;
  }
  std::error_code error;
  const std::uint64_t length = fs::file_size(readPath, error);
  if (error) {
    logFailure(operation, "cannot read " + readPath + ": " + error.message());
    return false;
  }
  auto temporaryPath = makeTemporaryBeside(writePath);
  if (!temporaryPath) {
    logFailure(operation, "cannot create a file beside " + writePath + ": " + std::strerror(errno));
    return false;
  }
  // Declared before the output stream, so on an early return the stream closes first and the file
  // is removed afterwards.
  TemporaryFile temporary(*temporaryPath);
  std::ofstream out(temporary.path(), std::ios::binary | std::ios::trunc);
  if (!out) {
    logFailure(operation, "cannot write " + temporary.path());
    return false;
  }

  try {
    // An earlier call may have left the buffer at the size of its shorter last segment.
    if (SegmentBytes.size() != segmentSize) SegmentBytes.assign(segmentSize, 0);
    std::uint64_t offset = 0;
    while (offset < length) {
      in.clear();
      in.seekg(static_cast<std::streamoff>(offset));
      const std::uint64_t remaining = length - offset;
      // Shrinks the buffer for the tail: a file of 40000 bytes is read as 32768 and then 7232.
      if (remaining < segmentSize) SegmentBytes.assign(static_cast<std::size_t>(remaining), 0);
      std::size_t got = 0;
      if (!readSegment(in, SegmentBytes, got)) {
        logFailure(operation, "cannot read " + readPath);
        return false;
      }
      std::span<const std::uint8_t> segment(SegmentBytes.data(), got);
      if (!headerOnly || offset == 0) {
        auto transformed = encrypt ? Sm4Base::EncryptCBCNoPadding(segment, keyText)
                                   : Sm4Base::DecryptCBCNoPadding(segment, keyText);
        if (!transformed) return false;  // already logged
        out.write(reinterpret_cast<const char*>(transformed->data()),
                  static_cast<std::streamsize>(transformed->size()));
      } else {
        out.write(reinterpret_cast<const char*>(segment.data()), static_cast<std::streamsize>(segment.size()));
      }
      if (!out) {
        logFailure(operation, "cannot write " + temporary.path());
        return false;
      }
      offset += got;
    }
  } catch (const EncryptException& failure) {
    logFailure(operation, failure.what());
    return false;
  }

  // Closing flushes buffered data, so a late write error shows up here, before the destination is
  // replaced.
  out.close();
  if (!out) {
    logFailure(operation, "cannot write " + temporary.path());
    return false;
  }
  // Both paths share a directory, so this replaces the destination in one step. The source has
  // been read to its end by now, which allows readPath and writePath to be the same file.
  fs::rename(temporary.path(), writePath, error);
  if (error) {
    logFailure(operation, "cannot replace " + writePath + ": " + error.message());
    return false;
  }
  temporary.keep();
  return true;
}

}  // namespace Quorvel
