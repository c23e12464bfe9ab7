// Configuration values as the start-up procedures read them.
#pragma once

#include <string_view>

namespace Quorvel {

class StartupComponents {
 public:
  // An integer configuration value; the fallback (logged) when it is missing.
  static int GetConfigInt(std::string_view key, int fallback);
};

}  // namespace Quorvel
