/*
 * Keeps a table of static pointers through which the rest of the program reaches its components.
 * Start fills it, taking the framework's components from the global registry and then calling
 * InitCustomComponents; OnDestroy empties it again. The plain accessors only hand out what the
 * table holds, so they give null outside that span. Base and Setting bypass the table and ask the
 * running application at each call, and the sound groups come in through SetSound.
 * CurrentProcedure prefers what the procedure component reports over the pointer stored by
 * SetCurrentProcedure.
 */
#include "shell/GameEntry.h"

#include "shell/BuiltinDataComponent.h"
#include "shell/LocalizationExtension.h"
#include "shell/NativeBridgeComponent.h"

#include "platform/core/Application.h"
#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"
#include "shell/ProcedureBase.h"

namespace Quorvel {

// These pointers are null before any code runs, so an accessor called from another file's static
// initializer reads null and not garbage. The table owns nothing: no method here deletes a
// component. A new component needs a definition here, an accessor, a lookup at start and a reset
// in OnDestroy; without the reset its pointer would dangle once the scene's components are gone.
platform::EventComponent* GameEntry::s_Event = nullptr;
platform::ObjectPoolComponent* GameEntry::s_ObjectPool = nullptr;
platform::WebRequestComponent* GameEntry::s_WebRequest = nullptr;
MyWebRequestComponent* GameEntry::s_MyWebRequest = nullptr;
PlayerComponent* GameEntry::s_Player = nullptr;
BagComponent* GameEntry::s_Bag = nullptr;
CardComponent* GameEntry::s_Card = nullptr;
PurchaseComponent* GameEntry::s_Purchase = nullptr;
RedDotComponent* GameEntry::s_RedDotSystem = nullptr;
platform::DataTableComponent* GameEntry::s_DataTable = nullptr;
platform::ItemComponent* GameEntry::s_Item = nullptr;
platform::LocalizationComponent* GameEntry::s_Localization = nullptr;
platform::ResourceComponent* GameEntry::s_Resource = nullptr;
platform::UIComponent* GameEntry::s_UI = nullptr;
platform::ProcedureComponent* GameEntry::s_Procedure = nullptr;
platform::ConfigComponent* GameEntry::s_Config = nullptr;
platform::SceneComponent* GameEntry::s_Scene = nullptr;
platform::DownloadComponent* GameEntry::s_Download = nullptr;
platform::DataNodeComponent* GameEntry::s_DataNode = nullptr;
platform::DebuggerComponent* GameEntry::s_Debugger = nullptr;
platform::EntityComponent* GameEntry::s_Entity = nullptr;
platform::FsmComponent* GameEntry::s_Fsm = nullptr;
platform::NetworkComponent* GameEntry::s_Network = nullptr;
ActivityComponent* GameEntry::s_Activity = nullptr;
TaskComponent* GameEntry::s_Task = nullptr;
AchievementComponent* GameEntry::s_Achievement = nullptr;
BuiltinDataComponent* GameEntry::s_BuiltinData = nullptr;
NativeBridgeComponent* GameEntry::s_NativeBridge = nullptr;
BookDataComponent* GameEntry::s_BookData = nullptr;
DownloadResourcesComponent* GameEntry::s_DownloadResources = nullptr;
ShaderLoaderComponent* GameEntry::s_ShaderLoader = nullptr;
TextureLoaderComponent* GameEntry::s_TextureLoader = nullptr;
ZipComponent* GameEntry::s_Zip = nullptr;
SpriteLoaderComponent* GameEntry::s_SpriteLoader = nullptr;
SingleAssetLoaderComponent* GameEntry::s_SingleAssetLoader = nullptr;
AllAssetsLoaderComponent* GameEntry::s_AllAssetsLoader = nullptr;
SoundLoaderComponent* GameEntry::s_SoundLoader = nullptr;
const ProcedureBase* GameEntry::s_CurrentProcedure = nullptr;
// Neither InitBuiltinComponents nor OnDestroy touches this one: it follows the owner that calls
// SetSound, not the scene.
platform::sound::SoundGroups* GameEntry::s_Sound = nullptr;

platform::Application* GameEntry::Base() {
  QV_HOOK();
  // The base lives as long as the process's application, across restarts of the scene.
  return platform::Application::current();
}

platform::SettingsStore* GameEntry::Setting() {
  QV_HOOK();
  platform::Application* app = Base();
  // The null test comes first and && stops there, so hasSession is not called without an
  // application. The answer can change as a session begins or ends, so callers should ask again
  // rather than keep the pointer.
  return app != nullptr && app->hasSession() ? &app->settings() : nullptr;
}

// Like the other plain accessors, this returns the table entry without a lookup or a check. Null
// is a normal answer, also for a component the registry lacks, so the caller has to test for it.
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

PlayerComponent* GameEntry::Player() {
  QV_HOOK();
  return s_Player;
}

BagComponent* GameEntry::Bag() {
  QV_HOOK();
  return s_Bag;
}

CardComponent* GameEntry::Card() {
  QV_HOOK();
  return s_Card;
}

PurchaseComponent* GameEntry::Purchase() {
  QV_HOOK();
  return s_Purchase;
}

RedDotComponent* GameEntry::RedDotSystem() {
  QV_HOOK();
  return s_RedDotSystem;
}

platform::DataTableComponent* GameEntry::DataTable() {
  QV_HOOK();
  return s_DataTable;
}

platform::ItemComponent* GameEntry::Item() {
  QV_HOOK();
  return s_Item;
}

// The shared LocalizationDictionary asks here at each use, so it changes stores the moment this
// turns from null to a component or back.
platform::LocalizationComponent* GameEntry::Localization() {
  QV_HOOK();
  return s_Localization;
}

platform::ResourceComponent* GameEntry::Resource() {
  QV_HOOK();
  return s_Resource;
}

platform::UIComponent* GameEntry::UI() {
  QV_HOOK();
  return s_UI;
}

platform::ProcedureComponent* GameEntry::Procedure() {
  QV_HOOK();
  return s_Procedure;
}

platform::ConfigComponent* GameEntry::Config() {
  QV_HOOK();
  return s_Config;
}

platform::SceneComponent* GameEntry::Scene() {
  QV_HOOK();
  return s_Scene;
}

platform::DownloadComponent* GameEntry::Download() {
  QV_HOOK();
  return s_Download;
}

BuiltinDataComponent* GameEntry::BuiltinData() {
  QV_HOOK();
  return s_BuiltinData;
}

NativeBridgeComponent* GameEntry::NativeBridge() {
  QV_HOOK();
  return s_NativeBridge;
}

BookDataComponent* GameEntry::BookData() {
  QV_HOOK();
  return s_BookData;
}

DownloadResourcesComponent* GameEntry::DownloadResources() {
  QV_HOOK();
  return s_DownloadResources;
}

ShaderLoaderComponent* GameEntry::ShaderLoader() {
  QV_HOOK();
  return s_ShaderLoader;
}

platform::sound::SoundGroups* GameEntry::Sound() {
  QV_HOOK();
  return s_Sound;
}

// Replaces the previous pointer without releasing it. Passing null is the way to clear the entry
// before the groups are destroyed.
void GameEntry::SetSound(platform::sound::SoundGroups* sound) {
  QV_HOOK(sound);
  s_Sound = sound;
}

TextureLoaderComponent* GameEntry::TextureLoader() {
  QV_HOOK();
  return s_TextureLoader;
}

ZipComponent* GameEntry::Zip() {
  QV_HOOK();
  return s_Zip;
}

SpriteLoaderComponent* GameEntry::SpriteLoader() {
  QV_HOOK();
  return s_SpriteLoader;
}

SingleAssetLoaderComponent* GameEntry::SingleAssetLoader() {
  QV_HOOK();
  return s_SingleAssetLoader;
}

AllAssetsLoaderComponent* GameEntry::AllAssetsLoader() {
  QV_HOOK();
  return s_AllAssetsLoader;
}

SoundLoaderComponent* GameEntry::SoundLoader() {
  QV_HOOK();
  return s_SoundLoader;
}

platform::DataNodeComponent* GameEntry::DataNode() {
  QV_HOOK();
  return s_DataNode;
}

platform::DebuggerComponent* GameEntry::Debugger() {
  QV_HOOK();
  return s_Debugger;
}

platform::EntityComponent* GameEntry::Entity() {
  QV_HOOK();
  return s_Entity;
}

platform::FsmComponent* GameEntry::Fsm() {
  QV_HOOK();
  return s_Fsm;
}

platform::NetworkComponent* GameEntry::Network() {
  QV_HOOK();
  return s_Network;
}

ActivityComponent* GameEntry::Activity() {
  QV_HOOK();
  return s_Activity;
}

TaskComponent* GameEntry::Task() {
  QV_HOOK();
  return s_Task;
}

AchievementComponent* GameEntry::Achievement() {
  QV_HOOK();
  return s_Achievement;
}

const ProcedureBase* GameEntry::CurrentProcedure() {
  QV_HOOK();
  // The component's own procedure wins whenever there is one. The cast checks the run-time type: a
  // procedure not derived from ProcedureBase gives null, and the stored pointer is not consulted
  // then. That pointer counts only when there is no component or it has no current procedure.
  if (s_Procedure != nullptr && s_Procedure->CurrentProcedure() != nullptr)
    return dynamic_cast<const ProcedureBase*>(s_Procedure->CurrentProcedure());
  return s_CurrentProcedure;
}

// Has no visible effect while the procedure component reports a procedure. The pointer is not
// owned, so the procedure must outlive its stay here.
void GameEntry::SetCurrentProcedure(const ProcedureBase* procedure) {
  QV_HOOK(procedure);
  s_CurrentProcedure = procedure;
}

void GameEntry::Start() {
  QV_HOOK(this);
  // Goes first so that the table already holds the framework's components when
  // InitCustomComponents runs.
  InitBuiltinComponents();
  InitCustomComponents();
}

// Only forgets pointers and destroys no component. From here on the shared LocalizationDictionary
// falls back to its own store, and CurrentProcedure gives null because both of its sources are
// cleared.
void GameEntry::OnDestroy() {
  QV_HOOK(this);
  s_Event = nullptr;
  s_ObjectPool = nullptr;
  s_WebRequest = nullptr;
  s_MyWebRequest = nullptr;
  s_Player = nullptr;
  s_Bag = nullptr;
  s_Card = nullptr;
  s_Purchase = nullptr;
  s_RedDotSystem = nullptr;
  s_DataTable = nullptr;
  s_Item = nullptr;
  s_Localization = nullptr;
  s_Resource = nullptr;
  s_UI = nullptr;
  s_Procedure = nullptr;
  s_Config = nullptr;
  s_Scene = nullptr;
  s_Download = nullptr;
  s_DataNode = nullptr;
  s_Debugger = nullptr;
  s_Entity = nullptr;
  s_Fsm = nullptr;
  s_Network = nullptr;
  s_Activity = nullptr;
  s_Task = nullptr;
  s_Achievement = nullptr;
  s_BuiltinData = nullptr;
  s_NativeBridge = nullptr;
  s_BookData = nullptr;
  s_DownloadResources = nullptr;
  s_ShaderLoader = nullptr;
  s_TextureLoader = nullptr;
  s_Zip = nullptr;
  s_SpriteLoader = nullptr;
  s_SingleAssetLoader = nullptr;
  s_AllAssetsLoader = nullptr;
  s_SoundLoader = nullptr;
  s_CurrentProcedure = nullptr;
}

void GameEntry::InitBuiltinComponents() {
  QV_HOOK();
  // Base and Setting follow the running application; the sound groups are set by the assembly.
  const platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
  // Each lookup goes by type and depends on no other, so their order is free. An absent component
  // is not reported here; its accessor just gives null.
  s_Config = registry.get<platform::ConfigComponent>();
  s_DataNode = registry.get<platform::DataNodeComponent>();
  s_DataTable = registry.get<platform::DataTableComponent>();
  s_Debugger = registry.get<platform::DebuggerComponent>();
  s_Download = registry.get<platform::DownloadComponent>();
  s_Entity = registry.get<platform::EntityComponent>();
  s_Event = registry.get<platform::EventComponent>();
  s_Fsm = registry.get<platform::FsmComponent>();
  // Has to be set before the last step of this method, which hands the component its XML reader
  // and is skipped when this is null.
  s_Localization = registry.get<platform::LocalizationComponent>();
  s_Network = registry.get<platform::NetworkComponent>();
  s_ObjectPool = registry.get<platform::ObjectPoolComponent>();
  s_Procedure = registry.get<platform::ProcedureComponent>();
  s_Resource = registry.get<platform::ResourceComponent>();
  s_Scene = registry.get<platform::SceneComponent>();
  s_UI = registry.get<platform::UIComponent>();
  s_WebRequest = registry.get<platform::WebRequestComponent>();
  // The application reads its dictionaries through its own XML reader.
  if (s_Localization != nullptr) LocalizationExtension::UseXmlLocalizationHelper(*s_Localization);
}

}  // namespace Quorvel
