/*
 * Holds one process-wide set of replaceable functions, which story code reaches through Current.
 * Install fills gaps from a fresh default set before swapping the whole set in, and Reset restores
 * that set.
 */
#include "story/StoryServices.h"

#include "shell/HookTable.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

namespace {

StoryServices StoryDefaults() {
  StoryServices s;
  s.CheckTask = [](ReadingTaskCondition) {};
  s.CheckAchieved = [](ReadingAchievement) {};
  s.HideTreasureIcons = [] {};
  // False means no page opened, so onEnd is never called and the caller has to carry on by itself.
  s.ShowNewCards = [](int, const std::vector<int>&, const std::function<void()>&) { return false; };
  s.IsUserRatingGuideDue = [](int) { return false; };
  s.ShowLimitDiscountAtChapterEnd = [](int, const std::function<void()>&) { return false; };
  return s;
}

StoryServices& CurrentStoryServices() {
  // Built on the first call, so defaults are in place even when nothing was installed yet.
  static StoryServices services = StoryDefaults();
  return services;
}

}  // namespace

StoryServices& StoryServices::Current() {
  QV_HOOK();
  return CurrentStoryServices();
}

void StoryServices::Install(StoryServices services) {
  QV_HOOK(services);
  const StoryServices d = StoryDefaults();
  FillUnset(services.CheckTask, d.CheckTask);
  FillUnset(services.CheckAchieved, d.CheckAchieved);
  FillUnset(services.HideTreasureIcons, d.HideTreasureIcons);
  FillUnset(services.ShowNewCards, d.ShowNewCards);
  FillUnset(services.IsUserRatingGuideDue, d.IsUserRatingGuideDue);
  FillUnset(services.ShowLimitDiscountAtChapterEnd, d.ShowLimitDiscountAtChapterEnd);
  CurrentStoryServices() = std::move(services);
}

void StoryServices::Reset() {
  QV_HOOK();
  CurrentStoryServices() = StoryDefaults();
}

}  // namespace Quorvel
