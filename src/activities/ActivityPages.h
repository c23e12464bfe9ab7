// The two hosts of the event list's entries: the event list form (form 124, opened by activity
// links) and the reward tab of the home screen (UI item 1009), which pages between its task page
// and its event page with two headers and a snapping pager (child 0 tasks, child 1 events).
//
// The reward tab's task page is the HomeReward_TaskPage on "Pages/Content/TaskPage/Tasks"; the tab
// calls its Show and Hide as the sub-page changes. A layout without it shows the quiet "no tasks"
// line of "Pages/Content/TaskPage/Empty".
//
// Layout bindings, tab: the header toggles "Headers/Task" and "Headers/Event" (each with "Text"
// and "Bar"), "Pages" (the pager's view) with "Pages/Content/TaskPage" and
// "Pages/Content/EventPage" (its "Scroll/Content" holds the prebuilt entries). Form:
// "Scroll/Content" and "TopBar/Back".
#pragma once

#include "ui/AliveToken.h"
#include "activities/ActivityItems.h"
#include "activities/HomeRewardTaskPage.h"
#include "ui/GuiForm.h"
#include "ui/HomePageBase.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::widgets {
class Toggle;
}

namespace Quorvel {

class CenterOnChildScrollRect;

class ActivityListForm : public platform::scene::CloneableAs<ActivityListForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ActivityListForm";
  static void RegisterType();
  static std::optional<int> OpenForm();
  ActivityListForm() = default;
  ActivityListForm(const ActivityListForm& other) : CloneableAs(other) {}

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void InitItemAble(bool initAble);
  const std::vector<ActivityItem*>& Items() const { return activityItems; }

 private:
  std::vector<ActivityItem*> activityItems;
};

class HomeReward_EventPage {
 public:
  void Init(platform::scene::SceneObject& content);
  void Show();
  void Hide();
  void InitItemAble(bool initAble);
  bool IsShow() const { return m_IsShow; }
  const std::vector<ActivityItem*>& Items() const { return activityItems; }

 private:
  void InitItems();
  std::vector<ActivityItem*> activityItems;
  bool m_IsShow = false;
  AliveToken m_Alive;
};

class RewardPageManager : public platform::scene::CloneableAs<RewardPageManager, HomePageBase> {
 public:
  RewardPageManager() = default;
  RewardPageManager(const RewardPageManager& other) : CloneableAs(other) {}
  HomePageType PageType() const override { return HomePageType::Reward; }
  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void ReShow(const platform::UserData& userData) override;

  // 0 tasks, 1 events, -1 none yet.
  int CurrentIndex() const { return m_CurrentIndex; }
  void OpenTasks(bool force);
  void OpenEvents(bool force);
  HomeReward_EventPage& EventPage() { return mHomeReward_EventPage; }
  HomeReward_TaskPage* TaskPage() const { return mHomeReward_TaskPage; }

 private:
  // The event header on and the task header off, or the other way round.
  void SetHeaders(bool events);
  void MovePager(int index, bool force);
  void OnCenter(int index);

  int m_CurrentIndex = -1;
  bool m_InitOk = false;
  HomeReward_TaskPage* mHomeReward_TaskPage = nullptr;
  HomeReward_EventPage mHomeReward_EventPage;
  platform::widgets::Toggle* mEventTipToggle = nullptr;
  platform::widgets::Toggle* mTaskTipToggle = nullptr;
  CenterOnChildScrollRect* mCenterOnChildScrollRect = nullptr;
};

}  // namespace Quorvel
