/*
 * Shows the rating dialog and then hands control back to the flow that opened it. The continuation
 * travels as user data from Open to OnOpen, waits in _OnClose and runs in OnClose, so both buttons
 * lead to it. Only the rate button stores the flag that IsDue reads; after a plain close the guide
 * can come back at the next due chapter.
 */
#include "home/GuideUserRatingUIForm.h"

#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "story/BookDataComponent.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {
namespace {

int currentBookId() {
  BookDataComponent* books = GameEntry::BookData();
  return books != nullptr ? books->CurrentStoryId() : 0;
}

}  // namespace

void GuideUserRatingUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<GuideUserRatingUIForm>(TypeName);
}

std::optional<int> GuideUserRatingUIForm::Open(std::function<void()> onClose) {
  QV_HOOK(onClose);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GuideUserRatingUIForm,
                                 onClose ? platform::UserData(std::move(onClose)) : platform::UserData());
}

bool GuideUserRatingUIForm::IsDue(int chapterId) {
  QV_HOOK(chapterId);
  // The last three digits are the chapter's number: 12005 gives 5 and is due, 12020 gives 20 and
  // is not.
  const int number = chapterId % 1000;
  if (number != 1 && number != 5 && number != 10 && number != 15) return false;
  PlayerComponent* player = GameEntry::Player();
  // The key's presence decides, not its value. Without a player component the guide counts as not
  // yet answered.
  return player == nullptr || !player->FrameworkSettings().hasKey(ShownKey);
}

void GuideUserRatingUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  if (IClickWidget* rate = FormWidgets::FindClick(object(), "Panel/RateButton"))
    rate->AddClickListener([this] { OnGotoCommentClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Panel/CloseButton"))
    close->AddClickListener([this] { OnCloseClick(); });
}

void GuideUserRatingUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // The pointer form of any_cast yields null for empty or differently typed data, so such an
  // opening clears any earlier callback instead of throwing.
  const auto* callback = std::any_cast<std::function<void()>>(&userData);
  _OnClose = callback != nullptr ? *callback : std::function<void()>();
  DialogForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::GuideUserRatingUIForm), currentBookId());
}

void GuideUserRatingUIForm::OnGotoCommentClick() {
  QV_HOOK(this);
  if (PlayerComponent* player = GameEntry::Player()) {
    // Records the tap, not an actual rating, and is saved before the score page is requested.
    player->FrameworkSettings().setBool(ShownKey, true);
    player->FrameworkSettings().save();
  }
  if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->ShowScorePage();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("review_guide", "click_comment", {}, -1, currentBookId());
  Close();
}

void GuideUserRatingUIForm::OnCloseClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("review_guide", "click_close", {}, -1, currentBookId());
  Close();
}

void GuideUserRatingUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // The callback runs once, also when the dialog closes by its background.
  std::function<void()> callback = std::move(_OnClose);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly; a nested or
  // repeated close then finds nothing to run.
  _OnClose = nullptr;
  // Runs before the base class closes the form, and on shutdown too, so the callback must not
  // assume that closing has finished.
  if (callback) callback();
  DialogForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
