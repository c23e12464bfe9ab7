// quorvel-server: the local application server. See --help.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <system_error>

#include "platform/core/Log.h"
#include "server/Server.h"

// Takes the process from its command line to a clean stop: it parses the arguments, prepares the
// database folder, fills in the paths that were not given, starts the server and then sleeps until
// a signal asks it to end. The exit code is 2 for a bad command line, 1 when start-up fails and 0
// after help or a normal stop.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const server::CommandLine line = server::parseCommandLine(args);
  if (line.help) {
    std::cout << server::usageText();
    return 0;
  }
  if (!line.error.empty()) {
    std::cerr << "quorvel-server: " << line.error << "\n\n" << server::usageText();
    return 2;
  }

  // Signals are taken by sigwait below, never by the serving threads.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Blocked before the server exists, because a new thread inherits the mask of its creator. A
  // thread with SIGINT unblocked could take it and end the process before stop() runs.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    const std::filesystem::path dbPath(line.options.databasePath);
    // An in-memory database has no folder, and a bare file name has no parent to create.
    if (line.options.databasePath != ":memory:" && dbPath.has_parent_path()) {
      std::error_code error;
      std::filesystem::create_directories(dbPath.parent_path(), error);
      if (error) {
        std::cerr << "quorvel-server: cannot create " << dbPath.parent_path().string() << ": " << error.message()
                  << "\n";
        return 1;
      }
    }
    server::ServerOptions options = line.options;
    if (options.libraryPath.empty()) {
      std::error_code ignored;
      // Where this link cannot be read the result is empty, and the search starts from the working
      // directory.
      const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
      const auto found = server::findLibraryNear(program.empty() ? std::filesystem::current_path() : program.parent_path());
      if (found.empty()) {
        platform::log::warning("no sample library found beside the program; serving no books (see --library)");
      } else {
        options.libraryPath = found.string();
      }
    }
    if (options.packagesPath.empty()) {
      std::error_code ignored;
      const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
      options.packagesPath =
          server::findPackagesNear(program.empty() ? std::filesystem::current_path() : program.parent_path()).string();
    }
    server::Server srv(options);
    platform::log::info("library " + (options.libraryPath.empty() ? std::string("(none)") : options.libraryPath) +
                        ": " + std::to_string(srv.library().books().size()) + " books");
    if (line.options.databasePath != ":memory:") {
      // The write-ahead log and its index hold the same data as the file itself.
      for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        // Replaces the mode with read and write for the owner alone. Errors are dropped because
        // either companion file may not exist at this moment.
        std::filesystem::permissions(dbPath.string() + suffix,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ignored);
      }
    }
    const int port = srv.start();
    if (port < 0) {
      std::cerr << "quorvel-server: cannot listen on 127.0.0.1:" << line.options.port << "\n";
      return 1;
    }
    // Prints the port start() returned, and endl flushes it, so a program reading through a pipe
    // sees the line at once.
    std::cout << "listening on 127.0.0.1:" << port << std::endl;
    if (line.options.testControl) platform::log::info("test control is on under /__control/");
    int received = 0;
    // Holds the main thread here until SIGINT or SIGTERM arrives; both were blocked above, as
    // sigwait requires.
    sigwait(&signals, &received);
    platform::log::info("stopping");
    srv.stop();
  } catch (const server::DatabaseError& error) {
    std::cerr << "quorvel-server: " << error.what() << "\n";
    return 1;
  } catch (const server::PackagesError& error) {
    std::cerr << "quorvel-server: packages " << error.what() << "\n";
    return 1;
  } catch (const server::LibraryError& error) {
    std::cerr << "quorvel-server: library " << error.what() << "\n";
    return 1;
  }
  return 0;
}
