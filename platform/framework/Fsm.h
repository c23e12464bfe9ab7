// Finite-state machines of the framework, by name: the procedure machine is one of them; other
// owners may make their own. Only the names are kept here; each machine drives itself.
//
//   fsms.createFsm("Procedure");  fsms.hasFsm("Procedure");  fsms.destroyFsm("Procedure");
#pragma once

#include "platform/framework/Component.h"

#include <set>
#include <string>
#include <string_view>

namespace platform {

class FsmComponent : public Component {
 public:
  // False when a machine of that name exists already.
  bool createFsm(std::string_view name) { return m_names.emplace(name).second; }
  bool destroyFsm(std::string_view name) {
    const auto it = m_names.find(name);
    if (it == m_names.end()) return false;
    m_names.erase(it);
    return true;
  }
  bool hasFsm(std::string_view name) const { return m_names.find(name) != m_names.end(); }
  std::size_t count() const { return m_names.size(); }
  void shutdown() override { m_names.clear(); }

 private:
  std::set<std::string, std::less<>> m_names;
};

}  // namespace platform
