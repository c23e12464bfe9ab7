// The testers' tools of a debuggable build, put into the assembled reader in one place: the
// branch-graph form and the translator's settings. A release build has none of them.
//
//   #if QUORVEL_DEBUG_TOOLS
//   DebugTools::RegisterAll();
//   #endif
#pragma once

namespace Quorvel {

class DebugTools {
 public:
  static void RegisterAll();
};

}  // namespace Quorvel
