// The VIP badge: its animator takes the trigger "SetAnimation" while the ProfileVip red dot is on
// (the VIP time is about to run out) and "SetNormal" while it is off; drawn when created and on
// every red-dot update.
//
// Layout: {"type": "VipRedDot", "properties": {"vipAnimator": "Badge"}} (a child path to an
// object with an Animator).
#pragma once

#include "platform/framework/Event.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include <string>
#include <string_view>

namespace Quorvel {

class VipRedDot : public platform::scene::CopyableComponent<VipRedDot> {
 public:
  static constexpr std::string_view VipAnimationTriggerKey = "SetAnimation";
  static constexpr std::string_view VipNormalTriggerKey = "SetNormal";

  VipRedDot() = default;
  VipRedDot(const VipRedDot& other) : CopyableComponent(other), vipAnimator(other.vipAnimator) {}
  ~VipRedDot() override;

  static void RegisterType();

  // The animator's object, a child path below the component's object.
  std::string vipAnimator;

  // The animator in use, or null.
  platform::scene::Animator* Animator() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnRedDotUpdate(void* sender, const platform::GameEventArgs& e);
  void Refresh();
  void Unsubscribe();

  bool m_Subscribed = false;
};

}  // namespace Quorvel
