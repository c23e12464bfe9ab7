/*
 * Connects the account forms to the rest of the app: one call registers their types, and the AddTo
 * overloads fill function slots in the service structs of the start-up and the home screen.
 * Whoever holds such a struct opens a form through its slot, without needing that form's header.
 */
#include "account/SettingsForms.h"

#include "account/BlackLoginUIForm.h"
#include "account/ChapterSelectLanguageForm.h"
#include "account/ClearCacheForm.h"
#include "account/LoginAgreementForm.h"
#include "account/LoginUIForm.h"
#include "account/PrivacyPolicyForm.h"
#include "account/SelectCharacterForm.h"
#include "account/SelectLanguageUIForm.h"
#include "account/SettingForm.h"
#include "home/HomeServices.h"
#include "story/StartupServices.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void SettingsForms::RegisterAll() {
  QV_HOOK();
  LoginUIForm::RegisterType();
  LoginAgreementForm::RegisterType();
  BlackLoginUIForm::RegisterType();
  SettingForm::RegisterType();
  SelectLanguageUIForm::RegisterType();
  ClearCacheForm::RegisterType();
  SelectCharacterForm::RegisterType();
  PrivacyPolicyForm::RegisterType();
  ChapterSelectLanguageForm::RegisterType();
}

void SettingsForms::AddTo(StartupServices& services) {
  QV_HOOK(services);
  // has_value() reduces the form's optional result to a plain yes or no, so the start-up learns
  // only whether the notice was opened.
  services.OpenPrivacyPolicyForm = [](std::function<void()> closeAction) {
    return PrivacyPolicyForm::OpenForm(std::move(closeAction)).has_value();
  };
  services.OpenSelectCharacterForm = [](const Proto::SCBootSelect& answer, std::function<void(int)> onSelect) {
    return SelectCharacterForm::OpenForm({answer.hobby_list().begin(), answer.hobby_list().end()}, std::move(onSelect));
  };
  services.OpenBlackLoginForm = [] { return BlackLoginUIForm::OpenForm().has_value(); };
}

void SettingsForms::AddTo(HomeServices& services) {
  QV_HOOK(services);
  services.OpenLoginForm = [] { return LoginUIForm::OpenForm().has_value(); };
}

}  // namespace Quorvel
