// The form of a step of chat type 0: it shows nothing over the scene. The step reads on with the
// next tap (or the automatic reader's), so a chapter never stops on it.
//
//   ChatNullStateForm::RegisterType();   // once, with the other reading forms
#pragma once

#include "reading/ChatFormBase.h"

namespace Quorvel {

class ChatNullStateForm : public platform::scene::CloneableAs<ChatNullStateForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "ChatNullStateForm";
  static void RegisterType();

  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
};

}  // namespace Quorvel
