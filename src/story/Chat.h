// The reading controller: runs one reading of one chapter, from entering the reading procedure
// until it leaves for home or the next chapter. It opens the background, the in-reading overlay
// and the idle read hint, shows each step through the strategy of its chat type, advances when
// the step's form reports it finished, hands choices and names to the cursor and the ordered
// upload, runs the automatic reader and measures reading time, and at the chapter's end waits for
// the uploads and asks the server for the chapter-complete record.
//
//   auto chat = std::make_unique<Chat>();
//   chat->Initialize(platform::UserData(static_cast<ReadingProcedure*>(procedureMain)));
//   every frame: chat->OnUpdate(elapse, realElapse);
//   chat->OnLeave(true);
#pragma once

#include "story/ChatBase.h"
#include "story/ReadingFormParams.h"
#include "story/ChatData.h"

#include "platform/framework/Event.h"

#include "reading_report.pb.h"
#include "proto/MessageContract.h"
#include "book.pb.h"
#include "structure.pb.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class UIFormLogic;
}

namespace Quorvel {

class ChatBackgroundView;
class ReadHintView;
class ReadingMenuView;

class Chat : public ChatBase {
 public:
  static constexpr int BgFormId = 104;
  static constexpr int TextChatBgFormId = 184;
  static constexpr int GameMenuFormId = 108;
  static constexpr int ReadHintFormId = 107;
  static constexpr int SmallPackageContainChat = 49;

  Chat() = default;
  ~Chat() override;

  void Initialize(const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(bool isForce) override;
  void OnSetAutoReadGodModel(bool isActive) override;
  // Off while the application shuts down: no request is started that nobody could answer.
  bool ReportOnLeave = true;

  void TryNextChat();
  void JumpPreviousChat(int chatId);
  void LockShowReadHint(bool isLock);
  bool EnabledShowReadHint() const;
  void OnReadHintShow();
  void OnReadHintClose();
  void GotoMenuPage();
  void BackHome();
  void UpdateProgress(bool chapterEnd);
  void SetProgressBar(float progress);
  void OnFullResourceDownloadSuccess();
  void DownloadFullResourceTime(float seconds);

  // The chapter end.
  void OnChapterEnd();
  void RequestEnd();
  void OnChapterEndResponse(bool success, const std::shared_ptr<Proto::SCRecordChapterEnd>& answer,
                            const std::string& error, const ChatDataPtr& step);
  void OnChapterEndFormClose();
  void CheckShowGuideUserRatingUIForm();
  void CheckShowRaised();
  void CheckShowLimitDiscount();
  void CheckNextChapter();
  void OnGetNextChapterData(bool success, const std::shared_ptr<Proto::SCBookPoint>& answer, const std::string& error);
  // The reading settings from the overlay's settings button.
  void OpenSettings();

  const ChatDataPtr& CurChatData() const { return m_CurChatData; }
  bool IsStartGame() const { return isStartGame; }
#if QUORVEL_DEBUG_TOOLS
  // Test-chat mode (QA tools): every row of the chapter in table order, 0.2 s apart.
  bool IsTestChatWalk() const { return m_TestChatWalk; }
  void TestChatNext();
  // The walk's row is on screen: the next one follows 0.2 s later.
  void TestSetData(const ChatDataPtr& step);
#endif
  bool IsSelectChat() const { return isSelectChat; }
  float CurrentProgress() const { return currentProgress; }
  // The forms the reading opened, as the views the controller talks to.
  ChatBackgroundView* BgForm() const { return m_ScrollBgForm; }
  ReadingMenuView* MenuForm() const { return gameMenuForm; }
  ReadHintView* HintForm() const { return readHintForm; }
  const std::optional<Proto::SCRecordChapterEnd>& ChapterEndRecord() const { return _sCRecordChapterEnd; }

 private:
  void StartGame();
  void DealStrategy(const ChatDataPtr& chatData);
  void MoveScrollBg();
  void SetData(const ChatDataPtr& chatData, bool withBgTransition);
  void DealNextChat();
  void WindDown(const ChatDataPtr& endMarker);
  void CheckNextChapterMat();
  void CheckReportReadTime(double realElapseSeconds);
  void ReportAchievementReadTime(int seconds);
  void AfterCards();
  void SkipUnknownStep();

  void OnChoiceSelect(void* sender, const platform::GameEventArgs& e);
  void OnChatComplete(void* sender, const platform::GameEventArgs& e);
  void OnOpenUIFormSuccess(void* sender, const platform::GameEventArgs& e);
  void OnUpdateShareGamePauseState(void* sender, const platform::GameEventArgs& e);
  void OnAppPause(bool pause);
  void OnAppQuit();

  ChatDataPtr m_CurChatData;
  ChatBackgroundView* m_ScrollBgForm = nullptr;
  ReadingMenuView* gameMenuForm = nullptr;
  // The overlay as a form, which is hidden while the picture is shared.
  platform::UIFormLogic* gameMenuLogic = nullptr;
  bool isSelectChat = false;
  bool isLoadData = false;
  // The current step has been shown by its form (the background arrived): until then a tap is
  // not a reading tap, so no step ends before it could be read.
  bool m_StepShown = false;
  ReadHintView* readHintForm = nullptr;
  bool isOpenReadHint = false;
  bool lockReadHint = false;
  float currentProgress = 0.0F;
  bool needCheckResourceType = true;
  std::optional<int> bgFormId, gameMenuFormId, readHintFormId;
  int chatUnUploadNum = 0;
  int chatUnStatisticNum = 0;
  int chatUnUploadLimitNum = 10;
  int chatStatisticLimitNum = 10;
  bool isStartGame = false;
  bool checkNextChapterFullPackage = false;
  float startReadRealTime = 0.0F;
  std::optional<Proto::SCRecordChapterEnd> _sCRecordChapterEnd;
  std::vector<ChapterEndReward> m_ChapterEndRewards;
  bool m_Subscribed = false;
  bool m_Started = false;
  int m_PauseListener = 0;
  int m_QuitListener = 0;
  // Steps of a type no strategy shows are passed over; this bounds a run of them.
  int m_SkippedInARow = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
#if QUORVEL_DEBUG_TOOLS
  bool m_TestChatWalk = false;
#endif
};

}  // namespace Quorvel
