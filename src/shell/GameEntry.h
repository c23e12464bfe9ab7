// The entry object: the one place every class reaches a component through.
//
// When it starts it fills one static property per component from the framework's component
// registry, framework components first, then the application's. A component the registry lacks
// leaves its property null.
#pragma once

#include "platform/framework/Config.h"
#include "platform/framework/DataNode.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Debugger.h"
#include "platform/framework/Download.h"
#include "platform/framework/Entity.h"
#include "platform/framework/Event.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Item.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Network.h"
#include "platform/framework/ObjectPool.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Resource.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/UI.h"
#include "platform/framework/WebRequestComponent.h"

namespace platform {
class Application;
class SettingsStore;
}  // namespace platform

namespace platform::sound {
class SoundGroups;
}  // namespace platform::sound

namespace Quorvel {

class MyWebRequestComponent;
class ShaderLoaderComponent;
class TextureLoaderComponent;
class SpriteLoaderComponent;
class SingleAssetLoaderComponent;
class AllAssetsLoaderComponent;
class SoundLoaderComponent;
class ZipComponent;
class BagComponent;
class CardComponent;
class PlayerComponent;
class PurchaseComponent;
class RedDotComponent;
class BuiltinDataComponent;
class NativeBridgeComponent;
class BookDataComponent;
class DownloadResourcesComponent;
class ActivityComponent;
class TaskComponent;
class AchievementComponent;
class ProcedureBase;

class GameEntry {
 public:
  // Framework components.
  // The framework's base: the running application (clock, timers, tweens, pause, quit, restart,
  // data path, crash log); null outside a running session.
  static platform::Application* Base();
  // The framework's key-value settings store of the running session, or null.
  static platform::SettingsStore* Setting();
  static platform::EventComponent* Event();
  static platform::ObjectPoolComponent* ObjectPool();
  static platform::WebRequestComponent* WebRequest();
  static platform::DataTableComponent* DataTable();
  static platform::ItemComponent* Item();
  static platform::LocalizationComponent* Localization();
  static platform::ResourceComponent* Resource();
  static platform::UIComponent* UI();
  static platform::ProcedureComponent* Procedure();
  static platform::ConfigComponent* Config();
  static platform::SceneComponent* Scene();
  static platform::DownloadComponent* Download();
  static platform::DataNodeComponent* DataNode();
  static platform::DebuggerComponent* Debugger();
  static platform::EntityComponent* Entity();
  static platform::FsmComponent* Fsm();
  static platform::NetworkComponent* Network();

  // Application components.
  static MyWebRequestComponent* MyWebRequest();
  static PlayerComponent* Player();
  static BagComponent* Bag();
  static CardComponent* Card();
  static PurchaseComponent* Purchase();
  static RedDotComponent* RedDotSystem();
  static BuiltinDataComponent* BuiltinData();
  static NativeBridgeComponent* NativeBridge();
  static BookDataComponent* BookData();
  static DownloadResourcesComponent* DownloadResources();
  static ShaderLoaderComponent* ShaderLoader();
  // The sound groups (music, sounds, interface sounds) of the running session, or null. The
  // assembly that owns them sets them, and sets null before they go.
  static platform::sound::SoundGroups* Sound();
  static void SetSound(platform::sound::SoundGroups* sound);
  static TextureLoaderComponent* TextureLoader();
  static ZipComponent* Zip();
  static SpriteLoaderComponent* SpriteLoader();
  static SingleAssetLoaderComponent* SingleAssetLoader();
  static AllAssetsLoaderComponent* AllAssetsLoader();
  static SoundLoaderComponent* SoundLoader();
  static ActivityComponent* Activity();
  static TaskComponent* Task();
  static AchievementComponent* Achievement();

  // The running procedure of the start-up flow, or null before the flow runs: the procedure
  // component's current procedure when there is one, else the one set here (tests and tools
  // without a state machine).
  static const ProcedureBase* CurrentProcedure();
  static void SetCurrentProcedure(const ProcedureBase* procedure);

  // Engine callback, once when the entry object starts: fills the table.
  void Start();
  // Engine callback when the entry object goes with its scene: empties the table, so that no
  // property points at a component of the scene that is gone.
  void OnDestroy();

 private:
  static void InitBuiltinComponents();
  static void InitCustomComponents();

  static platform::EventComponent* s_Event;
  static platform::ObjectPoolComponent* s_ObjectPool;
  static platform::WebRequestComponent* s_WebRequest;
  static MyWebRequestComponent* s_MyWebRequest;
  static PlayerComponent* s_Player;
  static BagComponent* s_Bag;
  static CardComponent* s_Card;
  static PurchaseComponent* s_Purchase;
  static RedDotComponent* s_RedDotSystem;
  static platform::DataTableComponent* s_DataTable;
  static platform::ItemComponent* s_Item;
  static platform::LocalizationComponent* s_Localization;
  static platform::ResourceComponent* s_Resource;
  static platform::UIComponent* s_UI;
  static platform::ProcedureComponent* s_Procedure;
  static platform::ConfigComponent* s_Config;
  static platform::SceneComponent* s_Scene;
  static platform::DownloadComponent* s_Download;
  static platform::DataNodeComponent* s_DataNode;
  static platform::DebuggerComponent* s_Debugger;
  static platform::EntityComponent* s_Entity;
  static platform::FsmComponent* s_Fsm;
  static platform::NetworkComponent* s_Network;
  static ActivityComponent* s_Activity;
  static TaskComponent* s_Task;
  static AchievementComponent* s_Achievement;
  static BuiltinDataComponent* s_BuiltinData;
  static NativeBridgeComponent* s_NativeBridge;
  static BookDataComponent* s_BookData;
  static DownloadResourcesComponent* s_DownloadResources;
  static ShaderLoaderComponent* s_ShaderLoader;
  static TextureLoaderComponent* s_TextureLoader;
  static ZipComponent* s_Zip;
  static SpriteLoaderComponent* s_SpriteLoader;
  static SingleAssetLoaderComponent* s_SingleAssetLoader;
  static AllAssetsLoaderComponent* s_AllAssetsLoader;
  static SoundLoaderComponent* s_SoundLoader;
  static const ProcedureBase* s_CurrentProcedure;
  static platform::sound::SoundGroups* s_Sound;
};

}  // namespace Quorvel
