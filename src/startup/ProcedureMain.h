// The reading procedure: runs while a chapter is read, until the next chapter or the way home.
// Entering it starts reading the chapter the chapter loading opened: it creates the reading
// controller (Chat) with itself as user data, updates it every frame while the leave flag is
// clear, and lets it leave (forced) once before switching procedures.
#pragma once

#include "shell/ProcedureBase.h"
#include "story/ReadingProcedure.h"

#include "platform/framework/Event.h"

#include <memory>

namespace Quorvel {

class Chat;

class ProcedureMain : public ProcedureBase, public ReadingProcedure {
 public:
  bool UseNativeDialog() const override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  // Called by the chapter entry rules while reading: the next chapter to load.
  void NextChapter(int nextStoryId, int nextChapterId, int chatId) override;
  // Called by the reading controller.
  void GotoMenu() override;
  void GameOver() override;
  void SetNextStory(int bookId) override;
  void BookFinish() override;
  void ChapterEnd() override;
  void OnChatInitOk() override;
  bool IsChapterEnd() const override { return isChapterEnd; }
  bool IsGameOver() const { return gameOver; }
  // The reading controller of the chapter being read; null outside reading.
  Chat* CurrentChat() const { return m_Chat.get(); }
  ProcedureMain();
  ~ProcedureMain() override;

 private:
  void CheckHideTransitionForm();
  void OnOpenUIFormSuccess(void* sender, const platform::GameEventArgs& e);

  bool gameOver = false;
  bool isBookFinish = false;
  bool isChapterEnd = false;
  int nextStoryId = -1;
  bool _startNextChapter = false;
  int _nextStoryId = 0;
  int _nextChapterId = 0;
  int _chatId = 0;
  bool needCheckHideTransitionForm = false;
  std::unique_ptr<Chat> m_Chat;
  void LeaveChat();
};

}  // namespace Quorvel
