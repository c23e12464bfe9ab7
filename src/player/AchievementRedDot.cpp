/*
 * Shows or hides one child object to match the Achievement state of the red-dot system. A layout
 * entry is turned into a component by the registered factory; once awake, the component listens
 * for red-dot updates, and both that event and each enable go through Refresh, which reads the
 * state anew. m_Subscribed records whether the handler is registered, so the two teardown paths,
 * onDestroy and the destructor, remove it once.
 */
#include "player/AchievementRedDot.h"

#include "player/RedDotComponent.h"
#include "shell/GameEntry.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Properties.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorvel {

AchievementRedDot::~AchievementRedDot() { Unsubscribe(); }

void AchievementRedDot::RegisterType() {
  QV_HOOK();
  namespace pr = platform::scene::properties;
  platform::scene::ComponentFactory::registerType(
      "AchievementRedDot", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
        const nlohmann::json props = p.is_null() ? nlohmann::json::object() : p;
        pr::warnUnknown(props, "AchievementRedDot", {"mPoint"});
        // The copy constructor takes mPoint and leaves m_Subscribed false, so a copied component
        // begins unsubscribed and registers its own handler in awake.
        AchievementRedDot staged;
        if (props.contains("mPoint")) staged.mPoint = pr::string(props["mPoint"], "mPoint");
        object.addComponent<AchievementRedDot>(staged);
        return true;
      });
}

bool AchievementRedDot::IsShown() const {
  QV_HOOK(this);
  const platform::scene::SceneObject* point = mPoint.empty() ? nullptr : object().find(mPoint);
  // A visible point below an inactive parent counts as not shown.
  return point != nullptr && point->activeInHierarchy();
}

void AchievementRedDot::awake() {
  QV_HOOK(this);
  if (platform::EventComponent* events = GameEntry::Event())
    m_Subscribed = events->Subscribe(RedDotUpdateEventArgs::EventId,
                                     platform::EventHandler::member<&AchievementRedDot::OnRedDotUpdate>(this));
}

void AchievementRedDot::onEnable() {
  QV_HOOK(this);
  Refresh();
}

void AchievementRedDot::onDestroy() {
  QV_HOOK(this);
  Unsubscribe();
}

void AchievementRedDot::Unsubscribe() {
  // The destructor's call ends here when onDestroy has already unsubscribed.
  if (!m_Subscribed) return;
  m_Subscribed = false;
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(RedDotUpdateEventArgs::EventId,
                        platform::EventHandler::member<&AchievementRedDot::OnRedDotUpdate>(this));
}

void AchievementRedDot::OnRedDotUpdate(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  Refresh();
}

void AchievementRedDot::Refresh() {
  QV_HOOK(this);
  RedDotComponent* dots = GameEntry::RedDotSystem();
  platform::scene::SceneObject* point = mPoint.empty() ? nullptr : object().find(mPoint);
  // Without a red-dot system the point is hidden rather than left in its last state.
  if (point != nullptr) point->setActive(dots != nullptr && dots->CheckRedDotState(RedDotType::Achievement));
}

}  // namespace Quorvel
