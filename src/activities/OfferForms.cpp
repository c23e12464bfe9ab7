#include "activities/OfferForms.h"

#include "activities/ActivityComponent.h"
#include "activities/LimitedTimePurchaseActivityUIForm.h"
#include "activities/UnpackBoxForm.h"
#include "home/HomeServices.h"

#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"

namespace Quorvel {

void OfferForms::RegisterAll() {
  QV_HOOK();
  LimitedTimePurchaseActivityUIForm::RegisterType();
  UnpackBoxForm::RegisterType();
}

void OfferForms::AddTo(HomeServices& services) {
  QV_HOOK(services);
  // An offer the reader has seen in this run (at a chapter's end, say) does not pop up again at home.
  services.CanShowLimitTimeDiscountActivity = [] {
    return !LimitedTimePurchaseActivityUIForm::ShownThisRun() && GameEntry::Activity()->CanShowLimitTimeDiscountActivity();
  };
  services.GetLimitTimeDiscountEndTime = [] { return LimitedTimePurchaseActivityUIForm::OfferPeriodEnd(); };
  services.OpenLimitedTimePurchaseForm = [](const std::string& pageName, int bookId) {
    return LimitedTimePurchaseActivityUIForm::Open(pageName, bookId, nullptr).has_value();
  };
}

}  // namespace Quorvel
