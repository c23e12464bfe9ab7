/*
 * Registers the account form classes in two lists that do not call each other, so a session needs
 * both RegisterAll() and RegisterAccountForms() before it opens these forms. A new form class
 * takes an include here and one line in either list.
 */
#include "account/AccountForms.h"

#include "account/AboutUIForm.h"
#include "account/BagForm.h"
#include "account/CDKEYForm.h"
#include "account/CardLibraryForms.h"
#include "account/EditProfileUIForm.h"
#include "account/FAQForm.h"
#include "account/FeedbackUIForm.h"
#include "account/HomeSettingsUIForm.h"
#include "account/ResetBookForms.h"
#include "account/SelectDayPassForm.h"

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

// A form and the dialogs it opens are registered together: the bag, for instance, opens both its
// details dialog and its list of used and expired items.
void RegisterAccountForms() {
  QV_HOOK();
  BagForm::RegisterType();
  BagItemDetailsForm::RegisterType();
  UsedExpiredBagListForm::RegisterType();
  SelectDayPassForm::RegisterType();
  CardLibraryUIForm::RegisterType();
  CardTipsForm::RegisterType();
  GetNewCardForm::RegisterType();
  ResetBookUIForm::RegisterType();
  ResetBookDialogUIForm::RegisterType();
}

}  // namespace Quorvel
