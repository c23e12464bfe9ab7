// The older task list: server-defined daily and other tasks, each counted up by conditions the
// game reports, with a star reward per completion. Its list is cleared at start-up and never
// filled, so the calls that start-up and many screens make (Check, GetUserTaskData, ...) change
// nothing and send nothing; the task form (118) opens with two empty pages.
//
//   GameEntry::Task()->Check(TaskComponent::TaskCanditionType::CompleteChapter);
//
// TaskSearchForm layout bindings: "Tabs/Daily" and "Tabs/Common" (each with "Choose"), "Pages"
// (the two-page view: a swipe or a tab slides between the pages) with "Pages/Content/Daily/List"
// and "Pages/Content/Common/List" (row templates "Template": "Title", "Reward", "Progress"),
// "Top/Back".
#pragma once

#include "platform/framework/Component.h"
#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "task.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class TaskComponent : public platform::Component {
 public:
  enum class TaskClassifyType { Daily = 0, Other = 1 };
  enum class TaskCanditionType {
    CompleteChapter = 20001, CompleteBook = 20002, CompleteFreeChoice = 20003, CommentonBook = 20004,
    ShareOneTime = 20005, WatchAnRewardedAdsAtTheEndOfChapter = 20006, WatchAnRewardedAdsOnTheEventPanel = 20007,
    ResetChapter = 20008, CompleteNotFreeChoice = 20009, Purchase20DiamondsPackage = 20010,
    Purchase70DiamondsPackage = 20011, Purchase250DiamondsPackage = 20012, Purchase550DiamondsPackage = 20013,
    Purchase1500DiamondsPackage = 20014, Purchase5TicketsPackage = 20015, Purchase30TicketsPackage = 20016,
    Purchase150TicketsPackage = 20017, Purchase0_99PromotionPackage = 20018, Purchase4_99PromotionPackage = 20019,
    Purchase9_99PromotionPackage = 20020, PurchaseAdFree = 20021,
  };

  class Task {
   public:
    Task(const Proto::InnerTaskInfo& info, std::function<void(bool, Task&)> onTaskCompleted);
    int ID = 0;
    bool Finish = false;
    int CurrentNum = 0;
    int RewardCount = 0;
    int RewardId = 1001;
    TaskClassifyType TaskType = TaskClassifyType::Daily;
    TaskCanditionType TaskCandition = TaskCanditionType::CompleteChapter;
    int MaxProgress = 0;
    std::string Title, Content;
    int TargetValue = 0;
    int Progress = 0;
    int VersionTag = 0;
    std::string EventId, UpdateTime;
    std::function<void(bool, Task&)> OnTaskCompleted;

    // A hit of a condition (or of an event id); true when it completed the task once more.
    bool Check(TaskCanditionType condition);
    bool CheckByEventId(const std::string& eventId);
    void UpdateCandition(int taskId, int value, int status, const std::string& title);
    // The completion request the task sends; replaceable by tests.
    static std::function<void(Task&)> s_SendCompletion;

   private:
    bool Hit();
  };

  // A condition with its target; kept with the list's interface, made and read by nothing.
  struct Candition {
    Candition(TaskCanditionType type, int targetNum) : TaskCanditionTargetType(type), TargetNum(targetNum) {}
    TaskCanditionType TaskCanditionTargetType;
    int TargetNum = 0;
    int CurrentNum = 0;
    bool Finish = false;
  };

  int64_t startTimeKey = 0;
  int offsetTime = 18'000'000;
  bool needSync = false;

  // Start-up hands the task list over: the list is cleared and not used.
  void InitTask(const std::vector<Proto::InnerTaskInfo>& tasks);
  void GetUserTaskData(std::function<void(bool)> callback);
  void Check(TaskCanditionType condition);
  void CheckByEventId(const std::string& eventId);
  bool CheckTime() const { return false; }
  const std::map<int, std::unique_ptr<Task>>& GetAllTask() const { return TaskDic; }
  void UpdateCandition(int taskId, int value, int status, const std::string& title);
  void CheckCandition(TaskCanditionType condition);
  void TaskCompleted(bool success, Task& task);
  // The status answer (no request sends it).
  void OnGetUserTaskDataResponse(bool success, const Proto::SCGetUserAllTaskStatusResponse* answer, std::int64_t nowMs);

  // Subscribes to the new app day (a session starts) / forgets it (the session ends).
  void Start();
  void ResetSession();
  void shutdown() override;

 private:
  void OnEnterNewDay(void* sender, const platform::GameEventArgs& e);

  std::map<int, std::unique_ptr<Task>> TaskDic;
  std::function<void(bool)> onGetUserTaskDataCallback;
  bool m_Subscribed = false;
};

// One row of the task form.
class TaskItem : public platform::scene::Component {
 public:
  void Init(TaskComponent::Task* task);
  void UpdateProgress();
  void RefreshProgress();
  TaskComponent::Task* taskData = nullptr;
  int progressNum = 0;
};

class ScrollViewAutoMid;

class TaskSearchForm : public platform::scene::CloneableAs<TaskSearchForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "TaskSearchForm";
  static void RegisterType();
  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnDailyClick();
  void OnCommonClick();
  void OnCurrentShowChange(int page);
  int Page() const { return m_Page; }
  std::size_t RowCount() const { return dailyTaskItems.size() + commonTaskItems.size(); }

 private:
  void FitPages();
  platform::scene::SceneObject* dailyChooseImage = nullptr;
  platform::scene::SceneObject* commonChooseImage = nullptr;
  ScrollViewAutoMid* autoMid = nullptr;
  platform::scene::SceneObject* dailyParent = nullptr;
  platform::scene::SceneObject* commonParent = nullptr;
  platform::scene::SceneObject* dailyTaskContent = nullptr;
  platform::scene::SceneObject* commonTaskContent = nullptr;
  platform::scene::SceneObject* dailyTaskItemTemplate = nullptr;
  platform::scene::SceneObject* commonTaskItemTemplate = nullptr;
  std::vector<TaskItem*> dailyTaskItems, commonTaskItems;
  int m_Page = 0;
};

}  // namespace Quorvel
