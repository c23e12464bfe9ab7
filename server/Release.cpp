/*
 * Holds the current release behind a mutex, builds resource releases from named files, and checks
 * version and MD5 texts. set() swaps in a new immutable release, while a caller of current() keeps
 * its own shared pointer, so a release already handed out stays alive and unchanged.
 */
#include "server/Release.h"

#include "server/Library.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace server {

std::shared_ptr<const Release> ReleaseSettings::current() const {
  std::lock_guard lock(m_mutex);
  return m_current;
}

void ReleaseSettings::set(Release release) {
  // Built before the lock is taken, so readers do not wait for the allocation.
  auto next = std::make_shared<const Release>(std::move(release));
  std::lock_guard lock(m_mutex);
  m_current = std::move(next);
}

namespace {

bool isSafePart(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  return std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

bool isAssetName(std::string_view name) {
  constexpr std::string_view kRoot = "Assets/GameMain/";
  if (name.size() <= kRoot.size() || name.substr(0, kRoot.size()) != kRoot) return false;
  std::string_view rest = name.substr(kRoot.size());
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    if (!isSafePart(rest.substr(0, slash))) return false;
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
    // Refuses a trailing slash, as in "Assets/GameMain/a/"; without this check the loop would end
    // and the name would pass.
    if (rest.empty()) return false;
  }
  return true;
}

}  // namespace

std::int32_t versionListHashCode(std::string_view text) {
  const std::string hex = md5Hex(text);
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const char c = hex[i];
    // Needs lower-case hex: 'f' gives 15. The sum is unsigned, so eight digits "fffffffe" shift in
    // without signed overflow and become -2 in the final cast.
    value = (value << 4) | static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
  }
  return static_cast<std::int32_t>(value);
}

std::optional<ResourceRelease> makeResourceRelease(int version, const std::map<std::string, std::string>& files,
                                                   std::string& error) {
  ResourceRelease release;
  release.version = version;
  nlohmann::json list{{"version", version}, {"resources", nlohmann::json::array()}};
  for (const auto& [name, bytes] : files) {
    if (!isAssetName(name)) {
      error = "not an asset name of the package: " + name;
      return std::nullopt;
    }
    const std::string md5 = md5Hex(bytes);
    list["resources"].push_back({{"name", name}, {"length", bytes.size()}, {"md5", md5}});
    // Two names with equal bytes get two list entries but share one entry here, because the key is
    // the content's MD5.
    release.files[md5] = bytes;
  }
  release.versionList = list.dump();
  return release;
}

bool isVersionText(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  std::size_t digits = 0;
  for (const char c : text) {
    if (c == '.') {
      // An empty segment fails here (".1", "1..2"); the final digits > 0 catches "1.".
      if (digits == 0) return false;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      // Nine digits reach at most 999999999, which fits a 32-bit signed integer.
      if (++digits > 9) return false;
    } else {
      return false;
    }
  }
  return digits > 0;
}

bool isMd5Text(std::string_view text) {
  if (text.size() != 32) return false;
  for (const char c : text) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

}  // namespace server
