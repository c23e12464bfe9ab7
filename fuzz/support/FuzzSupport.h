// What the fuzz targets share: a quiet log (the decoders log every refusal, which would drown
// the fuzzer's own output and slow it down), a scratch folder of the process that is removed at
// exit, and a cap on the size of the files a target writes.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace fuzzsupport {

inline void quietLog() { platform::log::setConsoleEnabled(false); }

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// A folder of its own under the system's temporary folder, made on first use and removed with
// everything in it when the process ends.
class ScratchFolder {
 public:
  static const std::filesystem::path& path() {
    static ScratchFolder folder;
    return folder.m_path;
  }

  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  ScratchFolder() {
    m_path = std::filesystem::temp_directory_path() / ("quorvel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_path);
  }
  std::filesystem::path m_path;
};

// The fuzzer installs its own handler of the file-size signal once it has started (after the
// target's initialisation), which would end the run as a crash: ignored again from inside the
// first input, a write beyond the limit fails with an error as on a full disk.
inline void ignoreFileSizeSignal() {
  static const bool done = [] {
    ::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)done;
}

// Files the process writes stop growing at this size (a write beyond it fails, as on a full
// disk), so that a small input that decodes to a huge output cannot fill the disk.
inline void limitFileSizes(std::size_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace fuzzsupport
