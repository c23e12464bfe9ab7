// A red-dot badge: shown while any of its linked kinds is on, redrawn on every red-dot update.
// With a badge rectangle and the loop animation set it bobs: placed at (0, 5), moving to y = -5
// over 0.8 seconds and back, endlessly.
//
// Layout: {"type": "RedDotItem", "properties": {"linkedRedDot": ["Message", "Notification"],
//          "withLoopAnimation": true, "redDotRectTransform": "Dot"}}
// The shown object is the badge rectangle's object (a child path) when one is named, else the
// component's own object.
#pragma once

#include "player/RedDotComponent.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace Quorvel {

class RedDotItem : public platform::scene::CopyableComponent<RedDotItem> {
 public:
  RedDotItem() = default;
  RedDotItem(const RedDotItem& other);
  ~RedDotItem() override;

  static void RegisterType();

  std::vector<RedDotType> linkedRedDot;
  bool withLoopAnimation = false;
  // A child path below the component's object; empty: none.
  std::string redDotRectTransform;

  // Whether the badge shows now.
  bool IsShown() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnRedDotUpdate(void* sender, const platform::GameEventArgs& e);
  void Refresh();
  void Unsubscribe();
  platform::scene::SceneObject* Badge() const;

  bool m_Subscribed = false;
  platform::tween::TweenPtr m_Loop;
};

// The red-dot kind of its member name ("Bag"); none for another text.
std::optional<RedDotType> RedDotTypeFromName(std::string_view name);

}  // namespace Quorvel
