/*
 * Connects the switches of the settings page to their stored values. OnOpen paints the switches
 * silently, and from then on each switch reports its moves to its own handler. Music, high quality
 * and sound are stored and saved at once, while mature content is kept only after the server
 * accepts it. Push reminders mirror the phone's notification permission, which is read on opening
 * and again whenever the app resumes. SetWithoutEvent is the way to correct a switch without
 * setting off its handler.
 */
#include "account/SettingForm.h"

#include "account/ClearCacheForm.h"
#include "player/PlayerComponent.h"
#include "proto/MessageContract.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "story/BookDataComponent.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"
#include "ui/ToggleWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

void SettingForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SettingForm>(TypeName);
}

std::optional<int> SettingForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SettingForm);
}

void SettingForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // A new token ends the validity of weak pointers from an earlier one, and keeps a copied form
  // from sharing the token of its source.
  m_Alive = std::make_shared<bool>(true);
  platform::scene::SceneObject& root = object();
  if (IClickWidget* back = FormWidgets::FindClick(root, "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* clear = FormWidgets::FindClick(root, "List/ClearCache"))
    clear->AddClickListener([this] { OnClearCacheClick(); });
  // Yields null both for a missing path and for an object without a toggle. A layout may therefore
  // lack a row; the uses below and in the handlers check for null.
  const auto toggleAt = [&root](const char* path) -> platform::widgets::Toggle* {
    platform::scene::SceneObject* found = root.find(path);
    return found != nullptr ? found->getComponent<platform::widgets::Toggle>() : nullptr;
  };
  musicToggle = toggleAt("List/Music/Toggle");
  musicHqToggle = toggleAt("List/MusicHQ/Toggle");
  soundToggle = toggleAt("List/Sound/Toggle");
  matureContentToggle = toggleAt("List/MatureContent/Toggle");
  pushRemindersToggle = toggleAt("List/PushReminders/Toggle");
  if (pushRemindersToggle != nullptr) notificationToggleTransPos = pushRemindersToggle->object().getComponent<ToggleTransPos>();
  if (musicToggle != nullptr) musicToggle->onValueChanged.add([this](bool on) { OnMusicValueChange(on); }, this);
  if (musicHqToggle != nullptr) musicHqToggle->onValueChanged.add([this](bool on) { OnMusicHQValueChange(on); }, this);
  if (soundToggle != nullptr) soundToggle->onValueChanged.add([this](bool on) { OnSoundValueChange(on); }, this);
  if (matureContentToggle != nullptr)
    matureContentToggle->onValueChanged.add([this](bool on) { OnMatureContentValueChange(on); }, this);
  if (pushRemindersToggle != nullptr)
    pushRemindersToggle->onValueChanged.add([this](bool on) { OnPushRemindersValueChange(on); }, this);
}

// Shows a state without running the toggle's listeners. The knob would then not hear of the change
// either, so it is moved by hand. Opening passes no animation, while later corrections let the
// knob slide.
void SettingForm::SetWithoutEvent(platform::widgets::Toggle* toggle, bool on, bool animate) {
  QV_HOOK(toggle, on, animate);
  if (toggle == nullptr) return;
  toggle->setIsOnWithoutNotify(on);
  if (auto* knob = toggle->object().getComponent<ToggleTransPos>()) knob->OnValueChanged(on, animate);
}

void SettingForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // While this is set, Report sends nothing and the push reminder handler opens no dialog.
  m_IsIniting = true;
  if (PlayerComponent* player = GameEntry::Player()) {
    PlayerComponent::SettingsInfo& settings = player->Settings();
    const bool music = settings.Music();
    SetWithoutEvent(musicToggle, music, false);
    // High quality shows as on only together with music. With music off and high quality stored as
    // on, the switch shows off, yet the stored value stays, because no handler runs.
    SetWithoutEvent(musicHqToggle, music && settings.MusicHQ(), false);
    if (musicHqToggle != nullptr) musicHqToggle->setInteractable(music);
    SetWithoutEvent(soundToggle, settings.Sound(), false);
    SetWithoutEvent(matureContentToggle, player->PlayerData().MatureContent, false);
  }
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  // Without the bridge the permission counts as not granted.
  systemNotificationSwitch = bridge != nullptr && bridge->CheckNotificationPermission();
  SetWithoutEvent(pushRemindersToggle, systemNotificationSwitch, false);
  m_IsIniting = false;
  GuiForm::OnOpen(userData);
  // Zero means that no listener is registered, so opening again without a close in between does
  // not add a second one.
  if (m_PauseListener == 0)
    if (platform::Application* app = GameEntry::Base()) {
      std::weak_ptr<bool> alive = m_Alive;
      // The listener is called for both pausing and resuming; only the return to the app matters
      // here.
      m_PauseListener = app->addPauseListener([this, alive](bool paused) {
        if (!alive.expired() && !paused) OnApplicationResume();
      });
    }
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::SettingForm), 0);
}

void SettingForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_PauseListener != 0) {
    if (platform::Application* app = GameEntry::Base()) app->removeListener(m_PauseListener);
    // Back to zero, so that the next OnOpen registers again.
    m_PauseListener = 0;
  }
  GuiForm::OnClose(isShutdown, userData);
}

void SettingForm::Save() {
  QV_HOOK();
  // A switch is remembered from the moment it moves, not only when the reader quits cleanly.
  if (PlayerComponent* player = GameEntry::Player()) player->FrameworkSettings().save();
}

// Sends the switch position as 1 or 0, and nothing while OnOpen fills the page.
void SettingForm::Report(const char* button, bool value) {
  QV_HOOK(this, button, value);
  if (m_IsIniting) return;
  StatisticsSDKManager::Instance()->ClickBtnStatistics("setting_setting", button, {}, value ? 1 : 0);
}

void SettingForm::OnMusicValueChange(bool value) {
  QV_HOOK(this, value);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  // Stored first, then the high quality switch is brought into line with it.
  player->Settings().SetMusic(value);
  if (musicHqToggle != nullptr) {
    musicHqToggle->setInteractable(value);
    // Music off takes high quality with it, through its own handler (and its own report).
    musicHqToggle->setIsOn(value && player->Settings().MusicHQ());
  }
  Save();
  Report("music", value);
}

// Reached by a tap and also from OnMusicValueChange when that moves the switch.
void SettingForm::OnMusicHQValueChange(bool value) {
  QV_HOOK(this, value);
  if (PlayerComponent* player = GameEntry::Player()) player->Settings().SetMusicHQ(value);
  Save();
  Report("hq", value);
}

void SettingForm::OnSoundValueChange(bool value) {
  QV_HOOK(this, value);
  if (PlayerComponent* player = GameEntry::Player()) player->Settings().SetSound(value);
  Save();
  Report("sound", value);
}

void SettingForm::OnMatureContentValueChange(bool value) {
  QV_HOOK(this, value);
  // The tap is reported before the request, whatever the server answers later.
  Report("mature_content", value);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  // The switch already shows the new value while the request runs; the player data keeps the old
  // one until the answer arrives.
  player->PlayerData().RequestUpdateUserInfo(
      [this, alive, value](bool success, const Proto::SCCommonResponse* response, const std::string&) {
        // A delivered answer is not enough: its result code must be good too.
        const bool accepted = success && response != nullptr && resultOk(*response);
        if (!accepted) {
          // The switch goes back without an event, since an event would send another request. Only
          // this step needs the form to be alive; the toast appears even after the page was
          // closed.
          if (!alive.expired()) SetWithoutEvent(matureContentToggle, !value, true);
          UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("EditProfile.Failed"));
          return;
        }
        // The player is fetched again because the answer comes later than the tap.
        if (PlayerComponent* p = GameEntry::Player()) p->PlayerData().MatureContent = value;
        UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("EditProfile.Success"));
        BookDataComponent* books = GameEntry::BookData();
        if (books == nullptr) return;
        // The pause form is opened before loading, so that the completion has something to close.
        // It closes after a failed load too, and its callback uses nothing of this form.
        LoadingPauseForm::OpenForm();
        books->LoadHomeData([](bool, const std::string&) { LoadingPauseForm::CloseForm(); });
      },
      nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, std::nullopt, value);
}

// The value is the state the toggle has just taken. With the permission off, a tap gives true: the
// knob is drawn back to off and the dialog offers to open the phone's settings.
void SettingForm::OnPushRemindersValueChange(bool value) {
  QV_HOOK(this, value);
  if (m_IsIniting) return;
  // The knob stays where the permission is until the phone's page changes it.
  if (notificationToggleTransPos != nullptr) notificationToggleTransPos->OnValueChanged(!value, false);
  DialogParams dialog;
  const char* group = value ? "OpenSystemNotification." : "CloseSystemNotification.";
  dialog.TitleStr = UILocalization::GetText(std::string(group) + "Title");
  dialog.MessageStr = UILocalization::GetText(std::string(group) + "Content");
  dialog.ConfirmStr = UILocalization::GetText(std::string(group) + (value ? "Open" : "Close"));
  dialog.CancelStr = UILocalization::GetText(std::string(group) + "Cancel");
  dialog.Alignment = TextAnchor::MiddleCenter;
  // Confirming changes no switch. The outcome is picked up by OnApplicationResume when the reader
  // comes back from the settings page.
  dialog.OnClickConfirm = [](const platform::UserData&) {
    if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->OpenAppNotificationSettingsPage();
  };
  std::weak_ptr<bool> alive = m_Alive;
  // The toggle itself has already flipped, with only its knob held back. Cancelling therefore
  // restores both from the last known permission, or the next tap would ask for the wrong
  // direction.
  dialog.OnClickCancel = [this, alive](const platform::UserData&) {
    if (!alive.expired()) SetWithoutEvent(pushRemindersToggle, systemNotificationSwitch, true);
  };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("setting_setting", "push_reminders", {}, value ? 1 : 0);
}

void SettingForm::OnClearCacheClick() {
  QV_HOOK(this);
  ClearCacheForm::OpenForm();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("setting_setting", "clear_cache");
}

void SettingForm::OnApplicationResume() {
  QV_HOOK(this);
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  // The permission may have been changed outside the app, so it is read afresh on every resume,
  // whatever led to the pause.
  systemNotificationSwitch = bridge != nullptr && bridge->CheckNotificationPermission();
  // Set without an event, because OnPushRemindersValueChange would otherwise answer this
  // correction with its dialog.
  SetWithoutEvent(pushRemindersToggle, systemNotificationSwitch, true);
}

}  // namespace Quorvel
