#include "services/ServicesRegistration.h"

#include "services/AdShowForm.h"
#include "services/CommonRewardsForm.h"
#include "services/StatisticsSDKManager.h"
#include "ui/NoticeForms.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterServicesPieces() {
  QV_HOOK();
  AdShowForm::RegisterType();
  // The shared rewards pop-up and the reward toast.
  CommonRewardsForm::RegisterType();
  // The toolkit's mature-content notice reports its showing and the answer.
  MatureContentForm::SetAnalytics({
      [](int formId) {
        if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ViewDialog(formId, -1);
      },
      [](bool yes) {
        if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance())
          stats->AttentionClickStatistic(yes, "attention", yes ? "yes" : "no");
      },
  });
}

}  // namespace Quorvel
