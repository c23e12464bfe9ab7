// The chapter loading procedure, between choosing a chapter and reading it: it shows the
// chapter loading screen, asks the server for the chapter's material, runs the four load steps
// one after another (packages, recorded choices, bought choices, role names), opens the chapter's
// story tables and enters reading. A refused chapter, a load the reader gives up on or the back
// button returns to the home procedure.
//
// The procedure data it reads ("CurrentStoryId", "CurrentChapterId", "CurrentChatId", ...) are
// set by whoever starts a chapter: the home procedure (ProcedureMenu::BeginChapter), the reading
// procedure for the next chapter, and the start-up's go-to-read item.
#pragma once

#include "shell/ProcedureBase.h"
#include "startup/LoadResourceItems.h"

#include "platform/framework/Event.h"

#include "loading_profile.pb.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class LoadChapterDataForm;

class ProcedureLoadResource : public ProcedureBase {
 public:
  bool UseNativeDialog() const override;
  void OnInit(ProcedureOwner& owner) override;
  void OnEnter(ProcedureOwner& owner) override;
  void OnUpdate(ProcedureOwner& owner, double elapseSeconds, double realElapseSeconds) override;
  void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

  void SetDownloadLength(std::int64_t length);
  // The loading screen's back action.
  void OnBack();

  // For the screens and tests that look on.
  LoadChapterDataForm* UiForm() const { return m_UiForm; }
  const std::vector<std::unique_ptr<LoadResourceItemBase>>& Steps() const { return m_AllLoadItemList; }
  int CurrentItemIndex() const { return m_CurrentItemIndex; }
  const std::shared_ptr<Proto::SCMaterialChapter>& ChapterData() const { return m_ChapterData; }
  bool LoadError() const { return m_LoadError; }
  std::int64_t CurrentDownloadLength() const { return m_CurrentDownloadLength; }

 private:
  void OnOpenUIFormSuccess(void* sender, const platform::GameEventArgs& e);
  void OnInterstitialAdStatusChanged(void* sender, const platform::GameEventArgs& e);
  void GetChapterData();
  void OnChapterGameDataResponse(bool success, const std::shared_ptr<Proto::SCMaterialChapter>& material,
                                 const std::string& errorText);
  void HandleChapterGameData(bool success, const std::shared_ptr<Proto::SCMaterialChapter>& material,
                             const std::string& errorText);
  // Whole seconds since entry, and the type of the step now run (for analytics).
  int Seconds() const;
  std::string CurrentTypeString() const;
  void LoadData();
  void LoadSuccess();
  void LoadFailure();
  void ShowReadFailedDialog();
  // Removes the unpacked files of a chapter that cannot be read and the records of its
  // packages, then installs them again (once per opening).
  void RepairChapter();
  void OpenStepErrorDialog(LoadResourceItemBase& failed);

  bool m_StartGame = false;
  int m_CurrentStoryId = 0;
  int m_CurrentChapterId = 0;
  int m_CurrentChatId = 0;
  int m_CurrentBookType = 0;
  int m_StoryLeadRoleId = 0;
  LoadChapterDataForm* m_UiForm = nullptr;
  std::optional<int> m_UIFormId;
  bool loadChatWithPassword = true;
  bool m_LoadError = false;
  std::shared_ptr<Proto::SCMaterialChapter> m_ChapterData;
  bool m_IsClickBack = false;
  std::vector<std::unique_ptr<LoadResourceItemBase>> m_AllLoadItemList;
  int m_CurrentItemIndex = -1;
  std::int64_t m_CurrentDownloadLength = 0;
  bool m_ShowError = false;
  bool m_RepairTried = false;  // this opening removed the chapter's files and fetched them again
  double m_StartTime = 0.0;
  std::string m_BookVersion;
  std::string m_ChaperVersion;
  int m_CurrentBookRaiseType = 0;
  // Counts the entries, so that an answer meant for an earlier load is dropped.
  int m_Entry = 0;
  bool m_Subscribed = false;
  bool m_InterstitialSubscribed = false;
};

}  // namespace Quorvel
