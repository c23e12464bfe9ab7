// The local server's options for the benchmarks that run it in-process: a free port, the database
// in the benchmark's own folder, and as many new accounts from this machine as the benchmark makes.
// Every reader a benchmark starts from an empty data folder is a new guest of 127.0.0.1, and
// Google Benchmark runs each benchmark function more than once (to find its iteration count, then
// for each repetition), so the server's own rate for one address (a few at once, then one every
// twenty minutes) would stop a later reader at sign-in. The test servers raise it the same way.
//
//   server::ServerOptions options = bench_server::ReaderOptions(dir.path());   // library and stories
//   options.testControl = true;                                                // what this one needs
//   auto server = std::make_unique<server::Server>(options);
#pragma once

#include "server/Server.h"

#include <filesystem>

namespace bench_server {

// A server with no library, on a database file in `dir`, as it runs for the reader.
inline server::ServerOptions Options(const std::filesystem::path& dir) {
  server::ServerOptions options;
  options.port = 0;
  options.databasePath = (dir / "server.db").string();
  options.rates.newAccounts = {1000, 1};
  return options;
}

#ifdef QUORVEL_STORY_PACKAGES_DIR
// The same with the sample library and the built story packages, for benchmarks that read.
inline server::ServerOptions ReaderOptions(const std::filesystem::path& dir) {
  server::ServerOptions options = Options(dir);
  options.libraryPath = (std::filesystem::path(QUORVEL_TEST_SOURCE_DIR) / "content" / "library").string();
  options.packagesPath = QUORVEL_STORY_PACKAGES_DIR;
  return options;
}
#endif

}  // namespace bench_server
