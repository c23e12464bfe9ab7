// A small application world for the preload: the framework components it loads through (events,
// resources, data tables, config, localization with the XML dictionary reader, UI items), the
// native bridge that shows its dialogs, the shader loader, and a state machine holding the
// preload and the two login procedures. The package is a fresh copy of the repository's assets/
// that a test may change. Frames are stepped by hand; the preload's outside hooks are recorded.
#pragma once

#include "EntryComponents.h"
#include "assets/ShaderLoaderComponent.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/LocalizationDictionary.h"
#include "shell/LocalizationValueData.h"
#include "shell/NativeBridgeComponent.h"
#include "shell/XmlLocalizationHelper.h"
#include "startup/ProcedureBlackLogin.h"
#include "startup/ProcedureLogin.h"
#include "startup/ProcedurePreload.h"
#include "ui/GuiForm.h"

#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/Config.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Event.h"
#include "platform/framework/Item.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Resource.h"
#include "platform/scene/SceneObject.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace preloadtest {

namespace fs = std::filesystem;

inline fs::path sourceDir() {
  return fs::path(QUORVEL_TEST_SOURCE_DIR);
}

// The localization component's parser: the application's XML dictionary reader.
class XmlDictionaryHelper : public platform::LocalizationHelper {
 public:
  bool ParseDictionary(const platform::DictionaryData& data, const platform::UserData&) override {
    // Only the string_view alternative of the data is parsed; data of any other kind returns false
    // without reaching the XML reader.
    const auto* text = std::get_if<std::string_view>(&data);
    return text != nullptr && Quorvel::XmlLocalizationHelper().ParseDictionary(*text);
  }
};

// What the preload told the parts around it.
struct Hooks {
  std::vector<float> launchProgress;
  std::vector<float> fontProgress;
  std::vector<std::string> crashReports;
  int adsInits = 0;
  int failedLaunches = 0;
  int quits = 0;
  // An input, unlike the other fields: a test sets it and IsBlackLoginMode reads it at each call,
  // so it may change after the world is built.
  bool blackLogin = false;
};

class PreloadWorld {
 public:
  PreloadWorld() {
    platform::log::setConsoleEnabled(false);
    // Two random numbers go into the folder name, so worlds of tests running side by side do not
    // share a package.
    std::random_device random;
    package = fs::temp_directory_path() / ("quorvel-preload-" + std::to_string(random()) + std::to_string(random()));
    fs::copy(sourceDir() / "assets", package, fs::copy_options::recursive);

    platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
    // The registry is one for the whole process, so whatever an earlier test left in it goes
    // before this world's components are created.
    registry.shutdownAll();
    events = registry.create<platform::EventComponent>();
    resources = registry.create<platform::ResourceComponent>();
    tables = registry.create<platform::DataTableComponent>();
    config = registry.create<platform::ConfigComponent>();
    localization = registry.create<platform::LocalizationComponent>();
    items = registry.create<platform::ItemComponent>();
    bridge = registry.create<Quorvel::NativeBridgeComponent>();
    shaders = registry.create<Quorvel::ShaderLoaderComponent>();
    procedures = registry.create<platform::ProcedureComponent>();
    // The package path, the item root and the dictionary helper are set before initAll, so that no
    // component is initialised without them.
    resources->setPackagePath(package);
    items->setRoot(scene.root());
    localization->setHelper(std::make_unique<XmlDictionaryHelper>());
    registry.initAll();
    test_support::AddActivityComponents();  // the activities and tasks of the table, as the reader has them
    entry.Start();
    // The provider asks the localization component at each call, so a language change during the
    // preload shows in the next asset path. It captures this world, which is why the destructor
    // replaces it with an empty one.
    Quorvel::AssetUtility::SetCurrentLanguageNameProvider(
        [this] { return std::string(platform::languageName(localization->language())); });

    Quorvel::PreloadServices s;
    s.UpdateLaunchProgress = [this](float f) { hooks.launchProgress.push_back(f); };
    s.FireLoadingUpdate = [this](float f) { hooks.fontProgress.push_back(f); };
    s.IsBlackLoginMode = [this] { return hooks.blackLogin; };
    s.InitAds = [this] { ++hooks.adsInits; };
    s.CrashLogException = [this](const std::string& text) { hooks.crashReports.push_back(text); };
    s.FailLaunch = [this] { ++hooks.failedLaunches; };
    s.QuitApplication = [this] { ++hooks.quits; };
    Quorvel::PreloadServices::Install(std::move(s));

    // The procedures are only added here. Nothing runs until start(), which leaves a test room to
    // change the package or the hooks first.
    platform::ProcedureOwner& owner = procedures->owner();
    owner.add(std::make_unique<Quorvel::ProcedurePreload>());
    owner.add(std::make_unique<Quorvel::ProcedureLogin>());
    owner.add(std::make_unique<Quorvel::ProcedureBlackLogin>());
  }

  ~PreloadWorld() {
    // The components go first, while the scene, the hooks and the installed services they may
    // still use exist. The calls after it drop the process-wide state: two of them hold lambdas
    // that capture this world, and the fonts and raw strings would otherwise carry over into the
    // next test.
    platform::ComponentRegistry::global().shutdownAll();
    entry.OnDestroy();
    Quorvel::PreloadServices::Reset();
    Quorvel::AssetUtility::SetCurrentLanguageNameProvider({});
    Quorvel::LocalizationValueData::SetDefaultFontName("");
    Quorvel::GuiForm::ClearFontsForTests();
    Quorvel::LocalizationDictionary::Shared().RemoveAllRawStrings();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(package, ec);
    platform::log::setConsoleEnabled(true);
  }
  // The installed lambdas capture the world's address, so a copy would leave them pointing at the
  // first one.
  PreloadWorld(const PreloadWorld&) = delete;
  PreloadWorld& operator=(const PreloadWorld&) = delete;

  void start() { procedures->owner().start<Quorvel::ProcedurePreload>(); }
  void frame() {
    platform::ComponentRegistry::global().updateAll(0.016, 0.016);
    events->dispatch();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Steps frames until the condition holds; false after a generous bound.
  template <class Pred>
  bool runUntil(Pred done, int bound = 200) {
    // The condition is checked before each frame, so one that already holds steps none. With the
    // default bound at most 200 frames run, 200 * 0.016 = 3.2 seconds of stepped time, and the
    // last check below still counts the final frame.
    for (int i = 0; i < bound && !done(); ++i) frame();
    return done();
  }
  template <class T>
  bool in() const {
    // False when no procedure is current, since the cast of a null pointer gives null; a class
    // derived from T matches too.
    return dynamic_cast<T*>(procedures->CurrentProcedure()) != nullptr;
  }
  Quorvel::ProcedurePreload* preload() const { return procedures->GetProcedure<Quorvel::ProcedurePreload>(); }

  void writePackageFile(const std::string& relative, const std::string& text) {
    fs::create_directories((package / relative).parent_path());
    // The text replaces the whole file. The temporary stream closes at the end of the statement,
    // so the content is written out before the method returns.
    std::ofstream(package / relative, std::ios::binary) << text;
  }
  // Removing a file that is not there is no error.
  void removePackageFile(const std::string& relative) { fs::remove(package / relative); }

  fs::path package;
  platform::scene::Scene scene;
  Hooks hooks;
  platform::EventComponent* events = nullptr;
  platform::ResourceComponent* resources = nullptr;
  platform::DataTableComponent* tables = nullptr;
  platform::ConfigComponent* config = nullptr;
  platform::LocalizationComponent* localization = nullptr;
  platform::ItemComponent* items = nullptr;
  Quorvel::NativeBridgeComponent* bridge = nullptr;
  Quorvel::ShaderLoaderComponent* shaders = nullptr;
  platform::ProcedureComponent* procedures = nullptr;
  Quorvel::GameEntry entry;
};

}  // namespace preloadtest
