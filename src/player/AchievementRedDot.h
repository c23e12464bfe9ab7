// The achievement badge: its point image shows while the Achievement red dot is on; redrawn each
// time it is enabled and on every red-dot update.
//
// Layout: {"type": "AchievementRedDot", "properties": {"mPoint": "Point"}} (a child path).
#pragma once

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include <string>
#include <string_view>

namespace Quorvel {

class AchievementRedDot : public platform::scene::CopyableComponent<AchievementRedDot> {
 public:
  static constexpr std::string_view NormalTriggerKey = "SetNormal";
  static constexpr std::string_view AnimationTriggerKey = "SetAnimation";

  AchievementRedDot() = default;
  AchievementRedDot(const AchievementRedDot& other) : CopyableComponent(other), mPoint(other.mPoint) {}
  ~AchievementRedDot() override;

  static void RegisterType();

  // The point image's object, a child path below the component's object.
  std::string mPoint;

  bool IsShown() const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void OnRedDotUpdate(void* sender, const platform::GameEventArgs& e);
  void Refresh();
  void Unsubscribe();

  bool m_Subscribed = false;
};

}  // namespace Quorvel
