/*
 * Shows a dialog with two buttons: one sends a fixed day-pass request, the other closes the form.
 * The buttons are wired once in OnInit, while each opening is reported to the statistics service
 * from OnOpen.
 */
#include "activities/ReceivedDayPassForm.h"

#include "net/GoodsWebRequests.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void ReceivedDayPassForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ReceivedDayPassForm>(TypeName);
}

std::optional<int> ReceivedDayPassForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ReceivedDayPassForm);
}

void ReceivedDayPassForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // A button whose path is not in the layout is skipped, and the form still opens without it. The
  // listeners capture the form itself, so they belong to its lifetime.
  if (IClickWidget* claim = FormWidgets::FindClick(object(), "Panel/Claim")) claim->AddClickListener([this] { OnClaimClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Panel/Close")) close->AddClickListener([this] { Close(); });
}

void ReceivedDayPassForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::ReceivedDayPassForm), -1);
}

// A fixed book and pass; the server refuses them to a player who holds no such pass,
// and the answer changes nothing here.
void ReceivedDayPassForm::OnClaimClick() {
  QV_HOOK(this);
  WebRequestHelper::Create<UseDayPassWebRequest>()->Request(
      [](bool, const std::shared_ptr<Proto::SCUseDayPass>&, const std::string&) {}, 10001, 1);
  // The tap is counted as soon as the request is handed over, whatever the server answers.
  StatisticsSDKManager::Instance()->ClickBtnStatistics("daypass", "claim");
}

}  // namespace Quorvel
