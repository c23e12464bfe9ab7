/*
 * Creates the web-request component in the registry it is given, with the constructor's null
 * defaults, so init looks up the framework components.
 */
#include "net/NetRegistration.h"

#include "net/MyWebRequestComponent.h"

#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterNetPieces(platform::ComponentRegistry& registry) {
  QV_HOOK(registry);
  registry.create<MyWebRequestComponent>();
}

}  // namespace Quorvel
