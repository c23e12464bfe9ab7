/*
 * Asks the reader to choose between a ticket and a day-pass card and hands the answer to the
 * opener as a bool. Open packs both callbacks into the form's parameters, and OnOpen unpacks them
 * and draws the counts. A click reports its statistic first and then goes through Choose, or
 * straight to Close for the close button. mOnCompleteCallback doubles as the state of the dialog:
 * while it is set no choice has been made, and OnClose relies on that to decide whether
 * `dismissed` is called.
 */
#include "reading/BookDetailsSelectCastUIForm.h"

#include "player/PlayerComponent.h"
#include "reading/CheckEnterReadManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"
#include "platform/widgets/Button.h"

#include <string>

namespace Quorvel {

void BookDetailsSelectCastUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<BookDetailsSelectCastUIForm>(TypeName);
}

void BookDetailsSelectCastUIForm::Open(std::function<void(bool)> callback, const std::string& openResource,
                                       std::function<void()> dismissed) {
  QV_HOOK(callback, openResource, dismissed);
  if (!callback) return;
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BookDetailsSelectCastUIForm,
                          BookDetailsSelectCastUIFormParams{std::move(callback), openResource, std::move(dismissed)});
}

void BookDetailsSelectCastUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  // Click listeners are added once per form object; a second pass would make one tap run its
  // handler twice.
  if (m_Bound) return;
  m_Bound = true;
  mTicketButton = object().find("Panel/TicketButton");
  mDayPassNumText = FormWidgets::FindLabel(object(), "Panel/DayPassButton/Count");
  mTicketNumText = FormWidgets::FindLabel(object(), "Panel/TicketButton/Count");
  mTicketImage = FormWidgets::FindImage(object(), "Panel/TicketButton/Icon");
  if (IClickWidget* ticket = FormWidgets::ClickOf(mTicketButton))
    ticket->AddClickListener([this] { OnTicketClick(); });
  if (IClickWidget* pass = FormWidgets::FindClick(object(), "Panel/DayPassButton"))
    pass->AddClickListener([this] { OnDayPassClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Panel/CloseButton"))
    close->AddClickListener([this] { OnCloseClick(); });
}

void BookDetailsSelectCastUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  const auto* params = std::any_cast<BookDetailsSelectCastUIFormParams>(&userData);
  // any_cast yields null when the data is of another type; the form then works with empty
  // callbacks, and a choice merely closes it.
  _formParams = params != nullptr ? *params : BookDetailsSelectCastUIFormParams{};
  mOnCompleteCallback = _formParams.UseDayPass;
  RefreshTicketButton();
  // Only the cards usable for the book being entered are counted.
  const int cards = CheckEnterReadManager::UsableDayPassCount(CheckEnterReadManager::Instance()->BookId());
  if (mDayPassNumText != nullptr) mDayPassNumText->SetText("x " + std::to_string(cards));
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::BookDetailsSelectCastUIForm), -1, "");
}

void BookDetailsSelectCastUIForm::RefreshTicketButton() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  // Without a player component the count is 0, which draws the grey icon and disables the button.
  const int tickets = player != nullptr ? player->BagInfoData().Ticket() : 0;
  if (mTicketButton != nullptr)
    if (auto* widget = mTicketButton->getComponent<platform::widgets::Button>()) widget->setInteractable(tickets > 0);
  if (mTicketNumText != nullptr) mTicketNumText->SetText(std::to_string(tickets));
  if (mTicketImage != nullptr)
    mTicketImage->SetSprite(tickets < 1 ? mGreyTicketSp : mNormalTicketSp);
}

void BookDetailsSelectCastUIForm::Choose(bool useTicket) {
  QV_HOOK(this, useTicket);
  // The callback leaves the member before Close, so OnClose finds it empty and does not report a
  // dismissal. A second click finds it empty too, so the opener hears one answer at most.
  std::function<void(bool)> callback = std::move(mOnCompleteCallback);
  mOnCompleteCallback = nullptr;
  Close();
  if (callback) callback(useTicket);
}

void BookDetailsSelectCastUIForm::OnTicketClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->PayChapterCostClick("ticket", _formParams.OpenResource);
  PlayerComponent* player = GameEntry::Player();
  // The count is read again at the click, since it may have changed after the button was drawn.
  // The statistic above counts the tap even when it is refused here.
  if (player == nullptr || player->BagInfoData().Ticket() <= 0) return;
  Choose(true);
}

void BookDetailsSelectCastUIForm::OnDayPassClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->PayChapterCostClick("day_pass", _formParams.OpenResource);
  Choose(false);
}

void BookDetailsSelectCastUIForm::OnCloseClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->PayChapterCostClick("back", _formParams.OpenResource);
  Close();
}

void BookDetailsSelectCastUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Still holding the choice callback: closed without a choice (close button, back key, or
  // from outside).
  const bool chose = !mOnCompleteCallback;
  mOnCompleteCallback = nullptr;
  // Taken out of the parameters first and called last, after the base class has closed. Example:
  // the close button leaves the choice callback set, so `dismissed` runs; a ticket click has
  // emptied it, so `dismissed` is skipped. A shutdown calls neither.
  std::function<void()> dismissed = std::move(_formParams.Dismissed);
  _formParams.Dismissed = nullptr;
  DialogForm::OnClose(isShutdown, userData);
  if (!chose && !isShutdown && dismissed) dismissed();
}

}  // namespace Quorvel
