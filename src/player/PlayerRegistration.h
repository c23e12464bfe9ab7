// What the player state adds to a world: the store purchases, the player, the bag, the red dots
// and the cards, as components of the registry in that order. The player and the cards keep
// their values in the application's stores. The assembly calls it once per session.
//
//   RegisterPlayerPieces(platform::ComponentRegistry::global(), app);
#pragma once

namespace platform {
class Application;
class ComponentRegistry;
}  // namespace platform

namespace Quorvel {

void RegisterPlayerPieces(platform::ComponentRegistry& registry, platform::Application& app);

}  // namespace Quorvel
