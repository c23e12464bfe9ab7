// What the testers' tools add to a world in a debuggable build: their forms in the component
// factory and the pages of the framework's debugger window. A release build has no debug tools
// and does not call it.
//
//   #if QUORVEL_DEBUG_TOOLS
//   RegisterDebugPieces(platform::ComponentRegistry::global());
//   #endif
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Quorvel {

void RegisterDebugPieces(platform::ComponentRegistry& registry);

}  // namespace Quorvel
