// The end of a chapter: its report to the server, the pages that follow it (new cards, the
// rewards, the rating ask, crowdfunding, the limited offer) and the way on to the next chapter.
#include "story/Chat.h"

#include "shell/Constant.h"

#include "net/AchievementsWebRequests.h"
#include "net/ChapterWebRequests.h"
#include "net/ReadingReportWebRequests.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "shell/GameEntry.h"
#include "services/StatisticsSDKManager.h"
#include "story/BookDataComponent.h"
#include "story/ReadingFormParams.h"
#include "story/ReadingEvents.h"
#include "story/ReadingProcedure.h"
#include "story/StoryServices.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Resource.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"

#include <cmath>

namespace Quorvel {

namespace {

constexpr int kGuideUserRatingFormId = 186;

// Whether a form of the table can be opened in this build (its layout is in the package).
bool FormAvailableInPackage(int uiFormId) {
  // An id with no asset name and an asset that the resource component does not have both answer
  // false. Callers then pass over the page and go on with the chain.
  const std::optional<std::string> asset = UIExtension::GetUIAssetName(GameEntry::UI(), uiFormId);
  platform::ResourceComponent* resources = GameEntry::Resource();
  return asset.has_value() && resources != nullptr && resources->hasAsset(*asset);
}

}  // namespace

// First link of the chapter-end chain. It is also the retry action of the network error dialog, so
// it has to stand being run again: on a second pass HasSetting is false and only the upload and
// the request are repeated.
void Chat::OnChapterEnd() {
  QV_HOOK(this);
  if (PlayerComponent* player = GameEntry::Player(); player != nullptr && player->HasSetting(Constant::ChapterIsReadingBookId_Key)) {
    player->RemoveSetting(Constant::ChapterIsReadingBookId_Key);
  }
  // The upload's answer can come after this controller is gone. The weak token is tested before
  // anything reached through this is touched, and the later callbacks of the chain that capture
  // this do the same.
  std::weak_ptr<bool> alive = m_Alive;
  // The end is requested only once the queue reports true, so the step and choice reports queued
  // earlier go ahead of the chapter end.
  CheckUpdateAll([this, alive](bool drained) {
    if (!alive.expired() && drained) RequestEnd();
  });
}

void Chat::RequestEnd() {
  QV_HOOK(this);
  const BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) return;
  // Opened after the null check, so the early return leaves no loading form behind. From here each
  // answer has to close it.
  LoadingPauseForm::OpenForm();
  // The shared pointer keeps the step of this request alive until the answer, even if
  // m_CurChatData moves on meanwhile.
  const ChatDataPtr step = m_CurChatData;
  std::weak_ptr<bool> alive = m_Alive;
  auto* request = WebRequestHelper::Create<GetChapterCompleteDataWebRequest>();
  request->Request(
      [this, alive, step](bool ok, const std::shared_ptr<Proto::SCRecordChapterEnd>& answer, const std::string& error) {
        if (alive.expired()) {
          // The loading form does not belong to the controller, so it is closed even when the
          // controller no longer exists. In the other case OnChapterEndResponse closes it.
          LoadingPauseForm::CloseForm();
          return;
        }
        OnChapterEndResponse(ok, answer, error, step);
      },
      book->CurrentStoryId(), book->CurrentChapterId(), step != nullptr && step->chat ? step->chat->Id() : 0);
}

// Takes over the server's answer: balance, rewards, tasks and statistics first, then the pages.
// Both failure exits come before any of this state is changed, so a retry starts from the same bag
// and reward list.
void Chat::OnChapterEndResponse(bool success, const std::shared_ptr<Proto::SCRecordChapterEnd>& answer,
                                const std::string& error, const ChatDataPtr& step) {
  QV_HOOK(this, success, answer, error, step);
  LoadingPauseForm::CloseForm();
  // A failed request, an absent message and a message without a result code are treated alike. The
  // retry begins at OnChapterEnd, so the upload queue is checked again before the end is
  // requested.
  if (!success || answer == nullptr || !resultOf(*answer)) {
    platform::log::warning("The chapter end was not recorded: " + error);
    ShowNetErrorBackHomeDialog([this] { BackHome(); }, [this] { OnChapterEnd(); });
    return;
  }
  // Here the server did answer, with a result other than 0. The dialog gets an empty retry action
  // and only the way home.
  if (*resultOf(*answer) != 0) {
    ShowNetErrorBackHomeDialog([this] { BackHome(); }, {});
    return;
  }
  // Kept as a copy because later links still read it: AfterCards takes the video key and
  // CheckShowRaised the flag for a finished book.
  _sCRecordChapterEnd = *answer;
  StoryServices::Current().CheckTask(ReadingTaskCondition::CompleteChapter);
  if (answer->book_read_finish() == 1) StoryServices::Current().CheckTask(ReadingTaskCondition::CompleteBook);
  BookDataComponent* book = GameEntry::BookData();
  m_ChapterEndRewards.clear();
  int heldStars = 0;
  if (PlayerComponent* player = GameEntry::Player(); player != nullptr && answer->has_user_balance()) {
    PlayerComponent::BagInfo& bag = player->BagInfoData();
    // The old star count must be read before SetStar overwrites it, since the star reward is
    // worked out from the difference. The three balances are totals that replace the bag's values
    // and are not added to them.
    heldStars = bag.Star();
    bag.SetDiamond(answer->user_balance().diamond());
    bag.SetStar(answer->user_balance().stars());
    bag.SetTicket(answer->user_balance().ticket());
  }
  // Diamonds and tickets arrive as amounts won, but stars only as a new total. With 120 stars held
  // and 150 in the answer, the entry below becomes 1001 with 30; an unchanged or lower total adds
  // no entry.
  if (answer->rewards_diamond() > 0) m_ChapterEndRewards.push_back({1002, answer->rewards_diamond()});
  if (answer->rewards_ticket() > 0) m_ChapterEndRewards.push_back({1003, answer->rewards_ticket()});
  if (answer->has_user_balance() && answer->user_balance().stars() > 0 && answer->user_balance().stars() - heldStars > 0)
    m_ChapterEndRewards.push_back({1001, answer->user_balance().stars() - heldStars});
  if (book != nullptr) {
    StatisticsSDKManager::Instance()->FacebookStatistic_ReadChapterFinished(book->CurrentStoryId(), book->CurrentChapterId());
    StatisticsSDKManager::Instance()->FacebookStatistic_ReadChapterEnd(book->CurrentStoryId(), book->CurrentChapterId());
  }
  if (procedureMain != nullptr && book != nullptr) procedureMain->SetNextStory(book->CurrentStoryId());
  ReportTaskRewardsWebRequest::ReportTask(TaskType::COMPLETE_CHAPTER, 1, {});
  // The last chapter of a book that is complete finishes the book.
  if (book != nullptr && ChatUtility::GetChapterNum(book->CurrentChapterId()) == book->ChapterTotalNum &&
      book->BookUpdateStatus == 1) {
    // This test goes by the local chapter number and the book's update status, while the
    // CompleteBook check above goes by the server's book_read_finish. One can therefore hold
    // without the other.
    ReportTaskRewardsWebRequest::ReportTask(TaskType::COMPLETE_BOOK, 1, {});
  }
  std::weak_ptr<bool> alive = m_Alive;
  CardComponent* cards = GameEntry::Card();
  if (cards != nullptr && book != nullptr) {
    // The chain waits for this answer. AfterCards must run once on whichever path is taken: from
    // the card page's callback if ShowNewCards returns true, otherwise directly below. An
    // unanswered request or an empty card list goes straight on.
    cards->CheckGetNewCard(book->CurrentStoryId(), book->CurrentChapterId(),
                           [this, alive](bool answered, int bookId, const std::vector<int>& cardIds) {
                             if (alive.expired()) return;
                             // Cards won in the chapter are shown before the chapter end goes on.
                             if (answered && !cardIds.empty() &&
                                 FormAvailableInPackage(static_cast<int>(UIFormId::GetNewCardForm)) &&
                                 StoryServices::Current().ShowNewCards(bookId, cardIds, [this, alive] {
                                   if (!alive.expired()) AfterCards();
                                 }))
                               return;
                             AfterCards();
                           });
  } else {
    AfterCards();
  }
}

void Chat::AfterCards() {
  QV_HOOK(this);
  // The procedure hears of the chapter end before the end page is tried, so it is told even when
  // that page is not shown.
  if (procedureMain != nullptr) procedureMain->ChapterEnd();
  // The end page is shown only for an answer with a video key. Without one the chain skips the
  // page, and with it the reward list that is passed to it.
  const std::string videoKey = _sCRecordChapterEnd ? _sCRecordChapterEnd->video_key() : std::string();
  if (!videoKey.empty() && FormAvailableInPackage(static_cast<int>(UIFormId::ChapterEndForm))) {
    std::weak_ptr<bool> alive = m_Alive;
    const BookDataComponent* book = GameEntry::BookData();
    const RoleInfoPtr lead = m_CurChatData != nullptr ? m_CurChatData->LeadingRoleData : nullptr;
    ChapterEndParams params = ChapterEndParams::Create(book != nullptr ? book->CurrentChapterId() : 0, lead,
                                                       m_ChapterEndRewards, videoKey, [this, alive] {
                                                         if (!alive.expired()) OnChapterEndFormClose();
                                                       });
    // When the form opens, its callback carries the chain on, so the method must return here.
    // Falling through as well would run the next link twice.
    if (UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChapterEndForm, platform::UserData(std::move(params)))) {
      return;
    }
  }
  OnChapterEndFormClose();
}

// Reached both from the end page's callback and directly when that page was skipped.
void Chat::OnChapterEndFormClose() {
  QV_HOOK(this);
  CheckShowGuideUserRatingUIForm();
}

void Chat::CheckShowGuideUserRatingUIForm() {
  QV_HOOK(this);
  // The chain goes on when the guide closes; straight away when it is not due or cannot open.
  const BookDataComponent* book = GameEntry::BookData();
  // Without book data the guide counts as not due, and the chain moves on to crowdfunding.
  const bool due = book != nullptr && StoryServices::Current().IsUserRatingGuideDue(book->CurrentChapterId());
  if (due && FormAvailableInPackage(kGuideUserRatingFormId)) {
    std::weak_ptr<bool> alive = m_Alive;
    const std::function<void()> onClose = [this, alive] {
      if (!alive.expired()) CheckShowRaised();
    };
    if (UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GuideUserRatingUIForm, platform::UserData(onClose))) {
      return;
    }
  }
  CheckShowRaised();
}

void Chat::CheckShowRaised() {
  QV_HOOK(this);
  const BookDataComponent* book = GameEntry::BookData();
  // Crowdfunding is asked for only in text-chat mode while the book is raising. The chapter id
  // must leave 10 when divided by 1000, so 75010 qualifies and 75011 leaves 11 and does not, or
  // the server must have marked the book as read to its end.
  const bool due = book != nullptr && book->IsTextChatMode() && book->GetRaiseType() == RaiseType::Raising &&
                   (book->CurrentChapterId() % 1000 == 10 ||
                    (_sCRecordChapterEnd && _sCRecordChapterEnd->book_read_finish() == 1));
  if (due && FormAvailableInPackage(static_cast<int>(UIFormId::RaiseForm))) {
    std::weak_ptr<bool> alive = m_Alive;
    // The book pointer needs no new check because due is true only when it is not null.
    RaiseFormParams params{book->CurrentStoryId(), book->CurrentStoryName(), nullptr, [this, alive] {
                             if (!alive.expired()) CheckShowLimitDiscount();
                           }};
    if (UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RaiseForm, platform::UserData(std::move(params)))) {
      return;
    }
  }
  CheckShowLimitDiscount();
}

void Chat::CheckShowLimitDiscount() {
  QV_HOOK(this);
  const BookDataComponent* book = GameEntry::BookData();
  std::weak_ptr<bool> alive = m_Alive;
  // A true result means the offer has taken over and will call back to go on. A false one, or
  // missing book data, leads to the next chapter at once.
  if (book != nullptr && StoryServices::Current().ShowLimitDiscountAtChapterEnd(book->CurrentStoryId(), [this, alive] {
        if (!alive.expired()) CheckNextChapter();
      }))
    return;
  CheckNextChapter();
}

void Chat::CheckNextChapter() {
  QV_HOOK(this);
  const BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  auto* request = WebRequestHelper::Create<GetBookChapterDisplayInfoWebRequest>();
  // Asks the server which chapter the reader is at now. The answer decides in OnGetNextChapterData
  // between the next-chapter page and the finished-book page.
  request->Request(
      [this, alive](bool ok, const std::shared_ptr<Proto::SCBookPoint>& answer, const std::string& error) {
        if (!alive.expired()) OnGetNextChapterData(ok, answer, error);
      },
      book->CurrentStoryId(), true);
}

void Chat::OnGetNextChapterData(bool success, const std::shared_ptr<Proto::SCBookPoint>& answer, const std::string& error) {
  QV_HOOK(this, success, answer, error);
  const BookDataComponent* book = GameEntry::BookData();
  // There is no retry at this point: the chapter end is already recorded, so a failed answer just
  // ends the reading.
  if (!success || answer == nullptr || resultOf(*answer) != 0 || book == nullptr) {
    if (procedureMain != nullptr) procedureMain->GameOver();
    return;
  }
  // The page callbacks below capture this pointer and not the controller, so they need no alive
  // token. The procedure itself has to outlive the page.
  ReadingProcedure* procedure = procedureMain;
  // Only the id directly after the current one counts as a next chapter. At 12005 an answer of
  // 12006 opens the next-chapter page; 12005 again, or an id further on, leads to the
  // finished-book page.
  if (answer->chapter_id() == book->CurrentChapterId() + 1) {
    NextChapterFormParams params{std::make_shared<Proto::SCBookPoint>(*answer), [procedure] {
                                   if (procedure != nullptr) procedure->GameOver();
                                 }};
    if (UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::NextChapterForm, platform::UserData(std::move(params)))) {
      return;
    }
  } else {
    const int bookId = book->CurrentStoryId();
    // The flag passed by the page is ignored. BookFinish has to come before GameOver, which ends
    // the reading.
    BookFinishedRecommendFormParams params{bookId, [procedure, bookId](bool) {
                                             if (procedure == nullptr) return;
                                             procedure->BookFinish();
                                             StatisticsSDKManager::Instance()->ClickBtnStatistics(
                                                 "last_page_book", "read_complete", {}, -1, bookId);
                                             StatisticsSDKManager::Instance()->FacebookStatistic_ReadBookreadbookComplete(bookId);
                                             procedure->GameOver();
                                           }};
    if (UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BookFinishedRecommendForm,
                                platform::UserData(std::move(params)))) {
      return;
    }
    // The page did not open, so its callback will not run. The book is marked finished here
    // instead, and GameOver follows below.
    if (procedure != nullptr) procedure->BookFinish();
  }
  // A page that cannot open leaves the reader at home, where the book's details lead on.
  if (procedure != nullptr) procedure->GameOver();
}

}  // namespace Quorvel
