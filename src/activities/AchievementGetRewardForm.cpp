/*
 * Shows the levels of one achievement group as a strip of toggles above a detail panel, and claims
 * their rewards. Opening first draws a placeholder from the local table and then requests the
 * detail; the reply is held in m_SCGetAchievementsByGroupID, which the panel, the strip and the
 * claim read. Selections run from a level's toggle through OnItemClick, which sets m_CurrentIndex,
 * into ShowAchievementData. A claim goes to the server, through the reward popup where there is an
 * amount, then clears the level's flag in the held reply, plays a sweep, redraws, and fires an
 * event for listeners.
 */
#include "activities/AchievementGetRewardForm.h"

#include "services/AccountKit.h"
#include "services/CommonRewardsForm.h"
#include "activities/AchievementComponent.h"
#include "activities/CheckInViewKit.h"
#include "net/AchievementsWebRequests.h"
#include "ui/GoodsExtension.h"
#include "services/StatisticsSDKManager.h"
#include "shell/ColorUtility.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/ParticleEffect.h"
#include "ui/SoundExtension.h"
#include "ui/TextUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>

namespace Quorvel {

namespace {

namespace tw = platform::tween;

// These two feed the scroll offset in ShowPanelData: the strip moves once the selected level's
// right edge passes the reference width. The fourth level ends at 4 * 180 = 720 and stays put, the
// fifth ends at 900 and scrolls.
constexpr float kLevelWidth = 180.0F;
constexpr float kReferenceWidth = 750.0F;

// Null when there is no application or no session. Callers then leave the animation out: the red
// dot still shows but does not move, and a claim gets no sweep and so no redraw at its end.
tw::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}


}  // namespace

// ---- one level of the strip ------------------------------------------------------------------

const platform::scene::Color AchievementGetRewardProgressItem::m_OnColor =
    ColorUtility::HexToColor("FF9ABAFF").value_or(platform::scene::Color{1, 1, 1, 1});

// Level objects are reused between openings and Init calls this each time, so m_Bound keeps the
// lookups and, above all, the toggle listener to a single run. A second listener would report each
// click twice.
void AchievementGetRewardProgressItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  platform::scene::SceneObject& root = object();
  m_LineImage = FormWidgets::FindObject(root, "Line");
  mRedpointRectTrans = FormWidgets::FindObject(root, "RedPoint");
  if (platform::scene::SceneObject* badge = FormWidgets::FindObject(root, "Badge"))
    m_AchievementItem = &badge->getOrAddComponent<AchievementItem>();
  m_Toggle = root.getComponent<platform::widgets::Toggle>();
  if (m_Toggle != nullptr) m_Toggle->onValueChanged.add([this](bool on) { OnValueChanged(on); }, this);
}

bool AchievementGetRewardProgressItem::IsOn() const {
  QV_HOOK(this);
  return m_Toggle != nullptr && m_Toggle->isOn();
}

// Serves both the placeholder and the real strip. An empty onClick makes the toggle
// non-interactable, which is how placeholder levels ignore taps until the reply brings a second
// Init with a callback. The fields are stored before InitUI because InitUI draws from them.
void AchievementGetRewardProgressItem::Init(int index, int groupId, int achievementId, float progress, bool canDraw,
                                            platform::widgets::ToggleGroup* toggleGroup, std::function<void(int)> onClick) {
  QV_HOOK(this, index, groupId, achievementId, progress, canDraw, toggleGroup, onClick);
  Bind();
  m_Index = index;
  m_GroupId = groupId;
  m_Id = achievementId;
  m_Progress = progress;
  m_CanDraw = canDraw;
  m_OnItemClick = std::move(onClick);
  // The first level has no level before it to be joined to, so its line is hidden.
  if (m_LineImage != nullptr) m_LineImage->setActive(index != 0);
  if (IImageWidget* line = FormWidgets::ImageOf(m_LineImage)) line->SetSprite(progress >= 1 ? mGetPointSp : mUnGetPointSp);
  if (m_Toggle != nullptr) {
    m_Toggle->setGroup(toggleGroup);
    m_Toggle->setInteractable(static_cast<bool>(m_OnItemClick));
  }
  InitUI();
}

void AchievementGetRewardProgressItem::InitUI() {
  QV_HOOK(this);
  if (IImageWidget* line = FormWidgets::ImageOf(m_LineImage))
    line->SetColor(m_Progress >= 1 ? m_OnColor : platform::scene::Color{1, 1, 1, 1});
  if (m_AchievementItem != nullptr) m_AchievementItem->SetData(m_GroupId, m_Id, m_Progress < 1, false);
  CheckReadPoint();
}

// The dot marks a level that can be claimed but is not the selected one. It is rebuilt from
// scratch on each call, so it can be called whenever selection, progress or the claim flag may
// have changed.
void AchievementGetRewardProgressItem::CheckReadPoint() {
  QV_HOOK(this);
  platform::scene::SceneObject* dot = mRedpointRectTrans;
  if (dot == nullptr) return;
  // The bob below loops without end. Killing it by the same target it was given, the dot's rect,
  // keeps a second call from stacking another bob on top or leaving one running on a hidden dot.
  if (tw::TweenManager* tweens = Tweens()) tweens->kill(&dot->rect());
  dot->setActive(false);
  if (IsOn() || !m_CanDraw) return;
  dot->setActive(true);
  // The start is set again because a killed bob can leave the dot at any height. From here it
  // swings between y 44 and y 54, 0.8 seconds each way.
  dot->rect().anchoredPosition = {44, 44};
  if (tw::TweenManager* tweens = Tweens()) {
    auto bob = tw::anchorPosYTo(*tweens, *dot, 54, 0.8);
    bob->setLoops(-1, tw::LoopType::Yoyo).setTarget(&dot->rect());
    tw::bindToObject(*dot, bob);
  }
}

// The dot is checked for switching off as well as on: a claimable level that loses the selection
// gets its dot back, and one that gains it loses the dot.
void AchievementGetRewardProgressItem::OnValueChanged(bool on) {
  QV_HOOK(this, on);
  if (on && m_OnItemClick) m_OnItemClick(m_Index);
  CheckReadPoint();
}

void AchievementGetRewardProgressItem::SetSelect() {
  QV_HOOK(this);
  if (m_Toggle == nullptr) return;
  // A toggle can still be on from an earlier selection, for instance when the strip is filled
  // again after a claim. Handling that case by a direct call makes the panel redraw anyway. The
  // test comes before setIsOn so that a toggle turned on only now is not handled twice.
  if (m_Toggle->isOn()) OnValueChanged(true);
  m_Toggle->setIsOn(true);
}

void AchievementGetRewardProgressItem::UpdateData(float progress, bool canDraw) {
  QV_HOOK(this, progress, canDraw);
  // The comparison is with the last progress drawn, not the last one passed in, so small steps add
  // up: from 0.500, a call with 0.506 is skipped, and a following 0.512 is drawn because it
  // differs by 0.012. A change of the claim flag is drawn whatever the progress.
  if (std::abs(progress - m_Progress) < 0.01F && canDraw == m_CanDraw) return;
  m_Progress = progress;
  m_CanDraw = canDraw;
  InitUI();
}

// ---- the reward of a level -------------------------------------------------------------------

void AchievementRewardItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  iconImg = FormWidgets::FindObject(object(), "Icon");
  numTxt = FormWidgets::FindObject(object(), "Num");
}

// Coin types other than the two tested here keep the default icon path. A count of 5 is written as
// "x5".
void AchievementRewardItem::Init(int coinType, int count) {
  QV_HOOK(this, coinType, count);
  Bind();
  std::string path = mStarIconAssetsPath;
  if (coinType == 1002) path = "Assets/GameMain/Sprites/Home/Achievement/icon_diamond.png";
  else if (coinType == 1003) path = "Assets/GameMain/Sprites/Home/Achievement/icon_ticket.png";
  if (IImageWidget* icon = FormWidgets::ImageOf(iconImg)) icon->SetSprite(path);
  if (ILabelWidget* num = FormWidgets::LabelOf(numTxt)) num->SetText("x" + std::to_string(count));
}

// ---- the form --------------------------------------------------------------------------------

AchievementGetRewardForm::~AchievementGetRewardForm() { *m_Alive = false; }

void AchievementGetRewardForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<AchievementGetRewardForm>(TypeName);
}

std::optional<int> AchievementGetRewardForm::Open(int groupId, int currentAchievementId) {
  QV_HOOK(groupId, currentAchievementId);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AchievementGetRewardForm,
                                 platform::UserData(AchievementGetRewardFormParams{groupId, currentAchievementId}));
}

void AchievementGetRewardForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // Held as a member so that OnClose can remove a pending claim. The detail request is created
  // anew for each call instead and relies on the checks in its reply.
  m_DrawAchievementWebRequest = std::make_unique<DrawAchievementWebRequest>();
  platform::scene::SceneObject& root = object();
  if (platform::scene::SceneObject* badge = FormWidgets::FindObject(root, "Panel/Badge"))
    m_AchievementItem = &badge->getOrAddComponent<AchievementItem>();
  m_CurrentTitleText = FormWidgets::FindObject(root, "Panel/Title");
  m_CurrentDescText = FormWidgets::FindObject(root, "Panel/Desc");
  m_CurrentRomanText = FormWidgets::FindObject(root, "Panel/Roman");
  mProgressText = FormWidgets::FindObject(root, "Panel/Progress");
  m_CurrentRewardsContent = FormWidgets::FindObject(root, "Panel/RewardArea/Rewards");
  m_RewardItemTemplate = FormWidgets::FindObject(root, "Panel/RewardArea/Rewards/RewardTemplate");
  m_LevelsContentRect = FormWidgets::FindObject(root, "Panel/Levels/Content");
  if (m_LevelsContentRect != nullptr) {
    m_LevelsToggleGroup = m_LevelsContentRect->getComponent<platform::widgets::ToggleGroup>();
    mHorizontalLayoutGroup = m_LevelsContentRect->getComponent<platform::layout::HorizontalLayoutGroup>();
  }
  m_ProgressItemTemplate = FormWidgets::FindObject(root, "Panel/Levels/LevelTemplate");
  m_ProgressSlider = FormWidgets::FindObject(root, "Panel/Slider");
  m_ProgressSliderLText = FormWidgets::FindObject(root, "Panel/SliderL");
  m_ProgressSliderRText = FormWidgets::FindObject(root, "Panel/SliderR");
  m_GetRewardButton = FormWidgets::FindObject(root, "Panel/Claim");
  mGrayBtnObj = FormWidgets::FindObject(root, "Panel/GrayClaim");
  mRecivedObj = FormWidgets::FindObject(root, "Panel/Received");
  m_PrevButton = FormWidgets::FindObject(root, "Panel/Prev");
  m_NextButton = FormWidgets::FindObject(root, "Panel/Next");
  m_CenterCongratObj = FormWidgets::FindObject(root, "Panel/Congrat");
  mMarqueeRect = FormWidgets::FindObject(root, "Panel/Marquee");
  // LevelItem clones the level template and activates the clones, so the template itself stays
  // hidden. The reward template is not cloned: ShowRewardData fills and shows this very object.
  checkin::Show(m_ProgressItemTemplate, false);
  checkin::Show(m_RewardItemTemplate, false);
  account::OnTap(root, "Panel/Close", [this] { Close(); });
  if (m_GetRewardButton != nullptr) account::OnTap(*m_GetRewardButton, "", [this] { OnClaimClick(); });
  if (m_PrevButton != nullptr) account::OnTap(*m_PrevButton, "", [this] { OnPrevClick(); });
  if (m_NextButton != nullptr) account::OnTap(*m_NextButton, "", [this] { OnNextClick(); });
  if (m_NextButton != nullptr) m_NextButton->rect().localRotation = 180;
  m_ParticleSystem = ParticleEffect::Main(root.find("Panel/Particles"));
}

void AchievementGetRewardForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  QV_HOOK(this, uiGroupDepth, depthInUIGroup);
  GuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  // The celebration draws just above the form.
  if (m_ParticleSystem == nullptr) return;
  const int order = uiGroupDepth * GuiGroupHelper::DepthFactor + depthInUIGroup * GuiForm::DepthFactor + GetOriginalDepth() + 1;
  m_ParticleSystem->object().getOrAddComponent<platform::scene::Renderer>().sortingOrder = order;
  for (platform::scene::Renderer* renderer : m_ParticleSystem->object().getComponentsInChildren<platform::scene::Renderer>(true))
    renderer->sortingOrder = order;
}

// The parent of the rewards content, so that hiding it takes the whole area away and not only the
// reward inside it.
platform::scene::SceneObject* AchievementGetRewardForm::RewardArea() const {
  QV_HOOK(this);
  return m_CurrentRewardsContent != nullptr ? m_CurrentRewardsContent->parent() : nullptr;
}

platform::scene::SceneObject* AchievementGetRewardForm::LevelStrip() const {
  QV_HOOK(this);
  return m_LevelsContentRect != nullptr ? m_LevelsContentRect->parent() : nullptr;
}

// fewLevels is true for no level or one. Putting x back to 0 also undoes the scroll offset that
// ShowPanelData may have left for an earlier selection, so this has to run before that offset is
// set.
void AchievementGetRewardForm::SetLeftMargin(bool fewLevels) {
  QV_HOOK(this, fewLevels);
  // A lone level stands in the middle of the strip; more start at its left edge.
  if (mHorizontalLayoutGroup != nullptr) mHorizontalLayoutGroup->padding.left = fewLevels ? 250 : 0;
  if (m_LevelsContentRect != nullptr) m_LevelsContentRect->rect().anchoredPosition.x = 0.0F;
}

// Progress may lie outside 0 to 1; the clamp keeps the fill within the bar, so 1.3 draws the same
// full bar as 1.
void AchievementGetRewardForm::SetSliderValue(float value) {
  QV_HOOK(this, value);
  if (m_ProgressSlider == nullptr || m_ProgressSlider->childCount() == 0) return;
  // The fill is the slider's first child and spans from its left edge to the value.
  m_ProgressSlider->child(0).rect().anchorMax.x = std::clamp(value, 0.0F, 1.0F);
}

// The list index equals the level index: LevelItem returns null only when the content or the
// template is missing, and then it does so for every level, so the list is either complete or
// empty. Before the strip is built, or for an index out of range, the result is null.
AchievementGetRewardProgressItem* AchievementGetRewardForm::LevelAt(int index) const {
  QV_HOOK(this, index);
  if (index < 0 || index >= static_cast<int>(m_ProgressItemList.size())) return nullptr;
  return m_ProgressItemList[static_cast<std::size_t>(index)];
}

void AchievementGetRewardForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // Numbers this showing of the form. A reward popup opened during an earlier showing compares it
  // to learn that the form has since been opened again, perhaps for another group.
  ++m_Opening;
  // Forgetting which levels were celebrated lets each claimable level celebrate once more in this
  // opening.
  m_ShowEffectIndexList.clear();
  m_CelebrationCount = 0;
  m_SCGetAchievementsByGroupID.reset();
  // The cast gives null for user data of another type or none, and the form then runs with default
  // parameters.
  const auto* params = std::any_cast<AchievementGetRewardFormParams>(&userData);
  m_Params = params != nullptr ? *params : AchievementGetRewardFormParams{};
  // The panel is cleared before the request goes out, so that whatever the reply draws is not
  // wiped by the placeholder.
  ShowPlaceholder();
  RequestDetail();
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::AchievementGetRewardForm), 0);
}

void AchievementGetRewardForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Ends a running sweep, whose completion would otherwise redraw the panel.
  if (m_Sweep) m_Sweep->kill();
  m_Sweep.reset();
  if (m_AchievementItem != nullptr) m_AchievementItem->Release();
  if (m_DrawAchievementWebRequest) m_DrawAchievementWebRequest->RemoveRequest();
  GuiForm::OnClose(isShutdown, userData);
}

// Reuses the child at this index and clones the template only when there are too few. With 3
// children and 5 levels, indices 0 to 2 are reused and 3 and 4 are cloned, so the strip grows to
// the largest count seen and does not shrink. Callers go up from 0 so that the missing children
// are made in turn.
AchievementGetRewardProgressItem* AchievementGetRewardForm::LevelItem(std::size_t index) {
  QV_HOOK(this, index);
  platform::scene::SceneObject* content = m_LevelsContentRect;
  platform::scene::SceneObject* level = m_ProgressItemTemplate;
  if (content == nullptr || level == nullptr) return nullptr;
  platform::scene::SceneObject& child = index < content->childCount() ? content->child(index) : level->cloneInto(*content);
  child.setActive(true);
  return &child.getOrAddComponent<AchievementGetRewardProgressItem>();
}

// Prepares the strip from the local table with zero progress and no click callback, then hides the
// strip and the parts that depend on the reply. ShowLevels later shows the strip and fills the
// same level objects with real values.
void AchievementGetRewardForm::ShowPlaceholder() {
  QV_HOOK(this);
  checkin::Show(m_CenterCongratObj, false);
  if (m_ParticleSystem != nullptr) ParticleEffect::Stop(&m_ParticleSystem->object());
  m_ProgressItemList.clear();
  AchievementComponent* achievements = GameEntry::Achievement();
  if (platform::scene::SceneObject* content = m_LevelsContentRect) {
    // An earlier group may have had more levels. All children are switched off first and LevelItem
    // switches on just those in use, so the surplus ones stay hidden.
    for (std::size_t i = 0; i < content->childCount(); ++i) content->child(i).setActive(false);
    const auto levels = achievements != nullptr ? achievements->GetAchievementGroupChildsByGroupId(m_Params.GroupId)
                                                : std::vector<const DRAchievementTarget*>{};
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (auto* item = LevelItem(i)) {
        item->Init(static_cast<int>(i), m_Params.GroupId, levels[i]->Id(), 0, false, m_LevelsToggleGroup, nullptr);
        m_ProgressItemList.push_back(item);
      }
    SetLeftMargin(levels.size() < 2);
  }
  for (platform::scene::SceneObject* part : {m_PrevButton, m_NextButton, m_ProgressSliderLText, m_ProgressSliderRText,
                                             m_AchievementItem != nullptr ? &m_AchievementItem->object() : nullptr,
                                             RewardArea(), mMarqueeRect, LevelStrip(), m_GetRewardButton, mGrayBtnObj,
                                             mRecivedObj})
    checkin::Show(part, false);
  SetSliderValue(0);
}

void AchievementGetRewardForm::RequestDetail() {
  QV_HOOK(this);
  // The reply may come after the form is destroyed; the weak handle is tested before anything is
  // called through this.
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetSingleAchievementGroupWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetAchievementsByGroupID>& reply, const std::string&) {
        if (!alive.expired()) OnDetailReply(success, reply);
      },
      m_Params.GroupId);
}

// Neither callback is tested before it is called, so both must hold a function; pass one that does
// nothing where no action is wanted.
void OpenAchievementsNetworkDialog(std::function<void()> onRetry, std::function<void()> onCancel) {
  QV_HOOK(onRetry, onCancel);
  DialogParams dialog;
  dialog.SetTitle(UILocalization::GetString("Dialog.NullTitle"));
  dialog.SetMessage(UILocalization::GetString("Dialog.NetworkErrorContent"));
  dialog.Alignment = TextAnchor::MiddleCenter;
  dialog.SetConfirmText(UILocalization::GetString("DialogConfirm.Retry"));
  dialog.SetCancelText(UILocalization::GetString("Dialog.CancelButton"));
  dialog.OnClickConfirm = DialogAction([retry = std::move(onRetry)](const platform::UserData&) { retry(); });
  dialog.OnClickCancel = DialogAction([cancel = std::move(onCancel)](const platform::UserData&) { cancel(); });
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
}

// The dialog can outlast the form, so both answers check that the form still exists and is open.
// Cancelling closes the form when its detail could not be loaded, as there is nothing to show, but
// leaves it open after a failed claim, where the panel is still usable.
void AchievementGetRewardForm::ShowNetworkDialog(std::function<void()> retry, bool closeOnCancel) {
  QV_HOOK(this, retry, closeOnCancel);
  std::weak_ptr<bool> alive = m_Alive;
  OpenAchievementsNetworkDialog(
      [this, alive, retry] {
        if (!alive.expired() && !IsClosed()) retry();
      },
      [this, alive, closeOnCancel] {
        if (closeOnCancel && !alive.expired() && !IsClosed()) Close();
      });
}

void AchievementGetRewardForm::OnDetailReply(bool success, const std::shared_ptr<Proto::SCGetAchievementsByGroupID>& reply) {
  QV_HOOK(this, success, reply);
  if (IsClosed()) return;
  if (!success || reply == nullptr || resultOf(*reply) != 0) {
    ShowNetworkDialog([this] { RequestDetail(); }, true);
    return;
  }
  // Stored as a copy, because a claim later changes can_draw in it and the message handed to the
  // callback is shared.
  m_SCGetAchievementsByGroupID = *reply;
  ShowPanelData();
}

// Redraws everything from the held reply: after it arrives and again when the sweep of a claim
// ends. The second run is what moves the selection on to the next claimable level.
void AchievementGetRewardForm::ShowPanelData() {
  QV_HOOK(this);
  if (!m_SCGetAchievementsByGroupID) return;
  const auto& levels = m_SCGetAchievementsByGroupID->achievements();
  m_CurrentOutIndex = 0;
  m_AchievementIndex = 0;
  int done = 0;
  // done is the position of the last reached level, not a count of reached ones. With progress 1,
  // 1 and 0.4, m_AchievementIndex becomes 1 and done 2, written as (2/3) with the 2 coloured. With
  // none reached, done stays 0 and the text is plain.
  for (int i = 0; i < levels.size(); ++i) {
    if (levels[i].achieve_id() == m_Params.CurrentAchievementId) m_CurrentOutIndex = i;
    if (levels[i].progress() >= 1) {
      m_AchievementIndex = i;
      done = i + 1;
    }
  }
  m_AchievementCount = levels.size();
  checkin::Write(mProgressText,
          done == 0 ? "(" + std::to_string(done) + "/" + std::to_string(m_AchievementCount) + ")"
                    : "(<color=#F8588C>" + std::to_string(done) + "/</color>" + std::to_string(m_AchievementCount) + ")");
  // Must precede the selection below, which looks its level up in the list filled here. The level
  // count is already set above because drawing the selected level needs it for the next button.
  ShowLevels();
  if (levels.empty()) return;
  // The first claimable level wins; without one, the level the form was opened for is selected, or
  // the first if that id is not in the reply.
  int selected = m_CurrentOutIndex;
  for (int i = 0; i < levels.size(); ++i)
    if (levels[i].can_draw() == 1) {
      selected = i;
      break;
    }
  if (AchievementGetRewardProgressItem* item = LevelAt(selected)) item->SetSelect();
  // For the fifth level, selected is 4 and overflow is 5 * 180 - 750 = 150, so the content moves
  // to x = -214. For the third, overflow is -210 and x stays 0. A lone level keeps its centred
  // place.
  const float overflow = static_cast<float>(selected + 1) * kLevelWidth - kReferenceWidth;
  if (platform::scene::SceneObject* content = m_LevelsContentRect; content != nullptr && levels.size() >= 2)
    content->rect().anchoredPosition.x = overflow > 0 ? -64.0F - overflow : 0.0F;
}

void AchievementGetRewardForm::ShowLevels() {
  QV_HOOK(this);
  if (!m_SCGetAchievementsByGroupID) return;
  const auto& levels = m_SCGetAchievementsByGroupID->achievements();
  checkin::Show(LevelStrip(), true);
  m_ProgressItemList.clear();
  if (platform::scene::SceneObject* content = m_LevelsContentRect) {
    for (std::size_t i = 0; i < content->childCount(); ++i) content->child(i).setActive(false);
    SetLeftMargin(levels.size() < 2);
  }
  for (int i = 0; i < levels.size(); ++i)
    if (auto* item = LevelItem(static_cast<std::size_t>(i))) {
      item->Init(i, m_Params.GroupId, levels[i].achieve_id(), levels[i].progress(), levels[i].can_draw() == 1,
                 m_LevelsToggleGroup, [this](int index) { OnItemClick(index); });
      m_ProgressItemList.push_back(item);
    }
}

void AchievementGetRewardForm::OnItemClick(int index) {
  QV_HOOK(this, index);
  // Previous, next and claim all act on this index, so it is set before the panel is drawn.
  m_CurrentIndex = index;
  ShowAchievementData(index, false);
}

// Draws one level of the held reply and does nothing for an index outside it or before a reply.
// Only OnClickClaim asks for the sweep; the redraw at the sweep's end comes back here without it,
// so the two do not chase each other.
void AchievementGetRewardForm::ShowAchievementData(int index, bool withSweep) {
  QV_HOOK(this, index, withSweep);
  if (!m_SCGetAchievementsByGroupID || index < 0 || index >= m_SCGetAchievementsByGroupID->achievements_size()) return;
  const Proto::AchievementDetail& level = m_SCGetAchievementsByGroupID->achievements(index);
  // A sweep still running from a claim would redraw the panel on completion and pull the selection
  // away from the level the player has just chosen.
  if (m_Sweep) m_Sweep->kill();
  m_Sweep.reset();
  AchievementComponent* achievements = GameEntry::Achievement();
  if (achievements != nullptr) {
    checkin::Write(m_CurrentTitleText, achievements->GetAchievementTitle(m_Params.GroupId));
    const int target = achievements->GetAchievementItemTarget(level.achieve_id());
    const std::string desc = achievements->GetAchievementDescription(m_Params.GroupId, target);
    // The target number is put into the description's placeholder; a description that cannot be
    // formatted is shown as it stands.
    const std::array<FormatArg, 1> args{FormatArg(target)};
    checkin::Write(m_CurrentDescText, CompositeFormat::Format(desc, args).value_or(desc));
  }
  checkin::Write(m_CurrentRomanText, TextUtility::IntToRoman(index + 1));
  checkin::Show(m_PrevButton, index > 0);
  checkin::Show(m_NextButton, index + 1 < m_AchievementCount);
  if (withSweep) {
    if (platform::scene::SceneObject* sweep = mMarqueeRect; sweep != nullptr && Tweens() != nullptr) {
      sweep->setActive(true);
      sweep->rect().anchoredPosition = {-300, sweep->rect().anchoredPosition.y};
      auto move = tw::anchorPosXTo(*Tweens(), *sweep, 300, 0.4);
      std::weak_ptr<bool> alive = m_Alive;
      // Runs about 0.6 seconds after the claim, delay included. The form may have been closed or
      // destroyed by then, hence the check before the redraw.
      move->setDelay(0.2).onComplete([this, alive, sweep] {
        if (alive.expired() || IsClosed()) return;
        sweep->setActive(false);
        ShowPanelData();
      });
      tw::bindToObject(*sweep, move);
      m_Sweep = move;
    }
  }
  const bool fewLevels = m_AchievementCount < 2;
  checkin::Show(m_ProgressSliderLText, !fewLevels);
  checkin::Show(m_ProgressSliderRText, !fewLevels);
  if (!fewLevels) {
    const int n = std::min(m_AchievementIndex + 1, index);
    checkin::Write(m_ProgressSliderLText, n < 1 ? std::string() : TextUtility::IntToRoman(n));
    checkin::Write(m_ProgressSliderRText, TextUtility::IntToRoman(index + 1));
  }
  SetSliderValue(level.progress());
  // Exactly one of the three claim states shows: the claim button when claimable, the received
  // mark when reached and no longer claimable, the grey button when neither.
  const bool claimable = level.can_draw() == 1;
  const bool reached = level.progress() >= 1;
  checkin::Show(m_GetRewardButton, claimable);
  checkin::Show(mRecivedObj, reached && !claimable);
  checkin::Show(mGrayBtnObj, !reached && !claimable);
  checkin::Show(m_CenterCongratObj, claimable);
  platform::scene::SceneObject* particles = m_ParticleSystem != nullptr ? &m_ParticleSystem->object() : nullptr;
  // The effect and sound play once per level and opening. Coming back to a level that is still
  // claimable shows the congratulation without repeating them.
  if (claimable && std::find(m_ShowEffectIndexList.begin(), m_ShowEffectIndexList.end(), index) == m_ShowEffectIndexList.end()) {
    if (particles != nullptr) particles->setActive(true);
    m_ShowEffectIndexList.push_back(index);
    ++m_CelebrationCount;
    if (m_ParticleSystem != nullptr) {
      // Clears what is left of an earlier celebration, so that this one starts from an empty
      // system.
      m_ParticleSystem->stop(true, platform::scene::ParticleSystem::StopBehavior::StopEmittingAndClear);
      m_ParticleSystem->play(true);
    }
    if (platform::sound::SoundGroups* sound = GameEntry::Sound()) SoundExtension::PlayUISound(*sound, UISoundId::ClaimAchievement);
  } else if (claimable) {
    if (particles != nullptr) particles->setActive(false);
  } else {
    ParticleEffect::Stop(particles);
  }
  if (m_AchievementItem != nullptr) {
    m_AchievementItem->object().setActive(true);
    m_AchievementItem->SetData(m_Params.GroupId, level.achieve_id(), !reached, true);
  }
  ShowRewardData(level);
}

// A level carries a single reward, so the template object itself displays it. An amount below 1
// hides the whole area.
void AchievementGetRewardForm::ShowRewardData(const Proto::AchievementDetail& level) {
  QV_HOOK(this, level);
  if (level.price_num() < 1) {
    checkin::Show(RewardArea(), false);
    return;
  }
  checkin::Show(RewardArea(), true);
  platform::scene::SceneObject* container = m_CurrentRewardsContent;
  platform::scene::SceneObject* reward = m_RewardItemTemplate;
  if (container == nullptr || reward == nullptr) return;
  reward->setActive(true);
  reward->getOrAddComponent<AchievementRewardItem>().Init(level.price_type(), level.price_num());
}

void AchievementGetRewardForm::OnPrevClick() {
  QV_HOOK(this);
  if (m_CurrentIndex <= 0) return;
  --m_CurrentIndex;
  // Goes through the toggle rather than drawing directly, so the strip's highlight, the red dots
  // and the panel change together.
  if (AchievementGetRewardProgressItem* item = LevelAt(m_CurrentIndex)) item->SetSelect();
}

void AchievementGetRewardForm::OnNextClick() {
  QV_HOOK(this);
  if (m_CurrentIndex + 1 >= m_AchievementCount) return;
  ++m_CurrentIndex;
  if (AchievementGetRewardProgressItem* item = LevelAt(m_CurrentIndex)) item->SetSelect();
}

// Also the retry of a failed claim. It reads m_CurrentIndex anew each time, so a retry claims the
// level selected at that moment.
void AchievementGetRewardForm::OnClaimClick() {
  QV_HOOK(this);
  if (!m_SCGetAchievementsByGroupID || m_CurrentIndex < 0 ||
      m_CurrentIndex >= m_SCGetAchievementsByGroupID->achievements_size() || m_DrawAchievementWebRequest == nullptr)
    return;
  std::weak_ptr<bool> alive = m_Alive;
  m_DrawAchievementWebRequest->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCDrawAchievement>& reply, const std::string&) {
        if (!alive.expired()) OnClaimReply(success, reply);
      },
      m_SCGetAchievementsByGroupID->achievements(m_CurrentIndex).achieve_id());
  StatisticsSDKManager::Instance()->ClaimAchievement(AchievementTypeName(m_Params.GroupId));
}

void AchievementGetRewardForm::OnClaimReply(bool success, const std::shared_ptr<Proto::SCDrawAchievement>& reply) {
  QV_HOOK(this, success, reply);
  if (IsClosed()) return;
  if (!success || reply == nullptr || resultOf(*reply) != 0) {
    ShowNetworkDialog([this] { OnClaimClick(); }, false);
    return;
  }
  // With no amount there is nothing to present, so the claim is finished at once without the
  // reward popup.
  if (reply->price_num() < 1) {
    OnClickClaim();
    return;
  }
  std::vector<RewardItemParams*> rewards{RewardItemParams::Create(reply->price_type(), reply->price_num())};
  std::weak_ptr<bool> alive = m_Alive;
  // What the claim finishes, as it stands now: the player may close the form (or it may show
  // another group) before collecting, and the claim, paid by the server, must still be told.
  const int opening = m_Opening;
  const int groupId = m_Params.GroupId;
  const int index = m_CurrentIndex;
  // A copy is needed because OnOpen empties the member, while the popup may be collected after
  // that.
  std::optional<Proto::SCGetAchievementsByGroupID> claimed = m_SCGetAchievementsByGroupID;
  CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), [this, alive, opening, groupId, index, claimed] {
    // Only the same, still open showing may be redrawn. In the other cases the claim is applied to
    // the copy and just announced, leaving whatever the form shows now untouched.
    if (!alive.expired() && !IsClosed() && opening == m_Opening) {
      OnClickClaim();
      return;
    }
    if (!claimed || index < 0 || index >= claimed->achievements_size()) return;
    Proto::SCGetAchievementsByGroupID after = *claimed;
    after.mutable_achievements(index)->set_can_draw(0);
    // No sender is given, as the form may no longer exist here.
    AnnounceClaim(nullptr, groupId, after);
  }, true));
}

void AchievementGetRewardForm::OnClickClaim() {
  QV_HOOK(this);
  if (!m_SCGetAchievementsByGroupID || m_CurrentIndex < 0 ||
      m_CurrentIndex >= m_SCGetAchievementsByGroupID->achievements_size())
    return;
  Proto::AchievementDetail& level = *m_SCGetAchievementsByGroupID->mutable_achievements(m_CurrentIndex);
  // The flag is cleared first because the steps below read it: the panel switches from the claim
  // button to the received mark, and AnnounceClaim counts what is left.
  level.set_can_draw(0);
  if (AchievementGetRewardProgressItem* item = LevelAt(m_CurrentIndex)) item->UpdateData(level.progress(), false);
  ShowAchievementData(m_CurrentIndex, true);
  AnnounceClaim(this, m_Params.GroupId, *m_SCGetAchievementsByGroupID);
}

// Takes the levels as an argument so that it also works from the popup's callback without a form.
// The event's second value is true when no level can be claimed any more: flags 0, 1, 0 give
// false, and 0, 0, 0 give true.
void AchievementGetRewardForm::AnnounceClaim(void* sender, int groupId, const Proto::SCGetAchievementsByGroupID& levels) {
  QV_HOOK(sender, groupId, levels);
  bool anyLeft = false;
  for (const Proto::AchievementDetail& d : levels.achievements()) anyLeft = anyLeft || d.can_draw() == 1;
  if (platform::EventComponent* events = GameEntry::Event())
    events->Fire(sender, DrawAchievementItemEventArgs::Create(groupId, !anyLeft));
}

}  // namespace Quorvel
