// Web requests: POSTs of raw bytes through libcurl's multi interface, polled once per frame
// from the main loop (no extra threads). At most `agentCount` requests run at once; the rest
// wait in the order they were added. Completions are delivered from poll(), on the caller's
// thread, in the order the transfers finished.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

class TransferRegistration;

struct WebResponse {
  int serialId = 0;
  bool success = false;
  long httpStatus = 0;
  std::vector<std::uint8_t> body;
  // Why it failed: "Timeout" for a time-out, "HTTP <status>" for an error status, else
  // libcurl's description.
  std::string error;
  std::any userData;
};

struct WebRequestOptions {
  std::string contentType = "application/octet-stream";
  double timeoutSeconds = 30.0;
  // Certificate checks stay on; a custom certificate bundle may be named (tests, local servers).
  std::string caBundlePath;
  // A plain GET of the URL instead of a POST (no body is sent).
  bool get = false;
};

class WebRequestPool {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  explicit WebRequestPool(int agentCount = 4);
  ~WebRequestPool();
  WebRequestPool(const WebRequestPool&) = delete;
  WebRequestPool& operator=(const WebRequestPool&) = delete;

  // Queues a POST of `body` to `url`; answers its serial id (from 1). The callback runs once,
  // from poll(), unless the request is removed first.
  int post(std::string url, std::vector<std::uint8_t> body, const WebRequestOptions& options,
           std::any userData, Callback callback);
  // Queues a plain GET of `url` (the options' content type is sent as its one header).
  int get(std::string url, WebRequestOptions options, std::any userData, Callback callback) {
    options.get = true;
    return post(std::move(url), {}, options, std::move(userData), std::move(callback));
  }
  // Removes a waiting or running request; its callback never runs. False when unknown.
  bool remove(int serialId);
  void removeAll();
  // Drives the transfers: starts waiting requests, reads finished ones, runs their callbacks.
  void poll();

  // The time-out a waiting or running request was added with; nothing for an unknown one.
  std::optional<double> timeoutOf(int serialId) const;

  std::size_t waitingCount() const { return m_waiting.size(); }
  std::size_t runningCount() const { return m_running.size(); }
  int agentCount() const { return m_agentCount; }

 private:
  struct Transfer;
  void start(std::unique_ptr<Transfer> transfer);
  void finish(Transfer& transfer, WebResponse response);

  int m_agentCount;
  int m_nextSerial = 1;
  void* m_multi = nullptr;  // CURLM*
  std::unique_ptr<TransferRegistration> m_registration;
  std::deque<std::unique_ptr<Transfer>> m_waiting;
  std::map<int, std::unique_ptr<Transfer>> m_running;
};

}  // namespace platform::net
