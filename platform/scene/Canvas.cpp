/*
 * Answers questions about an object by walking from it up through its parents. sortingCanvasOf
 * looks for the canvas that decides the drawing order, and the three group queries share
 * forEachGroup, which hands them enabled groups from the nearest outward. Both walks begin at the
 * object itself, and nothing is cached, so a changed flag counts at the next call.
 */
#include "platform/scene/Canvas.h"

namespace platform::scene {

const Canvas& Canvas::sortingCanvas() const {
  if (overrideSorting) return *this;
  const SceneObject* parent = object().parent();
  const Canvas* above = parent != nullptr ? sortingCanvasOf(*parent) : nullptr;
  return above != nullptr ? *above : *this;
}

const Canvas* Canvas::sortingCanvasOf(const SceneObject& object) {
  const Canvas* nearest = nullptr;
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    if (const Canvas* c = o->firstComponent<Canvas>(); c != nullptr && c->enabled()) {
      if (c->overrideSorting) return c;
      nearest = c;  // a canvas that does not override: keep looking for the deciding one
    }
  }
  // Overwritten on the way up, so this is the outermost enabled canvas, or null without one.
  return nearest;
}

namespace {
template <class Fn>
void forEachGroup(const SceneObject& object, Fn fn) {
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    if (const CanvasGroup* g = o->firstComponent<CanvasGroup>(); g != nullptr && g->enabled()) {
      // A group that ignores its parents still counts itself; the walk ends after it.
      if (!fn(*g) || g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::effectiveAlpha(const SceneObject& object) {
  float alpha = 1.0F;
  forEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
  bool blocks = true;
  forEachGroup(object, [&](const CanvasGroup& g) {
    if (!g.blocksRaycasts) blocks = false;
    return blocks;
  });
  return blocks;
}

bool CanvasGroup::interactableAt(const SceneObject& object) {
  bool interactable = true;
  forEachGroup(object, [&](const CanvasGroup& g) {
    if (!g.interactable) interactable = false;
    return interactable;
  });
  return interactable;
}

}  // namespace platform::scene
