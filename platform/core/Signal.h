// A list of callbacks raised together: the events of widgets (a button's click, a toggle's
// value change). Listeners are removed by the handle that adding them gave, or all at once by
// the owner they were added for. Raising is safe while listeners add or remove listeners:
// one added during a raise is first called by the next raise; one removed is not called again.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  // A copied signal (a cloned widget) starts without listeners: they belong to their owners.
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }

  // Returns a handle (never 0) for remove().
  int add(Listener listener, const void* owner = nullptr) {
    const int handle = m_nextHandle++;
    m_entries.push_back(std::make_shared<Entry>(Entry{handle, owner, std::move(listener), false}));
    return handle;
  }
  bool remove(int handle) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->handle == handle; });
    if (it == m_entries.end()) return false;
    (*it)->removed = true;
    m_entries.erase(it);
    return true;
  }
  // Removes every listener added for the owner; returns how many.
  std::size_t removeOwner(const void* owner) {
    std::size_t n = 0;
    for (auto& e : m_entries)
      if (e->owner == owner) {
        e->removed = true;
        ++n;
      }
    std::erase_if(m_entries, [](const auto& e) { return e->removed; });
    return n;
  }
  void clear() {
    for (auto& e : m_entries) e->removed = true;
    m_entries.clear();
  }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }

  // Calls every listener in the order added. A listener that throws is logged; the others
  // still run.
  void invoke(Args... args) const {
    const auto snapshot = m_entries;
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      try {
        e->callback(args...);
      } catch (const std::exception& ex) {
        log::error(std::string("a widget event listener failed: ") + ex.what());
      }
    }
  }

 private:
  struct Entry {
    int handle;
    const void* owner;
    Listener callback;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> m_entries;
  int m_nextHandle = 1;
};

}  // namespace platform
