/*
 * Lends list cells from a named pool and takes them back. GetObject prefers an idle cell and
 * otherwise clones the template; ReturnObject parks the cell under the holder for its pool name.
 * Each cell and its pool wrapper point at each other, and whichever goes first clears the other's
 * pointer. Sources with the same pool name share the holder and, given a pool component, the pool.
 */
#include "ui/LoopScrollPrefabSource.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"

#include <algorithm>

namespace Quorvel {

using platform::scene::SceneObject;

SceneObject* LoopScrollPrefabSource::poolParent = nullptr;
std::vector<SceneObject*> LoopScrollPrefabSource::itemParents;

LoopScrollItemObject* LoopScrollItemObject::Create(LoopScrollItem& target) {
  QV_HOOK(target);
  auto* wrapper = new LoopScrollItemObject();
  wrapper->Target = &target;
  target.m_PoolObject = wrapper;
  return wrapper;
}

LoopScrollItemObject::~LoopScrollItemObject() { Release(false); }

void LoopScrollItemObject::Release(bool isShutdown) {
  QV_HOOK(this, isShutdown);
  LoopScrollItem* cell = Target;
  // Both links are cut before the object is destroyed, so that the cell's destructor does not
  // write to a wrapper being deleted, and a second Release does nothing.
  Target = nullptr;
  if (cell == nullptr) return;
  cell->m_PoolObject = nullptr;
  SceneObject& o = cell->object();
  if (o.parent() != nullptr) o.destroy();
}

LoopScrollPrefabSource::LoopScrollPrefabSource(LoopScrollItem* prefab, std::string name, int size)
    : itemPrefab(prefab), poolName(std::move(name)), poolSize(size) {}

SceneObject* LoopScrollPrefabSource::IdleItemParent() const {
  QV_HOOK(this);
  return idleItemParent;
}

platform::ObjectPool<LoopScrollItemObject>* LoopScrollPrefabSource::Pool() const {
  QV_HOOK(this);
  return m_Pool;
}

void LoopScrollPrefabSource::InitPool() {
  QV_HOOK(this);
  platform::ObjectPoolOptions options;
  // A negative size becomes a capacity of 0 instead of wrapping to a huge unsigned number.
  options.capacity = static_cast<std::size_t>(std::max(poolSize, 0));
  if (platform::ObjectPoolComponent* pools = GameEntry::ObjectPool()) {
    // Looked up first, so an existing pool of this name keeps its own capacity and poolSize has no
    // effect on it.
    m_Pool = pools->getPool<LoopScrollItemObject>(poolName);
    if (m_Pool == nullptr) m_Pool = pools->createPool<LoopScrollItemObject>(poolName, options);
  }
  if (m_Pool == nullptr) {
    platform::log::warning("LoopScrollPrefabSource: no object pool component, pool '" + poolName +
                           "' is kept by its list");
    // The shared pointer lets a copy of this source keep the same pool alive, since m_Pool is
    // copied as a bare pointer.
    m_OwnPool = std::make_shared<platform::ObjectPool<LoopScrollItemObject>>(poolName, options);
    m_Pool = m_OwnPool.get();
  }
  if (poolParent == nullptr) {
    poolParent = &platform::scene::Scene::persistent().root().createChild("LoopScrollPool");
    itemParents.clear();
  }
  auto it = std::find_if(itemParents.begin(), itemParents.end(),
                         [&](const SceneObject* holder) { return holder->name() == poolName; });
  if (it == itemParents.end()) {
    idleItemParent = &poolParent->createChild(poolName);
    itemParents.push_back(idleItemParent);
  } else {
    idleItemParent = *it;
  }
  inited = true;
}

LoopScrollItem* LoopScrollPrefabSource::GetObject() {
  QV_HOOK(this);
  if (!inited) InitPool();
  // An idle entry whose cell was destroyed elsewhere is discarded and the next one tried.
  while (LoopScrollItemObject* idle = m_Pool->spawn(poolName)) {
    // A reused cell is still inactive and under the holder; the caller has to place and activate
    // it.
    if (idle->Target != nullptr) return idle->Target;
    m_Pool->unspawn(idle);
    m_Pool->releaseObject(idle);
  }
  if (itemPrefab == nullptr) {
    platform::log::error("LoopScrollPrefabSource: pool '" + poolName + "' has no cell template");
    return nullptr;
  }
  SceneObject& copy = itemPrefab->object().cloneInto(*idleItemParent);
  auto* cell = copy.getComponent<LoopScrollItem>();
  if (cell == nullptr) {
    platform::log::error("LoopScrollPrefabSource: the cell template of pool '" + poolName + "' cannot be copied");
    copy.destroy();
    return nullptr;
  }
  // Registered under the same name that spawn asks for, so the cell can be found again once
  // returned.
  m_Pool->registerObject(std::unique_ptr<LoopScrollItemObject>(LoopScrollItemObject::Create(*cell)), poolName, true);
  return cell;
}

void LoopScrollPrefabSource::ReturnObject(LoopScrollItem& cell) {
  QV_HOOK(this, cell);
  if (!inited) InitPool();
  // The cell is parked and its handles are released before unspawn offers it for reuse. A cell
  // this pool did not lend is parked and released too, but only logged.
  cell.object().setActive(false);
  cell.object().setParent(*idleItemParent);
  cell.Release();
  if (cell.m_PoolObject != nullptr && m_Pool->isSpawned(cell.m_PoolObject)) {
    m_Pool->unspawn(cell.m_PoolObject);
  } else {
    platform::log::warning("LoopScrollPrefabSource: a cell returned to pool '" + poolName + "' is not one of its own");
  }
}

}  // namespace Quorvel
