/*
 * Registers the wheel, rules and invitation form types, resets the share activity's session state,
 * and gives the main menu's Share page its logic from HomeSharePage.
 */
#include "activities/WheelForms.h"

#include "activities/FortuneWheelForm.h"
#include "activities/InviteFriendsForm.h"
#include "activities/WheelRulesForm.h"
#include "home/MainForm.h"
#include "ui/ItemLoader.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void WheelForms::RegisterAll() {
  QV_HOOK();
  FortuneWheelForm::RegisterType();
  WheelRulesForm::RegisterType();
  InviteFriendsForm::RegisterType();
  HomeShareActiveManager::ResetSession();
  MainMenu::SetPageLogic(MainMenu::PageType::Share, ItemExtension::LogicOf<HomeSharePage>());
}

}  // namespace Quorvel
