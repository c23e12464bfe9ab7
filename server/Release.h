// What the update check reports: the newest and the minimum application version, and the code
// patch on offer (none by default). Tests change them through the test control; each request
// reads one consistent snapshot.
#pragma once

#include <cstdint>
#include <map>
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

// The resources newer than the application package's: the version list the update check points
// at and the files it names, each served under its MD5. Version 0 with no files: the package's
// own resources are the newest.
struct ResourceRelease {
  int version = 0;
  std::string versionList;                   // the list's exact text, as served
  std::map<std::string, std::string> files;  // MD5 text -> bytes
};

struct Release {
  std::string latestVersion = "0.1.0";
  std::string minimumVersion = "0.0.0";
  std::optional<PatchOffer> patch;
  ResourceRelease resources;
};

// A resource release of these files (asset name -> bytes) at that version; the list names them
// in name order. Answers nothing (with the reason) for a name that is not an asset name of the
// package ("Assets/GameMain/..." of safe parts).
std::optional<ResourceRelease> makeResourceRelease(int version, const std::map<std::string, std::string>& files,
                                                   std::string& error);
// The hash code the update check reports for a version list: the first four bytes of its MD5
// digest as a big-endian signed integer.
std::int32_t versionListHashCode(std::string_view text);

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
