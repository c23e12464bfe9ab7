/*
 * Keeps the current language and a dictionary of localized values by key, and maps language names
 * and locale texts to languages. Loading runs from loadDictionary through the resource component
 * to parseDictionary, which leaves the format to the installed helper, and ends in a success or
 * failure event. Values sit in an entry list that a hash index with linear probing points into,
 * while the key texts are copied into blocks that never move. Removing a key empties its entry but
 * keeps its place, so the entry list shrinks only in clearDictionary.
 */
#include "platform/framework/Localization.h"

#include "platform/core/Log.h"
#include "platform/framework/Resource.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace platform {

namespace {

// The position is the enum value: languageName indexes with it and languageFromName casts it back,
// so the order must match Language. A list that is too short still compiles and leaves empty names
// at its end.
constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "Unspecified",      "Afrikaans",          "Albanian",   "Arabic",          "Basque",       "Belarusian",
    "Bulgarian",        "Catalan",            "ChineseSimplified", "ChineseTraditional", "Croatian", "Czech",
    "Danish",           "Dutch",              "English",    "Estonian",        "Faroese",      "Finnish",
    "French",           "Georgian",           "German",     "Greek",           "Hebrew",       "Hungarian",
    "Icelandic",        "Indonesian",         "Italian",    "Japanese",        "Korean",       "Latvian",
    "Lithuanian",       "Macedonian",         "Malayalam",  "Norwegian",       "Persian",      "Polish",
    "PortugueseBrazil", "PortuguesePortugal", "Romanian",   "Russian",         "SerbianCyrillic", "SerbianLatin",
    "SerboCroatian",    "Slovak",             "Slovenian",  "Spanish",         "Swedish",      "Thai",
    "Turkish",          "Ukrainian",          "Vietnamese",
};

struct CodeLanguage {
  std::string_view code;
  Language language;
};

// Codes are lower case, since languageFromLocale lowers its input before comparing. Several codes
// may lead to one language, as "nb", "nn" and "no" do. Codes that need the region or script are
// decided before this table is searched.
constexpr std::array<CodeLanguage, 45> kCodes = {{
    {"af", Language::Afrikaans},  {"sq", Language::Albanian},   {"ar", Language::Arabic},
    {"eu", Language::Basque},     {"be", Language::Belarusian}, {"bg", Language::Bulgarian},
    {"ca", Language::Catalan},    {"hr", Language::Croatian},   {"cs", Language::Czech},
    {"da", Language::Danish},     {"nl", Language::Dutch},      {"en", Language::English},
    {"et", Language::Estonian},   {"fo", Language::Faroese},    {"fi", Language::Finnish},
    {"fr", Language::French},     {"ka", Language::Georgian},   {"de", Language::German},
    {"el", Language::Greek},      {"he", Language::Hebrew},     {"iw", Language::Hebrew},
    {"hu", Language::Hungarian},  {"is", Language::Icelandic},  {"id", Language::Indonesian},
    {"in", Language::Indonesian}, {"it", Language::Italian},    {"ja", Language::Japanese},
    {"ko", Language::Korean},     {"lv", Language::Latvian},    {"lt", Language::Lithuanian},
    {"mk", Language::Macedonian}, {"ml", Language::Malayalam},  {"nb", Language::Norwegian},
    {"nn", Language::Norwegian},  {"no", Language::Norwegian},  {"fa", Language::Persian},
    {"pl", Language::Polish},     {"ro", Language::Romanian},   {"ru", Language::Russian},
    {"sh", Language::SerboCroatian}, {"sk", Language::Slovak},  {"sl", Language::Slovenian},
    {"es", Language::Spanish},    {"sv", Language::Swedish},    {"th", Language::Thai},
}};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char above 127 can have.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// A value outside the table gives "Unspecified"; a negative one becomes a huge index and ends
// there too.
std::string_view languageName(Language language) {
  const auto index = static_cast<std::size_t>(language);
  return index < kLanguageNames.size() ? kLanguageNames[index] : kLanguageNames[0];
}

// Matches exactly, case included: "German" is found, "german" is not.
std::optional<Language> languageFromName(std::string_view name) {
  for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
    if (kLanguageNames[i] == name) return static_cast<Language>(i);
  return std::nullopt;
}

// Takes forms such as "pt_BR.UTF-8" and "zh-Hant-HK". The first is cut at the dot and lowered to
// "pt_br", then split into code "pt" and rest "br", which gives PortugueseBrazil. An unknown code,
// such as the "c" of the "C" locale, gives English.
Language languageFromLocale(std::string_view locale) {
  const std::string text = lower(locale.substr(0, locale.find_first_of(".@")));
  const std::string code = text.substr(0, text.find_first_of("_-"));
  const std::string rest = code.size() < text.size() ? text.substr(code.size() + 1) : std::string();
  if (code == "zh") {
    // The rest may hold both script and region, as in "hant-hk", so the script is searched for
    // while a region must match alone.
    const bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.find("hant") != std::string::npos;
    return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
  }
  if (code == "pt") return rest == "pt" ? Language::PortuguesePortugal : Language::PortugueseBrazil;
  if (code == "sr") {
    // "sr-Latn-RS" carries the script in the rest. "sr_RS@latin" carries it after the '@', which
    // was cut from `text`, so the full locale is searched again.
    const bool latin = rest.find("latn") != std::string::npos || lower(locale).find("@latin") != std::string::npos;
    return latin ? Language::SerbianLatin : Language::SerbianCyrillic;
  }
  if (code == "tr") return Language::Turkish;
  if (code == "uk") return Language::Ukrainian;
  if (code == "vi") return Language::Vietnamese;
  for (const CodeLanguage& c : kCodes)
    if (c.code == code) return c.language;
  return Language::English;
}

// The default helper parses nothing, so until another is set every dictionary that loads ends in a
// failure event.
bool LocalizationHelper::ParseDictionary(const DictionaryData& /*dictionaryData*/, const UserData& /*userData*/) {
  log::warning("No dictionary parser is installed.");
  return false;
}

void LoadDictionarySuccessEventArgs::Clear() {
  dictionaryAssetName.clear();
  // Dropped so that a reused event object does not carry one load's data into the next.
  userData.reset();
}

void LoadDictionaryFailureEventArgs::Clear() {
  dictionaryAssetName.clear();
  errorMessage.clear();
  userData.reset();
}

// Installs the default helper at once; as setHelper refuses null, m_helper is set from here on and
// parseDictionary uses it unchecked.
LocalizationComponent::LocalizationComponent() { setHelper(std::make_unique<LocalizationHelper>()); }
// Load callbacks may outlive the component; they test this flag before touching `this`.
LocalizationComponent::~LocalizationComponent() { *m_alive = false; }

void LocalizationComponent::init() {
  ComponentRegistry& registry = ComponentRegistry::global();
  // Components set by hand before init are kept; the registry only fills the gaps.
  if (m_resources == nullptr) m_resources = registry.get<ResourceComponent>();
  if (m_events == nullptr) m_events = registry.get<EventComponent>();
}

void LocalizationComponent::shutdown() { clearDictionary(); }

void LocalizationComponent::setHelper(std::unique_ptr<LocalizationHelper> helper) {
  if (!helper) {
    log::error("Localization helper is invalid.");
    return;
  }
  m_helper = std::move(helper);
  // The helper gets its way back to this component, through which it can add what it parses.
  m_helper->m_localization = this;
}

void LocalizationComponent::setLanguage(Language language) {
  // A value past the last language is logged and the current one stays. Changing the language
  // neither clears nor reloads the dictionary.
  if (static_cast<int>(language) >= kLanguageCount) {
    log::error("Language is invalid.");
    return;
  }
  m_language = language;
}

Language LocalizationComponent::systemLanguage() {
  // The order is the POSIX precedence. A variable that is set but empty counts as unset, so
  // LC_ALL="" with LANG="de_DE.UTF-8" gives German. The first non-empty one decides, even if its
  // code is unknown.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read on the main thread
    if (value != nullptr && *value != '\0') return languageFromLocale(value);
  }
  return Language::English;
}

// Also returns entries whose value was removed, so callers must check `value`. The loop ends
// because growIndex keeps at least half of the places empty.
LocalizationComponent::Entry* LocalizationComponent::findEntry(std::string_view key, std::size_t hash) const {
  if (m_index.empty()) return nullptr;
  // The index size is a power of two, so the mask replaces a modulo and wraps the probe at the
  // end.
  const std::size_t mask = m_index.size() - 1;
  for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
    // Places hold the entry's position plus one, which leaves 0 to mean empty.
    const std::uint32_t number = m_index[place];
    if (number == 0) return nullptr;
    const Entry& entry = m_entries[number - 1];
    // The hash is compared first, so key texts are compared only when the full hashes agree.
    if (entry.hash == hash && entry.key == key) return const_cast<Entry*>(&entry);
  }
}

// Returns a view of the stored copy, valid until clearDictionary frees the blocks. Growing
// m_keyBlocks moves only the pointers, not the characters.
std::string_view LocalizationComponent::storeKey(std::string_view key) {
  constexpr std::size_t kBlockSize = 16U * 1024U;
  if (key.size() > m_keyBlockLeft) {
    // A key longer than a block gets a block of exactly its own size. What was left of the
    // previous block is not used again.
    const std::size_t size = std::max(kBlockSize, key.size());
    m_keyBlocks.push_back(std::unique_ptr<char[]>(new char[size]));  // left unset: keys are copied in
    m_keyBlockEnd = m_keyBlocks.back().get() + size;
    m_keyBlockLeft = size;
  }
  // Free space is counted back from the block's end: after a 10-byte key in a new block, 16374
  // bytes are left and the next key starts at offset 10.
  char* const at = m_keyBlockEnd - m_keyBlockLeft;
  std::memcpy(at, key.data(), key.size());
  m_keyBlockLeft -= key.size();
  return {at, key.size()};
}

// Makes room for `entries` entries in total, removed ones included. Eight fit in 16 places; nine
// need 18 and so get 32.
void LocalizationComponent::growIndex(std::size_t entries) {
  // At most half full, so that a probe ends soon.
  std::size_t size = 16;
  while (size < entries * 2) size *= 2;
  if (size <= m_index.size()) return;
  // The mask changes with the size, so old places are void and every entry is placed anew from its
  // stored hash.
  m_index.assign(size, 0);
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    std::size_t place = m_entries[i].hash & mask;
    while (m_index[place] != 0) place = (place + 1) & mask;
    m_index[place] = static_cast<std::uint32_t>(i + 1);
  }
}

// Call before adding many strings: neither the entry list nor the index has to grow during the
// next `count` new keys.
void LocalizationComponent::reserveRawStrings(std::size_t count) {
  m_entries.reserve(m_entries.size() + count);
  growIndex(m_entries.size() + count);
}

// Entries and key blocks must go together, as the stored keys live in the blocks. An empty index
// makes findEntry return at once, and the next add starts from 16 places.
void LocalizationComponent::clearDictionary() {
  m_entries.clear();
  m_index.clear();
  m_keyBlocks.clear();
  m_keyBlockEnd = nullptr;
  m_keyBlockLeft = 0;
  m_count = 0;
}

// The first value wins: a key that already has one is left unchanged and false is returned, so
// replacing a value takes removeRawString first.
bool LocalizationComponent::addRawString(std::string_view key, std::shared_ptr<LocalizedValue> value) {
  if (key.empty() || !value) return false;
  const std::size_t hash = hashOf(key);
  if (Entry* held = findEntry(key, hash)) {
    if (held->value) return false;
    // The entry is still in the index with its key and hash, so only the value and the count
    // change.
    held->value = std::move(value);  // a removed key comes back
    ++m_count;
    return true;
  }
  // Must run before the entry is appended: a rebuild indexes all of m_entries, and the new entry
  // would then be placed a second time below.
  growIndex(m_entries.size() + 1);
  m_entries.push_back(Entry{storeKey(key), hash, std::move(value)});
  const std::size_t mask = m_index.size() - 1;
  std::size_t place = hash & mask;
  while (m_index[place] != 0) place = (place + 1) & mask;
  // The size after the append is the new entry's position plus one, the form findEntry expects.
  m_index[place] = static_cast<std::uint32_t>(m_entries.size());
  ++m_count;
  return true;
}

bool LocalizationComponent::hasRawString(std::string_view key) const {
  const Entry* entry = findEntry(key, hashOf(key));
  return entry != nullptr && entry->value != nullptr;
}

// Null for an unknown or a removed key. The caller shares ownership, so the value outlives a later
// removal or clear.
std::shared_ptr<LocalizedValue> LocalizationComponent::getRawValue(std::string_view key) const {
  if (key.empty()) {
    log::error("Key is invalid.");
    return nullptr;
  }
  const Entry* entry = findEntry(key, hashOf(key));
  return entry != nullptr ? entry->value : nullptr;
}

bool LocalizationComponent::removeRawString(std::string_view key) {
  Entry* entry = findEntry(key, hashOf(key));
  if (entry == nullptr || !entry->value) return false;
  // Only the value goes. Emptying the index place would cut the probe chain and hide keys stored
  // beyond it.
  entry->value.reset();
  --m_count;
  return true;
}

// An exception from the helper counts as a failed parse. Strings it added before failing are not
// taken back here.
bool LocalizationComponent::parseDictionary(const DictionaryData& dictionaryData, const UserData& userData) {
  try {
    return m_helper->ParseDictionary(dictionaryData, userData);
  } catch (const std::exception& e) {
    log::warning(std::string("Can not parse dictionary data: ") + e.what());
    return false;
  }
}

void LocalizationComponent::fireFailure(const std::string& assetName, const std::string& message,
                                        const UserData& userData) {
  // Logged before the event check, so a failure leaves a trace even without an event component.
  log::error("Load dictionary '" + assetName + "' failure: " + message);
  if (m_events == nullptr) return;
  auto e = ReferencePool::acquire<LoadDictionaryFailureEventArgs>();
  e->dictionaryAssetName = assetName;
  e->errorMessage = message;
  e->userData = userData;
  m_events->FireNow(this, std::move(e));
}

// An empty name or a missing resource component is only logged; no event follows. Otherwise the
// result arrives through the callbacks below.
void LocalizationComponent::loadDictionary(const std::string& dictionaryAssetName, int priority, UserData userData) {
  if (dictionaryAssetName.empty()) {
    log::warning("Dictionary name is invalid.");
    return;
  }
  if (m_resources == nullptr) {
    log::error("Dictionary '" + dictionaryAssetName + "' can not be loaded: there is no resource component.");
    return;
  }
  std::weak_ptr<bool> alive = m_alive;
  LoadAssetCallbacks callbacks;
  callbacks.success = [this, alive](const std::string& asset, const AssetData& data, const UserData& user) {
    // The flag is gone or false once the component is destroyed; the load's result is then dropped
    // without touching `this`.
    if (const auto held = alive.lock(); held == nullptr || !*held) return;
    // The ending of the asset name alone decides whether the helper receives raw bytes or text.
    const bool bytes = asset.ends_with(".bytes");
    const DictionaryData dictionary = bytes ? DictionaryData(data.bytes) : DictionaryData(data.text());
    // A load that succeeded but can not be parsed is announced as a failure, so one load never
    // fires both events.
    if (!parseDictionary(dictionary, user)) {
      fireFailure(asset, "Can not parse dictionary '" + asset + "'.", user);
      return;
    }
    if (m_events == nullptr) return;
    auto e = ReferencePool::acquire<LoadDictionarySuccessEventArgs>();
    e->dictionaryAssetName = asset;
    e->userData = user;
    m_events->FireNow(this, std::move(e));
  };
  callbacks.failure = [this, alive](const std::string& asset, const std::string& message, const UserData& user) {
    if (const auto held = alive.lock(); held == nullptr || !*held) return;
    fireFailure(asset, message, user);
  };
  m_resources->loadAsset(dictionaryAssetName, priority, std::move(callbacks), std::move(userData));
}

}  // namespace platform
