// The two hosts of the event list's entries: the event list form (form 124, opened by activity
// links) and the reward tab of the home screen (UI item 1009), which pages between its task page
// and its event page with two headers and a snapping pager (child 0 tasks, child 1 events).
//
// The reward tab's task page is hosted, not built, here: a task page registers itself with
// RewardPageManager::SetTaskPageMaker and is handed the tab's "Pages/Content/TaskPage" object
// (750 x the pager's height) to fill; the tab calls its Show and Hide as the sub-page changes.
// Without one the object shows a quiet "no tasks" line.
//
//   RewardPageManager::SetTaskPageMaker([] { return std::make_unique<MyTaskPage>(); });
//
// Layout bindings, tab: "Headers/Task" and "Headers/Event" (each with "Text" and "Bar"),
// "Pages" (the pager's view) with "Pages/Content/TaskPage" and "Pages/Content/EventPage" (its
// "Scroll/Content" holds the prebuilt entries). Form: "Scroll/Content" and "TopBar/Back".
#pragma once

#include "ui/AliveToken.h"
#include "activities/ActivityItems.h"
#include "ui/GuiForm.h"
#include "ui/HomePageBase.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

// What the reward tab asks of the task page it hosts.
class IRewardTaskPage {
 public:
  virtual ~IRewardTaskPage() = default;
  // Once, with the object to fill.
  virtual void Init(platform::scene::SceneObject& page) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class RewardPageManager : public platform::scene::CloneableAs<RewardPageManager, HomePageBase> {
 public:
  using TaskPageMaker = std::function<std::unique_ptr<IRewardTaskPage>()>;
  static void SetTaskPageMaker(TaskPageMaker maker);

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
  IRewardTaskPage* TaskPage() const { return m_TaskPage.get(); }

 private:
  void SetHeaders(bool events);
  void MovePager(int index, bool force);
  void OnCenter(int index);

  int m_CurrentIndex = -1;
  bool m_InitOk = false;
  HomeReward_EventPage mHomeReward_EventPage;
  std::unique_ptr<IRewardTaskPage> m_TaskPage;
  CenterOnChildScrollRect* mCenterOnChildScrollRect = nullptr;
};

}  // namespace Quorvel
