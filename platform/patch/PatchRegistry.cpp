/*
 * Keeps the patches in one process-wide table, created on first use and guarded by its mutex.
 * install(), remove() and clear() bring s_count in line with the table, which lets hooks skip
 * find() and its lock while nothing is installed.
 */
#include "platform/patch/PatchRegistry.h"

#include <mutex>
#include <unordered_map>

namespace platform::patch {

namespace {
struct Table {
  std::mutex mutex;
  std::unordered_map<std::uint64_t, std::shared_ptr<const Patch>> patches;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

std::atomic<std::size_t> PatchRegistry::s_count{0};

const Patch* PatchRegistry::find(std::uint64_t id) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.patches.find(id);
  return it == t.patches.end() ? nullptr : it->second.get();
}

void PatchRegistry::install(std::uint64_t id, Patch patch) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  t.patches[id] = std::make_shared<const Patch>(std::move(patch));
  // Taken from the map while the lock is held, so replacing the patch of an id already present
  // leaves the count unchanged.
  s_count.store(t.patches.size(), std::memory_order_relaxed);
}

void PatchRegistry::remove(std::uint64_t id) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  t.patches.erase(id);
  s_count.store(t.patches.size(), std::memory_order_relaxed);
}

void PatchRegistry::clear() {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  t.patches.clear();
  s_count.store(0, std::memory_order_relaxed);
}

std::size_t PatchRegistry::size() {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  return t.patches.size();
}

}  // namespace platform::patch
