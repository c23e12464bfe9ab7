/*
 * Converts profile and achievement values and fills the reading report, each function working only
 * on its arguments.
 */
#include "proto/ProfileRules.h"

#include "platform/patch/PatchHook.h"
#include "proto/FieldRules.h"

#include <algorithm>
#include <string>

namespace Quorvel {

int32_t CountryIdOf(std::string_view areaText) {
  QV_HOOK(areaText);
  return parseDecimalInt32(areaText).value_or(0);
}

int32_t AchievementGroupOf(int32_t achieveId) {
  QV_HOOK(achieveId);
  // Integer division drops the last two digits: 300 and 312 both give 3.
  return achieveId / 100;
}

int ReachedAchievementLevels(const proto::SCGetAchievementsByGroupID& group) {
  QV_HOOK(group);
  // Scanning from the end makes gaps count as reached: progress 1, 0.4, 1 gives 3.
  for (int i = group.achievements_size(); i > 0; --i) {
    if (group.achievements(i - 1).progress() >= 1.0F) return i;
  }
  return 0;
}

void FillReadingReport(proto::CSReport& request, int64_t readingSeconds) {
  QV_HOOK(request, readingSeconds);
  request.set_event("reading");
  request.set_msg(std::to_string(std::max<int64_t>(readingSeconds, 0)));
}

}  // namespace Quorvel
