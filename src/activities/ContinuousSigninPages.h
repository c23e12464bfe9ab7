// The continuous sign-in form's two pages, built from the activity's base information and the
// player's status: the 7-day page (the current week, today's sign button) and the all-days page
// (every day in rows of seven with lines over runs of signed days, the make-up button and its
// price). Both carry the period text and the stage-reward progress bar (GrowupProgress). The
// help-tip bubble (ActivityTipPanel) is shared with the share tab.
//
//   page.SetCallBack(refresh, tip, stageClaim, makeUp, sign);
//   page.SetData(baseInfo, status, totalDays);
//
// Layout bindings of a page: "TimeLimit", "Progress" (GrowupProgress: "Slider", "Items" and the
// item template "Template": "Mask/Icon", "Count", "Day", "Tick"), "Question", "MainButton"
// ("Text"); the 7-day page's "Cells/Day1".."Day7" ("Bg", "Icon", "Position", "Count", "Icon2",
// "Count2", "Plus", "Tick"); the all-days page's "Cells/Day1".."Day28" ("Text", "Signed"),
// "Lines" with the line template "Lines/Template", and "MainButton/Price" (RewardItem).
#pragma once

#include "home/HomeServices.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include "proto/MessageContract.h"
#include "common.pb.h"
#include "sign.pb.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvel {

enum class ContinuousSigninState { None = 0, UnSign = 1, Sign = 2, TodayUnSign = 3, Future = 4 };

// A bundle as a reward list: star, diamond, ticket when above 0, then every prop.
std::vector<Proto::Reward> GetRewardList(const Proto::DestSignReward& reward);

// The state of day d by the mask and today's number.
ContinuousSigninState SigninStateOf(std::uint64_t signStatus, int day, int todayNumber);

class GrowupProgress;

class ContinuousSigninPageBase : public platform::scene::Component {
 public:
  using StageClaim = std::function<void(int day, int index)>;
  struct Callbacks {
    std::function<void()> refresh;
    std::function<void(const std::string&)> tip;
    StageClaim stageClaim;
    std::function<void()> makeUp;
    std::function<void()> sign;
  };

  void SetCallBack(Callbacks callbacks) { m_Callbacks = std::move(callbacks); }
  void SetData(const Proto::SCSignActivityBaseInfo& baseInfo, const Proto::SCSignUserStatus& status, int totalDays);
  virtual void OnSetData() {}
  virtual void OnQuestionBtnClick() {}
  virtual void Show() {}

  void OnClaimClick();
  void OnRecoverClick();
  void OnStageRewardClick(int day, int index);
  ContinuousSigninState GetSigninStateByIndex(int day) const;
  void ShowProgress();
  void Init();

  // The bar's fill: with L the last stage reached (-1 for none) of N stages of days D,
  // (stage_day / D(0)) / N, 1 for the last, else (L + 1) / N + ((stage_day - D(L)) / (D(L + 1) - D(L))) / N;
  // never below 0.05. None when there are no stages.
  static std::optional<float> ProgressOf(const Proto::SCSignActivityBaseInfo& baseInfo,
                                         const Proto::SCSignUserStatus& status);

  int m_TotalSignDayNum = 0;
  Proto::SCSignActivityBaseInfo m_StaticTestData;
  Proto::SCSignUserStatus m_NativeTestData;

 protected:
  void SetMainButton(bool enabled, float height);

  Callbacks m_Callbacks;

 private:
  // The page's period text and its progress bar, found on first use.
  void Bind();
  platform::scene::SceneObject* m_TimeLimitText = nullptr;
  GrowupProgress* m_GrowupProgress = nullptr;
  bool m_Bound = false;
};

class ContinuousSigninSevenDaysPage : public ContinuousSigninPageBase {
 public:
  void OnSetData() override;
  void OnQuestionBtnClick() override;
  void CreateSevenDaysItem();

  // The first day of the week shown: 22 from day 28 on, else the start of today's week.
  static int WeekStart(int todayNumber);
  // Cells shown: 7, or fewer when the period ends within the week.
  static int CellCount(int totalDays, int weekStart);
  bool MainButtonEnabled() const { return m_Enabled; }
  int ShownCells() const { return m_Shown; }

 private:
  bool m_Enabled = false;
  int m_Shown = 0;
};

class ContinuousSigninAllDaysPage : public ContinuousSigninPageBase {
 public:
  void OnSetData() override;
  void OnQuestionBtnClick() override;
  void CreateAllDaysItem();
  void CreateContinuousLines();
  void CheckMainBtnEnable();

  // The runs of signed days that get a line: (first day, last day), two days or more, never
  // across a row of seven.
  static std::vector<std::pair<int, int>> LineRuns(const std::vector<ContinuousSigninState>& states);
  int LinesShown() const { return m_LineCount; }
  bool MainButtonEnabled() const { return m_Enabled; }
  const std::vector<platform::scene::SceneObject*>& AllDaysItems() const { return m_AllDaysItems; }

 private:
  std::vector<platform::scene::SceneObject*> m_AllDaysItems;
  std::vector<ContinuousSigninState> m_States;
  int m_LineCount = 0;
  bool m_Enabled = false;
};

// One day of the 7-day page.
class SevenDaysItem : public platform::scene::CloneableAs<SevenDaysItem, SpriteLoaderBehaviour> {
 public:
  static constexpr unsigned m_GrayColor = 0xB7B5C1FF, m_BlueColor = 0x239EFFFF, m_OrangeColor = 0xFFA41DFF,
                            m_TextNormalColor = 0x239EFFFF, m_TextTodayColor = 0xFFA41DFF;
  void SetData(ContinuousSigninState state, int index, const std::vector<Proto::Reward>& rewards);
  int Index = 0;
  ContinuousSigninState State = ContinuousSigninState::None;

 private:
  int m_Binding = 0;
};

// One day of the all-days page.
class AllDaysItem : public platform::scene::Component {
 public:
  static constexpr unsigned m_UnSignColor = 0xB7B5C1FF, m_TodyColor = 0xFFA41DFF;
  void SetData(ContinuousSigninState state, int index);
  int Index = 0;
  ContinuousSigninState State = ContinuousSigninState::None;
};

struct ContinuousSigninProgressItemData {
  int Index = 0;
  std::vector<Proto::Reward> RewardItemParamses;
  int DayIndex = 0;
  bool IsBiggest = false;
  Proto::DestSignStageCode StatusCode = Proto::NOT_STANDARD;
  std::function<void(int day, int index)> OnRewardClick;
};

class GrowupProgressItemBase : public SpriteLoaderBehaviour {
 public:
  virtual void SetData(const ContinuousSigninProgressItemData& data) = 0;
  virtual void SetOn() {}
  virtual void SetOff() {}
};

class ContinuousSigninProgressItem
    : public platform::scene::CloneableAs<ContinuousSigninProgressItem, GrowupProgressItemBase> {
 public:
  void SetData(const ContinuousSigninProgressItemData& data) override;
  void OnRewardClick();
  const ContinuousSigninProgressItemData& Data() const { return m_Data; }

 private:
  ContinuousSigninProgressItemData m_Data;
  int m_Binding = 0;
};

class GrowupProgress : public platform::scene::Component {
 public:
  void Init(float progress, const std::vector<ContinuousSigninProgressItemData>& items);
  // Switches every item of the bar off.
  void SpawnAll();
  float Value() const { return m_Value; }
  int m_Total = 0;

 private:
  float m_Value = 0.0F;
};

// The help bubble: shown with a dictionary text, gone at the next press anywhere (the panel
// covers the screen with a clear button under its bubble: "Bubble" with "Text").
class ActivityTipPanel : public platform::scene::Component {
 public:
  void Show(const std::string& key);
  void Hide();
  bool Shown() const { return m_Shown; }
  platform::scene::SceneObject* Rect() { return &object(); }
  // The bubble the text sits in (its child "Text"); "Bubble" unless the owner's layout names
  // another child.
  void SetBubble(const std::string& path) { m_BubblePath = path; }
  platform::scene::SceneObject* Bubble() { return object().find(m_BubblePath); }
  float m_PrefWidth = 363.0F;

 private:
  bool m_Shown = false;
  bool m_Bound = false;
  std::string m_BubblePath = "Bubble";
};

}  // namespace Quorvel
