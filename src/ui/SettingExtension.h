// Lists of integers kept in one text setting of the settings store, as their decimal values
// joined by commas without spaces ("3,17,5"); the empty list is the empty text.
#pragma once

#include "platform/core/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

class SettingExtension {
 public:
  static constexpr std::string_view ListIntSplit = ",";

  // The stored list; a missing or empty setting gives the empty list and empty pieces are
  // skipped. A piece that is not a decimal integer is logged as an error and gives the empty
  // list; the stored text stays as it is.
  static std::vector<int> GetListInt(const platform::SettingsStore& settingComponent, std::string_view key);
  // The stored form of a list.
  static std::string FormatListInt(const std::vector<int>& list);
  // Appends the value when the list lacks it and writes the list back; a value already there
  // writes nothing. A stored text that does not read is left alone (error logged).
  static void AddListInt(platform::SettingsStore& settingComponent, std::string_view key, int value);
  // Removes the first occurrence and writes the list back; an absent value writes nothing. A
  // stored text that does not read is left alone (error logged).
  static void RemoveListInt(platform::SettingsStore& settingComponent, std::string_view key, int value);

 private:
  // None when a piece does not read.
  static std::optional<std::vector<int>> TryGetListInt(const platform::SettingsStore& settingComponent,
                                                       std::string_view key);
};

}  // namespace Quorvel
