/*
 * Builds badges from layout properties and switches their objects on or off to match the red-dot
 * states. The registered factory checks the properties and adds a filled item to the scene object.
 * On awake the item draws itself once and subscribes; from then on each red-dot event leads to
 * Refresh. RegisterType must have run before a layout that uses the type is built.
 */
#include "player/RedDotItem.h"

#include "shell/GameEntry.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Properties.h"
#include "platform/tween/SceneTweens.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorvel {

namespace pr = platform::scene::properties;

// The match is exact, including case: "Bag" gives a kind, "bag" gives none.
std::optional<RedDotType> RedDotTypeFromName(std::string_view name) {
  QV_HOOK(name);
  static constexpr std::pair<std::string_view, RedDotType> kNames[] = {
      {"Achievement", RedDotType::Achievement}, {"Message", RedDotType::Message},
      {"Notification", RedDotType::Notification}, {"Invite", RedDotType::Invite},
      {"Bag", RedDotType::Bag}, {"Reward", RedDotType::Reward},
      {"ProfileCard", RedDotType::ProfileCard}, {"ProfileVip", RedDotType::ProfileVip}};
  for (const auto& [text, type] : kNames)
    if (text == name) return type;
  return std::nullopt;
}

// Copies only the layout settings. The subscription flag and the loop start empty, so a copy
// neither unsubscribes for its source nor shares its animation.
RedDotItem::RedDotItem(const RedDotItem& other)
    : CopyableComponent(other),
      linkedRedDot(other.linkedRedDot),
      withLoopAnimation(other.withLoopAnimation),
      redDotRectTransform(other.redDotRectTransform) {}

// Covers an item that goes without onDestroy(). After an earlier Unsubscribe the flag is false and
// this does nothing.
RedDotItem::~RedDotItem() { Unsubscribe(); }

void RedDotItem::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "RedDotItem", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
        const nlohmann::json props = p.is_null() ? nlohmann::json::object() : p;
        pr::warnUnknown(props, "RedDotItem", {"linkedRedDot", "withLoopAnimation", "redDotRectTransform"});
        // Everything is read into this temporary first, so a bad property throws before the scene
        // object is changed.
        RedDotItem staged;
        if (props.contains("linkedRedDot")) {
          if (!props["linkedRedDot"].is_array()) throw std::invalid_argument("linkedRedDot: not a list");
          for (const nlohmann::json& name : props["linkedRedDot"]) {
            const std::optional<RedDotType> type = RedDotTypeFromName(pr::string(name, "linkedRedDot"));
            if (!type) throw std::invalid_argument("linkedRedDot: no red-dot kind " + name.dump());
            staged.linkedRedDot.push_back(*type);
          }
        }
        if (props.contains("withLoopAnimation"))
          staged.withLoopAnimation = pr::boolean(props["withLoopAnimation"], "withLoopAnimation");
        if (props.contains("redDotRectTransform"))
          staged.redDotRectTransform = pr::string(props["redDotRectTransform"], "redDotRectTransform");
        object.addComponent<RedDotItem>(staged);
        return true;
      });
}

platform::scene::SceneObject* RedDotItem::Badge() const {
  QV_HOOK(this);
  // Without a path the component's own object is the badge. A path that matches no child gives
  // null, which the callers check.
  if (redDotRectTransform.empty()) return &object();
  return object().find(redDotRectTransform);
}

bool RedDotItem::IsShown() const {
  QV_HOOK(this);
  const platform::scene::SceneObject* badge = Badge();
  return badge != nullptr && badge->activeSelf() && object().activeInHierarchy();
}

void RedDotItem::awake() {
  QV_HOOK(this);
  // Events report only later changes, so the present state has to be drawn once here.
  Refresh();
  if (platform::EventComponent* events = GameEntry::Event()) {
    m_Subscribed = events->Subscribe(RedDotUpdateEventArgs::EventId,
                                     platform::EventHandler::member<&RedDotItem::OnRedDotUpdate>(this));
  }
  platform::Application* app = GameEntry::Base();
  // Only a named child is animated; moving the component's own object would shift it from its
  // place in the layout.
  platform::scene::SceneObject* badge = redDotRectTransform.empty() ? nullptr : Badge();
  if (withLoopAnimation && badge != nullptr && app != nullptr && app->hasSession()) {
    badge->rect().anchoredPosition = {0.0F, 5.0F};
    m_Loop = platform::tween::anchorPosYTo(app->tweens(), *badge, -5.0F, 0.8);
    m_Loop->setLoops(-1, platform::tween::LoopType::Yoyo);
  }
}

void RedDotItem::onDestroy() {
  QV_HOOK(this);
  Unsubscribe();
  // The loop repeats without end, so it has to be stopped here.
  if (m_Loop) m_Loop->kill();
  m_Loop.reset();
}

void RedDotItem::Unsubscribe() {
  if (!m_Subscribed) return;
  // The flag makes repeated calls harmless. The handler is built from the same method and object
  // as in awake(), so that it names the same subscription.
  m_Subscribed = false;
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(RedDotUpdateEventArgs::EventId, platform::EventHandler::member<&RedDotItem::OnRedDotUpdate>(this));
}

void RedDotItem::OnRedDotUpdate(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  Refresh();
}

void RedDotItem::Refresh() {
  QV_HOOK(this);
  RedDotComponent* dots = GameEntry::RedDotSystem();
  // The badge is hidden when there is no red-dot component or no linked kind.
  const bool on = dots != nullptr && dots->CheckRedDotState(&linkedRedDot);
  // This may switch off the component's own object. The subscription lasts until onDestroy(), so a
  // later event can switch it on again.
  if (platform::scene::SceneObject* badge = Badge()) badge->setActive(on);
}

}  // namespace Quorvel
