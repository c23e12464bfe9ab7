/*
 * Turns a tap on the entrance's button into the subscription offer plus one click statistic. awake
 * attaches the listener, and an object without a Button simply gets none.
 */
#include "activities/ActivityEntrance.h"

#include "home/HomeServices.h"
#include "services/StatisticsSDKManager.h"

#include "platform/patch/PatchHook.h"
#include "platform/widgets/Button.h"

namespace Quorvel {

namespace {
constexpr int kSubscriptionSourceDiscover = 1;
}  // namespace

void ActivityEntrance::awake() {
  QV_HOOK(this);
  if (auto* button = object().getComponent<platform::widgets::Button>()) button->onClick.add([this] { OnEntranceClick(); }, this);
}

void ActivityEntrance::OnEntranceClick() {
  QV_HOOK(this);
  // The opener is a replaceable callback and may be unset; the tap is still counted then.
  if (HomeServices::Current().OpenSubscriptionForm) HomeServices::Current().OpenSubscriptionForm(kSubscriptionSourceDiscover);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("discover", "activity_vip");
}

}  // namespace Quorvel
