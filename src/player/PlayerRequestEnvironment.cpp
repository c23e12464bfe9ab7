/*
 * Answers what the request machinery asks about the player by forwarding to a player component, or
 * to the DefaultRequestEnvironment base when there is none. Each override first calls Player(),
 * tests the result for null and then reads the value afresh, so nothing is cached here and a
 * change in the component shows in the next answer. The two actions take the same path but return
 * nothing.
 */
#include "player/PlayerRequestEnvironment.h"

#include "platform/patch/PatchHook.h"

#include "player/PlayerComponent.h"
#include "shell/GameEntry.h"

namespace Quorvel {

// The pointer is kept but not owned, so a component given here must outlive this object. Null is a
// valid argument and selects the lookup in Player().
PlayerRequestEnvironment::PlayerRequestEnvironment(PlayerComponent* player) : m_Player(player) {}

// Looked up on each call, so an object built with null still finds a component that GameEntry gets
// later. The result can be null, so callers test it before use.
PlayerComponent* PlayerRequestEnvironment::Player() const {
  QV_HOOK(this);
  return m_Player != nullptr ? m_Player : GameEntry::Player();
}

std::string PlayerRequestEnvironment::GetServerUserToken() const {
  QV_HOOK(this);
  PlayerComponent* player = Player();
  return player != nullptr ? player->ServerUserToken() : DefaultRequestEnvironment::GetServerUserToken();
}

std::string PlayerRequestEnvironment::GetFullLogicCodeVersion() const {
  QV_HOOK(this);
  PlayerComponent* player = Player();
  return player != nullptr ? player->VersionData().FullLogicCodeVersion
                           : DefaultRequestEnvironment::GetFullLogicCodeVersion();
}

Proto::DestMch PlayerRequestEnvironment::GetClientIdentification() const {
  QV_HOOK(this);
  PlayerComponent* player = Player();
  return player != nullptr ? player->VersionData().ClientIdentification
                           : DefaultRequestEnvironment::GetClientIdentification();
}

std::string PlayerRequestEnvironment::GetDeviceId() const {
  QV_HOOK(this);
  PlayerComponent* player = Player();
  return player != nullptr ? player->VersionData().DeviceId : DefaultRequestEnvironment::GetDeviceId();
}

Proto::DestChannel PlayerRequestEnvironment::GetChannel() const {
  QV_HOOK(this);
  PlayerComponent* player = Player();
  return player != nullptr ? player->VersionData().Channel : DefaultRequestEnvironment::GetChannel();
}

int PlayerRequestEnvironment::GetLanguageId() const {
  QV_HOOK(this);
  PlayerComponent* player = Player();
  return player != nullptr ? player->Settings().LanguageId() : DefaultRequestEnvironment::GetLanguageId();
}

int PlayerRequestEnvironment::GetUserId() const {
  QV_HOOK(this);
  PlayerComponent* player = Player();
  return player != nullptr ? player->PlayerData().UserId : DefaultRequestEnvironment::GetUserId();
}

void PlayerRequestEnvironment::RefreshPlayerData() {
  QV_HOOK(this);
  PlayerComponent* player = Player();
  if (player == nullptr) {
    DefaultRequestEnvironment::RefreshPlayerData();
    // Leaves here so that either the base or the component handles the refresh, not both.
    return;
  }
  player->ServerLogin(nullptr, false, false);
}

void PlayerRequestEnvironment::Logout() {
  QV_HOOK(this);
  PlayerComponent* player = Player();
  if (player == nullptr) {
    DefaultRequestEnvironment::Logout();
    return;
  }
  player->Logout();
}

}  // namespace Quorvel
