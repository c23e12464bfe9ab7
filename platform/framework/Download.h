// The download component: file downloads announced through the event component (start,
// progress, success, failure, each carrying the download's user data), and single size
// requests answered through a callback. Driven once per frame.
//
//   int serial = downloads->addDownload(path, url, std::any(this));
//   events->Subscribe(platform::DownloadSuccessEventArgs::EventId, handler);
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/UserData.h"
#include "platform/net/Downloads.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class DownloadStartEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("DownloadStartEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  int serialId = 0;
  std::string downloadPath;
  std::string downloadUri;
  std::int64_t currentLength = 0;  // bytes already on disk from an earlier attempt (resumed)
  UserData userData;
};

class DownloadUpdateEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("DownloadUpdateEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  int serialId = 0;
  std::string downloadPath;
  std::string downloadUri;
  std::int64_t currentLength = 0;
  UserData userData;
};

class DownloadSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("DownloadSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  int serialId = 0;
  std::string downloadPath;
  std::string downloadUri;
  std::int64_t currentLength = 0;
  UserData userData;
};

class DownloadFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("DownloadFailureEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  int serialId = 0;
  std::string downloadPath;
  std::string downloadUri;
  std::string errorMessage;
  bool refused = false;  // what arrived is not the file its check names (see net::DownloadCheck): not kept
  UserData userData;
};

class DownloadComponent : public Component {
 public:
  // Events go to the given event component, or to the one of the global registry found at init().
  explicit DownloadComponent(int agentCount = 3, EventComponent* events = nullptr);
  ~DownloadComponent() override;

  // Queues a download of the address to the path; answers its serial id. Progress events come
  // at most once per frame and download. A download that fails its check is not kept and fails.
  int addDownload(std::string downloadPath, std::string downloadUri, UserData userData = {},
                  net::DownloadCheck check = {});
  bool removeDownload(int serialId);
  void removeAllDownloads();
  std::size_t activeCount() const { return m_pool ? m_pool->activeCount() : 0; }

  // One HEAD request: the callback gets the content length for status 200, else -1 with the
  // status or the error text; it runs from a later update, never inside this call.
  void requestSize(std::string url, std::function<void(std::int64_t length, long status, const std::string& error)> done);

  void init() override;
  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

 private:
  struct Progress {
    std::string path;
    std::string uri;
    std::int64_t length = 0;
    UserData userData;
  };
  std::unique_ptr<net::DownloadPool> m_pool;
  EventComponent* m_events = nullptr;
  int m_agentCount;
  std::map<int, Progress> m_progress;  // the latest progress of each download, announced per frame
};

}  // namespace platform
