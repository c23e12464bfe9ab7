// The device cultures the default interface language is chosen from.
#pragma once

#include "player/PlayerComponent.h"

#include <cstddef>
#include <string_view>

namespace Quorvel {

struct CultureLanguage {
  std::string_view Name;     // lower-case culture name ("de-at")
  Language Value;            // the language it gives
  std::string_view LogText;  // the language's name in the log line; empty: the culture name
};

// The entry of a lower-case culture name, or none when the table lacks it.
const CultureLanguage* FindCultureLanguage(std::string_view cultureName);
std::size_t KnownCultureCount();

}  // namespace Quorvel
