/*
 * Runs the settings dialog opened while reading: switches for music, high-quality music and sound,
 * and a button that shares a picture of the screen. Opening copies the stored settings into the
 * switches silently; from then on a flip goes through its handler into the player's settings and
 * is saved at once. Sharing is spread over frames: the tap hides the dialog and announces a pause,
 * the update counts down and captures, and the bridge's callback reports a success. The pause
 * announced by the tap is ended either by the capture or by closing, so a new exit from that path
 * has to end it too.
 */
#include "reading/GameSceneSettingForm.h"

#include "activities/TaskComponent.h"

#include "activities/AchievementComponent.h"
#include "helpers/PathHelper.h"
#include "net/AchievementsWebRequests.h"
#include "player/PlayerComponent.h"
#include "proto/MessageContract.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "story/ReadingEvents.h"
#include "ui/FormWidgets.h"
#include "ui/ToggleWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/widgets/Toggle.h"

namespace Quorvel {

namespace {

// Holds the one capture function shared by all forms. It stays empty until SetScreenCapture is
// called, and Capture treats an empty function like a failed write.
GameSceneSettingForm::ScreenCapture& Capturer() {
  static GameSceneSettingForm::ScreenCapture capture;
  return capture;
}

// Sent with true when a share begins and with false when it ends. FireNow is used with no sender,
// and without an event component the call does nothing.
void FireShareState(bool isPause) {
  if (platform::EventComponent* events = GameEntry::Event())
    events->FireNow(nullptr, UpdateShareGamePauseStateEventArgs::Create(isPause));
}

}  // namespace

void GameSceneSettingForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<GameSceneSettingForm>(TypeName);
}

void GameSceneSettingForm::SetScreenCapture(ScreenCapture capture) {
  QV_HOOK(capture);
  Capturer() = std::move(capture);
}

std::string GameSceneSettingForm::ScreenshotPath() {
  QV_HOOK();
  return PathHelper::PersistentDataPath() + "/screen_shot.png";
}

// Looks the controls up by path. A path that isn't found leaves a null pointer, which the rest of
// the form checks for, so a layout without one of the switches still works.
void GameSceneSettingForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  if (platform::scene::SceneObject* panel = FormWidgets::FindObject(root, "Panel"))
    formCanvasGroup = panel->getComponent<platform::scene::CanvasGroup>();
  const auto toggleAt = [&root](const char* path) -> platform::widgets::Toggle* {
    platform::scene::SceneObject* found = FormWidgets::FindObject(root, path);
    return found != nullptr ? found->getComponent<platform::widgets::Toggle>() : nullptr;
  };
  musicToggle = toggleAt("Panel/Music/Toggle");
  hqToggle = toggleAt("Panel/MusicHQ/Toggle");
  soundToggle = toggleAt("Panel/Sound/Toggle");
  if (musicToggle != nullptr) musicToggle->onValueChanged.add([this](bool on) { OnMusicValueChange(on); }, this);
  if (hqToggle != nullptr) hqToggle->onValueChanged.add([this](bool on) { OnMusicHQValueChange(on); }, this);
  if (soundToggle != nullptr) soundToggle->onValueChanged.add([this](bool on) { OnSoundValueChange(on); }, this);
  shareBtn = FormWidgets::FindClick(root, "Panel/ShareButton");
  if (shareBtn != nullptr) shareBtn->AddClickListener([this] { OnShareClick(); });
}

// Shows a stored value without raising onValueChanged; otherwise opening the dialog would save
// settings and send click statistics. Because no event goes out, the knob is told directly.
void GameSceneSettingForm::SetToggle(platform::widgets::Toggle* toggle, bool on) {
  QV_HOOK(this, toggle, on);
  if (toggle == nullptr) return;
  toggle->setIsOnWithoutNotify(on);
  if (auto* knob = toggle->object().getComponent<ToggleTransPos>()) knob->OnValueChanged(on, false);
}

void GameSceneSettingForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // The cast matches only an exact std::function<void(bool)>. A bare lambda in userData gives null
  // here, and the form then opens without a callback.
  const auto* action = std::any_cast<std::function<void(bool)>>(&userData);
  OnOpenAction = action != nullptr ? *action : std::function<void(bool)>();
  DialogForm::OnOpen(userData);
  if (OnOpenAction) OnOpenAction(true);
  clickShare = false;
  m_Capturing = false;
  if (formCanvasGroup != nullptr) formCanvasGroup->alpha = 1.0F;
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  PlayerComponent::SettingsInfo& settings = player->Settings();
  const bool music = settings.Music();
  SetToggle(musicToggle, music);
  // High quality shows as on only together with music. With music off and high quality stored as
  // on, the switch shows off while the stored value stays on, since SetToggle is silent.
  SetToggle(hqToggle, music && settings.MusicHQ());
  if (hqToggle != nullptr) hqToggle->setInteractable(music);
  SetToggle(soundToggle, settings.Sound());
  // Zero means no listener is registered, so a second OnOpen without a close between doesn't add
  // another.
  if (m_PauseListener == 0)
    if (platform::Application* app = GameEntry::Base()) {
      std::weak_ptr<bool> alive = m_Alive.Watch();
      m_PauseListener = app->addPauseListener([this, alive](bool paused) {
        if (!alive.expired() && !paused) OnAppResume();
      });
    }
}

void GameSceneSettingForm::Save() {
  QV_HOOK(this);
  // The switches outlive the session: written through to the settings file at once.
  if (PlayerComponent* player = GameEntry::Player()) player->FrameworkSettings().save();
}

// Stores the music value first, then brings the high-quality switch in line. Turning music off
// while high quality is on also stores high quality as off, so turning music back on leaves it
// off. If the dialog opened with music off but high quality stored as on, turning music on
// switches it on too.
void GameSceneSettingForm::OnMusicValueChange(bool value) {
  QV_HOOK(this, value);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  player->Settings().SetMusic(value);
  if (hqToggle != nullptr) {
    hqToggle->setInteractable(value);
    // Switching music off also switches high quality off, through its own handler.
    hqToggle->setIsOn(value && player->Settings().MusicHQ());
  }
  Save();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("readBox", "readSetting", "music", value ? 1 : 0);
}

void GameSceneSettingForm::OnMusicHQValueChange(bool value) {
  QV_HOOK(this, value);
  if (PlayerComponent* player = GameEntry::Player()) player->Settings().SetMusicHQ(value);
  Save();
}

void GameSceneSettingForm::OnSoundValueChange(bool value) {
  QV_HOOK(this, value);
  if (PlayerComponent* player = GameEntry::Player()) player->Settings().SetSound(value);
  Save();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("readBox", "readSetting", "sound", value ? 1 : 0);
}

void GameSceneSettingForm::OnShareClick() {
  QV_HOOK(this);
  // A second tap before the capture would restart the frame count and announce the pause again.
  if (m_Capturing) return;
  m_Capturing = true;
  if (formCanvasGroup != nullptr) formCanvasGroup->alpha = 0.0F;
  FireShareState(true);
  if (TaskComponent* tasks = GameEntry::Task()) tasks->Check(TaskComponent::TaskCanditionType::ShareOneTime);
  // The picture is taken in the next frame, once a frame without the dialog and the overlay
  // has been drawn.
  m_CaptureFrames = 1;
}

void GameSceneSettingForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  DialogForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (!m_Capturing) return;
  // The count starts at 1: the first update finds 1, lowers it to 0 and returns, and the second
  // finds 0 and goes on to Capture.
  if (m_CaptureFrames-- > 0) return;
  Capture();
}

void GameSceneSettingForm::Capture() {
  QV_HOOK(this);
  // Cleared first, so later updates don't capture again and OnClose doesn't end the pause a second
  // time.
  m_Capturing = false;
  const std::string path = ScreenshotPath();
  const bool written = Capturer() && Capturer()(path);
  if (formCanvasGroup != nullptr) formCanvasGroup->alpha = 1.0F;
  if (!written) {
    // Nothing to share: the dialog and the overlay come back and nothing is reported.
    platform::log::warning("The screenshot could not be written to " + path);
    FireShareState(false);
    return;
  }
  clickShare = true;
  // The share's answer may come after the form is gone, so the callback checks this weak pointer
  // before touching the form.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  NativeBridgeComponent::ShareImg(path, UILocalization::GetText("Share.Title"), [this, alive](bool success) {
    if (!alive.expired()) ShareSuccess(success);
  });
  // The pause ends as soon as the share has been handed over, without waiting for its result.
  FireShareState(false);
}

void GameSceneSettingForm::ShareSuccess(bool success) {
  QV_HOOK(this, success);
  if (!success) {
    clickShare = false;
    return;
  }
  // A share counts once: here, on its success, and not again when the reader comes back.
  auto* report = WebRequestHelper::Create<ReportAchievementWebRequest>();
  // The callback captures nothing from the form, so it can run after the dialog has closed. The
  // achievement is checked only when the request succeeded, an answer came and its result is 0.
  report->ReportSharing([](bool ok, const std::shared_ptr<Proto::SCReport>& answer, const std::string&) {
    if (ok && answer != nullptr && resultOf(*answer) == 0) {
      platform::log::info("The share was reported.");
      if (AchievementComponent* achievements = GameEntry::Achievement())
        achievements->CheckAchieved(AchievementType::Investor);
    }
  });
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("InviteFriendsForm.ShareSuccessTip"));
}

void GameSceneSettingForm::OnAppResume() {
  QV_HOOK(this);
  clickShare = false;
}

void GameSceneSettingForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_PauseListener != 0) {
    if (platform::Application* app = GameEntry::Base()) app->removeListener(m_PauseListener);
    m_PauseListener = 0;
  }
  // Closed between the tap and the capture: the pause announced by the tap is ended here, as
  // Capture will no longer run for it.
  if (m_Capturing) FireShareState(false);
  m_Capturing = false;
  if (formCanvasGroup != nullptr) formCanvasGroup->alpha = 1.0F;
  // The callback is moved out and the member emptied before the call, so it runs once per opening,
  // and code it triggers finds no old callback on the form.
  std::function<void(bool)> action = std::move(OnOpenAction);
  OnOpenAction = nullptr;
  if (action) action(false);
  DialogForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
