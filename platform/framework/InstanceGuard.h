// Tells its owner when the object it sits on is gone, however that happens (destroyed through
// the scene, with its parent, or with the whole screen), so pooled instances are never
// touched after their object was freed elsewhere.
#pragma once

#include "platform/scene/SceneObject.h"

#include <memory>

namespace platform {

class InstanceGuard : public scene::Component {
 public:
  explicit InstanceGuard(std::shared_ptr<bool> alive) : m_alive(std::move(alive)) {}
  ~InstanceGuard() override { *m_alive = false; }

 protected:
  void onDestroy() override { *m_alive = false; }

 private:
  std::shared_ptr<bool> m_alive;
};

// Puts a guard on an object; the answer is true while the object lives.
inline std::shared_ptr<bool> guardObject(scene::SceneObject& object) {
  auto alive = std::make_shared<bool>(true);
  object.addComponent<InstanceGuard>(alive);
  return alive;
}

}  // namespace platform
