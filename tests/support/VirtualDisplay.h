// A virtual X server (Debian's xvfb) for the tests and benchmarks that need a real window: it
// starts Xvfb on a display number the server picks itself (so parallel tests never collide),
// points DISPLAY at it for this process, and stops it when it goes.
//
//   support::VirtualDisplay x;
//   ASSERT_TRUE(x.Start()) << x.Error();
//   auto display = platform::render::Display::open({});   // a window on the virtual screen
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

namespace support {

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay() { Stop(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Starts the server and waits until it accepts clients; false (with Error()) when Xvfb is not
  // installed or does not come up within ten seconds.
  bool Start() {
    if (m_Pid > 0) return true;
    int fds[2];
    if (pipe(fds) != 0) return Fail("cannot make a pipe");
    const std::string fd = std::to_string(fds[1]);  // made before the fork: the child only calls exec
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      return Fail("cannot fork");
    }
    if (pid == 0) {
      close(fds[0]);
      // Quiet: Xvfb talks about missing fonts and extensions on every start.
      if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1800x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    m_Pid = pid;
    // Xvfb writes its display number and a line feed once it is ready.
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char c = 0;
    while (std::chrono::steady_clock::now() < end) {
      pollfd ready{fds[0], POLLIN, 0};
      const int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
      if (poll(&ready, 1, std::max(left, 1)) <= 0) continue;
      const ssize_t n = read(fds[0], &c, 1);
      if (n == 1) {
        if (c == '\n') break;
        number += c;
      } else if (n == 0 || (n < 0 && errno != EINTR)) {
        break;
      }
    }
    close(fds[0]);
    if (number.empty() || c != '\n') {
      Stop();
      return Fail("Xvfb did not start (Debian package xvfb; run scripts/setup.sh)");
    }
    m_Display = ":" + number;
    setenv("DISPLAY", m_Display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    return true;
  }

  void Stop() {
    if (m_Pid <= 0) return;
    kill(m_Pid, SIGTERM);
    int status = 0;
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    if (!m_Display.empty()) unsetenv("DISPLAY");
    m_Display.clear();
  }

  const std::string& Display() const { return m_Display; }
  const std::string& Error() const { return m_Error; }

 private:
  bool Fail(std::string why) {
    m_Error = std::move(why);
    return false;
  }
  pid_t m_Pid = -1;
  std::string m_Display;
  std::string m_Error;
};

}  // namespace support
