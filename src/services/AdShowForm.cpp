/*
 * Drives the full-screen form of one ad from opening to dismissal. OnOpen takes the AdView out of
 * the user data and publishes the form in s_Current, through which CloseForm reaches it; OnClose
 * withdraws it. Each update goes through Refresh, which asks the ad network for the time left and
 * rewrites the countdown only when the whole second changes.
 */
#include "services/AdShowForm.h"

#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/patch/PatchHook.h"

#include <cmath>

namespace Quorvel {

AdShowForm* AdShowForm::s_Current = nullptr;

void AdShowForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<AdShowForm>(TypeName);
}

std::optional<int> AdShowForm::OpenForm(const platform::ads::AdView& view) {
  QV_HOOK(view);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AdShowForm, platform::UserData(view));
}

void AdShowForm::CloseForm() {
  QV_HOOK();
  if (s_Current != nullptr) s_Current->Close();
}

void AdShowForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (IClickWidget* click = FormWidgets::FindClick(object(), "Close")) click->AddClickListener([this] { OnCloseClick(); });
}

void AdShowForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* view = std::any_cast<platform::ads::AdView>(&userData);
  // any_cast on a pointer yields null instead of throwing when the user data holds another type;
  // the form then works with a default AdView.
  m_View = view != nullptr ? *view : platform::ads::AdView{};
  // -1 matches no countdown of zero or more, so the Refresh below writes the text even when a
  // reused form starts on the second it last showed.
  m_ShownSeconds = -1;
  s_Current = this;
  if (ILabelWidget* kind = FormWidgets::FindLabel(object(), "Stage/Kind"))
    kind->SetText(UILocalization::GetText(m_View.kind == platform::ads::AdKind::Rewarded ? "AdShowForm.Rewarded"
                                                                                         : "AdShowForm.Interstitial"));
  Refresh();
}

void AdShowForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  Refresh();
}

std::string AdShowForm::CountdownText() const {
  QV_HOOK(this);
  // Rounded up: 4.2 seconds left shows 5, and 0 appears only when no time is left.
  const int seconds = static_cast<int>(std::ceil(platform::ads::AdNetwork::instance().secondsLeft()));
  std::string text = UILocalization::GetText(m_View.kind == platform::ads::AdKind::Rewarded ? "AdShowForm.RewardIn"
                                                                                            : "AdShowForm.EndsIn");
  const std::size_t at = text.find("{0}");
  // Three is the length of "{0}"; a text without the placeholder is shown unchanged.
  if (at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
  return text;
}

void AdShowForm::Refresh() {
  QV_HOOK(this);
  const int seconds = static_cast<int>(std::ceil(platform::ads::AdNetwork::instance().secondsLeft()));
  if (seconds == m_ShownSeconds) return;
  m_ShownSeconds = seconds;
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Countdown/Text")) label->SetText(CountdownText());
}

void AdShowForm::OnCloseClick() {
  QV_HOOK(this);
  // The network decides what the close means (a rewarded video closed early earns nothing) and
  // then dismisses this form.
  platform::ads::AdNetwork& network = platform::ads::AdNetwork::instance();
  if (network.showing()) network.closeShowingAd();
  else Close();
}

void AdShowForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Another form may have opened since and taken s_Current; clearing it regardless would leave
  // CloseForm unable to reach that one.
  if (s_Current == this) s_Current = nullptr;
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
