// What the test-control switch adds: injected faults per path and the log of decoded requests.
// The clock that tests set is the server's own ServerClock.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server {

struct Fault {
  enum class Kind {
    Delay,       // wait delayMs, then answer normally
    Drop,        // close the connection before a complete answer
    HttpStatus,  // answer with the HTTP status and no body
    Garbage,     // answer 200 with bytes that do not decrypt
    NoCommon,    // answer a response message without `common`
    Result,      // answer an empty response whose result is `result`
    DropAnswer,  // do the request (committed), then close the connection before a complete answer
  };
  Kind kind = Kind::Result;
  std::int64_t delayMs = 0;  // waited before any kind
  int status = 500;
  int result = 1;
  std::int64_t remaining = -1;  // how many more requests it hits; -1: every one
};

std::optional<Fault::Kind> faultKindFromName(const std::string& name);
const char* faultKindName(Fault::Kind kind);

class Faults {
 public:
  void set(const std::string& routePath, const Fault& fault);
  void clear();
  void clear(const std::string& routePath);
  // The fault that hits this request, counting it down; none when the path has none left.
  std::optional<Fault> take(const std::string& routePath);
  nlohmann::json toJson() const;

 private:
  mutable std::mutex m_mutex;
  std::map<std::string, Fault> m_faults;
};

// Faults of story package downloads, by package file name: a download cut after some bytes of
// its body (for a number of requests), and bytes served in place of the file.
class PackageFaults {
 public:
  void setCut(const std::string& file, std::int64_t afterBytes, std::int64_t times);
  void setContent(const std::string& file, std::string bytes);
  void clear();
  // The bytes of the body this request may send before the connection drops, counting the cut
  // down; none when the file has no cut left.
  std::optional<std::int64_t> takeCut(const std::string& file);
  std::optional<std::string> content(const std::string& file) const;
  // Every package request: the file and the Range header it sent.
  void logRequest(const std::string& file, const std::string& range);
  nlohmann::json toJson() const;

 private:
  struct Cut {
    std::int64_t afterBytes = 0;
    std::int64_t remaining = -1;
  };
  mutable std::mutex m_mutex;
  std::map<std::string, Cut> m_cuts;
  std::map<std::string, std::string> m_contents;
  std::deque<nlohmann::json> m_requests;
};

class RequestLog {
 public:
  static constexpr std::size_t kCapacity = 2000;
  // `request` is the decoded request with credentials hidden, or null when it did not decode.
  void add(const std::string& path, std::int64_t atMs, nlohmann::json request);
  void clear();
  nlohmann::json toJson() const;

 private:
  mutable std::mutex m_mutex;
  std::deque<nlohmann::json> m_entries;
  std::int64_t m_next = 1;
};

}  // namespace server
