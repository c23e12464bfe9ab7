/*
 * Turns localization text into dictionary entries. The incoming data is narrowed step by step to a
 * string view, a target dictionary is chosen, and ParseInto runs the XML reader with a sink that
 * writes entries directly to that target. Data that holds no text ends in a warning and a false
 * result before a target is chosen.
 */
#include "shell/XmlLocalizationHelper.h"

#include "shell/DictionaryXmlReader.h"
#include "shell/LocalizationValueData.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

namespace Quorvel {

namespace {

std::string typeName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, so free must be the deleter. For int, the raw
  // name "i" becomes "int"; if demangling fails, the raw name is returned instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace

bool XmlLocalizationHelper::ParseDictionary(const platform::DictionaryData& dictionaryData,
                                            const platform::UserData& userData) {
  QV_HOOK(this, dictionaryData, userData);
  if (const auto* text = std::get_if<std::string_view>(&dictionaryData)) return ParseDictionary(*text);
  platform::log::warning("Can not parse dictionary data which type '" +
                         typeName(typeid(std::span<const std::byte>)) + "' is invalid.");
  return false;
}

bool XmlLocalizationHelper::ParseAnyDictionary(const std::any& dictionaryData,
                                               const platform::UserData& userData) {
  QV_HOOK(this, dictionaryData, userData);
  // any_cast matches the stored type exactly and converts nothing, so each form of text needs its
  // own test. A string literal is covered by the const char* case, because std::any stores arrays
  // as pointers; a null pointer falls through to the warning.
  if (const auto* text = std::any_cast<std::string>(&dictionaryData)) return ParseDictionary(*text);
  if (const auto* view = std::any_cast<std::string_view>(&dictionaryData)) {
    return ParseDictionary(*view);
  }
  if (const auto* chars = std::any_cast<const char*>(&dictionaryData); chars && *chars) {
    return ParseDictionary(std::string_view(*chars));
  }
  if (const auto* data = std::any_cast<platform::DictionaryData>(&dictionaryData)) {
    return ParseDictionary(*data, userData);
  }
  platform::log::warning("Can not parse dictionary data which type '" +
                         typeName(dictionaryData.type()) + "' is invalid.");
  return false;
}

bool XmlLocalizationHelper::ParseDictionary(std::string_view dictionaryText) {
  QV_HOOK(this, dictionaryText);
  // A dictionary given at construction wins over an installed component. For a component, a view
  // that lives only for this call is enough, since the entries go to the component behind it.
  if (m_Dictionary != nullptr) return ParseInto(*m_Dictionary, dictionaryText);
  if (platform::LocalizationComponent* component = localization()) {
    LocalizationDictionary view(*component);
    return ParseInto(view, dictionaryText);
  }
  return ParseInto(LocalizationDictionary::Shared(), dictionaryText);
}

bool XmlLocalizationHelper::ParseInto(LocalizationDictionary& target, std::string_view dictionaryText) {
  QV_HOOK(this, target, dictionaryText);
  // Entries go straight into the dictionary, its index grown once per dictionary of the language
  // and the values sharing one block.
  class Into final : public DictionaryXmlSink {
   public:
    explicit Into(LocalizationDictionary& dictionary) : m_Target(dictionary) {}
    void Reserve(std::size_t entries) override {
      QV_HOOK(this, entries);
      m_Target.ReserveRawStrings(entries);
    }
    void MissingFont(std::string_view key) override {
      QV_HOOK(this, key);
      platform::log::warning("Fonts don't exist  '" + std::string(key) + "'");
    }
    bool Add(DictionaryXmlEntry& entry) override {
      QV_HOOK(this, entry);
      // The value and font are moved out here, so the warning below may use only the key.
      if (m_Target.AddRawString(entry.key, LocalizationValueData(std::move(entry.value), std::move(entry.font),
                                                                 entry.fontSize, entry.textSpacing, entry.fontStyle))) {
        return true;
      }
      platform::log::warning("Can not add raw string with key '" + std::string(entry.key) +
                             "' which may be invalid or duplicate.");
      return false;
    }

   private:
    LocalizationDictionary& m_Target;
  };
  DictionaryXmlReader::Result read;
  // The limit itself is allowed: 16777216 bytes are read, while 16777217 are refused without
  // calling the reader.
  if (dictionaryText.size() > MaxDictionaryBytes) {
    read = {DictionaryXmlReader::Outcome::Failed,
            "the dictionary is larger than " + std::to_string(MaxDictionaryBytes) + " bytes"};
  } else {
    Into into(target);
    read = DictionaryXmlReader::Read(dictionaryText, target.GetLanguage(), into);
  }
  if (read.outcome == DictionaryXmlReader::Outcome::Failed) {
    platform::log::warning("Can not parse dictionary data with exception '" + read.description + "'.");
  }
  // Success needs the outcome Read itself; an outcome that is neither Read nor Failed would return
  // false without the warning above.
  return read.outcome == DictionaryXmlReader::Outcome::Read;
}

}  // namespace Quorvel
