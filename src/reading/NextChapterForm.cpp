/*
 * Fills the next-chapter page from a book point and turns its buttons into entering the chapter,
 * changing the shelf, opening the comments or going home. OpenForm packs a copy of the point and
 * the home action into params, OnOpen unpacks them into formParams, and the drawing and click
 * handlers read them from there. Entering and shelving may answer late, when the page is gone or
 * shows another chapter. Their callbacks therefore test the m_Alive token first, and then the
 * opening number or the point they started with, before they touch the page.
 */
#include "reading/NextChapterForm.h"

#include "home/HomeServices.h"
#include "net/ReadingReportWebRequests.h"
#include "proto/MessageContract.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/ReadingProcedure.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {

// One entry function shared by all pages of this type. As a local static it is built on first use,
// so it can be set at any moment of start-up.
NextChapterForm::ChapterEntry& Entry() {
  static NextChapterForm::ChapterEntry entry;
  return entry;
}

// Null when there is no procedure component or when the current procedure is of another type, so
// callers have to test the result.
ReadingProcedure* CurrentReadingProcedure() {
  platform::ProcedureComponent* procedures = GameEntry::Procedure();
  return procedures != nullptr ? dynamic_cast<ReadingProcedure*>(procedures->CurrentProcedure()) : nullptr;
}

// Without the entry rules: a chapter free to read now is loaded from here; any other is left to
// the book's details page at home, whose entry rules say what it costs before they charge.
void DefaultEntry(const Proto::SCBookPoint& point, const std::string&, const std::function<void(bool)>& result,
                  const std::function<void()>& ended) {
  ReadingProcedure* procedure = CurrentReadingProcedure();
  if (procedure == nullptr) {
    platform::log::warning("The next chapter cannot be entered outside reading.");
    // Refused and ended: the page stays open and its button answers again.
    if (result) result(false);
    if (ended) ended();
    return;
  }
  if (NextChapterForm::IsFreeToEnter(point)) {
    procedure->NextChapter(point.book_id(), point.chapter_id(), 0);
  } else {
    procedure->SetNextStory(point.book_id());
    procedure->GameOver();
  }
  // Both routes answer true, so the page also closes when the reader is sent to the book's
  // details. The result comes before the end of the attempt, and both arrive before this function
  // returns.
  if (result) result(true);
  if (ended) ended();
}

}  // namespace

void NextChapterForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<NextChapterForm>(TypeName);
}

// An empty function brings DefaultEntry back, because OnNextChapterClick tests the entry before
// calling it.
void NextChapterForm::SetChapterEntry(ChapterEntry entry) {
  QV_HOOK(entry);
  Entry() = std::move(entry);
}

bool NextChapterForm::IsFreeToEnter(const Proto::SCBookPoint& point) {
  QV_HOOK(point);
  // One of the three conditions is enough. A chapter priced 12 that is neither bought nor under a
  // day pass is not free; at price 0 or below it is free whatever the other fields say.
  const bool dayPass = point.has_day_pass_data() && !point.day_pass_data().expiration_date().empty();
  return point.is_buy() || dayPass || point.chapter_price() <= 0;
}

// The exact opposite of IsFreeToEnter, which DefaultEntry also asks, so a visible price and the
// default route into the chapter agree.
bool NextChapterForm::ShowsTicketCost(const Proto::SCBookPoint& point) {
  QV_HOOK(point);
  return !IsFreeToEnter(point);
}

std::optional<int> NextChapterForm::OpenForm(const Proto::SCBookPoint& nextChapter,
                                             std::function<void()> goBackHomeAction) {
  QV_HOOK(nextChapter, goBackHomeAction);
  // The page gets its own copy of the point. A shelf change writes to this copy and not to the
  // caller's, and the shared pointer lets a running request keep it alive after the page has moved
  // on.
  NextChapterFormParams params{std::make_shared<Proto::SCBookPoint>(nextChapter), std::move(goBackHomeAction)};
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::NextChapterForm, platform::UserData(std::move(params)));
}

bool NextChapterForm::ApplyDesignValues(const nlohmann::json& properties) {
  QV_HOOK(this, properties);
  // The chain stops at the first failure, so the sprites are read only after the base class has
  // accepted the properties.
  return GuiForm::ApplyDesignValues(properties) && ReadString(properties, "normalLikeSprite", normalLikeSprite) &&
         ReadString(properties, "likeSprite", likeSprite);
}

void NextChapterForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  likeImage = FormWidgets::FindImage(root, "Card/LikeButton/Icon");
  likeCountText = FormWidgets::FindLabel(root, "Card/LikeButton/Count");
  commentsCountText = FormWidgets::FindLabel(root, "Card/CommentsButton/Count");
  ticketCostText = FormWidgets::FindLabel(root, "NextChapterButton/TicketCost/Text");
  chapterDescriptionText = FormWidgets::FindLabel(root, "Card/Description");
  nextChapterTextRectTransform = FormWidgets::FindObject(root, "NextChapterButton/Label");
  ticketCostObject = FormWidgets::FindObject(root, "NextChapterButton/TicketCost");
  // A path missing from the layout is skipped, leaving that button without a handler. Listeners
  // are added here and not in OnOpen, where each further opening would add another one.
  const auto bind = [&root](const char* path, std::function<void()> handler) {
    if (IClickWidget* click = FormWidgets::FindClick(root, path)) click->AddClickListener(std::move(handler));
  };
  bind("NextChapterButton", [this] { OnNextChapterClick(); });
  bind("Card/LikeButton", [this] { OnLikeClick(); });
  bind("Card/CommentsButton", [this] { OnCommentsClick(); });
  bind("HomeButton", [this] { OnBackHomeClick(); });
  bind("RestartButton", [this] { OnResetClick(); });
}

void NextChapterForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* params = std::any_cast<NextChapterFormParams>(&userData);
  // User data of another type gives a null pointer here, not an exception. Empty params and an
  // empty point then stand in, so from here on NextChapterData is not null and the other methods
  // use it without a test.
  formParams = params != nullptr ? *params : NextChapterFormParams{};
  if (formParams.NextChapterData == nullptr) formParams.NextChapterData = std::make_shared<Proto::SCBookPoint>();
  // The end of an attempt from an earlier opening is ignored once m_Opening has moved on, so the
  // lock has to be released here or the button could stay dead.
  m_Entering = false;
  ++m_Opening;
  const Proto::SCBookPoint& point = *formParams.NextChapterData;
  DrawShelf();
  if (commentsCountText != nullptr) commentsCountText->SetText(UIUtility::FormattingNum(point.comment_num(), true));
  const bool showCost = ShowsTicketCost(point);
  if (ticketCostObject != nullptr) ticketCostObject->setActive(showCost);
  // The label moves 66 to the left to make room for the price and returns to the centre when the
  // price is hidden.
  if (nextChapterTextRectTransform != nullptr)
    nextChapterTextRectTransform->rect().anchoredPosition = {showCost ? nextChapterTextPosition : 0.0F, 0.0F};
  if (ticketCostText != nullptr) ticketCostText->SetText("x" + std::to_string(point.chapter_price()));
  if (chapterDescriptionText != nullptr) chapterDescriptionText->SetText(point.chapter_desc());
  GuiForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::NextChapterForm), -1, {});
}

// Called on opening and again after a shelf answer, so all that depends on the shelf state is set
// for both cases.
void NextChapterForm::DrawShelf() {
  QV_HOOK(this);
  const Proto::SCBookPoint& point = *formParams.NextChapterData;
  const bool onShelf = point.is_collection();
  if (likeImage != nullptr) likeImage->SetSprite(onShelf ? likeSprite : normalLikeSprite);
  likeCountTextOutline = onShelf;
  if (likeCountText != nullptr) {
    likeCountText->SetText(UIUtility::FormattingNum(point.collection_count(), true));
    // The count stands out in the shelf colour while the book is on the shelf.
    likeCountText->SetColor(onShelf ? platform::scene::Color{0.96F, 0.35F, 0.55F, 1.0F}
                                    : platform::scene::Color{0.12F, 0.1F, 0.2F, 1.0F});
  }
}

void NextChapterForm::Report(const std::string& clickName) {
  QV_HOOK(this, clickName);
  const Proto::SCBookPoint& point = *formParams.NextChapterData;
  StatisticsSDKManager::Instance()->NextChapterFormButtonClick(clickName, point.book_id(), point.chapter_id());
}

void NextChapterForm::OnNextChapterClick() {
  QV_HOOK(this);
  // One tap enters once: a second tap while the first is under way does nothing. However the
  // attempt ends (entered, refused, or a dialog of the entry closed with no answer) the button
  // answers again.
  if (m_Entering) return;
  m_Entering = true;
  // A copy, because the entry may run code that opens the page again and replaces formParams
  // during the call.
  const Proto::SCBookPoint point = *formParams.NextChapterData;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  const int opening = m_Opening;
  // The token is tested first, since reading m_Opening needs a living page. If the attempt began
  // in opening 3 and the page now shows opening 4, the answer is dropped and the new page stays
  // open. A refusal leaves the page as it is.
  auto result = [this, alive, opening](bool entered) {
    if (alive.expired() || opening != m_Opening) return;
    if (entered && !IsClosed()) Close();
  };
  // Guarded in the same way, so that the end of an old attempt cannot unlock the button while a
  // newer one is running.
  auto ended = [this, alive, opening] {
    if (alive.expired() || opening != m_Opening) return;
    m_Entering = false;
  };
  if (Entry()) {
    Entry()(point, "last_page_guide", result, ended);
  } else {
    DefaultEntry(point, "last_page_guide", result, ended);
  }
  Report("next_chapter");
}

void NextChapterForm::OnLikeClick() {
  QV_HOOK(this);
  // The wanted state is fixed at the tap, while the point changes only with the answer. A second
  // tap before that repeats the same wish and does not reverse it.
  const bool add = !formParams.NextChapterData->is_collection();
  std::weak_ptr<bool> alive = m_Alive.Watch();
  std::shared_ptr<Proto::SCBookPoint> point = formParams.NextChapterData;
  auto* request = WebRequestHelper::Create<UpdateCollectionBookWebRequest>();
  request->Request(
      [this, alive, point, add](bool ok, const std::shared_ptr<Proto::SCSetUserBookCollection>& answer, const std::string&) {
        // A failed request, a missing answer or a result other than 0 leaves the shelf state and
        // count as they were.
        if (!ok || answer == nullptr || resultOf(*answer) != 0) return;
        point->set_is_collection(add);
        point->set_collection_count(answer->collection_count());
        // The point is updated even if the page is gone, but drawing needs a living page that
        // still shows this very point object.
        if (!alive.expired() && point == formParams.NextChapterData) DrawShelf();
      },
      point->book_id(), add);
  Report("addShelf");
}

void NextChapterForm::OnCommentsClick() {
  QV_HOOK(this);
  HomeServices::Current().OpenCommentsForm(formParams.NextChapterData->book_id(), "last_page_guide");
  Report("comment");
}

void NextChapterForm::OnBackHomeClick() {
  QV_HOOK(this);
  // The action is optional; the page closes and reports the click with or without it.
  if (formParams.GoBackHomeAction) formParams.GoBackHomeAction();
  Close();
  Report("back");
}

// Runs the home button's handler, so the back key is reported as "back" too.
bool NextChapterForm::OnReturn() {
  QV_HOOK(this);
  OnBackHomeClick();
  return true;
}

void NextChapterForm::OnResetClick() {
  QV_HOOK(this);
  Report("restart");
}

}  // namespace Quorvel
