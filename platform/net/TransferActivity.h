// Every pool of web transfers in this process enrols here, so that whoever drives the main loop
// by hand (a test harness, a benchmark) can tell whether the network is busy and wait on the
// pools' sockets instead of running frames ahead of answers that have not come yet. The pools
// and this registry are used from the main loop's thread.
#pragma once

#include <cstddef>
#include <functional>

namespace platform::net {

class TransferRegistration {
 public:
  // `multi` is the pool's CURLM*; `queued` answers how many transfers wait or run, `running`
  // how many of them are on the wire.
  TransferRegistration(void* multi, std::function<std::size_t()> queued, std::function<std::size_t()> running);
  ~TransferRegistration();
  TransferRegistration(const TransferRegistration&) = delete;
  TransferRegistration& operator=(const TransferRegistration&) = delete;

  void* multi() const { return m_multi; }
  std::size_t queued() const { return m_queued(); }
  std::size_t running() const { return m_running(); }

 private:
  void* m_multi;
  std::function<std::size_t()> m_queued;
  std::function<std::size_t()> m_running;
};

// Transfers waiting or running in every live pool.
std::size_t transfersInFlight();

// Blocks until one of the running transfers has something to read or write, or `seconds` have
// passed; true when there was activity (or nothing is running, so there is nothing to wait
// for). It only waits: the pools take the data at their next poll.
bool waitForTransferActivity(double seconds);

}  // namespace platform::net
