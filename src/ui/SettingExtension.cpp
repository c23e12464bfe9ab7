/*
 * Reads and edits a comma-separated list of integers held in a setting. TryGetListInt does the
 * parsing and keeps an unreadable text (none) apart from an empty list. GetListInt turns both into
 * an empty list, while AddListInt and RemoveListInt stop on none, so that they do not overwrite a
 * text they could not read. Both edits read the whole list, change it and write it back through
 * FormatListInt.
 */
#include "ui/SettingExtension.h"

#include "helpers/StringHelper.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <charconv>

namespace Quorvel {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A decimal integer with optional surrounding white space and an optional sign.
std::optional<int> parseDecimal(std::string_view piece) {
  while (!piece.empty() && isBlank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && isBlank(piece.back())) piece.remove_suffix(1);
  // from_chars takes a minus sign but no plus, so "+5" needs this step.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // Leftover characters, as in "12a", and values beyond the range of int make the whole piece
  // fail.
  if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<int>> SettingExtension::TryGetListInt(const platform::SettingsStore& settingComponent,
                                                                std::string_view key) {
  QV_HOOK(settingComponent, key);
  const std::string stored = settingComponent.getString(key);
  std::vector<int> list;
  std::string_view rest = stored;
  while (!rest.empty()) {
    const std::size_t cut = rest.find(ListIntSplit);
    const std::string_view piece = rest.substr(0, cut);
    // Without a further comma the rest becomes empty, which ends the loop.
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + ListIntSplit.size());
    // An empty piece is skipped but a blank one fails: "3,,5" gives 3 and 5, "3, ,5" gives none.
    if (piece.empty()) continue;
    const std::optional<int> value = parseDecimal(piece);
    if (!value) {
      platform::log::error(StringHelper::LinkText("Setting '", key, "' holds '", piece, "', which is not an integer."));
      // Numbers read before the bad piece are dropped as well.
      return std::nullopt;
    }
    list.push_back(*value);
  }
  return list;
}

std::vector<int> SettingExtension::GetListInt(const platform::SettingsStore& settingComponent, std::string_view key) {
  QV_HOOK(settingComponent, key);
  std::optional<std::vector<int>> list = TryGetListInt(settingComponent, key);
  return list ? std::move(*list) : std::vector<int>();
}

std::string SettingExtension::FormatListInt(const std::vector<int>& list) {
  QV_HOOK(list);
  std::vector<std::string> pieces;
  pieces.reserve(list.size());
  for (int value : list) pieces.push_back(std::to_string(value));
  return StringHelper::LinkTextWithSplitString(ListIntSplit, pieces);
}

void SettingExtension::AddListInt(platform::SettingsStore& settingComponent, std::string_view key, int value) {
  QV_HOOK(settingComponent, key, value);
  std::optional<std::vector<int>> list = TryGetListInt(settingComponent, key);
  if (!list) return;
  if (std::find(list->begin(), list->end(), value) != list->end()) return;
  list->push_back(value);
  settingComponent.setString(key, FormatListInt(*list));
}

void SettingExtension::RemoveListInt(platform::SettingsStore& settingComponent, std::string_view key, int value) {
  QV_HOOK(settingComponent, key, value);
  std::optional<std::vector<int>> list = TryGetListInt(settingComponent, key);
  if (!list) return;
  const auto found = std::find(list->begin(), list->end(), value);
  if (found == list->end()) return;
  // Later copies stay: removing 3 from "3,17,3" leaves "17,3". Removing the sole value stores the
  // empty text.
  list->erase(found);
  settingComponent.setString(key, FormatListInt(*list));
}

}  // namespace Quorvel
