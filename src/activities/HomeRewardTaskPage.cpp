/*
 * Draws the reward task page: a strip of stages for task type 1, another for type 2 and a list of
 * rows for type 3, plus a dialog that hosts the same page in popup mode. One static task message
 * feeds all of it: Show draws from what is held, requests fresh data and draws again through
 * InitForm. Taps travel from a strip or row through its stored action to the page, which sends the
 * claim and opens the reward form on a good answer. Throughout, claim_status 1 means claimable and
 * 2 means claimed.
 */
#include "activities/HomeRewardTaskPage.h"

#include "services/CommonRewardsForm.h"
#include "activities/CheckInViewKit.h"
#include "net/AchievementsWebRequests.h"
#include "net/TaskWebRequests.h"
#include "net/AccountWebRequests.h"
#include "player/RedDotComponent.h"
#include "proto/TaskRules.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/StartupServices.h"
#include "ui/GradientEffects.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/layout/Layout.h"
#include "platform/widgets/Button.h"

#include <algorithm>
#include <map>

namespace Quorvel {

using checkin::Hex;
using platform::scene::SceneObject;

// Static, so the page and the dialog draw from the same message. It may be null until data
// arrives, and readers go through CurrentData or test it first.
std::shared_ptr<Proto::SCGetTaskInfo> HomeReward_TaskPage::m_CurrentData;

namespace {

// The strip items' looks (editor colours in the original layout's spirit).
constexpr unsigned kDoneText = 0x9A95A6FF, kGreyText = 0xFFFFFFFF;

// Makes one entry per reward in the given order; equal types are not merged here.
std::vector<RewardItemParams*> ParamsOf(const std::vector<Proto::Reward>& rewards) {
  std::vector<RewardItemParams*> list;
  for (const Proto::Reward& reward : rewards) list.push_back(RewardItemParams::Create(reward.reward_type(), reward.count()));
  return list;
}

// Looks through all groups of the task, not just the first. A null task counts as having no
// matching stage, so a failed lookup can be passed straight in.
bool HasStage(const Proto::TaskInfo* task, const std::function<bool(int)>& test) {
  if (task == nullptr) return false;
  for (const Proto::Group& group : task->groups())
    for (const Proto::Stage& stage : group.stage_list())
      if (test(stage.claim_status())) return true;
  return false;
}

}  // namespace

// ---- strip item ----

void HomeReward_TaskPageWeekItem::SetData(const Proto::Stage& stage, const std::string& title) {
  QV_HOOK(this, stage, title);
  m_Stage = stage;
  // Raised before the icon loads below, which receive its address, so a load started for an
  // earlier stage can be told from the current one when this item is reused.
  ++m_Binding;
  SceneObject& root = object();
  const int status = stage.claim_status();
  GoodsIconType icons = GoodsIconType::Normal;
  // Statuses 0 and 1 share the bright look and differ just in the Claimable mark; status 2 takes
  // the off colours and grey icons.
  if (status == 0 || status == 1) {
    checkin::ImageColor(root, "Top", mTopOnColor);
    if (SceneObject* bottom = root.find("Bottom")) bottom->getOrAddComponent<ImageMultGradientColor>().gradientColor = mOnGradientColor;
    checkin::TextColor(root, "Top/Title", mTopTextOnColor);
    checkin::TextColor(root, "LeftCount", mButtomTextOnColor);
    checkin::TextColor(root, "RightCount", mButtomTextOnColor);
  } else if (status == 2) {
    icons = GoodsIconType::Gray;
    checkin::ImageColor(root, "Top", mTopOffColor);
    if (SceneObject* bottom = root.find("Bottom")) bottom->getOrAddComponent<ImageMultGradientColor>().gradientColor = mOffGradientColor;
    for (const char* label : {"Top/Title", "LeftCount", "RightCount"}) checkin::TextColor(root, label, mTextOffColor);
  }
  checkin::Show(root, "Invalid", false);
  checkin::Show(root, "Claimable", status == 1);
  const bool two = stage.rewards_size() >= 2;
  // The item widens for a second reward: with an item width of 100 and a space of 10 it becomes
  // 210 instead of 100. Rewards past the second are not drawn.
  root.rect().sizeDelta = {two ? 2 * m_itemWidth + m_itemSpace : m_itemWidth, m_itemhight};
  checkin::Show(root, "RightIcon", two);
  checkin::Show(root, "RightCount", two);
  checkin::Show(root, "Plus", two);
  checkin::Write(root, "Top/Title", title);
  if (stage.rewards_size() >= 1) {
    checkin::Write(root, "LeftCount", "x" + std::to_string(stage.rewards(0).count()));
    checkin::LoadRewardIcon(*this, root, "LeftIcon", stage.rewards(0).reward_type(), icons, false, &m_Binding);
  }
  if (two) {
    checkin::Write(root, "RightCount", "x" + std::to_string(stage.rewards(1).count()));
    checkin::LoadRewardIcon(*this, root, "RightIcon", stage.rewards(1).reward_type(), icons, false, &m_Binding);
  }
}

// ---- strip ----

bool HomeReward_TaskPage_WeekRewardCtr::Init(const Proto::TaskInfo& task, int taskType, ClaimAction action) {
  QV_HOOK(this, task, taskType, action);
  // The strip keeps its own copy of the task, because a tap comes after this call and the page's
  // message may have been replaced by then.
  m_Task = task;
  m_Action = std::move(action);
  m_ClaimKey.clear();
  m_ClaimRewards.clear();
  m_Items.clear();
  SceneObject& root = object();
  SceneObject* container = root.find("View/Items");
  SceneObject* templ = root.find("View/Items/Template");
  if (container != nullptr) {
    // Everything is hidden first, the template included, so items left from a longer earlier list
    // stay hidden unless the loop below picks them again.
    for (std::size_t i = 0; i < container->childCount(); ++i) container->child(i).setActive(false);
    if (task.groups_size() > 0 && templ != nullptr) {
      const Proto::Group& group = task.groups(0);
      std::size_t next = 0;
      for (const Proto::Stage& stage : group.stage_list()) {
        // Children after the template are the items made so far, reused in order.
        SceneObject* item = nullptr;
        while (next < container->childCount() && &container->child(next) == templ) ++next;
        if (next < container->childCount()) item = &container->child(next++);
        else item = &templ->cloneInto(*container), next = container->childCount();
        item->setActive(true);
        // With several claimable stages the rewards of the last one remain here, while the key is
        // the same for all since they share a group.
        if (stage.claim_status() == 1) {
          m_ClaimKey = group.group();
          m_ClaimRewards.assign(stage.rewards().begin(), stage.rewards().end());
        }
        const std::string title =
            taskType == 1 ? checkin::Localized("HomeRewardPage.Task.DaysLoginItemTitle", {stage.stage()})
                          : checkin::Localized("HomeRewardPage.Task.ReadingRewardTitle", {ReadingStageMinutes(stage.stage())});
        auto& view = item->getOrAddComponent<HomeReward_TaskPageWeekItem>();
        view.SetData(stage, title);
        // A plain pointer to a component that belongs to the item's scene object; the list is
        // rebuilt on each Init.
        m_Items.push_back(&view);
      }
    }
  }
  checkin::Show(root, "Claim", !m_ClaimKey.empty());
  checkin::Show(root, "ClaimGray", m_ClaimKey.empty());
  checkin::OnTap(root, "Claim", [this] { OnClaimClick(); });
  // Tells the page whether this strip has something to claim, which decides the red dot and the
  // first scroll position.
  return !m_ClaimKey.empty();
}

void HomeReward_TaskPage_WeekRewardCtr::OnClaimClick() {
  QV_HOOK(this);
  // Hands over the whole first group, the same one Init drew, since a claim is made by group and
  // not by stage.
  if (m_Action && m_Task.groups_size() > 0) m_Action(m_Task.task_type(), m_Task.groups(0));
}

// ---- daily row ----

std::string HomeReward_DailyTaskItem::TitleWithProgress(const std::string& title, int done, int total,
                                                        const std::function<bool(const std::string&)>& tooTall) {
  // Chooses how the count is attached to the title. A finished task gets a coloured count, such as
  // 3/3, on the same line without measuring; the rest ask tooTall whether the count makes the text
  // wrap.
  QV_HOOK(title, done, total, tooTall);
  if (done >= total) return title + checkin::FormatText("(<color=#F8588CFF>{0}/</color>{1})", {done, total});
  const std::string plain = checkin::FormatText("({0}/{1})", {done, total});
  // The count moves to its own line just when it is what pushes the title over the height. A title
  // that is too tall by itself gains nothing from the break and keeps the count inline.
  if (tooTall(title) || !tooTall(title + plain)) return title + plain;
  return title + checkin::FormatText("\n({0}/{1})", {done, total});
}

// Fills one daily row and returns whether it has a claimable stage. An empty key or a group
// without stages returns false before anything is drawn.
bool HomeReward_DailyTaskItem::SetData(const Proto::Group& group, ClaimAction action, const std::string& iconPath,
                                       const std::string& key) {
  QV_HOOK(this, group, action, iconPath, key);
  m_Group = group;
  m_Action = std::move(action);
  if (key.empty() || group.stage_list_size() == 0) return false;
  ++m_Binding;
  SceneObject& root = object();
  std::string title = UILocalization::GetText(key);
  // Without a text for the key, the first stage's name serves as the title.
  if (title.empty()) title = group.stage_list(0).name();
  const Proto::Stage& first = group.stage_list(0);
  checkin::Write(root, "RewardCount",
                 checkin::FormatText("x{0}", {first.rewards_size() > 0 ? first.rewards(0).count() : 0}));
  int done = 0;
  bool claimable = false;
  bool allClaimed = true;
  for (const Proto::Stage& stage : group.stage_list()) {
    // A claimable stage counts as done too: statuses 2, 1, 0 give a progress of 2 out of 3.
    if (stage.claim_status() >= 1) ++done;
    if (stage.claim_status() == 1) claimable = true;
    if (stage.claim_status() < 1) allClaimed = false;
  }
  // The loop lets status 1 pass as claimed, so a row with a reward still waiting is ruled out
  // here. Statuses 2, 2 give true; 2, 1 give false.
  allClaimed = allClaimed && !claimable;
  ILabelWidget* label = FormWidgets::FindLabel(root, "Title");
  if (!allClaimed) {
    auto tooTall = [label](const std::string& text) {
      if (label == nullptr) return false;
      // Measuring writes the trial text into the real label, so the final title has to be set
      // after TitleWithProgress returns. Without a label nothing is too tall and the count stays
      // inline.
      label->SetText(text);
      return label->PreferredHeight() > 40.0F;
    };
    title = TitleWithProgress(title, done, group.stage_list_size(), tooTall);
  }
  if (label != nullptr) label->SetText(title);
  checkin::Show(root, "Claim", !allClaimed);
  checkin::Show(root, "Done", allClaimed);
  // The button stays visible while the task is unfinished but reacts to taps only when there is
  // something to claim.
  checkin::Interactable(root, "Claim", claimable);
  checkin::ImageColor(root, "Claim", claimable ? Hex(0xF8588CFF) : Hex(0xC9C5D3FF));
  checkin::TextColor(root, "Claim/Text", claimable ? platform::scene::Color::white() : Hex(kGreyText));
  if (allClaimed) checkin::TextColor(root, "Done", Hex(kDoneText));
  if (first.rewards_size() > 0)
    checkin::LoadRewardIcon(*this, root, "RewardIcon", first.rewards(0).reward_type(), GoodsIconType::Normal, false, &m_Binding);
  // An empty path means no known picture, and the icon already on the row is left alone.
  if (!iconPath.empty()) checkin::LoadSprite(*this, root, "TaskIcon", iconPath, &m_Binding);
  checkin::OnTap(root, "Claim", [this] { OnClick(); });
  return claimable;
}

void HomeReward_DailyTaskItem::OnClick() {
  QV_HOOK(this);
  if (m_Action) m_Action(m_Group);
}

// ---- page ----

const std::shared_ptr<Proto::SCGetTaskInfo>& HomeReward_TaskPage::CurrentData() {
  QV_HOOK();
  // Asks the startup services again on each call until they have data; after that the held pointer
  // is kept.
  if (!m_CurrentData) m_CurrentData = StartupServices::LastTaskData();
  return m_CurrentData;
}

void HomeReward_TaskPage::SetCurrentData(const Proto::SCGetTaskInfo& data) {
  QV_HOOK(data);
  // Overwrites the message in place when there is one, so others holding the same pointer see the
  // new contents. Pointers to tasks or groups inside it should not be kept across this call.
  if (CurrentData()) *m_CurrentData = data;
  else m_CurrentData = std::make_shared<Proto::SCGetTaskInfo>(data);
}

bool HomeReward_TaskPage::CheckCanShow(TaskType type) {
  QV_HOOK(type);
  if (!CurrentData()) return false;
  // Worth showing while at least one stage of the first task of this type is not yet claimed.
  // Statuses 2, 2, 0 give true; 2, 2, 2 give false.
  return HasStage(FindFirstTaskOfType(*m_CurrentData, static_cast<int>(type)), [](int s) { return s != 2; });
}

bool HomeReward_TaskPage::CheckCanClaim(TaskType type) {
  QV_HOOK(type);
  if (!CurrentData()) return false;
  return HasStage(FindFirstTaskOfType(*m_CurrentData, static_cast<int>(type)), [](int s) { return s == 1; });
}

bool HomeReward_TaskPage::CheckClaimAll() {
  QV_HOOK();
  // No data counts as nothing left to claim, the opposite default to CheckCanShow.
  if (!CurrentData()) return true;
  // Looks at every task of type 1, not just the first, and a stage that is not yet claimable also
  // makes the answer false.
  for (const Proto::TaskInfo& task : m_CurrentData->task_info())
    if (task.task_type() == 1 && HasStage(&task, [](int s) { return s != 2; })) return false;
  return true;
}

std::string HomeReward_TaskPage::DailyTaskIconPath(const std::string& key) {
  QV_HOOK(key);
  // Keys are matched exactly, so their spelling, odd ones included, has to agree with what
  // DailyTaskKey returns. Two keys share one picture.
  static const std::map<std::string, std::string> kIcons = {
      {"followaplayer", "icon_followaplayer.png"},
      {"dailylogin", "icon_dailylogin.png"},
      {"completeonechapter", "icon_completeonchapter.png"},
      {"watchanincentiveadattheendofachapter", "icon_watchanincentiveadattheendofachapter.png"},
      {"choosefreechoice", "icon_consumption.png"},
      {"complet1paidstoryinteraction", "icon_consumption.png"},
      {"commentonastory", "icon_commentonastory.png"},
      {"like1comment", "icon_like1comment.png"},
      {"changeoutfits1time", "icon_Changeoutfits1time.png"},
      {"completeonebook", "icon_Completeonebook.png"},
      {"watchanincentiveadontheeventpage", "icon_watchanincentiveadontheeventpage.png"},
  };
  const auto it = kIcons.find(key);
  return it == kIcons.end() ? std::string() : "Assets/GameMain/Sprites/Home/Reward/" + it->second;
}

void HomeReward_TaskPage::awake() {
  QV_HOOK(this);
  // Arms a single automatic scroll, which InitForm uses up on its first full pass outside popup
  // mode.
  m_AutoScroll = true;
}

void HomeReward_TaskPage::Show(bool popup, std::function<void()> popupClaimAction) {
  QV_HOOK(this, popup, popupClaimAction);
  SceneObject& root = object();
  // Lookups and the claim-all tap are set up once, as Show can run many times on the same object.
  if (!m_Bound) {
    if (SceneObject* strip = root.find("Scroll/Content/WeekStrip")) m_WeekStrip = &strip->getOrAddComponent<HomeReward_TaskPage_WeekRewardCtr>();
    if (SceneObject* strip = root.find("Scroll/Content/ReadStrip")) m_ReadStrip = &strip->getOrAddComponent<HomeReward_TaskPage_WeekRewardCtr>();
    checkin::OnTap(root, "Scroll/Content/Daily/ClaimAll", [this] { OnClaimAllClick(); });
    if (SceneObject* templ = root.find("Scroll/Content/Daily/List/Template")) templ->setActive(false);
    m_Bound = true;
  }
  m_Shown = true;
  // Mode and action must be in place before InitForm, which picks its sections by m_Popup.
  m_Popup = popup;
  m_PopupClaimAction = std::move(popupClaimAction);
  if (m_WeekStrip != nullptr) m_WeekStrip->object().setActive(false);
  if (m_ReadStrip != nullptr) m_ReadStrip->object().setActive(false);
  // The daily tasks wait for data; the dialog never shows them.
  checkin::Show(root, "Scroll/Content/Daily", false);
  // Draws at once from held data so the page need not wait for the network; the request then
  // brings it up to date.
  if (CurrentData()) InitForm();
  RequestData();
}

void HomeReward_TaskPage::Hide() {
  QV_HOOK(this);
  // Requests under way are not cancelled. The flag is read when a reward form is confirmed, so
  // that a hidden page is not redrawn from there.
  m_Shown = false;
}

void HomeReward_TaskPage::RequestData() {
  QV_HOOK(this);
  // Numbers the request so that only the newest one redraws. If requests 1 and 2 are both open,
  // answer 1 is stored but the redraw waits for answer 2.
  const int request = ++m_Request;
  WebRequestHelper::Create<GetUniversalTaskWebRequest>()->WebRequest(
      [this, request](bool success, const std::shared_ptr<Proto::SCGetTaskInfo>& answer, const std::string&) {
        // On failure the held data and what is drawn stay as they were.
        if (!success || answer == nullptr || !resultOk(*answer)) return;
        SetCurrentData(*answer);
        if (request == m_Request) InitForm();
      });
}

float HomeReward_TaskPage::ScrollY() const {
  QV_HOOK(this);
  const SceneObject* content = object().find("Scroll/Content");
  return content != nullptr ? content->rect().anchoredPosition.y : 0.0F;
}

void HomeReward_TaskPage::InitForm() {
  QV_HOOK(this);
  if (!CurrentData()) return;
  SceneObject& root = object();
  auto claim = [this](int type, const Proto::Group& group) { OnClaimClick(type, group); };
  bool weekClaim = false, readClaim = false, dailyClaim = false;
  bool weekShown = false;
  const Proto::TaskInfo* week = FindFirstTaskOfType(*m_CurrentData, 1);
  if (m_WeekStrip != nullptr) {
    // Popup mode shows the strip even when every stage is claimed; the page hides it then.
    if (week != nullptr && (m_Popup || CheckCanShow(TaskType::DayTask))) {
      weekClaim = m_WeekStrip->Init(*week, 1, claim);
      m_WeekStrip->object().setActive(true);
      weekShown = true;
    } else {
      m_WeekStrip->object().setActive(false);
    }
  }
  // The dialog shows one strip at most: type 1 if there is one, otherwise type 2. Show has already
  // hidden the other.
  if (m_Popup && weekShown) return;
  const Proto::TaskInfo* read = FindFirstTaskOfType(*m_CurrentData, 2);
  if (m_ReadStrip != nullptr) {
    if (read != nullptr && (m_Popup || CheckCanShow(TaskType::ReadTask))) {
      readClaim = m_ReadStrip->Init(*read, 2, claim);
      m_ReadStrip->object().setActive(true);
    } else {
      m_ReadStrip->object().setActive(false);
    }
  }
  // The daily list, red dot and scrolling belong to the page alone, so the dialog leaves them
  // untouched, the armed scroll included.
  if (m_Popup) return;
  const Proto::TaskInfo* daily = FindFirstTaskOfType(*m_CurrentData, 3);
  if (daily != nullptr) {
    // Must run before the height is worked out, as it fills m_Rows. Four rows give 90 + 4 * 120 =
    // 570.
    dailyClaim = InitTask(*daily);
    checkin::Show(root, "Scroll/Content/Daily", true);
    // The area grows with its rows.
    if (SceneObject* area = root.find("Scroll/Content/Daily"))
      if (auto* element = area->getComponent<platform::layout::LayoutElement>())
        element->preferredHeightValue = 90.0F + 120.0F * static_cast<float>(m_Rows.size());
  } else {
    checkin::Show(root, "Scroll/Content/Daily", false);
  }
  // The dot goes away when none of the three sections has a claim left; one claimable stage
  // anywhere keeps it.
  if (!weekClaim && !readClaim && !dailyClaim)
    if (RedDotComponent* dots = GameEntry::RedDotSystem()) dots->RemoveRedDot(RedDotType::Reward, -1);
  checkin::Show(root, "Scroll/Content/Daily/ClaimAll", dailyClaim);
  checkin::Show(root, "Scroll/Content/Daily/ClaimAllGray", !dailyClaim);
  if (m_AutoScroll) {
    // Cleared before the tests, so the one scroll is spent even if no case applies and later
    // redraws never move the player's position.
    m_AutoScroll = false;
    if (SceneObject* content = root.find("Scroll/Content")) {
      // Brings the first section with a claim into view. A claim in the type 1 strip needs no
      // move; one in the type 2 strip scrolls past the strip above it, or stays at 0 if that is
      // hidden.
      if (!weekClaim && readClaim) content->rect().anchoredPosition.y = weekShown ? 623.0F : 0.0F;
      else if (!weekClaim && !readClaim && dailyClaim) content->rect().anchoredPosition.y = content->rect().rect().height;
    }
  }
}

bool HomeReward_TaskPage::InitTask(const Proto::TaskInfo& task) {
  QV_HOOK(this, task);
  SceneObject* list = object().find("Scroll/Content/Daily/List");
  SceneObject* templ = list != nullptr ? list->find("Template") : nullptr;
  if (list == nullptr || templ == nullptr) return false;
  // Old rows are gathered before any cloning, so the index below refers to rows from earlier calls
  // and not to new clones.
  std::vector<SceneObject*> existing;
  for (std::size_t i = 0; i < list->childCount(); ++i) {
    SceneObject& child = list->child(i);
    if (&child == templ) continue;
    child.setActive(false);
    existing.push_back(&child);
  }
  m_Rows.clear();
  bool claimable = false;
  for (int i = 0; i < task.groups_size(); ++i) {
    SceneObject* row = static_cast<std::size_t>(i) < existing.size() ? existing[static_cast<std::size_t>(i)]
                                                                     : &templ->cloneInto(*list);
    auto& view = row->getOrAddComponent<HomeReward_DailyTaskItem>();
    // Added before the key check, so the area's height counts every active row.
    m_Rows.push_back(&view);
    row->setActive(true);
    const Proto::Group& group = task.groups(i);
    const std::string name = group.stage_list_size() > 0 ? group.stage_list(0).name() : std::string();
    const std::string key = DailyTaskTitleKey(DailyTaskKey(name));
    if (key.empty()) {
      platform::log::error(name + " Error");
      continue;
    }
    // Copied for the lambda, since the task reference may no longer be valid when the tap comes.
    const int taskType = task.task_type();
    // SetData has to stand left of the or. The other way round, the first claimable row would
    // short-circuit the rest and they would never be filled.
    claimable = view.SetData(group, [this, taskType](const Proto::Group& g) { OnClaimClick(taskType, g); },
                             DailyTaskIconPath(DailyTaskKey(name)), key) || claimable;
  }
  return claimable;
}

void HomeReward_TaskPage::OnClaimClick(int taskType, const Proto::Group& group) {
  QV_HOOK(this, taskType, group);
  m_ClaimGroup = group;
  // Mode and group id are captured by value, so the answer is handled as things stood at the tap
  // even if the page changes meanwhile.
  const bool popup = m_Popup;
  const std::string groupId = group.group();
  WebRequestHelper::Create<GetClaimTaskRewardsWebRequest>()->Request(
      [this, popup, groupId](bool success, const std::shared_ptr<Proto::SCCommonResponse>& answer, const std::string&) {
        // A failed claim opens no reward form and leaves the held data as it is.
        if (!success || answer == nullptr || !resultOk(*answer) || !m_CurrentData) return;
        const std::vector<Proto::Reward> sums = ClaimGroupRewards(*m_CurrentData, groupId);
        std::function<void()> confirm;
        // In popup mode the reward form gets no confirm action, because the dialog may already
        // have been closed by the popup action below.
        if (!popup)
          confirm = [this] {
            // The player may have left the page while the reward form was open. If not, it is
            // redrawn from held data first and then refreshed from the server.
            if (!m_Shown) return;
            InitForm();
            RequestData();
          };
        CommonRewardsForm::OpenForm(CommonRewardsParams::Create(ParamsOf(sums), std::move(confirm), true));
      },
      groupId);
  // Runs right after the request is sent, without waiting for its answer. A type 2 claim in the
  // dialog takes the other branch and leaves the dialog open.
  if (popup && taskType == 1) {
    if (m_PopupClaimAction) m_PopupClaimAction();
    StatisticsSDKManager::Instance()->ClickBtnStatistics("7_days_login", "claim", {}, -1, -1, -1, -1, -1, 1, -1);
  } else {
    std::string taskName;
    for (const Proto::Stage& stage : group.stage_list())
      if (stage.claim_status() == 1) taskName = stage.name();
    const char* click = taskType == 3 ? "claim" : taskType == 2 ? "reading_reward" : taskType == 1 ? "7days_login" : "";
    StatisticsSDKManager::Instance()->NewTaskClickStatistic(taskName, "new_task", click, 0);
  }
}

void HomeReward_TaskPage::OnClaimAllClick() {
  QV_HOOK(this);
  WebRequestHelper::Create<GetAllClaimTaskRewardsWebRequest>()->AddWebRequest(
      [this](bool success, const std::shared_ptr<Proto::SCCommonResponse>& answer, const std::string&) {
        if (!success || answer == nullptr || !resultOk(*answer)) return;
        // The rewards are totalled from held data only once the server has accepted the claim.
        ShowGetAllReward();
      });
  StatisticsSDKManager::Instance()->ClickBtnStatistics("new_task", "claim_all", {}, -1, -1, -1, -1, -1, 0, -1);
}

void HomeReward_TaskPage::ShowGetAllReward() {
  QV_HOOK(this);
  if (!m_CurrentData) return;
  const std::vector<Proto::Reward> sums = ClaimAllDailyRewards(*m_CurrentData);
  // Unlike the single claim, confirming here redraws from held data without a new request.
  CommonRewardsForm::OpenForm(CommonRewardsParams::Create(ParamsOf(sums), [this] { if (m_Shown) InitForm(); }, true));
}

// ---- the 7-day login dialog ----

void SevenDayLoginActivityUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SevenDayLoginActivityUIForm>(TypeName);
}

std::optional<int> SevenDayLoginActivityUIForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SevenDayLoginActivityUIForm);
}

void SevenDayLoginActivityUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  // The dialog reuses the page component on its own panel; if the panel is absent, m_Page is
  // tested before each use.
  if (SceneObject* page = object().find("Panel/TaskPage")) m_Page = &page->getOrAddComponent<HomeReward_TaskPage>();
  checkin::OnTap(object(), "Panel/Close", [this] { Close(); });
}

void SevenDayLoginActivityUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  // The page calls this after a type 1 claim is sent. The check keeps a dialog that is already
  // closed from being closed twice.
  if (m_Page != nullptr) m_Page->Show(true, [this] { if (!IsClosed()) Close(); });
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::SevenDayLoginActivityUIForm), -1, "");
}

void SevenDayLoginActivityUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Hidden before the base class closes the form, so a later confirm does not redraw it.
  if (m_Page != nullptr) m_Page->Hide();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("7_days_login", "close", {}, -1, -1, -1, -1, -1, 1, -1);
  DialogForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
