// The game mode that owns a reading controller: it makes the controller when it starts, and
// passes it the frame's time and the mode's leaving.
//
//   ChatGame game;
//   game.Initialize();
//   game.Tick(elapsed, realElapsed);
//   game.Controller()->...;
#pragma once

#include "shell/EntityTemplate.h"

#include <memory>

namespace Quorvel {

class Chat;

class ChatGame : public GameBase {
 public:
  ChatGame();
  ~ChatGame() override;
  void Initialize() override;
  void Tick(double elapseSeconds, double realElapseSeconds) override;
  void Leave(bool forced) override;
  Chat* Controller() const { return m_Chat.get(); }

 private:
  std::unique_ptr<Chat> m_Chat;
};

}  // namespace Quorvel
