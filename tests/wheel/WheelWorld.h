// The assembled reader at home against the local server, for the fortune wheel, its records and
// the invitations: what the forms show beside what the server keeps, frames of any length, and a
// second player on the same server (the reader's data put aside and a fresh reader started).
//
//   wheel_test::WheelWorld world;
//   ASSERT_TRUE(world.StartAtHome());
//   Quorvel::FortuneWheelForm* wheel = world.OpenWheel(false);
#pragma once

#include "bag/BagWorld.h"

#include "activities/FortuneWheelForm.h"
#include "activities/InviteFriendsForm.h"
#include "activities/WheelRulesForm.h"
#include "server/InviteStore.h"
#include "server/WheelStore.h"
#include "services/CommonRewardsForm.h"

#include <filesystem>

namespace wheel_test {

using platform::scene::SceneObject;
using Quorvel::UIFormId;

class WheelWorld : public bag_test::BagWorld {
 public:
  using BagWorld::BagWorld;

  Quorvel::FortuneWheelForm* Wheel() { return Form<Quorvel::FortuneWheelForm>(UIFormId::FortuneWheelForm); }
  Quorvel::CommonRewardsForm* Rewards() { return Form<Quorvel::CommonRewardsForm>(UIFormId::CommonRewardsForm); }
  Quorvel::InviteFriendsForm* Invite() { return Form<Quorvel::InviteFriendsForm>(UIFormId::InviteFriendsForm); }
  Quorvel::WheelRulesForm* Records() { return Form<Quorvel::WheelRulesForm>(UIFormId::WheelRulesForm); }

  // Opens the wheel and waits for its draw info.
  Quorvel::FortuneWheelForm* OpenWheel(bool star) {
    if (!Quorvel::FortuneWheelForm::OpenForm(star)) return nullptr;
    if (!harness.RunUntil([&] { return Wheel() != nullptr && Wheel()->InitDataSuccess(); })) return nullptr;
    harness.RunFrames(5);
    return Wheel();
  }

  // One frame of dt seconds.
  bool FrameOf(double dt) {
    harness.Reader().Clock()->advanceSeconds(dt);
    const bool running = harness.Reader().Step();
    return running;
  }

  server::store::Player ServerPlayer() {
    server::store::Player player;
    harness.Server()->withTransaction([&](server::Database& db) { player = *server::store::loadPlayer(db, PlayerId()); });
    return player;
  }
  void SetServerBalances(std::int64_t diamonds, std::int64_t stars) {
    harness.Server()->withTransaction([&](server::Database& db) {
      const auto now = *server::store::loadPlayer(db, PlayerId());
      server::store::setBalances(db, PlayerId(), diamonds, now.tickets, stars);
    });
    Quorvel::GameEntry::Player()->BagInfoData().SetDiamond(static_cast<int>(diamonds));
    Quorvel::GameEntry::Player()->BagInfoData().SetStar(static_cast<int>(stars));
  }
  std::vector<server::wheelstore::DrawRow> ServerDraws() {
    std::vector<server::wheelstore::DrawRow> rows;
    harness.Server()->withTransaction([&](server::Database& db) { rows = server::wheelstore::draws(db, PlayerId(), 1, 50); });
    return rows;
  }
  std::string ServerCode() {
    std::string code;
    harness.Server()->withTransaction([&](server::Database& db) { code = server::invitestore::codeOf(db, PlayerId()); });
    return code;
  }

  // The reader's data folder put aside (so that the player can come back) and a fresh reader
  // started: a new device, so a new player on the same server.
  bool SwitchToNewPlayer(const std::filesystem::path& keep) {
    if (!StopReader()) return false;
    std::filesystem::remove_all(keep);
    std::filesystem::rename(harness.DataPath(), keep);
    return StartAtHome();
  }
  // Back to a player whose data was put aside.
  bool SwitchBack(const std::filesystem::path& kept) {
    if (!StopReader()) return false;
    std::filesystem::remove_all(harness.DataPath());
    std::filesystem::rename(kept, harness.DataPath());
    return StartAtHome();
  }

 private:
  bool StopReader() {
    harness.Reader().Quit();
    harness.Frame();
    return harness.Reader().Finished();
  }
};

}  // namespace wheel_test
