#include "activities/WheelForms.h"

#include "activities/FortuneWheelForm.h"
#include "activities/InviteFriendsForm.h"
#include "activities/WheelRulesForm.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void WheelForms::RegisterAll() {
  QV_HOOK();
  FortuneWheelForm::RegisterType();
  WheelRulesForm::RegisterType();
  InviteFriendsForm::RegisterType();
  HomeShareActiveManager::ResetSession();
}

}  // namespace Quorvel
