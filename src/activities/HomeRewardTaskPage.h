// The reward tab's task page: the 7-day login strip, the reading strip and the daily tasks with
// their claim-all button, rendered from the task data the run keeps (HomeReward_TaskPage's
// CurrentData) and refreshed from the server on every Show. The same page runs inside the 7-day
// login dialog (form 172) in pop-up mode, where it shows one strip only.
//
// A host (the reward tab, the dialog) puts the page's layout under its own object and drives it:
//
//   auto& page = pageObject.getOrAddComponent<HomeReward_TaskPage>();
//   page.Show(false, nullptr);   // the task half is selected
//   page.Hide();                 // the event half is selected
//
// Layout bindings below the page object: "Scroll/Content" with "WeekStrip" and "ReadStrip" (each:
// "View/Items" with the item template "View/Items/Template": "Top" with "Title", "Bottom", "Claimable",
// "LeftIcon", "LeftCount", "RightIcon", "RightCount", "Plus", "Invalid"; "Claim", "ClaimGray"),
// and "Daily" ("List" with the row template "List/Template": "Title", "RewardCount",
// "RewardIcon", "Claim" with "Text", "Done", "TaskIcon"; "ClaimAll", "ClaimAllGray").
#pragma once

#include "ui/DialogForms.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/ColorGradient.h"
#include "platform/scene/SceneObject.h"

#include "proto/MessageContract.h"
#include "universal_task.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

// One stage of a strip.
class HomeReward_TaskPageWeekItem : public platform::scene::CloneableAs<HomeReward_TaskPageWeekItem, SpriteLoaderBehaviour> {
 public:
  static constexpr float m_itemWidth = 152.0F, m_itemhight = 160.0F, m_itemSpace = 20.0F;
  void SetData(const Proto::Stage& stage, const std::string& title);
  const Proto::Stage& Stage() const { return m_Stage; }

  // The top image and text colours while the stage is open or claimable (on) and once claimed (off).
  platform::scene::Color mTopOffColor{0xE4 / 255.0F, 0xE1 / 255.0F, 0xEA / 255.0F, 1.0F};
  platform::scene::Color mTopOnColor{0xF8 / 255.0F, 0x58 / 255.0F, 0x8C / 255.0F, 1.0F};
  platform::scene::Color mTopTextOnColor{1.0F, 1.0F, 1.0F, 1.0F};
  platform::scene::Color mButtomTextOnColor{0xF8 / 255.0F, 0x58 / 255.0F, 0x8C / 255.0F, 1.0F};
  platform::scene::Color mTextOffColor{0x9A / 255.0F, 0x95 / 255.0F, 0xA6 / 255.0F, 1.0F};
  // The bottom background's gradient, top to bottom: while the stage is open or claimable, and
  // once it is claimed.
  platform::scene::ColorGradient mOnGradientColor{{{{1.0F, 0.95F, 0.97F, 1.0F}, 0.0F},
                                                   {{1.0F, 0.9F, 0.94F, 1.0F}, 0.55F},
                                                   {{1.0F, 0.8F, 0.88F, 1.0F}, 1.0F}}};
  platform::scene::ColorGradient mOffGradientColor{{{{0.96F, 0.96F, 0.97F, 1.0F}, 0.0F},
                                                    {{0.93F, 0.92F, 0.95F, 1.0F}, 0.55F},
                                                    {{0.89F, 0.88F, 0.92F, 1.0F}, 1.0F}}};

 private:
  Proto::Stage m_Stage;
  int m_Binding = 0;
};

// One strip: the 7-day login rewards or the reading rewards.
class HomeReward_TaskPage_WeekRewardCtr : public SpriteLoaderBehaviour {
 public:
  using ClaimAction = std::function<void(int taskType, const Proto::Group& group)>;
  // Sets the strip up; true when a stage can be claimed.
  bool Init(const Proto::TaskInfo& task, int taskType, ClaimAction action);
  void OnClaimClick();
  const std::string& ClaimKey() const { return m_ClaimKey; }
  const std::vector<HomeReward_TaskPageWeekItem*>& Items() const { return m_Items; }

 private:
  Proto::TaskInfo m_Task;
  ClaimAction m_Action;
  std::string m_ClaimKey;
  std::vector<Proto::Reward> m_ClaimRewards;
  std::vector<HomeReward_TaskPageWeekItem*> m_Items;
};

// One daily-task row.
class HomeReward_DailyTaskItem : public platform::scene::CloneableAs<HomeReward_DailyTaskItem, SpriteLoaderBehaviour> {
 public:
  using ClaimAction = std::function<void(const Proto::Group& group)>;
  // Fills the row; true when a stage can be claimed.
  bool SetData(const Proto::Group& group, ClaimAction action, const std::string& iconPath, const std::string& key);
  void OnClick();

  // The title with the progress suffix: a pink count when every stage is done, else the plain
  // count in brackets, on its own line when it would make a one-line title wrap.
  static std::string TitleWithProgress(const std::string& title, int done, int total,
                                       const std::function<bool(const std::string&)>& tooTall);

 private:
  Proto::Group m_Group;
  ClaimAction m_Action;
  int m_Binding = 0;
};

class HomeReward_TaskPage : public platform::scene::Component {
 public:
  enum class TaskType { DayTask = 1, ReadTask = 2, Other = 3 };
  enum class TaskStatus { DisContent = 0, Receive = 1, Received = 2 };

  // The task data of the run.
  // The task data of the run: the start-up item's answer, replaced in place by every fetch and
  // edited in place by every claim, so that the home pop-up queue sees what the page sees.
  static const std::shared_ptr<Proto::SCGetTaskInfo>& CurrentData();
  static void SetCurrentData(const Proto::SCGetTaskInfo& data);
  static void ClearData() { m_CurrentData.reset(); }
  static bool CheckCanShow(TaskType type);
  static bool CheckCanClaim(TaskType type);
  static bool CheckClaimAll();
  // The icon file of a daily task key; empty for an unknown key.
  static std::string DailyTaskIconPath(const std::string& key);

  void Show(bool popup, std::function<void()> popupClaimAction);
  void Hide();
  void InitForm();
  void OnClaimClick(int taskType, const Proto::Group& group);
  void OnClaimAllClick();
  // Every claimable daily stage becomes claimed in the held data, and the rewards pop-up shows
  // their sums (credited on its confirm, which draws the page again).
  void ShowGetAllReward();

  bool Shown() const { return m_Shown; }
  bool Popup() const { return m_Popup; }
  const std::vector<HomeReward_DailyTaskItem*>& Rows() const { return m_Rows; }
  float ScrollY() const;

 protected:
  void awake() override;

 private:
  void RequestData();
  // Rows of the daily tasks; true when one can be claimed.
  bool InitTask(const Proto::TaskInfo& task);

  static std::shared_ptr<Proto::SCGetTaskInfo> m_CurrentData;
  HomeReward_TaskPage_WeekRewardCtr* m_WeekStrip = nullptr;
  HomeReward_TaskPage_WeekRewardCtr* m_ReadStrip = nullptr;
  std::vector<HomeReward_DailyTaskItem*> m_Rows;
  bool m_AutoScroll = true;
  bool m_Popup = false;
  bool m_Shown = false;
  std::function<void()> m_PopupClaimAction;
  Proto::Group m_ClaimGroup;
  int m_Request = 0;
  bool m_Bound = false;
};

// The 7-day login dialog (form 172): the task page in pop-up mode.
class SevenDayLoginActivityUIForm : public platform::scene::CloneableAs<SevenDayLoginActivityUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "SevenDayLoginActivityUIForm";
  static void RegisterType();
  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  HomeReward_TaskPage* Page() const { return m_Page; }

 private:
  HomeReward_TaskPage* m_Page = nullptr;
};

}  // namespace Quorvel
