// The scene component: loads and unloads the application's scenes by asset name.
//
// A scene asset is a small JSON description in the package ("Assets/GameMain/Scenes/Menu.scene"
// is "<package>/scenes/Menu.scene"): an object with an optional "name" text. Loading one reads
// the asset through the resource component and makes a scene::Scene for it; the forms and
// other long-lived objects stay in the persistent scene, so unloading a scene destroys only
// what lives in that scene.
//
// Loads are asynchronous. The outcome comes as events of the event pool, queued and delivered at
// its next dispatch: a progress event (progress 1) and a success event, or a failure event.
// Every event carries the user data given with the load. A scene that is loaded or loading
// cannot be loaded again until it is unloaded.
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/UserData.h"
#include "platform/scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ResourceComponent;

class LoadSceneSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadSceneSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string sceneAssetName;
  double duration = 0.0;
  UserData userData;
};

class LoadSceneFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadSceneFailureEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string sceneAssetName;
  std::string errorMessage;
  UserData userData;
};

class LoadSceneUpdateEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadSceneUpdateEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string sceneAssetName;
  float progress = 0.0F;
  UserData userData;
};

class LoadSceneDependencyAssetEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadSceneDependencyAssetEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string sceneAssetName;
  std::string dependencyAssetName;
  int loadedCount = 0;
  int totalCount = 0;
  UserData userData;
};

class SceneComponent : public Component {
 public:
  SceneComponent();
  ~SceneComponent() override;

  void setResourceComponent(ResourceComponent* resources) { m_resources = resources; }
  void setEventComponent(EventComponent* events) { m_events = events; }

  // Starts loading a scene; false (logged) when the name is empty, the scene is loaded or
  // loading, or there is no resource component.
  bool loadScene(std::string_view sceneAssetName, int priority = 0, UserData userData = {});
  // Destroys a loaded scene (its objects with it), or drops a load still running (no event
  // follows). False when the scene is neither loaded nor loading.
  bool unloadScene(std::string_view sceneAssetName);

  bool sceneIsLoaded(std::string_view sceneAssetName) const;
  bool sceneIsLoading(std::string_view sceneAssetName) const;
  // Loaded scenes by asset name, in load order.
  std::vector<std::string> getLoadedSceneAssetNames() const;
  std::vector<std::string> getLoadingSceneAssetNames() const;
  // The scene of a loaded asset, or null.
  scene::Scene* getScene(std::string_view sceneAssetName) const;
  // The description's "name" of a loaded scene (its file name when the description has none).
  std::string sceneName(std::string_view sceneAssetName) const;

  void init() override;
  // Destroys every loaded scene and drops the loads still running.
  void shutdown() override;

 private:
  struct Loaded {
    std::string assetName;
    std::string name;
    std::unique_ptr<scene::Scene> scene;
  };
  struct Loading {
    std::string assetName;
    int loadId = 0;
  };

  void fail(const std::string& assetName, const std::string& message, const UserData& userData);
  void finish(const std::string& assetName, std::string_view text, const UserData& userData);

  ResourceComponent* m_resources = nullptr;
  EventComponent* m_events = nullptr;
  std::vector<Loaded> m_loaded;
  std::vector<Loading> m_loading;
  std::shared_ptr<bool> m_alive;
};

}  // namespace platform
