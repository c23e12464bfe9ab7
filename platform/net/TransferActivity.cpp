/*
 * Keeps a process-wide list of transfer pools, so that code outside them can count their transfers
 * and wait for network activity. Each pool's registration adds itself on construction and leaves
 * on destruction; the functions below walk the list under one mutex and ask each pool for its
 * current counts.
 */
#include "platform/net/TransferActivity.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::net {

namespace {
// Never destroyed: pools held by other static objects leave the registry during exit.
std::mutex& registryMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
// Read or changed only with registryMutex() held.
std::vector<TransferRegistration*>& registry() {
  static auto* pools = new std::vector<TransferRegistration*>;
  return *pools;
}
}  // namespace

TransferRegistration::TransferRegistration(void* multi, std::function<std::size_t()> queued,
                                           std::function<std::size_t()> running)
    : m_multi(multi), m_queued(std::move(queued)), m_running(std::move(running)) {
  const std::lock_guard<std::mutex> lock(registryMutex());
  // Stores the object's own address, so it must stay where it is until its destructor takes it
  // out.
  registry().push_back(this);
}

TransferRegistration::~TransferRegistration() {
  const std::lock_guard<std::mutex> lock(registryMutex());
  auto& pools = registry();
  pools.erase(std::remove(pools.begin(), pools.end(), this), pools.end());
}

std::size_t transfersInFlight() {
  const std::lock_guard<std::mutex> lock(registryMutex());
  std::size_t total = 0;
  for (const TransferRegistration* pool : registry()) total += pool->queued();
  return total;
}

bool waitForTransferActivity(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, seconds));
  for (;;) {
    // Rebuilt each round from pools with running transfers; the lock is released before waiting.
    std::vector<void*> running;
    {
      const std::lock_guard<std::mutex> lock(registryMutex());
      for (const TransferRegistration* pool : registry())
        if (pool->running() > 0 && pool->multi() != nullptr) running.push_back(pool->multi());
    }
    if (running.empty()) return true;
    // A millisecond on each pool in turn, so that activity on any of them ends the wait soon.
    for (void* multi : running) {
      int events = 0;
      // An error counts as activity, which sends the caller back to polling instead of looping
      // here.
      if (curl_multi_wait(static_cast<CURLM*>(multi), nullptr, 0, 1, &events) != CURLM_OK) return true;
      if (events > 0) return true;
    }
    // Tested after a full round, so even 0 seconds looks at each running pool once.
    if (std::chrono::steady_clock::now() >= end) return false;
  }
}

}  // namespace platform::net
