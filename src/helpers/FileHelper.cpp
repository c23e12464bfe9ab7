/*
 * Reads, writes, copies, moves, deletes and hashes files, and turns JSON objects into CBOR bytes
 * and back. The Safe operations catch exceptions, log them and return a fallback value, mostly
 * through Guard; the plain ones largely let exceptions reach the caller. Both kinds share the
 * helpers at the top. Whole-file writes and copies fill a temporary file beside the target and
 * rename it into place, so a reader finds the old or the new content and not a mixture. Text reads
 * pass from ReadBytes through DecodeText and, for lines, SplitLines.
 */
#include "helpers/FileHelper.h"
#include "helpers/EncryptHelper.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "helpers/PathHelper.h"
#include "platform/core/Files.h"
#include "helpers/StringHelper.h"
#include "helpers/TextCodec.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"

namespace fs = std::filesystem;

namespace Quorvel {

namespace {

// Written by WriteAllText and dropped again by DecodeText.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

fs::path ToPath(std::string_view text) { return fs::path(std::string(text)); }

// The error number comes in as an argument so that it is taken before the exception is built,
// which may itself change errno.
[[noreturn]] void ThrowErrno(const char* what, const fs::path& path, int error) {
  throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  // Accepts the negative result of a failed open as well; the caller has to check get() before
  // using it.
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  // Gives up ownership so the caller can close the descriptor and look at the result. Without
  // clearing the member the destructor would close the number again, by then perhaps in use for
  // another file.
  int release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }

 private:
  int m_fd;
};

// A single write may take fewer bytes than offered, so the loop moves on by what was accepted. The
// path serves only the error text.
void WriteAll(int fd, const fs::path& path, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      // Interrupted by a signal before anything was written: the same bytes are tried again.
      if (errno == EINTR) continue;
      ThrowErrno("write", path, errno);
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

// The process id keeps processes apart and the counter keeps calls within one process apart. For
// save.dat in process 41 the first name is .save.dat.tmp-41-0. It lies in the target's own folder
// because a rename does not work across file systems.
std::string TempNameBeside(const fs::path& target) {
  static std::atomic<unsigned long> counter{0};
  return StringHelper::LinkText(".", target.filename().string(), ".tmp-", static_cast<long long>(::getpid()), "-",
                                static_cast<unsigned long long>(counter.fetch_add(1)));
}

// Writes the pieces to a temporary file beside the target and renames it over the target.
void ReplaceFile(const fs::path& target, std::initializer_list<std::string_view> pieces) {
  // A bare file name has no parent, so the temporary file goes to the working directory, where the
  // target is too.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const fs::path temp = folder / TempNameBeside(target);
  // O_EXCL refuses a name that is already taken. A failure here is thrown outside the try block,
  // because a file found under that name is not this call's to delete.
  Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (fd.get() < 0) ThrowErrno("open", target, errno);
  try {
    // The new content keeps the old file's permissions (owner read and write added).
    struct stat old {};
    // With no regular file at the target, the new one keeps the mode from open, 0666 reduced by
    // the process umask.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
      if (::fchmod(fd.get(), (old.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0) ThrowErrno("chmod", target, errno);
    }
    for (std::string_view piece : pieces) WriteAll(fd.get(), temp, piece.data(), piece.size());
    // The content is synced before the rename; the other way round, a crash could leave the
    // target's name on a file whose data never reached the disk.
    if (!platform::files::syncFile(fd.get(), temp)) ThrowErrno("fsync", target, errno);
    // The result matters because some file systems report a delayed write error only on closing.
    if (::close(fd.release()) != 0) ThrowErrno("close", target, errno);
    if (!platform::files::replaceFile(temp, target)) ThrowErrno("rename", target, errno);
  } catch (...) {
    // Cleaning up with an error code keeps a second failure from replacing the exception being
    // passed on.
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
}

// Only changes the view, with no copy and no look at the encoding, so that ReplaceFile can take
// bytes and text alike.
std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Copies the source to a temporary file beside the destination and renames it into place, so
// an existing destination (the source itself included) is never lost on a failure.
void ReplaceWithCopy(const fs::path& source, const fs::path& destination) {
  const fs::path folder = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
  const fs::path temp = folder / TempNameBeside(destination);
  try {
    // The whole content is copied before the destination is touched, which is why source and
    // destination may be the same file.
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing);
    // The copy can take over a read-only mode from the source; owner read and write are added so
    // it can be changed later.
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    fs::rename(temp, destination);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
}

// Makes an existing file owner readable and writable again (the "normal" attributes).
void ClearAttributes(const fs::path& path) {
  // A missing path or a directory is passed over quietly, but a failing permission change on an
  // existing file throws.
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  }
}

// Follows links, so a link to nothing counts as absent, and so does a path that cannot be
// examined.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// True for anything that exists and is no directory, so pipes and devices count as files here.
bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

// Reads an open file: straight into the result up to the size the file says it has, then, for a
// file that is not a regular one or tells no size, on in steps to its end.
Bytes ReadOpenBytes(const Descriptor& fd, const fs::path& path) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) ThrowErrno("stat", path, errno);
  // Opening a directory for reading succeeds, so it is refused here, before its reported size is
  // used for the buffer.
  if (S_ISDIR(info.st_mode)) ThrowErrno("read", path, EISDIR);
  // Retries interrupted reads, so a result of 0 means the end of the file and nothing else.
  auto readSome = [&](uint8_t* into, std::size_t room) {
    while (true) {
      const ssize_t got = ::read(fd.get(), into, room);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) ThrowErrno("read", path, errno);
    }
  };
  // The reported size is only a first guess. A file under /proc reports 0, which skips the first
  // loop and leaves the reading to the stepwise loop at the end.
  Bytes bytes(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t got = readSome(bytes.data() + done, bytes.size() - done);
    if (got == 0) break;
    done += got;
  }
  if (done < bytes.size()) {
    bytes.resize(done);  // the file ended early
    return bytes;
  }
  // A regular file is read to the size it had when opened (files are replaced whole, by rename,
  // so the open file keeps that size); only a file that tells no size is read on to its end.
  if (S_ISREG(info.st_mode) && !bytes.empty()) return bytes;
  // An empty regular file gets this far too; the first read then returns 0 and the result stays
  // empty.
  uint8_t buffer[65536];
  while (const std::size_t got = readSome(buffer, sizeof(buffer))) bytes.insert(bytes.end(), buffer, buffer + got);
  return bytes;
}

Bytes ReadBytes(const fs::path& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) ThrowErrno("open", path, errno);
  return ReadOpenBytes(fd, path);
}

// Bytes as text: a byte-order mark selects UTF-8, UTF-16 or UTF-32 (and is dropped); otherwise
// UTF-8. Malformed sequences become replacement characters.
std::string DecodeText(const Bytes& bytes) {
  const std::size_t n = bytes.size();
  auto starts = [&](std::initializer_list<uint8_t> mark) {
    if (n < mark.size()) return false;
    std::size_t i = 0;
    for (uint8_t b : mark) {
      if (bytes[i++] != b) return false;
    }
    return true;
  };
  // UTF-32 has to be tested before UTF-16: the little-endian UTF-16 mark FF FE is also the
  // beginning of the UTF-32 mark FF FE 00 00.
  if (starts({0xFF, 0xFE, 0x00, 0x00}) || starts({0x00, 0x00, 0xFE, 0xFF})) {
    const bool little = bytes[0] == 0xFF;
    icu::UnicodeString text;
    // Starts behind the four-byte mark; one to three bytes left over at the end are dropped.
    for (std::size_t i = 4; i + 3 < n; i += 4) {
      // The top byte is made unsigned before it moves up 24 bits, since as an int it could run
      // into the sign bit. Little-endian 41 00 00 00 gives 0x41, the letter A.
      const uint32_t c = little ? (bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24)
                                : (static_cast<uint32_t>(bytes[i]) << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 | bytes[i + 3]);
      // Surrogates and values above 0x10FFFF are not characters and become U+FFFD.
      text.append(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) ? static_cast<UChar32>(c) : 0xFFFD);
    }
    std::string out;
    text.toUTF8String(out);
    return out;
  }
  if (starts({0xFF, 0xFE}) || starts({0xFE, 0xFF})) {
    const bool little = bytes[0] == 0xFF;
    std::u16string units;
    units.reserve(n / 2);
    // Units are only assembled here, surrogate pairs included, and FromUtf16 receives them as they
    // are. An odd last byte is dropped.
    for (std::size_t i = 2; i + 1 < n; i += 2) {
      units.push_back(static_cast<char16_t>(little ? (bytes[i] | bytes[i + 1] << 8) : (bytes[i] << 8 | bytes[i + 1])));
    }
    return TextCodec::FromUtf16(units);
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), n);
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  return TextCodec::SanitizeUtf8(text);
}

// Lines split at "\r\n", "\r" and "\n"; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Steps over the second half of "\r\n", which would otherwise count as a further, empty line.
    // "a\r\n\nb" gives "a", an empty line and "b"; "a\n" gives just "a", and an empty text gives
    // no lines.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// O_APPEND puts each write at the current end of the file. Unlike ReplaceFile this changes the
// file in place, so a failure midway leaves part of the data behind. The file is created when
// missing, its folder is not.
void AppendToFile(const fs::path& path, const uint8_t* data, std::size_t size) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
  if (fd.get() < 0) ThrowErrno("open", path, errno);
  WriteAll(fd.get(), path, data, size);
  if (::close(fd.release()) != 0) ThrowErrno("close", path, errno);
}

// Moves a file; across file systems it copies and deletes. With noReplace an existing
// destination makes the move fail.
void MoveFile(const fs::path& source, const fs::path& destination, bool noReplace) {
  if (noReplace) {
    // Tests for an existing destination and renames in one step of the kernel, leaving no gap in
    // which another file could appear.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) return;
    const int error = errno;
    // These three errors mean that the paths lie on different file systems or that the flag is not
    // supported; the move then goes on by other means. Anything else, an existing destination
    // included, is final.
    if (error != EXDEV && error != EINVAL && error != ENOSYS) ThrowErrno("rename", destination, error);
    // Exists follows links and would overlook one that points at nothing, so the link itself is
    // looked at too.
    if (Exists(destination) || fs::is_symlink(fs::symlink_status(destination))) {
      ThrowErrno("rename", destination, EEXIST);
    }
    std::error_code ec;
    fs::rename(source, destination, ec);
    if (!ec) return;
    if (ec.value() != EXDEV) throw fs::filesystem_error("rename", source, destination, ec);
  } else {
    std::error_code ec;
    fs::rename(source, destination, ec);
    if (!ec) return;
    if (ec.value() != EXDEV) throw fs::filesystem_error("rename", source, destination, ec);
  }
  // Reached only when the file systems differ. The source goes after the copy has its final name,
  // so a failure leaves at least one whole file.
  ReplaceWithCopy(source, destination);
  fs::remove(source);
}

// Compares the files themselves and not the spelling of the paths, so "a/../b" matches "b". An
// error, such as a missing file, counts as different.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

int64_t TreeSize(const fs::path& folder) {
  int64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Looks at the entry without following links. Linked folders are neither entered nor counted,
    // so a link back to a parent cannot cause endless recursion.
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(status)) {
      total += TreeSize(it->path());
    } else if (fs::is_regular_file(status)) {
      const auto size = fs::file_size(it->path(), ec);
      if (!ec) total += static_cast<int64_t>(size);
      // A file that vanished between listing and measuring is skipped; with the error left
      // standing, the loop condition would end the count. An error of the listing itself does end
      // it, and the sum so far is returned.
      ec.clear();
    }
  }
  return total;
}

void DeleteTree(const fs::path& folder) {
  const fs::file_status status = fs::symlink_status(folder);
  if (fs::is_symlink(status)) {
    fs::remove(folder);  // a link goes as a link; what it points at stays
    return;
  }
  // The entries are gathered first and deleted afterwards, because removing files while a
  // directory is being listed may change what the listing shows.
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // A link to a folder is not a directory by this test; it lands among the files and is removed
    // as a link.
    if (fs::is_directory(entry.symlink_status())) {
      folders.push_back(entry.path());
    } else {
      files.push_back(entry.path());
    }
  }
  for (const fs::path& file : files) {
    // Changing permissions follows links, so without this test the file behind a link would be
    // altered.
    if (fs::is_regular_file(fs::symlink_status(file))) {
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    fs::remove(file);
  }
  for (const fs::path& sub : folders) DeleteTree(sub);
  // Works only once the folder is empty. An exception from any earlier step leaves the tree partly
  // deleted.
  fs::remove(folder);
}


// Runs the body at once and returns its result, or logs failure, path, separator and reason in one
// line and returns onFailure. The return type is taken from onFailure, so callers pass
// std::optional<Bytes>() and not std::nullopt.
template <class Result, class Body>
Result Guard(const char* failure, std::string_view path, const char* separator, Result onFailure, Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    platform::log::error(StringHelper::LinkText(failure, path, separator, e.what()));
  } catch (...) {
    platform::log::error(StringHelper::LinkText(failure, path, separator, "unknown failure"));
  }
  return onFailure;
}

}  // namespace

// ---- Safe operations --------------------------------------------------------------------------

bool FileHelper::SafeWriteAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
  if (path.empty()) return false;
  return Guard("SafeWriteAllBytes failed! path = ", path, " with err = ", false, [&] {
    CheckFileAndCreateDirWhenNeeded(path);
    const fs::path target = ToPath(path);
    // Runs before the new content is written. When the write then fails, the old content is still
    // there, but owner read and write may have been added.
    ClearAttributes(target);
    ReplaceFile(target, {AsText(bytes)});
    return true;
  });
}

bool FileHelper::SafeWriteAllLines(std::string_view path, std::span<const std::string> lines) {
  if (path.empty()) return false;
  return Guard("SafeWriteAllLines failed! path = ", path, " with err = ", false, [&] {
    CheckFileAndCreateDirWhenNeeded(path);
    const fs::path target = ToPath(path);
    ClearAttributes(target);
    // The joined text is a temporary that lives until the end of this statement, long enough for
    // the view ReplaceFile receives.
    ReplaceFile(target, {StringHelper::LinkTextWithEndString("\n", lines)});
    return true;
  });
}

// Writes the text without a byte-order mark, unlike WriteAllText; programs that compare or hash
// the files will see the difference.
bool FileHelper::SafeWriteAllText(std::string_view path, std::string_view text) {
  if (path.empty()) return false;
  return Guard("SafeWriteAllText failed! path = ", path, " with err = ", false, [&] {
    CheckFileAndCreateDirWhenNeeded(path);
    const fs::path target = ToPath(path);
    ClearAttributes(target);
    ReplaceFile(target, {text});
    return true;
  });
}

std::optional<Bytes> FileHelper::SafeReadAllBytes(std::string_view path) {
  if (path.empty()) return std::nullopt;
  const fs::path target = ToPath(path);
  // Opened at once (no look first): a file that is not there is no failure, only no bytes.
  Descriptor fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  // An absent file gives no bytes and no log line. Other reasons for a failed open go on to the
  // guarded part.
  if (fd.get() < 0 && (errno == ENOENT || !Exists(target))) return std::nullopt;
  return Guard("SafeReadAllBytes failed! path = ", path, " with err = ", std::optional<Bytes>(), [&] {
    // Opens a second time inside the guard, so that a lasting failure throws with a fresh error
    // number and is logged; the Exists check may have overwritten the first one.
    if (fd.get() < 0) return std::optional<Bytes>(ReadBytes(target));
    return std::optional<Bytes>(ReadOpenBytes(fd, target));
  });
}

std::optional<std::vector<std::string>> FileHelper::SafeReadAllLines(std::string_view path) {
  using Lines = std::optional<std::vector<std::string>>;
  // No value without a log line means there is no such file, while an empty file gives an empty
  // list.
  if (path.empty() || !Exists(ToPath(path))) return std::nullopt;
  return Guard("SafeReadAllLines failed! path = ", path, " with err = ", Lines(), [&] {
    const fs::path target = ToPath(path);
    return Lines(SplitLines(DecodeText(ReadBytes(target))));
  });
}

std::optional<std::string> FileHelper::SafeReadAllText(std::string_view path) {
  if (path.empty() || !Exists(ToPath(path))) return std::nullopt;
  return Guard("SafeReadAllText failed! path = ", path, " with err = ", std::optional<std::string>(), [&] {
    const fs::path target = ToPath(path);
    return std::optional<std::string>(DecodeText(ReadBytes(target)));
  });
}

// The result tells whether the path is free of a file afterwards, so an empty path, nothing there
// and a directory all give true.
bool FileHelper::SafeDeleteFile(std::string_view path) {
  return Guard("SafeDeleteFile failed! path = ", path, " with err: ", false, [&] {
    if (path.empty()) return true;
    const fs::path target = ToPath(path);
    // Looks at the link itself, so a link to nothing is found and deleted too.
    const fs::file_status status = fs::symlink_status(target);
    if (!fs::exists(status) || fs::is_directory(status)) return true;  // no file there
    ClearAttributes(target);
    fs::remove(target);
    return true;
  });
}

bool FileHelper::SafeDeleteDir(std::string_view folder) {
  return Guard("SafeDeleteDir failed! path = ", folder, " with err: ", false, [&] {
    // A path that is no directory is left alone and counts as success.
    if (!folder.empty() && PathHelper::IsDirectory(folder)) DeleteDirectory(folder);
    return true;
  });
}

bool FileHelper::SafeClearDir(std::string_view folder) {
  if (folder.empty()) return true;
  return Guard("SafeClearDir failed! path = ", folder, " with err = ", false, [&] {
    if (PathHelper::IsDirectory(folder)) DeleteDirectory(folder);
    // Creates the folder whether or not it existed, so success leaves an empty folder. It is a new
    // one and does not keep the permissions of the old.
    fs::create_directories(ToPath(folder));
    return true;
  });
}

bool FileHelper::SafeRenameFile(std::string_view source, std::string_view destination) {
  if (source.empty()) return false;
  return Guard("SafeRenameFile failed! path = ", source, " with err: ", false, [&] {
    const fs::path from = ToPath(source);
    // A missing source counts as done, so true does not prove that the destination exists.
    if (!Exists(from)) return true;
    ClearAttributes(from);
    // Refuses to replace: an existing destination is logged as a failure and the source stays
    // where it is. The destination's folder is not created here.
    MoveFile(from, ToPath(destination), true);
    return true;
  });
}

// Has its own try block because its log line names two paths and Guard takes one.
bool FileHelper::SafeCopyFile(std::string_view from, std::string_view to) {
  if (from.empty() || !IsFile(ToPath(from))) return false;
  try {
    CheckFileAndCreateDirWhenNeeded(to);
    const fs::path destination = ToPath(to);
    ClearAttributes(destination);
    ReplaceWithCopy(ToPath(from), destination);
    return true;
  } catch (const std::exception& e) {
    platform::log::error(
        StringHelper::LinkText("SafeCopyFile failed! formFile = ", from, ", toFile = ", to, ", with err = ", e.what()));
  }
  return false;
}

// ---- Sizes and folders ----------------------------------------------------------------------

int64_t FileHelper::GetFileLength(std::string_view path) {
  std::error_code ec;
  const fs::path target = ToPath(path);
  // Returns 0 for a missing, an unreadable and an empty file alike, so the result cannot be used
  // to test for existence.
  if (path.empty() || !fs::is_regular_file(target, ec)) return 0;
  const auto size = fs::file_size(target, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

int64_t FileHelper::GetDirectoryLength(std::string_view folder) {
  if (!PathHelper::IsDirectory(folder)) return 0;
  return TreeSize(ToPath(folder));
}

// Throws when the folder cannot be made, for example because a file has its name. The Safe
// operations therefore call it inside their guard, while the plain ones pass the exception on.
void FileHelper::CheckFileAndCreateDirWhenNeeded(std::string_view filePath) {
  if (filePath.empty()) return;
  const fs::path parent = ToPath(filePath).parent_path();
  if (parent.empty()) return;
  if (!fs::is_directory(parent)) fs::create_directories(parent);
}

void FileHelper::CheckDirAndCreateWhenNeeded(std::string_view folder) {
  if (folder.empty()) return;
  const fs::path path = ToPath(folder);
  if (!fs::is_directory(path)) fs::create_directories(path);
}

// Throws for a missing folder, unlike SafeDeleteDir, which looks first.
void FileHelper::DeleteDirectory(std::string_view folder) { DeleteTree(ToPath(folder)); }

// An empty text stands for every kind of failure. An empty file is not one: it has a digest like
// any other. The content is hashed in steps of 64 KiB, so large files need no more memory than
// small ones.
std::string FileHelper::GenMd5Str(std::string_view filePath) {
  try {
    const fs::path path = ToPath(filePath);
    if (filePath.empty() || !IsFile(path)) return {};
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return {};
    uint8_t buffer[65536];
    while (true) {
      const ssize_t got = ::read(fd.get(), buffer, sizeof(buffer));
      if (got < 0) {
        if (errno == EINTR) continue;
        return {};
      }
      if (got == 0) break;
      if (EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(got)) != 1) return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1) return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
      // High half of the byte first: 0x3A becomes "3A". The 16 bytes of an MD5 give 32 upper-case
      // characters, so compare against upper-case text.
      hex.push_back(kDigits[digest[i] >> 4]);
      hex.push_back(kDigits[digest[i] & 0x0F]);
    }
    return hex;
  } catch (...) {
    return {};
  }
}

// ---- Plain operations -----------------------------------------------------------------------

std::optional<Bytes> FileHelper::ReadAllBytes(std::string_view path) {
  const fs::path target = ToPath(path);
  // Only a missing file gives no value; one that exists but cannot be read throws.
  if (path.empty() || !Exists(target)) return std::nullopt;
  return ReadBytes(target);
}

std::optional<std::vector<std::string>> FileHelper::ReadAllLines(std::string_view path) {
  const fs::path target = ToPath(path);
  if (path.empty() || !Exists(target)) return std::nullopt;
  return SplitLines(DecodeText(ReadBytes(target)));
}

std::string FileHelper::ReadFileAllText(std::string_view path) {
  const fs::path target = ToPath(path);
  // Passes the parent folder to DirectoryCreate before reading. A missing file is not an empty
  // result here, as it is in ReadAllLines, but an exception from ReadBytes.
  if (target.has_parent_path()) PathHelper::DirectoryCreate(target.parent_path().string(), true);
  return DecodeText(ReadBytes(target));
}

void FileHelper::WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
  CheckFileAndCreateDirWhenNeeded(path);
  ReplaceFile(ToPath(path), {AsText(bytes)});
}

void FileHelper::WriteAllText(std::string_view path, std::string_view text) {
  CheckFileAndCreateDirWhenNeeded(path);
  // Mark and text are written as two pieces, which saves joining them in memory.
  ReplaceFile(ToPath(path), {kUtf8Bom, text});
}

void FileHelper::WriteAllLines(std::string_view path, std::span<const std::string> lines) {
  const std::string text = StringHelper::LinkTextWithEndString("\n", lines);
  CheckFileAndCreateDirWhenNeeded(path);
  ReplaceFile(ToPath(path), {text});
}

void FileHelper::AppendAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
  AppendToFile(ToPath(path), bytes.data(), bytes.size());
}

void FileHelper::AppendBytes(std::string_view path, std::span<const uint8_t> bytes, int offset, int count) {
  // Negative values are turned away before the casts below, which would make them enormous.
  if (offset < 0 || count < 0) return;
  // Two non-negative ints cannot overflow the sum in size_t. With 10 bytes, offset 4 and count 6
  // are written; count 7 is ignored without an error.
  if (static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > bytes.size()) return;
  AppendToFile(ToPath(path), bytes.data() + offset, static_cast<std::size_t>(count));
}

void FileHelper::InternalCopyTo(std::istream& source, std::ostream& destination, int bufferSize) {
  if (bufferSize < 1) throw std::invalid_argument("InternalCopyTo needs a buffer of at least one byte");
  std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
  while (true) {
    source.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last, short read puts the stream into a failed state although it delivered data, so the
    // count decides and not the state. With a buffer of 400, 1000 bytes arrive as 400, 400, 200
    // and then 0.
    const std::streamsize got = source.gcount();
    if (got <= 0) break;
    destination.write(buffer.data(), got);
    if (!destination) throw std::runtime_error("InternalCopyTo could not write to the destination");
  }
  // Reaching the end sets the fail flag as well; only the bad flag tells a real read error.
  if (source.bad()) throw std::runtime_error("InternalCopyTo could not read the source");
}

void FileHelper::FileCopy(std::string_view source, std::string_view destination) {
  const fs::path from = ToPath(source);
  if (!IsFile(from)) return;
  CheckFileAndCreateDirWhenNeeded(destination);
  const fs::path to = ToPath(destination);
  if (SameFile(from, to)) return;
  ReplaceWithCopy(from, to);
}

void FileHelper::FileMove(std::string_view source, std::string_view destination) {
  const fs::path from = ToPath(source);
  const fs::path to = ToPath(destination);
  // A destination without a folder part is ignored, so even a file in the working directory has to
  // be addressed with one.
  if (!IsFile(from) || !to.has_parent_path()) return;
  CheckFileAndCreateDirWhenNeeded(destination);
  if (SameFile(from, to)) return;
  // An existing destination is replaced here, in contrast to SafeRenameFile.
  MoveFile(from, to, false);
}

void FileHelper::FileRename(std::string_view path, std::string_view newFileName) {
  const fs::path from = ToPath(path);
  if (!IsFile(from)) return;
  const std::string oldName = from.filename().string();
  if (oldName.empty() || oldName == newFileName) return;
  // A separator or a dot name would move the file to another folder. The check comes after the one
  // for existence, so a bad name for a missing file raises nothing.
  if (newFileName.empty() || newFileName == "." || newFileName == ".." ||
      newFileName.find_first_of("/\\") != std::string_view::npos) {
    throw std::invalid_argument(StringHelper::LinkText("FileRename needs a plain file name, got '", newFileName, "'"));
  }
  FileMove(path, (from.parent_path() / std::string(newFileName)).string());
}

void FileHelper::FileReplaceContent(std::string_view path, std::string_view oldText, std::string_view newText) {
  // An empty new text does nothing, so this cannot be used to cut text out. An empty old text
  // would match at each position without end.
  if (!IsFile(ToPath(path)) || oldText.empty() || newText.empty()) return;
  std::string text = ReadFileAllText(path);
  if (text.empty()) return;
  std::size_t at = 0;
  while ((at = text.find(oldText, at)) != std::string::npos) {
    text.replace(at, oldText.size(), newText);
    // Goes on behind the inserted text. Replacing "a" by "aa" in "ba" gives "baa" and stops, where
    // a search from the same place would find its own insertion again.
    at += newText.size();
  }
  // The file is rewritten even without a match, as UTF-8 with a byte-order mark, whatever encoding
  // it was read in.
  WriteAllText(path, text);
}

void FileHelper::FileDelete(std::string_view path) {
  const fs::path target = ToPath(path);
  if (IsFile(target)) fs::remove(target);
}

void FileHelper::DeleteAssetFile(std::string_view path) {
  const fs::path target = ToPath(path);
  if (!IsFile(target)) return;
  fs::remove(target);
  std::string meta(path);
  const std::size_t separator = meta.find_last_of("/\\");
  const std::size_t point = meta.rfind('.');
  // Cuts the extension only when the dot belongs to the last part of the path: "art/icon.png"
  // leads to "art/icon.meta", and "a.b/icon" to "a.b/icon.meta".
  if (point != std::string::npos && (separator == std::string::npos || point > separator)) meta.resize(point);
  meta += ".meta";
  FileDelete(meta);
  const std::string folder = target.parent_path().string();
  // Comes last because the folder can be empty only after both files are gone.
  if (!folder.empty() && PathHelper::IsEmptyDirectory(folder)) PathHelper::DeleteAssetDirectory(folder);
}

std::string FileHelper::GetTempFileName() {
  const std::string folder = PathHelper::TemporaryCachePath();
  fs::create_directories(ToPath(folder));
  std::string pattern = PathHelper::CombinePath({folder, "tmpXXXXXX"});
  // mkstemp writes the chosen name over the X characters, so it needs a changeable buffer ending
  // in a zero byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) ThrowErrno("mkstemp", ToPath(pattern), errno);
  ::close(fd);
  // The file already exists, empty, which reserves the name; the caller has to delete it.
  return std::string(name.data());
}

// ---- Why a write failed -----------------------------------------------------------------------

FileHelper::DiskFault FileHelper::DiskFaultOf(std::string_view failureText) {
  const auto says = [failureText](int error) {
    return failureText.find(std::generic_category().message(error)) != std::string_view::npos;
  };
  if (says(ENOSPC) || says(EDQUOT) || says(EFBIG)) return DiskFault::Full;
  if (says(EROFS) || says(EACCES) || says(EPERM)) return DiskFault::ReadOnly;
  return DiskFault::None;
}

// ---- Objects as bytes -------------------------------------------------------------------------

std::optional<Bytes> FileHelper::ObjectToBytes(const nlohmann::json& object, std::string_view key, std::string_view iv) {
  Bytes bytes;
  try {
    bytes = nlohmann::json::to_cbor(object);
  } catch (const std::exception& e) {
    platform::log::error(StringHelper::LinkText("ObjectToBytes failed! ", e.what()));
    return std::nullopt;
  }
  // The reader has to make the same choice: bytes stored without a key or IV are plain CBOR and
  // must be read back without one.
  if (key.empty() || iv.empty()) return bytes;
  return EncryptHelper::AesEncrypt(bytes, key, iv);
}

namespace {

// Walks the bytes' structure without building it and stops once containers nest deeper than
// FileHelper::kMaxObjectDepth: the decoder descends one call per level, so bytes of nothing but
// opening brackets would otherwise exhaust the stack before they are found malformed.
class NestingLimit {
 public:
  using json = nlohmann::json;
  // Returning true lets the walk continue. Single values add no depth, so only the callbacks for
  // containers count.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool string(json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool start_object(std::size_t) { return Enter(); }
  bool key(json::string_t&) { return true; }
  bool end_object() { return Leave(); }
  bool start_array(std::size_t) { return Enter(); }
  bool end_array() { return Leave(); }
  // Malformed bytes just end the walk with tooDeep still false; the decoder that runs next reports
  // them.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  bool tooDeep() const { return m_tooDeep; }

 private:
  bool Enter() {
    // Counts before comparing, so a container at exactly the permitted depth passes and the next
    // one inside it stops the walk.
    if (++m_depth <= FileHelper::kMaxObjectDepth) return true;
    m_tooDeep = true;
    return false;
  }
  bool Leave() {
    --m_depth;
    return true;
  }
  std::size_t m_depth = 0;
  bool m_tooDeep = false;
};

}  // namespace

std::optional<nlohmann::json> FileHelper::BytesToObject(std::span<const uint8_t> bytes, std::string_view key,
                                                        std::string_view iv) {
  std::optional<Bytes> plain;
  if (!key.empty() && !iv.empty()) {
    // AesDecrypt has logged the reason by the time it returns nothing; the line below adds which
    // operation failed.
    plain = EncryptHelper::AesDecrypt(Bytes(bytes.begin(), bytes.end()), key, iv);
    if (!plain) {
      platform::log::error("BytesToObject failed! the bytes do not decrypt");
      return std::nullopt;
    }
  } else {
    plain = Bytes(bytes.begin(), bytes.end());
  }
  // The JSON library throws on some malformed input (a length beyond what a container can hold)
  // even when asked not to, and may run out of memory: neither may leave this function.
  try {
    NestingLimit limit;
    // Has to run before from_cbor, which is the call that needs protection from deep nesting. The
    // return value is not needed, since tooDeep separates the one case that matters here.
    nlohmann::json::sax_parse(*plain, &limit, nlohmann::json::input_format_t::cbor, true);
    if (limit.tooDeep()) {
      platform::log::error("BytesToObject failed! the bytes hold no object: containers nest deeper than " +
                           std::to_string(kMaxObjectDepth) + " levels");
      return std::nullopt;
    }
    // The arguments ask for strict reading without exceptions: bytes left over after the object
    // make the input malformed, and malformed input comes back as a discarded value.
    nlohmann::json object = nlohmann::json::from_cbor(*plain, true, false);
    if (object.is_discarded()) {
      platform::log::error("BytesToObject failed! the bytes hold no object");
      return std::nullopt;
    }
    // A stored CBOR null comes back as a JSON null inside the optional, which is different from
    // the empty optional of a failure.
    return object;
  } catch (const std::exception& e) {
    platform::log::error(
        StringHelper::LinkText("BytesToObject failed! the bytes hold no object: ", platform::log::printable(e.what())));
  } catch (...) {
    platform::log::error("BytesToObject failed! the bytes hold no object");
  }
  return std::nullopt;
}

}  // namespace Quorvel
