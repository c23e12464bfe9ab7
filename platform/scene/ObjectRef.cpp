/*
 * Walks the scene tree from one object to another by a textual path, and writes such a path for
 * two objects of one tree. The two functions are inverses while the tree keeps its shape: what
 * relativePath returns, resolveRelativePath follows to the same object. Neither changes the tree.
 */
#include "platform/scene/ObjectRef.h"

#include <charconv>
#include <vector>

namespace platform::scene {

SceneObject* resolveRelativePath(SceneObject& from, std::string_view path) {
  SceneObject* current = &from;
  while (!path.empty() && current != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      current = current->parent();
      continue;
    }
    // All that follows the "#" must be a number below childCount, so "#2x", or "#5" under three
    // children, gives null. A lone "#" is looked up as a name.
    if (step.size() > 1 && step[0] == '#') {
      std::size_t index = 0;
      const auto [end, ec] = std::from_chars(step.data() + 1, step.data() + step.size(), index);
      if (ec != std::errc() || end != step.data() + step.size() || index >= current->childCount()) return nullptr;
      current = &current->child(index);
      continue;
    }
    SceneObject* next = nullptr;
    for (std::size_t i = 0; i < current->childCount(); ++i)
      if (current->child(i).name() == step) {
        next = &current->child(i);
        break;
      }
    current = next;
  }
  return current;
}

std::string relativePath(const SceneObject& from, const SceneObject& to, bool* ok) {
  std::vector<const SceneObject*> fromChain, toChain;
  for (const SceneObject* o = &from; o != nullptr; o = o->parent()) fromChain.push_back(o);
  for (const SceneObject* o = &to; o != nullptr; o = o->parent()) toChain.push_back(o);
  if (fromChain.back() != toChain.back()) {
    if (ok != nullptr) *ok = false;
    return {};
  }
  // Drop the shared ancestors, keeping the nearest common one.
  while (fromChain.size() > 1 && toChain.size() > 1 && fromChain[fromChain.size() - 2] == toChain[toChain.size() - 2]) {
    // From root/A/B to root/A/C both chains end in A, root; root is dropped and A stays last,
    // which gives ".." and then C's "#n".
    fromChain.pop_back();
    toChain.pop_back();
  }
  std::string path;
  auto append = [&](const std::string& step) {
    if (!path.empty()) path += '/';
    path += step;
  };
  for (std::size_t i = 0; i + 1 < fromChain.size(); ++i) append("..");
  for (std::size_t i = toChain.size() - 1; i-- > 0;) append("#" + std::to_string(toChain[i]->siblingIndex()));
  if (ok != nullptr) *ok = true;
  return path;
}

}  // namespace platform::scene
