/*
 * Collects the registration calls of the reading forms and components in one function, which keeps
 * no state of its own and leaves each type to make its own entry.
 */
#include "reading/ReadingForms.h"

#include "reading/AppearanceChoiceForm.h"
#include "reading/ChatBgFormBase.h"
#include "reading/ChatContentTextBase.h"
#include "reading/ChatNullStateForm.h"
#include "reading/CreateNameForm.h"
#include "reading/DialogueScenesForm.h"
#include "reading/GameMenuForm.h"
#include "reading/NodeDialogueForm.h"
#include "reading/NodeScrollManager.h"
#include "reading/NormalChatShowBase.h"
#include "reading/ReadHintForm.h"
#include "reading/RoleAppearanceManager.h"
#include "reading/StepForms.h"
#include "reading/TelephoneDialogueForm.h"
#include "reading/TextChatDialogueScenesForm.h"
#include "reading/VipDiscountTipForm.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

// This adds entries without creating a form, so it has to run before a layout that uses one of
// these types is instanced. A new type for the reading screens needs its call here, unless it is
// registered elsewhere.
void ReadingForms::RegisterAll() {
  QV_HOOK();
  ChatContentTextBase::RegisterType();
  NormalChatShowBase::RegisterTypes();
  // A component with its own factory function, which reads its drawing flags from the layout's
  // properties.
  RoleAppearanceManager::RegisterType();
  ScrollBgForm::RegisterType();
  TextChatBgForm::RegisterType();
  GameMenuForm::RegisterType();
  // Entered under ReadHintForm::TypeName, so a change of that constant changes the name to ask
  // for.
  ReadHintForm::RegisterType();
  SendDanmakuForm::RegisterType();
  StoryStepForm::RegisterType();
  DialogueScenesForm::RegisterType();
  ChatNullStateForm::RegisterType();
  CreateNameForm::RegisterType();
  DisplayDialogueForm::RegisterType();
  HintDialogForm::RegisterType();
  AuthorIntroductionForm::RegisterType();
  VideoDialogueForm::RegisterType();
  EmailDialogueForm::RegisterType();
  ChapterIntroductionForm::RegisterType();
  CheckScroll::RegisterType();
  AppearanceChoiceForm::RegisterType();
  TextChatAppearanceChoiceForm::RegisterType();
  AppearanceConfirmForm::RegisterType();
  // The messenger-style lists and text-chat mode.
  NodeChatItem::RegisterTypes();
  NodeScrollManager::RegisterTypes();
  NodeDialogueForm::RegisterType();
  LiveDialogueForm::RegisterType();
  VideoCallDialogueForm::RegisterType();
  TelephoneDialogueForm::RegisterType();
  TextChatDialogueScenesForm::RegisterType();
  VipDiscountTipForm::RegisterType();
}

}  // namespace Quorvel
