/*
 * Turns a scene asset name into a live scene::Scene and keeps track of it until it is unloaded. A
 * name moves through two lists: loadScene puts it in m_loading and asks the resource component for
 * the text, then the callbacks lead to finish, which moves it to m_loaded, or to fail, which drops
 * it. Both report through pooled event arguments when there is an event component. The two lists
 * never share a name, as loadScene refuses one found in either, and the queries and unloadScene
 * rely on that.
 */
#include "platform/framework/SceneComponent.h"

#include "platform/core/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/Resource.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

// Puts the fields back to their defaults, so that an object reused through ReferencePool carries
// nothing over from an earlier event. A field added to the class needs its reset here too.
void LoadSceneSuccessEventArgs::Clear() {
  sceneAssetName.clear();
  duration = 0.0;
  userData.reset();
}

void LoadSceneFailureEventArgs::Clear() {
  sceneAssetName.clear();
  errorMessage.clear();
  userData.reset();
}

void LoadSceneUpdateEventArgs::Clear() {
  sceneAssetName.clear();
  progress = 0.0F;
  userData.reset();
}

void LoadSceneDependencyAssetEventArgs::Clear() {
  sceneAssetName.clear();
  dependencyAssetName.clear();
  loadedCount = 0;
  totalCount = 0;
  userData.reset();
}

// Load callbacks hold this flag weakly and test it before touching the component, so a result that
// arrives after destruction is dropped.
SceneComponent::SceneComponent() : m_alive(std::make_shared<bool>(true)) {}

SceneComponent::~SceneComponent() { *m_alive = false; }

void SceneComponent::init() {
  ComponentRegistry& registry = ComponentRegistry::global();
  if (m_resources == nullptr) m_resources = registry.get<ResourceComponent>();
  if (m_events == nullptr) m_events = registry.get<EventComponent>();
}

void SceneComponent::shutdown() {
  for (const Loading& loading : m_loading)
    if (m_resources != nullptr) m_resources->cancelLoad(loading.loadId);
  m_loading.clear();
  while (!m_loaded.empty()) m_loaded.pop_back();  // newest first
}

bool SceneComponent::loadScene(std::string_view sceneAssetName, int priority, UserData userData) {
  const std::string assetName(sceneAssetName);
  if (assetName.empty()) {
    log::warning("Scene asset name is invalid.");
    return false;
  }
  if (sceneIsLoaded(assetName) || sceneIsLoading(assetName)) {
    log::error("Scene asset '" + assetName + "' is already loaded or being loaded.");
    return false;
  }
  if (m_resources == nullptr) {
    log::error("Scene '" + assetName + "' can not be loaded: there is no resource component.");
    return false;
  }
  std::weak_ptr<bool> alive = m_alive;
  LoadAssetCallbacks callbacks;
  callbacks.success = [this, alive](const std::string& asset, const AssetData& data, const UserData& user) {
    if (const auto held = alive.lock(); held == nullptr || !*held) return;
    finish(asset, data.text(), user);
  };
  callbacks.failure = [this, alive](const std::string& asset, const std::string& message, const UserData& user) {
    if (const auto held = alive.lock(); held == nullptr || !*held) return;
    fail(asset, message, user);
  };
  Loading loading;
  loading.assetName = assetName;
  m_loading.push_back(loading);
  const int id = m_resources->loadAsset(assetName, priority, std::move(callbacks), std::move(userData));
  // The entry is looked up by name, not assumed to be the last one: a callback run inside
  // loadAsset could already have removed it, and then no id is stored.
  for (Loading& l : m_loading)
    if (l.assetName == assetName) l.loadId = id;
  return true;
}

void SceneComponent::fail(const std::string& assetName, const std::string& message, const UserData& userData) {
  std::erase_if(m_loading, [&](const Loading& l) { return l.assetName == assetName; });
  if (m_events == nullptr) return;
  auto e = ReferencePool::acquire<LoadSceneFailureEventArgs>();
  e->sceneAssetName = assetName;
  e->errorMessage = message;
  e->userData = userData;
  m_events->Fire(this, std::move(e));
}

void SceneComponent::finish(const std::string& assetName, std::string_view text, const UserData& userData) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw. It
  // fails the load, as does valid JSON that is not an object, such as a list.
  const nlohmann::json description = nlohmann::json::parse(text, nullptr, false);
  if (description.is_discarded() || !description.is_object()) {
    fail(assetName, "the scene description is not a JSON object", userData);
    return;
  }
  std::string name;
  if (description.contains("name")) {
    if (!description["name"].is_string()) {
      fail(assetName, "the scene description's name is not a text", userData);
      return;
    }
    name = description["name"].get<std::string>();
  }
  // A missing or empty name falls back to the file name without its last extension:
  // "Scenes/Menu.scene" gives "Menu", and "Level.1.scene" gives "Level.1". A dot in first place is
  // kept, so ".scene" stays ".scene".
  if (name.empty()) {
    const std::size_t slash = assetName.find_last_of('/');
    name = assetName.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
  }
  // The name changes lists before any event is made, so a listener that asks finds the scene
  // loaded and getScene returns it.
  std::erase_if(m_loading, [&](const Loading& l) { return l.assetName == assetName; });
  Loaded loaded;
  loaded.assetName = assetName;
  loaded.name = name;
  loaded.scene = std::make_unique<scene::Scene>();
  m_loaded.push_back(std::move(loaded));
  if (m_events == nullptr) return;
  auto update = ReferencePool::acquire<LoadSceneUpdateEventArgs>();
  update->sceneAssetName = assetName;
  update->progress = 1.0F;
  update->userData = userData;
  m_events->Fire(this, std::move(update));
  auto success = ReferencePool::acquire<LoadSceneSuccessEventArgs>();
  success->sceneAssetName = assetName;
  success->userData = userData;
  m_events->Fire(this, std::move(success));
}

// A running load is looked for first and cancelled by its id. Its entry goes with it, so the name
// is free for a new loadScene at once.
bool SceneComponent::unloadScene(std::string_view sceneAssetName) {
  for (auto it = m_loading.begin(); it != m_loading.end(); ++it) {
    if (it->assetName != sceneAssetName) continue;
    if (m_resources != nullptr) m_resources->cancelLoad(it->loadId);
    m_loading.erase(it);
    return true;
  }
  for (auto it = m_loaded.begin(); it != m_loaded.end(); ++it) {
    if (it->assetName != sceneAssetName) continue;
    m_loaded.erase(it);
    return true;
  }
  log::warning("Scene '" + std::string(sceneAssetName) + "' is not loaded.");
  return false;
}

bool SceneComponent::sceneIsLoaded(std::string_view sceneAssetName) const {
  return std::any_of(m_loaded.begin(), m_loaded.end(), [&](const Loaded& l) { return l.assetName == sceneAssetName; });
}

bool SceneComponent::sceneIsLoading(std::string_view sceneAssetName) const {
  return std::any_of(m_loading.begin(), m_loading.end(),
                     [&](const Loading& l) { return l.assetName == sceneAssetName; });
}

std::vector<std::string> SceneComponent::getLoadedSceneAssetNames() const {
  std::vector<std::string> names;
  for (const Loaded& l : m_loaded) names.push_back(l.assetName);
  return names;
}

std::vector<std::string> SceneComponent::getLoadingSceneAssetNames() const {
  std::vector<std::string> names;
  for (const Loading& l : m_loading) names.push_back(l.assetName);
  return names;
}

// The pointer is borrowed: m_loaded owns the scene, and it stays valid until that scene is
// unloaded or the component shuts down. Loading more scenes does not move it, as the list holds it
// through a unique_ptr.
scene::Scene* SceneComponent::getScene(std::string_view sceneAssetName) const {
  for (const Loaded& l : m_loaded)
    if (l.assetName == sceneAssetName) return l.scene.get();
  return nullptr;
}

std::string SceneComponent::sceneName(std::string_view sceneAssetName) const {
  for (const Loaded& l : m_loaded)
    if (l.assetName == sceneAssetName) return l.name;
  return {};
}

}  // namespace platform
