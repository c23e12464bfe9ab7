#include "shell/GameEntry.h"

#include "net/MyWebRequestComponent.h"

#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

platform::EventComponent* GameEntry::s_Event = nullptr;
platform::ObjectPoolComponent* GameEntry::s_ObjectPool = nullptr;
platform::WebRequestComponent* GameEntry::s_WebRequest = nullptr;
MyWebRequestComponent* GameEntry::s_MyWebRequest = nullptr;

platform::EventComponent* GameEntry::Event() {
  QV_HOOK();
  return s_Event;
}

platform::ObjectPoolComponent* GameEntry::ObjectPool() {
  QV_HOOK();
  return s_ObjectPool;
}

platform::WebRequestComponent* GameEntry::WebRequest() {
  QV_HOOK();
  return s_WebRequest;
}

MyWebRequestComponent* GameEntry::MyWebRequest() {
  QV_HOOK();
  return s_MyWebRequest;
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
  s_WebRequest = nullptr;
  s_MyWebRequest = nullptr;
}

void GameEntry::InitBuiltinComponents() {
  QV_HOOK();
  const platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
  s_Event = registry.get<platform::EventComponent>();
  s_ObjectPool = registry.get<platform::ObjectPoolComponent>();
  s_WebRequest = registry.get<platform::WebRequestComponent>();
}

void GameEntry::InitCustomComponents() {
  QV_HOOK();
  const platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
  s_MyWebRequest = registry.get<MyWebRequestComponent>();
}

}  // namespace Quorvel
