// The testers' pieces of the debugger window and the plugin check (debuggable builds only).
//
// ChangeLanguageDebuggerWindow: a page with three buttons ("Chinese Simplified", "Chinese
// Traditional", "English") that set the interface language, store its name under
// "Setting.Language", save the settings and restart the reader at the page's next update.
// POPOPTest: a component that calls the plugin's ConnectHostToAndroid.CheckPOPOP once when it
// starts (registered as "POPOPTest" for layouts; nothing places it).
#pragma once

#include "platform/framework/Debugger.h"
#include "platform/framework/Localization.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

class ChangeLanguageDebuggerWindow final : public platform::DebuggerWindowPage {
 public:
  static constexpr const char* PageName = "Language";
  void OnDraw(platform::DebuggerGui& gui) override;
  void OnUpdate(double elapsedSeconds, double realElapsedSeconds) override;
  // What a button does.
  void ChangeLanguage(platform::Language language);
  bool RestartRequested() const { return m_Restart; }

 private:
  bool m_Restart = false;
};

class POPOPTest final : public platform::scene::CopyableComponent<POPOPTest> {
 public:
  static void RegisterType();

 protected:
  void start() override;
};

class DebugWindowPages {
 public:
  // Registers the page with the debugger window and the component type.
  static void RegisterAll(platform::DebuggerComponent& debugger);
  // The language page registered last (none before).
  static ChangeLanguageDebuggerWindow* LanguagePage() { return s_LanguagePage; }

 private:
  inline static ChangeLanguageDebuggerWindow* s_LanguagePage = nullptr;
};

}  // namespace Quorvel
