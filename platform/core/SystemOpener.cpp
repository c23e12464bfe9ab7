#include "platform/core/SystemOpener.h"

#include "platform/core/Log.h"
#include "platform/net/Downloads.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {

bool openWithSystem(const std::string& url) {
  if (!net::DownloadPool::isWebAddress(url)) {
    log::warning("Only web addresses are opened: " + url);
    return false;
  }
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    log::warning("The address could not be opened: " + url);
    return false;
  }
  // A thread of its own waits for the opener, so the frame loop never blocks on it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace platform
