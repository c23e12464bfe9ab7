// What the story engine adds to a world: the book data, as a component of the registry. The
// assembly calls it once per session, in the order of the world's parts.
//
//   RegisterStoryPieces(platform::ComponentRegistry::global());
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Quorvel {

void RegisterStoryPieces(platform::ComponentRegistry& registry);

}  // namespace Quorvel
