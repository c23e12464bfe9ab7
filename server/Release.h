// What the update check reports: the newest and the minimum application version, and the code
// patch on offer (none by default). Tests change them through the test control; each request
// reads one consistent snapshot.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct PatchOffer {
  std::string url;    // where the reader downloads it; empty: this server serves `bytes`
  std::string md5;    // 32 lower-case hexadecimal digits
  int version = 0;
  std::string bytes;  // the patch itself when this server serves it
};

struct Release {
  std::string latestVersion = "0.1.0";
  std::string minimumVersion = "0.0.0";
  std::optional<PatchOffer> patch;
};

class ReleaseSettings {
 public:
  ReleaseSettings() : m_current(std::make_shared<const Release>()) {}
  std::shared_ptr<const Release> current() const;
  void set(Release release);

 private:
  mutable std::mutex m_mutex;
  std::shared_ptr<const Release> m_current;
};

// Dot-separated decimal segments ("1", "1.2.10"), each at most nine digits.
bool isVersionText(std::string_view text);
// 32 hexadecimal digits.
bool isMd5Text(std::string_view text);

}  // namespace server
