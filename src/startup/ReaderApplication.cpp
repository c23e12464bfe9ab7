#include "startup/ReaderApplication.h"

#include "platform/framework/Debugger.h"
#include "activities/LimitedTimePurchaseActivityUIForm.h"
#include "activities/ReadTreasureForm.h"
#include "debug/DebugSwitches.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/DebugTools.h"
#include "debug/DebugWindowPages.h"
#endif

#include "activities/WheelForms.h"
#include "activities/OfferForms.h"
#include "account/SettingsForms.h"
#include "reading/ChapterEndPages.h"
#include "reading/GameSceneSettingForm.h"
#include "platform/core/Files.h"
#include "platform/scene/PngEncoder.h"

#include "net/AccountWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/RequestServices.h"
#include "player/BagComponent.h"
#include "player/CardComponent.h"
#include "player/GoodsExtension.h"
#include "player/PlayerComponent.h"
#include "player/PlayerRequestEnvironment.h"
#include "player/PlayerServices.h"
#include "player/PurchaseComponent.h"
#include "player/RedDotComponent.h"
#include "shell/AssetUtility.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/LocalizationDictionary.h"
#include "shell/NativeBridgeComponent.h"
#include "shell/ProcedureBase.h"
#include "shell/XmlLocalizationHelper.h"
#include "assets/ShaderLoaderComponent.h"
#include "assets/TextureLoaderComponent.h"
#include "assets/SpriteLoaderComponent.h"
#include "assets/SingleAssetLoaderComponent.h"
#include "assets/AllAssetsLoaderComponent.h"
#include "assets/SoundLoaderComponent.h"
#include "assets/ZipComponent.h"
#include "ui/AssetLoaders.h"
#include "helpers/PathHelper.h"
#include "account/AccountForms.h"
#include "home/DiscoverPageDisplayPs.h"
#include "home/GuideUserRatingUIForm.h"
#include "home/HomeBookEntry.h"
#include "home/HomePopWindowManager.h"
#include "account/CommonRewardsForm.h"
#include "account/StoreForm.h"
#include "account/SubscriptionForm.h"
#include "account/TicketEmptyForm.h"
#include "activities/ActivityComponent.h"
#include "activities/TaskComponent.h"
#include "activities/ActivityPages.h"
#include "activities/DailyRewardForms.h"
#include "activities/DiamondCardForms.h"
#include "activities/DiamondExchangeForm.h"
#include "activities/DiamondExchangeConfirmForm.h"
#include "activities/ReceivedDayPassForm.h"
#include "activities/CheckInForms.h"
#include "BuildSettings.h"
#include "platform/ads/AdNetwork.h"
#include "platform/links/ShortLinkService.h"
#include "platform/signin/TestIdentityProvider.h"
#include "platform/analytics/EventAnalytics.h"
// Achievements: tracking, the list, the group detail and the completion toast.
#include "activities/AchievedAchievementToastForm.h"
// The piggy bank, the reading treasure and their reading-screen icons, and the reward fly-in.
#include "activities/PiggyBankForm.h"
#include "activities/ReadTreasureForm.h"
#include "activities/RewardClaimAnimationForm.h"
#include "activities/AchievementComponent.h"
#include "activities/AchievementForm.h"
#include "activities/AchievementFormOld.h"
#include "activities/AchievementGetRewardForm.h"
#include "platform/store/SandboxBilling.h"

#include <pwd.h>
#include <unistd.h>
#include "home/HomeServices.h"
#include "account/EconomyForms.h"
#include "home/CardDetailForm.h"
#include "home/ProfileContent.h"
#include "home/ProfileShowcasePickers.h"
#include "home/SelectAvatarUIForm.h"
#include "home/ProfileFollowersUIForm.h"
#include "home/CommentItems.h"
#include "home/SocialForms.h"
#include "home/MainForm.h"
#include "home/RecommendSeeAllBookListForm.h"
#include "home/SeeAllBookListForm.h"
#include "home/SingleDiscoverManager.h"
#include "home/ViewpagerManager.h"
#include "reading/CheckEnterReadManager.h"
#include "reading/NextChapterForm.h"
#include "reading/BookDetailsSelectCastUIForm.h"
#include "reading/ChapterDescForm.h"
#include "reading/DownloadFullResourceHintForm.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/LoadChapterDataForm.h"
#include "ui/TransitionForm.h"
#include "startup/LaunchServices.h"
#include "startup/ProcedureBlackLogin.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedureCheckVersion.h"
#include "startup/ProcedureDownloadAppConfig.h"
#include "startup/ProcedureLaunch.h"
#include "startup/ProcedureLoadPatch.h"
#include "startup/ProcedureLoadResource.h"
#include "startup/ProcedureLogin.h"
#include "startup/ProcedureMain.h"
#include "reading/ReadingForms.h"
#include "startup/ProcedureMenu.h"
#include "startup/ProcedurePreload.h"
#include "startup/ProcedureSplash.h"
#include "startup/ProcedureUpdateResource.h"
#include "startup/StartupServices.h"
#include "services/AdShowForm.h"
#include "account/ProviderSignInForm.h"
#include "services/AdsSDKManager.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "services/StatisticsAPI.h"
#include "ui/DialogForms.h"
#include "ui/GuiForm.h"
#include "ui/LoadingPauseForm.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UIFormTypes.h"
#include "story/ConfigDataRows.h"
#include "ui/SoundExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Component.h"
#include "platform/framework/Config.h"
#include "platform/framework/DataTable.h"
#include "assets/DownloadResourcesComponent.h"
#include "story/BookDataComponent.h"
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
#include "platform/patch/PatchHook.h"
#include "platform/render/ScreenRunner.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/SceneObject.h"
#include "platform/sound/Sound.h"
#include "platform/tween/Tween.h"
// views: the screen's colour treatment.
#include "platform/scene/Canvas.h"
#include "ui/ImageEffects.h"

#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <sstream>
#include <thread>
#include <system_error>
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

// The request environment of the reader: the player's facts, the build description's request
// base URL (which the --server option has replaced when given), the debug switch of the settings
// and the application's restart and quit.
class ReaderRequestEnvironment : public PlayerRequestEnvironment {
 public:
  ReaderRequestEnvironment(platform::SettingsStore& settings, std::string fallbackBaseUrl)
      : m_Settings(settings) {
    BaseUrl = std::move(fallbackBaseUrl);
  }

  std::string GetBaseUrl() const override {
    QV_HOOK(this);
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData())
      if (const BuildInfo* info = builtin->GetBuildInfo(); info != nullptr && !info->BaseUrl.empty())
        return info->BaseUrl;
    return DefaultRequestEnvironment::GetBaseUrl();
  }

  bool IsInAppDebugMode() const override {
    QV_HOOK(this);
    return DebugSwitches::GetBool(m_Settings, DebugSwitch::InAppDebugMode);
  }

  std::string GetSystemLanguage() const override {
    QV_HOOK(this);
    return StatisticsSDKManager::Instance()->SystemLanguage();
  }

  // A request that ended without a decoded answer goes to analytics.
  void ReportWebRequestError(std::string_view route) override {
    QV_HOOK(this, route);
    StatisticsSDKManager::Instance()->WebRequestErrorStatistics(std::string(route), false);
  }

 private:
  platform::SettingsStore& m_Settings;
};

// The central result handling's dialogs, shown as the application's own (native while the
// current procedure asks for it). The record's texts are dictionary keys.
class ReaderRequestDialogs : public IRequestDialogs {
 public:
  int OpenRetryDialog(RequestRestartResult result, std::function<void()> retry,
                      std::function<void()> cancel) override {
    QV_HOOK(this, result, retry, cancel);
    return UIExtension::OpenRetryDialog(static_cast<RestartResult>(static_cast<int>(result)), std::move(retry),
                                        std::move(cancel));
  }

  int OpenDialog(RequestDialogParams params) override {
    QV_HOOK(this, params);
    DialogParams dialog;
    dialog.MessageStr = UILocalization::GetText(params.Message);
    if (!params.ConfirmText.empty()) dialog.ConfirmStr = UILocalization::GetText(params.ConfirmText);
    if (!params.CancelText.empty()) dialog.CancelStr = UILocalization::GetText(params.CancelText);
    if (params.OnClickConfirm)
      dialog.OnClickConfirm = [confirm = std::move(params.OnClickConfirm)](const platform::UserData&) { confirm(); };
    if (params.OnClickCancel)
      dialog.OnClickCancel = [cancel = std::move(params.OnClickCancel)](const platform::UserData&) { cancel(); };
    return UIExtension::OpenDialog(GameEntry::UI(), dialog);
  }
};

// The counted busy overlay of the requests: the application's busy form.
class ReaderBusyOverlay : public IBusyOverlay {
 public:
  void OpenForm(float delayShowSeconds) override {
    QV_HOOK(this, delayShowSeconds);
    LoadingPauseFormParams params;
    params.LoadingPanelDelayShowTime = delayShowSeconds;
    LoadingPauseForm::OpenForm(params);
  }
  void CloseForm() override {
    QV_HOOK(this);
    LoadingPauseForm::CloseForm();
  }
};

// The localization component's dictionary reader: the application's XML dictionaries, read for
// the component's current language.
class ReaderDictionaryHelper : public platform::LocalizationHelper {
 public:
  bool ParseDictionary(const platform::DictionaryData& dictionaryData, const platform::UserData& userData) override {
    QV_HOOK(this, dictionaryData, userData);
    const auto* text = std::get_if<std::string_view>(&dictionaryData);
    std::string converted;
    if (text == nullptr) {
      const auto& bytes = std::get<std::span<const std::byte>>(dictionaryData);
      converted.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    const std::string_view dictionaryText = text != nullptr ? *text : std::string_view(converted);
    if (platform::LocalizationComponent* owner = localization())
      LocalizationDictionary::Shared().SetLanguage(std::string(platform::languageName(owner->language())));
    return XmlLocalizationHelper(LocalizationDictionary::Shared()).ParseDictionary(dictionaryText);
  }
};

// The launch screen while it is shown; null once it is gone.
LaunchLoadingForm* LaunchScreen() {
  QV_HOOK();
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  return builtin != nullptr ? builtin->UpdateResourceFormTemplate : nullptr;
}

void SetLaunchProgress(LoadingResourcesType phase, float fraction) {
  QV_HOOK(phase, fraction);
  if (LaunchLoadingForm* screen = LaunchScreen()) screen->UpdateProgress(phase, fraction);
}

// The loading-progress event, delivered with the next dispatch.
void FireLoadingUpdate(float progress) {
  QV_HOOK(progress);
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(nullptr, LoadingUpdateEventArgs::Create(progress));
}

// The goods, coin and bag item tables as the goods helpers and the bag read them, from the
// preloaded data tables; none before the preload has loaded them (asked again on the next use).
template <class Row>
const platform::DataTable<Row>* LoadedTable() {
  QV_HOOK();
  platform::DataTableComponent* tables = GameEntry::DataTable();
  return tables != nullptr ? tables->getDataTable<Row>() : nullptr;
}

std::shared_ptr<const GoodsItemTable> GoodsItemsFromTable() {
  QV_HOOK();
  const platform::DataTable<DRGoodsItemData>* table = LoadedTable<DRGoodsItemData>();
  if (table == nullptr) return nullptr;
  auto rows = std::make_shared<GoodsItemTable>();
  for (const DRGoodsItemData* row : table->getAllDataRows())
    (*rows)[row->Id()] = GoodsItemRow{row->Id(), row->Name, row->Description, row->NormalName, row->GrayName,
                                      row->RewardName, row->BubbleName, row->BagName,
                                      row->ReadTreasureRewardNormalName, row->ReadTreasureRewardVipName};
  return rows;
}

std::shared_ptr<const CoinItemTable> CoinItemsFromTable() {
  QV_HOOK();
  const platform::DataTable<DRCoinItemData>* table = LoadedTable<DRCoinItemData>();
  if (table == nullptr) return nullptr;
  auto rows = std::make_shared<CoinItemTable>();
  for (const DRCoinItemData* row : table->getAllDataRows())
    (*rows)[row->Id()] = CoinItemRow{row->Id(),
                                     row->Name,
                                     row->Description,
                                     row->NormalName,
                                     row->GrayName,
                                     row->RewardName,
                                     row->NormalLargeName,
                                     row->GrayLargeName,
                                     row->RewardLargeName,
                                     row->BubbleName,
                                     row->ReadTreasureRewardNormalName,
                                     row->ReadTreasureRewardVipName};
  return rows;
}

std::shared_ptr<const BagItemTable> BagItemsFromTable() {
  QV_HOOK();
  const platform::DataTable<DRBagItem>* table = LoadedTable<DRBagItem>();
  if (table == nullptr) return nullptr;
  auto rows = std::make_shared<BagItemTable>();
  for (const DRBagItem* row : table->getAllDataRows()) (*rows)[row->Id()] = BagItemRow{row->Id(), row->Type, row->ValidTime};
  return rows;
}

// The asset name of a scene id from the scene data table; none without a row (or before the
// preload has loaded the table).
std::optional<std::string> SceneAssetNameFromTable(int sceneId) {
  QV_HOOK(sceneId);
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRScene>* table = tables != nullptr ? tables->getDataTable<DRScene>() : nullptr;
  if (table == nullptr) {
    platform::log::warning("The scene data table is not loaded.");
    return std::nullopt;
  }
  const DRScene* row = table->getDataRow(sceneId);
  if (row == nullptr || row->AssetName.empty()) return std::nullopt;
  return row->AssetName;
}

// The account this desktop picks in a provider's chooser: its device id in the characters an
// account name may have.
std::string DesktopAccountName(const std::string& deviceId) {
  std::string name = "reader-";
  for (char c : deviceId)
    if (std::isalnum(static_cast<unsigned char>(c)) && name.size() < 40) name += c;
  return name;
}

// The name the provider's chooser shows for this desktop's account, as a phone's account carries
// its owner's name: the system user's full name, else the user name; "Reader" for the
// administrator's account or when the system names nobody.
std::string DesktopDisplayName() {
  std::string name;
  if (const passwd* user = getpwuid(getuid()); user != nullptr) {
    if (user->pw_gecos != nullptr) name = std::string(user->pw_gecos).substr(0, std::string(user->pw_gecos).find(','));
    if (name.empty() && user->pw_name != nullptr) name = user->pw_name;
  }
  if (name.empty() || name == "root") return "Reader";
  if (name.size() > 24) {
    // Cut at a letter's start: drop a cut letter's trailing bytes and its first byte.
    std::size_t keep = 24;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  if (!name.empty() && std::islower(static_cast<unsigned char>(name[0]))) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name.empty() ? "Reader" : name;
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
  return m_World->runner->idleWait();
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
  UIFormTypes::RegisterAll();
  MainForm::RegisterType();
  RecommendSeeAllBookListForm::RegisterType();
  GuideUserRatingUIForm::RegisterType();
  SettingsForms::RegisterAll();
  ViewpagerManager::RegisterTypes();
  DiscoverPageDisplayPs::RegisterType();
  SocialForms::RegisterAll();
  MainMenu::SetPageLogic(MainMenu::PageType::SingleDiscover, ItemExtension::LogicOf<SingleDiscoverManager>());
  // The own profile tab, other players' profiles and the follow lists.
  MainMenu::SetPageLogic(MainMenu::PageType::ProfileItem, ItemExtension::LogicOf<ProfileManager>());
  PlayerProfileForm::RegisterType();
  ProfileFollowersUIForm::RegisterType();
  SelectProfileMyBookForm::RegisterType();
  SelectProfileMyCardForm::RegisterType();
  SelectProfileAchievementForm::RegisterType();
  CardDetailForm::RegisterType();
  // The bag, day passes, the card library and the resets.
  RegisterAccountForms();
  SelectAvatarUIForm::RegisterType();
  // The side menu and the account forms it leads to.
  AccountForms::RegisterAll();
  // The shared rewards pop-up and the reward toast.
  CommonRewardsForm::RegisterType();
  // Achievements: the list, the group detail and the completion toast.
  AchievementForm::RegisterType();
  AchievementFormOld::RegisterType();
  AchievementGetRewardForm::RegisterType();
  AchievedAchievementToastForm::RegisterType();
  // The store, its coin widgets and the VIP offer.
  StoreForm::RegisterType();
  SubscriptionForm::RegisterType();
  TicketEmptyForm::RegisterType();
  // The activities: the event list and the reward tab with their entries, the daily reward
  // dialogs, the diamond card and the star exchange.
  ActivityItem::RegisterTypes();
  ActivityListForm::RegisterType();
  MainMenu::SetPageLogic(MainMenu::PageType::Reward, ItemExtension::LogicOf<RewardPageManager>());
  DailyIdleRewardsForm::RegisterType();
  DailyLoginRewardsForm::RegisterType();
  DiamondCardForm::RegisterType();
  DiamondCardDailyClaimForm::RegisterType();
  DiamondExchangeForm::RegisterType();
  // The star exchange's confirmation and the day-pass received dialog (no opener yet).
  DiamondExchangeConfirmForm::RegisterType();
  ReceivedDayPassForm::RegisterType();
  ActivityComponent::SetDiamondCardClaimOpener([](int diamonds) { DiamondCardDailyClaimForm::OpenForm(diamonds, true); });
  // The monthly check-in, the continuous sign-in, the 7-day login dialog and the older task list.
  CheckInForms::RegisterAll();
  // The fortune wheel with its rules and records, and the invitations.
  WheelForms::RegisterAll();
  // The limited-time discount and the treasure boxes.
  OfferForms::RegisterAll();
  // The piggy bank, the reading treasure with its rules, and the reward fly-in.
  PiggyBankForm::RegisterType();
  ReadTreasureForm::RegisterType();
  ReadTreasureHelpForm::RegisterType();
  RewardClaimAnimationForm::RegisterType();
  CardDetailForm::SetScreenCapture([this](const fs::path& file) { return SaveScreenshot(file); });
  // A comment's author opens that player's profile.
  CommentItemBase::SetProfileOpener([](int userId) { PlayerProfileForm::OpenForm(userId); });
  // The weekly list's see-all opens the card stack.
  SeeAllBookListForm::SetRecommendForm(
      [](const Proto::SCBookMore& page, Proto::DestRecPos type) { RecommendSeeAllBookListForm::OpenForm(page, type); },
      [] { RecommendSeeAllBookListForm::CloseForm(); });
  LaunchLoadingForm::RegisterType();
  LoadChapterDataForm::RegisterType();
  ReadingForms::RegisterAll();
#if QUORVEL_DEBUG_TOOLS
  // The testers' tools (debuggable builds only).
  DebugTools::RegisterAll();
#endif
  ChapterEndPages::RegisterAll();
  // The shared story picture: the screen as drawn now, written privately and whole.
  GameSceneSettingForm::SetScreenCapture([this](const std::string& path) { return SaveSharePicture(path); });
  ChapterDescForm::RegisterType();
  BookDetailsSelectCastUIForm::RegisterType();
  DownloadFullResourceHintForm::RegisterType();
  // The next-chapter page enters the next chapter by the same rules as the book details page.
  NextChapterForm::SetChapterEntry([](const Proto::SCBookPoint& point, const std::string& sourcePage,
                                      std::function<void(bool)> result) {
    CheckEnterReadManager::Instance()->OnClickPlay(std::make_shared<Proto::SCBookPoint>(point), sourcePage,
                                                   std::move(result));
  });
  // The boot image comes through the texture cache of its owner's handle.
  LaunchLoadingForm::SetPictureSource([](TextureLoader& loader, const std::string& url, const std::string& md5,
                                         std::function<void(platform::scene::TextureRef)> done) {
    loader.LoadTextureFromURL(url, md5, std::move(done));
  });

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
  world.builtin = registry.create<BuiltinDataComponent>();
  auto* bridge = registry.create<NativeBridgeComponent>();
  registry.create<MyWebRequestComponent>();
  registry.create<PurchaseComponent>();
  registry.create<PlayerComponent>(app.settings(), app.keyValues(), app.protectedStore());
  auto* bag = registry.create<BagComponent>();
  registry.create<RedDotComponent>();
  registry.create<CardComponent>(app.settings());
  auto* items = registry.create<platform::ItemComponent>();
  registry.create<platform::SceneComponent>();
  auto* downloads = registry.create<platform::DownloadComponent>(kDownloadAgents);
  registry.create<ShaderLoaderComponent>();
  registry.create<TextureLoaderComponent>(downloads, world.events);
  registry.create<SpriteLoaderComponent>(resources);
  registry.create<SingleAssetLoaderComponent>(downloads, world.events);
  registry.create<AllAssetsLoaderComponent>(downloads, world.events);
  registry.create<SoundLoaderComponent>(downloads, world.events);
  auto* zip = registry.create<ZipComponent>(world.events);
  registry.create<DownloadResourcesComponent>(world.events, downloads, zip);
  registry.create<BookDataComponent>();
  // Achievements: the tables, the completion poll and the activation and login reports.
  registry.create<AchievementComponent>();
  registry.create<ActivityComponent>();
  registry.create<TaskComponent>();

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
  // The framework's debugger window, drawn over every form when a tester switches it on.
  if (auto* debugger = registry.get<platform::DebuggerComponent>()) {
    debugger->setRoot(&world.scene.root());
#if QUORVEL_DEBUG_TOOLS
    DebugWindowPages::RegisterAll(*debugger);
#endif
  }
  ProcedureChangeScene::SetSceneAssetNameLookup(SceneAssetNameFromTable);
  GoodsExtension::SetDataTableSources(GoodsItemsFromTable, CoinItemsFromTable);
  bag->SetBagItemTableSource(BagItemsFromTable);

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
  world.builtin->SetServerClockSetter([](const std::string& serverTime) -> std::optional<std::int64_t> {
    if (!TimeUtility::SetServerTime(serverTime)) return std::nullopt;
    return TimeUtility::GetServerTimestamp();
  });

  // What the player's components ask of their neighbours, before they initialise (the player
  // takes the device id then). The culture is the desktop locale's (LC_ALL, LC_MESSAGES, LANG).
  PlayerServices services;
  services.DeviceId = [bridge] { return bridge->GetUniqueId(); };
  services.ApplicationVersion = [] {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
    return info != nullptr ? info->GameVersion : std::string();
  };
  services.IsBlackLoginMode = [] {
    BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
    return info != nullptr && info->IsBlackLogin;
  };
  services.SetLocalizationLanguage = [](Language language) {
    if (platform::LocalizationComponent* l = GameEntry::Localization()) l->setLanguage(language);
  };
  services.GetLocalizedString = [](std::string_view key) { return UILocalization::GetText(key); };
  services.OpenToast = [](std::string_view key) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText(key)); };
  services.SetSoundVolume = [this](std::string_view group, float volume) { SetSoundVolume(group, volume); };
  // The sign-in service's stand-in: the outside account signed in on this device, if any.
  services.IsFirebaseLogin = [] { return FirebaseSdkManager::Instance()->IsFirebaseLogin(); };
  services.FirebaseSdkLogout = [] { FirebaseSdkManager::Instance()->Logout(); };
  PlayerServices::Install(std::move(services));
  LaunchServices launch;
  launch.SetSoundVolume = [this](std::string_view group, float volume) { SetSoundVolume(group, volume); };
  // The app link of the command line arrives once, at the first launch of the run.
  launch.DesktopAppLink = [this] { return std::exchange(m_PendingAppLink, std::string()); };
  // A tester who left the debugger window on finds it on again at the next launch.
  launch.ShowDebugger = [] {
    if (platform::DebuggerComponent* debugger = GameEntry::Debugger()) debugger->setActiveWindow(true);
  };
  LaunchServices::Install(std::move(launch));

  // What the preload and the start-up data items hand to the launch screen, analytics and the
  // crash reporter.
  PreloadServices preload;
  preload.UpdateLaunchProgress = [](float fraction) { SetLaunchProgress(LoadingResourcesType::InnerData, fraction); };
  preload.FireLoadingUpdate = FireLoadingUpdate;
  preload.CrashLogException = [](const std::string& message) {
    FirebaseSdkManager::Instance()->CrashLogException(message);
  };
  preload.FailLaunch = [] { StatisticsSDKManager::Instance()->FailLaunch(); };
  PreloadServices::Install(std::move(preload));
  StartupServices startup;
  startup.UpdateLaunchProgress = [](float fraction) { SetLaunchProgress(LoadingResourcesType::OutData, fraction); };
  startup.LoadingUpdate = FireLoadingUpdate;
  startup.SuccessLaunch = [] { StatisticsSDKManager::Instance()->SuccessLaunch(); };
  startup.StatisticsFlush = [] { StatisticsSDKManager::Instance()->Flush(); };
  startup.InitSensorsSuperProperties = [] { StatisticsSDKManager::Instance()->InitEventAnalyticsSuperProperties(); };
  startup.ResumeBookStatisticsSave = [] { StatisticsSDKManager::Instance()->ResumeBookStatisticsSave(); };
  startup.SetCrashUID = [](const std::string& userId) { FirebaseSdkManager::Instance()->SetCrashUID(userId); };
  // The home pop-up queue, fed with the start-up data's activities.
  startup.HomePopWindowInit = [] { HomePopWindowManager::Instance()->Init(); };
  startup.HomePopWindowCheck = [] { HomePopWindowManager::Instance()->CheckPopWindow(); };
  startup.ActivityOnlySetData = [](const Proto::SCGetActivityInfoResponse& answer) {
    GameEntry::Activity()->OnlySetData({answer.activity_list().begin(), answer.activity_list().end()});
  };
  startup.ActivityRequestProgressData = [](std::function<void(bool)> callback, bool withLoadingPause) {
    GameEntry::Activity()->RequestProgressData(std::move(callback), withLoadingPause);
  };
  // The activities: the diamond card's state and daily claim, the session's events.
  startup.CheckDiamondCardRewardClaimed = [](std::function<void(bool)> callback) {
    GameEntry::Activity()->CheckDiamondCardRewardClaimed(std::move(callback));
  };
  startup.ClaimDiamondCardReward = [](bool withForm) { GameEntry::Activity()->ClaimDiamondCardReward(withForm); };
  // Back from reading, the home procedure shows the book's details page again.
  startup.OpenChapterDescForm = [](int bookId, bool fromMainScene, bool isChapterEnd) {
    ChapterDescForm::OpenForm(bookId, fromMainScene, isChapterEnd);
  };
  startup.LoginType = [] { return FirebaseSdkManager::Instance()->LoginType(); };
  startup.GetUserTokenAsync = [](std::function<void(const std::string&)> callback) {
    FirebaseSdkManager::Instance()->GetUserTokenAsync(std::move(callback));
  };
  startup.GetCurrentAuth = [] { return FirebaseSdkManager::Instance()->GetCurrentAuth().value_or(FirebaseUser{}); };
  // Achievements start with the start-up data.
  startup.AchievementInit = [] {
    if (AchievementComponent* achievements = GameEntry::Achievement()) achievements->Init();
  };
  SettingsForms::AddTo(startup);
  CheckInForms::AddTo(startup);
  StartupServices::Install(std::move(startup));
  HomeServices home = SocialForms::Services();
  SettingsForms::AddTo(home);
  home.OpenDiamondCardForm = [] { return DiamondCardForm::OpenForm(true).has_value(); };
  home.OpenDailyIdleRewardsForm = [](const ActivityInfoAndStatus& data) {
    return DailyIdleRewardsForm::OpenForm(data.ShowEnd, data.ActivityInfo, data.ActivityProgress).has_value();
  };
  home.OpenDailyLoginRewardsForm = [](const ActivityInfoAndStatus& data) {
    return DailyLoginRewardsForm::OpenForm(data.ShowEnd, data.ActivityInfo, data.ActivityProgress).has_value();
  };
  CheckInForms::AddTo(home);
  OfferForms::AddTo(home);
  HomeServices::Install(std::move(home));
  // A tapped book opens its details page.
  HomeBookEntry::SetOpener([](int bookId, HomeBookEntry::PlayCallback onPlay) {
    return ChapterDescForm::OpenForm(bookId, std::move(onPlay)).has_value();
  });
  // The phone's messages this launch was started with (the desktop takes them from the command line).
  if (m_SessionCount == 1) {
    if (!m_Options.PushLink.empty())
      FirebaseSdkManager::Instance()->SetLaunchNotification({true, {{"href", m_Options.PushLink}}});
    if (!m_Options.DynamicLink.empty()) FirebaseSdkManager::Instance()->OnDynamicLinkReceived(m_Options.DynamicLink);
  }

  // The entry object fills the component table once every component exists, so that the
  // components find their neighbours through it when they initialise.
  world.entry.Start();
  registry.initAll();
  GameEntry::Activity()->Start();
  for (const GroupSetting& group : kUIGroups) ui->addUIGroup(group.Name, group.Depth);

  // The launch screen of the launch scene, shown by the launch procedure.
  world.builtin->UpdateResourceFormTemplate = LaunchLoadingForm::Create(world.scene.root());
  // The overlay that covers scene changes, hidden until a change asks for it.
  world.builtin->TransitionFormTemplate = TransitionForm::Create(world.scene.root());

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
  AdShowForm::RegisterType();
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
  ProviderSignInForm::RegisterType();
  world.identity->setSignInPage(
      [account = DesktopAccountName(bridge->GetUniqueId())](const std::string& provider,
                                                             platform::signin::TestIdentityProvider::PageAnswer answer) {
        ProviderSignInForm::OpenForm({provider, account, std::move(answer)});
      });
  bridge->SetIdentityProvider(world.identity.get());
  FirebaseSdkManager::Instance()->SetIdentityProvider(world.identity.get());
  // Short links are made and resolved by the server's link service.
  world.links = std::make_unique<platform::links::ShortLinkService>([] { return RequestServices::Environment().GetBaseUrl(); });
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
