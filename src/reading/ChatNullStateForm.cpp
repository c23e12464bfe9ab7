#include "reading/ChatNullStateForm.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void ChatNullStateForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ChatNullStateForm>(TypeName);
}

void ChatNullStateForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  TextAniEnd();
  // Nothing to read here: a tap goes on (left to a tap only in forced reading, it would hold
  // the reader for good).
  clickNextEnable = true;
}

}  // namespace Quorvel
