/*
 * Shows one main comment above a scrolling list of its replies, and lets the reader refresh, load
 * further pages, reply and delete. OnOpen stores the parameters, empties the list and asks for
 * page 1; OnGetReplyCommentsResponse then fills the main row and turns the replies into records,
 * and later pages append to them. The records in replyCommentItems are the shared state: after a
 * change the list is handed them again with a new totalCount, and then its cells are rebuilt or
 * redrawn. Callbacks hold weak tokens: m_Alive stands for the form object, m_Opening for a single
 * opening of it.
 */
#include "home/ReplyCommentsForm.h"

#include "home/InputFieldForm.h"
#include "net/CommentWebRequests.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/RefreshScrollRect.h"
#include "ui/TextUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

namespace {
// Fixed heights kept free above and below the scrolling area; BindMain adds the main row's own
// height to the upper one.
constexpr float kTopBarHeight = 140.0F;
constexpr float kInputBarHeight = 120.0F;
}  // namespace

void ReplyCommentsForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ReplyCommentsForm>(TypeName);
}

std::optional<int> ReplyCommentsForm::OpenForm(int bookId, int commentId, std::function<void()> onGood,
                                               std::function<void()> onBad, std::function<void(int)> updateReply,
                                               std::function<void()> onDelete) {
  // The hook has to see the callbacks before the moves below empty them.
  QV_HOOK(bookId, commentId, onGood, onBad, updateReply, onDelete);
  ReplyCommentFormParamsData params{bookId, commentId, std::move(onGood), std::move(onBad), std::move(updateReply),
                                    std::move(onDelete)};
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ReplyCommentsForm, platform::UserData(std::move(params)));
}

// The callbacks here test whether their weak pointer has expired, which happens when m_Alive goes
// away with the form's members; they don't read the flag's value.
ReplyCommentsForm::~ReplyCommentsForm() { *m_Alive = false; }

// Finds the parts by name. A part that is absent leaves its pointer null, which is why the other
// methods test commentsSearchItem, replyCommentsScrollRect and refreshScroll before use.
void ReplyCommentsForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (platform::scene::SceneObject* main = object().find("Main")) commentsSearchItem = &main->getOrAddComponent<CommentsSearchItem>();
  platform::scene::SceneObject* list = object().find("List");
  platform::scene::SceneObject* content = list != nullptr ? list->find("Content") : nullptr;
  platform::scene::SceneObject* cell = list != nullptr ? list->find("Template") : nullptr;
  if (content != nullptr && cell != nullptr) {
    ReplyCommentItem& prefab = cell->getOrAddComponent<ReplyCommentItem>();
    replyCommentsScrollRect = &list->getOrAddComponent<LoopVerticalScrollRect>();
    replyCommentsScrollRect->content.set(content);
    replyCommentsScrollRect->horizontal = false;
    replyCommentsScrollRect->vertical = true;
    replyCommentsScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "comment-replies", 8);
    refreshScroll = &list->getOrAddComponent<RefreshScrollRectBase>();
    // Both gestures pass in an end function, which stays in commentRequestEnd until the answer or
    // a failure calls it.
    refreshScroll->Init([this](auto end) { ReplyCommentsRefresh(std::move(end)); },
                        [this](auto end) { ReplyCommentsLoadMore(std::move(end)); });
  } else {
    platform::log::error("ReplyCommentsForm: the list has no content or row template");
  }
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* input = FormWidgets::FindClick(object(), "InputBar"))
    input->AddClickListener([this] { OnOpenInputFieldClick(); });
}

void ReplyCommentsForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* params = std::any_cast<ReplyCommentFormParamsData>(&userData);
  if (params == nullptr) {
    platform::log::error("ReplyCommentsForm needs ReplyCommentFormParamsData");
    return;
  }
  paramsData = *params;
  // Answers to an earlier opening's requests reach nobody.
  m_Opening = std::make_shared<int>(0);
  if (commentsSearchItem != nullptr) commentsSearchItem->object().setActive(true);
  replyCommentItems.clear();
  if (replyCommentsScrollRect != nullptr) {
    replyCommentsScrollRect->objectsToFill(replyCommentItems);
    replyCommentsScrollRect->totalCount = 0;
    replyCommentsScrollRect->ClearCells();
  }
  GetCommentsWebRequest(1, PageSize);
  if (commentsSearchItem != nullptr) {
    std::weak_ptr<bool> alive = m_Alive;
    // The delete and reply actions run in this form and need the alive test; the last three
    // callbacks come from the opener and are handed on as they are.
    commentsSearchItem->SetReplyCommentStatus(
        [this, alive] {
          if (!alive.expired()) DeleteMainComment();
        },
        [this, alive] {
          if (!alive.expired()) OnOpenInputFieldClick();
        },
        paramsData.OnGoodClick, paramsData.OnBadClick, paramsData.UpdateReply);
  }
  isEmptyComment = false;
}

void ReplyCommentsForm::GetCommentsWebRequest(int page, int pageSize) {
  QV_HOOK(this, page, pageSize);
  // The page is recorded when the request starts, not when it is answered. The answer reads
  // currentPage to choose between replacing and appending, and RequestFail takes the step back.
  currentPage = page;
  isRefreshComments = page == 1;
  std::weak_ptr<int> opening = m_Opening;
  WebRequestHelper::Create<GetBookReplyCommentWebRequest>()->Request(
      [this, opening](bool success, const std::shared_ptr<Proto::SCGetReplyCommentListResponse>& answer,
                      const std::string&) {
        if (!opening.expired()) OnGetReplyCommentsResponse(success, answer);
      },
      paramsData.BookId, paramsData.CommentId, page, pageSize);
}

void ReplyCommentsForm::RequestFail() {
  QV_HOOK(this);
  // The exchange empties the member before the call, so the end function runs once, and a new one
  // stored during that call is not wiped.
  if (commentRequestEnd) std::exchange(commentRequestEnd, nullptr)();
  // If loading page 4 fails, currentPage returns to 3 and the next pull asks for 4 again. A failed
  // page 1 stays at 1.
  currentPage = std::max(1, currentPage - 1);
}

void ReplyCommentsForm::BindMain(const Proto::InnerComment& comment) {
  QV_HOOK(this, comment);
  if (commentsSearchItem == nullptr) return;
  // An earlier answer or ClearMainComment may have hidden the row.
  commentsSearchItem->object().setActive(true);
  commentsSearchItem->SetData(std::make_shared<CommentsSearchItemData>(0, comment, nullptr));
  // The list starts under the main row.
  if (replyCommentsScrollRect != nullptr) {
    platform::scene::RectTransform& rect = replyCommentsScrollRect->object().rect();
    // The height is read after SetData so that it belongs to this comment. With a row of 200, top
    // is 140 + 200 = 340 and sizeDelta is -(340 + 120) = -460, which presumes a rect stretched
    // over its parent's height.
    const float top = kTopBarHeight + commentsSearchItem->GetCommentItemHeight();
    rect.anchoredPosition = {0.0F, -top};
    rect.sizeDelta = {0.0F, -(top + kInputBarHeight)};
  }
}

void ReplyCommentsForm::OnGetReplyCommentsResponse(bool success,
                                                   const std::shared_ptr<Proto::SCGetReplyCommentListResponse>& answer) {
  QV_HOOK(this, success, answer);
  // This case must come before the general failure test, which takes every non-zero result and
  // would show neither the toast nor the cleared form.
  if (success && answer != nullptr && answer->has_common() && answer->common().result() == Proto::COMMENT_ERROR) {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("ReplyCommentsForm.ViewDeletedComment"));
    ClearMainComment();
    RequestFail();
    return;
  }
  if (!success || answer == nullptr || !answer->has_common() || answer->common().result() != 0) {
    RequestFail();
    return;
  }
  if (!answer->has_comment_info()) {
    if (commentsSearchItem != nullptr) commentsSearchItem->object().setActive(false);
    replyCommentItems.clear();
    if (replyCommentsScrollRect != nullptr) {
      replyCommentsScrollRect->objectsToFill(replyCommentItems);
      replyCommentsScrollRect->totalCount = 0;
      replyCommentsScrollRect->RefillCells(0);
    }
    return;
  }
  // Kept for the reply box, which starts with this name as a mention, and for OnReplyComment,
  // which passes it on to have the name removed.
  mainCommentNickname = answer->comment_info().user_info().nick_name();
  // An empty page 1 means there are no replies, so old rows go. An empty later page means the end
  // was reached, and the rows already loaded stay.
  if (answer->reply_comment_list().empty()) {
    BindMain(answer->comment_info());
    if (currentPage == 1) {
      replyCommentItems.clear();
      if (replyCommentsScrollRect != nullptr) {
        replyCommentsScrollRect->objectsToFill(replyCommentItems);
        replyCommentsScrollRect->totalCount = 0;
        replyCommentsScrollRect->RefillCells(0);
      }
    }
    if (refreshScroll != nullptr) refreshScroll->SetRefreshEndString("Message.TheEnd");
    if (commentRequestEnd) std::exchange(commentRequestEnd, nullptr)();
    return;
  }
  const bool first = currentPage == 1;
  if (first) {
    BindMain(answer->comment_info());
    replyCommentItems.clear();
  }
  std::weak_ptr<bool> alive = m_Alive;
  for (const Proto::InnerReplyCommentShow& reply : answer->reply_comment_list()) {
    // The index is the record's place in the whole list, not in its page: with 20 records loaded,
    // the next page starts at index 20.
    auto record = std::make_shared<ReplyCommentItemData>(static_cast<int>(replyCommentItems.size()), paramsData.BookId,
                                                         paramsData.CommentId, reply);
    record->RefreshReplyComment = [this, alive] {
      if (!alive.expired()) RefreshReplyComment();
    };
    record->DeleteReplyComment = [this, alive](ReplyCommentItem& item, ReplyCommentItemData& data) {
      if (!alive.expired()) DeleteReplyCommentItem(item, data);
    };
    replyCommentItems.push_back(std::move(record));
  }
  if (replyCommentsScrollRect != nullptr) {
    replyCommentsScrollRect->objectsToFill(replyCommentItems);
    replyCommentsScrollRect->totalCount = static_cast<int>(replyCommentItems.size());
    // A first page starts again from the top row; a further page redraws the cells in place, so
    // the reader keeps the scroll position.
    if (first) replyCommentsScrollRect->RefillCells(0);
    else replyCommentsScrollRect->RefreshCells();
  }
  if (commentRequestEnd) std::exchange(commentRequestEnd, nullptr)();
}

void ReplyCommentsForm::ReplyCommentsRefresh(std::function<void()> end) {
  QV_HOOK(this, end);
  commentRequestEnd = std::move(end);
  GetCommentsWebRequest(1, PageSize);
}

void ReplyCommentsForm::ReplyCommentsLoadMore(std::function<void()> end) {
  QV_HOOK(this, end);
  commentRequestEnd = std::move(end);
  GetCommentsWebRequest(currentPage + 1, PageSize);
}

void ReplyCommentsForm::RefreshReplyComment() {
  QV_HOOK(this);
  // No pull gesture is involved here, so no end function is stored.
  GetCommentsWebRequest(1, PageSize);
}

void ReplyCommentsForm::OnOpenInputFieldClick() {
  QV_HOOK(this);
  // Set by ClearMainComment: with the main comment gone there is nothing to reply to until the
  // next OnOpen.
  if (isEmptyComment) return;
  InputFieldFormParams params;
  const bool same = editedReplyCommentId == paramsData.CommentId;
  // An unsent draft comes back only for the comment it was written for. Otherwise the box starts
  // with the mention, for example "@Ann " for the nickname Ann.
  params.ShowText = same && !editedReplyComment.empty() ? editedReplyComment : "@" + mainCommentNickname + " ";
  params.InputMaxCount = 1000;
  params.SupportEmoji = true;
  std::weak_ptr<bool> alive = m_Alive;
  params.InputConfirm = [this, alive](const std::string& text) {
    if (!alive.expired()) OnReplyComment(text);
  };
  params.InputUpdate = [this, alive](const std::string& text) {
    if (!alive.expired()) editedReplyComment = text;
  };
  // A draft of another comment is dropped before the input form opens, because InputUpdate writes
  // into the same string from then on.
  if (!same) editedReplyComment.clear();
  InputFieldForm::OpenForm(std::move(params));
  editedReplyCommentId = paramsData.CommentId;
}

void ReplyCommentsForm::OnReplyComment(const std::string& text) {
  QV_HOOK(this, text);
  if (text.empty()) {
    platform::log::info("input comment is empty!");
    return;
  }
  const std::string body = TextUtility::FormatComment(UIUtility::RemoveFirstName(text, mainCommentNickname));
  // Tested on the final body, since text that was not empty can be nothing but blanks once the
  // name is removed.
  if (body.find_first_not_of(" \t\r\n") == std::string::npos) return;
  std::weak_ptr<int> opening = m_Opening;
  // Copied because paramsData may describe another book by the time the answer arrives.
  const int bookId = paramsData.BookId;
  WebRequestHelper::Create<ReplyCommentWebRequest>()->Request(
      [this, opening, bookId](bool success, const std::shared_ptr<Proto::SCSetReplyCommentResponse>& answer,
                              const std::string&) {
        if (!success || answer == nullptr || !answer->has_common() || answer->common().result() != 0) return;
        // Announced before the opening test: the server has accepted the reply even if this
        // opening is over. What follows touches the form's own state and needs the opening to be
        // current.
        FireCommentsChanged(bookId, 1);
        if (opening.expired()) return;
        // Only a successful send forgets the draft; a failed one returns earlier and leaves it for
        // another try.
        editedReplyCommentId = -1;
        editedReplyComment.clear();
        GetCommentsWebRequest(1, PageSize);
      },
      bookId, paramsData.CommentId, true, body);
}

// Updates the local state after a reply is deleted, without asking the server for the list again.
void ReplyCommentsForm::DeleteReplyCommentItem(ReplyCommentItem& item, ReplyCommentItemData& record) {
  QV_HOOK(this, item, record);
  (void)item;
  if (commentsSearchItem != nullptr) commentsSearchItem->DeleteReplyComment();
  // The id is copied first because record may be owned by the very element that erase_if destroys.
  const int id = record.ReplyCommentData.reply_comment_id();
  std::erase_if(replyCommentItems, [id](const auto& r) { return r->ReplyCommentData.reply_comment_id() == id; });
  // Closes the gap in the numbering: removing index 2 of 5 turns 3 and 4 into 2 and 3, so new
  // pages can go on numbering from the list's size.
  for (std::size_t i = 0; i < replyCommentItems.size(); ++i) replyCommentItems[i]->index = static_cast<int>(i);
  if (replyCommentsScrollRect != nullptr) {
    replyCommentsScrollRect->objectsToFill(replyCommentItems);
    replyCommentsScrollRect->totalCount = static_cast<int>(replyCommentItems.size());
    replyCommentsScrollRect->RefillCells(0);
  }
  FireCommentsChanged(paramsData.BookId, -1);
}

// Shared by the reader's own deletion and by an answer saying that the comment no longer exists.
// Only DeleteMainComment also tells the opener.
void ReplyCommentsForm::ClearMainComment() {
  QV_HOOK(this);
  if (commentsSearchItem != nullptr) commentsSearchItem->object().setActive(false);
  replyCommentItems.clear();
  if (replyCommentsScrollRect != nullptr) {
    replyCommentsScrollRect->objectsToFill(replyCommentItems);
    replyCommentsScrollRect->totalCount = 0;
    replyCommentsScrollRect->RefillCells(0);
  }
  isEmptyComment = true;
}

void ReplyCommentsForm::DeleteMainComment() {
  QV_HOOK(this);
  ClearMainComment();
  if (paramsData.OnDeleteClick) paramsData.OnDeleteClick();
}

// Drops the rows and the main row's content before the base class closes the form. The draft and
// its comment id are left alone, so reopening the same comment on this form object can restore
// unsent text.
void ReplyCommentsForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (commentsSearchItem != nullptr) commentsSearchItem->ClearShow();
  replyCommentItems.clear();
  if (replyCommentsScrollRect != nullptr) {
    replyCommentsScrollRect->objectsToFill(replyCommentItems);
    replyCommentsScrollRect->totalCount = 0;
    replyCommentsScrollRect->ClearCells();
  }
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
