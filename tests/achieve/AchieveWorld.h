// The assembled reader against the local server for the achievement screens: a player who has
// read for a while already, a chapter to read on in, the toast, the list, the group detail and
// the rewards pop-up as the reader shows them, and what the server keeps beside it.
//
//   achieve_test::AchieveWorld world;
//   ASSERT_TRUE(world.StartReading(1500));      // 25 minutes read before
//   ASSERT_TRUE(world.ReadUntilToast());
#pragma once

#include "reading/ReadingWorld.h"

#include "account/CommonRewardsForm.h"
#include "activities/AchievedAchievementToastForm.h"
#include "activities/AchievementComponent.h"
#include "activities/AchievementForm.h"
#include "activities/AchievementGetRewardForm.h"
#include "home/MainForm.h"
#include "server/AchievementStore.h"
#include "ui/FormWidgets.h"

#include "platform/render/Picture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace achieve_test {

using platform::scene::SceneObject;

class AchieveWorld : public reading_test::ReadingWorld {
 public:
  static startup_test::ReaderHarness::Settings Settings() {
    startup_test::ReaderHarness::Settings settings;
    settings.FrameSeconds = 0.25;
    return settings;
  }
  AchieveWorld() : ReadingWorld(Settings()) {
    if (const char* dir = std::getenv("QUORVEL_ACHIEVE_SHOTS"); dir != nullptr && *dir != '\0') m_ShotDir = dir;
    else m_ShotDir = m_Temp.path();
    std::filesystem::create_directories(m_ShotDir);
    Quorvel::AchievedAchievementToastForm::ShowToast().clear();
  }

  template <class T>
  static T* Form(Quorvel::UIFormId id) {
    auto* form = dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id));
    return form != nullptr && !form->IsClosed() ? form : nullptr;
  }
  static Quorvel::AchievedAchievementToastForm* Toast() {
    return Form<Quorvel::AchievedAchievementToastForm>(Quorvel::UIFormId::AchievedAchievementToastForm);
  }
  static Quorvel::AchievementForm* List() { return Form<Quorvel::AchievementForm>(Quorvel::UIFormId::AchievementForm); }
  static Quorvel::AchievementGetRewardForm* Detail() {
    return Form<Quorvel::AchievementGetRewardForm>(Quorvel::UIFormId::AchievementGetRewardForm);
  }
  static Quorvel::CommonRewardsForm* Rewards() {
    return Form<Quorvel::CommonRewardsForm>(Quorvel::UIFormId::CommonRewardsForm);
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

  // The balance figure of the home screen's top bar.
  std::string TopBarDiamonds() {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    if (home == nullptr) return {};
    Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(home->object(), "TopBar/Coins/Diamond/Count");
    return label != nullptr ? label->GetText() : std::string();
  }

  platform::scene::TextureRef Shot(const std::string& name) {
    const std::filesystem::path file = m_ShotDir / (name + ".png");
    if (!harness.Reader().SaveScreenshot(file)) return nullptr;
    return platform::render::loadPicture(file);
  }

 private:
  startup_test::TempDir m_Temp;
  std::filesystem::path m_ShotDir;
};

}  // namespace achieve_test
