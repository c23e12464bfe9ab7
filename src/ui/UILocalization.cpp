/*
 * Passes the form layer's lookups and edits on to the shared dictionary and keeps no entries
 * itself, so a change made here is seen by later lookups in that dictionary.
 */
#include "ui/UILocalization.h"

#include "ui/CountedText.h"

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

// Only a count of exactly 1 can pick the singular: "Coin" gives "Coin.One" if that key exists,
// else "Coin".
std::string CountedText::Key(std::string_view key, std::int64_t count) {
  QV_HOOK(key, count);
  std::string singular = std::string(key) + ".One";
  return count == 1 && UILocalization::HasKey(singular) ? singular : std::string(key);
}

}  // namespace Quorvel
