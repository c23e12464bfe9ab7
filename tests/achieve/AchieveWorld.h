// The assembled reader against the local server for the achievement screens: a player who has
// read for a while already, a chapter to read on in, the toast, the list, the group detail and
// the rewards pop-up as the reader shows them, and what the server keeps beside it.
//
//   achieve_test::AchieveWorld world;
//   ASSERT_TRUE(world.StartReading(1500));      // 25 minutes read before
//   ASSERT_TRUE(world.ReadUntilToast());
#pragma once

#include "reading/ShotReadingWorld.h"

#include "activities/AchievedAchievementToastForm.h"
#include "activities/AchievementComponent.h"
#include "activities/AchievementForm.h"
#include "activities/AchievementGetRewardForm.h"
#include "home/MainForm.h"
#include "server/AchievementStore.h"
#include "services/CommonRewardsForm.h"
#include "ui/FormWidgets.h"

#include "platform/render/Picture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace achieve_test {

using platform::scene::SceneObject;

class AchieveWorld : public reading_test::ShotReadingWorld {
 public:
  static startup_test::ReaderHarness::Settings Settings() {
    startup_test::ReaderHarness::Settings settings;
    settings.FrameSeconds = 0.25;
    return settings;
  }
  AchieveWorld() : ShotReadingWorld(Settings(), "QUORVEL_ACHIEVE_SHOTS") {
    Quorvel::AchievedAchievementToastForm::ShowToast().clear();
  }
  static Quorvel::AchievedAchievementToastForm* Toast() {
    return Form<Quorvel::AchievedAchievementToastForm>(Quorvel::UIFormId::AchievedAchievementToastForm);
  }
  static Quorvel::AchievementForm* List() { return Form<Quorvel::AchievementForm>(Quorvel::UIFormId::AchievementForm); }
  static Quorvel::AchievementGetRewardForm* Detail() {
    return Form<Quorvel::AchievementGetRewardForm>(Quorvel::UIFormId::AchievementGetRewardForm);
  }

  // At home, then reading chapter 1002 of book 1 by a player the server has counted `readBefore`
  // seconds of reading for.
  bool StartReading(int readBefore) {
    if (!StartAtHome()) return false;
    std::int64_t zone = 0;
    harness.Server()->withTransaction([&](server::Database& db) {
      server::store::addReport(db, PlayerId(), 0, "reading", readBefore);
      if (const auto player = server::store::loadPlayer(db, PlayerId())) zone = player->utcOffset;
    });
    // Reading at night or early in the morning counts towards achievements of its own; these
    // tests read in the daytime of the player's zone, whenever they run.
    const std::int64_t now = harness.Server()->clock().nowSeconds();
    const std::int64_t timeOfDay = ((now + zone) % 86400 + 86400) % 86400;
    if (timeOfDay < 7 * 3600) harness.Server()->clock().setOffsetMs((12 * 3600 - timeOfDay) * 1000);
    InstallBook(1);
    return EnterChapter(1, 1002);
  }

  // Reads on (the reader stays on the step: reading time counts while the chapter is open) until
  // the completion toast shows.
  bool ReadUntilToast() {
    return harness.RunUntil([&] { return Toast() != nullptr && Toast()->Current().has_value(); }, 4000, 120.0);
  }

  std::int64_t ServerCount(int groupId) {
    std::int64_t count = 0;
    harness.Server()->withTransaction([&](server::Database& db) {
      count = server::achievementstore::countFor(db, PlayerId(), *server::achievementstore::findGroup(groupId));
    });
    return count;
  }
};

}  // namespace achieve_test
