// The template pool of the recycling lists. Every list names a cell template and a pool; cells
// are reused across lists and screens, and idle cells wait, inactive, under one holder object
// per pool name below "LoopScrollPool", which lives in the scene that survives scene changes.
#pragma once

#include "platform/framework/ObjectPool.h"
#include "platform/scene/SceneObject.h"
#include "ui/LoopScrollItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

// The pooled wrapper of one cell (its target). The pool owns it; when the pool discards it, the
// cell's object is destroyed if it still exists.
class LoopScrollItemObject {
 public:
  // A new wrapper owned by the caller (the pool takes it).
  static LoopScrollItemObject* Create(LoopScrollItem& target);
  ~LoopScrollItemObject();
  LoopScrollItemObject(const LoopScrollItemObject&) = delete;
  LoopScrollItemObject& operator=(const LoopScrollItemObject&) = delete;

  // Destroys the cell's object when the cell still exists.
  void Release(bool isShutdown);

  // The cell; none once it was destroyed elsewhere.
  LoopScrollItem* Target = nullptr;

 private:
  LoopScrollItemObject() = default;
};

class LoopScrollPrefabSource {
 public:
  LoopScrollPrefabSource() = default;
  LoopScrollPrefabSource(LoopScrollItem* prefab, std::string name, int size = 15);

  // A cell ready to be placed: an idle one of the pool, or a new copy of the template. None
  // when there is no template or the template cannot be copied (logged).
  LoopScrollItem* GetObject();
  // Deactivates the cell, moves it under the pool's holder, releases it and gives it back.
  void ReturnObject(LoopScrollItem& cell);

  // The holder of this pool's idle cells (none before the first GetObject).
  platform::scene::SceneObject* IdleItemParent() const;
  platform::ObjectPool<LoopScrollItemObject>* Pool() const;

  LoopScrollItem* itemPrefab = nullptr;  // the cell template
  std::string poolName;
  int poolSize = 15;

  // The shared holder "LoopScrollPool" and its holders per pool name.
  static platform::scene::SceneObject* poolParent;
  static std::vector<platform::scene::SceneObject*> itemParents;

 private:
  void InitPool();

  platform::ObjectPool<LoopScrollItemObject>* m_Pool = nullptr;
  // Used when the framework has no object pool component.
  std::shared_ptr<platform::ObjectPool<LoopScrollItemObject>> m_OwnPool;
  bool inited = false;
  platform::scene::SceneObject* idleItemParent = nullptr;
};

// Gives the number of cells per line to a list whose content has no grid layout.
class LoopScrollConstraintCount : public platform::scene::CopyableComponent<LoopScrollConstraintCount> {
 public:
  int ConstraintCount = 1;
};

}  // namespace Quorvel
