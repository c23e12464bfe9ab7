#include "debug/DebugRegistration.h"

#include "debug/DebugTools.h"
#include "debug/DebugWindowPages.h"

#include "platform/framework/Component.h"
#include "platform/framework/Debugger.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterDebugPieces(platform::ComponentRegistry& registry) {
  QV_HOOK(registry);
  DebugTools::RegisterAll();
  // The framework's debugger window shows the testers' pages.
  if (auto* debugger = registry.get<platform::DebuggerComponent>()) DebugWindowPages::RegisterAll(*debugger);
}

}  // namespace Quorvel
