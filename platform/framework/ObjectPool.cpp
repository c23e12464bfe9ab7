/*
 * Keeps registered objects in a flat list per pool and destroys idle ones by age or by excess
 * count. Spawning and unspawning flip a flag and stamp the entry with the pool's own clock, which
 * advances through update(); release() compares those stamps with the expiry time. Registering or
 * unspawning past the capacity, changing a limit, and reaching the auto-release interval lead to
 * the same release(). The component keys pools by object type and name, and passes on real elapsed
 * time.
 */
#include "platform/framework/ObjectPool.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <numeric>

namespace platform {

ObjectPoolBase::ObjectPoolBase(std::string name, const std::type_info& type, ObjectPoolOptions options)
    : m_name(std::move(name)), m_type(type), m_options(options) {}

// Destroys spawned and locked objects too, so no pointer handed out by the pool outlives it. Going
// from the back means that no erase has to move other entries.
ObjectPoolBase::~ObjectPoolBase() {
  while (!m_entries.empty()) destroyEntry(m_entries.size() - 1);
}

std::size_t ObjectPoolBase::spawnedCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.spawned; }));
}

// Uses the same test as the release loops but ignores the expiry time, so it counts what
// releaseAllUnused() would destroy now.
std::size_t ObjectPoolBase::canReleaseCount() const {
  return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                [](const Entry& e) { return !e.spawned && !e.locked; }));
}

void ObjectPoolBase::setCapacity(std::size_t capacity) {
  m_options.capacity = capacity;
  release();
}

void ObjectPoolBase::setExpireTime(double seconds) {
  m_options.expireTime = seconds;
  release();
}

void* ObjectPoolBase::registerRaw(std::string name, void* object, void (*destroy)(void*), bool spawned) {
  if (object == nullptr) {
    log::error("Object pool '" + m_name + "': object is invalid.");
    return nullptr;
  }
  if (entryOf(object) != nullptr) {
    log::error("Object pool '" + m_name + "': object is already registered.");
    return object;  // it is ours already; nothing is destroyed
  }
  // A new entry starts unlocked, with priority 0 and the current pool time, so its expiry counts
  // from registration.
  m_entries.push_back(Entry{std::move(name), object, destroy, spawned, false, 0, m_now});
  if (m_entries.size() > m_options.capacity) release();
  return object;
}

bool ObjectPoolBase::canSpawnRaw(std::string_view name) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& e) { return !e.spawned && e.name == name; });
}

void* ObjectPoolBase::spawnRaw(std::string_view name) {
  // Names may repeat. Erasing keeps the order of the list, so the earliest registered idle entry
  // of the name is taken.
  for (Entry& entry : m_entries) {
    if (entry.spawned || entry.name != name) continue;
    entry.spawned = true;
    entry.lastUseTime = m_now;
    return entry.object;
  }
  return nullptr;
}

bool ObjectPoolBase::unspawnRaw(const void* object) {
  Entry* entry = entryOf(object);
  if (entry == nullptr || !entry->spawned) {
    log::error("Object pool '" + m_name + "': cannot unspawn an object that is not spawned from it.");
    return false;
  }
  // Both fields are set before release() so that the object is a candidate with a fresh stamp. It
  // may be destroyed right there, so callers must not use the pointer after giving it back.
  entry->spawned = false;
  entry->lastUseTime = m_now;
  if (m_entries.size() > m_options.capacity) release();
  return true;
}

// Linear search by address. The returned pointer goes stale once an entry is added or erased.
ObjectPoolBase::Entry* ObjectPoolBase::entryOf(const void* object) {
  if (object == nullptr) return nullptr;
  auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.object == object; });
  return it == m_entries.end() ? nullptr : &*it;
}

const ObjectPoolBase::Entry* ObjectPoolBase::entryOf(const void* object) const {
  return const_cast<ObjectPoolBase*>(this)->entryOf(object);
}

bool ObjectPoolBase::setLockedRaw(const void* object, bool locked) {
  Entry* entry = entryOf(object);
  if (entry == nullptr) {
    log::error("Object pool '" + m_name + "': cannot lock an object it does not hold.");
    return false;
  }
  entry->locked = locked;
  return true;
}

bool ObjectPoolBase::setObjectPriorityRaw(const void* object, int priority) {
  Entry* entry = entryOf(object);
  if (entry == nullptr) {
    log::error("Object pool '" + m_name + "': cannot set the priority of an object it does not hold.");
    return false;
  }
  entry->priority = priority;
  return true;
}

bool ObjectPoolBase::releaseObjectRaw(const void* object) {
  Entry* entry = entryOf(object);
  if (entry == nullptr || entry->spawned || entry->locked) return false;
  destroyEntry(static_cast<std::size_t>(entry - m_entries.data()));
  return true;
}

void ObjectPoolBase::release() {
  m_sinceAutoRelease = 0;
  // The comparison guards the unsigned subtraction, which would wrap to a huge count below
  // capacity. With 0, only expired objects go.
  releaseCount(m_entries.size() > m_options.capacity ? m_entries.size() - m_options.capacity : 0);
}

void ObjectPoolBase::releaseAllUnused() {
  m_sinceAutoRelease = 0;
  for (std::size_t i = m_entries.size(); i-- > 0;) {
    if (!m_entries[i].spawned && !m_entries[i].locked) destroyEntry(i);
  }
}

void ObjectPoolBase::releaseCount(std::size_t extra) {
  // Expired objects go first, however many there are.
  const double expireBefore = m_now - m_options.expireTime;
  std::size_t released = 0;
  // Walking backwards lets destroyEntry(i) shift only entries already visited. With the clock at
  // 100 and an expiry time of 60, a stamp of 40 goes and 41 stays; an infinite expiry time gives
  // minus infinity, so nothing expires.
  for (std::size_t i = m_entries.size(); i-- > 0;) {
    const Entry& e = m_entries[i];
    if (!e.spawned && !e.locked && e.lastUseTime <= expireBefore) {
      destroyEntry(i);
      ++released;
    }
  }
  if (released >= extra) return;
  // Expired objects count towards the excess: 14 entries with capacity 10 and one expired leave 3
  // to remove.
  extra -= released;
  // Then what exceeds the capacity: lowest priority first, then the longest unused.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (!m_entries[i].spawned && !m_entries[i].locked) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Entry& x = m_entries[a];
    const Entry& y = m_entries[b];
    if (x.priority != y.priority) return x.priority < y.priority;
    return x.lastUseTime < y.lastUseTime;
  });
  // Spawned and locked entries are not in the list, so a pool can stay above its capacity when too
  // few are idle.
  if (order.size() > extra) order.resize(extra);
  // Ascending order would break the indices: erasing 2 first would move entry 5 to 4.
  std::sort(order.begin(), order.end(), std::greater<>());  // erase from the back
  for (std::size_t index : order) destroyEntry(index);
}

void ObjectPoolBase::destroyEntry(std::size_t index) {
  // The copy keeps the object and its destroy function after the erase, so the destructor runs
  // with the entry already out of the list.
  Entry entry = m_entries[index];
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
  entry.destroy(entry.object);
}

void ObjectPoolBase::update(double realElapsedSeconds) {
  // Zero or negative time is ignored, so the clock never runs backwards.
  if (realElapsedSeconds > 0) {
    m_now += realElapsedSeconds;
    m_sinceAutoRelease += realElapsedSeconds;
  }
  // release() resets the counter to zero, so a long frame spanning several intervals causes one
  // release.
  if (m_sinceAutoRelease >= m_options.autoReleaseInterval) release();
}

ObjectPoolComponent::ObjectPoolComponent() = default;
ObjectPoolComponent::~ObjectPoolComponent() = default;

ObjectPoolBase* ObjectPoolComponent::addPool(std::unique_ptr<ObjectPoolBase> pool) {
  Key key{std::type_index(pool->objectType()), pool->name()};
  // A refused pool is destroyed on return, since this function owns it.
  if (m_pools.count(key) != 0) {
    log::error("Object pool '" + pool->name() + "' already exists.");
    return nullptr;
  }
  ObjectPoolBase* raw = pool.get();
  m_pools.emplace(std::move(key), std::move(pool));
  return raw;
}

ObjectPoolBase* ObjectPoolComponent::findPool(const std::type_info& type, const std::string& name) const {
  auto it = m_pools.find(Key{std::type_index(type), name});
  return it == m_pools.end() ? nullptr : it->second.get();
}

bool ObjectPoolComponent::removePool(const std::type_info& type, const std::string& name) {
  auto it = m_pools.find(Key{std::type_index(type), name});
  if (it == m_pools.end()) return false;
  // Taking the pool out first means its objects are destroyed at return, when the map no longer
  // lists it.
  std::unique_ptr<ObjectPoolBase> doomed = std::move(it->second);
  m_pools.erase(it);
  return true;
}

namespace {
// Pools in order of their priority, highest first, so the important ones release first.
std::vector<ObjectPoolBase*> byPriority(const std::map<std::pair<std::type_index, std::string>,
                                                       std::unique_ptr<ObjectPoolBase>>& pools) {
  std::vector<ObjectPoolBase*> list;
  list.reserve(pools.size());
  for (const auto& [key, pool] : pools) list.push_back(pool.get());
  // Pools of equal priority keep the map's order, by type and then name.
  std::stable_sort(list.begin(), list.end(),
                   [](const ObjectPoolBase* a, const ObjectPoolBase* b) { return a->priority() > b->priority(); });
  return list;
}
}  // namespace

void ObjectPoolComponent::release() {
  for (ObjectPoolBase* pool : byPriority(m_pools)) pool->release();
}

void ObjectPoolComponent::releaseAllUnused() {
  for (ObjectPoolBase* pool : byPriority(m_pools)) pool->releaseAllUnused();
}

void ObjectPoolComponent::update(double /*elapsedSeconds*/, double realElapsedSeconds) {
  for (auto& [key, pool] : m_pools) pool->update(realElapsedSeconds);
}

void ObjectPoolComponent::shutdown() { m_pools.clear(); }

}  // namespace platform
