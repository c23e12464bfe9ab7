// The continuous sign-in (form 136): the all-days page and the 7-day page side by side, two tabs
// to move between them, the help bubble, and what the pages ask for: today's sign (with a
// rewarded ad that doubles it), making up a missed day with a card or diamonds, and stage
// claims. On every opening the player's status is asked first, then the base information comes
// from the cache file when its tag still matches, else from the server (and is cached).
//
//   ContinuousSigninForm::Open(ContinuousSigninPage::SevenDays);
//
// Layout bindings: "Panel/Tabs/AllDays" and "Panel/Tabs/SevenDays" ("Text", "Mark"),
// "Panel/Pages" (the pager, over "Panel/Pages/Content" with its grid of two cells),
// "Panel/Pages/Content/AllDaysPage" and ".../SevenDaysPage" (see ContinuousSigninPages.h),
// "Panel/Close", "Tip" (ActivityTipPanel).
#pragma once

#include "activities/ContinuousSigninPages.h"
#include "ui/DialogForms.h"
#include "ui/SnapScrollViews.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "sign.pb.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class ContinuousSigninForm : public platform::scene::CloneableAs<ContinuousSigninForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "ContinuousSigninForm";
  static constexpr int ActivityId = 10012;
  static constexpr const char* DayNumKey = "CONTINUOUSSIGN_SIGN_DAY_NUM";
  static void RegisterType();
  static std::optional<int> Open(ContinuousSigninPage page);
  // The cache file of the base information.
  static std::string CachePath();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnSignClick();
  void OnWatchAdsSignCallback(float seconds);
  void OnSupplementClick();
  void OnStageRewardClick(int day, int index);
  void OnQuestionClick(const std::string& key);
  void OpenAllDaysBtnClick();
  void OpenSevenDaysBtnClick();
  void OpenSevenDaysPage(bool immediately);
  void OpenAllDaysPage(bool immediately);
  // The pager settled on a page (after a swipe, or when sent there).
  void OnCenter(int index);
  CenterOnChildScrollRect* Pager() const { return m_Pager; }

  int CurrentShowIndex() const { return m_CurrentShowIndex; }
  const Proto::SCSignUserStatus* Status() const { return m_ScSignUserStatus.get(); }
  const Proto::SCSignActivityBaseInfo* BaseInfo() const { return m_ScSignActivityBaseInfo.get(); }
  ContinuousSigninSevenDaysPage* SevenDays() const { return m_SevenDaysPage; }
  ContinuousSigninAllDaysPage* AllDays() const { return m_AllDaysPage; }
  ActivityTipPanel* Tip() const { return m_Tip; }

  // Every day before today signed (or today is day 1): nothing is left to make up.
  static void UpdateAllSignDaysData(Proto::SCSignUserStatus& status);
  // Every stage whose count of signed days is reached becomes claimable in the held status.
  void UpdateStageData();
  // A reward's count from the server times the video's multiple, held at the largest count a
  // balance can take (a count below 1 gives 0).
  static int ScaledRewardCount(int count, int multiple);

 private:
  void RequestStatus();
  void CheckAndGetBaseUserStatus();
  void RequestBaseInfo();
  void Init();
  void SendSign();
  void OnLoadFailed(bool hasResponse, const std::string& message);
  void MarkTabs(int index);
  void ShowPage(int index, bool immediately);

  ContinuousSigninSevenDaysPage* m_SevenDaysPage = nullptr;
  ContinuousSigninAllDaysPage* m_AllDaysPage = nullptr;
  ActivityTipPanel* m_Tip = nullptr;
  CenterOnChildScrollRect* m_Pager = nullptr;
  // The image colour of the tab not chosen.
  platform::scene::Color m_UnSelectColor{0x23 / 255.0F, 0x9E / 255.0F, 1.0F, 1.0F};
  int m_CurrentShowIndex = -1;
  std::string m_BaseStatusSavePath;
  std::shared_ptr<Proto::SCSignActivityBaseInfo> m_ScSignActivityBaseInfo;
  std::shared_ptr<Proto::SCSignUserStatus> m_ScSignUserStatus;
  int m_TempDay = 0;
  int m_TempDayIndex = 0;
  int m_TempWatchAdsTime = 0;
  // Answers that arrive for an earlier opening are dropped.
  int m_Opening = 0;
};

}  // namespace Quorvel
