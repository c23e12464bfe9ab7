/*
 * Works out each folder afresh on every call, trying sources in order until one gives a path.
 * Overrides come first and share one mutex, so a change is seen by the next call. Nothing here
 * creates a folder.
 */
#include "platform/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

namespace platform::paths {

namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
fs::path g_dataOverride;
fs::path g_configOverride;
fs::path g_packageOverride;
fs::path g_generatedOverride;

fs::path fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so the caller goes on to its next source.
  if (value == nullptr || *value == '\0') return {};
  std::error_code ec;
  // A relative value is resolved against the working folder at the time of the call; if that
  // fails, it is returned as written.
  fs::path path = fs::absolute(fs::path(value), ec);
  return ec ? fs::path(value) : path;
}

fs::path homeFolder() {
  const char* home = std::getenv("HOME");
  // A relative HOME is passed over in favour of the user database.
  if (home != nullptr && *home == '/') return fs::path(home);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 &&
      result != nullptr && result->pw_dir != nullptr && result->pw_dir[0] == '/') {
    // The entry's strings lie in the local buffer, so the folder is copied into a path before
    // returning.
    return fs::path(result->pw_dir);
  }
  return {};
}

fs::path programFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An empty result makes the search in packagePath end before its first step.
  return ec ? fs::path() : exe.parent_path();
}
}  // namespace

fs::path persistentDataPath() {
  {
    // The inner block releases the lock before the environment and the disk are consulted.
    std::lock_guard lock(g_mutex);
    if (!g_dataOverride.empty()) return g_dataOverride;
  }
  if (fs::path env = fromEnvironment("QUORVEL_DATA_DIR"); !env.empty()) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return fs::path(xdg) / "quorvel";
  }
  if (fs::path home = homeFolder(); !home.empty()) return home / ".local" / "share" / "quorvel";
  std::error_code ec;
  // Last resort without any home: a hidden folder under the working folder.
  return fs::current_path(ec) / ".quorvel";
}

fs::path packagePath() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_packageOverride.empty()) return g_packageOverride;
  }
  if (fs::path env = fromEnvironment("QUORVEL_ASSETS_DIR"); !env.empty()) return env;
  std::error_code ec;
  // The program lives in build/<preset>/... of the source tree; the package is its assets/.
  for (fs::path folder = programFolder(); !folder.empty(); folder = folder.parent_path()) {
    // For a program in /src/build/debug the folders tried are /src/build/debug, /src/build and
    // /src; both markers must be present in the same one.
    if (fs::exists(folder / "CMakePresets.json", ec) && fs::is_directory(folder / "platform", ec)) {
      return folder / "assets";
    }
    // The parent of the root is the root itself, so without this stop the loop would never end.
    if (folder == folder.root_path()) break;
  }
  // A program built outside the source tree uses the package of the tree it was built from;
  // never the working folder, which says nothing about where the reader is.
  return fs::path(QUORVEL_BUILT_PACKAGE_DIR);
}

fs::path generatedPackagePath() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_generatedOverride.empty()) return g_generatedOverride;
  }
  if (fs::path env = fromEnvironment("QUORVEL_GENERATED_ASSETS_DIR"); !env.empty()) return env;
#ifdef QUORVEL_GENERATED_PACKAGE_DIR
  return fs::path(QUORVEL_GENERATED_PACKAGE_DIR);
#else
  // Without a folder set at build time the result is empty, which callers must expect.
  return {};
#endif
}

void setGeneratedPackagePathOverride(const fs::path& path) {
  std::lock_guard lock(g_mutex);
  g_generatedOverride = path;
}

fs::path configPath() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_configOverride.empty()) return g_configOverride;
  }
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    return fs::path(xdg) / "quorvel";
  }
  if (fs::path home = homeFolder(); !home.empty()) return home / ".config" / "quorvel";
  return {};
}

void setConfigPathOverride(const fs::path& path) {
  std::lock_guard lock(g_mutex);
  g_configOverride = path;
}

void setPersistentDataPathOverride(const fs::path& path) {
  std::lock_guard lock(g_mutex);
  g_dataOverride = path;
}

void setPackagePathOverride(const fs::path& path) {
  std::lock_guard lock(g_mutex);
  g_packageOverride = path;
}

}  // namespace platform::paths
