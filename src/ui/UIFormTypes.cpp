/*
 * Gathers the type registrations of the toolkit's forms and widget components behind one call,
 * RegisterAll. Each listed class carries out its own registration, so a form added to this set
 * needs its own line in the list.
 */
#include "ui/UIFormTypes.h"

#include "platform/patch/PatchHook.h"
#include "ui/DialogForms.h"
#include "ui/LoadingPauseForm.h"
#include "ui/LocalizationLabels.h"
#include "ui/NoticeForms.h"
#include "ui/RewardClaimAnimationForm.h"
#include "ui/WidgetComponentTypes.h"

namespace Quorvel {

void UIFormTypes::RegisterAll() {
  QV_HOOK();
  CommonDialogForm::RegisterType();
  ToastUIForm::RegisterType();
  LoadingPauseForm::RegisterType();
  LocalizationLabels::RegisterTypes();
  WidgetComponentTypes::RegisterAll();
  PatchUIForm::RegisterType();
  MatureContentForm::RegisterType();
  // The reward fly-in that the rewards pop-up opens.
  RewardClaimAnimationForm::RegisterType();
}

}  // namespace Quorvel
