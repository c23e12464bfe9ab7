// What the testers' tools add to a world in a debuggable build: their forms in the component
// factory, the pages of the framework's debugger window and the native bridge's stand-in device
// id. A release build has no debug tools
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
// The native bridge reads and writes the testers' stand-in device id through the debug switches
// (part of RegisterDebugPieces; alone for a world that has no other tool).
void RegisterTestDeviceId();

}  // namespace Quorvel
