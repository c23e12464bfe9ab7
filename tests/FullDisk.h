// A full disk for one scope, also for the super-user: the process may not grow any regular file
// beyond a few bytes (the file-size limit), so a write of more fails with EFBIG as it would on a
// full file system. The signal that such a write raises is ignored meanwhile. Only regular files
// are limited: pipes and terminals (the test output) are not.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace testsupport {

class FullDisk {
 public:
  explicit FullDisk(std::size_t roomBytes = 4) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_old;
    limited.rlim_cur = static_cast<rlim_t>(roomBytes);
    m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    ::signal(SIGXFSZ, m_oldSignal);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // False when the limit could not be set (the test cannot show anything then).
  bool active() const { return m_active; }

 private:
  rlimit m_old{};
  void (*m_oldSignal)(int) = SIG_DFL;
  bool m_active = false;
};

}  // namespace testsupport
