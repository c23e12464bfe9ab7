// The fortune wheel's prize lists: `diamond_draw_info` and `star_draw_info` of ActivityDrawInfo
// hold a JSON array of texts, one per sector in sector order, each a reward id, one underscore
// and the amount ("1002_50" is 50 diamonds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

struct WheelPrize {
  int32_t RewardId = 0;
  int32_t Amount = 0;
  bool operator==(const WheelPrize&) const = default;
};

// The sectors of one wheel. A text that is not a JSON array of such entries, or any entry that
// is not a decimal id, one underscore and a decimal amount, gives an empty list (logged): a
// partial list would put prizes on the wrong sectors.
std::vector<WheelPrize> ParseWheelPrizeList(const std::string& text);

// One flag per sector: a prize is a large reward when another sector holds the same reward id
// with a smaller amount, so of the entries of one id only those with the smallest amount are not.
std::vector<bool> MarkLargeWheelPrizes(const std::vector<WheelPrize>& prizes);

// The first sector, in sector order, that holds exactly this reward id and amount.
std::optional<std::size_t> FindWheelPrizeSector(const std::vector<WheelPrize>& prizes,
                                                int32_t prizeId, int32_t prizeNum);

}  // namespace Quorvel
