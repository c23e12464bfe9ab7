/*
 * Stores and looks up localized values by key in a localization component, which each operation
 * finds through Component(). That is a given component, an owned one or, for the shared
 * dictionary, the one GameEntry holds at the moment. A bulk fill calls ReserveRawStrings before
 * AddRawString, so that the values can share one block. Both GetString overloads go through Find
 * and turn a miss into a fallback text.
 */
#include "shell/LocalizationDictionary.h"

#include "shell/GameEntry.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

// m_Own is declared before m_Component and so is built first; with the two swapped in the class,
// m_Own would be read before it exists.
LocalizationDictionary::LocalizationDictionary()
    : m_Own(std::make_unique<platform::LocalizationComponent>()), m_Component(m_Own.get()) {}

LocalizationDictionary::LocalizationDictionary(platform::LocalizationComponent& component)
    : m_Component(&component) {}

// Leaves m_Component null, which makes Component() look at the entry object at each call.
LocalizationDictionary::LocalizationDictionary(FollowApplication)
    : m_Own(std::make_unique<platform::LocalizationComponent>()) {}

LocalizationDictionary::~LocalizationDictionary() = default;

LocalizationDictionary& LocalizationDictionary::Shared() {
  QV_HOOK();
  static LocalizationDictionary dictionary{FollowApplication{}};
  return dictionary;
}

platform::LocalizationComponent& LocalizationDictionary::Component() const {
  QV_HOOK(this);
  if (m_Component != nullptr) return *m_Component;
  // Entries are not carried over when this answer changes: those added to m_Own earlier are out of
  // sight while the entry object has a component.
  if (platform::LocalizationComponent* application = GameEntry::Localization()) return *application;
  return *m_Own;
}

std::string LocalizationDictionary::GetLanguage() const {
  QV_HOOK(this);
  return std::string(platform::languageName(Component().language()));
}

bool LocalizationDictionary::SetLanguage(std::string_view language) {
  QV_HOOK(this, language);
  const std::optional<platform::Language> parsed = platform::languageFromName(language);
  if (!parsed) {
    platform::log::warning("Language '" + std::string(language) + "' is unknown; the language stays " +
                           GetLanguage() + ".");
    return false;
  }
  Component().setLanguage(*parsed);
  return true;
}

bool LocalizationDictionary::HasRawString(std::string_view key) const {
  QV_HOOK(this, key);
  return Find(key) != nullptr;
}

bool LocalizationDictionary::AddRawString(std::string_view key, LocalizationValueData value) {
  QV_HOOK(this, key, value);
  if (key.empty()) return false;
  platform::LocalizationComponent& component = Component();
  // Staying within the capacity keeps emplace_back from reallocating, which would move values that
  // entries already point at. The pointer handed over owns the whole block but points at one
  // value, so one remaining entry keeps the block alive. A refused duplicate still takes a slot:
  // with a capacity of 3, adding a, a, b, c gives c storage of its own.
  if (m_Block && m_Block->size() < m_Block->capacity()) {
    LocalizationValueData& stored = m_Block->emplace_back(std::move(value));
    return component.addRawString(key, std::shared_ptr<LocalizationValueData>(m_Block, &stored));
  }
  return component.addRawString(key, std::make_shared<LocalizationValueData>(std::move(value)));
}

void LocalizationDictionary::ReserveRawStrings(std::size_t count) {
  QV_HOOK(this, count);
  if (count == 0) return;
  Component().reserveRawStrings(count);
  // Starts a fresh block; values in the old one live on through the pointers handed out for them.
  m_Block = std::make_shared<std::vector<LocalizationValueData>>();
  m_Block->reserve(count);
}

std::size_t LocalizationDictionary::GetDictionaryCount() const {
  QV_HOOK(this);
  return Component().dictionaryCount();
}

void LocalizationDictionary::RemoveAllRawStrings() {
  QV_HOOK(this);
  Component().removeAllRawStrings();
}

const LocalizationValueData* LocalizationDictionary::Find(std::string_view key) const {
  QV_HOOK(this, key);
  if (key.empty() || !Component().hasRawString(key)) return nullptr;
  // The component keeps the value alive as long as the entry: the pointer stays valid until the
  // dictionary is emptied.
  return Component().getValue<LocalizationValueData>(key).get();
}

const LocalizationValueData& LocalizationDictionary::GetString(std::string_view key) const {
  QV_HOOK(this, key);
  if (key.empty()) {
    platform::log::error("Key is invalid.");
    return LocalizationValueData::GetDefaultValue(key);
  }
  const LocalizationValueData* found = Find(key);
  // A miss refers to one shared object: after missing "a" and then "b", both references read
  // "<NoKey>b".
  return found != nullptr ? *found : LocalizationValueData::GetDefaultValue(key);
}

LocalizationValueData LocalizationDictionary::GetString(std::string_view key,
                                                        std::span<const FormatArg> args) const {
  QV_HOOK(this, key, args);
  if (key.empty()) {
    platform::log::error("Key is invalid.");
    return LocalizationValueData::GetDefaultValue(key);
  }
  const LocalizationValueData* found = Find(key);
  // Copied into the return value, so unlike in the other overload a later miss does not change it.
  if (found == nullptr) return LocalizationValueData::GetDefaultValue(key);
  std::optional<std::string> text = CompositeFormat::Format(found->GetValue(), args);
  if (!text) {
    platform::log::warning("Can not format the value of key '" + std::string(key) + "'.");
    return LocalizationValueData::GetDefaultErrorValue(key);
  }
  return found->SetValue(std::move(*text));
}

}  // namespace Quorvel
