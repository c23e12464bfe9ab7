// Network channels of the framework, by name. The reader talks to its server through web
// requests only, so it opens no channel; the component answers that there are none.
#pragma once

#include "platform/framework/Component.h"

#include <set>
#include <string>
#include <string_view>

namespace platform {

class NetworkComponent : public Component {
 public:
  bool createNetworkChannel(std::string_view name) { return m_channels.emplace(name).second; }
  bool destroyNetworkChannel(std::string_view name) {
    const auto it = m_channels.find(name);
    if (it == m_channels.end()) return false;
    m_channels.erase(it);
    return true;
  }
  bool hasNetworkChannel(std::string_view name) const { return m_channels.find(name) != m_channels.end(); }
  std::size_t networkChannelCount() const { return m_channels.size(); }
  void shutdown() override { m_channels.clear(); }

 private:
  std::set<std::string, std::less<>> m_channels;
};

}  // namespace platform
