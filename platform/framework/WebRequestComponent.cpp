/*
 * Hands each send to a net::WebRequestPool and turns its response into an event fired through the
 * event component. addWebRequest() leaves the pool a callback that ends in announce(), which picks
 * the success or the failure event. A component made without agents has no pool, so each use of
 * the pool tests for it first.
 */
#include "platform/framework/WebRequestComponent.h"

#include "platform/core/Log.h"

#include <cmath>
#include <utility>

namespace platform {

// The arguments are drawn from ReferencePool, so a field left out here could carry one request's
// data into the next event.
void WebRequestSuccessEventArgs::Clear() {
  serialId = 0;
  url.clear();
  responseBytes.clear();
  userData.reset();
}

void WebRequestFailureEventArgs::Clear() {
  serialId = 0;
  url.clear();
  errorMessage.clear();
  userData.reset();
}

WebRequestComponent::WebRequestComponent(int agentCount, EventComponent* events) : m_events(events) {
  // A count of zero or less leaves m_pool null, and addWebRequest() then answers -1.
  if (agentCount > 0) m_pool = std::make_unique<net::WebRequestPool>(agentCount);
}

WebRequestComponent::~WebRequestComponent() = default;

bool WebRequestComponent::setTimeout(double seconds) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) {
    log::warning("Web request time-out refused: it must be a positive number of seconds.");
    return false;
  }
  m_timeout = seconds;
  return true;
}

int WebRequestComponent::addWebRequest(std::string url, std::vector<std::uint8_t> body, std::any userData) {
  return addWebRequest(std::move(url), std::move(body), std::move(userData), m_timeout);
}

int WebRequestComponent::addWebRequest(std::string url, std::vector<std::uint8_t> body, std::any userData,
                                       double timeoutSeconds) {
  if (!m_pool) return -1;
  net::WebRequestOptions options;
  options.contentType = "application/octet-stream";
  // An unusable value falls back instead of failing: with m_timeout at 30, a send given -1 or NaN
  // goes out with 30 seconds.
  options.timeoutSeconds = (timeoutSeconds > 0.0 && std::isfinite(timeoutSeconds)) ? timeoutSeconds : m_timeout;
  options.caBundlePath = m_caBundlePath;
  // Must be copied before url is moved into post(); the callback keeps this copy for announce().
  std::string urlCopy = url;
  return m_pool->post(std::move(url), std::move(body), options, std::move(userData),
                      [this, urlCopy = std::move(urlCopy)](const net::WebResponse& response) {
                        announce(response, urlCopy);
                      });
}

bool WebRequestComponent::removeWebRequest(int serialId) { return m_pool && m_pool->remove(serialId); }

void WebRequestComponent::removeAllWebRequests() {
  if (m_pool) m_pool->removeAll();
}

void WebRequestComponent::init() {
  // An event component given to the constructor wins over the registry's.
  if (m_events == nullptr) m_events = ComponentRegistry::global().get<EventComponent>();
}

void WebRequestComponent::update(double /*elapsedSeconds*/, double /*realElapsedSeconds*/) { poll(); }

void WebRequestComponent::poll() {
  if (m_pool) m_pool->poll();
}

void WebRequestComponent::shutdown() {
  removeAllWebRequests();
  m_events = nullptr;
}

void WebRequestComponent::announce(const net::WebResponse& response, const std::string& url) {
  // The outcome is dropped here apart from the log line.
  if (m_events == nullptr) {
    log::warning("Web request finished with no event component to announce it: " + url);
    return;
  }
  if (response.success) {
    auto args = ReferencePool::acquire<WebRequestSuccessEventArgs>();
    args->serialId = response.serialId;
    args->url = url;
    args->responseBytes = response.body;
    args->userData = response.userData;
    m_events->FireNow(this, std::move(args));
  } else {
    auto args = ReferencePool::acquire<WebRequestFailureEventArgs>();
    args->serialId = response.serialId;
    args->url = url;
    args->errorMessage = response.error;
    args->userData = response.userData;
    m_events->FireNow(this, std::move(args));
  }
}

}  // namespace platform
