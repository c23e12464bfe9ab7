// Named object pools: costly objects (form and item instances, loaded assets) kept for reuse.
//
// A pool owns its objects. spawn(name) hands out a registered object of that name that is not in
// use; unspawn gives it back. Objects not in use and not locked are released (destroyed) when
// they have not been used for the pool's expiry time, or when the pool holds more objects than
// its capacity (lowest priority first, then the longest unused). Pools release on their own
// every auto-release interval of real time, counted by update().
#pragma once

#include "platform/framework/Component.h"

#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace platform {

struct ObjectPoolOptions {
  double autoReleaseInterval = std::numeric_limits<double>::infinity();  // seconds
  std::size_t capacity = std::numeric_limits<std::size_t>::max();
  double expireTime = std::numeric_limits<double>::infinity();  // seconds unused
  int priority = 0;  // of the pool itself
};

// The untyped part of every pool.
class ObjectPoolBase {
 public:
  ObjectPoolBase(std::string name, const std::type_info& type, ObjectPoolOptions options);
  virtual ~ObjectPoolBase();
  ObjectPoolBase(const ObjectPoolBase&) = delete;
  ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

  const std::string& name() const { return m_name; }
  const std::type_info& objectType() const { return m_type; }
  const ObjectPoolOptions& options() const { return m_options; }
  int priority() const { return m_options.priority; }

  std::size_t count() const { return m_entries.size(); }
  std::size_t spawnedCount() const;
  std::size_t canReleaseCount() const;

  // Changing the capacity or the expiry time releases at once what no longer fits.
  void setCapacity(std::size_t capacity);
  void setExpireTime(double seconds);
  void setAutoReleaseInterval(double seconds) { m_options.autoReleaseInterval = seconds; }
  void setPriority(int priority) { m_options.priority = priority; }

  // Releases expired objects and what exceeds the capacity.
  void release();
  // Releases every object not in use and not locked.
  void releaseAllUnused();

  // Advances the pool's clock and releases when the auto-release interval has passed.
  void update(double realElapsedSeconds);
  double now() const { return m_now; }

 protected:
  struct Entry {
    std::string name;
    void* object;
    void (*destroy)(void*);
    bool spawned = false;
    bool locked = false;
    int priority = 0;
    double lastUseTime = 0;
  };

  void* registerRaw(std::string name, void* object, void (*destroy)(void*), bool spawned);
  void* spawnRaw(std::string_view name);
  bool canSpawnRaw(std::string_view name) const;
  bool unspawnRaw(const void* object);
  Entry* entryOf(const void* object);
  const Entry* entryOf(const void* object) const;
  bool setLockedRaw(const void* object, bool locked);
  bool setObjectPriorityRaw(const void* object, int priority);
  bool releaseObjectRaw(const void* object);

 private:
  void releaseCount(std::size_t extra);
  void destroyEntry(std::size_t index);

  std::string m_name;
  const std::type_info& m_type;
  ObjectPoolOptions m_options;
  std::vector<Entry> m_entries;
  double m_now = 0;
  double m_sinceAutoRelease = 0;
};

template <class T>
class ObjectPool : public ObjectPoolBase {
 public:
  ObjectPool(std::string name, ObjectPoolOptions options)
      : ObjectPoolBase(std::move(name), typeid(T), options) {}

  // Takes ownership of an object under a name; it starts in use when `spawned` is set.
  // Returns the object, or nullptr for none.
  T* registerObject(std::unique_ptr<T> object, std::string name, bool spawned) {
    T* raw = object.release();
    return static_cast<T*>(registerRaw(std::move(name), raw, &destroyObject, spawned));
  }
  bool canSpawn(std::string_view name = {}) const { return canSpawnRaw(name); }
  // An object of that name not in use, now in use; nullptr when there is none.
  T* spawn(std::string_view name = {}) { return static_cast<T*>(spawnRaw(name)); }
  // Gives an object back; false (logged) for an object the pool does not hold in use.
  bool unspawn(const T* object) { return unspawnRaw(object); }
  // A locked object is never released by the pool.
  bool setLocked(const T* object, bool locked) { return setLockedRaw(object, locked); }
  bool setObjectPriority(const T* object, int priority) { return setObjectPriorityRaw(object, priority); }
  // Destroys one object not in use and not locked; false otherwise.
  bool releaseObject(const T* object) { return releaseObjectRaw(object); }
  bool contains(const T* object) const { return entryOf(object) != nullptr; }
  bool isSpawned(const T* object) const {
    const Entry* entry = entryOf(object);
    return entry != nullptr && entry->spawned;
  }

 private:
  static void destroyObject(void* object) { delete static_cast<T*>(object); }
};

// The object pool component: pools by object type and name.
class ObjectPoolComponent : public Component {
 public:
  ObjectPoolComponent();
  ~ObjectPoolComponent() override;

  // A new pool; nullptr (logged) when a pool of that type and name exists.
  template <class T>
  ObjectPool<T>* createPool(const std::string& name, ObjectPoolOptions options = {}) {
    auto pool = std::make_unique<ObjectPool<T>>(name, options);
    return static_cast<ObjectPool<T>*>(addPool(std::move(pool)));
  }
  template <class T>
  ObjectPool<T>* getPool(const std::string& name) const {
    return static_cast<ObjectPool<T>*>(findPool(typeid(T), name));
  }
  template <class T>
  bool hasPool(const std::string& name) const {
    return findPool(typeid(T), name) != nullptr;
  }
  // Destroys a pool and every object it holds.
  template <class T>
  bool destroyPool(const std::string& name) {
    return removePool(typeid(T), name);
  }
  std::size_t poolCount() const { return m_pools.size(); }

  // Runs release() / releaseAllUnused() of every pool.
  void release();
  void releaseAllUnused();

  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

 private:
  using Key = std::pair<std::type_index, std::string>;
  ObjectPoolBase* addPool(std::unique_ptr<ObjectPoolBase> pool);
  ObjectPoolBase* findPool(const std::type_info& type, const std::string& name) const;
  bool removePool(const std::type_info& type, const std::string& name);

  std::map<Key, std::unique_ptr<ObjectPoolBase>> m_pools;
};

}  // namespace platform
