// What the form and the item components share about their pooled instances: taking a free
// instance whose object still lives, and the layout-load callbacks that hand the loaded template
// (or nothing and the error) to the component.
//
//   Instance* reserved = takeLiveInstance(*m_pool, assetName);
//   loadId = resources->loadObjectTemplate(assetName, priority,
//       templateLoadCallbacks([this, serialId](const scene::SceneObject* objectTemplate, const std::string& error) {
//         completeLoad(serialId, objectTemplate, error);
//       }));
#pragma once

#include "platform/framework/ObjectPool.h"
#include "platform/framework/Resource.h"

#include <functional>
#include <string>
#include <utility>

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

}  // namespace platform
