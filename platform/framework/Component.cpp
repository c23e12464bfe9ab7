#include "platform/framework/Component.h"

#include "platform/core/Log.h"

namespace platform {

ComponentRegistry::~ComponentRegistry() { shutdownAll(); }

ComponentRegistry& ComponentRegistry::global() {
  // Never destroyed: components may still be reached while other statics are torn down.
  static auto* registry = new ComponentRegistry();
  return *registry;
}

Component* ComponentRegistry::add(std::unique_ptr<Component> component) {
  if (!component) {
    log::error("Component is invalid.");
    return nullptr;
  }
  const Component& added = *component;
  const std::type_index type(typeid(added));
  if (find(typeid(added)) != nullptr) {
    log::error(std::string("Component type '") + type.name() + "' is already registered.");
    return nullptr;
  }
  m_components.push_back(Entry{type, std::move(component)});
  return m_components.back().component.get();
}

Component* ComponentRegistry::find(const std::type_info& type) const {
  const std::type_index wanted(type);
  for (const Entry& entry : m_components) {
    if (entry.type == wanted) return entry.component.get();
  }
  return nullptr;
}

void ComponentRegistry::initAll() {
  // Index loop: a component's init may register further components.
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component* component = m_components[i].component.get();
    if (component->m_initialized) continue;
    component->m_initialized = true;
    component->init();
  }
}

void ComponentRegistry::updateAll(double elapsedSeconds, double realElapsedSeconds) {
  const std::size_t count = m_components.size();
  for (std::size_t i = 0; i < count && i < m_components.size(); ++i) {
    m_components[i].component->update(elapsedSeconds, realElapsedSeconds);
  }
}

void ComponentRegistry::shutdownAll() {
  for (auto it = m_components.rbegin(); it != m_components.rend(); ++it) {
    Component* component = it->component.get();
    if (!component->m_initialized) continue;
    component->m_initialized = false;
    component->shutdown();
  }
  // Destroy in reverse order; the registry is empty before any destructor runs, so a
  // destructor that looks a component up finds nothing rather than a half-destroyed one.
  std::vector<Entry> doomed = std::move(m_components);
  m_components.clear();
  while (!doomed.empty()) doomed.pop_back();
}

}  // namespace platform
