/*
 * Creates the built-in data component first and the native bridge second, both inside the registry
 * that the caller passes.
 */
#include "shell/ShellRegistration.h"

#include "shell/BuiltinDataComponent.h"
#include "shell/NativeBridgeComponent.h"

#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterShellPieces(platform::ComponentRegistry& registry) {
  QV_HOOK(registry);
  registry.create<BuiltinDataComponent>();
  registry.create<NativeBridgeComponent>();
}

}  // namespace Quorvel
