/*
 * Packs what a chapter's end page is given into one ChapterEndParams, taking over the by-value
 * arguments and working out the chapter's index from its id.
 */
#include "story/ReadingFormParams.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

ChapterEndParams ChapterEndParams::Create(int chapterId, RoleInfoPtr leaderRole, std::vector<ChapterEndReward> rewards,
                                          std::string adsKey, std::function<void()> closeAction) {
  QV_HOOK(chapterId, leaderRole, rewards, adsKey, closeAction);
  ChapterEndParams params;
  params.ChapterId = chapterId;
  // The index is the id's last three decimal digits: 12007 gives 7.
  params.ChapterIndex = chapterId % 1000;
  params.Rewards = std::move(rewards);
  params.LeaderRole = std::move(leaderRole);
  params.CloseAction = std::move(closeAction);
  params.AdsKey = std::move(adsKey);
  return params;
}

}  // namespace Quorvel
