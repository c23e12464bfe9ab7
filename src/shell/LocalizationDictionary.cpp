#include "shell/LocalizationDictionary.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

LocalizationDictionary& LocalizationDictionary::Shared() {
  QV_HOOK();
  static LocalizationDictionary dictionary;
  return dictionary;
}

const std::string& LocalizationDictionary::GetLanguage() const {
  QV_HOOK(this);
  return m_Language;
}

void LocalizationDictionary::SetLanguage(std::string language) {
  QV_HOOK(this, language);
  m_Language = std::move(language);
}

bool LocalizationDictionary::HasRawString(std::string_view key) const {
  QV_HOOK(this, key);
  return m_Dictionary.find(key) != m_Dictionary.end();
}

bool LocalizationDictionary::AddRawString(std::string_view key, LocalizationValueData value) {
  QV_HOOK(this, key, value);
  if (key.empty()) return false;
  return m_Dictionary.emplace(std::string(key), std::move(value)).second;
}

std::size_t LocalizationDictionary::GetDictionaryCount() const {
  QV_HOOK(this);
  return m_Dictionary.size();
}

void LocalizationDictionary::RemoveAllRawStrings() {
  QV_HOOK(this);
  m_Dictionary.clear();
}

const LocalizationValueData& LocalizationDictionary::GetString(std::string_view key) const {
  QV_HOOK(this, key);
  if (key.empty()) {
    platform::log::error("Key is invalid.");
    return LocalizationValueData::GetDefaultValue(key);
  }
  const auto found = m_Dictionary.find(key);
  if (found == m_Dictionary.end()) return LocalizationValueData::GetDefaultValue(key);
  return found->second;
}

LocalizationValueData LocalizationDictionary::GetString(std::string_view key,
                                                        std::span<const FormatArg> args) const {
  QV_HOOK(this, key, args);
  if (key.empty()) {
    platform::log::error("Key is invalid.");
    return LocalizationValueData::GetDefaultValue(key);
  }
  const auto found = m_Dictionary.find(key);
  if (found == m_Dictionary.end()) return LocalizationValueData::GetDefaultValue(key);
  std::optional<std::string> text = CompositeFormat::Format(found->second.GetValue(), args);
  if (!text) {
    platform::log::warning("Can not format the value of key '" + std::string(key) + "'.");
    return LocalizationValueData::GetDefaultErrorValue(key);
  }
  return found->second.SetValue(std::move(*text));
}

}  // namespace Quorvel
