#include "proto/ProfileRules.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Quorvel {

int32_t CountryIdOf(std::string_view areaText) {
  QV_HOOK(areaText);
  int32_t id = 0;
  const char* const end = areaText.data() + areaText.size();
  const auto [ptr, ec] = std::from_chars(areaText.data(), end, id);
  if (areaText.empty() || ec != std::errc() || ptr != end) return 0;
  return id;
}

int32_t AchievementGroupOf(int32_t achieveId) {
  QV_HOOK(achieveId);
  return achieveId / 100;
}

int ReachedAchievementLevels(const proto::SCGetAchievementsByGroupID& group) {
  QV_HOOK(group);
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
