/*
 * Looks up the framework components once, then creates the asset components and hands them those
 * pointers through their constructors. A component that another one takes is created first, which
 * fixes the order of the last two.
 */
#include "assets/AssetsRegistration.h"

#include "assets/AllAssetsLoaderComponent.h"
#include "assets/DownloadResourcesComponent.h"
#include "assets/ShaderLoaderComponent.h"
#include "assets/SingleAssetLoaderComponent.h"
#include "assets/SoundLoaderComponent.h"
#include "assets/SpriteLoaderComponent.h"
#include "assets/TextureLoaderComponent.h"
#include "assets/ZipComponent.h"

#include "platform/framework/Component.h"
#include "platform/framework/Download.h"
#include "platform/framework/Event.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterAssetsPieces(platform::ComponentRegistry& registry) {
  QV_HOOK(registry);
  auto* downloads = registry.get<platform::DownloadComponent>();
  auto* events = registry.get<platform::EventComponent>();
  auto* resources = registry.get<platform::ResourceComponent>();
  registry.create<ShaderLoaderComponent>();
  registry.create<TextureLoaderComponent>(downloads, events);
  registry.create<SpriteLoaderComponent>(resources);
  registry.create<SingleAssetLoaderComponent>(downloads, events);
  registry.create<AllAssetsLoaderComponent>(downloads, events);
  registry.create<SoundLoaderComponent>(downloads, events);
  // Kept in a local because the package downloads below take the zip component as a constructor
  // argument, so moving this line after theirs would leave nothing to pass.
  auto* zip = registry.create<ZipComponent>(events);
  registry.create<DownloadResourcesComponent>(events, downloads, zip);
}

}  // namespace Quorvel
