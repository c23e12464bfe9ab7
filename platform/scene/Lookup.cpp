/*
 * Collects the layout lookups that found nothing in one process-wide record guarded by a mutex. An
 * atomic count of live Recording objects gates it, so Report returns before it builds any string
 * while nothing records. Report keeps a list for the order and a set to drop repeats, and Take
 * hands out the list and empties both.
 */
#include "platform/scene/Lookup.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <atomic>
#include <mutex>
#include <set>
#include <tuple>

namespace platform::scene {

namespace {

std::atomic<int> g_recordings{0};

struct Record {
  std::mutex mutex;
  std::vector<LookupMiss> misses;
  std::set<std::tuple<std::string, int, std::string, std::string>> seen;
};

Record& record() {
  static Record r;
  return r;
}

}  // namespace

std::string LookupMiss::Text() const {
  return file + ":" + std::to_string(line) + ": " + (root.empty() ? std::string("(root)") : root) + " has no \"" + path +
         "\"";
}

LookupMisses::Recording::Recording() {
  // fetch_add gives the count before the addition, so only a recording that starts from zero
  // clears old misses; a nested one keeps them.
  if (g_recordings.fetch_add(1) == 0) Take();
}

LookupMisses::Recording::~Recording() { g_recordings.fetch_sub(1); }

bool LookupMisses::IsRecording() { return g_recordings.load(std::memory_order_relaxed) > 0; }

void LookupMisses::Report(const SceneObject& root, std::string_view path, const LookupSite& site) {
  if (site.mayMiss || !IsRecording()) return;
  LookupMiss miss{root.path(), std::string(path), site.file != nullptr ? site.file : "", site.line};
  Record& r = record();
  {
    const std::lock_guard lock(r.mutex);
    if (!r.seen.emplace(miss.file, miss.line, miss.root, miss.path).second) return;
    r.misses.push_back(miss);
  }
  log::error("layout lookup found nothing: " + miss.Text());
}

std::vector<LookupMiss> LookupMisses::Take() {
  Record& r = record();
  const std::lock_guard lock(r.mutex);
  std::vector<LookupMiss> taken = std::move(r.misses);
  r.misses.clear();
  r.seen.clear();
  return taken;
}

}  // namespace platform::scene
