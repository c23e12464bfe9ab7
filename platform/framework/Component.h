// Components and the component registry.
//
// A component is a long-lived object of the application framework: it is registered once by its
// exact type, initialised in registration order, updated once per frame when the main loop asks
// for it, and shut down in reverse order. Everyone reaches a component by looking it up by type.
//
// Naming: operations that application code calls by the names its design gives (Fire, FireNow,
// Subscribe, Unsubscribe, Clear) keep those names; the platform's own plumbing is camelCase.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Called once, in registration order, by ComponentRegistry::initAll.
  virtual void init() {}
  // Called once per frame, in registration order, by ComponentRegistry::updateAll.
  virtual void update(double /*elapsedSeconds*/, double /*realElapsedSeconds*/) {}
  // Called once, in reverse registration order, by ComponentRegistry::shutdownAll.
  virtual void shutdown() {}

  bool initialized() const { return m_initialized; }

 private:
  friend class ComponentRegistry;
  bool m_initialized = false;
};

class ComponentRegistry {
 public:
  ComponentRegistry() = default;
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // The registry of the running application.
  static ComponentRegistry& global();

  // Takes ownership of a component and registers it under its exact type. A second component of
  // a type already registered is refused (logged error, destroyed) and nullptr is returned.
  Component* add(std::unique_ptr<Component> component);

  // Constructs a component of type T and registers it; nullptr when T is already registered.
  template <class T, class... Args>
  T* create(Args&&... args) {
    return static_cast<T*>(add(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // The component registered under exactly this type, or nullptr.
  Component* find(const std::type_info& type) const;
  template <class T>
  T* get() const {
    return static_cast<T*>(find(typeid(T)));
  }

  std::size_t size() const { return m_components.size(); }

  // Initialises, in registration order, every component not yet initialised.
  void initAll();
  // Updates every component, in registration order. Components added during the pass are
  // updated from the next pass on.
  void updateAll(double elapsedSeconds, double realElapsedSeconds);
  // Shuts every initialised component down in reverse registration order, then destroys all
  // components (also in reverse order) and empties the registry.
  void shutdownAll();

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<Component> component;
  };
  std::vector<Entry> m_components;
};

}  // namespace platform
