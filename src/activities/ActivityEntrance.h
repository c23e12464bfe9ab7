// The small activity entrance on the discover and single-book pages: a tap opens the VIP
// subscription offer with the discover page as its source.
//
// Layout: {"type": "ActivityEntrance"} on an object with a Button.
#pragma once

#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

class ActivityEntrance : public platform::scene::CopyableComponent<ActivityEntrance> {
 public:
  void OnEntranceClick();

 protected:
  void awake() override;
};

}  // namespace Quorvel
