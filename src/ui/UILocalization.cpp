#include "ui/UILocalization.h"

#include "platform/patch/PatchHook.h"

#include <map>

namespace Quorvel {

namespace {
#if !QUORVEL_UI_HAS_DICTIONARY
std::map<std::string, LocalizationValueData, std::less<>>& entries() {
  static std::map<std::string, LocalizationValueData, std::less<>> map;
  return map;
}
#endif
}  // namespace

LocalizationValueData UILocalization::GetString(std::string_view key) {
  QV_HOOK(key);
#if QUORVEL_UI_HAS_DICTIONARY
  return LocalizationDictionary::Shared().GetString(key);
#else
  const auto& map = entries();
  if (auto it = map.find(key); it != map.end()) return it->second;
  return LocalizationValueData("<NoKey>" + std::string(key), LocalizationValueData::GetDefaultFontName(), -1, 0.0F,
                               -1);
#endif
}

std::string UILocalization::GetText(std::string_view key) {
  QV_HOOK(key);
  return GetString(key).GetValue();
}

bool UILocalization::HasKey(std::string_view key) {
  QV_HOOK(key);
#if QUORVEL_UI_HAS_DICTIONARY
  return LocalizationDictionary::Shared().HasRawString(key);
#else
  return entries().find(key) != entries().end();
#endif
}

bool UILocalization::AddString(std::string_view key, LocalizationValueData value) {
  QV_HOOK(key, value);
#if QUORVEL_UI_HAS_DICTIONARY
  return LocalizationDictionary::Shared().AddRawString(key, std::move(value));
#else
  if (key.empty() || HasKey(key)) return false;
  entries().emplace(std::string(key), std::move(value));
  return true;
#endif
}

void UILocalization::RemoveAll() {
  QV_HOOK();
#if QUORVEL_UI_HAS_DICTIONARY
  LocalizationDictionary::Shared().RemoveAllRawStrings();
#else
  entries().clear();
#endif
}

}  // namespace Quorvel
