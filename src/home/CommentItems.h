// The rows of every comment list and the event that a book's comment count changed.
//
// CommentItemBase shows what all rows share: the author (head, name, VIP and finished-reading
// badges), the time-ago text, the comment text and the option button (delete the own comment,
// report another's). CommentsSearchItem is the row of a top-level comment with likes, dislikes
// and the reply count; switched into reply mode it is the main row of the replies form.
// ReplyCommentItem is the row of one reply. Rows are cells of a recycling list: one row object is
// bound to many records in turn.
//
// Outside text (names, comments) is escaped before it goes into a rich-text label, so a comment
// shows exactly as typed and never changes a label's formatting.
//
// Layout bindings of a row (children of the cell, found once by each row for itself): "Head"
// (image, tap: the author's profile), "Name", "OverflowName" (the name scrolled sideways),
// "Time" (labels), "Vip", "DoneReading" (badges), "Option" (image, tap: delete or report),
// "Content" (rich-text label), "CommentText" (plain label of a debug translation); a comment row
// adds "Good", "Bad" (each with "Icon" and "Count") and "Reply" (with "Icon" and "Count").
#pragma once

#include "ui/AliveToken.h"
#include "ui/LoopScrollItem.h"

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/Math.h"
#include "platform/tween/Tween.h"

#include "proto/MessageContract.h"
#include "comment.pb.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::scene {
class SceneObject;
class Text;
}

namespace Quorvel {

class IClickWidget;
class IImageWidget;
class ILabelWidget;
class PlayerHeadUIManager;
class UITextOverflowAnimation;

class OnCommentsEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnCommentsEventArgs");
  int id() const override { return EventId; }
  static platform::Ref<OnCommentsEventArgs> Create(int bookId, int commentsNum);
  // Leaves both values as they are.
  void Clear() override;

  int BookId = 0;
  int CommentsNum = 0;
};

// Sends the event (delivered on a later update).
void FireCommentsChanged(int bookId, int change);

class CommentItemBase : public LoopScrollItem {
 public:
  CommentItemBase() = default;
  // A copy finds its own parts; it keeps the template's sprites.
  CommentItemBase(const CommentItemBase& other)
      : LoopScrollItem(other), deleteSprite(other.deleteSprite), reportSprite(other.reportSprite) {}

  // Fills the shared part. The text to show is markup the caller built (outside text escaped).
  void InitComment(const Proto::InnerCommentUserInfo* userInfo, const std::string& createTime,
                   const std::string& showText);
  void OnMoreClick();
  // The dialog that deletes the player's own comment or reports another player's.
  void OpenConfirmForm();
  void OnPlayerInfoClick();
  static void DeleteSuccess();
  static void ReportSuccess();

  virtual void MoreClickStatistics() {}
  virtual void DeleteClickStatistics() {}
  virtual void ReportClickStatistics() {}
  virtual void ConfirmDelete(const platform::UserData&) {}
  virtual void ConfirmReport(const platform::UserData&) {}
  virtual void OnReplyClick() {}
  virtual void PlayerInfoClickStatistics() {}
  virtual void ClearShow();

  bool IsMine() const { return isMine; }
  int UserId() const { return userId; }
  // The height the row needs for its text (the row's own height is set to it).
  float RowHeight() const { return m_RowHeight; }
  // The id of the latest debug translation asked for the shown text; 0 when none was asked.
  int TranslateRequestId() const { return cTranslateId; }
  // Shows a debug translation in place of the comment, when it answers the latest request.
  void OnTranslated(bool success, int id, const std::string& result);

  // Who opens a player's profile (the profile pages plug in here); default: nothing.
  static void SetProfileOpener(std::function<void(int userId)> opener);

 protected:
  void Bind();
  // The height above and below the text (head line, buttons).
  virtual float ChromeHeight() const { return 200.0F; }
  void FitHeight();
  // Asks the debug translator for the shown text (debug mode and auto-translate on only).
  void AskTranslation(const std::string& shown);
  // The author's name: the short label when it fits its box, else the scrolling one.
  void ShowAuthorName(const std::string& name);

  // The row's parts, found the first time the row is filled (a copy finds its own).
  PlayerHeadUIManager* playerHeadUiManager = nullptr;
  platform::scene::SceneObject* shortPlayerName = nullptr;
  ILabelWidget* shortPlayerNameText = nullptr;
  platform::scene::SceneObject* overflowPlayerName = nullptr;
  UITextOverflowAnimation* overflowAnimation = nullptr;
  platform::scene::Text* overflowPlayerNameText = nullptr;
  ILabelWidget* sendTimeText = nullptr;
  ILabelWidget* commentText = nullptr;
  IImageWidget* optionImage = nullptr;
  platform::scene::SceneObject* m_OptionButton = nullptr;  // the option button, hidden for a row without author
  platform::scene::SceneObject* vipTransform = nullptr;
  platform::scene::SceneObject* doneReadingTransform = nullptr;
  std::string deleteSprite = "Assets/GameMain/Sprites/Home/Comment/delete.png";
  std::string reportSprite = "Assets/GameMain/Sprites/Home/Comment/report.png";
  platform::scene::Text* mRichText = nullptr;
  bool isMine = false;
  int userId = -1;
  int cTranslateId = 0;
  bool m_Bound = false;
  float m_RowHeight = 0.0F;
  std::shared_ptr<bool> m_BaseAlive = std::make_shared<bool>(true);
};

// The head of a player: a built-in avatar by number, else the default head.
std::string HeadSpriteOf(const std::string& avatar);

class CommentsSearchItem;

class CommentsSearchItemData : public LoopScrollItemData {
 public:
  CommentsSearchItemData(int dataIndex, Proto::InnerComment comment,
                         std::function<void(CommentsSearchItem&, CommentsSearchItemData&)> deleteAction)
      : LoopScrollItemData(dataIndex), CommentData(std::move(comment)), DeleteAction(std::move(deleteAction)) {}
  Proto::InnerComment CommentData;
  std::function<void(CommentsSearchItem&, CommentsSearchItemData&)> DeleteAction;
};

class CommentsSearchItem : public platform::scene::CloneableAs<CommentsSearchItem, CommentItemBase> {
 public:
  static constexpr platform::scene::Color setCommentColor{240.0F / 255.0F, 88.0F / 255.0F, 140.0F / 255.0F, 1.0F};
  static constexpr platform::scene::Color normalCommentColor{238.0F / 255.0F, 179.0F / 255.0F, 198.0F / 255.0F, 1.0F};

  CommentsSearchItem() = default;
  CommentsSearchItem(const CommentsSearchItem& other)
      : CloneableAs(other),
        goodSprite(other.goodSprite),
        normalGoodSprite(other.normalGoodSprite),
        badSprite(other.badSprite),
        normalBadSprite(other.normalBadSprite) {}

  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void ConfirmDelete(const platform::UserData& userData) override;
  void ConfirmReport(const platform::UserData& userData) override;
  void OnReplyClick() override;
  void ClearShow() override;

  void SetCommentLike();
  void SetCommentDislike();
  void SetReplyCommentStatus(std::function<void()> deleteAction, std::function<void()> replyAction,
                             std::function<void()> onGoodClickAction, std::function<void()> onBadClickAction,
                             std::function<void(int)> updateReplyAction);
  void OnGoodClick();
  void OnBadClick();
  void UpdateReplyNum(int count);
  void OnFirstCommentDelete();
  void DeleteReplyComment();
  float GetCommentItemHeight() const { return RowHeight(); }

  const std::shared_ptr<CommentsSearchItemData>& Record() const { return commentsSearchItemData; }
  bool IsReplyComment() const { return isReplyComment; }

  // Who opens the replies of a comment (the replies form sets it).
  using ReplyOpener = std::function<void(int bookId, int commentId, std::function<void()> onGood,
                                         std::function<void()> onBad, std::function<void(int)> updateReply,
                                         std::function<void()> onDelete)>;
  static void SetReplyOpener(ReplyOpener opener);

 private:
  void SetGoodCommentStatus(bool enable, bool update);
  void SetBadCommentStatus(bool enable, bool update);
  // The like button jumps up, the dislike button down, when the comment is liked (disliked) now.
  void SetGoodCommentAni();
  void SetBadCommentAni();
  void PunchButton(platform::scene::SceneObject* button, platform::scene::Vec2 punch);
  void BindButtons();

  // The like, dislike and reply parts, found when the row is first bound (a copy finds its own).
  platform::scene::SceneObject* goodRectTr = nullptr;
  IImageWidget* goodImage = nullptr;
  ILabelWidget* goodText = nullptr;
  platform::scene::SceneObject* badRectTr = nullptr;
  IImageWidget* badImage = nullptr;
  ILabelWidget* badText = nullptr;
  ILabelWidget* replyText = nullptr;
  std::string goodSprite = "Assets/GameMain/Sprites/Home/Comment/liked.png";
  std::string normalGoodSprite = "Assets/GameMain/Sprites/Home/Comment/like.png";
  std::string badSprite = "Assets/GameMain/Sprites/Home/Comment/disliked.png";
  std::string normalBadSprite = "Assets/GameMain/Sprites/Home/Comment/dislike.png";
  std::shared_ptr<CommentsSearchItemData> commentsSearchItemData;
  bool isReplyComment = false;
  bool m_ButtonsBound = false;
  std::function<void()> deleteAction, replyAction, onGoodClickAction, onBadClickAction;
  std::function<void(int)> updateReplyAction;
  platform::tween::TweenPtr moveAniSequence;
  AliveToken m_Alive;
};

class ReplyCommentItem;

class ReplyCommentItemData : public LoopScrollItemData {
 public:
  ReplyCommentItemData(int dataIndex, int bookId, int commentId, Proto::InnerReplyCommentShow reply)
      : LoopScrollItemData(dataIndex), BookId(bookId), CommentId(commentId), ReplyCommentData(std::move(reply)) {}
  ~ReplyCommentItemData() override = default;
  int BookId = 0;
  int CommentId = 0;
  std::function<void()> RefreshReplyComment;
  std::function<void(ReplyCommentItem&, ReplyCommentItemData&)> DeleteReplyComment;
  Proto::InnerReplyCommentShow ReplyCommentData;
};

class ReplyCommentItem : public platform::scene::CloneableAs<ReplyCommentItem, CommentItemBase> {
 public:
  ReplyCommentItem() = default;
  ReplyCommentItem(const ReplyCommentItem& other) : CloneableAs(other) {}

  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void ConfirmDelete(const platform::UserData& userData) override;
  void ConfirmReport(const platform::UserData& userData) override;
  void OnReplyClick() override;
  virtual void ReplyClickStatistics() {}
  void OnSendComment(const std::string& text);
  // The server's answer to a reply sent from this row: the unsent text goes and the thread reloads.
  void OnReplyResponse(bool success, const std::shared_ptr<Proto::SCSetReplyCommentResponse>& answer,
                       const std::shared_ptr<ReplyCommentItemData>& record);

  const std::string& EditedComment() const { return editedComment; }
  const std::shared_ptr<ReplyCommentItemData>& Record() const { return replyCommentItemData; }

 protected:
  float ChromeHeight() const override { return 190.0F; }

  std::shared_ptr<ReplyCommentItemData> replyCommentItemData;
  std::string editedComment;
  bool m_ButtonsBound = false;
  AliveToken m_Alive;
};

// The answered player's name before a reply: "@" + name in pink, then the text, both escaped.
std::string ReplyShowText(const std::string& nickName, const std::string& content);

}  // namespace Quorvel
