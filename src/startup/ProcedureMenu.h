// The home procedure: the main form and its pop-ups until a chapter is begun.
#pragma once

#include "home/IHomeProcedure.h"
#include "shell/ProcedureBase.h"

#include "platform/framework/Event.h"

#include <string>

namespace Quorvel {

class MainForm;

class ProcedureMenu : public ProcedureBase, public IHomeProcedure {
 public:
  bool UseNativeDialog() const override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  // The chapter entry rules hand a chosen chapter over; the next update carries it on.
  void BeginChapter(int nextStoryId, int nextChapterId, int chatId, int bookType, const std::string& bookVersion,
                    const std::string& chapterVersion, int raiseType) override;
  // Asks for a home pop-up check.
  void CheckPopWindow() override;

  MainForm* MenuForm() const { return m_MenuForm; }
  int MainUIFormSerialId() const { return mainUIFormSerialId; }
  bool IsCheckPopWindowDue() const { return m_CheckPopWindow; }
  int AutoShowNextStoryId() const { return autoShowNextStoryId; }

 private:
  void OnOpenUIFormSuccess(void* sender, const platform::GameEventArgs& e);
  void OnCloseUIFormComplete(void* sender, const platform::GameEventArgs& e);

  MainForm* m_MenuForm = nullptr;
  int mainUIFormSerialId = 0;
  bool m_CheckPopWindow = false;
  bool m_StartGame = false;
  int _nextStoryId = 0;
  int _nextChapterId = 0;
  int _chatId = 0;
  int _bookType = 0;
  std::string m_BookVersion;
  std::string m_ChaperVersion;
  int m_CurrentBookRaiseType = 0;
  int autoShowNextStoryId = -1;
  bool fromProcedureMain = false;
  bool isChapterEnd = false;
};

}  // namespace Quorvel
