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
  // A flag that wakes the components sleeping until something changes when it changes (a
  // button shows itself disabled under a group that is not interactable).
  class WatchedFlag {
   public:
    WatchedFlag(bool value) : m_value(value) {}  // NOLINT(google-explicit-constructor)
    WatchedFlag(const WatchedFlag&) = default;
    WatchedFlag& operator=(const WatchedFlag& other) { return *this = other.m_value; }
    WatchedFlag& operator=(bool value) {
      if (value != m_value) {
        m_value = value;
        SceneObject::watchedChanged();
      }
      return *this;
    }
    operator bool() const { return m_value; }  // NOLINT(google-explicit-constructor)

   private:
    bool m_value;
  };

  float alpha = 1.0F;
  WatchedFlag interactable = true;
  bool blocksRaycasts = true;
  WatchedFlag ignoreParentGroups = false;

  // The alpha of an object: the product of the groups above it, up to one that ignores its
  // parents.
  static float effectiveAlpha(const SceneObject& object);
  // False when a group above the object does not block raycasts (its subtree lets pointer
  // events through) .
  static bool blocksRaycastsAt(const SceneObject& object);
  static bool interactableAt(const SceneObject& object);
};

}  // namespace platform::scene
