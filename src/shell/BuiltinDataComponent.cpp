/*
 * Turns the packaged texts into a build description, dictionary entries and a table of loading
 * tips, and serves them with the server-time request and the application callbacks. The three Init
 * methods read the text fields, so those must be filled first; tips also need the reminder table
 * that InitDefaultReminder creates. A successful update-check reply feeds the server clock and is
 * then kept for later readers. Services arrive as replaceable functions, and each is tested before
 * use, so an unset one turns its step into a no-op or a reported failure.
 */
#include "shell/BuiltinDataComponent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "proto/MessageContract.h"
#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorvel {

// ---- BuildInfo ----

std::optional<BuildInfo> BuildInfo::Parse(std::string_view json) {
  QV_HOOK(json);
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // line tests together with the kind of the root.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  BuildInfo info;
  bool ok = true;
  // A missing or null key leaves the field at its default; a key of another kind only clears ok,
  // which is tested once after all keys are read. The contains test has to come first, because
  // operator[] on a const JSON object requires the key to exist.
  auto text = [&](const char* key, std::string& out) {
    if (!root.contains(key) || root[key].is_null()) return;
    if (!root[key].is_string()) {
      ok = false;
      return;
    }
    out = root[key].get<std::string>();
  };
  text("GameVersion", info.GameVersion);
  text("CheckVersionUrl", info.CheckVersionUrl);
  text("BaseUrl", info.BaseUrl);
  text("CheckWindowsVersionUrl", info.CheckWindowsVersionUrl);
  text("CheckAndroidVersionUrl", info.CheckAndroidVersionUrl);
  text("CheckIOSVersionUrl", info.CheckIOSVersionUrl);
  text("StandaloneAppUrl", info.StandaloneAppUrl);
  text("IosAppUrl", info.IosAppUrl);
  text("AndroidAppUrl", info.AndroidAppUrl);
  // Unlike the text keys, a null here counts as the wrong kind and rejects the whole description.
  // So does 3.0, which the parser stores as a floating-point number.
  if (root.contains("InternalGameVersion")) {
    if (!root["InternalGameVersion"].is_number_integer()) return std::nullopt;
    info.InternalGameVersion = root["InternalGameVersion"].get<int>();
  }
  if (root.contains("IsBlackLogin")) {
    if (!root["IsBlackLogin"].is_boolean()) return std::nullopt;
    info.IsBlackLogin = root["IsBlackLogin"].get<bool>();
  }
  if (!ok) return std::nullopt;
  return info;
}

// ---- DRDefaultReminder ----

int DRDefaultReminder::Id() const {
  QV_HOOK(this);
  return m_Id;
}

bool DRDefaultReminder::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  const auto cells = platform::splitDataRow(dataRowString);
  // Cell 0 is not read and cell 1 is the Id. Cell 3 goes to slot 1, cell 4 to slot 2 and so on, so
  // slot 0 stays empty. Missing language cells leave their text empty, and surplus cells are
  // ignored.
  if (cells.size() < 3 || !DataRowCells::ParseInt(cells[1], m_Id)) return false;
  // Language columns follow Id and Remark, from the enumeration's first language on.
  for (std::size_t i = 3; i < cells.size() && i - 2 < m_Texts.size(); ++i) m_Texts[i - 2] = std::string(cells[i]);
  return true;
}

// The pointer refers into this row and is valid only as long as the row is. A known language whose
// cell was missing gives a pointer to an empty string, not null.
const std::string* DRDefaultReminder::GetProperty(std::string_view name) const {
  QV_HOOK(this, name);
  const std::optional<platform::Language> language = platform::languageFromName(name);
  if (!language.has_value() || *language == platform::Language::Unspecified) return nullptr;
  return &m_Texts[static_cast<std::size_t>(*language)];
}

// The result is a copy and holds a value whenever the call returns; a missing property is logged
// and then thrown. GetNextRemindTip catches that exception.
std::optional<std::string> DynamicHelper::GetGetValue(const DRDefaultReminder& row, std::string_view propertyName) {
  QV_HOOK(row, propertyName);
  const std::string* value = row.GetProperty(propertyName);
  if (value == nullptr) {
    const std::string message = "Property does not exist : " + std::string(propertyName);
    platform::log::error(message);
    throw std::invalid_argument(message);
  }
  return *value;
}

// ---- BuiltinDataComponent ----

void BuiltinDataComponent::InitBuildInfo() {
  QV_HOOK(this);
  if (m_BuildInfoTextAsset.empty()) {
    platform::log::info("Build info can not be found or empty.");
    return;
  }
  // The assignment replaces any earlier description, so a failed parse leaves none and the getters
  // answer null.
  m_BuildInfo = BuildInfo::Parse(m_BuildInfoTextAsset);
  if (!m_BuildInfo.has_value()) {
    platform::log::warning("Parse build info failure.");
    return;
  }
  m_BuildInfo->CheckVersionUrl = m_BuildInfo->CheckAndroidVersionUrl;
  // Parsing has just replaced the whole description, so the override has to be applied after it.
  // An override set later takes effect only at the next InitBuildInfo.
  if (!m_BaseUrlOverride.empty()) m_BuildInfo->BaseUrl = m_BaseUrlOverride;
}

void BuiltinDataComponent::InitDefaultDictionary() {
  QV_HOOK(this);
  if (m_DefaultDictionaryTextAsset.empty()) {
    platform::log::info("Default dictionary can not be found or empty.");
    return;
  }
  platform::LocalizationComponent* localization = GameEntry::Localization();
  if (localization == nullptr ||
      !localization->parseDictionary(platform::DictionaryData(std::string_view(m_DefaultDictionaryTextAsset))))
    platform::log::warning("Parse default dictionary failure.");
}

void BuiltinDataComponent::InitDefaultReminder() {
  QV_HOOK(this);
  if (m_DefaultReminderTextAsset.empty()) return;
  platform::DataTableComponent* tables = GameEntry::DataTable();
  // Dropping an existing table first lets this method run again. The old m_ReminderDataTable
  // pointer must not be used between this line and the assignment below.
  if (tables != nullptr && tables->hasDataTable<DRDefaultReminder>()) tables->destroyDataTable<DRDefaultReminder>();
  m_ReminderDataTable =
      tables != nullptr
          ? tables->createDataTable<DRDefaultReminder>("DefaultReminder", std::string(), m_DefaultReminderTextAsset)
          : nullptr;
  if (m_ReminderDataTable == nullptr) {
    platform::log::warning("Parse default Reminder table failure.");
    return;
  }
  const int count = static_cast<int>(m_ReminderDataTable->count());
  // The start is random so that runs do not all open with the same tip. With 5 rows the index is
  // drawn from 0 to 3; with 0 or 1 rows it is fixed at 0, because the distribution needs a lower
  // bound no greater than its upper one.
  m_ReminderIndex = count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 2)(m_Random);
}

std::optional<std::string> BuiltinDataComponent::GetNextRemindTip() {
  QV_HOOK(this);
  if (m_ReminderDataTable == nullptr || m_ReminderDataTable->count() == 0) return std::nullopt;
  // The index counts from 0 but rows are asked for from 1: with 3 rows, indexes 0, 1 and 2 ask for
  // rows 1, 2 and 3, and index 3 wraps to 0.
  if (m_ReminderIndex >= static_cast<int>(m_ReminderDataTable->count())) m_ReminderIndex = 0;
  const DRDefaultReminder* row = m_ReminderDataTable->getDataRow(m_ReminderIndex + 1);
  // Advancing before the null test means a missing row costs one call without a tip, and the next
  // call moves on to the following row.
  ++m_ReminderIndex;
  if (row == nullptr) return std::nullopt;
  platform::Language language = platform::Language::English;
  if (m_Language) {
    language = m_Language();
  } else if (platform::LocalizationComponent* localization = GameEntry::Localization()) {
    language = localization->language();
  }
  try {
    std::optional<std::string> text = DynamicHelper::GetGetValue(*row, platform::languageName(language));
    if (text.has_value() && !text->empty()) return text;
  } catch (const std::invalid_argument&) {
    // A language without a column reads the English text.
  }
  // Reached when the language has no column or its text is empty. The dereference relies on
  // "English" being a name that languageFromName knows; the English text itself may still be
  // empty.
  return *row->GetProperty("English");
}

// Without a sender the callback gets false before this returns, so callers must be ready for an
// immediate answer.
void BuiltinDataComponent::RequestServerTime(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  if (!m_Sender) {
    platform::log::warning("The update-check request is not available.");
    if (callback) callback(false);
    return;
  }
  // The reply may arrive after shutdown or destruction. The lambda keeps only a weak reference to
  // the token and tests it before touching any member through this.
  std::weak_ptr<bool> alive = m_Alive;
  m_Sender([this, alive, callback = std::move(callback)](bool success, const proto::SCAppUpdateInfo& reply,
                                                          const std::string& /*errorMessage*/) {
    // A late reply is dropped whole: the caller's callback is not run either.
    if (alive.expired()) return;
    // A reply that arrived can still carry a failure, so its result code must be 0 as well. On
    // failure the previously stored reply is kept.
    const bool ok = success && Quorvel::resultOf(reply) == 0;
    if (ok) {
      if (!reply.server_time().empty()) SetServerTime(reply.server_time());
      CurrentSCAppUpdateInfo = reply;
    }
    if (callback) callback(ok);
  });
}

// The clock setter decides whether the text is usable; analytics is calibrated only with a
// timestamp it returned.
void BuiltinDataComponent::SetServerTime(const std::string& serverTime) {
  QV_HOOK(this, serverTime);
  if (!m_ClockSetter) return;
  const std::optional<std::int64_t> timestamp = m_ClockSetter(serverTime);
  if (timestamp.has_value() && m_Analytics.setSeverTime) m_Analytics.setSeverTime(*timestamp);
}

void BuiltinDataComponent::StartApp() {
  QV_HOOK(this);
  m_StartApp = true;
}

const BuildInfo* BuiltinDataComponent::GetBuildInfo() const {
  QV_HOOK(this);
  return m_BuildInfo.has_value() ? &*m_BuildInfo : nullptr;
}

BuildInfo* BuiltinDataComponent::GetMutableBuildInfo() {
  QV_HOOK(this);
  return m_BuildInfo.has_value() ? &*m_BuildInfo : nullptr;
}

// The pointer refers to the stored reply, so a later request or SetCurrentSCAppUpdateInfo can
// change or remove what it points to.
const proto::SCAppUpdateInfo* BuiltinDataComponent::GetCurrentSCAppUpdateInfo() const {
  QV_HOOK(this);
  return CurrentSCAppUpdateInfo.has_value() ? &*CurrentSCAppUpdateInfo : nullptr;
}

void BuiltinDataComponent::SetCurrentSCAppUpdateInfo(std::optional<proto::SCAppUpdateInfo> info) {
  QV_HOOK(this, info);
  CurrentSCAppUpdateInfo = std::move(info);
}

void BuiltinDataComponent::Update(bool backKeyDown) {
  QV_HOOK(this, backKeyDown);
  if (backKeyDown && m_BackKeyHandler) m_BackKeyHandler();
}

void BuiltinDataComponent::SetBackKeyHandler(std::function<void()> handler) {
  QV_HOOK(this, handler);
  m_BackKeyHandler = std::move(handler);
}

// The flag report goes out first in both directions. Going to the background also reports the
// pause and the exit; coming back asks for the server time again, but only once StartApp has been
// called.
void BuiltinDataComponent::OnApplicationPause(bool pause) {
  QV_HOOK(this, pause);
  if (m_Analytics.onPause) m_Analytics.onPause(pause);
  if (pause) {
    if (m_Analytics.pauseApp) m_Analytics.pauseApp();
    if (m_Analytics.exitApp) m_Analytics.exitApp();
    return;
  }
  if (m_StartApp) RequestServerTime({});
}

void BuiltinDataComponent::OnApplicationQuit() {
  QV_HOOK(this);
  if (m_Analytics.exitApp) m_Analytics.exitApp();
}

void BuiltinDataComponent::SetBaseUrlOverride(std::string baseUrl) {
  QV_HOOK(this, baseUrl);
  m_BaseUrlOverride = std::move(baseUrl);
}

void BuiltinDataComponent::SetUpdateCheckSender(UpdateCheckSender sender) {
  QV_HOOK(this, sender);
  m_Sender = std::move(sender);
}

void BuiltinDataComponent::SetAnalytics(Analytics analytics) {
  QV_HOOK(this, analytics);
  m_Analytics = std::move(analytics);
}

void BuiltinDataComponent::SetServerClockSetter(ServerClockSetter setter) {
  QV_HOOK(this, setter);
  m_ClockSetter = std::move(setter);
}

void BuiltinDataComponent::SetLanguageProvider(std::function<platform::Language()> provider) {
  QV_HOOK(this, provider);
  m_Language = std::move(provider);
}

// The generator is used only to draw the first tip, so a seed has an effect only when set before
// InitDefaultReminder.
void BuiltinDataComponent::SetRandomSeed(unsigned seed) {
  QV_HOOK(this, seed);
  m_Random.seed(seed);
}

void BuiltinDataComponent::shutdown() {
  QV_HOOK(this);
  // Replacing the token releases its only strong reference, so replies still on their way find it
  // expired and do nothing. Requests made after this get the new token and work as before.
  m_Alive = std::make_shared<bool>(true);
  m_ReminderDataTable = nullptr;
  m_UpdateResourceFormTemplate = nullptr;
}

}  // namespace Quorvel
