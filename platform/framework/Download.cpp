/*
 * Runs file downloads through a net::DownloadPool and turns the pool's reports into events.
 * addDownload queues the request and fires the start event; a progress report only overwrites an
 * entry in m_progress, and update polls the pool and then fires one event per entry. The result
 * callback drops that entry and fires success or failure. Events go out through Fire, so handlers
 * run on a later dispatch. A pool released by shutdown is made again by the next init, addDownload
 * or requestSize.
 */
#include "platform/framework/Download.h"

#include "platform/core/Log.h"

#include <filesystem>

namespace platform {

// Empties each field so that a reused argument object carries nothing over from its last event;
// resetting userData also lets go of what the caller attached.
void DownloadStartEventArgs::Clear() {
  serialId = 0;
  downloadPath.clear();
  downloadUri.clear();
  currentLength = 0;
  userData.reset();
}

void DownloadUpdateEventArgs::Clear() {
  serialId = 0;
  downloadPath.clear();
  downloadUri.clear();
  currentLength = 0;
  userData.reset();
}

void DownloadSuccessEventArgs::Clear() {
  serialId = 0;
  downloadPath.clear();
  downloadUri.clear();
  currentLength = 0;
  userData.reset();
}

void DownloadFailureEventArgs::Clear() {
  serialId = 0;
  downloadPath.clear();
  downloadUri.clear();
  errorMessage.clear();
  refused = false;
  userData.reset();
}

DownloadComponent::DownloadComponent(int agentCount, EventComponent* events)
    : m_pool(std::make_unique<net::DownloadPool>(agentCount)), m_events(events), m_agentCount(agentCount) {}

DownloadComponent::~DownloadComponent() = default;

void DownloadComponent::init() {
  // An event component given to the constructor wins over the registry's. While m_events is null,
  // downloads still run but announce nothing.
  if (m_events == nullptr) m_events = ComponentRegistry::global().get<EventComponent>();
  if (!m_pool) m_pool = std::make_unique<net::DownloadPool>(m_agentCount);
}

int DownloadComponent::addDownload(std::string downloadPath, std::string downloadUri, UserData userData,
                                   net::DownloadCheck check) {
  if (!m_pool) m_pool = std::make_unique<net::DownloadPool>(m_agentCount);
  // Both callbacks and the start event need the strings, and downloadUri is moved away in the call
  // below.
  const std::string path = downloadPath;
  const std::string uri = downloadUri;
  const int id = m_pool->download(
      std::move(downloadUri), downloadPath,
      [this, path, uri, userData](const net::DownloadProgress& progress) {
        // A newer report replaces the older one: 100, 250 and 400 bytes reported before the loop
        // in update give one event with 400.
        m_progress[progress.serialId] = Progress{path, uri, progress.currentLength, userData};
      },
      [this, path, uri, userData](const net::DownloadResult& result) {
        // Erased before the result is announced, or update would queue a progress event behind the
        // final one.
        m_progress.erase(result.serialId);
        if (m_events == nullptr) return;
        if (result.success) {
          auto e = ReferencePool::acquire<DownloadSuccessEventArgs>();
          e->serialId = result.serialId;
          e->downloadPath = path;
          e->downloadUri = uri;
          e->currentLength = result.length;
          e->userData = userData;
          m_events->Fire(this, std::move(e));
        } else {
          auto e = ReferencePool::acquire<DownloadFailureEventArgs>();
          e->serialId = result.serialId;
          e->downloadPath = path;
          e->downloadUri = uri;
          e->errorMessage = result.error;
          e->refused = result.refused;
          e->userData = userData;
          m_events->Fire(this, std::move(e));
        }
      },
      std::move(check));
  if (m_events != nullptr) {
    auto e = ReferencePool::acquire<DownloadStartEventArgs>();
    e->serialId = id;
    e->downloadPath = path;
    e->downloadUri = uri;
    std::error_code ec;
    const auto partial = net::DownloadPool::temporaryPath(path);
    // A partial file of 4096 bytes gives a currentLength of 4096; a missing file or a failed size
    // query gives 0.
    const std::uintmax_t resumed = std::filesystem::is_regular_file(partial, ec) ? std::filesystem::file_size(partial, ec) : 0;
    e->currentLength = ec ? 0 : static_cast<std::int64_t>(resumed);
    e->userData = std::move(userData);
    m_events->Fire(this, std::move(e));
  }
  return id;
}

bool DownloadComponent::removeDownload(int serialId) {
  // Drops progress not yet announced; events already queued for this serial id are still
  // delivered.
  m_progress.erase(serialId);
  return m_pool && m_pool->remove(serialId);
}

void DownloadComponent::removeAllDownloads() {
  m_progress.clear();
  if (m_pool) m_pool->removeAll();
}

void DownloadComponent::requestSize(std::string url,
                                    std::function<void(std::int64_t, long, const std::string&)> done) {
  if (!m_pool) m_pool = std::make_unique<net::DownloadPool>(m_agentCount);
  m_pool->head(std::move(url), [done = std::move(done)](const net::SizeResult& result) {
    if (!done) return;
    // Status 200 without error text passes the length on; a 404 gives -1 with 404.
    const bool ok = result.error.empty() && result.httpStatus == 200;
    done(ok ? result.length : -1, result.httpStatus, result.error);
  });
}

void DownloadComponent::update(double, double) {
  if (!m_pool) return;
  // Polled before the loop, so progress recorded here is announced in the same frame.
  m_pool->poll();
  if (m_events == nullptr) {
    m_progress.clear();
    return;
  }
  for (auto& [serial, progress] : m_progress) {
    auto e = ReferencePool::acquire<DownloadUpdateEventArgs>();
    e->serialId = serial;
    e->downloadPath = progress.path;
    e->downloadUri = progress.uri;
    e->currentLength = progress.length;
    e->userData = progress.userData;
    m_events->Fire(this, std::move(e));
  }
  m_progress.clear();
}

void DownloadComponent::shutdown() {
  removeAllDownloads();
  m_pool.reset();
}

}  // namespace platform
