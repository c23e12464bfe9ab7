// The comment wall of one book (form 116): the top-level comments in two tabs, hot and new, each a
// recycling list of 50 a page with pull-to-refresh and load-more, the book's comment header
// picture above them, and the bar that writes a comment through the text input form. The wall
// keeps the unsent text, masks forbidden words, formats the text, refuses an empty or blank text
// and lets at most 5 comments a day through (the day of the server-corrected clock).
//
// Layout bindings: "Top/Back", "Tabs/Hot" and "Tabs/New" (buttons with "Text" and "Choose"),
// "Pages" (the pager) with "Pages/Content/Hot" and "Pages/Content/New" side by side (each "Header",
// a raw image, and "List", a scroll view with
// "List/Content" and the row template "List/Template"), "Empty" (the empty-state message) and
// "InputBar" (the button that writes a comment).
//
//   CommentsSearchForm::OpenForm(bookId, "BookDetail");
#pragma once

#include "home/CommentItems.h"
#include "ui/GuiForm.h"
#include "ui/LoopScrollRect.h"
#include "ui/SnapScrollViews.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class RefreshScrollRectBase;
class TextureLoader;

struct CommentsSearchFormParams {
  int BookId = 0;
  std::string OpenResource;
};

class CommentsSearchForm : public platform::scene::CloneableAs<CommentsSearchForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "CommentsSearchForm";
  static constexpr int PageSize = 50;
  static constexpr int MaxCommentsPerDay = 5;
  static constexpr const char* DayKey = "SCT";
  static constexpr const char* CountKey = "SCIB";
  static void RegisterType();
  static std::optional<int> OpenForm(int bookId, const std::string& openResource);

  CommentsSearchForm() = default;
  CommentsSearchForm(const CommentsSearchForm& other) : CloneableAs(other) {}
  ~CommentsSearchForm() override;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnHotClick();
  void OnNewClick();
  void OnOpenInputFieldClick();
  void OnSendComment(const std::string& text);
  void HotCommentsRefresh(std::function<void()> end);
  void HotCommentsLoadMore(std::function<void()> end);
  void NewCommentsRefresh(std::function<void()> end);
  void NewCommentsLoadMore(std::function<void()> end);
  void DeleteCommentItem(CommentsSearchItem& item, CommentsSearchItemData& record);
  void OnCurrentShowChange(int index);
  // Every change of the text being written is kept as the unsent text.
  void OnInputCommentUpdate(const std::string& text);

  // What tests and the assembly look at.
  int BookId() const { return bookId; }
  bool IsShowNewComments() const { return isShowNewComments; }
  int CurrentPage(bool newTab) const { return newTab ? currentNewCommentsPage : currentHotCommentsPage; }
  const std::vector<std::shared_ptr<CommentsSearchItemData>>& Records(bool newTab) const {
    return newTab ? newLoopScrollItems : hotLoopScrollItems;
  }
  LoopVerticalScrollRect* List(bool newTab) const { return newTab ? newScroll : hotScroll; }
  RefreshScrollRectBase* Refresher(bool newTab) const { return newTab ? newRefreshScrollRect : hotRefreshScrollRect; }
  const std::string& UnsentText() const { return commentDetail; }
  int UnsentTextBookId() const { return saveCommentBookId; }

 private:
  void GetCommentsWebRequest(bool newTab, int page, int pageSize);
  void OnGetCommentsResponse(bool success, const std::shared_ptr<Proto::SCGetCommentListResponse>& answer);
  void RequestFail();
  void ShowTab(int index);
  // Sends the pager to a page; the tab changes when it has arrived.
  void MoveToPage(int index);
  void ShowHeaders(bool show);
  void LoadHeader(const std::string& url, const std::string& md5);
  void ApplyRecords(bool newTab, bool firstPage);
  // Page 1 replaces a tab's records; a later page is appended after them.
  void InitComments(bool newTab, const Proto::SCGetCommentListResponse& answer);
  void AddComment(bool newTab, const Proto::SCGetCommentListResponse& answer);
  bool CheckDailyCap();
  void OnAddCommentResponse(bool success, const std::shared_ptr<Proto::SCSetCommentResponse>& answer);

  LoopVerticalScrollRect* hotScroll = nullptr;
  LoopVerticalScrollRect* newScroll = nullptr;
  RefreshScrollRectBase* hotRefreshScrollRect = nullptr;
  RefreshScrollRectBase* newRefreshScrollRect = nullptr;
  platform::scene::SceneObject* hotTopShowImage = nullptr;
  platform::scene::SceneObject* newTopShowImage = nullptr;
  platform::scene::SceneObject* emptyMessageTransform = nullptr;
  // The tab buttons' gradient labels and selection marks, on while their page is shown.
  platform::scene::SceneObject* hotTextColor = nullptr;
  platform::scene::SceneObject* hotChooseImage = nullptr;
  platform::scene::SceneObject* newTextColor = nullptr;
  platform::scene::SceneObject* newChooseImage = nullptr;
  ScrollViewAutoMid* autoMid = nullptr;
  TextureLoader* m_TextureLoader = nullptr;

  int bookId = 0;
  CommentsSearchFormParams formParams;
  std::vector<std::shared_ptr<CommentsSearchItemData>> hotLoopScrollItems;
  std::vector<std::shared_ptr<CommentsSearchItemData>> newLoopScrollItems;
  bool isShowNewComments = false;
  bool isRefreshComments = false;
  int currentHotCommentsPage = 0;
  int currentNewCommentsPage = 0;
  int m_CurrentPage = 0;  // the pager's page: 0 hot, 1 new
  std::function<void()> commentRequestEnd;
  int saveCommentBookId = -1;
  std::string commentDetail;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
