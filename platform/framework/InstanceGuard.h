// Tells its owner when the object it sits on is gone, however that happens (destroyed through
// the scene, with its parent, or with the whole screen), so pooled instances are never
// touched after their object was freed elsewhere.
#pragma once

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <exception>
#include <memory>
#include <string>

namespace platform {

class InstanceGuard : public scene::Component {
 public:
  explicit InstanceGuard(std::shared_ptr<bool> alive) : m_alive(std::move(alive)) {}
  ~InstanceGuard() override { *m_alive = false; }
  const std::shared_ptr<bool>& alive() const { return m_alive; }

 protected:
  void onDestroy() override { *m_alive = false; }

 private:
  std::shared_ptr<bool> m_alive;
};

// Puts a guard on an object (or reuses the one it has); the answer is true while the object lives.
inline std::shared_ptr<bool> guardObject(scene::SceneObject& object) {
  if (const auto* existing = object.getComponent<InstanceGuard>()) return existing->alive();
  auto alive = std::make_shared<bool>(true);
  object.addComponent<InstanceGuard>(alive);
  return alive;
}

// Runs an application callback; a failure is logged and goes no further.
template <class F>
void callSafely(const std::string& what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log::error(what + " failed: " + e.what());
  }
}

}  // namespace platform
