// What the loaders add to a world: the shader, texture, sprite, single-asset, all-assets and
// sound loaders, the zip wrapper and the chapter-package downloads, as components of the registry
// in that order. They take the framework's downloads, events and resources, which must exist
// already. The assembly calls it once per session.
//
//   RegisterAssetsPieces(platform::ComponentRegistry::global());
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Quorvel {

void RegisterAssetsPieces(platform::ComponentRegistry& registry);

}  // namespace Quorvel
