#include "activities/CheckInForms.h"

#include "activities/ActivityPages.h"
#include "activities/ContinuousSigninForm.h"
#include "activities/HomeRewardTaskPage.h"
#include "activities/MonthCheckInForm.h"
#include "activities/ActivityComponent.h"
#include "activities/TaskComponent.h"
#include "home/HomeServices.h"
#include "story/StartupServices.h"

#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"

namespace Quorvel {

void CheckInForms::RegisterAll() {
  QV_HOOK();
  MonthCheckInForm::RegisterType();
  ContinuousSigninForm::RegisterType();
  SevenDayLoginActivityUIForm::RegisterType();
  TaskSearchForm::RegisterType();
  // A new run starts with nothing held.
  HomeReward_TaskPage::ClearData();
}

void CheckInForms::AddTo(StartupServices& services) {
  QV_HOOK(services);
  // The month of check-ins is loaded by the achievement start-up with the other activity loads.
  services.AchievementInit = [previous = services.AchievementInit] {
    if (previous) previous();
    GameEntry::Task()->Start();
  };
}

void CheckInForms::AddTo(HomeServices& services) {
  QV_HOOK(services);
  services.OpenContinuousSigninForm = [](ContinuousSigninPage page) { return ContinuousSigninForm::Open(page).has_value(); };
  services.OpenSevenDayLoginForm = [] { return SevenDayLoginActivityUIForm::OpenForm().has_value(); };
  services.OpenMonthCheckInForm = [] { return MonthCheckInForm::OpenForm(nullptr, true).has_value(); };
  // Shown from the queue while the month is loaded and today is still open.
  services.MonthCheckInDue = [] {
    ActivityComponent* activities = GameEntry::Activity();
    if (activities == nullptr || !activities->MonthlyCheckInEnable() || !activities->MonthlyCheckInData()) return false;
    const int today = activities->MonthlyCheckInToday();
    return today >= 1 && today <= activities->MonthlyCheckInData()->data().data_info_size() &&
           !activities->MonthlyCheckInTodayFinished();
  };
}

}  // namespace Quorvel
