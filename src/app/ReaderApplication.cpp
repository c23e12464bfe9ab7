#include "app/ReaderApplication.h"

// The folders' registrations, in the order of the world's parts.
#include "account/AccountRegistration.h"
#include "activities/ActivitiesRegistration.h"
#include "assets/AssetsRegistration.h"
#include "home/HomeRegistration.h"
#include "net/NetRegistration.h"
#include "player/PlayerRegistration.h"
#include "reading/ReadingRegistration.h"
#include "services/ServicesRegistration.h"
#include "shell/ShellRegistration.h"
#include "startup/StartupRegistration.h"
#include "story/StoryRegistration.h"
#include "story/StoryServices.h"
#include "ui/UIRegistration.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/DebugRegistration.h"
#endif

// The assembly's own pieces and what it wires between folders.
#include "account/ProviderSignInForm.h"
#include "activities/ActivityComponent.h"
#include "activities/ActivityPages.h"
#include "activities/LimitedTimePurchaseActivityUIForm.h"
#include "activities/ReadTreasureForm.h"
#include "app/DesktopAccount.h"
#include "app/ReaderBusyOverlay.h"
#include "app/ReaderDictionaryHelper.h"
#include "app/ReaderRequestDialogs.h"
#include "app/ReaderRequestEnvironment.h"
#include "app/ReaderTableSources.h"
#include "helpers/PathHelper.h"
#include "home/CardDetailForm.h"
#include "home/CommentItems.h"
#include "home/HomeBookEntry.h"
#include "home/HomeServices.h"
#include "home/MainForm.h"
#include "net/AccountWebRequests.h"
#include "net/RequestServices.h"
#include "player/BagComponent.h"
#include "player/LaunchServices.h"
#include "player/PlayerComponent.h"
#include "player/PlayerServices.h"
#include "player/PurchaseComponent.h"
#include "player/StatisticsAPI.h"
#include "reading/ChapterEndForm.h"
#include "reading/DownloadFullResourceHintForm.h"
#include "reading/GameSceneSettingForm.h"
#include "reading/NextChapterForm.h"
#include "services/AdShowForm.h"
#include "services/AdsSDKManager.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/AssetUtility.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureBlackLogin.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedureCheckVersion.h"
#include "startup/ProcedureDownloadAppConfig.h"
#include "startup/ProcedureLaunch.h"
#include "startup/ProcedureLoadPatch.h"
#include "startup/ProcedureLoadResource.h"
#include "startup/ProcedureLogin.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "startup/ProcedurePreload.h"
#include "startup/ProcedureSplash.h"
#include "startup/ProcedureUpdateResource.h"
#include "story/StartupServices.h"
#include "ui/GoodsExtension.h"
#include "ui/GuiForm.h"
#include "ui/ImageEffects.h"
#include "ui/ItemLoader.h"
#include "ui/LoadingPauseForm.h"
#include "ui/SoundExtension.h"
#include "ui/TimeUtility.h"
#include "ui/TransitionForm.h"
#include "ui/UILocalization.h"

#include "platform/ads/AdNetwork.h"
#include "platform/analytics/EventAnalytics.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Component.h"
#include "platform/framework/Config.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Debugger.h"
#include "platform/framework/Download.h"
#include "platform/framework/Event.h"
#include "platform/framework/Item.h"
#include "platform/framework/Localization.h"
#include "platform/framework/ObjectPool.h"
#include "platform/framework/Resource.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/UI.h"
#include "platform/framework/WebRequestComponent.h"
#include "platform/input/EventSystem.h"
#include "platform/layout/Layout.h"
#include "platform/links/ShortLinkService.h"
#include "platform/patch/PatchHook.h"
#include "platform/render/ScreenRunner.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/PngEncoder.h"
#include "platform/scene/SceneObject.h"
#include "platform/signin/TestIdentityProvider.h"
#include "platform/sound/Sound.h"
#include "platform/store/SandboxBilling.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace Quorvel {

namespace fs = std::filesystem;

namespace {

// The UI groups of the launch scene's UI component: name and depth.
struct GroupSetting {
  const char* Name;
  int Depth;
};
constexpr GroupSetting kUIGroups[] = {{"Base", 1}, {"Dialog", 2}, {"Tips", 3}, {"Loading", 4}};

// The design values of the built-in data component: text assets at the package's top level.
constexpr const char* kBuildInfoAsset = "BuildInfo.json";
constexpr const char* kDefaultDictionaryAsset = "DefaultDictionary.xml";
constexpr const char* kDefaultReminderAsset = "DefaultReminder.txt";

constexpr double kFramesPerSecond = 60.0;
constexpr int kWebRequestAgents = 4;
constexpr int kDownloadAgents = 3;

// The text of a file of the package; empty when it is missing or unreadable.
std::string ReadPackageText(const fs::path& file) {
  QV_HOOK(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Everything one session builds, in the order it is built; torn down in reverse.
struct ReaderApplication::World {
  explicit World(platform::scene::Vec2 screenSize) : scene(screenSize) {}

  platform::scene::Scene scene;
  platform::scene::SceneObject* framework = nullptr;
  GameEntry entry;
  std::unique_ptr<ReaderRequestEnvironment> environment;
  ReaderRequestDialogs dialogs;
  ReaderBusyOverlay overlay;
  // The sound groups of the session ("Music", "Sound", "UISound", "UIMusic").
  std::unique_ptr<platform::sound::SoundGroups> sounds;
  std::unique_ptr<platform::render::ScreenRunner> runner;
  // The sprite atlases and pictures that layouts and images name.
  std::unique_ptr<platform::render::SpriteAtlasLibrary> atlases;
  std::unique_ptr<platform::input::EventSystem> input;
  platform::layout::LayoutPass layout;
  platform::ProcedureComponent* procedures = nullptr;
  platform::EventComponent* events = nullptr;
  BuiltinDataComponent* builtin = nullptr;
  // The analytics services' stand-in: the event log and the outbox of what the server has not stored.
  std::unique_ptr<platform::analytics::EventAnalytics> analytics;
  int pauseListener = 0;
  int shutdownListener = 0;
  // The outside sign-in services' stand-in: the local server's test identity provider.
  std::unique_ptr<platform::signin::TestIdentityProvider> identity;
  // The short-link service's stand-in: the local server's.
  std::unique_ptr<platform::links::ShortLinkService> links;
};

ReaderApplication::ReaderApplication(ReaderOptions options)
    : m_Options(std::move(options)), m_PendingAppLink(m_Options.AppLink) {
  const fs::path dataPath = m_Options.DataDir.empty() ? platform::paths::persistentDataPath() : m_Options.DataDir;
  const platform::Clock& clock =
      m_Options.UseManualClock ? static_cast<const platform::Clock&>(m_ManualClock) : m_RealClock;
  m_App = std::make_unique<platform::Application>(clock, dataPath);
  // A new reader has shown no offer yet (a restart keeps what this one has shown).
  LimitedTimePurchaseActivityUIForm::ResetShown();
}

ReaderApplication::~ReaderApplication() {
  // The session's tear-down needs the display and the world: end it while both exist.
  if (m_App->hasSession() && !m_App->finished()) {
    m_App->quit();
    m_App->step();
  }
  m_App.reset();
  GameEntry::SetSound(nullptr);
  ReadTreasureForm::SetPointerPressedSource(nullptr);
  m_World.reset();
  m_Display.reset();
}

bool ReaderApplication::Start() {
  QV_HOOK(this);
  std::error_code error;
  fs::create_directories(m_App->dataPath(), error);
  if (error) {
    platform::log::error("The reader cannot make its data folder '" + m_App->dataPath().string() +
                         "': " + error.message());
    m_StartFailed = true;
    return false;
  }
  platform::render::DisplayOptions display;
  display.headless = m_Options.Headless;
  display.screenshotDir = m_Options.ScreenshotDir;
  if (m_Options.ScreenHeight > 0.0F) display.screenSize.y = m_Options.ScreenHeight;
  m_Display = platform::render::Display::open(display);
  if (!m_Display) {
    m_StartFailed = true;
    return false;
  }
  return m_App->start([this](platform::Application& app) { BuildWorld(app); });
}

bool ReaderApplication::Step() {
  QV_HOOK(this);
  if (m_StartFailed || m_App->finished()) return false;
  const bool running = m_App->step();
  ++m_FrameCount;
  if (running && m_Options.FrameLimit != 0 && m_FrameCount >= m_Options.FrameLimit) {
    platform::log::info("The reader stops after " + std::to_string(m_FrameCount) + " frames.");
    m_App->quit(0);
    m_App->step();  // no frame runs: only the quit
    return false;
  }
  return running;
}

int ReaderApplication::Run() {
  QV_HOOK(this);
  if (!Start()) return ExitCode();
  using SteadyClock = std::chrono::steady_clock;
  const auto frameLength = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(1.0 / kFramesPerSecond));
  auto next = SteadyClock::now();
  while (true) {
    if (m_Options.UseManualClock) m_ManualClock.advanceSeconds(1.0 / kFramesPerSecond);
    if (!Step()) break;
    if (m_Options.UseManualClock) continue;
    // A window whose screen stands still waits for input instead of drawing frames that change
    // nothing (the timers and answers of the next frame come at most that wait late).
    const std::chrono::milliseconds idle = IdleWait();
    if (idle.count() > 0) {
      m_Display->waitForEvents(idle);
      next = SteadyClock::now();
      continue;
    }
    next += frameLength;
    if (m_World && m_World->runner && m_World->runner->slowAnimation()) {
      // Only a slow animation moves: the next frame is left out, unless input comes first.
      const auto wake = next + frameLength;
      const auto now = SteadyClock::now();
      if (wake > now) m_Display->waitForEvents(std::chrono::duration_cast<std::chrono::milliseconds>(wake - now));
      next = SteadyClock::now();
      continue;
    }
    const auto now = SteadyClock::now();
    if (next > now) {
      std::this_thread::sleep_until(next);
    } else {
      next = now;  // late: do not rush to catch up
    }
  }
  return ExitCode();
}

std::chrono::milliseconds ReaderApplication::IdleWait() {
  QV_HOOK(this);
  if (!m_Display || m_Display->headless() || !m_World || !m_World->runner) return std::chrono::milliseconds(0);
  const std::chrono::milliseconds idle = m_World->runner->idleWait();
  if (idle.count() == 0 || !m_App) return idle;
  // A still screen sleeps no longer than the next timer, wait or tween moment: it wakes on time
  // (rounded up to the millisecond, so that the frame it wakes for finds it due).
  const std::optional<double> due = m_App->secondsToNextDue();
  if (!due) return idle;
  const auto dueIn = std::chrono::milliseconds(static_cast<long long>(std::ceil(*due * 1000.0)));
  return std::min(idle, dueIn);
}

void ReaderApplication::Quit(int exitCode) {
  QV_HOOK(this, exitCode);
  m_App->quit(exitCode);
}

void ReaderApplication::Restart() {
  QV_HOOK(this);
  m_App->restart();
}

void ReaderApplication::DestroyPersistentServices() {
  QV_HOOK();
  platform::scene::SceneObject& root = platform::scene::Scene::persistent().root();
  std::vector<platform::scene::SceneObject*> holders;
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (root.child(i).name().starts_with("(singleton) ")) holders.push_back(&root.child(i));
  for (platform::scene::SceneObject* holder : holders) holder->destroy();
}

bool ReaderApplication::Finished() const {
  QV_HOOK(this);
  return m_StartFailed || m_App->finished();
}

int ReaderApplication::ExitCode() const {
  QV_HOOK(this);
  if (m_StartFailed) return 1;
  return m_App->exitCode();
}

platform::ManualClock* ReaderApplication::Clock() {
  QV_HOOK(this);
  return m_Options.UseManualClock ? &m_ManualClock : nullptr;
}

void ReaderApplication::SetSoundVolume(std::string_view group, float volume) {
  QV_HOOK(this, group, volume);
  if (m_World && m_World->sounds) SoundExtension::SetVolume(*m_World->sounds, group, volume);
}

platform::sound::SoundGroups* ReaderApplication::Sounds() {
  QV_HOOK(this);
  return m_World ? m_World->sounds.get() : nullptr;
}

bool ReaderApplication::SaveSharePicture(const std::string& path) {
  QV_HOOK(this, path);
  if (!m_World || !m_World->runner) return false;
  const platform::render::Frame& frame = m_World->runner->drawFrame();
  platform::scene::Texture picture;
  picture.width = frame.width();
  picture.height = frame.height();
  picture.rgba = frame.rgba();
  const std::optional<std::vector<std::uint8_t>> png = platform::scene::encodePng(picture);
  if (!png) return false;
  std::string error;
  if (!platform::files::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()),
                                            0600, error)) {
    platform::log::error("The share picture could not be written: " + error);
    return false;
  }
  return true;
}

bool ReaderApplication::SaveScreenshot(const std::filesystem::path& file) {
  QV_HOOK(this, file);
  if (!m_World || !m_World->runner) {
    platform::log::error("There is no screen to take a picture of: the reader is not running.");
    return false;
  }
  return m_World->runner->drawFrame().savePng(file.string());
}

platform::scene::Scene* ReaderApplication::LaunchScene() {
  QV_HOOK(this);
  return m_World ? &m_World->scene : nullptr;
}

platform::ProcedureComponent* ReaderApplication::Procedures() {
  QV_HOOK(this);
  return m_World ? m_World->procedures : nullptr;
}

platform::input::EventSystem* ReaderApplication::Input() {
  QV_HOOK(this);
  return m_World ? m_World->input.get() : nullptr;
}

platform::render::ScreenRunner* ReaderApplication::Runner() {
  QV_HOOK(this);
  return m_World ? m_World->runner.get() : nullptr;
}

platform::tween::TweenManager* ReaderApplication::Tweens() {
  QV_HOOK(this);
  return m_World && m_App && m_App->hasSession() ? &m_App->tweens() : nullptr;
}

void ReaderApplication::BuildWorld(platform::Application& app) {
  QV_HOOK(this, app);
  ++m_SessionCount;
  m_World = std::make_unique<World>(m_Display->screenSize());
  World& world = *m_World;
  const fs::path package = m_Options.AssetsDir.empty() ? platform::paths::packagePath() : m_Options.AssetsDir;
  platform::log::info("Session " + std::to_string(m_SessionCount) + ": package '" + package.string() +
                      "', data '" + app.dataPath().string() + "'.");

  // The launch scene: the framework object, with the UI root and the item root beneath it. The
  // scene component loads and unloads the other scenes (home, reading) beside it; this one is
  // never unloaded, so the forms and items outlive every scene change.
  world.framework = &world.scene.root().createChild("GameFramework");
  platform::scene::SceneObject& uiRoot = world.framework->createChild("UI");
  platform::scene::SceneObject& itemRoot = world.framework->createChild("Items");
  // Each covers the screen, so forms and items laid out against their parents fill it.
  for (platform::scene::SceneObject* object : {world.framework, &uiRoot, &itemRoot}) object->rect().stretchToParent();
  // views: the screen's colour treatment (the exposure flash of the look chooser) works on all
  // that is drawn, so it lies on a canvas above every form and transition, and takes no touch.
  {
    platform::scene::SceneObject& effectObject = world.framework->createChild("ScreenEffect");
    effectObject.rect().stretchToParent();
    auto& effectCanvas = effectObject.addComponent<platform::scene::Canvas>();
    effectCanvas.overrideSorting = true;
    effectCanvas.sortingOrder = 1 << 30;
    effectObject.addComponent<ScreenEffect>().raycastTarget = false;
  }
  // Forms that show what only the assembly has: the screen as drawn now, written privately and
  // whole (a card's picture, the shared story picture).
  CardDetailForm::SetScreenCapture([this](const fs::path& file) { return SaveScreenshot(file); });
  GameSceneSettingForm::SetScreenCapture([this](const std::string& path) { return SaveSharePicture(path); });

  world.sounds = std::make_unique<platform::sound::SoundGroups>(
      platform::sound::createSoundBackend(m_Options.Headless, platform::sound::packageReader(package)));
  world.sounds->addStandardGroups();
  SoundExtension::ResetSerialIds();
  GameEntry::SetSound(world.sounds.get());
  // audit1: the launch screen's logo sound plays in the interface sound group, under its switch.
  LaunchLoadingForm::SetLogoSoundPlayer([sounds = world.sounds.get()] {
    sounds->play(AssetUtility::GetUISoundAsset(LaunchLoadingForm::LogoSoundName), "UISound");
  });

  // Framework components, then the application's, each exactly once.
  platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
  registry.shutdownAll();  // nothing of an earlier world may linger
  world.events = registry.create<platform::EventComponent>();
  registry.create<platform::ConfigComponent>();
  registry.create<platform::DataNodeComponent>();
  registry.create<platform::DataTableComponent>();
  registry.create<platform::DebuggerComponent>();
  registry.create<platform::EntityComponent>();
  registry.create<platform::FsmComponent>();
  registry.create<platform::NetworkComponent>();
  auto* localization = registry.create<platform::LocalizationComponent>();
  registry.create<platform::ObjectPoolComponent>();
  world.procedures = registry.create<platform::ProcedureComponent>();
  auto* resources = registry.create<platform::ResourceComponent>();
  auto* ui = registry.create<platform::UIComponent>();
  registry.create<platform::WebRequestComponent>(kWebRequestAgents);
  // Each folder then adds its forms, items and components, from the shell up; the components
  // go into the registry in this order, which is the order they initialise in (and the reverse
  // of the order they shut down in). The framework's items, scenes and downloads come before
  // the loaders, which take the downloads.
  RegisterShellPieces(registry);
  RegisterUIPieces();
  RegisterNetPieces(registry);
  RegisterPlayerPieces(registry, app);
  auto* items = registry.create<platform::ItemComponent>();
  registry.create<platform::SceneComponent>();
  registry.create<platform::DownloadComponent>(kDownloadAgents);
  RegisterAssetsPieces(registry);
  RegisterStoryPieces(registry);
  RegisterStartupPieces();
  RegisterReadingPieces();
  RegisterHomePieces();
  RegisterAccountPieces();
  RegisterActivitiesPieces(registry);
  RegisterServicesPieces();
#if QUORVEL_DEBUG_TOOLS
  // The testers' tools (debuggable builds only).
  RegisterDebugPieces(registry);
#endif
  world.builtin = registry.get<BuiltinDataComponent>();
  auto* bridge = registry.get<NativeBridgeComponent>();
  auto* bag = registry.get<BagComponent>();
  // The pages between folders: the home screen's reward tab is the activities' reward page.
  MainMenu::SetPageLogic(MainMenu::PageType::Reward, ItemExtension::LogicOf<RewardPageManager>());

  resources->setPackagePath(package);
  // The helper library's folders are this session's, not guesses from the working folder.
  PathHelper::SetEngineFolders({package.string(), package.string(), app.dataPath().string(),
                                PathHelper::TemporaryCachePath()});
  world.atlases = std::make_unique<platform::render::SpriteAtlasLibrary>(package);
  world.atlases->install();
  localization->setHelper(std::make_unique<ReaderDictionaryHelper>());
  ui->setRoot(uiRoot);
  ui->setGroupHelperMaker([](platform::scene::SceneObject& group) -> platform::UIGroupHelper& {
    return group.addComponent<GuiGroupHelper>();
  });
  items->setRoot(itemRoot);
  bridge->SetScreenRoot(&world.scene.root());
  bridge->SetOpenUrl([](const std::string& url) {
    if (HomeServices::Current().OpenUrl) HomeServices::Current().OpenUrl(url);
  });
  // The framework's debugger window, drawn over every form when a tester switches it on.
  if (auto* debugger = registry.get<platform::DebuggerComponent>()) debugger->setRoot(&world.scene.root());
  ProcedureChangeScene::SetSceneAssetNameLookup(ReaderTableSources::SceneAssetNameFromTable);
  GoodsExtension::SetDataTableSources(ReaderTableSources::GoodsItemsFromTable, ReaderTableSources::CoinItemsFromTable);
  bag->SetBagItemTableSource(ReaderTableSources::BagItemsFromTable);

  world.builtin->m_BuildInfoTextAsset = ReadPackageText(package / kBuildInfoAsset);
  world.builtin->m_DefaultDictionaryTextAsset = ReadPackageText(package / kDefaultDictionaryAsset);
  world.builtin->m_DefaultReminderTextAsset = ReadPackageText(package / kDefaultReminderAsset);
  world.builtin->SetBaseUrlOverride(m_Options.ServerUrl);
  world.builtin->SetUpdateCheckSender([](BuiltinDataComponent::UpdateCheckCallback done) {
    auto answer = std::make_shared<BuiltinDataComponent::UpdateCheckCallback>(std::move(done));
    auto* request = WebRequestHelper::Create<GetUpdateCheckWebRequest>();
    const int sent = request->Request([answer](bool success, const std::shared_ptr<proto::SCAppUpdateInfo>& reply,
                                               const std::string& error) {
      (*answer)(success && reply != nullptr, reply != nullptr ? *reply : proto::SCAppUpdateInfo(), error);
    });
    // A request that could not be sent answers nothing by itself: report the failure, so that
    // the caller's retries run instead of a wait without end.
    if (sent < 0) (*answer)(false, proto::SCAppUpdateInfo(), "The update-check request could not be sent.");
  });
  // The back key closes the top form (or asks to leave at the bottom one).
  // An outside provider's sign-in page takes the back key before the reader's forms, as the
  // provider's own screen does on a phone (the busy overlay under it refuses the key).
  world.builtin->SetBackKeyHandler([] {
    if (!ProviderSignInForm::TakeBackKey()) GuiForm::OnReturnClick();
  });
  world.builtin->SetServerClockSetter([](const std::string& serverTime) -> std::optional<std::int64_t> {
    if (!TimeUtility::SetServerTime(serverTime)) return std::nullopt;
    return TimeUtility::GetServerTimestamp();
  });

  // What the folders ask of each other, before their components initialise.
  InstallServices(*bridge);

  // The entry object fills the component table once every component exists, so that the
  // components find their neighbours through it when they initialise.
  world.entry.Start();
  registry.initAll();
  GameEntry::Activity()->Start();
  for (const GroupSetting& group : kUIGroups) ui->addUIGroup(group.Name, group.Depth);

  // The launch screen of the launch scene, shown by the launch procedure.
  world.builtin->m_UpdateResourceFormTemplate = LaunchLoadingForm::Create(world.scene.root());
  // The overlay that covers scene changes, hidden until a change asks for it.
  world.builtin->m_TransitionFormTemplate = TransitionForm::Create(world.scene.root());

  // The request services.
  // Until the build description is read, the address is the command line's or the package's.
  std::string fallbackBaseUrl = m_Options.ServerUrl;
  if (fallbackBaseUrl.empty())
    if (const auto info = BuildInfo::Parse(world.builtin->m_BuildInfoTextAsset)) fallbackBaseUrl = info->BaseUrl;
  world.environment = std::make_unique<ReaderRequestEnvironment>(app.settings(), std::move(fallbackBaseUrl));
  RequestServices::SetEnvironment(world.environment.get());
  RequestServices::SetDialogs(&world.dialogs);
  RequestServices::SetBusyOverlay(&world.overlay);
  // The platform store: on the desktop the sandbox store of the server the requests go to. Its
  // pending purchases live in the data folder, so that they outlive a restart.
  if (PurchaseComponent* purchase = GameEntry::Purchase()) {
    auto billing = std::make_unique<platform::store::SandboxBilling>(
        [] { return RequestServices::Environment().GetBaseUrl(); }, app.dataPath() / "store_pending_purchases.json");
    // Bought for the signed-in player: only that player's account can be credited with it.
    billing->setAccount([] {
      PlayerComponent* player = GameEntry::Player();
      return player != nullptr ? static_cast<std::int64_t>(player->ServerUserID()) : std::int64_t{0};
    });
    purchase->SetBilling(std::move(billing));
  }

  // Analytics: records go to the event log in the data folder and to the server the requests go
  // to, which stores them; what it has not stored yet waits in the outbox for the next chance.
  world.analytics = std::make_unique<platform::analytics::EventAnalytics>(platform::analytics::EventAnalytics::Options{
      app.dataPath(), [] { return RequestServices::Environment().GetBaseUrl(); }});
  StatisticsAPI::SetService(world.analytics.get());
  world.builtin->SetAnalytics(BuiltinDataComponent::Analytics{
      [](bool paused) { StatisticsSDKManager::Instance()->OnApplicationPause(paused); },
      [] { StatisticsSDKManager::Instance()->PauseApp(); }, [] { StatisticsSDKManager::Instance()->ExitApp(); },
      [](std::int64_t serverTime) { StatisticsSDKManager::Instance()->SetSeverTime(serverTime); }});
  // The loading tips are written in the player's chosen language.
  world.builtin->SetLanguageProvider([]() -> platform::Language {
    if (PlayerComponent* player = GameEntry::Player()) return player->Settings().GetLanguage();
    platform::LocalizationComponent* current = GameEntry::Localization();
    return current != nullptr ? current->language() : platform::Language::English;
  });
  app.loop().addUpdater(platform::frame_order::kDefault, [this](const platform::FrameTime& frame) {
    if (m_World && m_World->analytics) m_World->analytics->poll(frame.unscaledDeltaTime);
  });

  // The thirteen procedures; the launch is the entrance.
  platform::ProcedureOwner& owner = world.procedures->owner();
  owner.add(std::make_unique<ProcedureLaunch>());
  owner.add(std::make_unique<ProcedureSplash>());
  owner.add(std::make_unique<ProcedureCheckVersion>());
  owner.add(std::make_unique<ProcedureLoadPatch>());
  owner.add(std::make_unique<ProcedureUpdateResource>());
  owner.add(std::make_unique<ProcedurePreload>());
  owner.add(std::make_unique<ProcedureLogin>());
  owner.add(std::make_unique<ProcedureBlackLogin>());
  owner.add(std::make_unique<ProcedureDownloadAppConfig>());
  owner.add(std::make_unique<ProcedureChangeScene>());
  owner.add(std::make_unique<ProcedureMenu>());
  owner.add(std::make_unique<ProcedureMain>());
  owner.add(std::make_unique<ProcedureLoadResource>());
  owner.changed().add([this](platform::Procedure* left, platform::Procedure* entered) {
    // Signed in and at home: purchases whose credit was never confirmed are asked for again.
    if (dynamic_cast<ProcedureMenu*>(entered) != nullptr)
      if (PurchaseComponent* purchase = GameEntry::Purchase()) purchase->ResendPendingPurchases();
    m_ProcedureChanged.invoke(left, entered);
  });

  // The frame: input, then the components, the events, the back key and the scene (the
  // runner's update), the tweens, timers and routines, the layout, and at its end the drawing.
  platform::MainLoop& loop = app.loop();
  world.input = std::make_unique<platform::input::EventSystem>(world.scene.root());
  // The reading treasure's goods bubble goes at any press on the screen.
  ReadTreasureForm::SetPointerPressedSource([input = world.input.get()] { return input->pointerPressedThisFrame(); });
  world.runner = std::make_unique<platform::render::ScreenRunner>(world.scene, *m_Display);
  world.runner->setInputHandler([this](const platform::render::InputEvent& e) {
    if (m_World && !m_World->input->feed(e)) m_App->quit(0);
  });
  loop.addUpdater(platform::frame_order::kDefault, [](const platform::FrameTime& frame) {
    platform::ComponentRegistry::global().updateAll(frame.deltaTime, frame.unscaledDeltaTime);
  });
  loop.addUpdater(platform::frame_order::kDefault, [this](const platform::FrameTime&) {
    m_World->events->dispatch();
    m_World->builtin->Update(m_World->input->backKeyPressed());
    m_World->sounds->update();
  });
  // Equal orders run in the order added: the window's input before the event system reads it,
  // the scene after the components.
  world.runner->attach(loop);
  world.input->attach(loop);
  world.layout.attach(loop, world.scene.root());

  // The framework enters the first procedure at the end of the first frame, when the table is
  // filled and every component has run once.
  auto entered = std::make_shared<int>(0);
  *entered = loop.addEndOfFrame(platform::frame_order::kDefault, [this, entered](const platform::FrameTime&) {
    m_App->loop().remove(*entered);
    if (m_World) m_World->procedures->owner().start<ProcedureLaunch>();
  });

  world.pauseListener = app.addPauseListener([this](bool paused) {
    if (m_World) m_World->builtin->OnApplicationPause(paused);
  });
  world.shutdownListener = app.addShutdownListener([this](platform::ShutdownKind kind) { TearDownWorld(kind); });

  // ---- The ad network and the sign-in services (stand-ins of the outside services) ----
  // Ads: the network plays on the session's clock, shows its ads in our own ad form and
  // its service on the server the requests go to confirms the watched videos; the preload procedure starts it.
  platform::ads::AdNetwork& adNetwork = platform::ads::AdNetwork::instance();
  adNetwork.attach(&app.timers(), &app.loop());
  adNetwork.setPresenter({[](const platform::ads::AdView& view) { AdShowForm::OpenForm(view); },
                          [] { AdShowForm::CloseForm(); }});
  adNetwork.setNetworkAddress([] { return RequestServices::Environment().GetBaseUrl(); });
  PreloadServices::Current().InitAds = [] { AdsSDKManager::Instance()->Init(); };
  // The push token the server login sends.
  PlayerServices::Current().MessagingToken = [] { return FirebaseSdkManager::Instance()->MessagingToken(); };
  app.addPauseListener([](bool paused) { AdsSDKManager::Instance()->OnApplicationPause(paused); });
  // Sign-in: the providers and the account service are the server's test identity provider;
  // the account signed in to on a provider's page is this device's own, with its own password.
  world.identity = std::make_unique<platform::signin::TestIdentityProvider>(
      [] { return RequestServices::Environment().GetBaseUrl(); });
  world.identity->setAccount(DesktopAccountName(bridge->GetUniqueId()), DesktopDisplayName());
  // The provider's own sign-in page asks for the account (this device's own to begin with) and
  // its password; a new account is made with the password its owner types there.
  world.identity->setSignInPage(
      [account = DesktopAccountName(bridge->GetUniqueId())](const std::string& provider,
                                                             platform::signin::TestIdentityProvider::PageAnswer answer) {
        ProviderSignInForm::OpenForm({provider, account, std::move(answer)});
      });
  bridge->SetIdentityProvider(world.identity.get());
  FirebaseSdkManager::Instance()->SetIdentityProvider(world.identity.get());
  // Short links are made and resolved by the server's link service, for the signed-in player.
  world.links = std::make_unique<platform::links::ShortLinkService>(
      [] { return RequestServices::Environment().GetBaseUrl(); },
      [] {
        PlayerComponent* player = GameEntry::Player();
        return player != nullptr ? player->ServerUserToken() : std::string();
      });
  FirebaseSdkManager::Instance()->SetLinkService(world.links.get());
  loop.addUpdater(platform::frame_order::kDefault, [this](const platform::FrameTime&) {
    platform::ads::AdNetwork::instance().poll();
    if (m_World && m_World->identity) m_World->identity->poll();
    if (m_World && m_World->links) m_World->links->poll();
  });
}

void ReaderApplication::TearDownWorld(platform::ShutdownKind kind) {
  QV_HOOK(this, kind);
  if (!m_World) return;
  World& world = *m_World;
  if (kind == platform::ShutdownKind::Quit) world.builtin->OnApplicationQuit();
  world.runner->detach();
  world.input->detach();
  ReadTreasureForm::SetPointerPressedSource(nullptr);
  world.layout.detach();
  LoadingPauseForm::ForceCloseForm();
  // Components go in reverse order of registration: the procedures leave with isShutdown, the
  // forms close, requests in flight are dropped without callbacks.
  platform::ComponentRegistry::global().shutdownAll();
  world.entry.OnDestroy();
  RequestServices::SetEnvironment(nullptr);
  RequestServices::SetDialogs(nullptr);
  RequestServices::SetBusyOverlay(nullptr);
  PlayerServices::Reset();
  StoryServices::Reset();
  LaunchServices::Reset();
  PreloadServices::Reset();
  StartupServices::Reset();
  CardDetailForm::SetScreenCapture(nullptr);
  CommentItemBase::SetProfileOpener(nullptr);
  HomeServices::Reset();
  // The ad network and the sign-in stand-ins let go of the session; a video still playing ends.
  AdsSDKManager::Instance()->EndSession();
  platform::ads::AdNetwork::instance().reset();
  FirebaseSdkManager::Instance()->SetIdentityProvider(nullptr);
  if (world.identity) world.identity->cancelAll();
  FirebaseSdkManager::Instance()->SetLinkService(nullptr);
  if (world.links) world.links->cancelAll();
  HomeBookEntry::SetOpener(nullptr);
  NextChapterForm::SetChapterEntry(nullptr);
  DownloadFullResourceHintForm::retryTime = -1;
  ProcedureChangeScene::SetSceneAssetNameLookup(nullptr);
  // The tables belong to the session's data table component.
  GoodsExtension::SetDataTableSources(nullptr, nullptr);
  SoundExtension::ResetSerialIds();
  LaunchLoadingForm::SetLogoSoundPlayer(nullptr);  // audit1
  GameEntry::SetSound(nullptr);
  // The dictionary belongs to the world's localization: a restart for another language must not
  // keep the old language's texts.
  UILocalization::RemoveAll();
  // What the server has not stored yet stays in the outbox for the next session.
  StatisticsAPI::SetService(nullptr);
  m_World.reset();
  platform::log::info(kind == platform::ShutdownKind::Restart ? "The reader restarts." : "The reader quits.");
}

}  // namespace Quorvel
