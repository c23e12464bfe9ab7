// The request environment with the player's facts: the server token, the version facts, the
// device id, the language id and the user id come from the player component, and the player
// actions of the central result handling (refresh the player's data, log out) go to it. The
// other facts and actions are the settable defaults. Without a player component every answer is
// the default's.
#pragma once

#include "net/RequestServices.h"

namespace Quorvel {

class PlayerComponent;

class PlayerRequestEnvironment : public DefaultRequestEnvironment {
 public:
  // The player component in use: the one the entry object holds unless one is given.
  explicit PlayerRequestEnvironment(PlayerComponent* player = nullptr);

  std::string GetServerUserToken() const override;
  std::string GetFullLogicCodeVersion() const override;
  Proto::DestMch GetClientIdentification() const override;
  std::string GetDeviceId() const override;
  Proto::DestChannel GetChannel() const override;
  int GetLanguageId() const override;
  int GetUserId() const override;
  void RefreshPlayerData() override;
  void Logout() override;

 private:
  PlayerComponent* Player() const;
  PlayerComponent* m_Player;
};

}  // namespace Quorvel
