/*
 * Fills recycled list rows with comments and replies and carries out what the player taps on them.
 * SetData hands a record to a row, binds the child widgets once, and InitComment paints the part
 * common to both kinds of row. Likes, dislikes, deletes and replies go to the server first; the
 * answer then changes the record and the row, provided the row still lives and, for row changes,
 * still shows that record. Two static slots let other pages plug in the profile view and the
 * replies view, and deleting a top-level comment also announces the changed count through a pooled
 * event.
 */
#include "home/CommentItems.h"

#include "home/PlayerHeadUIManager.h"
#if QUORVEL_DEBUG_TOOLS
#include "story/DebugSwitches.h"
#include "debug/TranslateTest.h"
#endif

#include "home/InputFieldForm.h"
#include "net/AchievementsWebRequests.h"
#include "net/CommentWebRequests.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/TextEffects.h"
#include "ui/TextUtility.h"
#include "ui/UIUtility.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Event.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"
#include "platform/tween/Punch.h"
#include "platform/text/RichText.h"

#include <algorithm>

namespace Quorvel {

namespace {

// The function-local static is built on first use, so a setter may run at any time, and all rows
// share the one opener. It starts empty, which callers must test before calling it.
std::function<void(int)>& ProfileOpenerSlot() {
  static std::function<void(int)> opener;
  return opener;
}

CommentsSearchItem::ReplyOpener& ReplyOpenerSlot() {
  static CommentsSearchItem::ReplyOpener opener;
  return opener;
}

// Without a player component the id is 0. InitComment accepts only author ids above 0, so in that
// case it marks no comment as the player's own.
int OwnUserId() {
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr ? player->PlayerData().UserId : 0;
}

// A reply counts as success only when transport, message and server result all agree. The
// has_common test matters because protobuf reads an unset sub-message as a default one, whose
// result would normally be 0 and so look like success.
bool Succeeded(bool success, const auto& answer) {
  return success && answer != nullptr && answer->has_common() && answer->common().result() == 0;
}

// Accepts null because a row layout may lack any of its optional parts; callers pass the result of
// a lookup straight in.
void SetActive(platform::scene::SceneObject* object, bool on) {
  if (object != nullptr) object->setActive(on);
}

// The object a widget port sits on.
template <class Widget>
platform::scene::SceneObject* ObjectOf(Widget* widget) {
  // The widget interface and the component are separate bases of one object, so only a dynamic
  // cast can cross from one to the other. A null widget, or one that is no component, gives null,
  // which SetActive accepts.
  auto* component = dynamic_cast<platform::scene::Component*>(widget);
  return component != nullptr ? &component->object() : nullptr;
}

}  // namespace

// ---- OnCommentsEventArgs ---------------------------------------------------------------------

platform::Ref<OnCommentsEventArgs> OnCommentsEventArgs::Create(int bookId, int commentsNum) {
  // A pooled event is a move-only handle, which the patch hook cannot pass: no hook here.
  auto args = platform::ReferencePool::acquire<OnCommentsEventArgs>();
  // Both fields must be written on each Create: Clear keeps the old values, so an object taken
  // from the pool may still carry those of its previous use.
  args->BookId = bookId;
  args->CommentsNum = commentsNum;
  return args;
}

void OnCommentsEventArgs::Clear() { QV_HOOK(this); }

// The number sent is a signed difference, not a total: deleting a comment with 4 replies sends -5.
// Without an event component nothing is taken from the pool and nothing is sent.
void FireCommentsChanged(int bookId, int change) {
  QV_HOOK(bookId, change);
  if (platform::EventComponent* events = GameEntry::Event())
    events->Fire(nullptr, OnCommentsEventArgs::Create(bookId, change));
}

// Name and text are escaped one by one before joining, because the colour tag around the name has
// to stay live markup. Escaping the joined string would show the tag as text. The result is ready
// for InitComment and must not be escaped again.
std::string ReplyShowText(const std::string& nickName, const std::string& content) {
  QV_HOOK(nickName, content);
  return "<color=#F8588C>@" + platform::text::escapeMarkup(nickName) + "</color> " +
         platform::text::escapeMarkup(content);
}

// ---- CommentItemBase ---------------------------------------------------------------------------

void CommentItemBase::SetProfileOpener(std::function<void(int)> opener) {
  // Replaces the opener for all rows at once; an empty function turns profile opening off again.
  QV_HOOK(opener);
  ProfileOpenerSlot() = std::move(opener);
}

void CommentItemBase::Bind() {
  QV_HOOK(this);
  // Bind is called from several entry points, so the flag keeps the lookups and, above all, the
  // click listeners to one registration per row. Copies start with the flag unset and therefore
  // bind to their own children.
  if (m_Bound) return;
  m_Bound = true;
  platform::scene::SceneObject& root = object();
  platform::scene::SceneObject* head = root.find("Head");
  if (head != nullptr) playerHeadUiManager = &head->getOrAddComponent<PlayerHeadUIManager>();
  shortPlayerName = root.find("Name");
  shortPlayerNameText = FormWidgets::LabelOf(shortPlayerName);
  overflowPlayerName = root.find("OverflowName");
  if (overflowPlayerName != nullptr) {
    overflowAnimation = overflowPlayerName->getComponent<UITextOverflowAnimation>();
    if (platform::scene::SceneObject* label = overflowPlayerName->find("Text"))
      overflowPlayerNameText = label->getComponent<platform::scene::Text>();
  }
  sendTimeText = FormWidgets::FindLabel(root, "Time");
  commentText = FormWidgets::FindLabel(root, "CommentText");
  m_OptionButton = root.find("Option");
  optionImage = FormWidgets::ImageOf(m_OptionButton);
  vipTransform = root.find("Vip");
  doneReadingTransform = root.find("DoneReading");
  if (platform::scene::SceneObject* content = root.find("Content")) mRichText = content->getComponent<platform::scene::Text>();
  // The listeners capture the row, not a record, and read its state at the time of the tap. One
  // registration thus serves each record the row shows later.
  if (IClickWidget* click = FormWidgets::ClickOf(m_OptionButton)) click->AddClickListener([this] { OnMoreClick(); });
  if (IClickWidget* click = FormWidgets::ClickOf(head)) click->AddClickListener([this] { OnPlayerInfoClick(); });
}

void CommentItemBase::InitComment(const Proto::InnerCommentUserInfo* userInfo, const std::string& createTime,
                                  const std::string& showText) {
  QV_HOOK(this, userInfo, createTime, showText);
  Bind();
  // -1 means no known author. It is set before the check so that the id of the previous record
  // cannot survive; OnMoreClick and OnPlayerInfoClick ignore taps while it is negative.
  userId = -1;
  if (userInfo != nullptr && userInfo->userid() > 0) {
    if (playerHeadUiManager != nullptr) playerHeadUiManager->Init(userInfo->avatar(), userInfo->userid(), userInfo->is_vip());
    // Names go into plain labels: markup in a name shows as typed. A name wider than its box
    // scrolls sideways instead.
    if (shortPlayerNameText != nullptr)
      UIExtension::SetTextWithEllipsis(shortPlayerNameText, shortPlayerName, userInfo->nick_name());
    ShowAuthorName(userInfo->nick_name());
    SetActive(doneReadingTransform, userInfo->is_read_book_finish());
    SetActive(vipTransform, userInfo->is_vip());
    userId = userInfo->userid();
    // Ownership decides the option icon here and later the dialog wording and the delete or report
    // branch, so it has to be set before any of them is used.
    isMine = userId == OwnUserId();
    if (optionImage != nullptr) optionImage->SetSprite(isMine ? deleteSprite : reportSprite);
    SetActive(m_OptionButton, true);
  } else {
    if (playerHeadUiManager != nullptr) playerHeadUiManager->Init({}, 0, false);
    SetActive(doneReadingTransform, false);
    SetActive(vipTransform, false);
    // A comment without a known author offers neither delete nor report.
    isMine = false;
    SetActive(m_OptionButton, false);
  }
  if (!createTime.empty() && sendTimeText != nullptr) sendTimeText->SetText(UIUtility::FormatCommentShowTime(createTime));
  // Outside Japanese and simplified Chinese, what the label's font cannot draw shows as "?", the
  // built-in emoji excepted.
  std::string shown = showText;
  PlayerComponent* player = GameEntry::Player();
  // With no player component the language counts as English, so the replacement of undrawable
  // characters applies.
  const platform::Language language = player != nullptr ? player->Settings().GetLanguage() : platform::Language::English;
  if (mRichText != nullptr && language != platform::Language::Japanese && language != platform::Language::ChineseSimplified)
    shown = TextUtility::RepleaseUnSuppertChar(*mRichText, showText, "?");
  // A translation shown for the comment this row showed before goes with it.
  cTranslateId = 0;
  // OnTranslated may have swapped the two labels for the previous comment, so the plain label is
  // hidden here and the rich-text one is switched on again below.
  SetActive(ObjectOf(commentText), false);
  if (mRichText != nullptr) {
    mRichText->setText(shown);
    mRichText->object().setActive(true);
  }
  AskTranslation(shown);
  // Has to come after the text is set, since the height is measured from the label's current
  // content.
  FitHeight();
}

// Relies on InitComment having set cTranslateId to 0 just before. Each early return leaves it at
// 0, so an answer still under way for the previous comment is refused by OnTranslated.
void CommentItemBase::AskTranslation(const std::string& shown) {
  QV_HOOK(this, shown);
#if QUORVEL_DEBUG_TOOLS
  // The debug translator shows the comment in Chinese (debug mode and auto-translate on only).
  platform::Application* app = platform::Application::current();
  if (shown.empty() || app == nullptr || !app->hasSession() ||
      !DebugSwitches::GetBool(app->settings(), DebugSwitch::InAppDebugMode) ||
      !DebugSwitches::GetBool(app->settings(), DebugSwitch::AutoTranslate))
    return;
  // The translator may answer after the row is destroyed. The weak pointer is tested before the
  // row is touched.
  std::weak_ptr<bool> alive = m_BaseAlive;
  cTranslateId = TranslateTest::Instance()->Translate(shown, [this, alive](bool success, int id, const std::string& result) {
    if (!alive.expired()) OnTranslated(success, id, result);
  });
#else
  (void)shown;
#endif
}

// Swaps the comment for its translation only if the id matches the latest request. If request 7
// was asked for one comment and the row then asked 8 for another, answer 7 is dropped and answer 8
// is shown.
void CommentItemBase::OnTranslated(bool success, int id, const std::string& result) {
  QV_HOOK(this, success, id, result);
  // An answer to an earlier request belongs to a comment the row no longer shows.
  if (!success || id == 0 || id != cTranslateId) return;
  if (mRichText != nullptr) mRichText->object().setActive(false);
  if (commentText != nullptr) commentText->SetText(result);
  SetActive(ObjectOf(commentText), true);
}

void CommentItemBase::ShowAuthorName(const std::string& name) {
  QV_HOOK(this, name);
  Bind();
  if (overflowPlayerNameText == nullptr || overflowAnimation == nullptr) return;  // a row without the scrolling name
  overflowPlayerNameText->setText(name);
  // The layout is rebuilt at once so that the box width compared below is current and not left
  // over from the name before.
  platform::layout::LayoutRebuilder::rebuildImmediate(*overflowPlayerName);
  // The comparison is strict: a name exactly as wide as its box stays in the short label. With a
  // box of 200, a width of 200 does not scroll and 201 does.
  const bool wider = overflowPlayerNameText->preferredWidth() > overflowPlayerName->rect().rect().width;
  SetActive(shortPlayerName, !wider);
  SetActive(overflowPlayerName, wider);
  if (wider) overflowAnimation->StartAnimation();
}

// The row height is the fixed part from ChromeHeight plus the text height, which is at least 40. A
// top-level row with text 96 high gets 200 + 96 = 296; a reply row with text 20 high gets 190 + 40
// = 230.
void CommentItemBase::FitHeight() {
  QV_HOOK(this);
  Bind();
  float textHeight = 40.0F;
  if (mRichText != nullptr) textHeight = std::max(textHeight, mRichText->preferredHeight());
  m_RowHeight = ChromeHeight() + textHeight;
  platform::scene::RectTransform& rect = object().rect();
  rect.sizeDelta = {rect.sizeDelta.x, m_RowHeight};
  // The height is stored both in the rectangle and in the layout element, so that a parent layout
  // that sizes its children by preferred height arrives at the same value.
  auto& element = object().getOrAddComponent<platform::layout::LayoutElement>();
  element.preferredHeightValue = m_RowHeight;
  platform::layout::LayoutRebuilder::rebuildImmediate(object());
}

void CommentItemBase::OnMoreClick() {
  QV_HOOK(this);
  if (userId < 0) return;
  OpenConfirmForm();
}

void CommentItemBase::OpenConfirmForm() {
  QV_HOOK(this);
  DialogParams dialog;
  dialog.SetMessage(UILocalization::GetString(isMine ? "CommentsForm.DeleteDetail" : "CommentsForm.ReportDetail"));
  dialog.SetConfirmText(UILocalization::GetString(isMine ? "CommentsForm.DeleteConfirm" : "CommentsForm.ReportOk"));
  dialog.SetCancelText(UILocalization::GetString("CommentsForm.InfoCancel"));
  dialog.Alignment = TextAnchor::MiddleCenter;
  // The dialog can stay open longer than the row exists, so the confirm callback tests this token
  // before it uses the row.
  std::weak_ptr<bool> alive = m_BaseAlive;
  const bool mine = isMine;
  dialog.OnClickConfirm = [this, alive, mine](const platform::UserData& data) {
    if (alive.expired()) return;
    if (mine) ConfirmDelete(data);
    else ConfirmReport(data);
  };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
  if (isMine) DeleteClickStatistics();
  else ReportClickStatistics();
}

// Taps on an unknown author or on the player's own head do nothing. For other authors the click is
// counted even while no opener is set.
void CommentItemBase::OnPlayerInfoClick() {
  QV_HOOK(this);
  if (userId < 0 || userId == OwnUserId()) return;
  if (ProfileOpenerSlot()) ProfileOpenerSlot()(userId);
  PlayerInfoClickStatistics();
}

// Static, so a delete answer can still show the toast when the row that asked is already gone.
void CommentItemBase::DeleteSuccess() {
  QV_HOOK();
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("CommentsForm.DeleteSuccess"));
}

void CommentItemBase::ReportSuccess() {
  QV_HOOK();
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("CommentsForm.ReportSuccess"));
}

// Empties the shared labels and makes the short name label the visible one again, since
// ShowAuthorName may have switched to the scrolling one. Bind comes first because the row may
// never have been filled.
void CommentItemBase::ClearShow() {
  QV_HOOK(this);
  Bind();
  if (playerHeadUiManager != nullptr) playerHeadUiManager->Init({}, 0, false);
  if (shortPlayerNameText != nullptr) shortPlayerNameText->SetText({});
  if (overflowPlayerNameText != nullptr) overflowPlayerNameText->setText({});
  SetActive(shortPlayerName, true);
  SetActive(overflowPlayerName, false);
  SetActive(vipTransform, false);
  if (sendTimeText != nullptr) sendTimeText->SetText({});
  if (mRichText != nullptr) mRichText->setText({});
}

// ---- CommentsSearchItem ------------------------------------------------------------------------

void CommentsSearchItem::SetReplyOpener(ReplyOpener opener) {
  // Until an opener is set, tapping reply on a row outside reply mode only counts the click.
  QV_HOOK(opener);
  ReplyOpenerSlot() = std::move(opener);
}

void CommentsSearchItem::BindButtons() {
  QV_HOOK(this);
  // This flag is separate from the one in Bind: the base class binds the shared parts and this
  // method the buttons, and either may run first.
  if (m_ButtonsBound) return;
  m_ButtonsBound = true;
  platform::scene::SceneObject& root = object();
  goodRectTr = root.find("Good");
  goodImage = FormWidgets::FindImage(root, "Good/Icon");
  goodText = FormWidgets::FindLabel(root, "Good/Count");
  badRectTr = root.find("Bad");
  badImage = FormWidgets::FindImage(root, "Bad/Icon");
  badText = FormWidgets::FindLabel(root, "Bad/Count");
  platform::scene::SceneObject* reply = root.find("Reply");
  replyText = FormWidgets::FindLabel(root, "Reply/Count");
  if (IClickWidget* good = FormWidgets::ClickOf(goodRectTr)) good->AddClickListener([this] { SetCommentLike(); });
  if (IClickWidget* bad = FormWidgets::ClickOf(badRectTr)) bad->AddClickListener([this] { SetCommentDislike(); });
  if (IClickWidget* click = FormWidgets::ClickOf(reply)) click->AddClickListener([this] { OnReplyClick(); });
}

void CommentsSearchItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  BindButtons();
  // The cast gives null for empty data or for a record of another type. The row then has no
  // record, and the like, dislike, delete and report handlers return at once.
  commentsSearchItemData = std::dynamic_pointer_cast<CommentsSearchItemData>(data);
  if (commentsSearchItemData == nullptr) return;
  const Proto::InnerComment& comment = commentsSearchItemData->CommentData;
  // InitComment expects finished markup, so the raw content is escaped here. A missing author is
  // passed as null, which hides the option button.
  InitComment(comment.has_user_info() ? &comment.user_info() : nullptr, comment.create_time(),
              platform::text::escapeMarkup(comment.content()));
  // With update false these calls only paint what the record says. With true, merely scrolling a
  // liked comment back into view would add another like to its count.
  SetGoodCommentStatus(comment.is_good(), false);
  SetBadCommentStatus(comment.is_bad(), false);
  UpdateReplyNum(comment.reply_num());
}

// Paints the like button and, with update true, first writes the new state into the record, so it
// is still there when a row is bound to that record again. A count of 9 becomes 10 when enabled; a
// count of 0 stays 0 when disabled.
void CommentsSearchItem::SetGoodCommentStatus(bool enable, bool update) {
  QV_HOOK(this, enable, update);
  if (commentsSearchItemData == nullptr) return;
  Proto::InnerComment& comment = commentsSearchItemData->CommentData;
  BindButtons();
  if (goodImage != nullptr) goodImage->SetSprite(enable ? goodSprite : normalGoodSprite);
  if (update) {
    comment.set_good_num(std::max(0, comment.good_num() + (enable ? 1 : -1)));
    comment.set_is_good(enable);
  }
  if (goodText != nullptr) {
    goodText->SetText(UIUtility::FormattingNum(comment.good_num(), false));
    goodText->SetColor(enable ? setCommentColor : normalCommentColor);
  }
}

// The dislike counterpart of SetGoodCommentStatus: the record changes before the label is written,
// so the label shows the new count, and the count never drops below 0.
void CommentsSearchItem::SetBadCommentStatus(bool enable, bool update) {
  QV_HOOK(this, enable, update);
  if (commentsSearchItemData == nullptr) return;
  Proto::InnerComment& comment = commentsSearchItemData->CommentData;
  BindButtons();
  if (badImage != nullptr) badImage->SetSprite(enable ? badSprite : normalBadSprite);
  if (update) {
    comment.set_bad_num(std::max(0, comment.bad_num() + (enable ? 1 : -1)));
    comment.set_is_bad(enable);
  }
  if (badText != nullptr) {
    badText->SetText(UIUtility::FormattingNum(comment.bad_num(), false));
    badText->SetColor(enable ? setCommentColor : normalCommentColor);
  }
}

// Shows the count but does not store it; callers that change it write it to the record first. In
// reply mode the count is also passed on, and because SetData ends here, merely binding the row
// passes it on too.
void CommentsSearchItem::UpdateReplyNum(int count) {
  QV_HOOK(this, count);
  if (isReplyComment && updateReplyAction) updateReplyAction(count);
  BindButtons();
  if (replyText != nullptr) replyText->SetText(UIUtility::FormattingNum(count, false));
}

void CommentsSearchItem::SetCommentLike() {
  QV_HOOK(this);
  if (commentsSearchItemData == nullptr) return;
  const Proto::InnerComment& comment = commentsSearchItemData->CommentData;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // The request holds the record it was sent for. Holding it also keeps its address from being
  // reused, so comparing the pointers later tells reliably whether the row has moved on to another
  // comment.
  auto record = commentsSearchItemData;
  WebRequestHelper::Create<SetGoodCommentWebRequest>()->Request(
      [this, alive, record](bool success, const std::shared_ptr<Proto::SCSetGoodCommentResponse>& answer,
                            const std::string&) {
        // The token is tested first because reading the row's current record is only allowed while
        // the row exists. The second test drops the answer if the row has since been recycled.
        if (alive.expired() || record != commentsSearchItemData) return;
        if (!Succeeded(success, answer)) {
          UIExtension::OpenToast(GameEntry::UI(), std::string("SetGoodComment fail"));
          return;
        }
        OnGoodClick();
        // Read after OnGoodClick has flipped the flag, so it is true only when a like was given.
        // Taking a like back plays no animation and reports no task progress.
        if (record->CommentData.is_good()) {
          SetGoodCommentAni();
          ReportTaskRewardsWebRequest::ReportTask(TaskType::LIKE_COMMENT, 1, nullptr);
        }
      },
      comment.book_id(), comment.id());
}

// Follows the same path as SetCommentLike, with the state flipped only after the server accepts,
// but a dislike reports no task.
void CommentsSearchItem::SetCommentDislike() {
  QV_HOOK(this);
  if (commentsSearchItemData == nullptr) return;
  const Proto::InnerComment& comment = commentsSearchItemData->CommentData;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto record = commentsSearchItemData;
  WebRequestHelper::Create<SetBadCommentWebRequest>()->Request(
      [this, alive, record](bool success, const std::shared_ptr<Proto::SCSetBadCommentResponse>& answer,
                            const std::string&) {
        if (alive.expired() || record != commentsSearchItemData) return;
        if (!Succeeded(success, answer)) {
          UIExtension::OpenToast(GameEntry::UI(), std::string("SetBadComment fail"));
          return;
        }
        OnBadClick();
        if (record->CommentData.is_bad()) SetBadCommentAni();
      },
      comment.book_id(), comment.id());
}

void CommentsSearchItem::SetGoodCommentAni() {
  QV_HOOK(this);
  PunchButton(goodRectTr, {0.0F, 20.0F});
}

void CommentsSearchItem::SetBadCommentAni() {
  QV_HOOK(this);
  PunchButton(badRectTr, {0.0F, -20.0F});
}

void CommentsSearchItem::PunchButton(platform::scene::SceneObject* button, platform::scene::Vec2 punch) {
  QV_HOOK(this, button, punch);
  // A punch still running ends at once, so the button starts from where it rests.
  if (moveAniSequence != nullptr && moveAniSequence->isActive()) moveAniSequence->complete();
  // Dropped before the checks, so that no finished animation is held when a new one cannot start.
  moveAniSequence = nullptr;
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession() || button == nullptr) return;
  moveAniSequence = platform::tween::punchAnchorPos(app->tweens(), *button, punch, 0.5, 1, 1.0F);
}

// Flips the like in the local record without asking the server, so SetCommentLike calls it after
// success and OnReplyClick can hand it out as a callback. A comment is never left both liked and
// disliked by it: with 3 likes and 2 dislikes, one of them the player's, it ends with 4 and 1.
void CommentsSearchItem::OnGoodClick() {
  QV_HOOK(this);
  if (commentsSearchItemData == nullptr) return;
  if (isReplyComment && onGoodClickAction) onGoodClickAction();
  const Proto::InnerComment& comment = commentsSearchItemData->CommentData;
  if (comment.is_bad()) SetBadCommentStatus(false, true);
  SetGoodCommentStatus(!comment.is_good(), true);
  StatisticsSDKManager::Instance()->ClickCommentItemButton("favor", comment.book_id());
}

// Mirrors OnGoodClick: an existing like is withdrawn before the dislike is flipped. Starting from
// 4 likes, one of them the player's, and 1 dislike, it ends with 3 and 2.
void CommentsSearchItem::OnBadClick() {
  QV_HOOK(this);
  if (commentsSearchItemData == nullptr) return;
  if (isReplyComment && onBadClickAction) onBadClickAction();
  const Proto::InnerComment& comment = commentsSearchItemData->CommentData;
  if (comment.is_good()) SetGoodCommentStatus(false, true);
  SetBadCommentStatus(!comment.is_bad(), true);
  StatisticsSDKManager::Instance()->ClickCommentItemButton("diss", comment.book_id());
}

void CommentsSearchItem::ConfirmDelete(const platform::UserData&) {
  QV_HOOK(this);
  if (commentsSearchItemData == nullptr) return;
  auto record = commentsSearchItemData;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  WebRequestHelper::Create<DeleteCommentWebRequest>()->Request(
      [this, alive, record](bool success, const std::shared_ptr<Proto::SCDelCommentResponse>& answer,
                            const std::string&) {
        // A refused or failed delete leaves the row as it was.
        if (!Succeeded(success, answer)) return;
        DeleteSuccess();
        // Book id and count are copied before the callbacks run, since those may change the record
        // or remove the row. The count is the comment itself plus its replies: 4 replies give 5.
        const int bookId = record->CommentData.book_id();
        const int gone = record->CommentData.reply_num() + 1;
        // Only the row callbacks need a living row that still shows this record. The toast and the
        // count event follow a successful delete in any case.
        if (!alive.expired() && record == commentsSearchItemData) {
          // In reply mode the owner that set the callbacks handles the removal; otherwise the
          // record's own DeleteAction does.
          if (isReplyComment) {
            if (deleteAction) deleteAction();
          } else {
            OnFirstCommentDelete();
          }
        }
        FireCommentsChanged(bookId, -gone);
      },
      commentsSearchItemData->CommentData.book_id(), commentsSearchItemData->CommentData.id());
}

void CommentsSearchItem::OnFirstCommentDelete() {
  QV_HOOK(this);
  if (commentsSearchItemData != nullptr && commentsSearchItemData->DeleteAction) {
    // The local copy keeps the record alive during the callback, even if the callback gives this
    // row another record or none.
    auto record = commentsSearchItemData;
    record->DeleteAction(*this, *record);
  }
}

void CommentsSearchItem::ConfirmReport(const platform::UserData&) {
  QV_HOOK(this);
  if (commentsSearchItemData == nullptr) return;
  // The callback captures nothing: the toast is static, so the answer needs neither the row nor
  // the record.
  WebRequestHelper::Create<SetCommentComplainWebRequest>()->Request(
      [](bool success, const std::shared_ptr<Proto::SCSetCommentComplainResponse>& answer, const std::string&) {
        if (Succeeded(success, answer)) ReportSuccess();
      },
      commentsSearchItemData->CommentData.id());
}

void CommentsSearchItem::OnReplyClick() {
  QV_HOOK(this);
  if (commentsSearchItemData != nullptr)
    StatisticsSDKManager::Instance()->ClickCommentItemButton("reply", commentsSearchItemData->CommentData.book_id());
  // In reply mode the replies are already open, so the tap goes to the owner's action and never
  // reaches the opener.
  if (isReplyComment) {
    if (replyAction) replyAction();
    return;
  }
  if (commentsSearchItemData == nullptr || !ReplyOpenerSlot()) return;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto record = commentsSearchItemData;
  // The wall row follows what happens to its comment in the replies form, while it still shows it.
  const auto guard = [this, alive, record](auto action) {
    return [this, alive, record, action](auto... args) {
      if (!alive.expired() && record == commentsSearchItemData) (this->*action)(args...);
    };
  };
  ReplyOpenerSlot()(record->CommentData.book_id(), record->CommentData.id(), guard(&CommentsSearchItem::OnGoodClick),
                    guard(&CommentsSearchItem::OnBadClick),
                    std::function<void(int)>([this, alive, record](int count) {
                      if (alive.expired() || record != commentsSearchItemData) return;
                      // The count is stored before it is shown, because UpdateReplyNum does not
                      // store it. A later SetData or the total in ConfirmDelete would otherwise
                      // use the old number.
                      record->CommentData.set_reply_num(count);
                      UpdateReplyNum(count);
                    }),
                    guard(&CommentsSearchItem::OnFirstCommentDelete));
}

// Puts the row into reply mode, in which likes, dislikes, deletes, reply taps and count changes
// are passed to these callbacks. Any of them may be empty, as each is tested before use. Set them
// before SetData if the first count should be passed on as well.
void CommentsSearchItem::SetReplyCommentStatus(std::function<void()> deleteAction_, std::function<void()> replyAction_,
                                               std::function<void()> onGoodClickAction_,
                                               std::function<void()> onBadClickAction_,
                                               std::function<void(int)> updateReplyAction_) {
  QV_HOOK(this, deleteAction_, replyAction_, onGoodClickAction_, onBadClickAction_, updateReplyAction_);
  isReplyComment = true;
  deleteAction = std::move(deleteAction_);
  replyAction = std::move(replyAction_);
  onGoodClickAction = std::move(onGoodClickAction_);
  onBadClickAction = std::move(onBadClickAction_);
  updateReplyAction = std::move(updateReplyAction_);
}

// Accounts for one removed reply: 3 becomes 2, and 0 stays 0. UpdateReplyNum then shows the new
// count and, in reply mode, passes it on.
void CommentsSearchItem::DeleteReplyComment() {
  QV_HOOK(this);
  if (commentsSearchItemData == nullptr) return;
  Proto::InnerComment& comment = commentsSearchItemData->CommentData;
  comment.set_reply_num(std::max(0, comment.reply_num() - 1));
  UpdateReplyNum(comment.reply_num());
}

// Adds the buttons to the base cleanup: both icons return to their unselected sprite, and the
// counts are emptied and get the normal colour. The record itself is left untouched.
void CommentsSearchItem::ClearShow() {
  QV_HOOK(this);
  CommentItemBase::ClearShow();
  BindButtons();
  if (goodImage != nullptr) goodImage->SetSprite(normalGoodSprite);
  if (badImage != nullptr) badImage->SetSprite(normalBadSprite);
  for (ILabelWidget* count : {goodText, badText}) {
    if (count == nullptr) continue;
    count->SetText({});
    count->SetColor(normalCommentColor);
  }
  if (replyText != nullptr) replyText->SetText({});
}

// ---- ReplyCommentItem --------------------------------------------------------------------------

void ReplyCommentItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  // The reply button is bound once per row; a second listener would open the input form twice on
  // one tap.
  if (!m_ButtonsBound) {
    m_ButtonsBound = true;
    if (IClickWidget* reply = FormWidgets::FindClick(object(), "Reply")) reply->AddClickListener([this] { OnReplyClick(); });
  }
  replyCommentItemData = std::dynamic_pointer_cast<ReplyCommentItemData>(data);
  // The draft belongs to the reply shown before. Binding drops it, even when the same record is
  // bound again.
  editedComment.clear();
  if (replyCommentItemData == nullptr) return;
  const Proto::InnerReplyCommentShow& reply = replyCommentItemData->ReplyCommentData;
  // Two users are involved: comment_user_info wrote this reply and supplies head and name, while
  // reply_user_info is the one being answered and appears as the pink name before the text.
  InitComment(reply.has_comment_user_info() ? &reply.comment_user_info() : nullptr, reply.create_time(),
              ReplyShowText(reply.reply_user_info().nick_name(), reply.content()));
  isMine = reply.comment_user_info().userid() == OwnUserId();
}

void ReplyCommentItem::OnReplyClick() {
  QV_HOOK(this);
  if (replyCommentItemData == nullptr) return;
  const std::string& author = replyCommentItemData->ReplyCommentData.comment_user_info().nick_name();
  InputFieldFormParams params;
  // A draft kept from an earlier opening is offered again; otherwise the text starts with the
  // author's name, for example "@Ann " with a trailing space.
  params.ShowText = editedComment.empty() ? "@" + author + " " : editedComment;
  params.InputMaxCount = 1000;
  params.SupportEmoji = true;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto record = replyCommentItemData;
  // Each edit is saved as the draft, so closing the form without sending loses nothing while the
  // row keeps this record.
  params.InputUpdate = [this, alive, record](const std::string& text) {
    if (!alive.expired() && record == replyCommentItemData) editedComment = text;
  };
  params.InputConfirm = [this, alive, record](const std::string& text) {
    if (!alive.expired() && record == replyCommentItemData) OnSendComment(text);
  };
  InputFieldForm::OpenForm(std::move(params));
  ReplyClickStatistics();
}

// The text is cut down in steps before it is sent: the name that OnReplyClick put in front is
// handed to RemoveFirstName, then FormatComment runs. The blank test comes last, so a text that
// has only spaces or line breaks left is not sent.
void ReplyCommentItem::OnSendComment(const std::string& text) {
  QV_HOOK(this, text);
  if (text.empty() || replyCommentItemData == nullptr) return;
  const Proto::InnerReplyCommentShow& reply = replyCommentItemData->ReplyCommentData;
  const std::string body = UIUtility::RemoveFirstName(text, reply.comment_user_info().nick_name());
  const std::string formatted = TextUtility::FormatComment(body);
  if (formatted.find_first_not_of(" \t\r\n") == std::string::npos) {
    platform::log::info("input comment is empty!");
    return;
  }
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto record = replyCommentItemData;
  WebRequestHelper::Create<ReplyCommentWebRequest>()->Request(
      [this, alive, record](bool success, const std::shared_ptr<Proto::SCSetReplyCommentResponse>& answer,
                            const std::string&) {
        // Without the row only the captured record may be used. It still carries the refresh
        // callback, so the new reply can appear in the thread.
        if (alive.expired()) {
          // The row is gone; the thread still takes the new answer.
          if (Succeeded(success, answer) && record->RefreshReplyComment) record->RefreshReplyComment();
          return;
        }
        OnReplyResponse(success, answer, record);
      },
      record->BookId, reply.reply_comment_id(), false, formatted);
}

// Takes the record the reply was sent for, which may no longer be the one shown. The refresh goes
// to that record, while the draft is cleared only if the row still shows it. After a failure the
// draft stays for another try.
void ReplyCommentItem::OnReplyResponse(bool success, const std::shared_ptr<Proto::SCSetReplyCommentResponse>& answer,
                                       const std::shared_ptr<ReplyCommentItemData>& record) {
  QV_HOOK(this, success, answer, record);
  if (!Succeeded(success, answer) || record == nullptr) return;
  if (record == replyCommentItemData) editedComment.clear();
  if (record->RefreshReplyComment) record->RefreshReplyComment();
}

// The toast follows each successful delete, but DeleteReplyComment receives the row itself and
// therefore runs only while the row exists and still shows this reply.
void ReplyCommentItem::ConfirmDelete(const platform::UserData&) {
  QV_HOOK(this);
  if (replyCommentItemData == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto record = replyCommentItemData;
  WebRequestHelper::Create<DeleteReplyCommentWebRequest>()->Request(
      [this, alive, record](bool success, const std::shared_ptr<Proto::SCDelReplyCommentResponse>& answer,
                            const std::string&) {
        if (!Succeeded(success, answer)) return;
        DeleteSuccess();
        if (!alive.expired() && record == replyCommentItemData && record->DeleteReplyComment)
          record->DeleteReplyComment(*this, *record);
      },
      record->BookId, record->ReplyCommentData.reply_comment_id());
}

// As with top-level comments, the report needs only the id when it is sent, and its answer uses
// nothing of the row.
void ReplyCommentItem::ConfirmReport(const platform::UserData&) {
  QV_HOOK(this);
  if (replyCommentItemData == nullptr) return;
  WebRequestHelper::Create<SetReplyCommentComplainWebRequest>()->Request(
      [](bool success, const std::shared_ptr<Proto::SCSetReplyCommentComplainResponse>& answer, const std::string&) {
        if (Succeeded(success, answer)) ReportSuccess();
      },
      replyCommentItemData->ReplyCommentData.reply_comment_id());
}

}  // namespace Quorvel
