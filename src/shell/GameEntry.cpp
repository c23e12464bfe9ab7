#include "shell/GameEntry.h"

#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

platform::EventComponent* GameEntry::s_Event = nullptr;
platform::ObjectPoolComponent* GameEntry::s_ObjectPool = nullptr;

platform::EventComponent* GameEntry::Event() {
  QV_HOOK();
  return s_Event;
}

platform::ObjectPoolComponent* GameEntry::ObjectPool() {
  QV_HOOK();
  return s_ObjectPool;
}

void GameEntry::Start() {
  QV_HOOK(this);
  InitBuiltinComponents();
  InitCustomComponents();
}

void GameEntry::OnDestroy() {
  QV_HOOK(this);
  s_Event = nullptr;
  s_ObjectPool = nullptr;
}

void GameEntry::InitBuiltinComponents() {
  QV_HOOK();
  const platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
  s_Event = registry.get<platform::EventComponent>();
  s_ObjectPool = registry.get<platform::ObjectPoolComponent>();
}

void GameEntry::InitCustomComponents() {
  QV_HOOK();
  // No application component exists yet.
}

}  // namespace Quorvel
