#include "account/AccountForms.h"

#include "account/AboutUIForm.h"
#include "account/CDKEYForm.h"
#include "account/EditProfileUIForm.h"
#include "account/FAQForm.h"
#include "account/FeedbackUIForm.h"
#include "account/HomeSettingsUIForm.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void AccountForms::RegisterAll() {
  QV_HOOK();
  HomeSettingsUIForm::RegisterType();
  EditProfileUIForm::RegisterType();
  SelectCountryForm::RegisterType();
  CDKEYForm::RegisterType();
  FeedbackUIForm::RegisterType();
  FAQForm::RegisterType();
  AboutUIForm::RegisterType();
  DeleteAccountConfirmForm::RegisterType();
}

}  // namespace Quorvel
