#include "reading/ReadingForms.h"

#include "reading/ChatBgFormBase.h"
#include "reading/ChatContentTextBase.h"
#include "reading/DialogueScenesForm.h"
#include "reading/GameMenuForm.h"
#include "reading/ReadHintForm.h"
#include "reading/RoleAppearanceManager.h"
#include "reading/VipDiscountTipForm.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void ReadingForms::RegisterAll() {
  QV_HOOK();
  ChatContentTextBase::RegisterType();
  RoleAppearanceManager::RegisterType();
  ScrollBgForm::RegisterType();
  TextChatBgForm::RegisterType();
  GameMenuForm::RegisterType();
  ReadHintForm::RegisterType();
  StoryStepForm::RegisterType();
  DialogueScenesForm::RegisterType();
  VipDiscountTipForm::RegisterType();
}

}  // namespace Quorvel
