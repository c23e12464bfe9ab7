#include "activities/ActivitiesRegistration.h"

#include "activities/AchievedAchievementToastForm.h"
#include "activities/AchievementComponent.h"
#include "activities/AchievementForm.h"
#include "activities/AchievementFormOld.h"
#include "activities/AchievementGetRewardForm.h"
#include "activities/ActivityComponent.h"
#include "activities/ActivityItems.h"
#include "activities/ActivityPages.h"
#include "activities/CheckInForms.h"
#include "activities/DailyRewardForms.h"
#include "activities/DiamondCardForms.h"
#include "activities/DiamondExchangeConfirmForm.h"
#include "activities/DiamondExchangeForm.h"
#include "activities/OfferForms.h"
#include "activities/PiggyBankForm.h"
#include "activities/ReadTreasureForm.h"
#include "activities/ReceivedDayPassForm.h"
#include "activities/TaskComponent.h"
#include "activities/WheelForms.h"
#include "home/HomeServices.h"
#include "player/PurchaseComponent.h"
#include "shell/GameEntry.h"

#include "platform/framework/Component.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterActivitiesPieces(platform::ComponentRegistry& registry) {
  QV_HOOK(registry);
  // Achievements: the tables, the completion poll and the activation and login reports.
  registry.create<AchievementComponent>();
  registry.create<ActivityComponent>();
  registry.create<TaskComponent>();
  // A purchase's credit: a pack's first-purchase bonus, and the offers' and first-purchase states.
  PurchaseComponent::SetActivityHooks({
      [](const Proto::ProductInfo& product, std::function<void(bool)> done) {
        ActivityComponent* activities = GameEntry::Activity();
        if (activities == nullptr) return false;
        activities->GetFirstPurchaseRewards(product, std::move(done));
        return true;
      },
      [] { HomeServices::RequestActivityProgress(nullptr, false); },
  });

  // Achievements: the list, the group detail and the completion toast.
  AchievementForm::RegisterType();
  AchievementFormOld::RegisterType();
  AchievementGetRewardForm::RegisterType();
  AchievedAchievementToastForm::RegisterType();
  // The event list and the reward tab's entries, the daily reward dialogs, the diamond card and
  // the star exchange.
  ActivityItem::RegisterTypes();
  ActivityListForm::RegisterType();
  DailyIdleRewardsForm::RegisterType();
  DailyLoginRewardsForm::RegisterType();
  DiamondCardForm::RegisterType();
  DiamondCardDailyClaimForm::RegisterType();
  DiamondExchangeForm::RegisterType();
  // The star exchange's confirmation and the day-pass received dialog (no opener yet).
  DiamondExchangeConfirmForm::RegisterType();
  ReceivedDayPassForm::RegisterType();
  ActivityComponent::SetDiamondCardClaimOpener([](int diamonds) { DiamondCardDailyClaimForm::OpenForm(diamonds, true); });
  // The monthly check-in, the continuous sign-in, the 7-day login dialog and the older task list.
  CheckInForms::RegisterAll();
  // The fortune wheel with its rules and records, and the invitations.
  WheelForms::RegisterAll();
  // The limited-time discount and the treasure boxes.
  OfferForms::RegisterAll();
  // The piggy bank and the reading treasure with its rules.
  PiggyBankForm::RegisterType();
  ReadTreasureForm::RegisterType();
  ReadTreasureHelpForm::RegisterType();
}

}  // namespace Quorvel
