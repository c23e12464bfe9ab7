// Values of the player-home and achievement records that are read or written as text or derived
// from ids.
#pragma once

#include "achievement.pb.h"

#include <cstdint>
#include <string_view>

namespace Quorvel {

// The country id of a profile's country text (`user_area`, `area`): the decimal number it holds
// (read as parseDecimalInt32 reads numbers); 0 for an empty text or one that is not a number.
int32_t CountryIdOf(std::string_view areaText);

// The group of an achievement id: achievement ids lie in their group's hundred.
int32_t AchievementGroupOf(int32_t achieveId);

// The number of reached levels of a group's achievements: the position (from 1) of the last one
// whose progress is 1 or more; 0 when none is reached.
int ReachedAchievementLevels(const proto::SCGetAchievementsByGroupID& group);

// A reading-time report: event "reading" and the whole seconds as decimal text ("0" for none;
// a negative span counts as none).
void FillReadingReport(proto::CSReport& request, int64_t readingSeconds);

}  // namespace Quorvel
