/*
 * Parses a wheel's prize text into sectors and answers questions about them. Sector numbers are
 * positions in the parsed list, so ParseWheelPrizeList keeps the order and rejects the whole text
 * on one bad entry, and the other two functions return results by that same index.
 */
#include "proto/WheelPrizes.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>

namespace Quorvel {

namespace {

std::optional<int32_t> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    // Checked before `from_chars`, which would accept a leading minus sign. A number too large for
    // int32 is caught by `ec` below.
    if (c < '0' || c > '9') return std::nullopt;
  }
  int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<WheelPrize> ParseEntry(std::string_view entry) {
  // Splits at the first underscore, so "1002_5_0" leaves "5_0" as the amount, which fails the
  // digit test.
  const std::size_t split = entry.find('_');
  if (split == std::string_view::npos) return std::nullopt;
  const auto id = ParseDecimal(entry.substr(0, split));
  const auto amount = ParseDecimal(entry.substr(split + 1));
  if (!id || !amount) return std::nullopt;
  return WheelPrize{*id, *amount};
}

}  // namespace

std::vector<WheelPrize> ParseWheelPrizeList(const std::string& text) {
  QV_HOOK(text);
  // With exceptions off, bad JSON yields a discarded value, tested next.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_array()) {
    platform::log::error("Wheel prize list is not a JSON array: " + text.substr(0, 200));
    return {};
  }
  std::vector<WheelPrize> prizes;
  prizes.reserve(parsed.size());
  for (const auto& element : parsed) {
    std::optional<WheelPrize> prize;
    // An element that is not a string leaves `prize` empty and is rejected like a malformed text.
    if (element.is_string()) prize = ParseEntry(element.get_ref<const std::string&>());
    if (!prize) {
      platform::log::error("Wheel prize list holds a malformed entry: " + text.substr(0, 200));
      return {};
    }
    prizes.push_back(*prize);
  }
  return prizes;
}

std::vector<bool> MarkLargeWheelPrizes(const std::vector<WheelPrize>& prizes) {
  QV_HOOK(prizes);
  std::vector<bool> large(prizes.size(), false);
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    for (const WheelPrize& other : prizes) {
      // For 1002_50, 1002_100 and 1001_50 the flags are false, true, false. Equal amounts do not
      // mark each other.
      if (other.RewardId == prizes[i].RewardId && other.Amount < prizes[i].Amount) {
        large[i] = true;
        break;
      }
    }
  }
  return large;
}

std::optional<std::size_t> FindWheelPrizeSector(const std::vector<WheelPrize>& prizes,
                                                int32_t prizeId, int32_t prizeNum) {
  QV_HOOK(prizes, prizeId, prizeNum);
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    if (prizes[i].RewardId == prizeId && prizes[i].Amount == prizeNum) return i;
  }
  return std::nullopt;
}

}  // namespace Quorvel
