// The messages area: two pages side by side, the messages page (answers other players wrote to
// the player's comments and replies, 10 a page from the inbox) and the notification page (system
// notices with a picture, a link and an optional reward). It exists twice with the same pages:
// the home tab page MessageManager (UI item 1005) and the form MessageForm (form 164).
//
// Layout bindings (of the item and of the form alike): "Titles/Message" and
// "Titles/Notification" (buttons with "Text" and "Tip", the selection mark), "Pages" (the snapping
// view) with "Pages/Content/Message" and "Pages/Content/Notification" (cells of one row, each
// "List", a scroll view with "List/Content" and the row template
// "List/Template", and "Empty"). A message row is a reply row with "Origin" (the answered text,
// tap: the thread) and "Book" (the cover); a notification row has "Title", "Description",
// "Time" and "Picture".
#pragma once

#include "home/CommentItems.h"
#include "ui/GuiForm.h"
#include "ui/HomePageBase.h"
#include "ui/LoopScrollRect.h"
#include "ui/SnapScrollViews.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "message.pb.h"
#include "notify.pb.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class RawImage;
class Text;
}

namespace Quorvel {

class RefreshScrollRectBase;
class TextureLoader;

class PlayerMessageData : public ReplyCommentItemData {
 public:
  PlayerMessageData(int dataIndex, int bookId, int commentId, Proto::InnerReplyCommentShow reply)
      : ReplyCommentItemData(dataIndex, bookId, commentId, std::move(reply)) {}
  std::string OriginNickName;
  std::string OriginContent;
  std::string OriginBookName;
  int OriginBookId = 0;
  int OriginCommentId = 0;
  int MainCommentId = 0;
  std::string OriginReplayNickName;  // empty: none
};

// The kinds of notice the reader can make on its own, with their title and description keys.
enum class PlayerMessageType { None = 0, DayPassExpire = 1, ReportReceived = 2 };

class PlayerNotificationData : public LoopScrollItemData {
 public:
  // A notice from the server: its place in the answer and the notice itself.
  PlayerNotificationData(int dataIndex, std::shared_ptr<Proto::NotifyData> notice)
      : LoopScrollItemData(dataIndex), NotifyDataItem(std::move(notice)) {}
  // A notice of the reader's own: its kind, the item it is about and its date.
  PlayerNotificationData(int dataIndex, PlayerMessageType type, int itemId, std::int64_t date);
  std::int64_t Date = 0;
  std::string Description;
  int ItemId = 0;
  std::shared_ptr<Proto::NotifyData> NotifyDataItem;
  std::string Title;
  PlayerMessageType Type = PlayerMessageType::None;
};

// The record of one inbox entry with its players resolved; none when the writer is not listed.
std::shared_ptr<PlayerMessageData> MakePlayerMessageData(int index, const Proto::DestMessageItem& item,
                                                         const Proto::SCUserMessage& page);
// The answered text as a row shows it: "@" and the name in the reply colour first, when there is
// one. Outside text is escaped.
std::string OriginShowText(const PlayerMessageData& data);

class MessageItem : public platform::scene::CloneableAs<MessageItem, ReplyCommentItem> {
 public:
  MessageItem() = default;
  MessageItem(const MessageItem& other) : CloneableAs(other) {}
  ~MessageItem() override;
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnOriginCommentClick();
  const std::shared_ptr<PlayerMessageData>& MessageData() const { return m_MessageData; }
  // The inbox row reports its taps as message clicks.
  void MoreClickStatistics() override;
  void ReportClickStatistics() override;
  void PlayerInfoClickStatistics() override;
  void ReplyClickStatistics() override;

 protected:
  float ChromeHeight() const override { return 380.0F; }

 private:
  void onEnable() override;
  void BindOrigin();
  std::shared_ptr<PlayerMessageData> m_MessageData;
  // A row filled while hidden lays itself out when it is shown.
  bool needRebuild = false;
  // The answered comment's parts, found when the row is first filled (a copy finds its own): a
  // plain label the layout fills, the book's cover and the answered text.
  ILabelWidget* originCommonContentText = nullptr;
  platform::scene::RawImage* bookImage = nullptr;
  platform::scene::Text* mOriginText = nullptr;
  bool m_OriginBound = false;
  std::shared_ptr<bool> m_RowAlive = std::make_shared<bool>(true);
};

class NotificationItem : public platform::scene::CloneableAs<NotificationItem, LoopScrollItem> {
 public:
  NotificationItem() = default;
  NotificationItem(const NotificationItem& other) : CloneableAs(other) {}
  ~NotificationItem() override;
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnMessageClick();
  const std::shared_ptr<PlayerNotificationData>& NotificationData() const { return m_NotificationData; }

 private:
  void OnNoticeRewardsResponse(const std::shared_ptr<Proto::NotifyData>& notice, bool ok);
  // The OK action of the rewards pop-up of a claimed notice: nothing more to do.
  static void OnGetExtraRewardsClick();
  void onEnable() override;
  void Bind();
  // The notice's parts, found when the row is first filled (a copy finds its own).
  ILabelWidget* descriptionText = nullptr;
  platform::scene::RawImage* infoImage = nullptr;  // the notice's own picture, over the default one
  std::shared_ptr<PlayerNotificationData> m_NotificationData;
  ILabelWidget* sendTime = nullptr;
  ILabelWidget* titleText = nullptr;
  platform::scene::SceneObject* m_Gift = nullptr;  // the unclaimed-reward mark
  bool needRebuild = false;
  bool m_Bound = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class MessagePage {
 public:
  static constexpr int PageSize = 10;
  // Binds to the page object ("List", "Empty").
  void Create(platform::scene::SceneObject& page);
  void Activate() { m_NeedGetMessage = true; }
  void Open();
  void Hide() {}
  void OnRefresh(std::function<void()> end);
  void GetMoreData(std::function<void()> end);
  void GetFirstPageMessage();

  const std::vector<std::shared_ptr<PlayerMessageData>>& Records() const { return m_LoopScrollItemDatas; }
  int LastMessageId() const { return m_LastMessageId; }
  int PageId() const { return m_PageId; }
  bool HasMore() const { return m_HasMore; }
  LoopVerticalScrollRect* List() const { return m_LoopScrollRect; }

 private:
  void GetMessageData(int lastMessageId, int pageId);
  void OnGetMessageResponse(bool success, const std::shared_ptr<Proto::SCUserMessage>& answer);

  LoopVerticalScrollRect* m_LoopScrollRect = nullptr;
  RefreshScrollRectBase* m_RefreshScrollRect = nullptr;
  platform::scene::SceneObject* m_NoMessage = nullptr;
  std::vector<std::shared_ptr<PlayerMessageData>> m_LoopScrollItemDatas;
  bool m_NeedGetMessage = true;
  int m_LastMessageId = 0;
  int m_PageId = 0;
  bool m_HasMore = true;
  std::function<void()> m_OnLoadMoreOverCallback;
  std::function<void()> m_OnRefreshEndCallback;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

 public:
  ~MessagePage() { *m_Alive = false; }
};

class NotificationPage {
 public:
  void Create(platform::scene::SceneObject& page);
  void Activate() { m_NeedRefresh = true; }
  void Open();
  void Hide() {}
  void OnRefresh(std::function<void()> end);
  void GetNoticeData();

  const std::vector<std::shared_ptr<PlayerNotificationData>>& Records() const { return m_LoopScrollItemDatas; }
  LoopVerticalScrollRect* List() const { return m_LoopScrollRect; }

 private:
  void OnGetNoticeResponse(bool success, const std::shared_ptr<Proto::SCGetNotify>& answer);

  LoopVerticalScrollRect* m_LoopScrollRect = nullptr;
  RefreshScrollRectBase* m_RefreshScrollRect = nullptr;
  platform::scene::SceneObject* m_NoMessage = nullptr;
  std::function<void()> m_OnRefreshEndCallback;
  std::vector<std::shared_ptr<PlayerNotificationData>> m_LoopScrollItemDatas;
  bool m_NeedRefresh = true;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

 public:
  ~NotificationPage() { *m_Alive = false; }
};

// What the tab page and the form share: the two pages and the selection between them.
class MessageArea {
 public:
  void Create(platform::scene::SceneObject& root);
  void Init();
  void OpenMessage();
  void OpenNotification();
  void OnCurrentShowChange(int index);
  int CurrentIndex() const { return m_CurrentIndex; }
  MessagePage& Messages() { return m_MessagePage; }
  NotificationPage& Notifications() { return m_NotificationPage; }
  // The pages became active again: a fetch is due on the next selection.
  void Activate();
  // The snapping view the two pages lie side by side in (messages first).
  CenterOnChildScrollRect* Pager() const { return m_CenterOnChildScrollRect; }

 private:
  void Select(int index);
  platform::scene::SceneObject* m_Root = nullptr;
  // The titles' gradient labels and selection marks.
  platform::scene::SceneObject* messageBarColor = nullptr;
  platform::scene::SceneObject* m_MessageTipObj = nullptr;
  platform::scene::SceneObject* notificationBarColor = nullptr;
  platform::scene::SceneObject* m_NotificationTipObj = nullptr;
  CenterOnChildScrollRect* m_CenterOnChildScrollRect = nullptr;
  MessagePage m_MessagePage;
  NotificationPage m_NotificationPage;
  bool m_InitOk = false;
  int m_CurrentIndex = -1;
};

class MessageManager : public platform::scene::CloneableAs<MessageManager, HomePageBase> {
 public:
  MessageManager() = default;
  MessageManager(const MessageManager& other) : CloneableAs(other) {}
  HomePageType PageType() const override { return HomePageType::MessageItem; }
  int CurrentIndex() const { return m_Area.CurrentIndex(); }
  MessageArea& Area() { return m_Area; }

  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;

 private:
  MessageArea m_Area;
};

class MessageForm : public platform::scene::CloneableAs<MessageForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "MessageForm";
  static void RegisterType();
  static std::optional<int> OpenForm();
  MessageForm() = default;
  MessageForm(const MessageForm& other) : CloneableAs(other) {}

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnMessageTitleClick();
  MessageArea& Area() { return m_Area; }

 private:
  MessageArea m_Area;
  int m_CurrentTitleClickTimes = 0;
};

}  // namespace Quorvel
