// Localization: the current language, the dictionary of localized values by key, and the
// loading of dictionary assets.
//
// The dictionary holds values of the application's own value class (derived from
// LocalizedValue): one shared instance per key. The application's localization helper parses
// dictionary data and adds the entries (addRawString); the framework reads the asset and
// reports the end of a load with a load-dictionary success or failure event (fired at once
// when the load completes).
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/UserData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <string_view>
#include <variant>

namespace platform {

class ResourceComponent;
class LocalizationComponent;

// The languages, numbered as the application stores them.
enum class Language : std::uint8_t {
  Unspecified = 0,
  Afrikaans,
  Albanian,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  ChineseSimplified,
  ChineseTraditional,
  Croatian,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  Georgian,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Macedonian,
  Malayalam,
  Norwegian,
  Persian,
  Polish,
  PortugueseBrazil,
  PortuguesePortugal,
  Romanian,
  Russian,
  SerbianCyrillic,
  SerbianLatin,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

inline constexpr int kLanguageCount = static_cast<int>(Language::Vietnamese) + 1;

// The enumerator's name ("English", "ChineseSimplified"); "Unspecified" for a value out of range.
std::string_view languageName(Language language);
// The language of an enumerator name (exact, case-sensitive); none for an unknown name.
std::optional<Language> languageFromName(std::string_view name);
// The language of a locale text such as "pt_BR.UTF-8", "zh_TW" or "de" (English when unknown).
Language languageFromLocale(std::string_view locale);

// The base of the application's localized values.
class LocalizedValue {
 public:
  virtual ~LocalizedValue() = default;
};

// Dictionary data as the asset holds it: text for text assets, bytes for ".bytes" assets.
using DictionaryData = std::variant<std::string_view, std::span<const std::byte>>;

// The parser of dictionary data; the application installs its own.
class LocalizationHelper {
 public:
  virtual ~LocalizationHelper() = default;
  // Reads dictionary data into the localization component; true on success. The base reads
  // nothing (warning, false).
  virtual bool ParseDictionary(const DictionaryData& dictionaryData, const UserData& userData);

  LocalizationComponent* localization() const { return m_localization; }

 private:
  friend class LocalizationComponent;
  LocalizationComponent* m_localization = nullptr;
};

class LoadDictionarySuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadDictionarySuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string dictionaryAssetName;
  UserData userData;
};

class LoadDictionaryFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadDictionaryFailureEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string dictionaryAssetName;
  std::string errorMessage;
  UserData userData;
};

class LocalizationComponent : public Component {
 public:
  LocalizationComponent();
  ~LocalizationComponent() override;

  void setResourceComponent(ResourceComponent* resources) { m_resources = resources; }
  void setEventComponent(EventComponent* events) { m_events = events; }
  void setHelper(std::unique_ptr<LocalizationHelper> helper);
  LocalizationHelper& helper() const { return *m_helper; }

  Language language() const { return m_language; }
  void setLanguage(Language language);
  // The system's language, from the locale of the environment (LC_ALL, LC_MESSAGES, LANG).
  static Language systemLanguage();

  // Adds an entry; false when the key is empty or already present (the stored value stays).
  bool addRawString(std::string_view key, std::shared_ptr<LocalizedValue> value);
  bool hasRawString(std::string_view key) const;
  // The stored value of a key: the one instance every lookup of the key shares; null when the
  // key is not in the dictionary, and null with the error "Key is invalid." for an empty key.
  std::shared_ptr<LocalizedValue> getRawValue(std::string_view key) const;
  template <class T>
  std::shared_ptr<T> getValue(std::string_view key) const {
    return std::dynamic_pointer_cast<T>(getRawValue(key));
  }
  bool removeRawString(std::string_view key);
  void removeAllRawStrings() { clearDictionary(); }
  std::size_t dictionaryCount() const { return m_count; }
  // Makes room for this many more entries at once (a dictionary about to be read).
  void reserveRawStrings(std::size_t count);

  // Parses dictionary data at once through the helper.
  bool parseDictionary(const DictionaryData& dictionaryData, const UserData& userData = {});
  // Loads a dictionary asset (".bytes" assets as bytes, others as text) and parses it through
  // the helper; the end comes as a load-dictionary event.
  void loadDictionary(const std::string& dictionaryAssetName, int priority = 0, UserData userData = {});

  void init() override;
  void shutdown() override;

 private:
  void fireFailure(const std::string& assetName, const std::string& message, const UserData& userData);

  ResourceComponent* m_resources = nullptr;
  EventComponent* m_events = nullptr;
  std::unique_ptr<LocalizationHelper> m_helper;
  Language m_language = Language::English;
  // The dictionary in one structure: the entries in one array, their keys copied into large
  // blocks of text, and an open-addressing index of entry numbers by key hash. A dictionary has
  // thousands of keys sharing long prefixes and is filled once per language, looked up on every
  // text shown, and never listed in order. A removed entry keeps its key with no value, so the
  // index needs no tombstones; adding its key again gives it a value again.
  struct Entry {
    std::string_view key;
    std::size_t hash = 0;
    std::shared_ptr<LocalizedValue> value;
  };
  static std::size_t hashOf(std::string_view key) noexcept { return std::hash<std::string_view>{}(key); }
  // The entry of a key, or null.
  Entry* findEntry(std::string_view key, std::size_t hash) const;
  std::string_view storeKey(std::string_view key);
  void growIndex(std::size_t entries);
  void clearDictionary();
  std::vector<Entry> m_entries;
  std::vector<std::uint32_t> m_index;  // entry number + 1; 0 is a free place
  std::vector<std::unique_ptr<char[]>> m_keyBlocks;
  char* m_keyBlockEnd = nullptr;
  std::size_t m_keyBlockLeft = 0;
  std::size_t m_count = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace platform
