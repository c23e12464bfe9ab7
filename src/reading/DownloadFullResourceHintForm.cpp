/*
 * Fetches a book's full resources again while showing the progress, and reports success or the
 * wish to go home through the caller's callbacks. Each opening is one attempt: OnOpen subscribes
 * to the download events, resets the display and starts the fetch, and then either
 * OnDownloadSuccess or Failed ends it. The static retryTime links the attempts across openings, so
 * the way of closing matters: Close ends the run and resets the count, CloseKeepingAttempts leaves
 * it for the next opening. m_Opening marks each opening and closing, so a late answer to an old
 * fetch is ignored.
 */
#include "reading/DownloadFullResourceHintForm.h"

#include "assets/DownloadResourcesComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/ReadingEvents.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quorvel {

int DownloadFullResourceHintForm::retryTime = -1;

void DownloadFullResourceHintForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DownloadFullResourceHintForm>(TypeName);
}

std::optional<int> DownloadFullResourceHintForm::OpenForm(std::function<void()> downloadSuccess,
                                                          std::function<void()> backHome,
                                                          std::function<void(int)> downloadSeconds) {
  QV_HOOK(downloadSuccess, backHome, downloadSeconds);
  return UIExtension::OpenUIForm(
      GameEntry::UI(), UIFormId::DownloadFullResourceHintForm,
      DownloadFullResourceHintFormData{std::move(backHome), std::move(downloadSuccess), std::move(downloadSeconds)});
}

// The square root makes the bar run ahead early and slow down later: a progress of 0.25 shows as
// 0.5, and 0.81 as 0.9. Clamping first keeps negative input away from the root and the result
// within 0 to 1.
float DownloadFullResourceHintForm::ShownValue(float progress) {
  QV_HOOK(progress);
  return std::sqrt(std::clamp(progress, 0.0F, 1.0F));
}

void DownloadFullResourceHintForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // Click listeners add up, so a repeated OnInit must not bind again; one press would otherwise
  // run OnBackHomeClick twice.
  if (m_Bound) return;
  m_Bound = true;
  if (platform::scene::SceneObject* slider = object().find("Panel/Slider"))
    downloadSlider = slider->getComponent<platform::widgets::Slider>();
  progressText = FormWidgets::FindLabel(object(), "Panel/ProgressText");
  closeTransform = object().find("Panel/BackHomeButton");
  if (IClickWidget* back = FormWidgets::ClickOf(closeTransform)) back->AddClickListener([this] { OnBackHomeClick(); });
}

void DownloadFullResourceHintForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // The pointer form of any_cast gives null instead of throwing when the data is of another type.
  // The form then runs with empty callbacks, which is why each one is tested before it is called.
  const auto* data = std::any_cast<DownloadFullResourceHintFormData>(&userData);
  formData = data != nullptr ? *data : DownloadFullResourceHintFormData{};
  // Every opening is one attempt at the download, whoever opened the hint.
  ++retryTime;
  openTime = std::chrono::steady_clock::now();
  ++m_Opening;
  // Subscribing comes before the fetch starts, so that a result arriving at once still finds its
  // handler.
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(OnDownloadResourcesSuccessEventArgs::EventId,
                      platform::EventHandler::member<&DownloadFullResourceHintForm::OnDownloadSuccess>(this));
    events->Subscribe(OnDownloadResourcesUpdateEventArgs::EventId,
                      platform::EventHandler::member<&DownloadFullResourceHintForm::OnDownloadUpdate>(this));
    events->Subscribe(OnDownloadResourcesFailureEventArgs::EventId,
                      platform::EventHandler::member<&DownloadFullResourceHintForm::OnDownloadFailure>(this));
    m_Listening = true;
  }
  if (downloadSlider != nullptr) downloadSlider->setValueWithoutNotify(0.0F);
  if (progressText != nullptr) progressText->SetText("0%");
  if (DownloadResourcesComponent* queue = GameEntry::DownloadResources()) queue->StopAllDownload();
  if (closeTransform != nullptr) closeTransform->setActive(false);
  GuiForm::OnOpen(userData);
  // The fetch may fail at once (no network): the form is open by then, so it can close again.
  const int opening = m_Opening;
  if (BookDataComponent* books = GameEntry::BookData()) {
    // The opening number is captured by value. If this opening is 1, closing makes it 2 and
    // reopening 3, so an answer that belongs to 1 no longer matches and cannot fail the newer
    // attempt.
    books->ReDownloadFullResource([this, opening](bool started) {
      if (!started && opening == m_Opening && available()) Failed();
    });
  }
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::DownloadFullResourceHintForm), -1, "");
}

void DownloadFullResourceHintForm::OnDownloadUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnDownloadResourcesUpdateEventArgs&>(e);
  const float shown = ShownValue(args.CurrentProgress);
  if (downloadSlider != nullptr) downloadSlider->setValueWithoutNotify(shown);
  const std::array<FormatArg, 1> format{FormatArg(static_cast<double>(shown))};
  if (progressText != nullptr)
    progressText->SetText(CompositeFormat::Format("{0:P0}", format).value_or(std::string()));
}

// The callbacks and the elapsed time are taken before Close, so nothing that closing or reopening
// does to the form's fields can affect them. The time counts from the last OnOpen, thus for this
// attempt alone, and is cut to whole seconds: 3.9 becomes 3.
void DownloadFullResourceHintForm::OnDownloadSuccess(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  const DownloadFullResourceHintFormData data = formData;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - openTime);
  Close();
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnChatCompleteEventArgs::Create());
  if (data.DownloadSuccessAction) data.DownloadSuccessAction();
  if (data.DownloadTimeStatisticsAction) data.DownloadTimeStatisticsAction(static_cast<int>(seconds.count()));
}

void DownloadFullResourceHintForm::OnDownloadFailure(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  Failed();
}

// Counts from 0: attempts 0, 1 and 2 close the form but keep the counter, and the fourth, with
// retryTime at 3, stays open and shows the way home.
void DownloadFullResourceHintForm::Failed() {
  QV_HOOK(this);
  if (retryTime > 2) {
    if (closeTransform != nullptr) closeTransform->setActive(true);
    return;
  }
  // The controller checks the package again and opens the next attempt while it is missing.
  CloseKeepingAttempts();
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnChatCompleteEventArgs::Create());
}

void DownloadFullResourceHintForm::OnBackHomeClick() {
  QV_HOOK(this);
  // Copied first, because the callback may open the hint again, and that replaces formData while
  // the function is still running.
  const std::function<void()> backHome = formData.BackHomeAction;
  Close();
  if (backHome) backHome();
}

bool DownloadFullResourceHintForm::IsBackHomeShown() const {
  QV_HOOK(this);
  return closeTransform != nullptr && closeTransform->activeSelf();
}

float DownloadFullResourceHintForm::SliderValue() const {
  QV_HOOK(this);
  return downloadSlider != nullptr ? downloadSlider->value() : 0.0F;
}

// Ends the whole run, whoever calls it, so the next opening counts as attempt 0 again. A retry has
// to go through CloseKeepingAttempts instead.
void DownloadFullResourceHintForm::Close() {
  QV_HOOK(this);
  retryTime = -1;
  CloseKeepingAttempts();
}

void DownloadFullResourceHintForm::CloseKeepingAttempts() {
  QV_HOOK(this);
  ++m_Opening;
  // Calls the base version by name: a plain Close() would reach the override above, which resets
  // the counter and calls back into this method.
  GuiForm::Close();
}

void DownloadFullResourceHintForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_Listening) {
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Unsubscribe(OnDownloadResourcesSuccessEventArgs::EventId,
                          platform::EventHandler::member<&DownloadFullResourceHintForm::OnDownloadSuccess>(this));
      events->Unsubscribe(OnDownloadResourcesUpdateEventArgs::EventId,
                          platform::EventHandler::member<&DownloadFullResourceHintForm::OnDownloadUpdate>(this));
      events->Unsubscribe(OnDownloadResourcesFailureEventArgs::EventId,
                          platform::EventHandler::member<&DownloadFullResourceHintForm::OnDownloadFailure>(this));
    }
    // Cleared even if the event component is already gone, so that the flag does not outlast this
    // opening.
    m_Listening = false;
  }
  // The counter is static and outlives the form, so a shutdown in the middle of a run has to reset
  // it here.
  if (isShutdown) retryTime = -1;
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
