/*
 * Checks which source wins when the data and asset folders are looked up: an override set in code,
 * then the program's own environment variable, then the defaults. The tests change real process
 * variables through Environment, which restores them when it goes out of scope.
 */
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace paths = platform::paths;

// Sets environment variables for a test and puts the old values back.
class Environment {
 public:
  void set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first set of a name saves the old value. When a test sets the same variable twice,
    // the second call must not record the first test value as the original.
    if (!m_saved.count(name)) {
      const char* old = std::getenv(name.c_str());
      m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  ~Environment() {
    for (const auto& [name, value] : m_saved) {
      // An empty optional means the variable did not exist before, so it is removed rather than
      // set to an empty text.
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(Paths, PersistentDataPathPrecedence) {
  using Var = std::optional<std::string>;
  struct Case {
    const char* name;
    Var dataDir, xdg, home;
    const char* expected;
  };
  const Case cases[] = {
      {"home only", std::nullopt, std::nullopt, "/home/r", "/home/r/.local/share/quorvel"},
      {"xdg", std::nullopt, "/x/data", "/home/r", "/x/data/quorvel"},
      {"relative xdg is ignored", std::nullopt, "rel/data", "/home/r",
       "/home/r/.local/share/quorvel"},
      {"empty xdg is ignored", std::nullopt, "", "/home/r", "/home/r/.local/share/quorvel"},
      {"variable wins", "/custom/place", "/x/data", "/home/r", "/custom/place"},
      {"empty variable is ignored", "", "/x/data", "/home/r", "/x/data/quorvel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created inside the loop, so each case starts from the original variables.
    Environment env;
    env.set("QUORVEL_DATA_DIR", c.dataDir);
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    EXPECT_EQ(paths::persistentDataPath(), fs::path(c.expected));
  }
  Environment env;
  env.set("QUORVEL_DATA_DIR", "/custom/place");
  paths::setPersistentDataPathOverride("/test/override");
  EXPECT_EQ(paths::persistentDataPath(), fs::path("/test/override"));
  // An empty path removes the override, and the variable counts again.
  paths::setPersistentDataPathOverride({});
  EXPECT_EQ(paths::persistentDataPath(), fs::path("/custom/place"));
  env.set("QUORVEL_DATA_DIR", "relative/data");
  // A relative path in this variable is resolved against the working directory, whereas a relative
  // XDG_DATA_HOME is ignored.
  EXPECT_EQ(paths::persistentDataPath(), fs::current_path() / "relative/data");
}

TEST(Paths, PackagePathIsTheSourceTreesAssetsUnlessOverridden) {
  Environment env;
  // Cleared first, so a value from the developer's shell cannot decide the default.
  env.set("QUORVEL_ASSETS_DIR", std::nullopt);
  // Both sides are normalised, so links or dot segments in either spelling do not matter.
  EXPECT_EQ(fs::weakly_canonical(paths::packagePath()),
            fs::weakly_canonical(fs::path(QUORVEL_TEST_SOURCE_DIR) / "assets"));
  env.set("QUORVEL_ASSETS_DIR", "/opt/quorvel/assets");
  EXPECT_EQ(paths::packagePath(), fs::path("/opt/quorvel/assets"));
  paths::setPackagePathOverride("/test/assets");
  EXPECT_EQ(paths::packagePath(), fs::path("/test/assets"));
  paths::setPackagePathOverride({});
  EXPECT_EQ(paths::packagePath(), fs::path("/opt/quorvel/assets"));
}

}  // namespace
