// The entry's slots of the application's own components, filled from the registry when the entry
// starts. Looking a component up needs its complete type, so the lookup lives here, in the folder
// that assembles the world from every folder's components, and the shell names none of them.
#include "shell/GameEntry.h"

#include "activities/AchievementComponent.h"
#include "activities/ActivityComponent.h"
#include "activities/TaskComponent.h"
#include "assets/AllAssetsLoaderComponent.h"
#include "assets/DownloadResourcesComponent.h"
#include "assets/ShaderLoaderComponent.h"
#include "assets/SingleAssetLoaderComponent.h"
#include "assets/SoundLoaderComponent.h"
#include "assets/SpriteLoaderComponent.h"
#include "assets/TextureLoaderComponent.h"
#include "assets/ZipComponent.h"
#include "net/MyWebRequestComponent.h"
#include "player/BagComponent.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "player/RedDotComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/NativeBridgeComponent.h"
#include "story/BookDataComponent.h"
#include "ui/AssetCaches.h"

#include "platform/framework/Component.h"
#include "platform/framework/Item.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void GameEntry::InitCustomComponents() {
  QV_HOOK();
  const platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
  s_BuiltinData = registry.get<BuiltinDataComponent>();
  s_BookData = registry.get<BookDataComponent>();
  s_SpriteLoader = registry.get<SpriteLoaderComponent>();
  s_TextureLoader = registry.get<TextureLoaderComponent>();
  s_Zip = registry.get<ZipComponent>();
  s_NativeBridge = registry.get<NativeBridgeComponent>();
  s_DownloadResources = registry.get<DownloadResourcesComponent>();
  s_MyWebRequest = registry.get<MyWebRequestComponent>();
  s_Purchase = registry.get<PurchaseComponent>();
  s_Activity = registry.get<ActivityComponent>();
  s_Task = registry.get<TaskComponent>();
  s_SingleAssetLoader = registry.get<SingleAssetLoaderComponent>();
  s_AllAssetsLoader = registry.get<AllAssetsLoaderComponent>();
  s_ShaderLoader = registry.get<ShaderLoaderComponent>();
  s_Player = registry.get<PlayerComponent>();
  s_Bag = registry.get<BagComponent>();
  s_RedDotSystem = registry.get<RedDotComponent>();
  s_Achievement = registry.get<AchievementComponent>();
  s_Card = registry.get<CardComponent>();
  s_Item = registry.get<platform::ItemComponent>();
  s_SoundLoader = registry.get<SoundLoaderComponent>();
  // The toolkit's loader handles reach the caches through their own interfaces.
  AssetCaches::SetLookup([]() -> ISpriteAtlasCache* { return SpriteLoader(); },
                         []() -> ITextureCache* { return TextureLoader(); });
}

}  // namespace Quorvel
