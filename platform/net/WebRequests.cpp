/*
 * Sends POST or GET requests through one curl multi handle and hands back each answer in memory.
 * post() only queues; poll() starts waiting requests while slots are free, lets curl work, builds
 * a response for each finished transfer and passes it to finish(), which calls back. Curl keeps
 * pointers to the body, headers and buffers inside each Transfer, so the object must outlive its
 * curl handle's use of them.
 */
#include "platform/net/WebRequests.h"
#include "platform/net/TransferQueues.h"

#include "platform/core/Log.h"
#include "platform/net/TransferActivity.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace platform::net {

namespace {
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// May run many times for one answer, each call adding its piece to the end of the body.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::vector<std::uint8_t>*>(user);
  const size_t n = size * count;
  body->insert(body->end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + n);
  return n;
}
}  // namespace

struct WebRequestPool::Transfer {
  int serialId = 0;
  std::string url;
  std::vector<std::uint8_t> requestBody;
  WebRequestOptions options;
  std::any userData;
  Callback callback;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::vector<std::uint8_t> responseBody;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The handle goes first because it still refers to the header list, which curl does not free
  // itself.
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

// At least one slot, since with 0 the starting loop in poll() would never run.
WebRequestPool::WebRequestPool(int agentCount) : m_agentCount(std::max(1, agentCount)) {
  globalInit();
  m_multi = curl_multi_init();
  m_registration = std::make_unique<TransferRegistration>(
      m_multi, [this] { return m_waiting.size() + m_running.size(); }, [this] { return m_running.size(); });
}

WebRequestPool::~WebRequestPool() {
  // The registry must forget the pool before its multi handle and queues go. Pending requests are
  // dropped without a callback.
  m_registration.reset();
  auto* multi = static_cast<CURLM*>(m_multi);
  for (auto& [id, t] : m_running) curl_multi_remove_handle(multi, t->easy);
  m_running.clear();
  m_waiting.clear();
  curl_multi_cleanup(multi);
}

int WebRequestPool::post(std::string url, std::vector<std::uint8_t> body, const WebRequestOptions& options,
                         std::any userData, Callback callback) {
  auto t = std::make_unique<Transfer>();
  t->serialId = m_nextSerial++;
  t->url = std::move(url);
  t->requestBody = std::move(body);
  t->options = options;
  t->userData = std::move(userData);
  t->callback = std::move(callback);
  const int id = t->serialId;
  m_waiting.push_back(std::move(t));
  return id;
}

// Looks among running requests, then waiting ones. A request has left both by the time its own
// callback runs, so asking there gives no value.
std::optional<double> WebRequestPool::timeoutOf(int serialId) const {
  if (const auto it = m_running.find(serialId); it != m_running.end()) return it->second->options.timeoutSeconds;
  for (const auto& transfer : m_waiting) {
    if (transfer->serialId == serialId) return transfer->options.timeoutSeconds;
  }
  return std::nullopt;
}

bool WebRequestPool::remove(int serialId) { return removeTransfer(m_multi, m_waiting, m_running, serialId); }

void WebRequestPool::removeAll() { removeAllTransfers(m_multi, m_waiting, m_running); }

// Moves the request onto the multi handle, or calls back with an error at once if no curl handle
// can be made; such a request never enters m_running.
void WebRequestPool::start(std::unique_ptr<Transfer> t) {
  t->easy = curl_easy_init();
  if (t->easy == nullptr) {
    WebResponse r;
    r.serialId = t->serialId;
    r.error = "cannot create a transfer";
    r.userData = t->userData;
    if (t->callback) t->callback(r);
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
  if (t->options.get) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // Curl does not copy these bytes: requestBody must stay unchanged until the transfer ends. The
    // explicit size lets the body hold zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
  }
  t->headers = curl_slist_append(t->headers, ("Content-Type: " + t->options.contentType).c_str());
  // An empty value removes the header, so curl does not hold back a larger body while waiting for
  // a "100 Continue".
  t->headers = curl_slist_append(t->headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->responseBody);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // An empty path leaves curl's default certificate store in use.
  if (!t->options.caBundlePath.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, t->options.caBundlePath.c_str());
  // Curl reads 0 as its default, which is no limit for the whole transfer, so the least is 1 ms: 0
  // seconds gives 1, 2.5 gives 2500. The same limit serves for connecting.
  const long timeoutMs = static_cast<long>(std::max(0.001, t->options.timeoutSeconds) * 1000.0);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_multi_add_handle(static_cast<CURLM*>(m_multi), e);
  const int id = t->serialId;
  m_running.emplace(id, std::move(t));
}

// The callback is moved out and run last, when the request is no longer in m_running; removing its
// own id from there answers false.
void WebRequestPool::finish(Transfer& t, WebResponse response) {
  response.serialId = t.serialId;
  response.userData = t.userData;
  Callback callback = std::move(t.callback);
  if (callback) callback(response);
}

void WebRequestPool::poll() {
  auto* multi = static_cast<CURLM*>(m_multi);
  while (!m_waiting.empty() && static_cast<int>(m_running.size()) < m_agentCount) {
    auto t = std::move(m_waiting.front());
    m_waiting.pop_front();
    start(std::move(t));
  }
  if (m_running.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(multi, &stillRunning);
  // Collect every finished transfer first, then call back in completion order; callbacks may
  // add or remove requests.
  std::vector<std::pair<int, WebResponse>> done;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (t == nullptr) continue;
    WebResponse r;
    const CURLcode code = msg->data.result;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.httpStatus);
    // Success needs both a clean transfer and a 2xx status. Redirects are not followed here, so a
    // 302 ends as "HTTP 302", and the body is passed on only with success.
    if (code == CURLE_OK && r.httpStatus >= 200 && r.httpStatus < 300) {
      r.success = true;
      r.body = std::move(t->responseBody);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      r.error = "Timeout";
    } else if (code == CURLE_OK) {
      r.error = "HTTP " + std::to_string(r.httpStatus);
    } else {
      r.error = t->errorBuffer[0] != '\0' ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(code));
    }
    // The id is kept instead of the pointer, because a callback may destroy another finished
    // Transfer before its turn. The handle is removed after the message's last use, as that ends
    // the message's life.
    done.emplace_back(t->serialId, std::move(r));
    curl_multi_remove_handle(multi, msg->easy_handle);
  }
  for (auto& [id, response] : done) {
    auto it = m_running.find(id);
    if (it == m_running.end()) continue;  // removed by an earlier callback
    std::unique_ptr<Transfer> t = std::move(it->second);
    // Erased before the callback, so the pool's counts no longer include this request; the local
    // pointer keeps it alive until finish() returns.
    m_running.erase(it);
    finish(*t, std::move(response));
  }
}

}  // namespace platform::net
