/*
 * Keeps one process-wide table of idle objects and counters per dynamic type, guarded by a single
 * mutex. An object that is taken leaves the table and belongs to its Ref; the Ref's releaser
 * brings it back here, where it is cleared and queued for the next take. Clear() and the
 * destructors run with the mutex released, because they may come back into the pool.
 */
#include "platform/framework/ReferencePool.h"

#include "platform/core/Log.h"

#include <exception>
#include <map>
#include <mutex>

namespace platform {

namespace {

// The raw pointers in unused are owned by the pool and used as a stack, so the object returned
// last is reused first. info.unusedCount mirrors the size of that stack and is rewritten after
// each change to it.
struct TypePool {
  std::vector<Reference*> unused;
  ReferencePoolInfo info;
};

struct Pools {
  std::mutex mutex;
  std::map<std::type_index, TypePool> byType;
};

Pools& pools() {
  // Never destroyed: references held by other statics may come back during exit.
  static auto* p = new Pools();
  return *p;
}

TypePool& poolOf(Pools& p, const std::type_info& type) {
  auto [it, inserted] = p.byType.try_emplace(std::type_index(type));
  if (inserted) it->second.info.typeName = type.name();
  return it->second;
}

}  // namespace

void ReferenceReleaser::operator()(Reference* reference) const { ReferencePool::giveBack(reference); }

Reference* ReferencePool::take(const std::type_info& type) {
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  TypePool& pool = poolOf(p, type);
  ++pool.info.acquireCount;
  ++pool.info.usingCount;
  // Null tells acquire() to construct an object; the two counters above already include it.
  if (pool.unused.empty()) return nullptr;
  Reference* reference = pool.unused.back();
  pool.unused.pop_back();
  pool.info.unusedCount = pool.unused.size();
  return reference;
}

void ReferencePool::noteCreated(const std::type_info& type) {
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  ++poolOf(p, type).info.addCount;
}

void ReferencePool::giveBack(Reference* reference) {
  if (reference == nullptr) return;
  // Clear outside the lock: a Clear may give back references it holds.
  try {
    reference->Clear();
  } catch (const std::exception& e) {
    log::error(std::string("Reference clear failed: ") + e.what());
  } catch (...) {
    log::error("Reference clear failed.");
  }
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  // The dynamic type picks the pool, so an object returns to the one it was taken from even when
  // its Ref was converted to a base type.
  TypePool& pool = poolOf(p, typeid(*reference));
  ++pool.info.releaseCount;
  // The counter is unsigned, so it stops at 0 instead of wrapping.
  if (pool.info.usingCount > 0) --pool.info.usingCount;
  pool.unused.push_back(reference);
  pool.info.unusedCount = pool.unused.size();
}

ReferencePoolInfo ReferencePool::infoOf(const std::type_info& type) {
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  auto it = p.byType.find(std::type_index(type));
  // A query adds no entry for a type that was never pooled; it answers with zero counters.
  if (it == p.byType.end()) {
    ReferencePoolInfo empty;
    empty.typeName = type.name();
    return empty;
  }
  return it->second.info;
}

std::vector<ReferencePoolInfo> ReferencePool::allInfos() {
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  std::vector<ReferencePoolInfo> infos;
  infos.reserve(p.byType.size());
  for (const auto& [type, pool] : p.byType) infos.push_back(pool.info);
  return infos;
}

void ReferencePool::removeUnusedOf(const std::type_info& type, std::size_t count) {
  std::vector<Reference*> doomed;
  {
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    auto it = p.byType.find(std::type_index(type));
    if (it == p.byType.end()) return;
    TypePool& pool = it->second;
    // Stops at whichever runs out first: a count of 3 with 2 objects waiting removes 2.
    while (count-- > 0 && !pool.unused.empty()) {
      doomed.push_back(pool.unused.back());
      pool.unused.pop_back();
      ++pool.info.removeCount;
    }
    pool.info.unusedCount = pool.unused.size();
  }
  for (Reference* reference : doomed) delete reference;
}

void ReferencePool::clearAll() {
  std::vector<Reference*> doomed;
  {
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    for (auto it = p.byType.begin(); it != p.byType.end();) {
      TypePool& pool = it->second;
      doomed.insert(doomed.end(), pool.unused.begin(), pool.unused.end());
      pool.info.removeCount += pool.unused.size();
      pool.unused.clear();
      // Erasing the entry is what resets its counters. With objects still out it stays, so that
      // their return is counted against the right usingCount.
      if (pool.info.usingCount == 0) {
        it = p.byType.erase(it);
      } else {
        pool.info.unusedCount = 0;
        ++it;
      }
    }
  }
  for (Reference* reference : doomed) delete reference;
}

}  // namespace platform
