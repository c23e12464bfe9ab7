// What the shell adds to a world: the built-in data and the native bridge, as components of the
// registry. The assembly calls it once per session, in the order of the world's parts.
//
//   RegisterShellPieces(platform::ComponentRegistry::global());
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Quorvel {

void RegisterShellPieces(platform::ComponentRegistry& registry);

}  // namespace Quorvel
