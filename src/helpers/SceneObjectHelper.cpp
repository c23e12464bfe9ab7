/*
 * Builds and tests layer masks, resets and compares transforms, and finds or creates objects along
 * a path. Both mask operations map a layer to its bit through the same function, so they agree on
 * out-of-range layers. Path creation searches the loaded scenes for the first piece, then walks
 * down child by child. Nothing is kept between calls.
 */
#include "helpers/SceneObjectHelper.h"

#include "helpers/StringHelper.h"

#include <vector>

namespace Quorvel {

namespace {
// The second modulo brings negative layers into 0 to 31, since % keeps the sign in C++: -1 becomes
// 31, and 33 becomes 1.
uint32_t LayerBit(int layer) { return 1u << static_cast<unsigned>(((layer % 32) + 32) % 32); }
}  // namespace

int32_t SceneObjectHelper::CalcCullingMask(std::span<const int> layers) {
  uint32_t mask = 0;
  // Layers 0 and 3 give 1 + 8 = 9. A repeated layer carries into the next bit: 3 twice gives 16,
  // the bit of layer 4.
  for (int layer : layers) mask += LayerBit(layer);  // wraps like the 32-bit sum it is
  return static_cast<int32_t>(mask);
}

int32_t SceneObjectHelper::CalcCullingMask(std::initializer_list<int> layers) {
  return CalcCullingMask(std::span<const int>(layers.begin(), layers.size()));
}

bool SceneObjectHelper::ContainsLayer(int32_t mask, std::span<const int> layers) {
  for (int layer : layers) {
    if ((static_cast<uint32_t>(mask) & LayerBit(layer)) == 0) return false;
  }
  return true;
}

bool SceneObjectHelper::ContainsLayer(int32_t mask, std::initializer_list<int> layers) {
  return ContainsLayer(mask, std::span<const int>(layers.begin(), layers.size()));
}

namespace {

// Compares the squared length, so the limit corresponds to a length of about 0.00001.
bool NearZero(platform::scene::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 9.99999944e-11F; }

platform::scene::SceneObject* FindActiveAnywhere(std::string_view name) {
  for (platform::scene::Scene* scene : platform::scene::Scene::loaded()) {
    platform::scene::SceneObject* found = nullptr;
    scene->root().visit([&](platform::scene::SceneObject& o) {
      // The visit goes on after a match, so the null test keeps the first one. The scene root
      // itself is never a match.
      if (found == nullptr && &o != &scene->root() && o.name() == name && o.activeInHierarchy()) found = &o;
    });
    if (found != nullptr) return found;
  }
  return nullptr;
}

}  // namespace

void SceneObjectHelper::SetLayer(platform::scene::SceneObject* object, int layer, bool recursive) {
  if (object == nullptr) return;
  if (!recursive) {
    object->setLayer(layer);
    return;
  }
  object->visit([layer](platform::scene::SceneObject& o) { o.setLayer(layer); });
}

bool SceneObjectHelper::IsNormalized(const platform::scene::SceneObject* object) {
  if (object == nullptr) return true;
  const auto& r = object->rect();
  const platform::scene::Vec3 scale = r.localScale;
  // Scale is measured by its distance from one, so the same tolerance serves all three tests.
  return NearZero({r.anchoredPosition.x, r.anchoredPosition.y, 0.0F}) && NearZero({0.0F, 0.0F, r.localRotation}) &&
         NearZero({scale.x - 1.0F, scale.y - 1.0F, scale.z - 1.0F});
}

void SceneObjectHelper::Normalize(platform::scene::SceneObject* object) {
  if (object == nullptr) return;
  auto& r = object->rect();
  r.anchoredPosition = {0.0F, 0.0F};
  r.localRotation = 0.0F;
  r.localScale = {1.0F, 1.0F, 1.0F};
}

std::string SceneObjectHelper::ToString(const platform::scene::SceneObject* object) {
  if (object == nullptr) return {};
  return StringHelper::LinkText(object->name(), object->instanceId());
}

platform::scene::SceneObject* SceneObjectHelper::Instantiate(std::string_view path) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    // The extra round at path.size() closes the last piece. Empty pieces are skipped: "/a//b"
    // gives "a" and "b".
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (i > start) pieces.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  if (pieces.empty()) return nullptr;
  platform::scene::SceneObject* current = FindActiveAnywhere(pieces.front());
  if (current == nullptr) {
    // Only a missing first piece needs an active scene; it becomes a child of that scene's root.
    platform::scene::Scene* scene = platform::scene::Scene::active();
    if (scene == nullptr) return nullptr;
    current = &scene->root().createChild(std::string(pieces.front()));
  }
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    platform::scene::SceneObject* next = current->find(pieces[i]);
    current = next != nullptr ? next : &current->createChild(std::string(pieces[i]));
  }
  return current;
}

platform::scene::SceneObject* SceneObjectHelper::Instantiate(std::span<const std::string> paths) {
  platform::scene::SceneObject* last = nullptr;
  // The result belongs to the last path alone, and is null for an empty list.
  for (const std::string& path : paths) last = Instantiate(path);
  return last;
}

}  // namespace Quorvel
