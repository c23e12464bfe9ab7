/*
 * Loads what the game needs before login: the config, the data tables, the dictionary, the fonts
 * and the sensitive words. Each load has a key in m_LoadedFlag, which says whether it is done, and
 * in m_Items, which holds what a retry needs. Answers arrive as events or as asset callbacks and
 * end in SetLoaded or OnItemFailed; the font table's answer starts further loads. OnUpdate turns
 * the flags into a progress fraction, asks for a retry when something failed, and moves to a login
 * procedure once every flag is true. PreloadServices holds the replaceable hooks to the rest of
 * the program.
 */
#include "startup/ProcedurePreload.h"
#include "story/DebugSwitches.h"

#include "assets/ShaderLoaderComponent.h"
#include "shell/AssetUtility.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/ConfigDataRows.h"
#include "shell/DataTableExtension.h"
#include "shell/GameEntry.h"
#include "shell/HookTable.h"
#include "shell/LocalizationExtension.h"
#include "shell/LocalizationValueData.h"
#include "startup/ProcedureBlackLogin.h"
#include "startup/ProcedureLogin.h"
#include "story/ConfigExtension.h"
#include "ui/GuiForm.h"
#include "ui/SensitiveWordsManager.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Item.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Resource.h"
#include "platform/patch/PatchHook.h"
#include "platform/text/Font.h"
#include "platform/text/FontAsset.h"

#include <algorithm>

namespace Quorvel {

namespace {

// Every slot gets a callable, if only one that does nothing, because the code below calls the
// slots without testing them. The defaults look up their GameEntry components on each call, so a
// component that appears later is still found.
PreloadServices defaultServices() {
  PreloadServices s;
  s.UpdateLaunchProgress = [](float) {};
  s.FireLoadingUpdate = [](float) {};
  s.IsBlackLoginMode = [] {
    const BuiltinDataComponent* builtin = GameEntry::BuiltinData();
    const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
    return info != nullptr && info->IsBlackLogin;
  };
  s.IsSingleBookMode = [] {
    platform::Application* app = GameEntry::Base();
    // The settings are only read once the application exists and has a session; before that the
    // mode counts as off.
    return app != nullptr && app->hasSession() && DebugSwitches::GetBool(app->settings(), DebugSwitch::FirstBookMode);
  };
  s.IsAndroid = [] { return false; };
  s.InitAds = [] {};
  s.CrashLogException = [](const std::string&) {};
  s.PreloadShaders = [] {
    if (ShaderLoaderComponent* shaders = GameEntry::ShaderLoader()) shaders->Preload();
  };
  s.Config = [] { return GameEntry::Config(); };
  s.FailLaunch = [] {};
  s.QuitApplication = [] {
    if (platform::Application* app = GameEntry::Base()) app->quit();
  };
  return s;
}

PreloadServices& services() {
  // Built on first use, so it does not depend on the order in which static objects of other files
  // are initialised. Current hands out this same object, so a reference from it sees whatever
  // Install or Reset assigns later.
  static PreloadServices s = defaultServices();
  return s;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  // The length test must come first: with a text shorter than the suffix the unsigned subtraction
  // would wrap to a huge offset and substr would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string currentLanguageName() {
  const platform::LocalizationComponent* localization = GameEntry::Localization();
  // Without a localization component the language falls back to English, so the font lookups below
  // have a name to match.
  return std::string(platform::languageName(localization != nullptr ? localization->language()
                                                                    : platform::Language::English));
}

}  // namespace

// ---- PreloadServices ----

PreloadServices& PreloadServices::Current() {
  QV_HOOK();
  return services();
}

void PreloadServices::Install(PreloadServices s) {
  QV_HOOK(s);
  // Slots the caller left unset take their defaults before the whole set replaces the current one.
  // A new slot needs a default in defaultServices and a line here, or an installed set that omits
  // it would be called empty.
  const PreloadServices d = defaultServices();
  FillUnset(s.UpdateLaunchProgress, d.UpdateLaunchProgress);
  FillUnset(s.FireLoadingUpdate, d.FireLoadingUpdate);
  FillUnset(s.IsBlackLoginMode, d.IsBlackLoginMode);
  FillUnset(s.IsSingleBookMode, d.IsSingleBookMode);
  FillUnset(s.IsAndroid, d.IsAndroid);
  FillUnset(s.InitAds, d.InitAds);
  FillUnset(s.CrashLogException, d.CrashLogException);
  FillUnset(s.PreloadShaders, d.PreloadShaders);
  FillUnset(s.Config, d.Config);
  FillUnset(s.FailLaunch, d.FailLaunch);
  FillUnset(s.QuitApplication, d.QuitApplication);
  services() = std::move(s);
}

void PreloadServices::Reset() {
  QV_HOOK();
  services() = defaultServices();
}

// ---- ProcedurePreload ----

ProcedurePreload::ProcedurePreload() = default;

ProcedurePreload::~ProcedurePreload() {
  // A procedure destroyed without leaving (a state machine torn down early) drops its handlers.
  if (platform::EventComponent* events = GameEntry::Event()) {
    // After a normal OnLeave the list is already empty and this loop does nothing.
    for (const auto& [id, handler] : m_Subscriptions) events->Unsubscribe(id, handler);
  }
}

bool ProcedurePreload::UseNativeDialog() const {
  QV_HOOK(this);
  return true;
}

const std::map<std::string, bool>& ProcedurePreload::LoadedFlags() const {
  QV_HOOK(this);
  return m_LoadedFlag;
}

float ProcedurePreload::LoadFontProgress() const {
  QV_HOOK(this);
  return m_LoadFontProgress;
}

std::vector<std::string> ProcedurePreload::FailedKeys() const {
  QV_HOOK(this);
  return m_FailedKeys;
}

bool ProcedurePreload::IsRetryDialogOpen() const {
  QV_HOOK(this);
  return m_RetryDialogOpen;
}

bool ProcedurePreload::IsOwnLoad(const platform::UserData& userData) const {
  QV_HOOK(this, userData);
  // The config, table and dictionary loads pass this object as their user data. The events reach
  // every subscriber, so answers to loads started elsewhere are dropped here, as are answers that
  // come while the procedure is not active.
  return m_Active && platform::userDataPointer<ProcedurePreload>(userData) == this;
}

void ProcedurePreload::OnEnter(ProcedureOwner& procedureOwner) {
  QV_HOOK(this, procedureOwner);
  ProcedureBase::OnEnter(procedureOwner);
  PreloadServices::Current().UpdateLaunchProgress(0.0F);

  // A new number for each stay. Callbacks remember the number they were created under and do
  // nothing once it has changed.
  ++*m_Generation;
  m_Active = true;
  if (platform::EventComponent* events = GameEntry::Event()) {
    // The handlers are kept in a list so that OnLeave and the destructor remove exactly what was
    // added. A new event needs only an entry here.
    m_Subscriptions = {
        {platform::LoadConfigSuccessEventArgs::EventId,
         platform::EventHandler::member<&ProcedurePreload::OnLoadConfigSuccess>(this)},
        {platform::LoadConfigFailureEventArgs::EventId,
         platform::EventHandler::member<&ProcedurePreload::OnLoadConfigFailure>(this)},
        {platform::LoadDataTableSuccessEventArgs::EventId,
         platform::EventHandler::member<&ProcedurePreload::OnLoadDataTableSuccess>(this)},
        {platform::LoadDataTableFailureEventArgs::EventId,
         platform::EventHandler::member<&ProcedurePreload::OnLoadDataTableFailure>(this)},
        {platform::LoadDictionarySuccessEventArgs::EventId,
         platform::EventHandler::member<&ProcedurePreload::OnLoadDictionarySuccess>(this)},
        {platform::LoadDictionaryFailureEventArgs::EventId,
         platform::EventHandler::member<&ProcedurePreload::OnLoadDictionaryFailure>(this)},
    };
    for (const auto& [id, handler] : m_Subscriptions) events->Subscribe(id, handler);
  } else {
    platform::log::error("The preload has no event component: its loads can not answer.");
  }

  // State from an earlier stay must go before the first load below starts, because a load that can
  // not start records its failure at once.
  m_LoadedFlag.clear();
  m_Items.clear();
  m_FailedKeys.clear();
  m_RetryDialogOpen = false;
  m_LoadFontProgress = 0.0F;

  // The loads start only after the subscriptions are in place, so an answer that comes straight
  // away still finds its handler. The fonts are not in this list: they follow when the
  // LocalizationFont table has arrived.
  LoadConfig(std::string(DefaultConfigName));
  for (std::string_view name : DataTableNames) LoadDataTable(std::string(name));
  LoadDictionary(std::string(DefaultDictionaryName));
  PreloadServices::Current().PreloadShaders();
  LoadSensitiveWords();
  InitAdsIfAllowed();
}

void ProcedurePreload::OnUpdate(ProcedureOwner& procedureOwner, double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, procedureOwner, elapseSeconds, realElapseSeconds);
  ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
  // One failed item stops both the progress and the state change. Loads still running may go on
  // answering meanwhile, and further failures join the list that the open dialog will retry.
  if (!m_FailedKeys.empty()) {
    if (!m_RetryDialogOpen) OpenRetryDialog();
    return;
  }
  std::size_t loaded = 0;
  for (const auto& [key, isLoaded] : m_LoadedFlag) loaded += isLoaded ? 1 : 0;
  // With 6 of 8 items loaded this gives 0.75. If the font table arrives next and adds two fonts, 7
  // of 10 are loaded and the value drops to 0.7, so a receiver can not count on it only rising. An
  // empty map counts as complete, which also avoids dividing by zero.
  const float fraction = m_LoadedFlag.empty() ? 1.0F : static_cast<float>(loaded) / static_cast<float>(m_LoadedFlag.size());
  PreloadServices::Current().UpdateLaunchProgress(fraction);
  if (loaded < m_LoadedFlag.size()) return;

  if (PreloadServices::Current().IsBlackLoginMode()) {
    procedureOwner.ChangeState<ProcedureBlackLogin>();
  } else {
    procedureOwner.ChangeState<ProcedureLogin>();
  }
}

void ProcedurePreload::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
  QV_HOOK(this, procedureOwner, isShutdown);
  if (platform::EventComponent* events = GameEntry::Event()) {
    for (const auto& [id, handler] : m_Subscriptions) events->Unsubscribe(id, handler);
  }
  m_Subscriptions.clear();
  m_Active = false;
  // Font, word list and dialog callbacks made during this stay no longer match: one that
  // remembered 1 now finds 2 and returns before it touches any member.
  ++*m_Generation;
  ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

// ---- starting the loads ----

void ProcedurePreload::LoadConfig(const std::string& configName) {
  QV_HOOK(this, configName);
  const std::string key = "Config." + configName;
  const std::string asset = AssetUtility::GetConfigAsset(configName, false);
  // The flag and the item are written before the load starts, so an early answer finds its key and
  // is not overwritten afterwards. The last value of the item is the font count, which only fonts
  // use.
  m_LoadedFlag[key] = false;
  m_Items[key] = Item{ItemKind::Config, configName, asset, 1};
  if (!ConfigExtension::LoadConfig(PreloadServices::Current().Config(), configName, false, platform::UserData(this))) {
    // A load that did not start will send no event, so it is recorded as failed here. Otherwise
    // its flag would stay false and the preload would wait forever.
    OnItemFailed(key,
                 "Can not load config '" + configName + "' from '" + asset +
                     "' with error message 'the load could not be started'.",
                 true);
  }
}

void ProcedurePreload::LoadDataTable(const std::string& dataTableName) {
  QV_HOOK(this, dataTableName);
  // OnLoadDataTableSuccess and OnLoadDataTableFailure rebuild this key from the table name in the
  // event, so the prefix must be the same in all three places.
  const std::string key = "DataTable." + dataTableName;
  const std::string asset = AssetUtility::GetDataTableAsset(dataTableName, false);
  m_LoadedFlag[key] = false;
  m_Items[key] = Item{ItemKind::DataTable, dataTableName, asset, 1};
  if (!DataTableExtension::LoadDataTable(GameEntry::DataTable(), dataTableName, false, platform::UserData(this))) {
    OnItemFailed(key,
                 "Can not load data table '" + dataTableName + "' from '" + asset +
                     "' with error message 'the load could not be started'.",
                 true);
  }
}

void ProcedurePreload::LoadDictionary(const std::string& dictionaryName) {
  QV_HOOK(this, dictionaryName);
  const std::string key = "Dictionary." + dictionaryName;
  const std::string asset = AssetUtility::GetDictionaryAsset(dictionaryName, false);
  m_LoadedFlag[key] = false;
  m_Items[key] = Item{ItemKind::Dictionary, dictionaryName, asset, 1};
  // The built-in launch texts (the few the first screens need before the tables) give way to the
  // complete dictionary, which holds them too and would otherwise clash with them.
  if (platform::LocalizationComponent* localization = GameEntry::Localization())
    localization->removeAllRawStrings();
  if (!LocalizationExtension::LoadDictionary(GameEntry::Localization(), dictionaryName, false,
                                             platform::UserData(this))) {
    // Dictionary failures are logged and can be retried like the others, but unlike them are not
    // passed to CrashLogException.
    OnItemFailed(key,
                 "Can not load dictionary '" + dictionaryName + "' from '" + asset +
                     "' with error message 'the load could not be started'.",
                 false);
  }
}

void ProcedurePreload::LoadFont(const std::string& fontName, int fontCount) {
  QV_HOOK(this, fontName, fontCount);
  const std::string key = "Font." + fontName;
  // The name alone decides the kind of font: a name ending in "SDF" is a rich text font asset, any
  // other a plain font file. OnFontLoaded applies the same test and must agree with it.
  const bool richText = endsWith(fontName, "SDF");
  const std::string asset =
      richText ? AssetUtility::GetRichTextFontAsset(fontName) : AssetUtility::GetFontAsset(fontName);
  m_LoadedFlag[key] = false;
  m_Items[key] = Item{ItemKind::Font, fontName, asset, fontCount};
  platform::ResourceComponent* resources = GameEntry::Resource();
  if (resources == nullptr) {
    OnItemFailed(key, "Can not load font '" + fontName + "' from '" + asset + "' with error message 'there is no resource component'.", true);
    return;
  }
  // The callbacks hold only a weak reference to the counter. If the procedure is destroyed the
  // lock fails, and if it was left or entered again the number differs. Both tests must come
  // before any use of this, which may point to a destroyed object by then.
  std::weak_ptr<int> generation = m_Generation;
  const int current = *m_Generation;
  platform::LoadAssetCallbacks callbacks;
  callbacks.success = [this, generation, current, key](const std::string& assetName, const platform::AssetData& data,
                                                        const platform::UserData&) {
    const auto alive = generation.lock();
    if (!alive || *alive != current) return;
    OnFontLoaded(key, assetName, data.text());
  };
  callbacks.failure = [this, generation, current, key, fontName](const std::string& assetName, const std::string& message,
                                                                  const platform::UserData&) {
    const auto alive = generation.lock();
    if (!alive || *alive != current) return;
    OnItemFailed(key, "Can not load font '" + fontName + "' from '" + assetName + "' with error message '" + message + "'.",
                 true);
  };
  resources->loadAsset(asset, 50, std::move(callbacks));
}

void ProcedurePreload::LoadSensitiveWords() {
  QV_HOOK(this);
  const std::string key(SensitiveWordsKey);
  const std::string asset = AssetUtility::GetDataTableAsset(SensitiveWordsAssetName, false);
  // The word list comes as a plain asset through callbacks rather than as a table event, so it has
  // a key of its own and is not among DataTableNames.
  m_Items[key] = Item{ItemKind::SensitiveWords, std::string(SensitiveWordsAssetName), asset, 1};
  platform::ResourceComponent* resources = GameEntry::Resource();
  auto failText = [asset](const std::string& message) {
    return "Can not load font 'english_fwords' from '" + asset + "' with error message '" + message + "'.";
  };
  if (resources == nullptr) {
    m_LoadedFlag[key] = false;
    OnItemFailed(key, failText("there is no resource component"), true);
    return;
  }
  std::weak_ptr<int> generation = m_Generation;
  const int current = *m_Generation;
  platform::LoadAssetCallbacks callbacks;
  callbacks.success = [this, generation, current, key](const std::string&, const platform::AssetData& data,
                                                        const platform::UserData&) {
    const auto alive = generation.lock();
    if (!alive || *alive != current) return;
    // The words are handed over before the key is marked as loaded, so the preload can not finish
    // without them.
    SensitiveWordsManager::Instance()->Init(data.text());
    SetLoaded(key);
  };
  callbacks.failure = [this, generation, current, key, failText](const std::string&, const std::string& message,
                                                                  const platform::UserData&) {
    const auto alive = generation.lock();
    if (!alive || *alive != current) return;
    OnItemFailed(key, failText(message), true);
  };
  // Set before the request: if the asset answered within the call, a later assignment would turn
  // its true back into false and the preload would never end.
  m_LoadedFlag[key] = false;
  resources->loadAsset(asset, 100, std::move(callbacks));
}

void ProcedurePreload::LoadItem(const std::string& key) {
  QV_HOOK(this, key);
  const auto it = m_Items.find(key);
  if (it == m_Items.end()) return;
  // A copy, because the load method called below assigns m_Items[key] again while still using the
  // name it was given by reference.
  const Item item = it->second;
  switch (item.kind) {
    case ItemKind::Config:
      LoadConfig(item.name);
      break;
    case ItemKind::DataTable:
      LoadDataTable(item.name);
      break;
    case ItemKind::Dictionary:
      LoadDictionary(item.name);
      break;
    case ItemKind::Font:
      LoadFont(item.name, item.fontCount);
      break;
    case ItemKind::SensitiveWords:
      LoadSensitiveWords();
      break;
  }
}

void ProcedurePreload::InitAdsIfAllowed() {
  QV_HOOK(this);
  PreloadServices& s = PreloadServices::Current();
  // Black login mode never starts the ads, and single-book mode starts them only on Android. With
  // the default IsAndroid, which returns false, single-book mode therefore goes without ads.
  if (s.IsBlackLoginMode()) return;
  if (s.IsSingleBookMode() && !s.IsAndroid()) return;
  s.InitAds();
}

// ---- answers ----

std::string ProcedurePreload::KeyOfAsset(ItemKind kind, const std::string& assetName) const {
  QV_HOOK(this, kind, assetName);
  // Config and dictionary events carry the asset path but not the short name, so the key is found
  // by searching the items. The kind is compared too, so equal paths of different kinds are not
  // confused. An empty result means the asset is not one of ours, and the callers then ignore the
  // event.
  for (const auto& [key, item] : m_Items)
    if (item.kind == kind && item.assetName == assetName) return key;
  return {};
}

void ProcedurePreload::OnLoadConfigSuccess(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto& args = static_cast<const platform::LoadConfigSuccessEventArgs&>(e);
  if (!IsOwnLoad(args.userData)) return;
  const std::string key = KeyOfAsset(ItemKind::Config, args.configAssetName);
  if (key.empty()) return;
  platform::log::info("Load config '" + m_Items[key].name + "' OK.");
  SetLoaded(key);
}

void ProcedurePreload::OnLoadConfigFailure(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto& args = static_cast<const platform::LoadConfigFailureEventArgs&>(e);
  if (!IsOwnLoad(args.userData)) return;
  const std::string key = KeyOfAsset(ItemKind::Config, args.configAssetName);
  if (key.empty()) return;
  OnItemFailed(key,
               "Can not load config '" + m_Items[key].name + "' from '" + args.configAssetName +
                   "' with error message '" + args.errorMessage + "'.",
               true);
}

void ProcedurePreload::OnLoadDataTableSuccess(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto& args = static_cast<const platform::LoadDataTableSuccessEventArgs&>(e);
  if (!IsOwnLoad(args.userData)) return;
  const std::string key = "DataTable." + args.dataTableName;
  // A table this preload did not ask for must not gain an entry in the map, as SetLoaded would add
  // one.
  if (m_LoadedFlag.find(key) == m_LoadedFlag.end()) return;
  platform::log::info("Load data table '" + args.dataTableName + "' OK.");
  // The table is marked as loaded and LoadFonts adds its fonts as unfinished within the same call.
  // An update that runs afterwards already counts the fonts, so the preload can not end between
  // the table and its fonts.
  SetLoaded(key);
  // These three tables are used as soon as they arrive. When one is loaded again after a failure,
  // its step runs at that point.
  if (args.dataTableName == "LocalizationFont") {
    LoadFonts();
  } else if (args.dataTableName == "LocalizationDefaultFont") {
    SetDefaultFont();
  } else if (args.dataTableName == "UIItem") {
    AddItemGroups();
  }
}

void ProcedurePreload::OnLoadDataTableFailure(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto& args = static_cast<const platform::LoadDataTableFailureEventArgs&>(e);
  if (!IsOwnLoad(args.userData)) return;
  const std::string key = "DataTable." + args.dataTableName;
  if (m_LoadedFlag.find(key) == m_LoadedFlag.end()) return;
  OnItemFailed(key,
               "Can not load data table '" + args.dataTableName + "' from '" + args.dataTableAssetName +
                   "' with error message '" + args.errorMessage + "'.",
               true);
}

void ProcedurePreload::OnLoadDictionarySuccess(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto& args = static_cast<const platform::LoadDictionarySuccessEventArgs&>(e);
  if (!IsOwnLoad(args.userData)) return;
  const std::string key = KeyOfAsset(ItemKind::Dictionary, args.dictionaryAssetName);
  if (key.empty()) return;
  platform::log::info("Load dictionary '" + m_Items[key].name + "' OK.");
  SetLoaded(key);
}

void ProcedurePreload::OnLoadDictionaryFailure(void* sender, const platform::GameEventArgs& e) {
  QV_HOOK(this, sender, e);
  const auto& args = static_cast<const platform::LoadDictionaryFailureEventArgs&>(e);
  if (!IsOwnLoad(args.userData)) return;
  const std::string key = KeyOfAsset(ItemKind::Dictionary, args.dictionaryAssetName);
  if (key.empty()) return;
  OnItemFailed(key,
               "Can not load dictionary '" + m_Items[key].name + "' from '" + args.dictionaryAssetName +
                   "' with error message '" + args.errorMessage + "'.",
               false);
}

void ProcedurePreload::OnFontLoaded(const std::string& key, const std::string& assetName, std::string_view data) {
  QV_HOOK(this, key, assetName, data);
  // Copied, so the name and count used below do not depend on the map entry staying unchanged.
  const Item item = m_Items[key];
  const bool richText = endsWith(item.name, "SDF");
  std::string error;
  platform::text::FontRef font;
  if (richText) {
    // A rich text font is built from the loaded bytes, and the loader fills in the error text. A
    // plain font is opened from its file path instead, so it needs the resource component again
    // and gets a fixed message if that fails.
    font = platform::text::loadFontAsset(data, error);
  } else {
    const platform::ResourceComponent* resources = GameEntry::Resource();
    const platform::AssetPathResult path = resources != nullptr ? resources->assetPath(assetName) : platform::AssetPathResult{};
    if (path.path) font = platform::text::TtfFont::open(*path.path);
    if (!font) error = "the font file can not be read";
  }
  if (!font) {
    // Data that arrived but can not be read as a font counts as a failed load, so the font is
    // offered for retry like any other item.
    OnItemFailed(key, "Can not load font '" + item.name + "' from '" + assetName + "' with error message '" + error + "'.",
                 true);
    return;
  }
  // The font is registered under its name before the forms are given a UI font that carries only
  // that name and the rich text mark.
  platform::text::Fonts::add(item.name, font);
  auto uiFont = std::make_shared<UIFontAsset>(UIFontAsset{item.name, richText});
  if (richText) {
    GuiForm::SetRichTextMainFont(item.name, uiFont);
  } else {
    GuiForm::SetMainFont(item.name, uiFont);
  }
  SetLoaded(key);
  platform::log::info("Load font '" + item.name + "' OK.");
  // The fonts share the step from 0.5 to 0.8: with three fonts each adds 0.1. The max keeps a
  // count of 0 from dividing by zero. This value goes to FireLoadingUpdate and is separate from
  // the fraction OnUpdate reports.
  m_LoadFontProgress += 0.3F / static_cast<float>(std::max(1, item.fontCount));
  PreloadServices::Current().FireLoadingUpdate(m_LoadFontProgress);
}

// ---- the tables put to use at once ----

void ProcedurePreload::LoadFonts() {
  QV_HOOK(this);
  PreloadServices::Current().FireLoadingUpdate(0.5F);
  // The starting point for the font steps. It is assigned rather than added to, so a repeated run
  // begins at 0.5 again.
  m_LoadFontProgress = 0.5F;
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRLocalizationFont>* table =
      tables != nullptr ? tables->getDataTable<DRLocalizationFont>() : nullptr;
  // Without the table no font keys are added, and the preload goes on without fonts instead of
  // waiting for them.
  if (table == nullptr) return;
  const std::string language = currentLanguageName();
  // Rows marked "Unspecified" apply to every language and are loaded along with those of the
  // current one. Two such rows and one for the language make a count of 3, which each load
  // receives so that it knows its share of the progress.
  std::vector<const DRLocalizationFont*> fonts =
      table->getDataRows([](const DRLocalizationFont& row) { return row.LanguageName == "Unspecified"; });
  for (const DRLocalizationFont* row :
       table->getDataRows([&language](const DRLocalizationFont& row) { return row.LanguageName == language; }))
    fonts.push_back(row);
  const int count = static_cast<int>(fonts.size());
  for (const DRLocalizationFont* row : fonts) LoadFont(row->FontName, count);
}

void ProcedurePreload::SetDefaultFont() {
  QV_HOOK(this);
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRLocalizationDefaultFont>* table =
      tables != nullptr ? tables->getDataTable<DRLocalizationDefaultFont>() : nullptr;
  if (table == nullptr) return;
  const std::string language = currentLanguageName();
  const DRLocalizationDefaultFont* row =
      table->getDataRow([&language](const DRLocalizationDefaultFont& r) { return r.LanguageName == language; });
  // A language without a row of its own uses the English one. If that is missing too, nothing is
  // set and the preload continues with a warning.
  if (row == nullptr) row = table->getDataRow([](const DRLocalizationDefaultFont& r) { return r.LanguageName == "English"; });
  if (row == nullptr) {
    platform::log::warning("No default font for language '" + language + "' nor for English; localized texts keep their own fonts.");
    return;
  }
  LocalizationValueData::SetDefaultFontName(row->FontName);
}

void ProcedurePreload::AddItemGroups() {
  QV_HOOK(this);
  platform::DataTableComponent* tables = GameEntry::DataTable();
  platform::ItemComponent* items = GameEntry::Item();
  const platform::DataTable<DRUIItem>* table = tables != nullptr ? tables->getDataTable<DRUIItem>() : nullptr;
  // The tables and the dictionary load independently, but this step needs both the item component
  // and the table, so a missing one ends it with an error and without a retry.
  if (table == nullptr || items == nullptr) {
    platform::log::error("The UI item groups can not be added: the item component or the UI item table is missing.");
    return;
  }
  table->forEach([items](const DRUIItem& row) {
    // Tested before the cast below, because a negative capacity such as -1 would become an
    // enormous unsigned number. Only that row is skipped; the others are still added.
    if (row.Capacity < 0) {
      platform::log::error("UI item group '" + row.Name + "' has a negative capacity and is not added.");
      return;
    }
    // The first row with a given name decides the group's settings, and later rows with the same
    // name change nothing.
    if (items->hasItemGroup(row.Name)) return;  // rows of one group share it
    items->addItemGroup(row.Name, static_cast<double>(row.AutoReleaseInterval), static_cast<std::size_t>(row.Capacity),
                        static_cast<double>(row.ExpireTime), row.Priority);
  });
}

// ---- bookkeeping ----

void ProcedurePreload::SetLoaded(const std::string& key) {
  QV_HOOK(this, key);
  m_LoadedFlag[key] = true;
  // A loaded item must not stay among the failures, since OnUpdate does not go on while that list
  // has an entry.
  m_FailedKeys.erase(std::remove(m_FailedKeys.begin(), m_FailedKeys.end(), key), m_FailedKeys.end());
}

void ProcedurePreload::OnItemFailed(const std::string& key, const std::string& errorText, bool toCrashReporter) {
  QV_HOOK(this, key, errorText, toCrashReporter);
  // The flag stays in the map as false, so the item still counts as outstanding. The dialog is not
  // opened here but by the next OnUpdate, which lets several failures share one.
  m_LoadedFlag[key] = false;
  if (toCrashReporter) PreloadServices::Current().CrashLogException(errorText);
  platform::log::error(errorText);
  // Each key is listed once, so an item that reports failure twice is still loaded only once per
  // retry.
  if (std::find(m_FailedKeys.begin(), m_FailedKeys.end(), key) == m_FailedKeys.end()) m_FailedKeys.push_back(key);
}

void ProcedurePreload::OpenRetryDialog() {
  QV_HOOK(this);
  // Raised before the dialog is opened, so OnUpdate does not open a second one. Both answers lower
  // it again, which allows a new dialog if the retry fails as well.
  m_RetryDialogOpen = true;
  std::weak_ptr<int> generation = m_Generation;
  const int current = *m_Generation;
  // The dialog can outlive this stay in the procedure. An answer given after leaving or
  // destruction must neither restart loads nor quit the application.
  auto stillHere = [generation, current] {
    const auto alive = generation.lock();
    return alive && *alive == current;
  };
  UIExtension::OpenRetryDialog(
      RestartResult::Updatefailed,
      [this, stillHere] {
        if (!stillHere()) return;
        m_RetryDialogOpen = false;
        RetryFailedItems();
      },
      [this, stillHere] {
        if (!stillHere()) return;
        m_RetryDialogOpen = false;
        // Declining reports the failed launch first and then quits. The failed keys stay in the
        // list, so the preload does not advance in the meantime.
        PreloadServices::Current().FailLaunch();
        PreloadServices::Current().QuitApplication();
      });
}

void ProcedurePreload::RetryFailedItems() {
  QV_HOOK(this);
  // The keys are moved out before any load starts. A load that fails at once adds its key to
  // m_FailedKeys again, which would invalidate a loop running over that same vector. The new
  // failure stays in the member and brings up the next dialog.
  const std::vector<std::string> failed = std::move(m_FailedKeys);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before new failures
  // are added.
  m_FailedKeys.clear();
  for (const std::string& key : failed) {
    platform::log::info("Load '" + key + "' again.");
    LoadItem(key);
  }
}

}  // namespace Quorvel
