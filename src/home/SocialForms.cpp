/*
 * Plugs the comment, reply, input, option and message forms into the rest of the program:
 * RegisterAll makes their types and the messages tab known, while Services just builds a
 * HomeServices value, which the caller has to install.
 */
#include "home/SocialForms.h"

#include "home/CommentItems.h"
#include "home/CommentsSearchForm.h"
#include "home/CommonSelectForm.h"
#include "home/InputFieldForm.h"
#include "home/MainForm.h"
#include "home/MessageManager.h"
#include "home/ReplyCommentsForm.h"
#include "ui/ItemLoader.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void SocialForms::RegisterAll() {
  QV_HOOK();
  CommentsSearchForm::RegisterType();
  ReplyCommentsForm::RegisterType();
  InputFieldForm::RegisterType();
  CommonSelectForm::RegisterType();
  MessageForm::RegisterType();
  MainMenu::SetPageLogic(MainMenu::PageType::MessageItem, ItemExtension::LogicOf<MessageManager>());
  // Comment items reach the reply form through this callback, which captures nothing and moves the
  // four handlers on to OpenForm.
  CommentsSearchItem::SetReplyOpener([](int bookId, int commentId, std::function<void()> onGood,
                                        std::function<void()> onBad, std::function<void(int)> updateReply,
                                        std::function<void()> onDelete) {
    ReplyCommentsForm::OpenForm(bookId, commentId, std::move(onGood), std::move(onBad), std::move(updateReply),
                                std::move(onDelete));
  });
}

HomeServices SocialForms::Services() {
  QV_HOOK();
  HomeServices services;
  // Callers learn just whether the form opened; the value inside the optional is dropped.
  services.OpenCommentsForm = [](int bookId, const std::string& source) {
    return CommentsSearchForm::OpenForm(bookId, source).has_value();
  };
  return services;
}

}  // namespace Quorvel
