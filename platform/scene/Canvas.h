// Canvases and canvas groups. A canvas gives the objects below it a sorting order: the nearest
// canvas above an object that overrides sorting (or the root canvas) decides where it is drawn
// and in which order it receives pointer events. A canvas group fades and blocks its subtree.
#pragma once

#include "platform/scene/SceneObject.h"

namespace platform::scene {

class Canvas : public CopyableComponent<Canvas> {
 public:
  bool overrideSorting = false;
  int sortingOrder = 0;

  // The canvas that decides the order of objects under this one: this canvas when it overrides
  // sorting or has no canvas above it, else the deciding canvas above.
  const Canvas& sortingCanvas() const;
  int effectiveSortingOrder() const { return sortingCanvas().sortingOrder; }

  // The canvas deciding the order of an object, or none when no canvas is above it.
  static const Canvas* sortingCanvasOf(const SceneObject& object);
};

class CanvasGroup : public CopyableComponent<CanvasGroup> {
 public:
  float alpha = 1.0F;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The alpha of an object: the product of the groups above it, up to one that ignores its
  // parents.
  static float effectiveAlpha(const SceneObject& object);
  // False when a group above the object does not block raycasts (its subtree lets pointer
  // events through) .
  static bool blocksRaycastsAt(const SceneObject& object);
  static bool interactableAt(const SceneObject& object);
};

}  // namespace platform::scene
