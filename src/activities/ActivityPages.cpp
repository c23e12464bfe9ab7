/*
 * Binds the event entries for two hosts and switches the reward tab between its task and event
 * pages. Each host collects its entries once at init and binds them again whenever it is shown,
 * and a successful callback binds them once more. In the tab, header taps, pager swipes and
 * outside requests all end in OpenTasks or OpenEvents. These two share m_CurrentIndex, which is
 * set before anything else moves, so that an echo of the same switch finds nothing left to do.
 */
#include "activities/ActivityPages.h"

#include "home/HomeServices.h"
#include "player/RedDotComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/SnapScrollViews.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/Toggle.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace Quorvel {

namespace {

constexpr platform::scene::Color kHeaderOn{0.973F, 0.345F, 0.549F, 1.0F};
constexpr platform::scene::Color kHeaderOff{0.48F, 0.48F, 0.55F, 1.0F};

}  // namespace

// ---- the event list form ----

void ActivityListForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ActivityListForm>(TypeName);
}

std::optional<int> ActivityListForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ActivityListForm);
}

void ActivityListForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // Collected once: Collect takes the entries that are active and hides them, so a later call
  // could not find them the same way. Without the content object the list stays empty and binding
  // has nothing to work on.
  if (platform::scene::SceneObject* content = object().find("Scroll/Content")) activityItems = ActivityItem::Collect(*content);
  if (IClickWidget* back = FormWidgets::FindClick(object(), "TopBar/Back")) back->AddClickListener([this] { Close(); });
  GuiForm::OnInit(userData);
}

void ActivityListForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  ActivityItem::InitItems(activityItems, [this](bool ok) { InitItemAble(ok); }, true);
}

// Callback of the binding. Success binds the entries again, but only while the form is open and
// visible, so a late answer leaves a closed form's entries alone.
void ActivityListForm::InitItemAble(bool initAble) {
  QV_HOOK(this, initAble);
  if (!initAble) {
    platform::log::error("ActivityListForm InitItemAble initAble == false");
    return;
  }
  if (!IsClosed() && object().activeInHierarchy())
    ActivityItem::InitItems(activityItems, [this](bool ok) { InitItemAble(ok); }, true);
}

void ActivityListForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  for (ActivityItem* item : activityItems) item->OnClose();
  GuiForm::OnClose(isShutdown, userData);
}

// ---- the reward tab's event page ----

void HomeReward_EventPage::Init(platform::scene::SceneObject& content) {
  QV_HOOK(this, content);
  activityItems = ActivityItem::Collect(content);
}

void HomeReward_EventPage::InitItems() {
  QV_HOOK(this);
  // The page is a plain member without a life of its own in the scene, so the callback holds a
  // weak token and does nothing once the page is gone. Errors are not caught per entry here: one
  // thrown during Show travels up to OpenEvents, which logs it.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  ActivityItem::InitItems(activityItems, [this, alive](bool ok) { if (!alive.expired()) InitItemAble(ok); }, false);
}

void HomeReward_EventPage::Show() {
  QV_HOOK(this);
  m_IsShow = true;
  InitItems();
}

void HomeReward_EventPage::Hide() {
  QV_HOOK(this);
  // Entries are closed only if the page was shown, so a repeated Hide, such as the tab's OnHide
  // while the task page is up, does not close them twice.
  if (m_IsShow)
    for (ActivityItem* item : activityItems) item->OnClose();
  m_IsShow = false;
}

void HomeReward_EventPage::InitItemAble(bool initAble) {
  QV_HOOK(this, initAble);
  if (!initAble) {
    platform::log::error("ActivityListForm InitItemAble initAble == false");
    return;
  }
  InitItems();
}

// ---- the reward tab ----

void RewardPageManager::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnInit(userData);
  platform::scene::SceneObject& root = object();
  if (platform::scene::SceneObject* header = root.find("Headers/Event"))
    mEventTipToggle = header->getComponent<platform::widgets::Toggle>();
  if (platform::scene::SceneObject* header = root.find("Headers/Task"))
    mTaskTipToggle = header->getComponent<platform::widgets::Toggle>();
  // A tap flips a header; the shown sub-page decides which header stays on.
  if (mEventTipToggle != nullptr)
    mEventTipToggle->onValueChanged.add([this](bool) {
      // Tapping the header of the page already shown makes OpenEvents return early, yet the tap
      // has switched that toggle off. SetHeaders then puts it back on from m_CurrentIndex.
      OpenEvents(false);
      SetHeaders(m_CurrentIndex == 1);
    }, this);
  if (mTaskTipToggle != nullptr)
    mTaskTipToggle->onValueChanged.add([this](bool) {
      OpenTasks(false);
      SetHeaders(m_CurrentIndex == 1);
    }, this);
  if (platform::scene::SceneObject* content = root.find("Pages/Content/EventPage/Scroll/Content"))
    mHomeReward_EventPage.Init(*content);
  platform::scene::SceneObject* pages = root.find("Pages");
  platform::scene::SceneObject* pagesContent = root.find("Pages/Content");
  if (pages != nullptr && pagesContent != nullptr) {
    auto& pager = pages->addComponent<CenterOnChildScrollRect>();
    pager.content.set(pagesContent);
    pager.vertical = false;
    pager.m_Inertia = false;
    pager.SetDragForce(100);
    mCenterOnChildScrollRect = &pager;
  }
  if (platform::scene::SceneObject* tasks = root.find("Pages/Content/TaskPage/Tasks")) {
    mHomeReward_TaskPage = &tasks->getOrAddComponent<HomeReward_TaskPage>();
    if (platform::scene::SceneObject* empty = root.find("Pages/Content/TaskPage/Empty")) empty->setActive(false);
  }
}

void RewardPageManager::OnShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnShow(userData);
  if (mCenterOnChildScrollRect != nullptr) mCenterOnChildScrollRect->onCenter = [this](int index) { OnCenter(index); };
  RedDotComponent* dots = GameEntry::RedDotSystem();
  const bool redDot = dots != nullptr && dots->CheckRedDotState(RedDotType::Reward);
  // The first showing picks the page: tasks with a red dot, otherwise events. Later showings keep
  // the current page, except that a red dot moves events to tasks.
  if (!m_InitOk) {
    if (redDot) OpenTasks(true);
    else OpenEvents(true);
    m_InitOk = true;
    return;
  }
  if (m_CurrentIndex == 1) {
    if (redDot) OpenTasks(true);
  } else if (m_CurrentIndex == 0) {
    // With tasks already current this moves nothing; it only makes the task page show itself
    // again.
    OpenTasks(true);
  }
}

void RewardPageManager::OnHide(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  mHomeReward_EventPage.Hide();
  HomePageBase::OnHide(isShutdown, userData);
}

void RewardPageManager::ReShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // The cast matches only a stored int; empty data or another type gives null and leaves the page
  // as it is. Numbers other than 0 and 1 are ignored too.
  const int* index = std::any_cast<int>(&userData);
  if (index == nullptr) return;
  if (*index == 1) OpenEvents(false);
  else if (*index == 0) OpenTasks(false);
}

void RewardPageManager::SetHeaders(bool events) {
  QV_HOOK(this, events);
  platform::scene::SceneObject& root = object();
  const auto mark = [&](platform::widgets::Toggle* toggle, const char* header, bool on) {
    // Set without notifying, since a change event would run the tap listeners, which open a page
    // and call back here.
    if (toggle != nullptr) toggle->setIsOnWithoutNotify(on);
    if (platform::scene::SceneObject* bar = root.find(std::string(header) + "/Bar")) bar->setActive(on);
    if (ILabelWidget* label = FormWidgets::FindLabel(root, std::string(header) + "/Text")) label->SetColor(on ? kHeaderOn : kHeaderOff);
  };
  mark(mEventTipToggle, "Headers/Event", events);
  mark(mTaskTipToggle, "Headers/Task", !events);
}

void RewardPageManager::MovePager(int index, bool force) {
  QV_HOOK(this, index, force);
  if (mCenterOnChildScrollRect == nullptr) return;
  // The pager may not have started yet (the tab's first showing): it finds its cells now.
  mCenterOnChildScrollRect->Setup();
  mCenterOnChildScrollRect->MoveToIndex(index, force);
}

void RewardPageManager::OpenTasks(bool force) {
  QV_HOOK(this, force);
  if (m_CurrentIndex == 0) {
    if (mHomeReward_TaskPage != nullptr) mHomeReward_TaskPage->Show(false, nullptr);
    return;
  }
  // Set before the pager moves, so a centering report for index 0 finds tasks current and OnCenter
  // ignores it.
  m_CurrentIndex = 0;
  MovePager(0, force);
  SetHeaders(false);
  if (mHomeReward_TaskPage != nullptr) mHomeReward_TaskPage->Show(false, nullptr);
  // An entry that throws while closing is logged, and the switch still completes.
  try {
    mHomeReward_EventPage.Hide();
  } catch (const std::exception& error) {
    platform::log::error(std::string("RewardPageManager OpenTasks: ") + error.what());
  }
  // On the first showing m_InitOk is still false, so tasks opened automatically there are not
  // reported as a view.
  if (m_InitOk) StatisticsSDKManager::Instance()->ViewHomeWindow(static_cast<int>(HomePageType::Reward), 0);
}

void RewardPageManager::OpenEvents(bool force) {
  QV_HOOK(this, force);
  // Unlike OpenTasks, a repeated call does not refresh the page.
  if (m_CurrentIndex == 1) return;
  m_CurrentIndex = 1;
  MovePager(1, force);
  SetHeaders(true);
  if (mHomeReward_TaskPage != nullptr) mHomeReward_TaskPage->Hide();
  try {
    mHomeReward_EventPage.Show();
  } catch (const std::exception& error) {
    platform::log::error(std::string("RewardPageManager OpenEvents: ") + error.what());
  }
  StatisticsSDKManager::Instance()->ViewHomeWindow(static_cast<int>(HomePageType::Reward), 1);
}

// Makes the tab follow a swipe: from tasks (0), centering child 1 opens events, while centering
// child 0 again changes nothing.
void RewardPageManager::OnCenter(int index) {
  QV_HOOK(this, index);
  if (index == 1 && m_CurrentIndex != 1) OpenEvents(false);
  else if (index == 0 && m_CurrentIndex != 0) OpenTasks(false);
}

}  // namespace Quorvel
