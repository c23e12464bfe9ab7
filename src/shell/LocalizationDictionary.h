// The run's dictionary: dotted keys to localized values for the current language, one entry per
// key, kept in the framework's localization component. This class is the application's typed view
// of that component: it stores and reads LocalizationValueData and keeps the lookup contract every
// caller relies on ("<NoKey>" + key for a missing key, "<Error>" + key for a failed format).
//
// Shared() is the application's dictionary: the localization component of the entry object
// (GameEntry::Localization()) while there is one, else a store of its own (tools and tests that run
// without the framework). A default-constructed dictionary owns a component of its own; the
// constructor taking a component is a view of that component.
#pragma once

#include "shell/CompositeFormat.h"
#include "shell/LocalizationValueData.h"

#include "platform/framework/Localization.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

class LocalizationDictionary {
 public:
  // A dictionary with a localization component of its own (language English).
  LocalizationDictionary();
  // A view of the given component; the component must outlive the view.
  explicit LocalizationDictionary(platform::LocalizationComponent& component);
  ~LocalizationDictionary();
  LocalizationDictionary(const LocalizationDictionary&) = delete;
  LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

  // The one dictionary of the run (see above).
  static LocalizationDictionary& Shared();

  // The component the entries live in.
  platform::LocalizationComponent& Component() const;

  // The current language by its enumeration name ("English", "ChineseSimplified", ...): the
  // component's language.
  std::string GetLanguage() const;
  // Sets the component's language by its enumeration name; an unknown name is refused with a
  // warning and the language stays (false).
  bool SetLanguage(std::string_view language);

  bool HasRawString(std::string_view key) const;
  // Refuses an empty key and a key it already holds (false); the held entry stays.
  bool AddRawString(std::string_view key, LocalizationValueData value);
  std::size_t GetDictionaryCount() const;
  // Makes room for this many entries about to be added: the index grows once and their values
  // share one block of storage (each value stays alive while any lookup holds it).
  void ReserveRawStrings(std::size_t count);
  // Forgets every entry (a restart for another language, and tests).
  void RemoveAllRawStrings();

  // The stored value itself, shared by every lookup of the key; "<NoKey>" + key when the key is
  // missing. An empty key is the caller's error: it is logged as "Key is invalid." and gives the
  // missing-key value.
  const LocalizationValueData& GetString(std::string_view key) const;
  // The stored text formatted with the arguments, as a new value (see SetValue); "<NoKey>" + key
  // when the key is missing, "<Error>" + key when the format fails.
  LocalizationValueData GetString(std::string_view key, std::span<const FormatArg> args) const;

 private:
  struct FollowApplication {};
  explicit LocalizationDictionary(FollowApplication);
  // The stored value of a non-empty key, or null.
  const LocalizationValueData* Find(std::string_view key) const;

  std::unique_ptr<platform::LocalizationComponent> m_Own;
  // The block the reserved values are made in; values beyond its room are made one by one.
  std::shared_ptr<std::vector<LocalizationValueData>> m_Block;
  platform::LocalizationComponent* m_Component = nullptr;  // null: follow the entry object
};

}  // namespace Quorvel
