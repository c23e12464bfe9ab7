// The base of lazily created plain managers: `class SensitiveWordsManager : public
// Singleton<SensitiveWordsManager>`, reached only through SensitiveWordsManager::Instance().
#pragma once

#include <atomic>
#include <mutex>

#include "helpers/ReflectionHelper.h"

namespace Quorvel {

template <class T>
class Singleton {
 public:
  Singleton() = default;

  // The one T, created on the first call through its public parameterless constructor. A
  // creation that fails gives none, and the next call tries again. The instance is never
  // released; it lives until the process ends.
  static T* Instance() {
    T* instance = s_Instance.load(std::memory_order_acquire);
    if (instance != nullptr) return instance;
    std::lock_guard guard(s_Lock);
    instance = s_Instance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
      instance = ReflectionHelper::New<T>().release();
      if (instance != nullptr) s_Instance.store(instance, std::memory_order_release);
    }
    return instance;
  }

 private:
  // One lock and one slot per managed type.
  static inline std::mutex s_Lock;
  static inline std::atomic<T*> s_Instance{nullptr};
};

}  // namespace Quorvel
