/*
 * Counts reported actions against server-defined tasks and lists the tasks in a two-page form. A
 * Task does its own counting: a matching condition or event id adds a hit, and enough hits send a
 * completion request whose answer reaches the task's callback. TaskComponent owns the tasks in a
 * map and passes conditions, events and server statuses on to them. The form builds its rows from
 * that map in OnInit and refreshes their progress on every opening.
 */
#include "activities/TaskComponent.h"

#include "activities/CheckInViewKit.h"
#include "net/AchievementsWebRequests.h"
#include "net/TaskWebRequests.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "services/CommonRewardsForm.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/SnapScrollViews.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

using platform::scene::SceneObject;

// A failed request is logged and ends there, without calling the callback. Once an answer arrives
// the callback hears whether the server accepted it, and a missing answer counts as a refusal.
std::function<void(TaskComponent::Task&)> TaskComponent::Task::s_SendCompletion = [](TaskComponent::Task& task) {
  const int id = task.ID;
  auto done = task.OnTaskCompleted;
  Task* target = &task;
  WebRequestHelper::Create<TaskCompletedWebRequest>()->Request(
      [id, done, target](bool success, const std::shared_ptr<Proto::SCSetUserTaskStatusResponse>& answer, const std::string&) {
        if (!success) {
          platform::log::error("Task submission failed：" + std::to_string(id));
          return;
        }
        if (done) done(answer != nullptr && resultOk(*answer), *target);
      },
      task.ID, task.VersionTag);
};

// The task id doubles as the condition: a task with id 20001 counts CompleteChapter. RewardId is
// not taken from the server data and keeps its default.
TaskComponent::Task::Task(const Proto::InnerTaskInfo& info, std::function<void(bool, Task&)> onTaskCompleted)
    : ID(info.task_id()),
      RewardCount(info.reward_star()),
      TaskType(static_cast<TaskClassifyType>(info.task_type())),
      TaskCandition(static_cast<TaskCanditionType>(info.task_id())),
      MaxProgress(info.max_progress()),
      Title(info.task_title()),
      Content(info.task_desc()),
      TargetValue(info.target_value()),
      VersionTag(info.version_tag()),
      EventId(info.event_id()),
      UpdateTime(info.update_date()),
      OnTaskCompleted(std::move(onTaskCompleted)) {}

// With a target of 3 and a MaxProgress of 2, the third hit gives Progress 1 and sends a
// completion; the sixth gives Progress 2, sends another and sets Finish. Later hits then return
// false at once.
bool TaskComponent::Task::Hit() {
  QV_HOOK(this);
  if (Finish) return false;
  ++CurrentNum;
  bool completed = false;
  if (CurrentNum >= TargetValue) {
    CurrentNum -= TargetValue;
    ++Progress;
    completed = true;
    if (s_SendCompletion) s_SendCompletion(*this);
  }
  // A MaxProgress of zero or less sets no limit here, so such a task goes on completing until a
  // server status marks it finished.
  if (MaxProgress > 0 && Progress >= MaxProgress) Finish = true;
  return completed;
}

bool TaskComponent::Task::Check(TaskCanditionType condition) {
  QV_HOOK(this, condition);
  // The comparison must come first: Hit changes the count, so it may run only for the matching
  // condition.
  return condition == TaskCandition && Hit();
}

bool TaskComponent::Task::CheckByEventId(const std::string& eventId) {
  QV_HOOK(this, eventId);
  // Without the empty check, an empty event id would count as a hit for each task that has no
  // event id.
  return !eventId.empty() && eventId == EventId && Hit();
}

// Callers offer a status to every task, and the id test picks the one it belongs to. Progress and
// Finish are overwritten, the hits counted towards the next completion stay, and an empty title
// keeps the old one.
void TaskComponent::Task::UpdateCandition(int taskId, int value, int status, const std::string& title) {
  QV_HOOK(this, taskId, value, status, title);
  if (taskId != ID) return;
  Progress = value;
  Finish = status == 1;
  if (!title.empty()) Title = title;
}

void TaskComponent::InitTask(const std::vector<Proto::InnerTaskInfo>& tasks) {
  QV_HOOK(this, tasks);
  TaskDic.clear();
}

// Calls back with true before returning, so a caller must be ready for its callback to run inside
// this call.
void TaskComponent::GetUserTaskData(std::function<void(bool)> callback) {
  QV_HOOK(this, callback);
  if (callback) callback(true);
}

void TaskComponent::Check(TaskCanditionType condition) {
  QV_HOOK(this, condition);
}

void TaskComponent::CheckByEventId(const std::string& eventId) {
  QV_HOOK(this, eventId);
  if (CheckTime()) GetUserTaskData(nullptr);
  for (auto& [id, task] : TaskDic) task->CheckByEventId(eventId);
}

void TaskComponent::UpdateCandition(int taskId, int value, int status, const std::string& title) {
  QV_HOOK(this, taskId, value, status, title);
  for (auto& [id, task] : TaskDic) task->UpdateCandition(taskId, value, status, title);
}

void TaskComponent::CheckCandition(TaskCanditionType condition) {
  QV_HOOK(this, condition);
  for (auto& [id, task] : TaskDic) task->Check(condition);
}

// A refused completion asks for the task data again. An accepted one logs in to the server first
// and shows the reward toast only if that login succeeds.
void TaskComponent::TaskCompleted(bool success, Task& task) {
  QV_HOOK(this, success, task);
  if (!success) {
    GetUserTaskData(nullptr);
    return;
  }
  // Copied out because the login callback may run later, when the task need no longer exist.
  const int rewardId = task.RewardId;
  const int count = task.RewardCount;
  if (PlayerComponent* player = GameEntry::Player())
    player->ServerLogin([rewardId, count](bool ok) { if (ok) RewardToastForm::OpenForm(rewardId, count); }, false, false);
}

void TaskComponent::OnGetUserTaskDataResponse(bool success, const Proto::SCGetUserAllTaskStatusResponse* answer,
                                              std::int64_t nowMs) {
  QV_HOOK(this, success, answer, nowMs);
  if (success && answer != nullptr && resultOk(*answer)) {
    // Numbers the day with a shift of 18,000,000 ms, which is five hours. A nowMs of 104,400,000
    // gives day 1, and one millisecond less still gives day 0.
    startTimeKey = (nowMs - offsetTime) / 86'400'000;
    needSync = false;
    for (const auto& status : answer->task_data().common_task_status())
      UpdateCandition(status.task_id(), status.value(), status.status(), status.task_title());
    for (const auto& status : answer->task_data().daily_task_status())
      UpdateCandition(status.task_id(), status.value(), status.status(), status.task_title());
    if (onGetUserTaskDataCallback) onGetUserTaskDataCallback(true);
  } else if (onGetUserTaskDataCallback) {
    onGetUserTaskDataCallback(false);
  }
}

void TaskComponent::Start() {
  QV_HOOK(this);
  TaskDic.clear();
  // The flag stops a second Start from subscribing twice. It takes its value from Subscribe, so a
  // failed attempt is tried again at the next Start.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed)
    m_Subscribed = events->Subscribe(OnEnterNewDayEventArgs::EventId,
                                     platform::EventHandler::member<&TaskComponent::OnEnterNewDay>(this));
}

void TaskComponent::shutdown() {
  QV_HOOK(this);
  ResetSession();
}

// The flag is cleared even when the event component is already gone, so the next Start can
// subscribe afresh. The handler is rebuilt from the same method and object so that it matches the
// subscribed one.
void TaskComponent::ResetSession() {
  QV_HOOK(this);
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event())
      events->Unsubscribe(OnEnterNewDayEventArgs::EventId, platform::EventHandler::member<&TaskComponent::OnEnterNewDay>(this));
  m_Subscribed = false;
  TaskDic.clear();
}

void TaskComponent::OnEnterNewDay(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  // Zero value and status reopen a daily task, and the empty title leaves its title as it was.
  for (auto& [id, task] : TaskDic)
    if (task->TaskType == TaskClassifyType::Daily) task->UpdateCandition(task->ID, 0, 0, {});
  GetUserTaskData(nullptr);
}

// ---- rows and form ----

void TaskItem::Init(TaskComponent::Task* task) {
  QV_HOOK(this, task);
  // Stored even when null, so a reused row lets go of its old task and the refresh methods return
  // early.
  taskData = task;
  if (task == nullptr) return;
  checkin::Write(object(), "Title", task->Title);
  if (ILabelWidget* rewardText = FormWidgets::FindLabel(object(), "Reward")) rewardText->SetText(std::to_string(task->RewardCount));
}

void TaskItem::UpdateProgress() {
  QV_HOOK(this);
  if (taskData == nullptr) return;
  progressNum = taskData->Progress;
  RefreshProgress();
}

void TaskItem::RefreshProgress() {
  QV_HOOK(this);
  if (taskData == nullptr || taskData->TaskType == TaskComponent::TaskClassifyType::Other) return;
  // Progress 3 reads "3/5" with a MaxProgress of 5, and "3/∞" with a negative one.
  checkin::Write(object(), "Progress",
                 std::to_string(progressNum) + (taskData->MaxProgress < 0 ? std::string("/∞")
                                                                          : "/" + std::to_string(taskData->MaxProgress)));
}

void TaskSearchForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<TaskSearchForm>(TypeName);
}

std::optional<int> TaskSearchForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TaskSearchForm);
}

void TaskSearchForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  SceneObject& root = object();
  checkin::OnTap(root, "Tabs/Daily", [this] { OnDailyClick(); });
  checkin::OnTap(root, "Tabs/Common", [this] { OnCommonClick(); });
  checkin::OnTap(root, "Top/Back", [this] { Close(); });
  // The two pages side by side; a swipe or a tab slides between them, and the page change comes
  // once the slide settles.
  dailyParent = root.find("Pages/Content/Daily");
  commonParent = root.find("Pages/Content/Common");
  if (SceneObject* view = root.find("Pages")) {
    int index = 0;
    for (SceneObject* page : {dailyParent, commonParent})
      if (page != nullptr) page->getOrAddComponent<ScrollViewAutoMidItemBase>().index = index++;
    // Needs dailyParent and commonParent set above, and gives the pages their size and place
    // before they are collected.
    FitPages();
    autoMid = &view->getOrAddComponent<ScrollViewAutoMid>();
    autoMid->content.set(root.find("Pages/Content"));
    autoMid->horizontal = true;
    autoMid->vertical = false;
    if (autoMid->CollectPages()) {
      autoMid->OnChangePage([this](int page) { OnCurrentShowChange(page); });
    } else {
      // With no usable pages the pointer is dropped, which turns the tab taps and the later
      // collecting into no-ops.
      autoMid = nullptr;
    }
  }
  dailyTaskContent = root.find("Pages/Content/Daily/List");
  commonTaskContent = root.find("Pages/Content/Common/List");
  dailyTaskItemTemplate = dailyTaskContent != nullptr ? dailyTaskContent->find("Template") : nullptr;
  commonTaskItemTemplate = commonTaskContent != nullptr ? commonTaskContent->find("Template") : nullptr;
  dailyChooseImage = root.find("Tabs/Daily/Choose");
  commonChooseImage = root.find("Tabs/Common/Choose");
  // The templates stay in the list as hidden models, which is why each clone is switched on below.
  if (dailyTaskItemTemplate != nullptr) dailyTaskItemTemplate->setActive(false);
  if (commonTaskItemTemplate != nullptr) commonTaskItemTemplate->setActive(false);
  for (const auto& [id, task] : GameEntry::Task()->GetAllTask()) {
    const bool daily = task->TaskType == TaskComponent::TaskClassifyType::Daily;
    SceneObject* templ = daily ? dailyTaskItemTemplate : commonTaskItemTemplate;
    SceneObject* parent = daily ? dailyTaskContent : commonTaskContent;
    if (templ == nullptr || parent == nullptr) continue;
    SceneObject& row = templ->cloneInto(*parent);
    row.setActive(true);
    row.rect().localScale = {1.0F, 1.0F, 1.0F};
    auto& item = row.getOrAddComponent<TaskItem>();
    // The row only borrows the task; the component's map owns it. Tasks that are not daily go to
    // the common page.
    item.Init(task.get());
    (daily ? dailyTaskItems : commonTaskItems).push_back(&item);
  }
  OnCurrentShowChange(0);
}

void TaskSearchForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The form has its screen's size only once it is shown.
  FitPages();
  // The sizes may have changed since OnInit, so the pages are collected again after the fit.
  if (autoMid != nullptr) autoMid->CollectPages();
  for (TaskItem* row : dailyTaskItems) row->UpdateProgress();
  for (TaskItem* row : commonTaskItems) row->UpdateProgress();
}

// Each page is the page view's own size, the pair side by side.
void TaskSearchForm::FitPages() {
  QV_HOOK(this);
  SceneObject* view = object().find("Pages");
  if (view == nullptr) return;
  const platform::scene::Vec2 size = view->rect().rect().size();
  if (SceneObject* content = object().find("Pages/Content")) content->rect().setSize({2.0F * size.x, size.y});
  float left = 0.0F;
  for (SceneObject* page : {dailyParent, commonParent}) {
    if (page == nullptr) continue;
    page->rect().setSize(size);
    // For a view 1000 wide the content is 2000 wide and the pages sit at x 500 and 1500. A missing
    // page takes no room.
    page->rect().anchoredPosition.x = left + size.x / 2.0F;
    left += size.x;
  }
}

void TaskSearchForm::OnDailyClick() {
  QV_HOOK(this);
  // Only moves the view. The tab marks follow through OnCurrentShowChange when the page change is
  // reported, so a swipe and a tap end the same way.
  if (autoMid != nullptr) autoMid->ChangeCurrentShow(0, true);
}

void TaskSearchForm::OnCommonClick() {
  QV_HOOK(this);
  if (autoMid != nullptr) autoMid->ChangeCurrentShow(1, true);
}

void TaskSearchForm::OnCurrentShowChange(int page) {
  QV_HOOK(this, page);
  m_Page = page;
  if (dailyChooseImage != nullptr) dailyChooseImage->setActive(page == 0);
  if (commonChooseImage != nullptr) commonChooseImage->setActive(page != 0);
}

}  // namespace Quorvel
