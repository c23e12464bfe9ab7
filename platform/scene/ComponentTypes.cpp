/*
 * Registers makers that turn JSON properties into scene components. Those with values to read
 * follow one order: check the keys, read into a staged local component, check ranges, and only
 * then touch the object. A throw on the way therefore leaves the object as it was, and
 * ComponentFactory::add turns it into a logged error.
 */
#include "platform/scene/ComponentTypes.h"

#include "platform/scene/Animator.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Text.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/SpriteMask.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <stdexcept>
#include <string>

namespace platform::scene {

namespace {

// Properties must be an object whose keys are all known; values are read with their kind checked.
void checkKeys(const nlohmann::json& properties, std::initializer_list<std::string_view> known) {
  // Null stands for no properties at all, so the component gets its defaults.
  if (properties.is_null()) return;
  if (!properties.is_object()) throw std::invalid_argument("properties must be an object");
  for (const auto& [key, value] : properties.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || key == k;
    if (!found) throw std::invalid_argument("unknown property '" + key + "'");
  }
}

// Leaves out untouched when the key is absent, so the caller's default stands. The bool branch
// must come first, because std::is_integral_v is true for bool as well. An integer field refuses
// 2.0, while a float field takes 2.
template <class T>
void read(const nlohmann::json& properties, const char* key, T& out) {
  if (properties.is_null() || !properties.contains(key)) return;
  const nlohmann::json& v = properties.at(key);
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) throw std::invalid_argument(std::string(key) + " must be true or false");
  } else if constexpr (std::is_integral_v<T>) {
    if (!v.is_number_integer()) throw std::invalid_argument(std::string(key) + " must be an integer");
  } else {
    if (!v.is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
  }
  out = v.get<T>();
}

}  // namespace

void registerSceneComponentTypes() {
  static std::once_flag once;
  // Later calls do nothing, so a maker registered afterwards under one of these names is not
  // overwritten by them.
  std::call_once(once, [] {
    registerImageTypes();
    registerTextType();
    registerAnimatorType();
    registerParticleTypes();
    ComponentFactory::registerType("Canvas", [](SceneObject& object, const nlohmann::json& p) {
      checkKeys(p, {"overrideSorting", "sortingOrder"});
      Canvas canvas;
      read(p, "overrideSorting", canvas.overrideSorting);
      read(p, "sortingOrder", canvas.sortingOrder);
      // A canvas already on the object is reused, and properties missing from the JSON set it back
      // to the defaults.
      Canvas& added = object.getOrAddComponent<Canvas>();
      added.overrideSorting = canvas.overrideSorting;
      added.sortingOrder = canvas.sortingOrder;
      return true;
    });
    ComponentFactory::registerType("CanvasGroup", [](SceneObject& object, const nlohmann::json& p) {
      checkKeys(p, {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"});
      CanvasGroup group;
      read(p, "alpha", group.alpha);
      // read needs a plain bool to fill, so the two watched flags go through locals.
      bool interactable = group.interactable, ignoreParents = group.ignoreParentGroups;
      read(p, "interactable", interactable);
      read(p, "blocksRaycasts", group.blocksRaycasts);
      read(p, "ignoreParentGroups", ignoreParents);
      group.interactable = interactable;
      group.ignoreParentGroups = ignoreParents;
      // Written as a negated range test so that NaN is refused too; 0 and 1 themselves pass.
      if (!(group.alpha >= 0.0F && group.alpha <= 1.0F)) throw std::invalid_argument("alpha must be in 0..1");
      CanvasGroup& added = object.getOrAddComponent<CanvasGroup>();
      added.alpha = group.alpha;
      // Assigning a watched flag calls watchedChanged only when the value differs, so applying
      // equal properties again wakes nothing here.
      added.interactable = group.interactable;
      added.blocksRaycasts = group.blocksRaycasts;
      added.ignoreParentGroups = group.ignoreParentGroups;
      return true;
    });
    ComponentFactory::registerType("RectMask", [](SceneObject& object, const nlohmann::json& p) {
      // The empty list makes any key an error.
      checkKeys(p, {});
      object.getOrAddComponent<RectMask>();
      return true;
    });
    ComponentFactory::registerType("SpriteMask", [](SceneObject& object, const nlohmann::json& p) {
      checkKeys(p, {"sprite", "alphaCutoff"});
      SpriteMask staged;
      if (!p.is_null() && p.contains("sprite")) {
        if (!p.at("sprite").is_string()) throw std::invalid_argument("sprite must be a text");
        staged.sprite = findSprite(p.at("sprite").get<std::string>());
      }
      read(p, "alphaCutoff", staged.alphaCutoff);
      if (!(staged.alphaCutoff >= 0.0F && staged.alphaCutoff <= 1.0F)) throw std::invalid_argument("alphaCutoff must be in 0..1");
      // Reached only after the sprite and cutoff have passed their checks.
      SpriteMask& added = object.getOrAddComponent<SpriteMask>();
      added.sprite = staged.sprite;
      added.alphaCutoff = staged.alphaCutoff;
      return true;
    });
  });
}

}  // namespace platform::scene
