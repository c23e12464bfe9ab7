// The assembled reader against the local server for the piggy bank, the reading treasure, their
// icons on the reading screen and the reward fly-in: a player who has made a choice this week
// already, chapter 1002 of book 1 (whose first choice is free), and the forms as the reader shows
// them.
//
//   treasure_test::TreasureWorld world;
//   ASSERT_TRUE(world.StartReading(1));         // one choice made this week before
//   ASSERT_TRUE(world.ReadToChoice());
#pragma once

#include "reading/ShotReadingWorld.h"

#include "services/CommonRewardsForm.h"
#include "activities/ActivityComponent.h"
#include "activities/PiggyBankForm.h"
#include "activities/ReadTreasureForm.h"
#include "activities/TreasureShowManager.h"
#include "activities/TreasureWebRequests.h"
#include "home/MainForm.h"
#include "server/TreasureStore.h"
#include "ui/FormWidgets.h"
#include "ui/RewardClaimAnimationForm.h"

#include "platform/core/Application.h"
#include "platform/core/SettingsStore.h"
#include "platform/render/Picture.h"
#include "shell/GameEntry.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace treasure_test {

using platform::scene::SceneObject;

class TreasureWorld : public reading_test::ShotReadingWorld {
 public:
  static startup_test::ReaderHarness::Settings Settings() {
    startup_test::ReaderHarness::Settings settings;
    settings.FrameSeconds = 0.05;
    return settings;
  }
  TreasureWorld() : TreasureWorld(Settings()) {}
  explicit TreasureWorld(startup_test::ReaderHarness::Settings settings)
      : ShotReadingWorld(std::move(settings), "QUORVEL_TREASURE_SHOTS") {}
  static Quorvel::ReadTreasureForm* Treasure() {
    return Form<Quorvel::ReadTreasureForm>(Quorvel::UIFormId::ReadTreasureForm);
  }
  static Quorvel::PiggyBankForm* Piggy() { return Form<Quorvel::PiggyBankForm>(Quorvel::UIFormId::PiggyBankForm); }
  static Quorvel::RewardClaimAnimationForm* FlyIn() {
    return Form<Quorvel::RewardClaimAnimationForm>(Quorvel::UIFormId::RewardClaimAnimationForm);
  }
  static Quorvel::TreasureShowManager* Icons() { return Quorvel::TreasureShowManager::Instance(); }

  // Choices the server counts this week before the reader opens the chapter (made in another
  // book), so that the next one fills the first box.
  void SeedChoices(int count) {
    const std::int64_t now = harness.Server()->clock().nowSeconds();
    harness.Server()->withTransaction([&](server::Database& db) {
      for (int i = 0; i < count; ++i) server::treasurestore::recordChoice(db, PlayerId(), 900, 1, 100 + i, false, now);
    });
  }

  // At home, with `before` choices counted this week, then reading chapter 1002 of book 1 once
  // the activities have loaded again.
  bool StartReading(int before, bool piggyBankSeen = false) {
    if (!StartAtHome()) return false;
    if (piggyBankSeen) SetPiggyBankSeen();
    SeedChoices(before);
    bool loaded = false;
    Quorvel::GameEntry::Activity()->GetReadTreasureInfo([&](bool ok) { loaded = ok; });
    if (!harness.RunUntil([&] { return loaded; })) return false;
    InstallBook(1);
    return EnterChapter(1, 1002);
  }

  static void SetPiggyBankSeen() {
    platform::Application* app = Quorvel::GameEntry::Base();
    app->settings().setBool("piggyBankFormShowed", true);
    app->settings().save();
  }

  // A claim of one half of a box, as the reader's request sends it; the answer's result code.
  int Claim(int stage, bool vip) {
    bool done = false;
    int result = -1;
    Quorvel::WebRequestHelper::Create<Quorvel::ClaimReadTreasureRewardWebRequest>()->Request(
        [&](bool, const std::shared_ptr<Proto::SCUserReadingProgressClaimResponse>& reply, const std::string&) {
          done = true;
          result = reply != nullptr ? Quorvel::resultOf(*reply).value_or(-1) : -1;
        },
        stage, vip);
    harness.RunUntil([&] { return done; });
    return result;
  }

  // The reader taps the story while the idle read hint is up (the icons stay while it shows).
  void DismissReadHint() {
    auto* hint = dynamic_cast<Quorvel::ReadHintForm*>(
        Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::ReadHintForm));
    if (hint != nullptr && Quorvel::ReadHintForm::IsShowReadHint) hint->NoteTap();
  }
  // Waits until an icon has slid out to its hidden place.
  bool IconOut(SceneObject* rect) {
    return harness.RunUntil([&] {
      DismissReadHint();
      return rect != nullptr && rect->rect().anchoredPosition.x == TreasureWorld::Icons()->hidePositionX;
    }, 600);
  }

  // Waits until the slide of an icon has brought it to its shown place.
  bool IconIn(SceneObject* rect) {
    return harness.RunUntil([&] { return rect != nullptr && rect->rect().anchoredPosition.x == 0.0F; }, 400);
  }
};

}  // namespace treasure_test
