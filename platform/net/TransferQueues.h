// What the download pool and the web request pool share about their transfers: each waits in
// line until a slot is free, then runs on the pool's curl multi handle under its serial id.
#pragma once

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace platform::net {

template <class Transfer>
using WaitingTransfers = std::deque<std::unique_ptr<Transfer>>;
template <class Transfer>
using RunningTransfers = std::map<int, std::unique_ptr<Transfer>>;

// Withdraws a transfer, running or waiting; false when there is none of that serial id. Its
// callback is not called.
template <class Transfer>
bool removeTransfer(void* multi, WaitingTransfers<Transfer>& waiting, RunningTransfers<Transfer>& running,
                    int serialId) {
  auto it = running.find(serialId);
  if (it != running.end()) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi), it->second->easy);
    running.erase(it);
    return true;
  }
  auto w = std::find_if(waiting.begin(), waiting.end(), [&](const auto& t) { return t->serialId == serialId; });
  if (w == waiting.end()) return false;
  waiting.erase(w);
  return true;
}

// Withdraws every transfer, running or waiting.
template <class Transfer>
void removeAllTransfers(void* multi, WaitingTransfers<Transfer>& waiting, RunningTransfers<Transfer>& running) {
  auto* curlMulti = static_cast<CURLM*>(multi);
  for (auto& [id, t] : running) curl_multi_remove_handle(curlMulti, t->easy);
  running.clear();
  waiting.clear();
}

}  // namespace platform::net
