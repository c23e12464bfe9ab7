/*
 * Creates the player components one after another in the registry, passing the application's
 * settings to the player and the cards, and its key values and protected store to the player
 * alone; the others are built without arguments.
 */
#include "player/PlayerRegistration.h"

#include "player/BagComponent.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "player/RedDotComponent.h"

#include "platform/core/Application.h"
#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterPlayerPieces(platform::ComponentRegistry& registry, platform::Application& app) {
  QV_HOOK(registry, app);
  registry.create<PurchaseComponent>();
  registry.create<PlayerComponent>(app.settings(), app.keyValues(), app.protectedStore());
  registry.create<BagComponent>();
  registry.create<RedDotComponent>();
  registry.create<CardComponent>(app.settings());
}

}  // namespace Quorvel
