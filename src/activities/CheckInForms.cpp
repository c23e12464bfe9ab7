#include "activities/CheckInForms.h"

#include "activities/ActivityPages.h"
#include "activities/ContinuousSigninForm.h"
#include "activities/HomeRewardTaskPage.h"
#include "activities/MonthCheckInForm.h"
#include "activities/MonthlyCheckInData.h"
#include "activities/TaskComponent.h"
#include "home/HomeServices.h"
#include "startup/StartupServices.h"

#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"

namespace Quorvel {

namespace {

// The reward tab's task half: the task page laid out under the tab's "TaskPage" as "Tasks".
class RewardTabTasks : public IRewardTaskPage {
 public:
  void Init(platform::scene::SceneObject& page) override {
    QV_HOOK(this, page);
    if (platform::scene::SceneObject* tasks = page.find("Tasks")) m_Page = &tasks->getOrAddComponent<HomeReward_TaskPage>();
  }
  void Show() override {
    QV_HOOK(this);
    if (m_Page != nullptr) m_Page->Show(false, nullptr);
  }
  void Hide() override {
    QV_HOOK(this);
    if (m_Page != nullptr) m_Page->Hide();
  }

 private:
  HomeReward_TaskPage* m_Page = nullptr;
};

}  // namespace

void CheckInForms::RegisterAll() {
  QV_HOOK();
  MonthCheckInForm::RegisterType();
  ContinuousSigninForm::RegisterType();
  SevenDayLoginActivityUIForm::RegisterType();
  TaskSearchForm::RegisterType();
  RewardPageManager::SetTaskPageMaker([] { return std::make_unique<RewardTabTasks>(); });
  // A new run starts with nothing held.
  MonthlyCheckInData::Instance()->ResetSession();
  HomeReward_TaskPage::ClearData();
}

void CheckInForms::AddTo(StartupServices& services) {
  QV_HOOK(services);
  // The start-up data step loads the month after its other activity loads.
  services.AchievementInit = [previous = services.AchievementInit] {
    if (previous) previous();
    MonthlyCheckInData::Instance()->GetMonthlyCheckInData(nullptr, false);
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
    MonthlyCheckInData* month = MonthlyCheckInData::Instance();
    const Proto::SCUserSignMonth* held = month->monthlyCheckInData();
    if (!month->monthlyCheckInEnable() || held == nullptr) return false;
    const int today = month->Today();
    return today >= 1 && today <= held->data().data_info_size() && !held->data().data_info(today - 1).finish();
  };
}

}  // namespace Quorvel
