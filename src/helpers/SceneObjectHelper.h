// Operations on scene objects: getting, adding and removing components, layers over a
// hierarchy and layer masks, transforms, and creating objects along a hierarchy path.
#pragma once

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Quorvel {

class SceneObjectHelper {
 public:
  SceneObjectHelper() = delete;

  // The sum of 2^(layer mod 32) over the layers: the mask when each layer is listed once.
  static int32_t CalcCullingMask(std::span<const int> layers);
  static int32_t CalcCullingMask(std::initializer_list<int> layers);
  // Whether the mask has the bit of every listed layer (true for none).
  static bool ContainsLayer(int32_t mask, std::span<const int> layers);
  static bool ContainsLayer(int32_t mask, std::initializer_list<int> layers);

  // The object's component of type T, adding one when it has none.
  template <class T>
  static T* TouchComponent(platform::scene::SceneObject* object) {
    if (object == nullptr) {
      platform::log::error("Can't touch component of a null game object!!!");
      return nullptr;
    }
    return &object->getOrAddComponent<T>();
  }
  // Destroys the object's component of type T at once, if it has one.
  template <class T>
  static void RemoveComponent(platform::scene::SceneObject* object) {
    if (object == nullptr) {
      platform::log::error("Can't remove component of a null game object!!!");
      return;
    }
    if (T* component = object->getComponent<T>()) object->removeComponent(*component);
  }
  // Sets the object's layer and, when recursive, every descendant's.
  static void SetLayer(platform::scene::SceneObject* object, int layer, bool recursive);
  // Local position and rotation zero and scale one (true for no object).
  static bool IsNormalized(const platform::scene::SceneObject* object);
  static void Normalize(platform::scene::SceneObject* object);
  // The name directly followed by the instance id; empty for no object.
  static std::string ToString(const platform::scene::SceneObject* object);
  // The object at the end of a "/" or "\" separated path, creating what is missing. The first
  // piece is looked up anywhere in the loaded scenes (active objects only).
  static platform::scene::SceneObject* Instantiate(std::string_view path);
  static platform::scene::SceneObject* Instantiate(std::span<const std::string> paths);
};

}  // namespace Quorvel
