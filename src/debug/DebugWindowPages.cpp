/*
 * Gives testers a page for switching the language and a component that tries out a plugin call. A
 * button stores the choice and raises a flag; the page's next update sees the flag and restarts
 * the application. RegisterAll hands the page to the debugger, which owns it from then on, and
 * keeps a plain pointer for lookup.
 */
#include "debug/DebugWindowPages.h"

#include "player/PlayerComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"

namespace Quorvel {

void ChangeLanguageDebuggerWindow::OnDraw(platform::DebuggerGui& gui) {
  QV_HOOK(this, gui);
  gui.Label("<b>Change Language</b>", 24);
  gui.ButtonRow({{"Chinese Simplified", [this] { ChangeLanguage(platform::Language::ChineseSimplified); }},
                 {"Chinese Traditional", [this] { ChangeLanguage(platform::Language::ChineseTraditional); }},
                 {"English", [this] { ChangeLanguage(platform::Language::English); }}},
                30.0F);
}

// The interface language and its stored name change in either case, but the player's own language
// follows only if the package holds the dictionary file. Settings are saved before the restart is
// requested, so the new start can find them.
void ChangeLanguageDebuggerWindow::ChangeLanguage(platform::Language language) {
  QV_HOOK(this, language);
  if (platform::LocalizationComponent* localization = GameEntry::Localization()) localization->setLanguage(language);
  platform::SettingsStore* settings = GameEntry::Setting();
  if (settings != nullptr) settings->setString(Constant::Setting::Language, platform::languageName(language));
  // The reader starts in its player's language: that choice follows where the package has the
  // language's dictionaries (a language without them would show keys in place of words).
  const std::string dictionary =
      "Assets/GameMain/Localization/" + std::string(platform::languageName(language)) + "/Dictionaries/Default.xml";
  platform::ResourceComponent* resources = GameEntry::Resource();
  PlayerComponent* player = GameEntry::Player();
  if (resources != nullptr && resources->hasAsset(dictionary) && player != nullptr) {
    player->Settings().SetLanguage(language);
  } else {
    platform::log::warning("The package has no dictionaries for " + std::string(platform::languageName(language)) +
                           "; the reader keeps its language after the restart.");
  }
  if (settings != nullptr) settings->save();
  m_Restart = true;
}

void ChangeLanguageDebuggerWindow::OnUpdate(double elapsedSeconds, double realElapsedSeconds) {
  QV_HOOK(this, elapsedSeconds, realElapsedSeconds);
  // The restart waits for an update so that it does not run inside the button's callback. The flag
  // is cleared first, so one request restarts once.
  if (!m_Restart) return;
  m_Restart = false;
  if (platform::Application* app = GameEntry::Base()) app->restart();
}

void POPOPTest::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType("POPOPTest", [](platform::scene::SceneObject& object, const nlohmann::json&) {
    object.addComponent<POPOPTest>();
    return true;
  });
}

void POPOPTest::start() {
  QV_HOOK(this);
  if (NativeBridgeComponent* bridge = GameEntry::NativeBridge()) bridge->CallStatic("ConnectHostToAndroid", "CheckPOPOP");
  platform::log::error("OK");
}

void DebugWindowPages::RegisterAll(platform::DebuggerComponent& debugger) {
  QV_HOOK(debugger);
  auto page = std::make_unique<ChangeLanguageDebuggerWindow>();
  // The pointer is taken before the move empties page, and it is kept only if the debugger
  // accepted the page.
  ChangeLanguageDebuggerWindow* raw = page.get();
  if (debugger.registerDebuggerWindow(ChangeLanguageDebuggerWindow::PageName, std::move(page))) s_LanguagePage = raw;
  POPOPTest::RegisterType();
}

}  // namespace Quorvel
