/*
 * Runs a book's comment wall, from loading pages of comments to writing and deleting them. OnInit
 * binds the widgets, and OnOpen either keeps the records already held or starts again from page 1.
 * List requests go through GetCommentsWebRequest, which stores the tab and page in the form before
 * sending. The reply handler reads those fields, updates that tab's record vector and passes it to
 * the list through ApplyRecords. A pull gesture leaves its end callback in commentRequestEnd for
 * the reply to run. Web replies hold a weak pointer to m_Alive, so they do nothing once the form
 * is gone.
 */
#include "home/CommentsSearchForm.h"

#include "ui/GradientEffects.h"

#include "activities/TaskComponent.h"
#include "home/InputFieldForm.h"
#include "net/AchievementsWebRequests.h"
#include "net/CommentWebRequests.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/AssetLoaders.h"
#include "ui/DialogForms.h"
#include "ui/SnapScrollViews.h"
#include "ui/FormWidgets.h"
#include "ui/RefreshScrollRect.h"
#include "ui/SensitiveWordsManager.h"
#include "ui/TextUtility.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

namespace {

// Date and time are both stored, although CheckDailyCap compares only the day.
constexpr const char* kDayPattern = "yyyy-MM-dd HH:mm:ss";

// An empty string also yields npos, so it counts as blank, as does " \n"; " a" does not. Only the
// six ASCII whitespace characters are skipped, so any other kind of space counts as text.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

// Turns a plain scroll object into a recycling vertical list whose rows come from its "Template"
// child. A null result means that the tab has no list; callers test for it and the rest of the
// form goes on working.
LoopVerticalScrollRect* BindList(platform::scene::SceneObject* list, const char* poolName) {
  QV_HOOK(list, poolName);
  if (list == nullptr) return nullptr;
  platform::scene::SceneObject* content = list->find("Content");
  platform::scene::SceneObject* cell = list->find("Template");
  if (content == nullptr || cell == nullptr) {
    platform::log::error(std::string("comment list without content or template: ") + poolName);
    return nullptr;
  }
  CommentsSearchItem& prefab = cell->getOrAddComponent<CommentsSearchItem>();
  auto& scroll = list->getOrAddComponent<LoopVerticalScrollRect>();
  scroll.content.set(content);
  scroll.horizontal = false;
  scroll.vertical = true;
  // The row component is passed by address, so the pool source refers to the template inside this
  // list rather than to a copy made here.
  scroll.prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, poolName, 8);
  return &scroll;
}

}  // namespace

void CommentsSearchForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CommentsSearchForm>(TypeName);
}

// The parameters travel as type-erased user data. OnOpen casts them back to exactly
// CommentsSearchFormParams, so a caller that opens the form by another route must pack that same
// type.
std::optional<int> CommentsSearchForm::OpenForm(int bookId, const std::string& openResource) {
  QV_HOOK(bookId, openResource);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CommentsSearchForm,
                                 platform::UserData(CommentsSearchFormParams{bookId, openResource}));
}

CommentsSearchForm::~CommentsSearchForm() {
  *m_Alive = false;
  // The loader is created in OnInit and belongs to this form. It is still null if OnInit did not
  // run.
  if (m_TextureLoader != nullptr) TextureLoader::Release(m_TextureLoader);
}

// Looks up the widgets by path and wires their callbacks. A lookup that finds nothing leaves a
// null pointer, which later code tests before use, so a layout lacking an optional part still
// opens.
void CommentsSearchForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  hotScroll = BindList(object().find("Pages/Content/Hot/List"), "comments-hot");
  newScroll = BindList(object().find("Pages/Content/New/List"), "comments-new");
  if (hotScroll != nullptr) {
    // The refresher sits on the same object as the list. It hands each gesture an end callback,
    // which the form keeps until the page request has been answered.
    hotRefreshScrollRect = &hotScroll->object().getOrAddComponent<RefreshScrollRectBase>();
    hotRefreshScrollRect->Init([this](auto end) { HotCommentsRefresh(std::move(end)); },
                               [this](auto end) { HotCommentsLoadMore(std::move(end)); });
  }
  if (newScroll != nullptr) {
    newRefreshScrollRect = &newScroll->object().getOrAddComponent<RefreshScrollRectBase>();
    newRefreshScrollRect->Init([this](auto end) { NewCommentsRefresh(std::move(end)); },
                               [this](auto end) { NewCommentsLoadMore(std::move(end)); });
  }
  hotTopShowImage = object().find("Pages/Content/Hot/Header");
  newTopShowImage = object().find("Pages/Content/New/Header");
  // The hot and new pages lie side by side; a swipe or a tab button moves between them, and the
  // tab changes when the move ends.
  if (platform::scene::SceneObject* pages = object().find("Pages")) {
    // The index moves on only for pages that are found. With both present, hot gets 0 and new gets
    // 1, the values that ShowTab and OnCurrentShowChange test for.
    int index = 0;
    for (const char* path : {"Pages/Content/Hot", "Pages/Content/New"})
      if (platform::scene::SceneObject* page = object().find(path))
        page->getOrAddComponent<ScrollViewAutoMidItemBase>().index = index++;
    autoMid = &pages->getOrAddComponent<ScrollViewAutoMid>();
    autoMid->content.set(object().find("Pages/Content"));
    autoMid->horizontal = true;
    autoMid->vertical = false;
    autoMid->CollectPages();
    autoMid->OnChangePage([this](int page) { OnCurrentShowChange(page); });
    // The vertical lists lie inside the horizontal pager, so each is told that it has a scrolling
    // parent.
    for (LoopVerticalScrollRect* list : {hotScroll, newScroll})
      if (list != nullptr) list->haveParentScroll = true;
  }
  emptyMessageTransform = object().find("Empty");
  hotTextColor = object().find("Tabs/Hot/Text");
  hotChooseImage = object().find("Tabs/Hot/Choose");
  newTextColor = object().find("Tabs/New/Text");
  newChooseImage = object().find("Tabs/New/Choose");
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* hot = FormWidgets::FindClick(object(), "Tabs/Hot")) hot->AddClickListener([this] { OnHotClick(); });
  if (IClickWidget* next = FormWidgets::FindClick(object(), "Tabs/New")) next->AddClickListener([this] { OnNewClick(); });
  if (IClickWidget* input = FormWidgets::FindClick(object(), "InputBar"))
    input->AddClickListener([this] { OnOpenInputFieldClick(); });
  m_TextureLoader = TextureLoader::Create();
}

void CommentsSearchForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* params = std::any_cast<CommentsSearchFormParams>(&userData);
  // The pointer form of any_cast gives null on a wrong type instead of throwing. The base class
  // still gets its OnOpen call, but the book, the records and the request are left alone.
  if (params == nullptr) {
    platform::log::error("CommentsSearchForm needs CommentsSearchFormParams");
    GuiForm::OnOpen(userData);
    return;
  }
  // Saved before bookId is overwritten, because the choice between keeping and reloading the wall
  // compares the two.
  const int previousBook = bookId;
  bookId = params->BookId;
  formParams = *params;

  // The book's comment header picture.
  if (BookDataComponent* books = GameEntry::BookData()) {
    const BookData* book = books->GetBookDataById(bookId);
    if (book != nullptr && !book->CoverComment.empty()) {
      LoadHeader(book->CoverComment, book->CoverCommentMD5);
    } else {
      std::weak_ptr<bool> alive = m_Alive;
      // The book may change while its data is being fetched. If book 7 was asked for and the form
      // now shows book 9, asked is 7 and bookId is 9, so the late answer is dropped.
      const int asked = bookId;
      books->GetSingleBookData(bookId, [this, alive, asked](const BookData& data) {
        if (!alive.expired() && asked == bookId) LoadHeader(data.CoverComment, data.CoverCommentMD5);
      });
    }
  }
  GuiForm::OnOpen(userData);

  // Either tab having records is enough to keep the wall, along with its tab and page counters. If
  // both are empty, even the same book is loaded again.
  if (previousBook == bookId && (!hotLoopScrollItems.empty() || !newLoopScrollItems.empty())) {
    // The same book: the wall shows what it had.
    for (LoopVerticalScrollRect* list : {hotScroll, newScroll})
      if (list != nullptr) list->RefreshCells();
    const auto& current = isShowNewComments ? newLoopScrollItems : hotLoopScrollItems;
    if (emptyMessageTransform != nullptr) emptyMessageTransform->setActive(current.empty());
    ShowHeaders(!current.empty());
  } else {
    hotLoopScrollItems.clear();
    newLoopScrollItems.clear();
    for (LoopVerticalScrollRect* list : {hotScroll, newScroll}) {
      if (list == nullptr) continue;
      list->totalCount = 0;
      list->objectsToFill(std::vector<std::shared_ptr<CommentsSearchItemData>>{});
      list->ClearCells();
    }
    currentHotCommentsPage = 0;
    currentNewCommentsPage = 0;
    // ShowTab runs before the pager is moved, so isShowNewComments is already false. If the pager
    // then reports page 0, OnCurrentShowChange sees no change of tab and sends no second request
    // for the hot page.
    ShowTab(0);
    if (autoMid != nullptr) autoMid->ChangeCurrentShow(0, true);
    // Only the hot tab is loaded here. The new tab is fetched when it is first shown with no
    // records.
    GetCommentsWebRequest(false, 1, PageSize);
  }
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::CommentsSearchForm), 0);
}

// Loads one picture and puts it in both tabs' headers. An empty address returns early and leaves
// the headers as they are.
void CommentsSearchForm::LoadHeader(const std::string& url, const std::string& md5) {
  QV_HOOK(this, url, md5);
  if (m_TextureLoader == nullptr || url.empty()) return;
  std::weak_ptr<bool> alive = m_Alive;
  m_TextureLoader->LoadTextureFromURL(url, md5, [this, alive](platform::scene::TextureRef texture) {
    if (alive.expired()) return;
    for (platform::scene::SceneObject* header : {hotTopShowImage, newTopShowImage})
      if (header != nullptr)
        if (auto* raw = header->getComponent<platform::scene::RawImage>()) raw->texture = texture;
  });
}

void CommentsSearchForm::ShowHeaders(bool show) {
  QV_HOOK(this, show);
  for (platform::scene::SceneObject* header : {hotTopShowImage, newTopShowImage})
    if (header != nullptr) header->setActive(show);
}

// Changes only the look and the tab state; loading is left to the callers. For index 1 the hot
// mark goes off, the new mark goes on and isShowNewComments becomes true.
void CommentsSearchForm::ShowTab(int index) {
  QV_HOOK(this, index);
  m_CurrentPage = index;
  if (hotChooseImage != nullptr) hotChooseImage->setActive(index == 0);
  if (newChooseImage != nullptr) newChooseImage->setActive(index == 1);
  const platform::scene::Color on{0.94F, 0.345F, 0.55F, 1.0F};
  const platform::scene::Color off{0.45F, 0.43F, 0.52F, 1.0F};
  if (hotTextColor != nullptr)
    if (ILabelWidget* label = FormWidgets::FindLabel(*hotTextColor, "")) label->SetColor(index == 0 ? on : off);
  if (newTextColor != nullptr)
    if (ILabelWidget* label = FormWidgets::FindLabel(*newTextColor, "")) label->SetColor(index == 1 ? on : off);
  // The selected tab's label carries the gradient.
  TextMultGradientColor::SetEnableOn(hotTextColor, index == 0);
  TextMultGradientColor::SetEnableOn(newTextColor, index == 1);
  isShowNewComments = index == 1;
}

void CommentsSearchForm::OnCurrentShowChange(int index) {
  QV_HOOK(this, index);
  // Read first, because ShowTab overwrites the flag and the old value decides whether the tab
  // really changed.
  const bool wasNew = isShowNewComments;
  ShowTab(index);
  // A tab is requested only on a real change to it and only while it has no records. Going back to
  // a filled tab shows what it held and merely updates the empty message.
  if (!wasNew && index == 1 && newLoopScrollItems.empty()) GetCommentsWebRequest(true, 1, PageSize);
  else if (wasNew && index == 0 && hotLoopScrollItems.empty()) GetCommentsWebRequest(false, 1, PageSize);
  else {
    const auto& current = isShowNewComments ? newLoopScrollItems : hotLoopScrollItems;
    if (emptyMessageTransform != nullptr) emptyMessageTransform->setActive(current.empty());
  }
  if (wasNew != isShowNewComments) StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::CommentsSearchForm), index);
}

void CommentsSearchForm::MoveToPage(int index) {
  QV_HOOK(this, index);
  // Moving the pager leads to OnCurrentShowChange through its page callback. With no pager, or one
  // already on that page, there is no move to wait for, so the change is made directly.
  if (autoMid != nullptr && autoMid->CurShowIndex() != index) autoMid->ChangeCurrentShow(index, true);
  else OnCurrentShowChange(index);
}

void CommentsSearchForm::OnHotClick() {
  QV_HOOK(this);
  // Tapping the tab that is already shown moves nothing, but the click is still reported.
  if (m_CurrentPage != 0) MoveToPage(0);
  StatisticsSDKManager::Instance()->CommentsFormClick("hot_comments", formParams.OpenResource);
}

void CommentsSearchForm::OnNewClick() {
  QV_HOOK(this);
  if (m_CurrentPage != 1) MoveToPage(1);
  StatisticsSDKManager::Instance()->CommentsFormClick("new_comments", formParams.OpenResource);
}

// Pages count from 1. The tab and page are stored before the request is sent, because the reply
// handler takes both from the fields and RequestFail steps the counter back from there.
void CommentsSearchForm::GetCommentsWebRequest(bool newTab, int page, int pageSize) {
  QV_HOOK(this, newTab, page, pageSize);
  isShowNewComments = newTab;
  isRefreshComments = page == 1;
  (newTab ? currentNewCommentsPage : currentHotCommentsPage) = page;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetBookCommentsWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetCommentListResponse>& answer, const std::string&) {
        if (!alive.expired()) OnGetCommentsResponse(success, answer);
      },
      bookId, newTab, page, pageSize);
}

void CommentsSearchForm::RequestFail() {
  QV_HOOK(this);
  // The exchange empties the field before the callback runs, so it runs once, and a callback that
  // starts another request can store a new one without it being wiped.
  if (commentRequestEnd) std::exchange(commentRequestEnd, nullptr)();
  int& page = isShowNewComments ? currentNewCommentsPage : currentHotCommentsPage;
  // Undoes the advance made when the request was sent. If page 3 was loaded and page 4 fails, the
  // counter returns to 3 and the next load-more asks for 4 again. It does not go below 1.
  page = std::max(1, page - 1);
}

void CommentsSearchForm::OnGetCommentsResponse(bool success,
                                               const std::shared_ptr<Proto::SCGetCommentListResponse>& answer) {
  QV_HOOK(this, success, answer);
  // A failed transfer, a missing answer, a missing common part and a nonzero result code are all
  // treated as one failure, which leaves the records as they were.
  if (!success || answer == nullptr || !answer->has_common() || answer->common().result() != 0) {
    RequestFail();
    return;
  }
  const bool newTab = isShowNewComments;
  const int page = newTab ? currentNewCommentsPage : currentHotCommentsPage;
  // An empty page 1 means that there are no comments: the message appears and the headers go. An
  // empty page 3 only means that the end was reached, so the message stays hidden and the rows
  // stay.
  const bool empty = answer->comment_list().empty();
  if (emptyMessageTransform != nullptr) emptyMessageTransform->setActive(empty && page == 1);
  ShowHeaders(!(empty && page == 1));
  if (empty) {
    if (RefreshScrollRectBase* refresher = Refresher(newTab)) refresher->SetRefreshEndString("Message.TheEnd");
    // A refresh can come back empty after rows were shown, so the old records must be cleared and
    // the list refilled with none.
    if (page == 1) {
      (newTab ? newLoopScrollItems : hotLoopScrollItems).clear();
      ApplyRecords(newTab, true);
    }
    if (commentRequestEnd) std::exchange(commentRequestEnd, nullptr)();
    return;
  }
  if (page == 1) InitComments(newTab, *answer);
  else AddComment(newTab, *answer);
  ApplyRecords(newTab, page == 1);
  // The gesture is ended after the rows are in place, on this path as on the empty one.
  if (commentRequestEnd) std::exchange(commentRequestEnd, nullptr)();
}

void CommentsSearchForm::InitComments(bool newTab, const Proto::SCGetCommentListResponse& answer) {
  QV_HOOK(this, newTab, answer);
  (newTab ? newLoopScrollItems : hotLoopScrollItems).clear();
  AddComment(newTab, answer);
}

void CommentsSearchForm::AddComment(bool newTab, const Proto::SCGetCommentListResponse& answer) {
  QV_HOOK(this, newTab, answer);
  auto& records = newTab ? newLoopScrollItems : hotLoopScrollItems;
  std::weak_ptr<bool> alive = m_Alive;
  for (const Proto::InnerComment& comment : answer.comment_list()) {
    records.push_back(std::make_shared<CommentsSearchItemData>(
        static_cast<int>(records.size()), comment,
        [this, alive](CommentsSearchItem& item, CommentsSearchItemData& record) {
          if (!alive.expired()) DeleteCommentItem(item, record);
        }));
  }
}

void CommentsSearchForm::OnInputCommentUpdate(const std::string& text) {
  QV_HOOK(this, text);
  commentDetail = text;
}

// Hands a tab's records to its list. The items and the count must be updated together, since the
// count tells the list how far it may go. Page 1 refills from the first row, while a later page
// only refreshes the cells, so the reader isn't sent back to the top.
void CommentsSearchForm::ApplyRecords(bool newTab, bool firstPage) {
  QV_HOOK(this, newTab, firstPage);
  LoopVerticalScrollRect* list = List(newTab);
  if (list == nullptr) return;
  const auto& records = newTab ? newLoopScrollItems : hotLoopScrollItems;
  list->objectsToFill(records);
  list->totalCount = static_cast<int>(records.size());
  if (firstPage) list->RefillCells(0);
  else list->RefreshCells();
}

void CommentsSearchForm::HotCommentsRefresh(std::function<void()> end) {
  QV_HOOK(this, end);
  // The two tabs and both gestures share this one field. It is set before the request so that the
  // reply finds it.
  commentRequestEnd = std::move(end);
  GetCommentsWebRequest(false, 1, PageSize);
}

void CommentsSearchForm::HotCommentsLoadMore(std::function<void()> end) {
  QV_HOOK(this, end);
  commentRequestEnd = std::move(end);
  // The counter itself moves when GetCommentsWebRequest stores this page, not here.
  GetCommentsWebRequest(false, currentHotCommentsPage + 1, PageSize);
}

void CommentsSearchForm::NewCommentsRefresh(std::function<void()> end) {
  QV_HOOK(this, end);
  commentRequestEnd = std::move(end);
  GetCommentsWebRequest(true, 1, PageSize);
}

void CommentsSearchForm::NewCommentsLoadMore(std::function<void()> end) {
  QV_HOOK(this, end);
  commentRequestEnd = std::move(end);
  GetCommentsWebRequest(true, currentNewCommentsPage + 1, PageSize);
}

void CommentsSearchForm::OnOpenInputFieldClick() {
  QV_HOOK(this);
  InputFieldFormParams params;
  // This must come before saveCommentBookId is set below; after that the comparison would hold for
  // whichever book is open.
  params.ShowText = saveCommentBookId == bookId ? commentDetail : std::string();
  params.InputMaxCount = 1000;
  params.SupportEmoji = true;
  std::weak_ptr<bool> alive = m_Alive;
  params.InputUpdate = [this, alive](const std::string& text) {
    if (!alive.expired()) OnInputCommentUpdate(text);
  };
  params.InputConfirm = [this, alive](const std::string& text) {
    if (!alive.expired()) OnSendComment(text);
  };
  saveCommentBookId = bookId;
  InputFieldForm::OpenForm(std::move(params));
  StatisticsSDKManager::Instance()->ClickCommentItemButton("comment", bookId);
}

// Returns whether another comment may be sent today, and shows a dialog if not. Without a player
// component there is nowhere to keep the count, so sending is allowed.
bool CommentsSearchForm::CheckDailyCap() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return true;
  platform::SettingsStore& settings = player->FrameworkSettings();
  const DateTime now = TimeUtility::GetServerTime();
  const std::string stored = settings.getString(DayKey);
  const std::optional<DateTime> day = stored.empty() ? std::nullopt : TimeUtility::ParseDateTime(stored);
  // A value that does not read back starts a new comment day.
  if (!day || !TimeUtility::CheckSameDay(*day, now)) {
    // The day and the zero count are saved together, so yesterday's count can't be held against
    // the new day.
    settings.setString(DayKey, TimeUtility::FormatDateTime(now, kDayPattern, "en-US"));
    settings.setInt(CountKey, 0);
    settings.save();
  }
  // The count rises only when a comment is accepted. With 4 stored, one more may be sent; once it
  // is accepted the count is 5 and the next attempt is refused.
  if (settings.getInt(CountKey, 0) >= MaxCommentsPerDay) {
    DialogParams dialog;
    dialog.SetMessage(UILocalization::GetString("CommentsSearch.MaxCountInDayTips"));
    dialog.SetConfirmText(UILocalization::GetString("CommentsSearch.MaxCountInDayTipsOk"));
    dialog.ConfirmBtnType = BtnType::Colorful;
    dialog.Alignment = TextAnchor::MiddleCenter;
    UIExtension::OpenDialog(GameEntry::UI(), dialog);
    return false;
  }
  return true;
}

void CommentsSearchForm::OnSendComment(const std::string& text) {
  QV_HOOK(this, text);
  // An empty or blank comment is not sent.
  if (Blank(text)) {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("CommentsSearch.EmptyComment"));
    return;
  }
  // Checked after the blank test, so a blank text gets its toast rather than the limit dialog. A
  // refusal here leaves the unsent text alone.
  if (!CheckDailyCap()) return;
  // The word filter changes its argument in place, so it works on a copy. Formatting then runs on
  // the masked text, and that result is what is sent.
  std::string content = text;
  SensitiveWordsManager::Instance()->CheckAndRepleaceFWordStr(content);
  content = TextUtility::FormatComment(content);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<AddCommentWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCSetCommentResponse>& answer, const std::string&) {
        if (!alive.expired()) OnAddCommentResponse(success, answer);
      },
      bookId, content);
}

void CommentsSearchForm::OnAddCommentResponse(bool success, const std::shared_ptr<Proto::SCSetCommentResponse>& answer) {
  QV_HOOK(this, success, answer);
  // A refused comment is reported by the central request handling; the unsent text stays.
  if (!success || answer == nullptr || !answer->has_common() || answer->common().result() != 0) return;
  if (PlayerComponent* player = GameEntry::Player()) {
    platform::SettingsStore& settings = player->FrameworkSettings();
    // Adds to the count that CheckDailyCap read before sending, after it had reset it if the day
    // was new.
    settings.setInt(CountKey, settings.getInt(CountKey, 0) + 1);
    settings.save();
  }
  // The text has been sent, so it is dropped. With -1 as the book, no draft is taken to belong to
  // a real one.
  saveCommentBookId = -1;
  commentDetail.clear();
  if (TaskComponent* tasks = GameEntry::Task()) tasks->Check(TaskComponent::TaskCanditionType::CommentonBook);
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("CommentsSearch.ReplySuccess"));
  // Page 1 is reloaded only if the new tab is showing; the hot tab keeps its rows.
  if (isShowNewComments) GetCommentsWebRequest(true, 1, PageSize);
  ReportTaskRewardsWebRequest::ReportTask(TaskType::COMMENT_STORY, 1, nullptr);
  FireCommentsChanged(bookId, 1);
}

void CommentsSearchForm::DeleteCommentItem(CommentsSearchItem& item, CommentsSearchItemData& record) {
  QV_HOOK(this, item, record);
  auto& records = isShowNewComments ? newLoopScrollItems : hotLoopScrollItems;
  // Copied out first, because erasing can free the record that the reference points to; the record
  // is not touched after that.
  const int id = record.CommentData.id();
  std::erase_if(records, [id](const auto& r) { return r->CommentData.id() == id; });
  // Closes the gap in the numbering. Deleting index 1 of 0, 1, 2, 3 turns the old 2 and 3 into 1
  // and 2, so each index matches its place in the vector again.
  for (std::size_t i = 0; i < records.size(); ++i) records[i]->index = static_cast<int>(i);
  // Only the deleted row leaves: the rows around it stay where the reader had them, and the
  // shown range closes up so that the row after the last shown one is the next record.
  if (LoopVerticalScrollRect* list = List(isShowNewComments)) {
    list->DeleteItem(item);
    list->objectsToFill(records);
    list->totalCount = static_cast<int>(records.size());
    list->RefreshCells();
  }
  if (emptyMessageTransform != nullptr) emptyMessageTransform->setActive(newLoopScrollItems.empty());
  if (newTopShowImage != nullptr) newTopShowImage->setActive(!hotLoopScrollItems.empty());
  if (hotTopShowImage != nullptr) hotTopShowImage->setActive(!newLoopScrollItems.empty());
}

void CommentsSearchForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // The headers let go of the texture before the loader releases what it loaded, so neither is
  // left pointing at a released one. The records, the book and the unsent text are kept, which is
  // what lets OnOpen show the same book again without a request.
  for (platform::scene::SceneObject* header : {hotTopShowImage, newTopShowImage})
    if (header != nullptr)
      if (auto* raw = header->getComponent<platform::scene::RawImage>()) raw->texture = nullptr;
  if (m_TextureLoader != nullptr) m_TextureLoader->ReleaseAll();
  if (emptyMessageTransform != nullptr) emptyMessageTransform->setActive(false);
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
