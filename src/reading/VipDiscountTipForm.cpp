/*
 * Runs a two-button dialog: opening it persists a player flag and reports a view, and either
 * button closes it and reports a click.
 */
#include "reading/VipDiscountTipForm.h"

#include "home/HomeServices.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {
// Shared by the view event and both click events, so a change here renames the page for all three.
constexpr const char* kPage = "system_vip";
}

void VipDiscountTipForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<VipDiscountTipForm>(TypeName);
}

std::optional<int> VipDiscountTipForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::VipDiscountTipForm);
}

void VipDiscountTipForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  // Each button is looked up separately, so a layout lacking one still gets the other bound.
  if (IClickWidget* subscribe = FormWidgets::FindClick(object(), "Panel/SubscribeButton"))
    subscribe->AddClickListener([this] { OnSubscribeClick(); });
  if (IClickWidget* noThanks = FormWidgets::FindClick(object(), "Panel/NoThanksButton"))
    noThanks->AddClickListener([this] { OnNoThanksClick(); });
}

void VipDiscountTipForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // Saved on opening, not on a tap, so the flag holds however the dialog is left; with no player
  // the dialog still opens, unrecorded.
  if (PlayerComponent* player = GameEntry::Player()) {
    player->PlayerData().SetIsShowedVipDiscountTipForm(true);
    player->FrameworkSettings().save();
  }
  DialogForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewCustomDialog(kPage);
}

void VipDiscountTipForm::OnSubscribeClick() {
  QV_HOOK(this);
  // With no handler set, the tap still closes the dialog and is counted.
  if (const auto& open = HomeServices::Current().OpenSubscriptionForm) open(SubscriptionSource);
  Close();
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "subscribe");
}

void VipDiscountTipForm::OnNoThanksClick() {
  QV_HOOK(this);
  Close();
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "no_thank");
}

}  // namespace Quorvel
