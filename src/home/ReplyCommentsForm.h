// The replies of one top-level comment (form 133): the main comment at the top (a comment row in
// reply mode), its replies below in a recycling list of 50 a page with pull-to-refresh and
// load-more, and the bar that answers the main comment. What happens to the main comment here
// (likes, dislikes, the reply count, deletion) goes back to the wall row that opened the form
// through the callbacks it handed over.
//
// Layout bindings: "Top/Back", "Main" (the main row, a comment row), "List" (a scroll view with
// "List/Content" and the reply row template "List/Template"), "InputBar".
//
//   ReplyCommentsForm::OpenForm(bookId, commentId, {}, {}, {}, {});
#pragma once

#include "home/CommentItems.h"
#include "ui/GuiForm.h"
#include "ui/LoopScrollRect.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class RefreshScrollRectBase;

struct ReplyCommentFormParamsData {
  int BookId = 0;
  int CommentId = 0;
  std::function<void()> OnGoodClick;
  std::function<void()> OnBadClick;
  std::function<void(int)> UpdateReply;
  std::function<void()> OnDeleteClick;
};

class ReplyCommentsForm : public platform::scene::CloneableAs<ReplyCommentsForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ReplyCommentsForm";
  static constexpr int PageSize = 50;
  static void RegisterType();
  static std::optional<int> OpenForm(int bookId, int commentId, std::function<void()> onGood,
                                     std::function<void()> onBad, std::function<void(int)> updateReply,
                                     std::function<void()> onDelete);

  ReplyCommentsForm() = default;
  ReplyCommentsForm(const ReplyCommentsForm& other) : CloneableAs(other) {}
  ~ReplyCommentsForm() override;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnOpenInputFieldClick();
  void OnReplyComment(const std::string& text);
  void ReplyCommentsRefresh(std::function<void()> end);
  void ReplyCommentsLoadMore(std::function<void()> end);
  void RefreshReplyComment();
  void DeleteReplyCommentItem(ReplyCommentItem& item, ReplyCommentItemData& record);
  void DeleteMainComment();

  CommentsSearchItem* MainRow() const { return commentsSearchItem; }
  LoopVerticalScrollRect* List() const { return replyCommentsScrollRect; }
  const std::vector<std::shared_ptr<ReplyCommentItemData>>& Records() const { return replyCommentItems; }
  bool IsEmptyComment() const { return isEmptyComment; }
  int CurrentPage() const { return currentPage; }

 private:
  void GetCommentsWebRequest(int page, int pageSize);
  void OnGetReplyCommentsResponse(bool success, const std::shared_ptr<Proto::SCGetReplyCommentListResponse>& answer);
  void RequestFail();
  void ClearMainComment();
  void BindMain(const Proto::InnerComment& comment);

  CommentsSearchItem* commentsSearchItem = nullptr;
  LoopVerticalScrollRect* replyCommentsScrollRect = nullptr;
  RefreshScrollRectBase* refreshScroll = nullptr;
  ReplyCommentFormParamsData paramsData;
  int currentPage = 1;
  std::function<void()> commentRequestEnd;
  bool isRefreshComments = false;
  std::string mainCommentNickname;
  std::vector<std::shared_ptr<ReplyCommentItemData>> replyCommentItems;
  int editedReplyCommentId = -1;
  std::string editedReplyComment;
  bool isEmptyComment = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  std::shared_ptr<int> m_Opening = std::make_shared<int>(0);
};

}  // namespace Quorvel
