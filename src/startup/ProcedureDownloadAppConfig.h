// Runs the start-up data items with their retries and hands on to the home scene or a chapter.
//
// The nine items start in one frame in a fixed order; each frame every item is updated, an
// item in Error is retried at once up to three times and then through a network dialog with a
// single retry button (one such dialog at a time); when all nine have succeeded the procedure
// goes to chapter loading (a book was chosen to open) or changes scene to the home scene.
#pragma once

#include "shell/ProcedureBase.h"
#include "startup/DownloadAppConfigItemBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class ProcedureDownloadAppConfig : public ProcedureBase {
 public:
  static constexpr int MaxAutoRetryTimes = 3;

  bool UseNativeDialog() const override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  // Called by the go-to-read item: the book to open once every item has succeeded.
  void SetBookData(int bookId, int chapterId, int talkId, int bookType, const std::string& bookVersion,
                   const std::string& chapterVersion, int raiseType);

  // The network dialog with its single retry button; ignored while one is open.
  void NetworkErrRetryTip(std::function<void()> onRetryClick);

  std::vector<std::unique_ptr<DownloadAppConfigItemBase>> PreloadDataList;
  bool m_ShowRetry = false;
  bool m_GotoRead = false;
  int m_GotoReadBookId = 0;
  int m_GotoReadChapterId = 0;
  int m_TalkId = 0;
  int m_BookType = 0;
  std::string m_GotoReadBookVersion;
  std::string m_GotoReadChaperVersion;
  int m_CurrentBookRaiseType = 0;

 private:
  void ReportAchievementReadTime();
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
