/*
 * Does the file work under the stores and logs with system calls. writeFileAtomically goes through
 * a temporary file, syncFile and replaceFile; those two count each attempt, but pass only
 * successful ones to the recorder's list, if there is one. The counters are atomic and the list
 * has its own mutex, so writers on several threads can share them.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

namespace platform::files {

namespace fs = std::filesystem;

namespace {
std::atomic<std::uint64_t> g_renames{0};
std::atomic<std::uint64_t> g_flushes{0};

// Reads errno, so it must run before any call that could change it, such as the close and unlink
// of a clean-up.
std::string errnoText(const char* what, const fs::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}
}  // namespace

DurableWrites durableWrites() { return DurableWrites{g_renames.load(), g_flushes.load()}; }
void countRename() { g_renames.fetch_add(1, std::memory_order_relaxed); }
void countFlush() { g_flushes.fetch_add(1, std::memory_order_relaxed); }

namespace {
std::mutex g_stepMutex;
std::vector<DurableStep>* g_steps = nullptr;  // while a recorder lives

void record(DurableStep step) {
  std::lock_guard lock(g_stepMutex);
  if (g_steps != nullptr) g_steps->push_back(std::move(step));
}
}  // namespace

DurableStepRecorder::DurableStepRecorder() {
  std::lock_guard lock(g_stepMutex);
  g_steps = new std::vector<DurableStep>();
}

DurableStepRecorder::~DurableStepRecorder() {
  std::lock_guard lock(g_stepMutex);
  delete g_steps;
  g_steps = nullptr;
}

std::vector<DurableStep> DurableStepRecorder::steps() const {
  std::lock_guard lock(g_stepMutex);
  return g_steps != nullptr ? *g_steps : std::vector<DurableStep>();
}

bool syncFile(int fd, const fs::path& path) {
  countFlush();
  if (::fsync(fd) != 0) return false;
  // record may allocate and so change errno; the value is put back after it.
  const int saved = errno;
  record({DurableStep::Kind::Flush, path, {}});
  errno = saved;
  return true;
}

bool replaceFile(const fs::path& from, const fs::path& to) {
  countRename();
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  const int saved = errno;
  record({DurableStep::Kind::Rename, from, to});
  errno = saved;
  return true;
}

ReadResult readWholeFile(const fs::path& file) {
  ReadResult result;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only ENOENT counts as a missing file. One that exists but cannot be opened, say for lack of
    // permission, is Failed, so that a store does not take it for a fresh start.
    result.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Failed;
    if (result.status == ReadResult::Status::Failed) result.error = errnoText("cannot open", file);
    return result;
  }
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadResult::Status::Failed;
      result.error = errnoText("cannot read", file);
      // Drops the part already read so that no caller takes it for the whole file.
      result.text.clear();
      ::close(fd);
      return result;
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  result.status = ReadResult::Status::Ok;
  return result;
}

bool writeFileAtomically(const fs::path& file, std::string_view data, unsigned mode,
                         std::string& error) {
  // Placed in the target's own folder, since rename cannot cross file systems. mkostemp fills in
  // the X's in place and so needs a writable, terminated buffer.
  std::string pattern = file.string() + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // created with mode 0600
  if (fd < 0) {
    error = errnoText("cannot create a temporary file for", file);
    return false;
  }
  const fs::path temporary(name.data());
  auto fail = [&](const char* what) {
    error = errnoText(what, file);
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  };
  // fchmod ignores the umask, and coming before the rename it gives the target its mode from the
  // moment it appears.
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return fail("cannot set the mode of");
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write");
    }
    written += static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename; otherwise a power cut could leave the new name
  // without its contents.
  if (!syncFile(fd, temporary)) return fail("cannot flush");
  // fail is not used from here on, as it would close the descriptor a second time.
  if (::close(fd) != 0) {
    error = errnoText("cannot close", file);
    ::unlink(temporary.c_str());
    return false;
  }
  if (!replaceFile(temporary, file)) {
    error = errnoText("cannot replace", file);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    // The result is not checked: the target is already replaced by now.
    syncFile(dirFd, folder);
    ::close(dirFd);
  }
  return true;
}

bool ensureFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    error = "cannot create the folder " + folder.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

bool ensurePrivateFolder(const fs::path& folder, unsigned mode, std::string& error) {
  if (folder.has_parent_path() && !ensureFolder(folder.parent_path(), error)) return false;
  if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
    error = errnoText("cannot create the folder", folder);
    return false;
  }
  struct stat info {};
  // lstat does not follow a symbolic link, so a link to a folder is refused as not a folder.
  if (::lstat(folder.c_str(), &info) != 0) {
    error = errnoText("cannot inspect the folder", folder);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "not a folder: " + folder.string();
    return false;
  }
  // mkdir applies the umask: asked for 0770 under a umask of 022 it makes 0750, and chmod then
  // sets 0770.
  if ((info.st_mode & 07777) != mode && ::chmod(folder.c_str(), static_cast<mode_t>(mode)) != 0) {
    error = errnoText("cannot set the mode of the folder", folder);
    return false;
  }
  return true;
}

fs::path moveAside(const fs::path& file, std::string_view suffix, std::string& error) {
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    std::string name = file.string();
    name.append(suffix);
    if (n > 0) name.append(1, '.').append(std::to_string(n));
    const fs::path target(name);
    // rename would replace an existing target, so taken names are skipped; symlink_status also
    // counts a dangling link as taken. For a.json and .corrupt the names run a.json.corrupt,
    // a.json.corrupt.1, up to a.json.corrupt.999.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    if (::rename(file.c_str(), target.c_str()) == 0) return target;
    error = errnoText("cannot move aside", file);
    return {};
  }
  error = "no free name to move aside " + file.string();
  return {};
}

}  // namespace platform::files
