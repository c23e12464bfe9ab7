#include "account/AccountRegistration.h"

#include "account/AccountForms.h"
#include "account/ProviderSignInForm.h"
#include "account/SettingsForms.h"
#include "account/StoreForm.h"
#include "account/SubscriptionForm.h"
#include "account/TicketEmptyForm.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void RegisterAccountPieces() {
  QV_HOOK();
  SettingsForms::RegisterAll();
  // The bag, day passes, the card library and the resets.
  RegisterAccountForms();
  // The side menu and the account forms it leads to.
  AccountForms::RegisterAll();
  // The store, its coin widgets and the VIP offer.
  StoreForm::RegisterType();
  SubscriptionForm::RegisterType();
  TicketEmptyForm::RegisterType();
  // The provider's own sign-in page, which the sign-in stand-in opens.
  ProviderSignInForm::RegisterType();
}

}  // namespace Quorvel
