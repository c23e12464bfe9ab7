// The settings (form 162): background music, high-quality music, sound effects, mature content
// and push reminders, and the way to clearing downloaded books. Every switch acts at once and
// is written to the settings file at once; mature content is the server's profile flag, and
// push reminders show the phone's notification permission, which only the phone's own settings
// page changes.
//
//   SettingForm::OpenForm();
//
// Layout bindings: "Top/Back", "List/<Row>/Toggle" for Music, MusicHQ, Sound, MatureContent and
// PushReminders (each toggle with its sliding knob), "List/ClearCache" (button).
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/widgets/Toggle.h"

#include <memory>
#include <optional>

namespace Quorvel {

class ToggleTransPos;

class SettingForm : public platform::scene::CloneableAs<SettingForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SettingForm";
  static void RegisterType();
  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnMusicValueChange(bool value);
  void OnMusicHQValueChange(bool value);
  void OnSoundValueChange(bool value);
  void OnMatureContentValueChange(bool value);
  void OnPushRemindersValueChange(bool value);
  void OnClearCacheClick();
  // Back in the foreground: the permission may have changed on the phone's settings page.
  void OnApplicationResume();

  platform::widgets::Toggle* musicToggle = nullptr;
  platform::widgets::Toggle* musicHqToggle = nullptr;
  platform::widgets::Toggle* soundToggle = nullptr;
  platform::widgets::Toggle* matureContentToggle = nullptr;
  platform::widgets::Toggle* pushRemindersToggle = nullptr;
  ToggleTransPos* notificationToggleTransPos = nullptr;

 private:
  static void SetWithoutEvent(platform::widgets::Toggle* toggle, bool on, bool animate);
  static void Save();
  void Report(const char* button, bool value);

  bool systemNotificationSwitch = false;
  bool m_IsIniting = false;
  int m_PauseListener = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
