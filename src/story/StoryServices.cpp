#include "story/StoryServices.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

namespace {

StoryServices StoryDefaults() {
  StoryServices s;
  s.CheckTask = [](ReadingTaskCondition) {};
  s.CheckAchieved = [](ReadingAchievement) {};
  s.HideTreasureIcons = [] {};
  s.ShowNewCards = [](int, const std::vector<int>&, const std::function<void()>&) { return false; };
  s.IsUserRatingGuideDue = [](int) { return false; };
  s.ShowLimitDiscountAtChapterEnd = [](int, const std::function<void()>&) { return false; };
  return s;
}

template <class F>
void FillStoryService(F& member, const F& fallback) {
  if (!member) member = fallback;
}

StoryServices& CurrentStoryServices() {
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
  FillStoryService(services.CheckTask, d.CheckTask);
  FillStoryService(services.CheckAchieved, d.CheckAchieved);
  FillStoryService(services.HideTreasureIcons, d.HideTreasureIcons);
  FillStoryService(services.ShowNewCards, d.ShowNewCards);
  FillStoryService(services.IsUserRatingGuideDue, d.IsUserRatingGuideDue);
  FillStoryService(services.ShowLimitDiscountAtChapterEnd, d.ShowLimitDiscountAtChapterEnd);
  CurrentStoryServices() = std::move(services);
}

void StoryServices::Reset() {
  QV_HOOK();
  CurrentStoryServices() = StoryDefaults();
}

}  // namespace Quorvel
