#include "ui/UILocalization.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

LocalizationValueData UILocalization::GetString(std::string_view key) {
  QV_HOOK(key);
  return LocalizationDictionary::Shared().GetString(key);
}

std::string UILocalization::GetText(std::string_view key) {
  QV_HOOK(key);
  return GetString(key).GetValue();
}

bool UILocalization::HasKey(std::string_view key) {
  QV_HOOK(key);
  return LocalizationDictionary::Shared().HasRawString(key);
}

bool UILocalization::AddString(std::string_view key, LocalizationValueData value) {
  QV_HOOK(key, value);
  return LocalizationDictionary::Shared().AddRawString(key, std::move(value));
}

void UILocalization::RemoveAll() {
  QV_HOOK();
  LocalizationDictionary::Shared().RemoveAllRawStrings();
}

}  // namespace Quorvel
