// File downloads and size requests through libcurl's multi interface, polled once per frame
// from the main loop (no extra threads).
//
// A download writes to "<path>.download" and renames it to the path when it completes, so the
// path never holds half a file. A temporary file left by an earlier attempt is resumed with a
// range request; a server that answers the whole file instead starts it again from the first
// byte. Only http and https addresses are fetched.
//
// A download may name what it must be (the MD5 of its bytes): one that is not is an error, and
// neither the file nor anything to resume from is left, so the next attempt fetches it whole.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::net {

class TransferRegistration;

struct DownloadProgress {
  int serialId = 0;
  std::int64_t currentLength = 0;  // bytes in the file so far (resumed bytes included)
};

struct DownloadResult {
  int serialId = 0;
  bool success = false;
  std::int64_t length = 0;
  std::string error;
  bool refused = false;  // it arrived but is not the file its check names
};

// What a download must be to be kept.
struct DownloadCheck {
  std::string md5;  // the MD5 of the bytes, 32 hex digits in either case; empty: not checked

  // The check of a file whose name is the MD5 of its bytes: none when the name is no MD5.
  static DownloadCheck md5Named(std::string_view name);
};

struct SizeResult {
  std::int64_t length = -1;  // the content length, -1 when there is none
  long httpStatus = 0;
  std::string error;         // empty when the request was answered
};

class DownloadPool {
 public:
  using ProgressCallback = std::function<void(const DownloadProgress&)>;
  using DoneCallback = std::function<void(const DownloadResult&)>;
  using SizeCallback = std::function<void(const SizeResult&)>;

  static constexpr const char* kTemporarySuffix = ".download";

  explicit DownloadPool(int agentCount = 3, double timeoutSeconds = 120.0);
  ~DownloadPool();
  DownloadPool(const DownloadPool&) = delete;
  DownloadPool& operator=(const DownloadPool&) = delete;

  // Queues a download; answers its serial id (from 1). The done callback runs once, from poll().
  int download(std::string url, std::filesystem::path path, ProgressCallback progress, DoneCallback done,
               DownloadCheck check = {});
  // Queues one HEAD request; the callback runs once, from poll().
  int head(std::string url, SizeCallback done);
  bool remove(int serialId);
  void removeAll();
  void poll();

  std::size_t activeCount() const { return m_waiting.size() + m_running.size(); }

  static std::filesystem::path temporaryPath(const std::filesystem::path& path);
  static bool isWebAddress(const std::string& url);

  struct Transfer;

 private:
  void start(std::unique_ptr<Transfer> transfer);
  void finish(Transfer& transfer, int curlCode, long status);

  int m_agentCount;
  double m_timeoutSeconds;
  int m_nextSerial = 1;
  void* m_multi = nullptr;  // CURLM*
  std::unique_ptr<TransferRegistration> m_registration;
  std::deque<std::unique_ptr<Transfer>> m_waiting;
  std::map<int, std::unique_ptr<Transfer>> m_running;
};

}  // namespace platform::net
