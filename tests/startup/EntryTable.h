// Every property of the entry object, each with the registered component of its type (none for
// the entry's own objects), for the tests of the assembled reader's component table.
//
//   for (const startup_test::EntryProperty& p : startup_test::EntryTableProperties())
//     EXPECT_NE(p.read(), nullptr) << p.name;
#pragma once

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
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "story/BookDataComponent.h"

#include "platform/framework/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace startup_test {

// Both lookups are stored as functions, so building the table touches neither the entry nor the
// registry; call them only once the components have been created. Both give a bare address, which
// lets properties of unrelated types share one table and be compared for identity. That comparison
// relies on both sides being cast from a pointer to the same type, since a base class pointer can
// hold a different address than the full object.
struct EntryProperty {
  const char* name;
  std::function<const void*()> read;       // the entry object's property
  // Test this before calling it: for the entry's own objects it is empty, and calling an empty
  // std::function throws std::bad_function_call.
  std::function<const void*()> registered;  // the registry's component of its type (none: not a component)
};

// T appears in no parameter, so the caller has to name it. The returned function captures nothing
// and asks the global registry anew on each call, so it follows a registry that is shut down and
// filled again between tests.
template <class T>
std::function<const void*()> RegisteredOf() {
  return [] { return static_cast<const void*>(platform::ComponentRegistry::global().get<T>()); };
}

// A macro, because the label and the accessor both come from the one word Name and so cannot drift
// apart: QV_PROPERTY(Bag, Quorvel::BagComponent) is labelled "Bag", reads GameEntry::Bag() and
// looks up BagComponent.
#define QV_PROPERTY(Name, Type) EntryProperty{#Name, [] { return static_cast<const void*>(Quorvel::GameEntry::Name()); }, RegisteredOf<Type>()}
#define QV_OWN_PROPERTY(Name) EntryProperty{#Name, [] { return static_cast<const void*>(Quorvel::GameEntry::Name()); }, nullptr}

// Builds a fresh vector on each call. The rows are written by hand, so a property added to
// GameEntry is covered only once it has a row here. Name has to be the accessor's name, which may
// differ from its type's: RedDotSystem goes with RedDotComponent.
inline std::vector<EntryProperty> EntryTableProperties() {
  return {
      // The framework's.
      QV_OWN_PROPERTY(Base), QV_PROPERTY(Config, platform::ConfigComponent),
      QV_PROPERTY(DataNode, platform::DataNodeComponent), QV_PROPERTY(DataTable, platform::DataTableComponent),
      QV_PROPERTY(Debugger, platform::DebuggerComponent), QV_PROPERTY(Download, platform::DownloadComponent),
      QV_PROPERTY(Entity, platform::EntityComponent), QV_PROPERTY(Event, platform::EventComponent),
      QV_PROPERTY(Fsm, platform::FsmComponent), QV_PROPERTY(Localization, platform::LocalizationComponent),
      QV_PROPERTY(Network, platform::NetworkComponent), QV_PROPERTY(ObjectPool, platform::ObjectPoolComponent),
      QV_PROPERTY(Procedure, platform::ProcedureComponent), QV_PROPERTY(Resource, platform::ResourceComponent),
      QV_PROPERTY(Scene, platform::SceneComponent), QV_OWN_PROPERTY(Setting), QV_OWN_PROPERTY(Sound),
      QV_PROPERTY(UI, platform::UIComponent), QV_PROPERTY(WebRequest, platform::WebRequestComponent),
      // The application's.
      QV_PROPERTY(BuiltinData, Quorvel::BuiltinDataComponent), QV_PROPERTY(BookData, Quorvel::BookDataComponent),
      QV_PROPERTY(SpriteLoader, Quorvel::SpriteLoaderComponent),
      QV_PROPERTY(TextureLoader, Quorvel::TextureLoaderComponent), QV_PROPERTY(Zip, Quorvel::ZipComponent),
      QV_PROPERTY(NativeBridge, Quorvel::NativeBridgeComponent),
      QV_PROPERTY(DownloadResources, Quorvel::DownloadResourcesComponent),
      QV_PROPERTY(MyWebRequest, Quorvel::MyWebRequestComponent), QV_PROPERTY(Purchase, Quorvel::PurchaseComponent),
      QV_PROPERTY(Activity, Quorvel::ActivityComponent), QV_PROPERTY(Task, Quorvel::TaskComponent),
      QV_PROPERTY(SingleAssetLoader, Quorvel::SingleAssetLoaderComponent),
      QV_PROPERTY(AllAssetsLoader, Quorvel::AllAssetsLoaderComponent),
      QV_PROPERTY(ShaderLoader, Quorvel::ShaderLoaderComponent), QV_PROPERTY(Player, Quorvel::PlayerComponent),
      QV_PROPERTY(Bag, Quorvel::BagComponent), QV_PROPERTY(RedDotSystem, Quorvel::RedDotComponent),
      QV_PROPERTY(Achievement, Quorvel::AchievementComponent), QV_PROPERTY(Card, Quorvel::CardComponent),
      QV_PROPERTY(Item, platform::ItemComponent), QV_PROPERTY(SoundLoader, Quorvel::SoundLoaderComponent),
  };
}

#undef QV_PROPERTY
#undef QV_OWN_PROPERTY

}  // namespace startup_test
