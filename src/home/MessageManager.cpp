/*
 * Shows the inbox as two lists lying side by side, comment messages and server notices, either as
 * a page of the home screen or as a form of its own; both owners drive the same area object. The
 * area keeps the index of the current list, and opening a list asks the server when it holds no
 * rows, is flagged for loading or has a red dot. An answer becomes row records, which the scroll
 * list shows through the rows' SetData. Rows are reused and answers come late, so callbacks test a
 * weak alive token first, and picture callbacks also test the record the row now holds. Create
 * must run before Activate and Init, since it finds the layout's children and wires the clicks.
 */
#include "home/MessageManager.h"

#include "ui/GradientEffects.h"

#include "services/CommonRewardsForm.h"

#include "home/HomePopWindowManager.h"
#include "home/ReplyCommentsForm.h"
#include "net/RequestServices.h"
#include "net/CommentWebRequests.h"
#include "net/MessageNoticeWebRequests.h"
#include "player/RedDotComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/NativeBridgeComponent.h"
#include "services/FirebaseSdkManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/RefreshScrollRect.h"

#include "platform/layout/Layout.h"
#include "ui/TextUtility.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"

namespace Quorvel {

namespace {

// Tells a usable answer from a failed one: a missing answer, a missing common header or a result
// other than 0 counts as failure, even when the request itself succeeded. The checks run from left
// to right, so nothing is read from a null answer.
bool Ok(bool success, const auto& answer) {
  return success && answer != nullptr && answer->has_common() && answer->common().result() == 0;
}

// Turns a page's "List" child into a scroll list whose rows are made from its "Template" child,
// which gets the Row logic if it has none. The refresher is set only on success, so callers must
// test it as well as the returned list.
template <class Row>
LoopVerticalScrollRect* BindRows(platform::scene::SceneObject& page, const char* pool, RefreshScrollRectBase*& refresher) {
  QV_HOOK(page, pool, refresher);
  platform::scene::SceneObject* list = page.find("List");
  platform::scene::SceneObject* content = list != nullptr ? list->find("Content") : nullptr;
  platform::scene::SceneObject* cell = list != nullptr ? list->find("Template") : nullptr;
  // With no "List" child both pointers are null, so this one test also covers the uses of list
  // below.
  if (content == nullptr || cell == nullptr) {
    platform::log::error(std::string("message page without list content or row template: ") + pool);
    return nullptr;
  }
  Row& prefab = cell->getOrAddComponent<Row>();
  auto& scroll = list->getOrAddComponent<LoopVerticalScrollRect>();
  scroll.content.set(content);
  scroll.horizontal = false;
  scroll.vertical = true;
  scroll.prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, pool, 8);
  refresher = &list->getOrAddComponent<RefreshScrollRectBase>();
  return &scroll;
}

// Searches the answer's user list from the front. The result points into the page, so it may be
// used only while that page lives unchanged; null means the id is not listed.
const Proto::DestMessageUser* FindUser(const Proto::SCUserMessage& page, int uid) {
  for (const Proto::DestMessageUser& user : page.user_items())
    if (user.uid() == uid) return &user;
  return nullptr;
}

}  // namespace

// ---- records -------------------------------------------------------------------------------

std::shared_ptr<PlayerMessageData> MakePlayerMessageData(int index, const Proto::DestMessageItem& item,
                                                         const Proto::SCUserMessage& page) {
  // Joins one inbox entry with the users listed in the same answer: pub_uid leads to the writer,
  // sub_uid to the person answered. A missing writer yields null, which the caller must skip; a
  // missing answered user only leaves that nick name empty.
  QV_HOOK(index, item, page);
  const Proto::DestMessageComment& c = item.comment_item();
  const Proto::DestMessageUser* writer = FindUser(page, c.pub_uid());
  const Proto::DestMessageUser* answered = FindUser(page, c.sub_uid());
  // An entry whose writer is not listed cannot show its author or be answered: it is left out.
  if (writer == nullptr) {
    platform::log::warning("inbox entry " + std::to_string(item.msg_id()) + " names no listed writer");
    return nullptr;
  }
  // The entry is put into the form of a comment reply because the row showing it passes the record
  // on to ReplyCommentItem::SetData.
  Proto::InnerReplyCommentShow reply;
  reply.mutable_comment_user_info()->set_userid(writer->uid());
  reply.mutable_comment_user_info()->set_avatar(writer->avatar());
  reply.mutable_comment_user_info()->set_nick_name(writer->user_name());
  reply.set_content(c.comment_text());
  reply.set_create_time(item.date_time());
  reply.set_reply_comment_id(c.pub_comment_id());
  reply.mutable_reply_user_info()->set_nick_name(answered != nullptr ? answered->user_name() : std::string());
  auto data = std::make_shared<PlayerMessageData>(index, c.book_id(), c.source_comment_id(), std::move(reply));
  data->OriginNickName = writer->user_name();
  data->OriginContent = c.source_comment_text();
  data->OriginBookName = c.book_name();
  data->OriginBookId = c.book_id();
  data->OriginCommentId = c.source_comment_id();
  data->MainCommentId = c.main_comment_id();
  // An id below 1 stands for no earlier user. With 0 the name stays empty and OriginShowText
  // leaves out the "@" part; with 42 the name is filled in only if user 42 is listed in this
  // answer.
  if (c.source_comment_reply_uid() >= 1)
    if (const Proto::DestMessageUser* earlier = FindUser(page, c.source_comment_reply_uid()))
      data->OriginReplayNickName = earlier->user_name();
  return data;
}

// Builds the quoted comment line. The name and the content are escaped, so angle brackets typed by
// a user show as text and the colour around the name is the only live markup. Name "Ann" and
// content "hi" give a coloured "@Ann", a space and "hi"; with no name the result is just "hi".
std::string OriginShowText(const PlayerMessageData& data) {
  QV_HOOK(data);
  const std::string text = platform::text::escapeMarkup(data.OriginContent);
  if (data.OriginReplayNickName.empty()) return text;
  return "<color=#5D4DBE>@" + platform::text::escapeMarkup(data.OriginReplayNickName) + "</color> " + text;
}

// ---- MessageItem ------------------------------------------------------------------------------

MessageItem::~MessageItem() { *m_RowAlive = false; }

// SetData calls this for each record the row gets, and the flag lets it work once. Without it a
// reused row would gain another click listener each time, and one tap would send several requests.
void MessageItem::BindOrigin() {
  QV_HOOK(this);
  if (m_OriginBound) return;
  m_OriginBound = true;
  platform::scene::SceneObject& root = object();
  originCommonContentText = FormWidgets::FindLabel(root, "Origin/CommonContent");
  if (platform::scene::SceneObject* book = root.find("Origin/Book")) bookImage = book->getComponent<platform::scene::RawImage>();
  if (platform::scene::SceneObject* text = root.find("Origin/Text")) mOriginText = text->getComponent<platform::scene::Text>();
  if (IClickWidget* origin = FormWidgets::FindClick(root, "Origin")) origin->AddClickListener([this] { OnOriginCommentClick(); });
}

// Binds the row to a record. Data of another type makes the cast yield null: the quoted text is
// then emptied and the base row still gets the data, but no cover is loaded.
void MessageItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  BindOrigin();
  m_MessageData = std::dynamic_pointer_cast<PlayerMessageData>(data);
  needRebuild = true;
  if (mOriginText != nullptr) {
    std::string shown = m_MessageData != nullptr ? OriginShowText(*m_MessageData) : std::string();
    // In every language, what the label's font cannot draw shows as "?" (the built-in emoji excepted).
    shown = TextUtility::RepleaseUnSuppertChar(*mOriginText, shown, "?");
    // A colour tag left open is closed, unless the layout's plain text says the texts close their own.
    const std::string commonContent = originCommonContentText != nullptr ? originCommonContentText->GetText() : std::string();
    if (shown.rfind("<color=", 0) == 0 && commonContent.find("</color>") == std::string::npos) shown += "</color>";
    mOriginText->setText(shown);
  }
  ReplyCommentItem::SetData(data);
  // The layout is rebuilt after the quoted text and the base row's part are set, so that it
  // measures the new content. A row not active in the hierarchy keeps needRebuild set, and
  // onEnable does the work when the row appears.
  if (object().activeInHierarchy()) {
    platform::layout::LayoutRebuilder::rebuildImmediate(object());
    needRebuild = false;
  }
  if (m_MessageData == nullptr) return;
  // The book's cover.
  platform::scene::RawImage* raw = bookImage;
  if (raw == nullptr) return;
  // Cleared before anything can return or wait, because a reused row would otherwise go on showing
  // the former book's cover.
  raw->texture = nullptr;
  BookDataComponent* books = GameEntry::BookData();
  if (books == nullptr) return;
  // The destructor sets the flag to false and the token expires with the row's member; a weak
  // pointer lets a callback find out without keeping it alive.
  std::weak_ptr<bool> alive = m_RowAlive;
  auto record = m_MessageData;
  const auto load = [this, alive, record, raw](const BookData& bookData) {
    // The token is tested before m_MessageData is touched, because the row may be gone by now. The
    // second test drops the answer if the row has moved on to another message. Since the callback
    // holds the old record, a new one cannot take its address and pass for it.
    if (alive.expired() || record != m_MessageData) return;
    this->TextureLoader().LoadTextureFromURL(bookData.Cover, bookData.CoverMD5, [alive, record, raw, this](platform::scene::TextureRef t) {
      // The download is a second wait after the book data, so both tests are needed again.
      if (!alive.expired() && record == m_MessageData) raw->texture = std::move(t);
    });
  };
  books->GetBookDataById(m_MessageData->OriginBookId, load);  // at once when cached, else once fetched
}

void MessageItem::onEnable() {
  QV_HOOK(this);
  ReplyCommentItem::onEnable();
  if (!needRebuild) return;
  needRebuild = false;
  platform::layout::LayoutRebuilder::rebuildImmediate(object());
}

// Requests the replies first to learn whether the comment can still be shown; the form opens only
// on a good answer and gets just the two ids, not the answer. Any failure, a failed request
// included, ends in the toast. The callback holds the record but not the row, so the row may be
// gone by then. The tap is reported without waiting for the answer.
void MessageItem::OnOriginCommentClick() {
  QV_HOOK(this);
  if (m_MessageData == nullptr) return;
  auto record = m_MessageData;
  WebRequestHelper::Create<GetBookReplyCommentWebRequest>()->Request(
      [record](bool success, const std::shared_ptr<Proto::SCGetReplyCommentListResponse>& answer, const std::string&) {
        if (Ok(success, answer)) {
          ReplyCommentsForm::OpenForm(record->BookId, record->MainCommentId, {}, {}, {}, {});
        } else {
          UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("ReplyCommentsForm.ViewDeletedComment"));
        }
      },
      record->BookId, record->MainCommentId, 1, 10);
  StatisticsSDKManager::Instance()->ClickMessageItem("comment_list");
}

void MessageItem::MoreClickStatistics() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickMessageItem("more");
}

void MessageItem::ReportClickStatistics() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickMessageItem("report");
}

void MessageItem::PlayerInfoClickStatistics() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickMessageItem("user_avatar");
}

void MessageItem::ReplyClickStatistics() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickMessageItem("reply");
}

// ---- NotificationItem ---------------------------------------------------------------------------

NotificationItem::~NotificationItem() { *m_Alive = false; }

void NotificationItem::onEnable() {
  QV_HOOK(this);
  LoopScrollItem::onEnable();
  if (!needRebuild) return;
  needRebuild = false;
  platform::layout::LayoutRebuilder::rebuildImmediate(object());
}

// Runs its body once per row. The click listener reads m_NotificationData when the tap comes, so a
// single listener serves whichever notice the reused row is showing.
void NotificationItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  platform::scene::SceneObject& root = object();
  descriptionText = FormWidgets::FindLabel(root, "Description");
  if (platform::scene::SceneObject* picture = root.find("Picture")) infoImage = picture->getComponent<platform::scene::RawImage>();
  sendTime = FormWidgets::FindLabel(root, "Time");
  titleText = FormWidgets::FindLabel(root, "Title");
  m_Gift = root.find("Gift");
  if (IClickWidget* click = FormWidgets::ClickOf(&root)) click->AddClickListener([this] { OnMessageClick(); });
}

void NotificationItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  needRebuild = false;
  Bind();
  m_NotificationData = std::dynamic_pointer_cast<PlayerNotificationData>(data);
  if (m_NotificationData == nullptr || m_NotificationData->NotifyDataItem == nullptr) return;
  const Proto::NotifyData& notice = *m_NotificationData->NotifyDataItem;
  if (sendTime != nullptr) {
    // A creation time that cannot be parsed leaves the label empty.
    const auto at = TimeUtility::ConverISO8601timeToDatetime(notice.create_time());
    sendTime->SetText(at ? TimeUtility::FormatShowTime(*at) : std::string());
  }
  // Plain labels: a notice shows as the server wrote it.
  if (titleText != nullptr) titleText->SetText(notice.title());
  if (descriptionText != nullptr) descriptionText->SetText(notice.content());
  // The gift shows only for a reward not yet collected: is_reward 1 with reward_achieve 0 shows
  // it, 1 with 1 hides it. OnMessageClick tests the same pair before claiming, so the two
  // conditions must change together.
  if (m_Gift != nullptr) m_Gift->setActive(notice.is_reward() == 1 && notice.reward_achieve() == 0);
  platform::scene::RawImage* raw = infoImage;
  if (raw == nullptr) return;
  // The notice's own picture covers the default one once it arrived.
  raw->texture = nullptr;
  raw->object().setActive(false);
  // The address and the checksum are both needed to load the picture; without either the own
  // picture stays hidden.
  if (notice.pic_url().empty() || notice.pic_url_md5().empty()) return;
  std::weak_ptr<bool> alive = m_Alive;
  auto record = m_NotificationData;
  this->TextureLoader().LoadTextureFromURL(notice.pic_url(), notice.pic_url_md5(), [this, alive, record, raw](platform::scene::TextureRef t) {
    // A download that brought no texture is treated like a late one, so the picture object stays
    // hidden instead of covering the default with nothing.
    if (alive.expired() || record != m_NotificationData || t == nullptr) return;
    raw->texture = std::move(t);
    raw->object().setActive(true);
  });
}

// Following the link and claiming the reward are independent steps: a notice with both does both,
// the jump first.
void NotificationItem::OnMessageClick() {
  QV_HOOK(this);
  if (m_NotificationData == nullptr || m_NotificationData->NotifyDataItem == nullptr) return;
  // This copy of the shared pointer keeps the notice alive for the answer below, even if a refresh
  // clears the list meanwhile.
  std::shared_ptr<Proto::NotifyData> notice = m_NotificationData->NotifyDataItem;
  if (!notice->link().empty()) HomePopWindowManager::Instance()->JumpPageByUrl(notice->link());
  if (notice->is_reward() == 1 && notice->reward_achieve() == 0) {
    std::weak_ptr<bool> alive = m_Alive;
    WebRequestHelper::Create<AddNoticeRewardsWebRequest>()->Request(
        [this, alive, notice](bool success, const std::shared_ptr<Proto::SCAddNotifyReward>& answer, const std::string&) {
          const bool ok = Ok(success, answer);
          // Marked on the shared notice before the row is considered, so it counts even when the
          // row is gone: a row bound to this record later hides the gift and sends no second
          // claim.
          if (ok) notice->set_reward_achieve(1);
          if (!alive.expired()) OnNoticeRewardsResponse(notice, ok);
        },
        notice->nid());
  }
  StatisticsSDKManager::Instance()->ClickMessageNotification(notice->nid());
}

void NotificationItem::OnNoticeRewardsResponse(const std::shared_ptr<Proto::NotifyData>& notice, bool ok) {
  QV_HOOK(this, notice, ok);
  if (!ok || notice == nullptr) return;
  if (m_Gift != nullptr) m_Gift->setActive(false);
  // The server granted the notice's reward; the shared pop-up shows it and adds it to the balances
  // on screen when the player takes it.
  std::vector<RewardItemParams*> rewards;
  // An amount of zero adds no entry. With 5 diamonds, 0 tickets and 2 stars the list holds two
  // entries: 1002 with 5, then 1001 with 2.
  if (notice->reward_diamond() > 0) rewards.push_back(RewardItemParams::Create(1002, notice->reward_diamond()));
  if (notice->reward_ticket() > 0) rewards.push_back(RewardItemParams::Create(1003, notice->reward_ticket()));
  if (notice->reward_star() > 0) rewards.push_back(RewardItemParams::Create(1001, notice->reward_star()));
  CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), [] { OnGetExtraRewardsClick(); }, true));
}

void NotificationItem::OnGetExtraRewardsClick() {
  QV_HOOK();
}

// ---- MessagePage --------------------------------------------------------------------------------

void MessagePage::Create(platform::scene::SceneObject& page) {
  QV_HOOK(this, page);
  m_LoopScrollRect = BindRows<MessageItem>(page, "inbox-messages", m_RefreshScrollRect);
  m_NoMessage = page.find("Empty");
  // The refresher is null when the layout lacked its list parts; the page then only has its empty
  // hint. Each callback receives an end function, which is kept until the load is over.
  if (m_RefreshScrollRect != nullptr)
    m_RefreshScrollRect->Init([this](auto end) { OnRefresh(std::move(end)); }, [this](auto end) { GetMoreData(std::move(end)); });
  m_LastMessageId = 0;
  m_PageId = 0;
  // Makes the first Open ask the server.
  m_NeedGetMessage = true;
  m_HasMore = true;
}

// Asks again when no rows are held, when no answer has succeeded yet or when a red dot announces
// something new; otherwise the rows already loaded stay. An inbox without messages therefore asks
// at each opening.
void MessagePage::Open() {
  QV_HOOK(this);
  RedDotComponent* dots = GameEntry::RedDotSystem();
  if (m_LoopScrollItemDatas.empty() || m_NeedGetMessage || (dots != nullptr && dots->CheckRedDotState(RedDotType::Message)))
    GetFirstPageMessage();
}

// Resets the paging state but leaves the rows alone: they are replaced only once a good answer
// arrives, so a failed refresh keeps what was on screen.
void MessagePage::GetFirstPageMessage() {
  QV_HOOK(this);
  m_LastMessageId = 0;
  m_PageId = 0;
  m_HasMore = true;
  GetMessageData(m_LastMessageId, m_PageId);
}

void MessagePage::GetMessageData(int lastMessageId, int pageId) {
  QV_HOOK(this, lastMessageId, pageId);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetMessagesNoticeWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCUserMessage>& answer, const std::string&) {
        if (!alive.expired()) OnGetMessageResponse(success, answer);
      },
      lastMessageId, pageId, PageSize);
}

void MessagePage::OnRefresh(std::function<void()> end) {
  QV_HOOK(this, end);
  m_OnRefreshEndCallback = std::move(end);
  GetFirstPageMessage();
}

// Asks for the next page, or ends the load at once when the last answer said there is nothing
// more. In the first case OnGetMessageResponse calls the end function.
void MessagePage::GetMoreData(std::function<void()> end) {
  QV_HOOK(this, end);
  m_OnLoadMoreOverCallback = std::move(end);
  if (m_HasMore) {
    GetMessageData(m_LastMessageId, m_PageId + 1);
  } else if (m_OnLoadMoreOverCallback) {
    // The closing text is set before the end function runs, so it is in place when the load ends.
    if (m_RefreshScrollRect != nullptr) m_RefreshScrollRect->SetRefreshEndString("Message.TheEnd");
    // The member is emptied before the call, so a callback that starts another load can store a
    // new end function without it being wiped or called twice.
    std::exchange(m_OnLoadMoreOverCallback, nullptr)();
  }
}

// Takes the answers to both refreshing and loading more. The waiting end functions run on failure
// too, otherwise the list would stay in its loading state; on failure the rows and the flags are
// left as they were.
void MessagePage::OnGetMessageResponse(bool success, const std::shared_ptr<Proto::SCUserMessage>& answer) {
  QV_HOOK(this, success, answer);
  if (m_OnLoadMoreOverCallback) std::exchange(m_OnLoadMoreOverCallback, nullptr)();
  if (Ok(success, answer)) {
    if (RedDotComponent* dots = GameEntry::RedDotSystem()) dots->RemoveRedDot(RedDotType::Message, -1);
    m_HasMore = answer->next_more();
    m_NeedGetMessage = false;
    // A page number of 0 marks a first page, whose rows replace the old ones; later pages are
    // appended. This must be tested before the increment below.
    if (m_PageId == 0) m_LoopScrollItemDatas.clear();
    // The position for the next request comes from the answer itself, not from the records made of
    // it. If the ids are 90, 85 and 80, it becomes 80 even when entry 80 is left out for want of a
    // writer.
    if (!answer->msg_items().empty()) {
      ++m_PageId;
      m_LastMessageId = answer->msg_items(answer->msg_items_size() - 1).msg_id();
    }
    // A record's index is the number of rows held so far, which keeps the numbering free of gaps:
    // with 20 rows held the next gets 20, and an entry that is left out uses up no number.
    for (const Proto::DestMessageItem& item : answer->msg_items())
      if (auto record = MakePlayerMessageData(static_cast<int>(m_LoopScrollItemDatas.size()), item, *answer))
        m_LoopScrollItemDatas.push_back(std::move(record));
    if (m_LoopScrollRect != nullptr) {
      // The data and the count are both set before the refill, which builds the visible rows from
      // them.
      m_LoopScrollRect->objectsToFill(m_LoopScrollItemDatas);
      m_LoopScrollRect->totalCount = static_cast<int>(m_LoopScrollItemDatas.size());
      m_LoopScrollRect->RefillCells(0);
    }
  }
  // Counted from the list rather than from this answer: after a failure the earlier rows still
  // count and the empty hint stays hidden. Without a list the count is 0 and the hint shows.
  const int shown = m_LoopScrollRect != nullptr ? m_LoopScrollRect->totalCount : 0;
  if (m_NoMessage != nullptr) m_NoMessage->setActive(shown < 1);
  if (m_OnRefreshEndCallback) std::exchange(m_OnRefreshEndCallback, nullptr)();
}

// ---- NotificationPage ---------------------------------------------------------------------------

void NotificationPage::Create(platform::scene::SceneObject& page) {
  QV_HOOK(this, page);
  m_LoopScrollRect = BindRows<NotificationItem>(page, "inbox-notices", m_RefreshScrollRect);
  m_NoMessage = page.find("Empty");
  // No handler for loading more: the notices arrive in one answer, which replaces the whole list.
  if (m_RefreshScrollRect != nullptr) m_RefreshScrollRect->Init([this](auto end) { OnRefresh(std::move(end)); }, nullptr);
  m_NeedRefresh = true;
}

void NotificationPage::Open() {
  QV_HOOK(this);
  RedDotComponent* dots = GameEntry::RedDotSystem();
  if (m_LoopScrollItemDatas.empty() || m_NeedRefresh ||
      (dots != nullptr && dots->CheckRedDotState(RedDotType::Notification)))
    GetNoticeData();
}

void NotificationPage::GetNoticeData() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetNoticeDataWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetNotify>& answer, const std::string&) {
        if (!alive.expired()) OnGetNoticeResponse(success, answer);
      });
}

void NotificationPage::OnRefresh(std::function<void()> end) {
  QV_HOOK(this, end);
  m_OnRefreshEndCallback = std::move(end);
  GetNoticeData();
}

void NotificationPage::OnGetNoticeResponse(bool success, const std::shared_ptr<Proto::SCGetNotify>& answer) {
  QV_HOOK(this, success, answer);
  if (m_NoMessage != nullptr) m_NoMessage->setActive(false);
  if (Ok(success, answer)) {
    // The id comes from the first entry, so this relies on the server listing the newest notice
    // first; an empty answer gives -1.
    const int newest = answer->notify_data().empty() ? -1 : answer->notify_data(0).nid();
    if (RedDotComponent* dots = GameEntry::RedDotSystem()) dots->RemoveRedDot(RedDotType::Notification, newest);
    m_NeedRefresh = false;
    // Each notice is copied into a shared object of its own, so it outlives the answer, and a
    // claim still under way can mark it after the list has been cleared here by a later refresh.
    m_LoopScrollItemDatas.clear();
    for (const Proto::NotifyData& notice : answer->notify_data())
      m_LoopScrollItemDatas.push_back(std::make_shared<PlayerNotificationData>(
          static_cast<int>(m_LoopScrollItemDatas.size()), std::make_shared<Proto::NotifyData>(notice)));
    if (m_LoopScrollRect != nullptr) {
      m_LoopScrollRect->objectsToFill(m_LoopScrollItemDatas);
      m_LoopScrollRect->totalCount = static_cast<int>(m_LoopScrollItemDatas.size());
      m_LoopScrollRect->RefillCells(0);
    }
  }
  // Judged by the rows held, not by the answer: a failed request with earlier notices on screen
  // does not bring up the empty hint.
  if (m_NoMessage != nullptr) m_NoMessage->setActive(m_LoopScrollItemDatas.empty());
  if (m_OnRefreshEndCallback) std::exchange(m_OnRefreshEndCallback, nullptr)();
}

// ---- PlayerNotificationData ----------------------------------------------------------------------

PlayerNotificationData::PlayerNotificationData(int dataIndex, PlayerMessageType type, int itemId, std::int64_t date)
    : LoopScrollItemData(dataIndex), Date(date), ItemId(itemId), Type(type) {
  // Stores text keys, not the wording itself; None sets neither of them.
  switch (type) {
    case PlayerMessageType::DayPassExpire:
      Title = "Message.DayPassExpire.Title";
      Description = "Message.DayPassExpire.Description";
      break;
    case PlayerMessageType::ReportReceived:
      Title = "Message.ReportReceived.Title";
      Description = "Message.ReportReceived.Description";
      break;
    case PlayerMessageType::None:
      break;
  }
}

// ---- MessageArea ----------------------------------------------------------------------------------

void MessageArea::Create(platform::scene::SceneObject& root) {
  // Wires the area to its layout. To be called once per area, as both owners do from OnInit: a
  // second call would add another pager and a second listener to each title.
  QV_HOOK(this, root);
  m_Root = &root;
  messageBarColor = root.find("Titles/Message/Text");
  m_MessageTipObj = root.find("Titles/Message/Tip");
  notificationBarColor = root.find("Titles/Notification/Text");
  m_NotificationTipObj = root.find("Titles/Notification/Tip");
  // The pages are created before the pager is set up, because the loop at the end needs the lists
  // that they bind here.
  if (platform::scene::SceneObject* page = root.find("Pages/Content/Message")) m_MessagePage.Create(*page);
  if (platform::scene::SceneObject* page = root.find("Pages/Content/Notification")) m_NotificationPage.Create(*page);
  if (IClickWidget* title = FormWidgets::FindClick(root, "Titles/Message")) title->AddClickListener([this] { OpenMessage(); });
  if (IClickWidget* title = FormWidgets::FindClick(root, "Titles/Notification"))
    title->AddClickListener([this] { OpenNotification(); });
  // The two pages lie side by side; a swipe settles on one of them.
  platform::scene::SceneObject* pages = root.find("Pages");
  platform::scene::SceneObject* content = root.find("Pages/Content");
  if (pages != nullptr && content != nullptr) {
    auto& pager = pages->addComponent<CenterOnChildScrollRect>();
    pager.content.set(content);
    pager.vertical = false;
    pager.m_Inertia = false;
    pager.SetDragForce(100);
    // Reports the page a swipe has settled on, which makes a swipe end in the same methods as a
    // tap on a title.
    pager.onCenter = [this](int index) { OnCurrentShowChange(index); };
    m_CenterOnChildScrollRect = &pager;
    // A sideways drag on a list turns the pages; an upright one scrolls the list. (The lists
    // find the pager when they start, after this.)
    for (LoopVerticalScrollRect* list : {m_MessagePage.List(), m_NotificationPage.List()})
      if (list != nullptr) list->haveParentScroll = true;
  }
}

void MessageArea::Activate() {
  QV_HOOK(this);
  m_MessagePage.Activate();
  m_NotificationPage.Activate();
}

void MessageArea::Init() {
  QV_HOOK(this);
  // The first showing picks the messages, which needs m_CurrentIndex to start at something other
  // than 0, since OpenMessage returns at once on 0. The flag is set only afterwards, because
  // OpenMessage reads it to leave the first selection out of the statistics.
  if (!m_InitOk) {
    OpenMessage();
    m_InitOk = true;
    return;
  }
  if (m_CurrentIndex == 1) OpenNotification();
  else OpenMessage();
}

// Changes only what is seen: the pager position, the tips and the title colours. Loading the rows
// and hiding the other page is left to the callers.
void MessageArea::Select(int index) {
  QV_HOOK(this, index);
  // Current before the view moves: the centring callback of the move then finds nothing to do.
  m_CurrentIndex = index;
  if (m_Root == nullptr) return;
  if (m_CenterOnChildScrollRect != nullptr) {
    // The pager may not have started yet (the first showing): it finds its cells now.
    m_CenterOnChildScrollRect->Setup();
    m_CenterOnChildScrollRect->MoveToIndex(index, false);
  }
  // The tips follow the index, so one of them is active for 0 or 1; any other value would switch
  // both off.
  if (m_MessageTipObj != nullptr) m_MessageTipObj->setActive(index == 0);
  if (m_NotificationTipObj != nullptr) m_NotificationTipObj->setActive(index == 1);
  const platform::scene::Color on{0.36F, 0.30F, 0.75F, 1.0F};
  const platform::scene::Color off{0.55F, 0.53F, 0.62F, 1.0F};
  if (messageBarColor != nullptr)
    if (ILabelWidget* label = FormWidgets::FindLabel(*messageBarColor, "")) label->SetColor(index == 0 ? on : off);
  if (notificationBarColor != nullptr)
    if (ILabelWidget* label = FormWidgets::FindLabel(*notificationBarColor, "")) label->SetColor(index == 1 ? on : off);
  TextMultGradientColor::SetEnableOn(messageBarColor, index == 0);
  TextMultGradientColor::SetEnableOn(notificationBarColor, index == 1);
}

// Does nothing when the messages are current already, so tapping the title again neither reloads
// nor reports. Select comes first, so the index is up to date before the page starts to load.
void MessageArea::OpenMessage() {
  QV_HOOK(this);
  if (m_CurrentIndex == 0) return;
  Select(0);
  m_MessagePage.Open();
  m_NotificationPage.Hide();
  // The first selection is reported by whoever showed the area.
  if (m_InitOk) StatisticsSDKManager::Instance()->ViewHomeWindow(static_cast<int>(HomePageType::MessageItem), 0);
}

void MessageArea::OpenNotification() {
  QV_HOOK(this);
  if (m_CurrentIndex == 1) return;
  Select(1);
  m_NotificationPage.Open();
  m_MessagePage.Hide();
  // Needs no test of m_InitOk, because the first selection made by Init is the message list.
  StatisticsSDKManager::Instance()->ViewHomeWindow(static_cast<int>(HomePageType::MessageItem), 1);
}

// Swiping from messages to notices arrives here with 1 while the index is 0, so OpenNotification
// runs and Select stores 1. If moving the pager reports 1 again, the index matches and the chain
// ends. Other values are ignored.
void MessageArea::OnCurrentShowChange(int index) {
  QV_HOOK(this, index);
  if (index == 0 && m_CurrentIndex != 0) OpenMessage();
  else if (index == 1 && m_CurrentIndex != 1) OpenNotification();
}

// ---- MessageManager -------------------------------------------------------------------------------

void MessageManager::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnInit(userData);
  m_Area.Create(object());
}

void MessageManager::OnShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnShow(userData);
  if (item() != nullptr) SetItemInstanceLocked(item(), true);
  m_Area.Activate();
  m_Area.Init();
}

// ---- MessageForm ----------------------------------------------------------------------------------

void MessageForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<MessageForm>(TypeName);
}

std::optional<int> MessageForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MessageForm);
}

void MessageForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  m_Area.Create(object());
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* title = FormWidgets::FindClick(object(), "Top/Title")) title->AddClickListener([this] { OnMessageTitleClick(); });
}

void MessageForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  m_Area.Activate();
  m_Area.Init();
  // The count starts anew at each opening, so taps do not add up from one showing to the next.
  m_CurrentTitleClickTimes = 0;
  GuiForm::OnOpen(userData);
}

void MessageForm::OnMessageTitleClick() {
  QV_HOOK(this);
  // The count is raised before the comparison: taps 1 to 10 return here, the 11th goes on and
  // starts the count again, also in a build where nothing further happens.
  if (++m_CurrentTitleClickTimes <= 10) return;
  m_CurrentTitleClickTimes = 0;
  // The hidden action hands testers the device's push token; only a debuggable build has it.
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  if (bridge == nullptr || !bridge->IsInDebug()) return;
  if (FirebaseSdkManager* messaging = FirebaseSdkManager::Instance()) TextUtility::CopyToClipBoard(messaging->MessagingToken());
}

}  // namespace Quorvel
