/*
 * Runs the two pages of the invite activity, one for inviting friends and one for new users,
 * inside either a home tab or a form of its own. Both hosts pass their "Share" object to a manager
 * once, then call its Show each time they appear. Show fetches the activity info, which is kept in
 * a static shared by all managers, and hands each page a copy together with callbacks. The pages
 * draw their rows from pooled clones. A click on a row or on the confirm button goes back through
 * those callbacks to the manager, which sends the request and reports the result to whoever asked.
 */
#include "activities/InviteFriendsForm.h"

#include "activities/ContinuousSigninPages.h"

#include "net/AchievementsWebRequests.h"
#include "net/InvitationWebRequests.h"
#include "player/RedDotComponent.h"
#include "services/CommonRewardsForm.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/ColorUtility.h"
#include "shell/CompositeFormat.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"
#include "ui/SnapScrollViews.h"
#include "ui/TextUtility.h"
#include "ui/UIExtension.h"
#include "ui/CountedText.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/links/ShortLinkService.h"
#include "platform/patch/PatchHook.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <array>

namespace Quorvel {

namespace {

constexpr const char* kInvitePage = "activity_invite_friends_invite";
// The running platform as the invitation link names it.
constexpr const char* kPlatformName = "Linux";
constexpr const char* kNewbiePage = "activity_invite_friends_newbie";
// Shortest entry that ConfirmShown accepts: six characters keep the grey button, seven bring up
// the real one.
constexpr std::size_t kMinCodeLength = 7;

void Click(const std::string& page, const std::string& click) {
  StatisticsSDKManager::Instance()->ActiveClickStatistic(InviteFriendsForm::ActivityId, page, click, false);
}

// If the arguments do not fit the pattern, the raw pattern is returned, so the user sees the text
// with its placeholders rather than nothing.
std::string Formatted(std::string_view key, std::span<const FormatArg> args) {
  const std::string pattern = UILocalization::GetText(key);
  return CompositeFormat::Format(pattern, args).value_or(pattern);
}

void SetActive(platform::scene::SceneObject* object, bool active) {
  if (object != nullptr) object->setActive(active);
}

// Does nothing for a null object or one without a Selectable, so callers can pass the result of a
// lookup straight in.
void SetInteractable(platform::scene::SceneObject* object, bool on) {
  if (object == nullptr) return;
  if (auto* selectable = object->getComponent<platform::widgets::Selectable>()) selectable->setInteractable(on);
}

platform::widgets::Slider* SliderAt(platform::scene::SceneObject& root, std::string_view path) {
  platform::scene::SceneObject* o = FormWidgets::FindObject(root, path);
  return o != nullptr ? o->getComponent<platform::widgets::Slider>() : nullptr;
}

void Listen(platform::scene::SceneObject& root, std::string_view path, std::function<void()> action) {
  if (IClickWidget* click = FormWidgets::FindClick(root, path)) click->AddClickListener(std::move(action));
}

// Where the cells of a list go, and its template (hidden).
struct ListParts {
  platform::scene::SceneObject* parent = nullptr;
  platform::scene::SceneObject* templ = nullptr;
};

}  // namespace

// Plain search through a fixed table. A key the table does not have gives an empty path, which
// InviteTaskItemBase::Set takes as the sign to hide the icon, so a new task kind needs a row here
// before it shows one.
std::string InviteTaskIcon(const std::string& taskKey) {
  QV_HOOK(taskKey);
  static const std::array<std::pair<const char*, const char*>, 10> icons{{
      {"invite_user_bind_inviter", "Assets/GameMain/Sprites/Home/Share/icon_share_task_enter_code.png"},
      {"invite_user_login_3", "Assets/GameMain/Sprites/Home/Share/icon_share_task_days3.png"},
      {"invite_user_read_chapter_1", "Assets/GameMain/Sprites/Home/Share/icon_share_task_chapter1.png"},
      {"invite_user_read_chapter_5", "Assets/GameMain/Sprites/Home/Share/icon_share_task_chapter5.png"},
      {"invite_user_recharge_1", "Assets/GameMain/Sprites/Home/Share/icon_share_task_purchase.png"},
      {"new_user_bind_inviter", "Assets/GameMain/Sprites/Home/Activity/InviteFriends/code_icon"},
      {"new_user_login_3", "Assets/GameMain/Sprites/Home/Activity/InviteFriends/3days_icon"},
      {"new_user_read_chapter_1", "Assets/GameMain/Sprites/Home/Activity/InviteFriends/1read_icon"},
      {"new_user_read_chapter_5", "Assets/GameMain/Sprites/Home/Activity/InviteFriends/5read_icon"},
      {"new_user_recharge_1", "Assets/GameMain/Sprites/Home/Activity/InviteFriends/firstbuy_icon"},
  }};
  for (const auto& [key, icon] : icons)
    if (taskKey == key) return icon;
  return {};
}

// ---- task items ----

void InviteTaskItemBase::Bind(platform::scene::SceneObject& object, SpriteLoader* sprites) {
  QV_HOOK(this, object, sprites);
  m_Object = &object;
  m_Sprites = sprites;
  // The gift is a button itself; the task rows have their claim button.
  IClickWidget* click = FormWidgets::FindClick(object, "Claim", platform::scene::mayMiss);
  if (click == nullptr) click = FormWidgets::ClickOf(&object);
  if (click != nullptr) click->AddClickListener([this] { OnClick(); });
}

// The part of SetData that the item kinds share. The task and callback are stored even without a
// scene object; only the drawing is skipped. Title and icon are optional in the layout, since a
// gift and a task row do not have the same children.
void InviteTaskItemBase::Set(const Proto::InviteTask& task, InviteClaimClick onClaimClick, bool isLast) {
  QV_HOOK(this, task, onClaimClick, isLast);
  m_Task = task;
  m_OnClaimClick = std::move(onClaimClick);
  m_IsLast = isLast;
  if (m_Object == nullptr) return;
  if (ILabelWidget* title = FormWidgets::FindLabel(*m_Object, "Title", platform::scene::mayMiss)) title->SetText(task.task_name());
  if (IImageWidget* icon = FormWidgets::FindImage(*m_Object, "Icon", platform::scene::mayMiss)) {
    const std::string path = InviteTaskIcon(task.task_key());
    SetActive(FormWidgets::FindObject(*m_Object, "Icon"), !path.empty());
    if (!path.empty() && m_Sprites != nullptr) m_Sprites->LoadSprite(icon, path, {});
  }
}

void InviteTaskItemBase::OnClick() {
  QV_HOOK(this);
  // Status 1 is the claimable state; clicks in other states are dropped here even if the widget
  // lets them through. The refresh callback handed over below runs much later, after the request
  // and the rewards form, and relies on items being hidden rather than deleted when a list
  // shrinks.
  if (m_Task.task_status() != 1 || !m_OnClaimClick) return;
  m_OnClaimClick(m_Task.task_key(), [this](int status, int diamonds) { OnRefresh(status, diamonds); });
}

// Changes only this row's copy of the task and redraws its state; the diamond count is not used.
// The manager updates the shared info separately in SendClaim.
void InviteTaskItemBase::OnRefresh(int taskStatus, int) {
  QV_HOOK(this, taskStatus);
  m_Task.set_task_status(taskStatus);
  CheckStatus();
}

void InviteGiftItem::SetData(const Proto::InviteTask& task, int, bool isLast, InviteClaimClick onClaimClick) {
  QV_HOOK(this, task, isLast, onClaimClick);
  Set(task, std::move(onClaimClick), isLast);
  if (m_Object == nullptr) return;
  if (ILabelWidget* name = FormWidgets::FindLabel(*m_Object, "Name")) name->SetText(task.task_name());
  if (ILabelWidget* reward = FormWidgets::FindLabel(*m_Object, "Reward")) {
    const std::array<FormatArg, 1> args{FormatArg(task.task_reward_diamond())};
    reward->SetText(CompositeFormat::Format("x{0}", args).value_or(""));
  }
  // Comes last because it reads the task that Set stored above.
  CheckStatus();
}

// Status 1 enlarges the diamond to 1.2, tints the background and makes the gift clickable. Status
// 2 fades the diamond to 0.8 and swaps the reward amount for the claimed mark. Other values give
// the plain look. Each property is written in every case, because the same object is reused for
// other tasks and would otherwise keep the look of its former state.
void InviteGiftItem::CheckStatus() {
  QV_HOOK(this);
  if (m_Object == nullptr) return;
  const int status = m_Task.task_status();
  platform::scene::SceneObject* diamond = FormWidgets::FindObject(*m_Object, "Diamond");
  if (diamond != nullptr) diamond->rect().localScale = {status == 1 ? 1.2F : 1.0F, status == 1 ? 1.2F : 1.0F, 1.0F};
  if (IImageWidget* image = FormWidgets::FindImage(*m_Object, "Diamond")) UIUtility::SetAlpha(*image, status == 2 ? 0.8F : 1.0F);
  if (IImageWidget* bg = FormWidgets::ImageOf(m_Object))
    bg->SetColor(status == 1 ? ColorUtility::HexToColor("FFDFDFFF").value_or(platform::scene::Color::white())
                             : platform::scene::Color::white());
  SetInteractable(m_Object, status == 1);
  SetActive(FormWidgets::FindObject(*m_Object, "Claimed"), status == 2);
  SetActive(FormWidgets::FindObject(*m_Object, "Reward"), status != 2);
}

void InviteFriendsTaskItem::SetData(const Proto::InviteTask& task, InviteClaimClick onClaimClick, bool isLast) {
  QV_HOOK(this, task, onClaimClick, isLast);
  Set(task, std::move(onClaimClick), isLast);
  if (m_Object == nullptr) return;
  if (ILabelWidget* reward = FormWidgets::FindLabel(*m_Object, "Reward")) reward->SetText("x" + std::to_string(task.task_reward_diamond()));
  if (ILabelWidget* progress = FormWidgets::FindLabel(*m_Object, "Progress")) {
    // The current count and the slash are coloured, while the goal keeps the label's own colour: 2
    // of 5 becomes "<color=#F8588CFF>2 /</color> 5".
    const std::array<FormatArg, 2> args{FormatArg(task.progress_current()), FormatArg(task.progress_finish())};
    progress->SetText(CompositeFormat::Format("<color=#F8588CFF>{0} /</color> {1}", args).value_or(""));
  }
  CheckStatus();
}

// Shows either the claim button or the done mark. With status 2 and progress 3 of 5, done is
// false, so the button stays, grey and not clickable, and the counter stays too. With status 2 and
// 5 of 5 the done mark replaces both.
void InviteFriendsTaskItem::CheckStatus() {
  QV_HOOK(this);
  if (m_Object == nullptr) return;
  const int status = m_Task.task_status();
  // A claimed task whose progress the server still reports short of its goal keeps the grey
  // claim button rather than the done mark.
  const bool done = status == 2 && m_Task.progress_current() == m_Task.progress_finish();
  SetActive(FormWidgets::FindObject(*m_Object, "Claim"), !done);
  SetActive(FormWidgets::FindObject(*m_Object, "Done"), done);
  // A task with a goal of 0 has no progress worth counting, so its counter is hidden even before
  // it is done.
  SetActive(FormWidgets::FindObject(*m_Object, "Progress"), !done && m_Task.progress_finish() > 0);
  platform::scene::SceneObject* claim = FormWidgets::FindObject(*m_Object, "Claim");
  SetInteractable(claim, status == 1);
  if (IImageWidget* look = FormWidgets::FindImage(*m_Object, "Claim")) look->SetSprite(status == 1 ? mColorfulSp : mGraySp);
  if (ILabelWidget* text = FormWidgets::FindLabel(*m_Object, "Claim/Text"))
    text->SetColor(status == 1 ? platform::scene::Color::white() : mGrayColor);
}

void FreeRewardTaskItem::SetData(const Proto::InviteTask& task, InviteClaimClick onClaimClick, bool isLast) {
  QV_HOOK(this, task, onClaimClick, isLast);
  Set(task, std::move(onClaimClick), isLast);
  if (m_Object == nullptr) return;
  if (ILabelWidget* reward = FormWidgets::FindLabel(*m_Object, "Reward")) reward->SetText("x " + std::to_string(task.task_reward_diamond()));
  SetActive(FormWidgets::FindObject(*m_Object, "Line"), !isLast);
  platform::scene::SceneObject* steps = FormWidgets::FindObject(*m_Object, "Steps");
  platform::scene::SceneObject* step = FormWidgets::FindObject(*m_Object, "Steps/Step");
  if (steps != nullptr && step != nullptr) {
    // Hides the marks left from an earlier fill, including the template, so a row reused for a
    // task with fewer steps shows no surplus ones.
    for (std::size_t c = 0; c < steps->childCount(); ++c) steps->child(c).setActive(false);
    platform::widgets::Slider* slider = SliderAt(*m_Object, "Slider");
    // A goal below 1 hides the slider and skips the block below, which also keeps the division
    // away from zero.
    const int finish = task.progress_finish();
    SetActive(FormWidgets::FindObject(*m_Object, "Slider"), finish >= 1);
    if (finish >= 1) {
      if (slider != nullptr) slider->setValueWithoutNotify(static_cast<float>(task.progress_current()) / static_cast<float>(finish));
      // Existing children are used first and the rest are cloned; childCount is read again on each
      // pass because a clone adds a child. With only the template present and a goal of 3, the
      // template serves as the first mark and two clones follow. At progress 1 of 3 the slider
      // stands at a third, mark 0 shows "Right", and marks 1 and 2 show "Bg".
      for (int s = 0; s < finish; ++s) {
        const auto at = static_cast<std::size_t>(s);
        platform::scene::SceneObject* mark = at < steps->childCount() ? &steps->child(at) : &step->cloneInto(*steps);
        mark->setActive(true);
        SetActive(mark->find("Bg"), s >= task.progress_current());
        SetActive(mark->find("Right"), s < task.progress_current());
      }
    }
  }
  CheckStatus();
}

// Exactly one of the three looks is visible. A status other than 1 or 2, including one this code
// does not know, falls to the grey one.
void FreeRewardTaskItem::CheckStatus() {
  QV_HOOK(this);
  if (m_Object == nullptr) return;
  const int status = m_Task.task_status();
  SetActive(FormWidgets::FindObject(*m_Object, "Claim"), status == 1);
  SetActive(FormWidgets::FindObject(*m_Object, "Claimed"), status == 2);
  SetActive(FormWidgets::FindObject(*m_Object, "Gray"), status != 1 && status != 2);
}

// ---- pages ----

void InviteFriendsPageBase::Bind(platform::scene::SceneObject& page, SpriteLoader* sprites) {
  QV_HOOK(this, page, sprites);
  m_Page = &page;
  m_Sprites = sprites;
}

// The page keeps its own copy of the response, so later edits to m_Info do not reach the manager's
// shared info. The callbacks have to be stored before OnSetData runs, because it passes
// m_OnClaimClick on to the rows it fills.
void InviteFriendsPageBase::SetData(const Proto::SCGetInviteActivityInfoResponse& response, InviteQuestionClick onQuestionClick,
                                    InviteClaimClick onClaimClick, InviteSetCode onSetInviteCodeCallback) {
  QV_HOOK(this, response, onQuestionClick, onClaimClick, onSetInviteCodeCallback);
  m_Info = response;
  m_OnQuestionClick = std::move(onQuestionClick);
  m_OnClaimClick = std::move(onClaimClick);
  m_OnSetInviteCode = std::move(onSetInviteCodeCallback);
  OnSetData();
}

// Grows the pool until it holds the index, then shows that item. The pool never shrinks: callers
// hide all items first and the ones they ask for come back on. After a fill of five tasks and then
// one of three, items 3 and 4 stay hidden and ready for reuse. Clones are made from a template
// that may be hidden, which is why the item is activated explicitly.
template <class Item>
Item& InviteFriendsPageBase::ItemAt(std::vector<std::shared_ptr<Item>>& list, platform::scene::SceneObject& parent,
                                    platform::scene::SceneObject& templ, std::size_t index) {
  while (list.size() <= index) {
    auto item = std::make_shared<Item>();
    item->Bind(templ.cloneInto(parent), m_Sprites);
    list.push_back(std::move(item));
  }
  list[index]->Object()->setActive(true);
  return *list[index];
}

// Hides the templates that ItemAt clones and connects the buttons. Needs Bind first, as it gives
// up without a page, and is meant to run once: it adds listeners, while OnSetData may run any
// number of times.
void InviteFriendsInvitePage::Init() {
  QV_HOOK(this);
  if (m_Page == nullptr) return;
  SetActive(FormWidgets::FindObject(*m_Page, "Progress/Gifts/Gift"), false);
  SetActive(FormWidgets::FindObject(*m_Page, "Tasks/Task"), false);
  Listen(*m_Page, "Code/Copy", [this] { OnCopyClick(); });
  Listen(*m_Page, "Code/Share", [this] { OnShareClick(); });
  m_QuestionTrans = FormWidgets::FindObject(*m_Page, "Code/Question");
  Listen(*m_Page, "Code/Question", [this] { OnQuestionClick(); });
}

void InviteFriendsInvitePage::OnSetData() {
  QV_HOOK(this);
  if (m_Page == nullptr) return;
  const Proto::InviteActivityInfo& invite = m_Info.invite();
  if (ILabelWidget* code = FormWidgets::FindLabel(*m_Page, "Code/Text")) code->SetText(invite.invite_code());
  platform::scene::SceneObject* gifts = FormWidgets::FindObject(*m_Page, "Progress/Gifts");
  platform::scene::SceneObject* gift = FormWidgets::FindObject(*m_Page, "Progress/Gifts/Gift");
  if (gifts != nullptr && gift != nullptr) {
    for (auto& item : m_Gifts) item->Object()->setActive(false);
    const int n = invite.count_tasks_size();
    // Ends as the position of the last reached stage, counted from 1, not as the number of reached
    // stages. Statuses 2, 1, 0, 0 give 2, so the slider stands at 2/4 = 0.5 and the tip names the
    // third task. Statuses 2, 0, 1 give 3, because a later reached stage wins over the gap.
    int progress = 0;
    for (int i = 0; i < n; ++i) {
      const Proto::InviteTask& task = invite.count_tasks(i);
      ItemAt(m_Gifts, *gifts, *gift, static_cast<std::size_t>(i)).SetData(task, i + 1, i == n - 1, m_OnClaimClick);
      if (task.task_status() == 1 || task.task_status() == 2) progress = i + 1;
    }
    if (platform::widgets::Slider* slider = SliderAt(*m_Page, "Progress/Slider"))
      slider->setValueWithoutNotify(n > 0 ? static_cast<float>(progress) / static_cast<float>(n) : 0.0F);
    if (ILabelWidget* tip = FormWidgets::FindLabel(*m_Page, "Progress/Tip")) {
      // Keeps count_tasks(progress) within range, since progress equals n once the last stage is
      // reached. An empty list also has progress equal to n, at 0, and so shows the finished text.
      if (progress < n) {
        const std::array<FormatArg, 2> args{FormatArg(invite.invite_count()), FormatArg(invite.count_tasks(progress).task_name())};
        tip->SetText(Formatted(CountedText::Key("InviteFriendsForm.InviteProgressTip", invite.invite_count()), args));
      } else {
        UIUtility::SetLocalization(*tip, "InviteFriendsForm.InviteProgressFinishTip");
      }
    }
  }
  platform::scene::SceneObject* tasks = FormWidgets::FindObject(*m_Page, "Tasks");
  platform::scene::SceneObject* task = FormWidgets::FindObject(*m_Page, "Tasks/Task");
  if (tasks != nullptr && task != nullptr) {
    for (auto& item : m_Tasks) item->Object()->setActive(false);
    const int n = invite.newbie_tasks_size();
    for (int i = 0; i < n; ++i)
      ItemAt(m_Tasks, *tasks, *task, static_cast<std::size_t>(i)).SetData(invite.newbie_tasks(i), m_OnClaimClick, i == n - 1);
  }
}

void InviteFriendsInvitePage::OnCopyClick() {
  QV_HOOK(this);
  TextUtility::CopyToClipBoard(m_Info.invite().invite_code());
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("InviteFriendsForm.CopyTip"));
  Click(kInvitePage, "copy");
}

void InviteFriendsInvitePage::OnShareClick() {
  QV_HOOK(this);
  const std::string& code = m_Info.invite().invite_code();
  // Until the first answer arrives m_Info is a default message with an empty code. Nothing is
  // opened, shared or counted then.
  if (code.empty()) return;
  const std::array<FormatArg, 1> args{FormatArg(code)};
  const std::string content = Formatted("InviteFriendsForm.CodeContent", args);
  const std::string description = Formatted("InviteFriendsForm.CodeDesc", args);
  // What the link shows in a preview.
  SocialMetaTagParameters preview;
  preview.Title = UILocalization::GetText("InviteFriendsForm.CodeTitle") + "\n" + description;
  preview.Description = description;
  preview.ImageUrl = platform::links::buildLinkSettings().invitePreviewImage;
  LoadingPauseForm::OpenForm();
  // The invitation link; its "code" names the inviter. It is shared as a short link.
  const std::string link = std::string(Constant::Message::DynamicLink_InviteKey) + "?code=" + code + "&platform=" + kPlatformName;
  // The answer may come after the page is gone, so the callback captures the finished text by
  // value and not the page. It closes the loading form before anything else, so that both an empty
  // link, which means failure, and a good one release the screen.
  FirebaseSdkManager::Instance()->CreateDinamicLink(link, preview, [content](const std::string& shortLink) {
    LoadingPauseForm::CloseForm();
    if (shortLink.empty()) {
      UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("InviteFriendsForm.InviteCodeNetWorkErrorTip"));
      return;
    }
    // The short link is appended directly, so any space or line break before it has to be part of
    // the translated text. The achievement report and the toast follow only when the share is
    // reported as successful.
    NativeBridgeComponent::ShareText(content + shortLink, UILocalization::GetText("Share.Title"), [](bool success) {
      if (!success) return;
      WebRequestHelper::Create<ReportAchievementWebRequest>()->ReportSharing(nullptr);
      UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("InviteFriendsForm.ShareSuccessTip"));
    });
  });
  // Counted at the click, whether or not a link is made or the share goes through.
  Click(kInvitePage, "share");
}

void InviteFriendsInvitePage::OnQuestionClick() {
  QV_HOOK(this);
  // Passed on in world coordinates as the centre of the question button. Without a button it stays
  // at zero, which OnQuetionClick takes as "no position" and then leaves the bubble where it is.
  platform::scene::Vec2 at{0.0F, 0.0F};
  if (m_QuestionTrans != nullptr) at = m_QuestionTrans->rect().worldRect().center();
  if (m_OnQuestionClick) m_OnQuestionClick("InviteFriendsForm.InviteHelpTip", at);
  Click(kInvitePage, "event_info");
}

void InviteFriendsGetRewardPage::Init() {
  QV_HOOK(this);
  if (m_Page == nullptr) return;
  SetActive(FormWidgets::FindObject(*m_Page, "Tasks/Task"), false);
  if (platform::scene::SceneObject* field = FormWidgets::FindObject(*m_Page, "Input/Field")) {
    m_Field = field->getComponent<platform::widgets::InputField>();
    if (m_Field != nullptr) {
      // Follows the user's typing. Text set through setTextWithoutNotify does not pass here, which
      // is why CheckInput calls CheckConfirm itself.
      m_Field->onValueChanged.add([this](const std::string&) { CheckConfirm(); }, this);
      m_Field->onSelected.add([] { Click(kNewbiePage, "invitation_code"); }, this);
    }
  }
  Listen(*m_Page, "Input/Confirm", [this] { OnConfirmClick(); });
  m_QuestionTrans = FormWidgets::FindObject(*m_Page, "Input/Question");
  Listen(*m_Page, "Input/Question", [this] { OnQuestionClick(); });
}

void InviteFriendsGetRewardPage::OnSetData() {
  QV_HOOK(this);
  if (m_Page == nullptr) return;
  platform::scene::SceneObject* tasks = FormWidgets::FindObject(*m_Page, "Tasks");
  platform::scene::SceneObject* task = FormWidgets::FindObject(*m_Page, "Tasks/Task");
  if (tasks != nullptr && task != nullptr) {
    for (auto& item : m_Tasks) item->Object()->setActive(false);
    const int n = m_Info.newbie().tasks_size();
    for (int i = 0; i < n; ++i)
      ItemAt(m_Tasks, *tasks, *task, static_cast<std::size_t>(i)).SetData(m_Info.newbie().tasks(i), m_OnClaimClick, i == n - 1);
  }
  // Puts the bound code from the new info into the field. Whatever was there before is replaced,
  // so a code that should be filled in by SetCode has to be set after SetData.
  CheckInput();
  SetActive(FormWidgets::FindObject(*m_Page, "Input/Error"), false);
}

// A read-only field already holds a bound code and is left alone. CheckConfirm is called here as
// well, so the button does not depend on the field announcing the change.
void InviteFriendsGetRewardPage::SetCode(const std::string& code) {
  QV_HOOK(this, code);
  if (m_Field != nullptr && !m_Field->readOnly) m_Field->setText(code);
  CheckConfirm();
}

// The lock is lifted while the text is written and put back only if a code is bound. A bound code
// therefore shows as fixed text with the grey button, and an empty one gives an open field.
void InviteFriendsGetRewardPage::CheckInput() {
  QV_HOOK(this);
  if (m_Field == nullptr) return;
  const std::string& bound = m_Info.newbie().bind_code();
  m_Field->readOnly = false;
  m_Field->setTextWithoutNotify(bound);
  m_Field->readOnly = !bound.empty();
  CheckConfirm();
}

void InviteFriendsGetRewardPage::CheckConfirm() {
  QV_HOOK(this);
  if (m_Page == nullptr) return;
  const bool ready = ConfirmShown();
  SetActive(FormWidgets::FindObject(*m_Page, "Input/Confirm"), ready);
  SetActive(FormWidgets::FindObject(*m_Page, "Input/ConfirmGray"), !ready);
}

// The single test for a code that may be sent, used both to draw the button and to check the
// click. In OnConfirmClick it also guarantees that m_Field is not null when its text is read.
bool InviteFriendsGetRewardPage::ConfirmShown() const {
  QV_HOOK(this);
  return m_Field != nullptr && !m_Field->readOnly && m_Field->text().size() >= kMinCodeLength;
}

void InviteFriendsGetRewardPage::OnConfirmClick() {
  QV_HOOK(this);
  if (!ConfirmShown()) return;
  if (m_OnSetInviteCode)
    m_OnSetInviteCode(m_Field->text(), [this](bool success, const std::string& text) { OnSetCodeResult(success, text); });
  Click(kNewbiePage, "confirm");
}

// The text has two meanings. On failure it is the message to show, and an empty one hides the
// error line, as after the user gives up on a retry. On success it is the code now bound, which
// CheckInput then shows and locks.
void InviteFriendsGetRewardPage::OnSetCodeResult(bool success, const std::string& text) {
  QV_HOOK(this, success, text);
  if (m_Page == nullptr) return;
  if (!success) {
    platform::scene::SceneObject* error = FormWidgets::FindObject(*m_Page, "Input/Error");
    SetActive(error, !text.empty());
    if (ILabelWidget* label = FormWidgets::FindLabel(*m_Page, "Input/Error")) label->SetText(text);
    return;
  }
  m_Info.mutable_newbie()->set_bind_code(text);
  CheckInput();
}

void InviteFriendsGetRewardPage::OnQuestionClick() {
  QV_HOOK(this);
  platform::scene::Vec2 at{0.0F, 0.0F};
  if (m_QuestionTrans != nullptr) at = m_QuestionTrans->rect().worldRect().center();
  if (m_OnQuestionClick) m_OnQuestionClick("InviteFriendsForm.GetRewardHelpTip", at);
  Click(kNewbiePage, "event_info");
}

// ---- the controller ----

std::optional<Proto::SCGetInviteActivityInfoResponse> HomeShareActiveManager::m_GetInviteActivityInfoWebRequestData;

// The info outlives a single manager because it is static, so closing the tab or the form does not
// clear it. After this call InitProgress does nothing until a new answer has been stored.
void HomeShareActiveManager::ResetSession() {
  QV_HOOK();
  m_GetInviteActivityInfoWebRequestData.reset();
}

// Called once per host and before the first Show. Each part of the layout is looked up separately
// and may be absent; the rest still works without it. Each page gets Bind before Init, since Init
// looks its widgets up below the bound object.
void HomeShareActiveManager::Init(platform::scene::SceneObject& root, SpriteLoader* sprites) {
  QV_HOOK(this, root, sprites);
  m_Root = &root;
  m_InviteFriendsTg = FormWidgets::FindObject(root, "Toggles/Invite");
  m_FreeRewardsTg = FormWidgets::FindObject(root, "Toggles/Free");
  if (m_InviteFriendsTg != nullptr) Listen(*m_InviteFriendsTg, "", [this] { OpenInviteFriendsDaysBtnClick(); });
  if (m_FreeRewardsTg != nullptr) Listen(*m_FreeRewardsTg, "", [this] { OpenFreeRewardsDaysBtnClick(); });
  if (platform::scene::SceneObject* tip = FormWidgets::FindObject(root, "Tip")) {
    m_Tip = &tip->getOrAddComponent<ActivityTipPanel>();
    m_Tip->SetBubble("Panel");
    // The text runs the width of the panel inside its margins.
    m_Tip->m_PrefWidth = 540.0F;
  }
  Listen(root, "Tip", [this] {
    if (m_Tip != nullptr) m_Tip->Hide();
  });
  // The tab row stays hidden until InitProgress knows whether there is a second page to switch to.
  SetActive(FormWidgets::FindObject(root, "Toggles"), false);
  SetActive(FormWidgets::FindObject(root, "Tip"), false);
  if (platform::scene::SceneObject* invite = FormWidgets::FindObject(root, "Pages/Content/Invite")) {
    m_InvitePage.Bind(*invite, sprites);
    m_InvitePage.Init();
  }
  if (platform::scene::SceneObject* free = FormWidgets::FindObject(root, "Pages/Content/Free")) {
    m_FreePage.Bind(*free, sprites);
    m_FreePage.Init();
  }
  if (platform::scene::SceneObject* pages = FormWidgets::FindObject(root, "Pages")) {
    m_Pages = &pages->getOrAddComponent<CenterOnChildScrollRect>();
    m_Pages->content.set(FormWidgets::FindObject(root, "Pages/Content"));
    m_Pages->horizontal = true;
    m_Pages->vertical = false;
    // The pager moves the pages itself once a drag ends; a short swipe is enough to turn the page.
    m_Pages->m_Inertia = false;
    m_Pages->SetDragForce(100);
    m_Pages->onCenter = [this](int index) { OnCenter(index); };
    // If the pager cannot be set up it is dropped, and the null checks on m_Pages turn paging into
    // plain bookkeeping of the current index.
    if (!m_Pages->Setup()) m_Pages = nullptr;
  }
}

void HomeShareActiveManager::Show(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // Cleared first so that a code from an earlier Show cannot be used again. The pointer form of
  // any_cast gives null instead of throwing when the data is empty or of another type, and it
  // matches std::string exactly, not a character pointer.
  m_dynamicInviteCode.reset();
  if (const auto* code = std::any_cast<std::string>(&userData)) m_dynamicInviteCode = *code;
  GetTaskProgressData();
}

void HomeShareActiveManager::GetTaskProgressData() {
  QV_HOOK(this);
  // The request can outlast the host. The weak pointer expires with the manager, and every
  // callback tests it before touching a member; a new callback that uses this needs the same test.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  WebRequestHelper::Create<InviteFriendGetInviteActivityWebRequest>()->Request(
      [this, alive](bool ok, const std::shared_ptr<Proto::SCGetInviteActivityInfoResponse>& answer, const std::string&) {
        if (alive.expired()) return;
        if (!ok || answer == nullptr || resultOf(*answer) != 0) {
          // A missing answer and a non-zero result are treated alike. Retrying sends the same
          // request again; declining leaves the pages as they were.
          UIExtension::OpenRetryDialog(
              RestartResult::NetworkError,
              [this, alive] {
                if (!alive.expired()) GetTaskProgressData();
              },
              [] {});
          return;
        }
        m_GetInviteActivityInfoWebRequestData = *answer;
        m_Loaded = true;
        InitProgress();
      },
      !m_GetInviteActivityInfoWebRequestData.has_value());
}

// Draws everything from the shared info, so it serves both a fresh answer and a local change after
// a claim. Does nothing before an answer is held or when Init was never given a root.
void HomeShareActiveManager::InitProgress() {
  QV_HOOK(this);
  if (!m_GetInviteActivityInfoWebRequestData || m_Root == nullptr) return;
  const Proto::SCGetInviteActivityInfoResponse& info = *m_GetInviteActivityInfoWebRequestData;
  const auto question = [this](const std::string& key, platform::scene::Vec2 at) { OnQuetionClick(key, at); };
  const auto claim = [this](const std::string& key, InviteClaimRefresh refresh) { OnClaimClick(key, std::move(refresh)); };
  const auto setCode = [this](const std::string& code, InviteSetCodeResult result) { OnSetInviteCode(code, std::move(result)); };
  m_InvitePage.SetData(info, question, claim, setCode);
  // Both pages and the tabs appear only if there are new-user tasks; otherwise the invite page
  // stands alone under a fixed header. The size is tested as well as the presence, because
  // SendClaim can create an empty newbie message through mutable_newbie.
  if (info.has_newbie() && info.newbie().tasks_size() > 0) {
    SetActive(m_FreePage.Page(), true);
    m_FreePage.SetData(info, question, claim, setCode);
    if (!m_dynamicInviteCode) {
      m_CurrentShowIndex = -1;
      OpenInviteFriendsPage(true, true);
    } else {
      m_CurrentShowIndex = -1;
      OpenFreeRewardsPage(true, true);
      // Follows SetData, whose CheckInput would overwrite the filled-in code. An account that
      // already has a bound code keeps it. The carried code is then dropped, so that the next
      // redraw does not fill it in again.
      if (info.newbie().bind_code().empty()) m_FreePage.SetCode(*m_dynamicInviteCode);
      m_dynamicInviteCode.reset();
    }
  } else {
    m_dynamicInviteCode.reset();
    m_CurrentShowIndex = 0;
    // Has to come before horizontal is switched off, as the pager would no longer move to the
    // invite page afterwards.
    ShowPage(0, true);
    if (m_Pages != nullptr) m_Pages->horizontal = false;
    SetActive(FormWidgets::FindObject(*m_Root, "Header"), true);
    SetActive(FormWidgets::FindObject(*m_Root, "Toggles"), false);
    SetActive(m_FreePage.Page(), false);
    StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::InviteFriendsForm), 0, "");
  }
  // Looks at the two lists of the invite page only; the tasks of the new-user page do not count.
  // The red dot is removed here when nothing is left to claim, but never set.
  bool claimable = false;
  for (const auto* list : {&info.invite().count_tasks(), &info.invite().newbie_tasks()})
    for (const auto& task : *list) claimable = claimable || task.task_status() == 1;
  if (!claimable)
    if (RedDotComponent* dots = GameEntry::RedDotSystem()) dots->RemoveRedDot(RedDotType::Invite, -1);
}

// The index is stored before the pager moves, so that when the pager reports this page as centred,
// OnCenter sees nothing new and stops instead of opening it a second time.
void HomeShareActiveManager::ShowPage(int index, bool force) {
  QV_HOOK(this, index, force);
  m_CurrentShowIndex = index;
  if (m_Pages != nullptr) m_Pages->MoveToIndex(index, force);
}

void HomeShareActiveManager::MarkTabs(bool invite) {
  QV_HOOK(this, invite);
  if (m_InviteFriendsTg != nullptr) SetActive(FormWidgets::FindObject(*m_InviteFriendsTg, "On"), invite);
  if (m_FreeRewardsTg != nullptr) SetActive(FormWidgets::FindObject(*m_FreeRewardsTg, "On"), !invite);
}

void HomeShareActiveManager::OpenInviteFriendsPage(bool force, bool statistic) {
  QV_HOOK(this, force, statistic);
  // Scrolling first: the pager moves only along an axis it scrolls.
  if (m_Pages != nullptr) m_Pages->horizontal = true;
  ShowPage(0, force);
  SetActive(FormWidgets::FindObject(*m_Root, "Header"), false);
  SetActive(FormWidgets::FindObject(*m_Root, "Toggles"), true);
  MarkTabs(true);
  if (statistic) StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::InviteFriendsForm), 0, "");
}

void HomeShareActiveManager::OpenFreeRewardsPage(bool force, bool statistic) {
  QV_HOOK(this, force, statistic);
  // Scrolling first: the pager moves only along an axis it scrolls.
  if (m_Pages != nullptr) m_Pages->horizontal = true;
  ShowPage(1, force);
  SetActive(FormWidgets::FindObject(*m_Root, "Header"), false);
  SetActive(FormWidgets::FindObject(*m_Root, "Toggles"), true);
  MarkTabs(false);
  if (statistic) StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::InviteFriendsForm), 1, "");
}

void HomeShareActiveManager::OpenInviteFriendsDaysBtnClick() {
  QV_HOOK(this);
  // A click is counted only when the user comes from the other page. Tapping the tab of the page
  // already open still logs a view but no click.
  if (m_CurrentShowIndex == 1) Click(kNewbiePage, "invite");
  OpenInviteFriendsPage(false, true);
}

void HomeShareActiveManager::OpenFreeRewardsDaysBtnClick() {
  QV_HOOK(this);
  if (m_CurrentShowIndex == 0) Click(kInvitePage, "newbie");
  OpenFreeRewardsPage(false, true);
}

// A finished swipe takes the same path as a tap on the tab, so the marks, the click and the view
// are handled alike. The early return filters out pages the code moved to by itself.
void HomeShareActiveManager::OnCenter(int index) {
  QV_HOOK(this, index);
  if (index == m_CurrentShowIndex) return;
  if (index == 1) {
    OpenFreeRewardsDaysBtnClick();
  } else {
    OpenInviteFriendsDaysBtnClick();
  }
}

void HomeShareActiveManager::OnSetInviteCode(const std::string& code, InviteSetCodeResult onResult) {
  QV_HOOK(this, code, onResult);
  // Callback and code are kept in members so that SendSetCode can be run again by the retry dialog
  // without arguments.
  m_OnSetCodeSuccess = std::move(onResult);
  m_CurrentInviteCode = code;
  // The user's own code is refused here without a request. The comparison is exact, and it is
  // skipped while no info is held, which leaves the decision to the server.
  if (m_GetInviteActivityInfoWebRequestData && code == m_GetInviteActivityInfoWebRequestData->invite().invite_code()) {
    if (m_OnSetCodeSuccess) m_OnSetCodeSuccess(false, UILocalization::GetText("InviteFriendsForm.InviteCodeIsYourselfTip"));
    return;
  }
  SendSetCode();
}

void HomeShareActiveManager::SendSetCode() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  WebRequestHelper::Create<InviteFriendSetInviteCodeWebRequest>()->Request(
      [this, alive](bool ok, const std::shared_ptr<Proto::SCSetInviteCodeResponse>& answer, const std::string&) {
        if (alive.expired()) return;
        if (!ok || answer == nullptr) {
          UIExtension::OpenRetryDialog(
              RestartResult::NetworkError,
              [this, alive] {
                if (!alive.expired()) SendSetCode();
              },
              [this, alive] {
                // Giving up still has to answer the page; the empty text tells it to show no error
                // message.
                if (!alive.expired() && m_OnSetCodeSuccess) m_OnSetCodeSuccess(false, "");
              });
          return;
        }
        if (resultOf(*answer) != 0) {
          if (m_OnSetCodeSuccess) m_OnSetCodeSuccess(false, UILocalization::GetText("InviteFriendsForm.NotFindCodeError"));
          return;
        }
        // The page is told first, so the field is already locked when the rewards form opens over
        // it. Without a reward no form opens and the info is not fetched again.
        if (m_OnSetCodeSuccess) m_OnSetCodeSuccess(true, m_CurrentInviteCode);
        if (answer->task_reward_diamond() > 0) {
          std::vector<RewardItemParams*> rewards{RewardItemParams::Create(1002, answer->task_reward_diamond())};
          CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), [this, alive] {
            if (!alive.expired()) GetTaskProgressData();
          }, true));
        }
      },
      m_CurrentInviteCode);
}

void HomeShareActiveManager::OnClaimClick(const std::string& taskKey, InviteClaimRefresh onRefresh) {
  QV_HOOK(this, taskKey, onRefresh);
  if (onRefresh) m_AnRewardOverCallback = std::move(onRefresh);
  // Kept in a member so that a retry in SendClaim asks for the same task.
  m_CurrentTaskKey = taskKey;
  SendClaim();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test: new_user_read_chapter_5 is counted under the new-user page, invite_user_login_3 under
  // the invite page.
  Click(taskKey.rfind("new_user_read_chapter", 0) == 0 ? kNewbiePage : kInvitePage, taskKey);
}

void HomeShareActiveManager::SendClaim() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  WebRequestHelper::Create<InviteFriendGetInviteRewardsWebRequest>()->Request(
      [this, alive](bool ok, const std::shared_ptr<Proto::SCReceiveInviteRewardResponse>& answer, const std::string&) {
        if (alive.expired()) return;
        if (!ok || answer == nullptr || resultOf(*answer) != 0) {
          UIExtension::OpenRetryDialog(
              RestartResult::NetworkError,
              [this, alive] {
                if (!alive.expired()) SendClaim();
              },
              [] {});
          return;
        }
        const int status = answer->task_status();
        const int diamonds = answer->task_reward_diamond();
        // Copied, because m_CurrentTaskKey may name another task by the time the rewards form
        // calls back.
        const std::string key = m_CurrentTaskKey;
        std::vector<RewardItemParams*> rewards{RewardItemParams::Create(1002, diamonds)};
        CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), [this, alive, status, diamonds, key] {
          if (alive.expired()) return;
          // The clicked row changes first, then the shared info, then InitProgress redraws from
          // that info. Without the middle step the redraw would bring back the old claimable
          // state.
          if (m_AnRewardOverCallback) m_AnRewardOverCallback(status, diamonds);
          // The shared info takes the new state, so that both pages and the red dot follow it.
          if (m_GetInviteActivityInfoWebRequestData) {
            auto& info = *m_GetInviteActivityInfoWebRequestData;
            // The key alone does not say which list the task is in, so all three are searched.
            for (auto* list : {info.mutable_invite()->mutable_count_tasks(), info.mutable_invite()->mutable_newbie_tasks(),
                               info.mutable_newbie()->mutable_tasks()})
              for (auto& task : *list)
                if (task.task_key() == key) task.set_task_status(status);
          }
          InitProgress();
        }, true));
      },
      m_CurrentTaskKey);
}

void HomeShareActiveManager::OnQuetionClick(const std::string& key, platform::scene::Vec2 position) {
  QV_HOOK(this, key, position);
  if (m_Root == nullptr || m_Tip == nullptr) return;
  // The text first: it sizes the bubble, which is then placed.
  m_Tip->Show(key);
  platform::scene::SceneObject* tip = m_Tip->Rect();
  platform::scene::SceneObject* panel = m_Tip->Bubble();
  // Compares the squared length with 1e-10, so a point within 0.00001 of the origin counts as not
  // given and the bubble keeps its place.
  if (panel != nullptr && position.x * position.x + position.y * position.y >= 1e-10F) {
    // The panel hangs from the button's point (its top right corner there), inside the page.
    const platform::scene::Rect area = tip->rect().worldRect();
    const platform::scene::Rect box = panel->rect().worldRect();
    const float local = panel->rect().rect().width;
    // World units per local unit of the panel. A panel 600 wide locally and 300 wide in the world
    // gives 0.5. If either width is zero, 1 avoids a division by zero here and below.
    const float scale = local > 0.0F && box.width > 0.0F ? box.width / local : 1.0F;
    // Keeps the right edge far enough in for the whole panel to fit. With an area from 0 to 1000
    // and a panel 300 wide, a button at 200 gives 300, so the left edge sits at 0, while one at
    // 950 stays at 950. The inner max covers a panel wider than the area, as std::clamp requires
    // the upper bound not to lie below the lower one.
    const float right = std::clamp(position.x, area.x + box.width, std::max(area.x + box.width, area.xMax()));
    const float top = std::clamp(position.y, area.y + box.height, std::max(area.y + box.height, area.yMax()));
    const platform::scene::Vec2 centre = box.center();
    // Wanted centre minus present centre, turned into local units. With right 950, width 300,
    // centre 500 and scale 0.5 this is (950 - 150 - 500) / 0.5 = 600. Adding the difference makes
    // the result independent of how the panel is anchored.
    panel->rect().anchoredPosition.x += (right - box.width / 2 - centre.x) / scale;
    panel->rect().anchoredPosition.y += (top - box.height / 2 - centre.y) / scale;
  }
}

// ---- the share tab ----

void HomeSharePage::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnInit(userData);
  // Without a "Share" child the manager never gets a root. Show then still fetches the info, but
  // InitProgress draws nothing.
  if (platform::scene::SceneObject* share = object().find("Share")) m_Manager.Init(*share, GetSpriteLoader());
}

void HomeSharePage::OnShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnShow(userData);
  m_Manager.Show(userData);
}

// Starts over with the new user data, so a code handed to a tab that is already open is picked up
// and the info is fetched again.
void HomeSharePage::ReShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  m_Manager.Show(userData);
}

// ---- the form ----

void InviteFriendsForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<InviteFriendsForm>(TypeName);
}

std::optional<int> InviteFriendsForm::Open() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::InviteFriendsForm);
}

// The code travels as a std::string inside the user data, the exact type that
// HomeShareActiveManager::Show looks for; wrapped as another type it would be ignored without
// notice.
std::optional<int> InviteFriendsForm::Open(const std::string& code) {
  QV_HOOK(code);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::InviteFriendsForm, platform::UserData(code));
}

void InviteFriendsForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  if (platform::scene::SceneObject* share = FormWidgets::FindObject(object(), "Share")) m_Manager.Init(*share, GetSpriteLoader());
}

// Each opening fetches the info again, while the widgets set up in OnInit are kept.
void InviteFriendsForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  m_Manager.Show(userData);
}

}  // namespace Quorvel
