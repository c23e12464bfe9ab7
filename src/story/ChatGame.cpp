/*
 * Starts and ticks the base game before the controller but leaves in the reverse order, so the
 * controller shuts down while the base is still up.
 */
#include "story/ChatGame.h"

#include "story/Chat.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

ChatGame::ChatGame() = default;
// Defined here, where Chat is a complete type, because the unique_ptr must be able to delete it.
ChatGame::~ChatGame() = default;

void ChatGame::Initialize() {
  QV_HOOK(this);
  GameBase::Initialize();
  m_Chat = std::make_unique<Chat>();
}

void ChatGame::Tick(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GameBase::Tick(elapseSeconds, realElapseSeconds);
  if (m_Chat) m_Chat->OnUpdate(elapseSeconds, realElapseSeconds);
}

void ChatGame::Leave(bool forced) {
  QV_HOOK(this, forced);
  if (m_Chat) m_Chat->OnLeave(forced);
  GameBase::Leave(forced);
}

}  // namespace Quorvel
