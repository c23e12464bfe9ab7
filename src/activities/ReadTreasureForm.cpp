/*
 * Shows a ladder of reward boxes in a form, lets the player claim the normal and VIP half of a
 * box, and keeps the rows in step with the activity component. On open the form takes rows from a
 * pool or clones the template, and hands them their box along with callbacks for claims and tips.
 * A tap travels from cell to row, the row sends the claim request, and the answer marks the cell
 * before the form unlocks the next box. Countdown listeners added on open are removed on close,
 * when the rows go back to the pool. A small rules form sits at the end.
 */
#include "activities/ReadTreasureForm.h"

#include "activities/ActivityComponent.h"
#include "activities/TreasureWebRequests.h"
#include "player/PlayerComponent.h"
#include "services/CommonRewardsForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "story/AccountEntries.h"
#include "ui/FormWidgets.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/CountedText.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quorvel {

namespace {

using platform::scene::SceneObject;

void SetText(SceneObject* object, const std::string& text) {
  if (ILabelWidget* label = FormWidgets::LabelOf(object)) label->SetText(text);
}

void SetAlpha(SceneObject* object, float alpha) {
  if (object == nullptr) return;
  if (auto* graphic = object->getComponent<platform::scene::Graphic>()) {
    // The colour is copied and written back whole, so only the alpha changes and the tint stays.
    platform::scene::Color color = graphic->color;
    color.a = alpha;
    graphic->color = color;
  }
}

void Show(SceneObject* object, bool shown) {
  if (object != nullptr) object->setActive(shown);
}

}  // namespace

// ---- one reward cell ----

void ReadTreasureRewardItem::Bind(SceneObject& cell, bool isVipCell) {
  QV_HOOK(this, cell, isVipCell);
  vipReward = isVipCell;
  selectedBgImage = cell.find("Selected");
  rewardIconImage = cell.find("Icon");
  rewardCountText = cell.find("Count");
  clockImage = cell.find("Lock");
  claimedImage = cell.find("Claimed");
  // Binding again looks the nodes up afresh but must not add a second click listener, or one tap
  // would claim twice.
  if (!m_Bound) {
    if (IClickWidget* click = FormWidgets::ClickOf(&cell)) click->AddClickListener([this] { OnRewardClick(); });
    m_Bound = true;
  }
}

void ReadTreasureRewardItem::Init(const google::protobuf::RepeatedPtrField<Proto::Reward>& rewards,
                                  ReadTreasureRewardStatus status, std::function<void()> claim,
                                  std::function<void(ReadTreasureRewardItem*, int)> showTips, int stageId) {
  QV_HOOK(this, rewards, status, claim, showTips, stageId);
  // Rows are reused between openings, so this has to overwrite everything the previous box left in
  // the cell, including both callbacks.
  claimCallBack = std::move(claim);
  showTipsCallback = std::move(showTips);
  rewardStageId = stageId;
  // The cell presents just the first reward of its half; the id 0 stands for an empty half and is
  // what the tips callback then receives.
  showRewardId = rewards.empty() ? 0 : rewards.Get(0).reward_type();
  // The loader is made once and kept through pooling; ClearSprites empties it when the form
  // closes.
  if (!_spriteLoader) _spriteLoader = platform::Ref<SpriteLoader>(SpriteLoader::Create());
  UpdateRewardStatus(status);
  // A box without a reward in this half shows an empty cell.
  Show(rewardIconImage, !rewards.empty());
  if (!rewards.empty()) {
    const GoodsIconType kind = vipReward ? GoodsIconType::ReadTreasureRewardVip : GoodsIconType::ReadTreasureRewardNormal;
    _spriteLoader->SetGoodsOrCoinSprite(FormWidgets::ImageOf(rewardIconImage), showRewardId, kind, false, false, {});
    SetText(rewardCountText, std::to_string(rewards.Get(0).count()));
  } else {
    SetText(rewardCountText, {});
  }
  RefreshVipState();
}

void ReadTreasureRewardItem::UpdateRewardStatus(ReadTreasureRewardStatus status) {
  QV_HOOK(this, status);
  currentRewardStatus = status;
  // A value outside the enum is stored but leaves the look as it was.
  if (static_cast<int>(status) > 3) return;
  SetAlpha(rewardIconImage, 1.0F);
  SetAlpha(rewardCountText, 1.0F);
  // Both claimable states get the highlight: RewardClaimEnable when neither half is taken yet,
  // RewardUnClaim when the other half already is. OnRewardClick accepts the same two.
  Show(selectedBgImage, status == ReadTreasureRewardStatus::RewardClaimEnable ||
                            status == ReadTreasureRewardStatus::RewardUnClaim);
  Show(claimedImage, status == ReadTreasureRewardStatus::RewardClaimed);
}

void ReadTreasureRewardItem::RefreshVipState() {
  QV_HOOK(this);
  // The lock depends on the player's VIP state alone, not on the reward status, so it can be
  // refreshed without running Init again.
  Show(clockImage, vipReward && !IsVipPlayer());
}

void ReadTreasureRewardItem::ClearSprites() {
  QV_HOOK(this);
  if (_spriteLoader) _spriteLoader->ReleaseAllSprite();
}

void ReadTreasureRewardItem::OnRewardClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ReadTreasureClickStatistic(
      vipReward, currentRewardStatus == ReadTreasureRewardStatus::RewardClaimEnable, std::to_string(rewardStageId));
  const auto tips = [this] {
    if (showTipsCallback) showTipsCallback(this, showRewardId);
  };
  // What a tap does depends first on access, then on status. A normal cell, or a VIP cell of a VIP
  // player, claims when claimable and otherwise shows the goods bubble. A VIP cell of another
  // player leads to the subscription page even when the stage is not reached yet; once claimed, it
  // shows the bubble instead.
  if (!vipReward || IsVipPlayer()) {
    if (currentRewardStatus == ReadTreasureRewardStatus::RewardClaimEnable ||
        currentRewardStatus == ReadTreasureRewardStatus::RewardUnClaim) {
      if (claimCallBack) claimCallBack();
      return;
    }
    tips();
    return;
  }
  if (currentRewardStatus != ReadTreasureRewardStatus::RewardClaimed) {
    AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::reading_box);
    return;
  }
  tips();
}

// ---- one row ----

void ReadTreasureRewardGroupItem::Bind(SceneObject& row) {
  QV_HOOK(this, row);
  bgTransform = row.find("Bg");
  progressText = row.find("Stage");
  if (SceneObject* normal = row.find("Normal")) {
    // The cell component is reused if the node already carries one, so binding the row again does
    // not stack a second component on it.
    normalItem = &normal->getOrAddComponent<ReadTreasureRewardItem>();
    normalItem->Bind(*normal, false);
  }
  if (SceneObject* vip = row.find("Vip")) {
    vipItem = &vip->getOrAddComponent<ReadTreasureRewardItem>();
    vipItem->Bind(*vip, true);
  }
}

void ReadTreasureRewardGroupItem::Init(const Proto::BoxInfo& box, bool claimableNow, std::function<void(int)> refresh,
                                       std::function<void(ReadTreasureRewardItem*, int)> showTips) {
  QV_HOOK(this, box, claimableNow, refresh, showTips);
  // The row keeps its own copy of the box, because the claim request and its answer need the stage
  // id long after this call has returned.
  rewardInfo = box;
  refreshGroupItemsAction = std::move(refresh);
  // The background shows on even stages, which stripes the list: 2, 4 and 6 have it, 1, 3 and 5 do
  // not.
  Show(bgTransform, box.stage_id() % 2 == 0);
  SetText(progressText, std::to_string(box.stage_id()));
  using S = ReadTreasureRewardStatus;
  S normal = S::ProgressDisable;
  S vip = S::ProgressDisable;
  // Once one half is claimed the stage is proven reached, so the other half becomes RewardUnClaim
  // whatever claimableNow says. The flag matters only for a box with no claim: with true both
  // halves are enabled, with false both stay disabled.
  switch (box.claim_status()) {
    case Proto::CLAIMED_NORMAL: normal = S::RewardClaimed; vip = S::RewardUnClaim; break;
    case Proto::CLAIMED_VIP: normal = S::RewardUnClaim; vip = S::RewardClaimed; break;
    case Proto::CLAIMED_ALL: normal = S::RewardClaimed; vip = S::RewardClaimed; break;
    default: normal = vip = claimableNow ? S::RewardClaimEnable : S::ProgressDisable; break;
  }
  // The cells hold these callbacks, which capture the row; the watch turns a late tap into a no-op
  // once the row's token has expired.
  const std::weak_ptr<bool> alive = m_Alive.Watch();
  if (normalItem != nullptr)
    normalItem->Init(box.rewards(), normal, [this, alive] { if (!alive.expired()) OnNormalRewardClaim(); }, showTips,
                     box.stage_id());
  if (vipItem != nullptr)
    vipItem->Init(box.vip_rewards(), vip, [this, alive] { if (!alive.expired()) OnVipRewardClaim(); }, showTips,
                  box.stage_id());
}

// Overwrites both halves, so call it only for a box with nothing claimed; a claimed half would
// look claimable again. OnRewardClaimed checks for CLAIMED_NOTHING before it does so.
void ReadTreasureRewardGroupItem::UpdateClaimType() {
  QV_HOOK(this);
  if (normalItem != nullptr) normalItem->UpdateRewardStatus(ReadTreasureRewardStatus::RewardClaimEnable);
  if (vipItem != nullptr) vipItem->UpdateRewardStatus(ReadTreasureRewardStatus::RewardClaimEnable);
}

void ReadTreasureRewardGroupItem::RefreshVipState() {
  QV_HOOK(this);
  if (vipItem != nullptr) vipItem->RefreshVipState();
}

void ReadTreasureRewardGroupItem::ClearSprites() {
  QV_HOOK(this);
  if (normalItem != nullptr) normalItem->ClearSprites();
  if (vipItem != nullptr) vipItem->ClearSprites();
}

void ReadTreasureRewardGroupItem::OnNormalRewardClaim() {
  QV_HOOK(this);
  RequestClaimReward(false);
}

void ReadTreasureRewardGroupItem::OnVipRewardClaim() {
  QV_HOOK(this);
  RequestClaimReward(true);
}

void ReadTreasureRewardGroupItem::RequestClaimReward(bool isVip) {
  QV_HOOK(this, isVip);
  isClaimVipReward = isVip;
  auto* request = WebRequestHelper::Create<ClaimReadTreasureRewardWebRequest>();
  // The answer may arrive after the row is gone, so the handler checks the watch before it touches
  // any member.
  const std::weak_ptr<bool> alive = m_Alive.Watch();
  request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCUserReadingProgressClaimResponse>& answer,
                    const std::string&) {
        if (!alive.expired()) OnClaimRewardEnd(success, answer);
      },
      rewardInfo.stage_id(), isVip);
}

void ReadTreasureRewardGroupItem::OnClaimRewardEnd(bool success,
                                                   const std::shared_ptr<Proto::SCUserReadingProgressClaimResponse>& answer) {
  QV_HOOK(this, success, answer);
  // A failed claim changes nothing, so the cell stays claimable and the player can tap it again.
  if (!success || answer == nullptr || !resultOk(*answer)) return;
  ReadTreasureRewardItem* claimed = isClaimVipReward ? vipItem : normalItem;
  if (claimed != nullptr) claimed->UpdateRewardStatus(ReadTreasureRewardStatus::RewardClaimed);
  const int stage = rewardInfo.stage_id();
  // The component's copy of the ladder has to learn of the claim before refresh runs, because
  // OnRewardClaimed reads the claim states from there to find the next box.
  GameEntry::Activity()->OnReadTreasureRewardClaimed(stage, isClaimVipReward);
  // The refresh callback and stage are copied out of the row, so the pop-up's closure does not
  // depend on the row still holding this box.
  const std::function<void(int)> refresh = refreshGroupItemsAction;
  if (answer->reward_size() > 0) {
    std::vector<RewardItemParams*> rewards;
    for (const Proto::Reward& reward : answer->reward())
      rewards.push_back(RewardItemParams::Create(reward.reward_type(), reward.count()));
    // With rewards to show, unlocking the next box is handed to the pop-up; with an empty reward
    // list it happens directly below.
    CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), [refresh, stage] {
      if (refresh) refresh(stage);
    }, true));
    return;
  }
  if (refresh) refresh(stage);
}

// ---- the form ----

void ReadTreasureForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ReadTreasureForm>(TypeName);
}

std::optional<int> ReadTreasureForm::OpenForm(std::function<void()> claimAll) {
  QV_HOOK(claimAll);
  if (!claimAll) return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ReadTreasureForm);
  // The payload must be stored as exactly std::function<void()>, since the any_cast in OnOpen
  // matches that type and no other callable.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ReadTreasureForm, platform::UserData(std::move(claimAll)));
}

void ReadTreasureForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  SceneObject& root = object();
  timeText = root.find("Panel/Time");
  progressText = root.find("Panel/Progress");
  currentText = root.find("Panel/Current");
  progressSlider = root.find("Panel/Slider");
  tipsTransform = root.find("Tips");
  subscribeObject = root.find("Subscribe");
  rewardContentRect = root.find("List/Content");
  groupItemTemplate = root.find("List/Template");
  // The template serves only as the source for clones and must not appear as a row itself.
  if (groupItemTemplate != nullptr) groupItemTemplate->setActive(false);
  if (!m_Bound) {
    if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
    if (IClickWidget* help = FormWidgets::FindClick(root, "Panel/Help"))
      help->AddClickListener([] { ReadTreasureHelpForm::OpenForm(); });
    if (IClickWidget* vip = FormWidgets::FindClick(root, "Subscribe/Button"))
      vip->AddClickListener([] { AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::reading_box); });
    m_Bound = true;
  }
}

void ReadTreasureForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // The pointer form of any_cast yields null instead of throwing, so opening without a callback
  // leaves an empty function. Assigning in both cases also drops the one from an earlier opening.
  const auto* callback = std::any_cast<std::function<void()>>(&userData);
  claimAllRewardCallback = callback != nullptr ? *callback : std::function<void()>();
  Init();
  Show(tipsTransform, false);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  // The handles are kept because OnClose needs them to remove exactly these two listeners.
  m_CompleteListener = activities->ReadTreasureCountdownComplete.Add([this] { OnActivityEnd(); });
  m_UpdateListener = activities->ReadTreasureCountdownUpdate.Add([this](float left) { OnActivityTimeUpdate(left); });
  GuiForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::ReadTreasureForm), -1, {});
}

ReadTreasureRewardGroupItem* ReadTreasureForm::TakeRow() {
  QV_HOOK(this);
  ReadTreasureRewardGroupItem* row = nullptr;
  // Pooled rows are already bound, so Bind runs only for a fresh clone.
  if (!groupItemPool.empty()) {
    row = groupItemPool.back();
    groupItemPool.pop_back();
  } else if (groupItemTemplate != nullptr && rewardContentRect != nullptr) {
    SceneObject& copy = groupItemTemplate->cloneInto(*rewardContentRect);
    row = &copy.addComponent<ReadTreasureRewardGroupItem>();
    row->Bind(copy);
  }
  if (row == nullptr) return nullptr;
  row->object().setActive(true);
  // Moving the row to the end makes the display order follow the order of the calls, whatever
  // place a pooled row had before. Init relies on this when it takes rows in box order.
  row->object().setAsLastSibling();
  activeGroupItems.push_back(row);
  return row;
}

void ReadTreasureForm::Init() {
  QV_HOOK(this);
  const auto& info = GameEntry::Activity()->ReadTreasureInfo();
  if (!info || info->box_info_size() == 0) return;
  // The stage counts from 1 and the boxes from 0, hence s - 1 below. Clamping keeps that index
  // valid: with 7 boxes, stage 0 becomes 1 and stage 9 becomes 7. The early return above
  // guarantees at least one box, which std::clamp needs for its bounds to be in order.
  const int s = std::clamp(info->cur_stage(), 1, info->box_info_size());
  const int p = info->cur_progress();
  const int need = info->box_info(s - 1).progress_num();
  SetText(currentText, std::to_string(s));
  // The shown progress stops at the goal: 130 of 100 reads "100/100".
  SetText(progressText, std::to_string(std::min(p, need)) + "/" + std::to_string(need));
  if (progressSlider != nullptr)
    if (auto* slider = progressSlider->getComponent<platform::widgets::Slider>()) {
      // At least 1 as the upper end keeps the range from collapsing when a box needs no progress.
      slider->setRange(0.0F, static_cast<float>(std::max(need, 1)));
      slider->setValueWithoutNotify(static_cast<float>(p));
    }
  float scrollTarget = 0.0F;
  // Boxes open in turn: the first one without any claim may be claimable, and those after it stay
  // disabled until OnRewardClaimed unlocks them. Say the states are all, normal, nothing, nothing
  // and the current stage is 4. The third box has stage 3 < 4, so it is claimable, the scroll
  // target is 2 * 180 = 360, and the fourth stays disabled. If no box is untouched, the target
  // ends on the last row.
  bool metUntouched = false;
  for (int i = 0; i < info->box_info_size(); ++i) {
    const Proto::BoxInfo& box = info->box_info(i);
    ReadTreasureRewardGroupItem* row = TakeRow();
    if (row == nullptr) break;
    bool claimable = false;
    if (metUntouched) {
      claimable = false;
    } else if (box.claim_status() == Proto::CLAIMED_NOTHING) {
      claimable = box.stage_id() < s || p >= box.progress_num();
      scrollTarget = static_cast<float>(i) * RowHeight;
      metUntouched = true;
    } else {
      scrollTarget = static_cast<float>(i) * RowHeight;
    }
    row->Init(box, claimable, [this](int stage) { OnRewardClaimed(stage); },
              [this](ReadTreasureRewardItem* cell, int goodsId) { ShowTips(cell, goodsId); });
  }
  if (rewardContentRect != nullptr) {
    // The layout must be rebuilt now, or the height read below would not include the rows just
    // added.
    platform::layout::LayoutRebuilder::rebuildImmediate(*rewardContentRect);
    const SceneObject* viewport = rewardContentRect->parent();
    const float contentHeight = rewardContentRect->rect().rect().height;
    const float viewportHeight = viewport != nullptr ? viewport->rect().rect().height : 0.0F;
    // The target is held within the scrollable range. With a content height of 1260 and a viewport
    // of 900 the limit is 360, so a target of 720 becomes 360; content shorter than the viewport
    // gives 0.
    rewardContentRect->rect().anchoredPosition = {0.0F,
                                                  std::max(0.0F, std::min(scrollTarget, contentHeight - viewportHeight))};
  }
  ApplyVipPresentation();
}

// Runs on open and again on reveal, so a VIP state that changed while the form was covered shows
// up without rebuilding the rows.
void ReadTreasureForm::ApplyVipPresentation() {
  QV_HOOK(this);
  const bool vip = IsVipPlayer();
  Show(subscribeObject, !vip);
  if (rewardContentRect != nullptr)
    if (auto* layout = rewardContentRect->getComponent<platform::layout::VerticalLayoutGroup>())
      layout->padding.bottom = vip ? 40 : 240;
}

void ReadTreasureForm::OnRewardClaimed(int stageId) {
  QV_HOOK(this, stageId);
  const auto& info = GameEntry::Activity()->ReadTreasureInfo();
  if (!info) return;
  const int s = info->cur_stage();
  const int n = info->box_info_size();
  // Stage ids count from 1, so the id of the claimed box is also the index of the next one. The
  // loop covers stages before the current one: after claiming stage 2 with current stage 5 it
  // looks at indexes 2 and 3, stages 3 and 4. The first untouched one is unlocked and the search
  // ends, which keeps the claims in turn.
  for (int i = stageId; i <= s - 2 && i < n; ++i) {
    if (info->box_info(i).claim_status() != Proto::CLAIMED_NOTHING) continue;
    if (i < static_cast<int>(activeGroupItems.size())) activeGroupItems[static_cast<std::size_t>(i)]->UpdateClaimType();
    return;
  }
  // The loop stops short of the current stage, so the last box needs its own test: no stage
  // follows it to mark it as passed, and its progress has to have reached the goal.
  if (n > 0 && s == n && info->box_info(n - 1).claim_status() == Proto::CLAIMED_NOTHING &&
      info->cur_progress() >= info->box_info(n - 1).progress_num() && n <= static_cast<int>(activeGroupItems.size()))
    activeGroupItems[static_cast<std::size_t>(n - 1)]->UpdateClaimType();
}

std::string ReadTreasureForm::TimeLeftText(float secondsLeft) {
  QV_HOOK(secondsLeft);
  const int whole = static_cast<int>(secondsLeft);
  // Exactly 86400 seconds still shows as a countdown; 200000 seconds gives 2 days, as the division
  // drops the rest. If the text cannot be formatted, the bare number of days is shown.
  if (whole > 86400) {
    const FormatArg days = whole / 86400;
    return CompositeFormat::Format(UILocalization::GetText(CountedText::Key("ReadTreasureForm.RemainedTime", whole / 86400)),
                                   std::span<const FormatArg>(&days, 1))
        .value_or(std::to_string(whole / 86400));
  }
  return TimeUtility::FormatCountdownTime(secondsLeft, true, false);
}

void ReadTreasureForm::OnActivityTimeUpdate(float secondsLeft) {
  QV_HOOK(this, secondsLeft);
  // Whole seconds, counted up: the countdown tells fractions every frame.
  SetText(timeText, TimeLeftText(std::max(0.0F, std::ceil(secondsLeft))));
}

void ReadTreasureForm::OnActivityEnd() {
  QV_HOOK(this);
  // A new ladder is requested before closing, with no callback because this form will not be there
  // to show it.
  GameEntry::Activity()->GetReadTreasureInfo(nullptr);
  Close();
}

void ReadTreasureForm::ShowTips(ReadTreasureRewardItem* cell, int goodsId) {
  QV_HOOK(this, cell, goodsId);
  // Rewards that are not goods have no description to show, so a tap on them leaves the bubble as
  // it is.
  if (cell == nullptr || tipsTransform == nullptr || !GoodsExtension::IsGoodsType(goodsId)) return;
  const platform::scene::Vec3 at = [&] {
    // The anchor is a point 70 units above the cell's origin, taken to world space because cell
    // and bubble have different parents.
    const platform::scene::Vec2 p = cell->object().rect().localToWorld().apply({0.0F, 70.0F});
    return platform::scene::Vec3{p.x, p.y, 0.0F};
  }();
  const SceneObject* parent = tipsTransform->parent();
  const platform::scene::Vec2 local =
      parent != nullptr ? parent->rect().localToWorld().inverse().apply({at.x, at.y}) : platform::scene::Vec2{at.x, at.y};
  const platform::scene::Vec2 now = tipsTransform->rect().localPosition();
  // Moving by the difference works for any anchor setup of the bubble. If the target is x 120, the
  // bubble is at 50 and its anchored x is 10, the new anchored x is 80.
  tipsTransform->rect().anchoredPosition.x += local.x - now.x;
  tipsTransform->rect().anchoredPosition.y += local.y - now.y;
  tipsTransform->setActive(true);
  tipsTransform->setAsLastSibling();
  if (ILabelWidget* label = FormWidgets::FindLabel(*tipsTransform, "Text"))
    UIUtility::SetLocalization(*label, GoodsExtension::GetGoodsDescLocalizationValue(goodsId));
}

bool ReadTreasureForm::TipsShown() const { return tipsTransform != nullptr && tipsTransform->activeSelf(); }

namespace {

std::function<bool()>& PointerPressedSource() {
  // One source is shared by all instances of the form; as a function-local static it exists from
  // the first use, whichever caller comes first.
  static std::function<bool()> source;
  return source;
}

}  // namespace

void ReadTreasureForm::SetPointerPressedSource(std::function<bool()> source) {
  QV_HOOK(source);
  PointerPressedSource() = std::move(source);
}

void ReadTreasureForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  const std::function<bool()>& pressed = PointerPressedSource();
  // The source is asked only while the bubble is up; without a source, presses do not hide it
  // here.
  if (TipsShown() && pressed && pressed()) tipsTransform->setActive(false);
}

void ReadTreasureForm::OnReveal() {
  QV_HOOK(this);
  GuiForm::OnReveal();
  ApplyVipPresentation();
  // The cells' locks follow the same VIP state as the subscribe panel, so they are refreshed
  // together.
  for (ReadTreasureRewardGroupItem* row : activeGroupItems) row->RefreshVipState();
}

void ReadTreasureForm::Close() {
  QV_HOOK(this);
  // A second call returns here, so the callback does not run again for a form that is already
  // closed.
  if (IsClosed()) return;
  if (!GameEntry::Activity()->ExistReadTreasureClaimableReward() && claimAllRewardCallback) {
    // OnClose clears the member, so a copy is called; the function then survives even if the
    // callback itself leads to the form being closed.
    const std::function<void()> done = claimAllRewardCallback;
    done();
  }
  GuiForm::Close();
}

void ReadTreasureForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  activities->ReadTreasureCountdownComplete.Remove(m_CompleteListener);
  activities->ReadTreasureCountdownUpdate.Remove(m_UpdateListener);
  m_CompleteListener = m_UpdateListener = 0;
  // Taking rows from the back reverses them in the pool: rows 1, 2, 3 go in as 3, 2, 1, and
  // TakeRow, which also takes from the back, hands out 1 first next time. Sprites are released
  // first, so a resting row holds none.
  while (!activeGroupItems.empty()) {
    ReadTreasureRewardGroupItem* row = activeGroupItems.back();
    activeGroupItems.pop_back();
    row->ClearSprites();
    row->object().setActive(false);
    groupItemPool.push_back(row);
  }
  // Clearing the callback also frees whatever it captured while the form rests.
  claimAllRewardCallback = {};
  GuiForm::OnClose(isShutdown, userData);
}

// ---- the rules ----

void ReadTreasureHelpForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ReadTreasureHelpForm>(TypeName);
}

std::optional<int> ReadTreasureHelpForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ReadTreasureHelpForm);
}

void ReadTreasureHelpForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // Guards against a second listener on the close button if OnInit runs again.
  if (!m_Bound) {
    if (IClickWidget* close = FormWidgets::FindClick(object(), "Panel/Close")) close->AddClickListener([this] { Close(); });
    m_Bound = true;
  }
}

}  // namespace Quorvel
