// The showcase's application world: the framework and application components the forms need
// (object pools, events, resources, data tables, localization, UI with its four groups, UI items,
// the native bridge), the entry object started over them, the forms and the UI form table of the
// package, the default dictionary, and a running application whose frames drive the components,
// the input, the tweens, the layout pass and the screen. The showcase program and the screen
// tests build the same world, so the tests look at what a person sees.
//
//   platform::ManualClock clock;
//   auto display = platform::render::Display::open(options);
//   Quorvel::Gallery::GalleryWorld world(clock, *display);
//   Quorvel::Gallery::Showcase::OpenConfirmDialog(world);
//   world.runFor(1.0);
#pragma once

#include "gallery/GalleryScenes.h"
#include "gallery/ParticleScenes.h"
#include "gallery/ToolkitScenes.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Event.h"
#include "platform/framework/Item.h"
#include "platform/framework/Localization.h"
#include "platform/framework/ObjectPool.h"
#include "platform/framework/Resource.h"
#include "platform/framework/UI.h"
#include "platform/input/EventSystem.h"
#include "platform/input/TouchScript.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/render/Display.h"
#include "platform/render/ScreenRunner.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/LocalizationExtension.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/DialogForms.h"
#include "ui/GuiForm.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIDataRows.h"
#include "ui/UIExtension.h"
#include "ui/UIFormTypes.h"
#include "ui/UILocalization.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

namespace Quorvel::Gallery {

// The UI groups of the package's form table, with their depths.
struct GalleryUIGroup {
  const char* name;
  int depth;
};
inline constexpr GalleryUIGroup kUIGroups[] = {{"Base", 1}, {"Dialog", 2}, {"Tips", 3}, {"Loading", 4}};

class GalleryWorld {
 public:
  struct Options {
    // The application package: assets/ of the source tree unless told otherwise.
    std::filesystem::path package = platform::paths::packagePath();
    // The application's data path; empty: a fresh temporary folder, removed with the world.
    std::filesystem::path dataPath;
  };

  // Builds the world on a clock (a manual one for headless runs, so every run draws the same
  // frames: each step moves it on) and a display; both must outlive the world. A package without the form table or the
  // default dictionary is logged; the world still runs and the forms that cannot open are logged.
  GalleryWorld(platform::Clock& clock, platform::render::Display& display) : GalleryWorld(clock, display, Options{}) {}
  GalleryWorld(platform::Clock& clock, platform::render::Display& display, Options options)
      : m_Manual(dynamic_cast<platform::ManualClock*>(&clock)),
        m_Display(display),
        m_Scene(display.screenSize()),
        m_Runner(m_Scene, display, kBackground),
        m_Events(m_Scene.root()),
        m_Script(m_Events),
        m_OwnDataPath(options.dataPath.empty()) {
    m_DataPath = m_OwnDataPath ? freshFolder() : options.dataPath;
    auto& registry = platform::ComponentRegistry::global();
    registry.shutdownAll();
    registry.create<platform::ObjectPoolComponent>();
    m_GameEvents = registry.create<platform::EventComponent>();
    m_Resources = registry.create<platform::ResourceComponent>();
    m_Tables = registry.create<platform::DataTableComponent>();
    m_Localization = registry.create<platform::LocalizationComponent>();
    m_UI = registry.create<platform::UIComponent>();
    m_Items = registry.create<platform::ItemComponent>();
    registry.create<NativeBridgeComponent>();
    m_Resources->setPackagePath(options.package);
    UIFormTypes::RegisterAll();
    m_UI->setRoot(m_Scene.root());
    m_UI->setGroupHelperMaker([](platform::scene::SceneObject& group) -> platform::UIGroupHelper& {
      return group.addComponent<GuiGroupHelper>();
    });
    m_Items->setRoot(m_Scene.root());
    registry.initAll();
    for (const GalleryUIGroup& group : kUIGroups) m_UI->addUIGroup(group.name, group.depth);
    m_Entry.Start();  // the application's localization helper comes with it
    LoadFormTable();

    m_App = std::make_unique<platform::Application>(clock, m_DataPath);
    m_App->start([this](platform::Application& app) {
      platform::MainLoop& loop = app.loop();
      loop.addUpdater(platform::frame_order::kDefault - 1, [this](const platform::FrameTime& t) {
        platform::ComponentRegistry::global().updateAll(t.deltaTime, t.unscaledDeltaTime);
        m_GameEvents->dispatch();
      });
      m_Runner.setInputHandler([this](const platform::render::InputEvent& e) { OnInput(e); });
      m_Runner.attach(app);
      m_Script.attach(loop);
      m_Events.attach(loop);
      m_Tweens.attach(loop);
      m_LayoutPass.attach(loop, m_Scene.root());
    });
    // The default dictionary of the current language, through the application's reader; it is
    // read in the first frame.
    LocalizationExtension::LoadDictionary(m_Localization, "Default", false, std::string("gallery"));
    step(0.0);
    if (m_Localization->dictionaryCount() == 0)
      platform::log::error("The gallery has no dictionary: texts show as <NoKey> followed by their key.");
  }

  ~GalleryWorld() {
    LoadingPauseForm::ForceCloseForm();
    // Everything hooked into the application's loop lets go of it before the loop goes.
    m_LayoutPass.detach();
    m_Tweens.detach();
    m_Events.detach();
    m_Script.detach();
    m_Runner.detach();
    m_App.reset();
    platform::ComponentRegistry::global().shutdownAll();
    m_Entry.OnDestroy();
    if (m_OwnDataPath) {
      std::error_code ec;
      std::filesystem::remove_all(m_DataPath, ec);
    }
  }

  GalleryWorld(const GalleryWorld&) = delete;
  GalleryWorld& operator=(const GalleryWorld&) = delete;

  // One frame. On a manual clock the clock first moves on by `seconds` (a frame of 60 per second
  // by default); a real clock moves by itself. False once the window was closed or the
  // application finished.
  bool step(double seconds = 1.0 / 60.0) {
    QV_HOOK(this, seconds);
    if (m_Manual != nullptr) m_Manual->advanceSeconds(seconds);
    return m_App->step() && !m_Runner.quitRequested() && !m_Quit;
  }
  // Frames until `seconds` have passed on the world's clock.
  bool runFor(double seconds) {
    QV_HOOK(this, seconds);
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i)
      if (!step()) return false;
    return true;
  }
  // Frames until the touch script has played.
  bool runScript() {
    QV_HOOK(this);
    while (!m_Script.done())
      if (!step()) return false;
    return true;
  }

  platform::scene::Scene& scene() { return m_Scene; }
  platform::render::ScreenRunner& runner() { return m_Runner; }
  platform::render::Display& display() { return m_Display; }
  platform::input::TouchScript& script() { return m_Script; }
  platform::UIComponent* ui() const { return m_UI; }
  platform::LocalizationComponent* localization() const { return m_Localization; }
  platform::Application& app() { return *m_App; }

 private:
  static std::filesystem::path freshFolder() {
    QV_HOOK();
    std::random_device rd;
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quorvel-gallery-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
  }

  // The UI form table of the package, read at once (the start-up flow reads it in its preload).
  void LoadFormTable() {
    QV_HOOK(this);
    const std::string asset = AssetUtility::GetDataTableAsset("UIForm", false);
    const platform::AssetPathResult resolved = m_Resources->assetPath(asset);
    std::ifstream in;
    if (resolved.path) in.open(*resolved.path, std::ios::binary);
    if (!in) {
      platform::log::error("The gallery can not read the UI form table '" + asset + "'" +
                           (resolved.error.empty() ? std::string() : ": " + resolved.error));
      return;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (m_Tables->createDataTable<DRUIForm>("UIForm", "", text.str()) == nullptr)
      platform::log::error("The gallery can not parse the UI form table '" + asset + "'.");
  }

  // The window's input: pointer events to the event system, the back key to the top form, a
  // closed window ends the showcase.
  void OnInput(const platform::render::InputEvent& e) {
    QV_HOOK(this, e);
    if (e.kind == platform::render::InputKind::Back) {
      GuiForm::OnReturnClick();
      return;
    }
    if (!m_Events.feed(e)) m_Quit = true;
  }

  platform::ManualClock* m_Manual;
  platform::render::Display& m_Display;
  platform::scene::Scene m_Scene;
  platform::render::ScreenRunner m_Runner;
  platform::input::EventSystem m_Events;
  platform::input::TouchScript m_Script;
  platform::tween::TweenManager m_Tweens;
  platform::layout::LayoutPass m_LayoutPass;
  bool m_OwnDataPath;
  std::filesystem::path m_DataPath;
  platform::EventComponent* m_GameEvents = nullptr;
  platform::ResourceComponent* m_Resources = nullptr;
  platform::DataTableComponent* m_Tables = nullptr;
  platform::LocalizationComponent* m_Localization = nullptr;
  platform::UIComponent* m_UI = nullptr;
  platform::ItemComponent* m_Items = nullptr;
  GameEntry m_Entry;
  std::unique_ptr<platform::Application> m_App;
  bool m_Quit = false;
};

// The screens of the showcase, one after another.
struct Showcase {
  // The confirm dialog, its title, message and buttons from the dictionary. Gives the dialog's
  // serial id (-1 when it did not open).
  static int OpenConfirmDialog(GalleryWorld& world, DialogAction onConfirm = {}, DialogAction onCancel = {}) {
    QV_HOOK(world, onConfirm, onCancel);
    DialogParams request;
    request.SetTitle(UILocalization::GetString(Constant::Localization::AskQuitGame::Title));
    request.SetMessage(UILocalization::GetString(Constant::Localization::AskQuitGame::Message));
    request.SetCancelText(UILocalization::GetString(Constant::Localization::Dialog::CancelButton));
    request.Alignment = TextAnchor::MiddleCenter;
    request.OnClickConfirm = std::move(onConfirm);
    request.OnClickCancel = std::move(onCancel);
    return UIExtension::OpenDialog(world.ui(), request);
  }
  // The open confirm dialog, or none.
  static CommonDialogForm* ConfirmDialog(GalleryWorld& world) {
    QV_HOOK(world);
    return dynamic_cast<CommonDialogForm*>(UIExtension::GetUIForm(world.ui(), UIFormId::CommonDialogForm));
  }
  // A toast with a text of the dictionary.
  static int OpenToast(GalleryWorld& world) {
    QV_HOOK(world);
    return UIExtension::OpenToast(world.ui(), UILocalization::GetString(Constant::Localization::Toast::loginSuccess));
  }
  // The busy overlay as a server call opens it, with a darker background so that it shows, the
  // spinner after 0.2 s and the back button after 1 s.
  static void OpenBusyOverlay() {
    QV_HOOK();
    LoadingPauseFormParams params;
    params.LoadingPanelDelayShowTime = 0.2F;
    params.BackButtonShowTime = 1.0F;
    params.BgAlpha = 0.35F;
    LoadingPauseForm::OpenForm(params);
  }

  // The toolkit's screens one after another; false when the window was closed on the way.
  static bool ShowToolkit(GalleryWorld& world) {
    QV_HOOK(world);
    EffectsScreen effects = BuildEffectsScreen(world.scene().root());
    if (!world.runFor(0.6)) return false;
    BlendEffects(effects);
    if (!world.runFor(0.6)) return false;
    effects.flash->DoExposure();
    if (!world.runFor(0.8)) return false;
    // The same treatment without colour, then with half the contrast.
    effects.flash->saturation = 0.0F;
    if (!world.runFor(0.3)) return false;
    effects.flash->saturation = 1.0F;
    effects.flash->contrast = 0.5F;
    if (!world.runFor(0.3)) return false;
    effects.flash->contrast = 1.0F;
    effects.screen->destroy();
    ParticlesScreen particles = BuildParticlesScreen(world.scene().root());
    if (!world.runFor(2.0)) return false;
    particles.screen->destroy();
    ViewsScreen views;
    BuildViewsScreen(world.scene().root(), views);
    if (!world.runFor(0.5)) return false;
    views.pager->MoveToIndex(1, false);
    views.field->setText("Mysteries first, then romance, and a little horror when it rains.");
    if (!world.runFor(0.8)) return false;
    views.screen->destroy();
    RefreshScreen refresh;
    BuildRefreshScreen(world.scene().root(), refresh);
    if (!world.runFor(0.3)) return false;
    const platform::scene::Rect list = refresh.view->rect().worldRect();
    world.script().drag({list.center().x, list.yMax() - 100}, {list.center().x, list.yMax() - 700}, 20).wait(30);
    if (!world.runScript()) return false;
    for (auto& end : refresh.pending) end();
    if (!world.runFor(1.5)) return false;
    refresh.screen->destroy();
    NestedScreen nested;
    BuildNestedScreen(world.scene().root(), nested);
    if (!world.runFor(0.3)) return false;
    // Up along a shelf: the page scrolls; then sideways along the second shelf: that row does.
    const platform::scene::Rect shelf = nested.rows[1]->object().rect().worldRect();
    world.script().drag({shelf.center().x, shelf.center().y}, {shelf.center().x + 20, shelf.center().y + 300}, 20).wait(20);
    world.script().drag({shelf.center().x + 200, shelf.center().y + 300}, {shelf.center().x - 200, shelf.center().y + 310}, 20).wait(20);
    if (!world.runScript()) return false;
    nested.screen->destroy();
    return world.step();
  }

  // The whole show: the dialog (closed by a tap on its confirm button), the toast until it has
  // faded, the busy overlay for two seconds, the small widgets with a scrolled scroll view, the
  // toolkit's screens, then the recycled list of `rows` rows flung down and
  // back up by scripted drags. Gives the list screen; false in `finished` when the window was
  // closed on the way.
  static ListScreen Run(GalleryWorld& world, int rows, bool& finished) {
    QV_HOOK(world, rows, finished);
    finished = false;
    OpenConfirmDialog(world);
    if (!world.runFor(1.0)) return {};
    if (CommonDialogForm* dialog = ConfirmDialog(world)) {
      if (platform::scene::SceneObject* confirm = dialog->object().find("Panel/ConfirmButton"))
        world.script().tap(confirm->rect().worldRect().center()).wait(20);
      if (!world.runScript()) return {};
    }
    OpenToast(world);
    if (!world.runFor(2.8)) return {};
    OpenBusyOverlay();
    if (!world.runFor(2.0)) return {};
    LoadingPauseForm::CloseForm();
    if (!world.runFor(0.3)) return {};

    // The widgets: the scroll view is dragged up and flung so that its scrollbar follows, a link
    // is tapped, then the screen goes.
    WidgetsScreen widgets = BuildWidgetsScreen(world.scene().root());
    widgets.links->RichTextLinkClickEvent.add([&widgets](int link) { widgets.lastLink = link; });
    if (!world.runFor(0.5)) return {};
    world.script().drag({375, 800}, {375, 1250}, 12).wait(60);
    if (!world.runScript()) return {};
    world.script().tap(widgets.LinkPoint(1)).wait(20);
    if (!world.runScript()) return {};
    platform::log::info("gallery: the link tapped is number " + std::to_string(widgets.lastLink));
    widgets.screen->destroy();
    if (!world.step()) return {};

    // The toolkit's effects (with the exposure flash), its lists and layouts, and a list pulled
    // to refresh.
    if (!ShowToolkit(world)) return {};

    ListScreen screen = BuildListScreen(world.scene().root(), rows);
    if (!world.step()) return screen;
    screen.list->RefillCells();
    for (int i = 0; i < 4; ++i) world.script().drag({375, 300}, {375, 1300}, 10).wait(40);
    world.script().drag({375, 1300}, {375, 300}, 10).wait(60);
    finished = world.runScript();
    return screen;
  }
};

}  // namespace Quorvel::Gallery
