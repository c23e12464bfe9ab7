// The reference pool: reusable objects (event arguments, request objects, loading handles,
// subscribers) taken by type and given back after use.
//
//   platform::Ref<MyArgs> args = platform::ReferencePool::acquire<MyArgs>();
//   ...
//   args.reset();  // or ReferencePool::release(std::move(args)): Clear() runs, the object is kept
//
// A Ref owns its object; when it lets go the object's Clear() runs and the object goes back to
// the pool of its type, to be handed out again by the next acquire of that type.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace platform {

// The base of every pooled object. Clear() forgets everything the object holds, so that the
// next user finds it as if new.
class Reference {
 public:
  Reference() = default;
  virtual ~Reference() = default;
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;
  virtual void Clear() = 0;
};

struct ReferenceReleaser {
  void operator()(Reference* reference) const;
};

template <class T>
using Ref = std::unique_ptr<T, ReferenceReleaser>;

// What a pool of one type has done, for tests and diagnostics.
struct ReferencePoolInfo {
  std::string typeName;
  std::size_t unusedCount = 0;   // objects waiting in the pool
  std::size_t usingCount = 0;    // objects handed out and not yet given back
  std::size_t acquireCount = 0;  // acquires so far
  std::size_t releaseCount = 0;  // releases so far
  std::size_t addCount = 0;      // objects created
  std::size_t removeCount = 0;   // objects destroyed by removeUnused/clearAll
};

class ReferencePool {
 public:
  template <class T>
  static Ref<T> acquire() {
    static_assert(std::is_base_of_v<Reference, T>, "pooled types derive from platform::Reference");
    static_assert(std::is_default_constructible_v<T>, "pooled types are default-constructible");
    Reference* reused = take(typeid(T));
    return Ref<T>(reused != nullptr ? static_cast<T*>(reused) : created<T>());
  }

  // Gives a reference back early; the same as resetting the Ref.
  template <class T>
  static void release(Ref<T>&& reference) {
    reference.reset();
  }

  template <class T>
  static ReferencePoolInfo info() {
    return infoOf(typeid(T));
  }
  static ReferencePoolInfo infoOf(const std::type_info& type);
  static std::vector<ReferencePoolInfo> allInfos();

  // Destroys up to `count` waiting objects of a type.
  template <class T>
  static void removeUnused(std::size_t count) {
    removeUnusedOf(typeid(T), count);
  }
  // Destroys every waiting object of every type and resets the counters of types with no
  // object in use.
  static void clearAll();

 private:
  friend struct ReferenceReleaser;
  template <class T>
  static T* created() {
    T* object = new T();
    noteCreated(typeid(T));
    return object;
  }
  static Reference* take(const std::type_info& type);
  static void noteCreated(const std::type_info& type);
  static void giveBack(Reference* reference);
  static void removeUnusedOf(const std::type_info& type, std::size_t count);
};

}  // namespace platform
