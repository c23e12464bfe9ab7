#include "debug/DebugRegistration.h"

#include "story/DebugSwitches.h"
#include "debug/DebugTools.h"
#include "debug/DebugWindowPages.h"
#include "shell/NativeBridgeComponent.h"

#include "platform/core/SettingsStore.h"
#include "platform/framework/Component.h"
#include "platform/framework/Debugger.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterTestDeviceId() {
  QV_HOOK();
  NativeBridgeComponent::SetTestDeviceIdAccess({
      [](const platform::SettingsStore& settings) -> std::optional<std::string> {
        // An unset switch is reported as no id at all, which keeps it apart from a stored text.
        if (!DebugSwitches::Has(settings, DebugSwitch::TestTempUdid)) return std::nullopt;
        return DebugSwitches::GetString(settings, DebugSwitch::TestTempUdid);
      },
      [](platform::SettingsStore& settings, std::optional<std::string> id) {
        if (id)
          DebugSwitches::SetString(settings, DebugSwitch::TestTempUdid, *id);
        else
          DebugSwitches::Remove(settings, DebugSwitch::TestTempUdid);
      },
  });
}

void RegisterDebugPieces(platform::ComponentRegistry& registry) {
  QV_HOOK(registry);
  DebugTools::RegisterAll();
  RegisterTestDeviceId();
  // The framework's debugger window shows the testers' pages.
  if (auto* debugger = registry.get<platform::DebuggerComponent>()) DebugWindowPages::RegisterAll(*debugger);
}

}  // namespace Quorvel
