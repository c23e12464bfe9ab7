// The base of managers that are components on a scene object of their own and survive scene
// changes. The instance is found among the loaded scenes or made on first use; once a component
// of the type has been destroyed the type refuses to make another for the rest of the run.
#pragma once

#include "helpers/SceneObjectHelper.h"
#include "helpers/StringHelper.h"
#include "helpers/TypeHelper.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <mutex>

namespace Quorvel {

template <class T>
class PersistentSingleton : public platform::scene::Component {
 public:
  static T* Instance() {
    if (s_ApplicationIsQuitting) {
      platform::log::warning(StringHelper::LinkText(
          "[Singleton] Instance '", FullName(),
          "' already destroyed on application quit. Won't create again - returning null."));
      return nullptr;
    }
    std::lock_guard guard(s_Lock);
    if (s_Instance == nullptr) {
      std::vector<T*> live;
      for (platform::scene::Scene* scene : platform::scene::Scene::loaded()) {
        for (T* component : scene->root().template getComponentsInChildren<T>(false)) live.push_back(component);
      }
      if (!live.empty()) {
        s_Instance = live.front();
        if (live.size() >= 2) {
          platform::log::error(
              "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
              "the scene might fix it.");
        }
      } else {
        // Made in the scene that survives scene changes.
        platform::scene::SceneObject& holder = platform::scene::Scene::persistent().root().createChild(
            StringHelper::LinkText("(singleton) ", TypeHelper::GetTypeNameWithoutNamespace<T>()));
        s_Instance = SceneObjectHelper::TouchComponent<T>(&holder);
      }
    }
    return s_Instance;
  }

 protected:
  // Derived managers that override this call the base version.
  void onDestroy() override {
    s_ApplicationIsQuitting = true;
    if (s_Instance == this) s_Instance = nullptr;
  }

 private:
  static std::string FullName() {
    // "A::B" reads "A.B"; written out piece by piece (GCC 12 misreads an in-place replace here).
    const std::string full = TypeHelper::GetFullTypeName<T>();
    std::string name;
    name.reserve(full.size());
    for (std::size_t at = 0; at < full.size(); ++at) {
      if (full.compare(at, 2, "::") == 0) {
        name.push_back('.');
        ++at;
      } else {
        name.push_back(full[at]);
      }
    }
    return name;
  }

  static inline T* s_Instance = nullptr;
  static inline std::recursive_mutex s_Lock;
  static inline bool s_ApplicationIsQuitting = false;
};

}  // namespace Quorvel
