// The reading settings (form 240): switches for music, high-quality music and sound effects,
// which change the player's settings at once and keep them, and a share button that shares a
// picture of the story screen without this dialog and the overlay.
//
//   UIExtension::OpenUIForm(ui, UIFormId::GameSceneSettingForm,
//                           std::function<void(bool)>([chat](bool open) { chat->LockShowReadHint(open); }));
//
// Layout bindings: "Panel" (with its canvas group), "Panel/Music/Toggle", "Panel/MusicHQ/Toggle",
// "Panel/Sound/Toggle" (each with a ToggleTransPos knob), "Panel/ShareButton".
#pragma once

#include "ui/AliveToken.h"
#include "ui/DialogForms.h"

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/scene/Cloneable.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::widgets {
class Toggle;
}

namespace Quorvel {

class IClickWidget;

class ToggleTransPos;

class GameSceneSettingForm : public platform::scene::CloneableAs<GameSceneSettingForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "GameSceneSettingForm";
  static void RegisterType();
  // Writes a PNG of the screen as it is drawn now to the path; false when it could not. The
  // assembly installs the real capture.
  using ScreenCapture = std::function<bool(const std::string& path)>;
  static void SetScreenCapture(ScreenCapture capture);
  // The persistent data path followed by "/screen_shot.png".
  static std::string ScreenshotPath();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void OnMusicValueChange(bool value);
  void OnMusicHQValueChange(bool value);
  void OnSoundValueChange(bool value);
  void OnShareClick();
  void ShareSuccess(bool success);
  // The application came back to the foreground.
  void OnAppResume();

  platform::widgets::Toggle* MusicToggle() const { return musicToggle; }
  platform::widgets::Toggle* HqToggle() const { return hqToggle; }
  platform::widgets::Toggle* SoundToggle() const { return soundToggle; }
  bool ClickShare() const { return clickShare; }
  bool Capturing() const { return m_Capturing; }

 private:
  void Capture();
  void SetToggle(platform::widgets::Toggle* toggle, bool on);
  void Save();

  platform::scene::CanvasGroup* formCanvasGroup = nullptr;
  platform::widgets::Toggle* musicToggle = nullptr;
  platform::widgets::Toggle* hqToggle = nullptr;
  platform::widgets::Toggle* soundToggle = nullptr;
  bool clickShare = false;
  IClickWidget* shareBtn = nullptr;
  bool m_Capturing = false;
  int m_CaptureFrames = 0;
  std::function<void(bool)> OnOpenAction;
  int m_PauseListener = 0;
  AliveToken m_Alive;
};

}  // namespace Quorvel
