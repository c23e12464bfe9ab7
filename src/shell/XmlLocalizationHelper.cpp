#include "shell/XmlLocalizationHelper.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

namespace Quorvel {

namespace {

std::string typeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' ||
                        s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// A whole decimal integer, with an optional sign and surrounding blanks.
std::optional<int> parseInt(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<float> parseFloat(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::general);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Whether a zero-ended attribute name is exactly the given one (compared in place, no length).
template <std::size_t N>
bool isName(const char* name, const char (&wanted)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (name[i] != wanted[i]) return false;
  return true;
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
  if (m_Dictionary != nullptr) return ParseInto(*m_Dictionary, dictionaryText);
  if (platform::LocalizationComponent* component = localization()) {
    LocalizationDictionary view(*component);
    return ParseInto(view, dictionaryText);
  }
  return ParseInto(LocalizationDictionary::Shared(), dictionaryText);
}

bool XmlLocalizationHelper::ParseInto(LocalizationDictionary& target, std::string_view dictionaryText) {
  QV_HOOK(this, target, dictionaryText);
  auto fail = [](const std::string& description) {
    platform::log::warning("Can not parse dictionary data with exception '" + description + "'.");
    return false;
  };
  if (dictionaryText.size() > MaxDictionaryBytes) {
    return fail("the dictionary is larger than " + std::to_string(MaxDictionaryBytes) + " bytes");
  }
  const std::string language = target.GetLanguage();

  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(dictionaryText.data(), dictionaryText.size(),
                           pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) {
    return fail(std::string(parsed.description()) + " at offset " +
                std::to_string(parsed.offset));
  }
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_doctype) return fail("a DOCTYPE is not allowed");
  }
  const pugi::xml_node root = document.child("Dictionaries");
  if (!root) return fail("the element 'Dictionaries' is missing");

  for (pugi::xml_node dictionary : root.children("Dictionary")) {
    const pugi::xml_attribute languageAttribute = dictionary.attribute("Language");
    if (!languageAttribute) return fail("a 'Dictionary' has no attribute 'Language'");
    if (language != languageAttribute.value()) continue;
    // Room for every entry at once: the index grows once and the values share one block.
    std::size_t entries = 0;
    for (pugi::xml_node entry = dictionary.first_child(); entry; entry = entry.next_sibling()) ++entries;
    target.ReserveRawStrings(entries);

    for (pugi::xml_node entry : dictionary.children("String")) {
      // One pass over the entry's attributes (the first of each name counts, as a lookup by name
      // would find it).
      pugi::xml_attribute key, value, fontAttribute, sizeAttribute, styleAttribute, spacingAttribute;
      for (pugi::xml_attribute a = entry.first_attribute(); a; a = a.next_attribute()) {
        const char* const name = a.name();
        pugi::xml_attribute* slot = nullptr;
        switch (name[0]) {
          case 'K': slot = isName(name, "Key") ? &key : nullptr; break;
          case 'V': slot = isName(name, "Value") ? &value : nullptr; break;
          case 'F':
            slot = isName(name, "Font")        ? &fontAttribute
                   : isName(name, "FontSize")  ? &sizeAttribute
                   : isName(name, "FontStyle") ? &styleAttribute
                                               : nullptr;
            break;
          case 'T': slot = isName(name, "TextSpacing") ? &spacingAttribute : nullptr; break;
          default: break;
        }
        if (slot != nullptr && !*slot) *slot = a;
      }
      if (!key) return fail("a 'String' has no attribute 'Key'");
      if (!value) {
        return fail("the 'String' of key '" + std::string(key.value()) +
                    "' has no attribute 'Value'");
      }
      std::string font;
      if (fontAttribute) {
        font = fontAttribute.value();
      } else {
        platform::log::warning("Fonts don't exist  '" + std::string(key.value()) + "'");
      }
      int fontSize = -1;
      int fontStyle = -1;
      float textSpacing = 0.0F;
      if (const pugi::xml_attribute a = sizeAttribute) {
        const std::optional<int> parsedSize = parseInt(a.value());
        if (!parsedSize) {
          return fail("FontSize '" + std::string(a.value()) + "' of key '" + key.value() +
                      "' is not an integer");
        }
        fontSize = *parsedSize;
      }
      if (const pugi::xml_attribute a = styleAttribute) {
        const std::optional<int> parsedStyle = parseInt(a.value());
        if (!parsedStyle) {
          return fail("FontStyle '" + std::string(a.value()) + "' of key '" + key.value() +
                      "' is not an integer");
        }
        fontStyle = *parsedStyle;
      }
      if (const pugi::xml_attribute a = spacingAttribute) {
        const std::optional<float> parsedSpacing = parseFloat(a.value());
        if (!parsedSpacing) {
          return fail("TextSpacing '" + std::string(a.value()) + "' of key '" + key.value() +
                      "' is not a number");
        }
        textSpacing = *parsedSpacing;
      }
      if (!target.AddRawString(
              key.value(), LocalizationValueData(value.value(), std::move(font), fontSize,
                                                 textSpacing, fontStyle))) {
        platform::log::warning("Can not add raw string with key '" + std::string(key.value()) +
                               "' which may be invalid or duplicate.");
        return false;
      }
    }
  }
  return true;
}

}  // namespace Quorvel
