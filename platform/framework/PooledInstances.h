// What the form and the item components share about their pooled instances and their pending
// shows: taking a free instance whose object still lives, the layout loads that hand the loaded
// template (or nothing and the error) to the component, the queue of shows that wait for a
// layout or a reserved instance, and letting an instance go.
//
//   Instance* reserved = takeLiveInstance(*m_pool, assetName);
//   loadId = resources->loadObjectTemplate(assetName, priority,
//       templateLoadCallbacks([this, serialId](const scene::SceneObject* objectTemplate, const std::string& error) {
//         completeLoad(serialId, objectTemplate, error);
//       }));
#pragma once

#include "platform/framework/ObjectPool.h"
#include "platform/framework/Resource.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A free instance of the asset, or null; instances whose object went with a parent or the screen
// are dropped from the pool on the way.
template <class Instance>
Instance* takeLiveInstance(ObjectPool<Instance>& pool, const std::string& assetName) {
  while (Instance* instance = pool.spawn(assetName)) {
    if (instance->live()) return instance;
    pool.unspawn(instance);
    pool.releaseObject(instance);
  }
  return nullptr;
}

// complete(&template, "") when the layout loaded, complete(nullptr, error) when it did not.
inline LoadTemplateCallbacks templateLoadCallbacks(
    std::function<void(const scene::SceneObject* objectTemplate, const std::string& error)> complete) {
  LoadTemplateCallbacks callbacks;
  callbacks.success = [complete](const std::string&, const scene::SceneObject& objectTemplate, const UserData&) {
    complete(&objectTemplate, {});
  };
  callbacks.failure = [complete](const std::string&, const std::string& error, const UserData&) {
    complete(nullptr, error);
  };
  return callbacks;
}

// Starts loading the layout of a pending show; 0 (started at the next update, which fails it) when
// there is no resource component.
inline int startTemplateLoad(ResourceComponent* resources, const std::string& assetName, int priority,
                             std::function<void(const scene::SceneObject* objectTemplate, const std::string& error)> complete) {
  if (resources == nullptr) return 0;
  return resources->loadObjectTemplate(assetName, priority, templateLoadCallbacks(std::move(complete)));
}

// Gives an instance back to its pool and destroys it (its object is gone already, or goes with it).
template <class Instance>
void releaseInstance(ObjectPool<Instance>& pool, Instance* instance) {
  pool.setLocked(instance, false);
  if (pool.isSpawned(instance)) pool.unspawn(instance);
  pool.releaseObject(instance);
}

// The shows that wait for their layout or for the update that opens their reserved instance, in
// the order they were asked for. A Loading has a serialId, the loadId of its layout load (0 while
// none runs) and the pooled instance it reserved (or null).
template <class Loading>
using PendingShows = std::vector<std::unique_ptr<Loading>>;

template <class Loading>
auto findPendingShow(PendingShows<Loading>& pending, int serialId) {
  return std::find_if(pending.begin(), pending.end(), [&](const auto& l) { return l->serialId == serialId; });
}

template <class Loading>
bool hasPendingShow(const PendingShows<Loading>& pending, int serialId) {
  return std::any_of(pending.begin(), pending.end(), [&](const auto& l) { return l->serialId == serialId; });
}

template <class Loading>
std::vector<int> pendingShowSerialIds(const PendingShows<Loading>& pending) {
  std::vector<int> out;
  for (const auto& l : pending) out.push_back(l->serialId);
  return out;
}

// Takes the pending show out of the queue; none when it is not there (hidden or closed while loading).
template <class Loading>
std::optional<Loading> takePendingShow(PendingShows<Loading>& pending, int serialId) {
  auto it = findPendingShow(pending, serialId);
  if (it == pending.end()) return std::nullopt;
  Loading loading = std::move(**it);
  pending.erase(it);
  return loading;
}

// Withdraws a pending show: its layout load is cancelled and its reserved instance given back.
template <class Loading, class Unspawn>
bool cancelPendingShow(PendingShows<Loading>& pending, int serialId, ResourceComponent* resources, Unspawn unspawn) {
  auto it = findPendingShow(pending, serialId);
  if (it == pending.end()) return false;
  if ((*it)->loadId != 0 && resources != nullptr) resources->cancelLoad((*it)->loadId);
  if (auto* reserved = (*it)->reserved) unspawn(reserved);
  pending.erase(it);
  return true;
}

// Each show that waits for this update (no layout load runs for it): its reserved instance is
// opened while it lives; else its layout is loaded, or it fails when there is nothing to load with.
template <class Loading, class Unspawn, class Fail, class StartLoad, class Open>
void runDueShows(PendingShows<Loading>& pending, bool canLoad, Unspawn unspawn, Fail fail, StartLoad startLoad,
                 Open open) {
  std::vector<int> due;
  for (const auto& l : pending)
    if (l->loadId == 0) due.push_back(l->serialId);
  for (int serialId : due) {
    auto it = findPendingShow(pending, serialId);
    if (it == pending.end()) continue;
    auto* reserved = (*it)->reserved;
    if (reserved == nullptr || !reserved->live()) {
      if (reserved != nullptr) {
        unspawn(reserved);
        (*it)->reserved = nullptr;
      }
      if (!canLoad) {
        Loading loading = std::move(**it);
        pending.erase(it);
        fail(loading, "there is no resource component");
        continue;
      }
      startLoad(**it);
      continue;
    }
    Loading loading = std::move(**it);
    pending.erase(it);
    open(std::move(loading), *reserved);
  }
}

}  // namespace platform
