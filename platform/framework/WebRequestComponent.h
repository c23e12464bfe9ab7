// The web-request component: POSTs of raw bytes through a fixed number of agents, polled once per
// frame. Each send takes the time-out in force when it is added (or one given with it). Its
// outcome is announced through the event component as a success or a failure event carrying the
// send's user data; a send removed by its serial id announces nothing.
//
//   auto* web = registry.create<platform::WebRequestComponent>(4);
//   int serial = web->addWebRequest(url, bytes, std::any(myTag));
//   events->Subscribe(platform::WebRequestSuccessEventArgs::EventId, handler);
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/net/WebRequests.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class WebRequestSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("WebRequestSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override;

  int serialId = 0;
  std::string url;
  std::vector<std::uint8_t> responseBytes;
  std::any userData;
};

class WebRequestFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("WebRequestFailureEventArgs");
  int id() const override { return EventId; }
  void Clear() override;

  int serialId = 0;
  std::string url;
  // "Timeout" for a time-out, "HTTP <status>" for an error status, else the network error.
  std::string errorMessage;
  std::any userData;
};

class WebRequestComponent : public Component {
 public:
  static constexpr double kDefaultTimeoutSeconds = 30.0;

  // agentCount 0 makes a component without agents: it refuses every send. Events go to the given
  // event component, or to the one of the global registry found at init().
  explicit WebRequestComponent(int agentCount = 4, EventComponent* events = nullptr);
  ~WebRequestComponent() override;

  int agentCount() const { return m_pool ? m_pool->agentCount() : 0; }
  // The time-out of sends added from now on; a value that is not positive and finite is refused.
  double timeout() const { return m_timeout; }
  bool setTimeout(double seconds);
  // A certificate bundle to trust besides the system's (local servers); checks stay on.
  void setCaBundlePath(std::string path) { m_caBundlePath = std::move(path); }

  // Queues a POST ("application/octet-stream") and answers its serial id, or -1 without agents.
  int addWebRequest(std::string url, std::vector<std::uint8_t> body, std::any userData = {});
  int addWebRequest(std::string url, std::vector<std::uint8_t> body, std::any userData, double timeoutSeconds);
  // Removes a waiting or running send; no event follows. False for an unknown serial id.
  bool removeWebRequest(int serialId);
  void removeAllWebRequests();

  // The time-out a waiting or running send was added with; nothing for an unknown one.
  std::optional<double> timeoutOf(int serialId) const {
    return m_pool ? m_pool->timeoutOf(serialId) : std::nullopt;
  }

  std::size_t waitingCount() const { return m_pool ? m_pool->waitingCount() : 0; }
  std::size_t runningCount() const { return m_pool ? m_pool->runningCount() : 0; }

  void init() override;
  // Drives the transfers and announces the finished ones.
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void poll();
  void shutdown() override;

 private:
  void announce(const net::WebResponse& response, const std::string& url);

  std::unique_ptr<net::WebRequestPool> m_pool;
  EventComponent* m_events = nullptr;
  double m_timeout = kDefaultTimeoutSeconds;
  std::string m_caBundlePath;
};

}  // namespace platform
