// The reading procedure: runs while a chapter is read, until the next chapter or the way home.
// The reading controller comes with the reading work; this procedure already carries the flags
// the controller sets and the two ways out of reading.
#pragma once

#include "shell/ProcedureBase.h"

#include "platform/framework/Event.h"

namespace Quorvel {

class ProcedureMain : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  // Called by the chapter entry rules while reading: the next chapter to load.
  void NextChapter(int nextStoryId, int nextChapterId, int chatId);
  // Called by the reading controller.
  void GotoMenu();
  void GameOver();
  void SetNextStory(int bookId);
  void BookFinish();
  void ChapterEnd();
  void OnChatInitOk();
  bool IsChapterEnd() const { return isChapterEnd; }
  bool IsGameOver() const { return gameOver; }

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
};

}  // namespace Quorvel
