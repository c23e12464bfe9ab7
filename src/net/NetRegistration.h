// What the request machinery adds to a world: the request transport, as a component of the
// registry. The assembly calls it once per session, in the order of the world's parts.
//
//   RegisterNetPieces(platform::ComponentRegistry::global());
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Quorvel {

void RegisterNetPieces(platform::ComponentRegistry& registry);

}  // namespace Quorvel
