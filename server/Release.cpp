#include "server/Release.h"

namespace server {

std::shared_ptr<const Release> ReleaseSettings::current() const {
  std::lock_guard lock(m_mutex);
  return m_current;
}

void ReleaseSettings::set(Release release) {
  auto next = std::make_shared<const Release>(std::move(release));
  std::lock_guard lock(m_mutex);
  m_current = std::move(next);
}

bool isVersionText(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  std::size_t digits = 0;
  for (const char c : text) {
    if (c == '.') {
      if (digits == 0) return false;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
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
