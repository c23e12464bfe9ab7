/*
 * Keeps a badge's animator in step with one red dot. RegisterType lets the component factory build
 * the component from layout properties; awake then draws the current state and subscribes to
 * red-dot updates, each of which runs Refresh again. Refresh asks the red-dot component for the
 * state itself and does not read the event's arguments.
 */
#include "player/VipRedDot.h"

#include "player/RedDotComponent.h"
#include "shell/GameEntry.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Properties.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorvel {

VipRedDot::~VipRedDot() { Unsubscribe(); }

void VipRedDot::RegisterType() {
  QV_HOOK();
  namespace pr = platform::scene::properties;
  platform::scene::ComponentFactory::registerType(
      "VipRedDot", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
        // Missing properties count as an empty object, so the lookups below work on one type.
        const nlohmann::json props = p.is_null() ? nlohmann::json::object() : p;
        pr::warnUnknown(props, "VipRedDot", {"vipAnimator"});
        VipRedDot staged;
        if (props.contains("vipAnimator")) staged.vipAnimator = pr::string(props["vipAnimator"], "vipAnimator");
        // The component is made from the staged object, whose copy constructor takes the path but
        // not m_Subscribed: a subscription is bound to one object's address.
        object.addComponent<VipRedDot>(staged);
        return true;
      });
}

platform::scene::Animator* VipRedDot::Animator() const {
  QV_HOOK(this);
  // An empty path means the component's own object; a path that finds nothing gives no animator,
  // and Refresh then does nothing.
  platform::scene::SceneObject* holder = vipAnimator.empty() ? &object() : object().find(vipAnimator);
  return holder != nullptr ? holder->getComponent<platform::scene::Animator>() : nullptr;
}

void VipRedDot::awake() {
  QV_HOOK(this);
  // Drawn at once, since the next update event may be long in coming.
  Refresh();
  if (platform::EventComponent* events = GameEntry::Event())
    m_Subscribed = events->Subscribe(RedDotUpdateEventArgs::EventId,
                                     platform::EventHandler::member<&VipRedDot::OnRedDotUpdate>(this));
}

void VipRedDot::onDestroy() {
  QV_HOOK(this);
  Unsubscribe();
}

void VipRedDot::Unsubscribe() {
  // Both onDestroy and the destructor come here; the flag makes the second call do nothing.
  if (!m_Subscribed) return;
  m_Subscribed = false;
  // The event component may already be gone, in which case there is nothing to unsubscribe from.
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(RedDotUpdateEventArgs::EventId, platform::EventHandler::member<&VipRedDot::OnRedDotUpdate>(this));
}

void VipRedDot::OnRedDotUpdate(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  Refresh();
}

void VipRedDot::Refresh() {
  QV_HOOK(this);
  RedDotComponent* dots = GameEntry::RedDotSystem();
  // Without a red-dot component the badge shows its normal state.
  const bool on = dots != nullptr && dots->CheckRedDotState(RedDotType::ProfileVip);
  if (platform::scene::Animator* animator = Animator())
    animator->setTrigger(on ? VipAnimationTriggerKey : VipNormalTriggerKey);
}

}  // namespace Quorvel
