/*
 * Shows a list of rewards in a pop-up, can double them for a watched video, and settles them on
 * claim; a second, smaller form shows one reward as a toast. A pooled CommonRewardsParams record
 * travels through OpenForm into OnOpen, feeds the cells in InitRewards, is changed in place when a
 * video earns its reward, and goes back to the pool in OnClose. OnClaimClick credits from the
 * record if it says so, runs its callbacks and closes. Cells are recycled through prefabsStack,
 * and toasts share a counter that spaces them out.
 */
#include "services/CommonRewardsForm.h"

#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "services/AdsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/RewardClaimAnimationForm.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <exception>

namespace Quorvel {

// ---- CommonRewardsParams ----

CommonRewardsParams* CommonRewardsParams::Create(std::vector<RewardItemParams*> rewards, std::function<void()> onOk,
                                                 bool autoAddReward) {
  // The record is reused and Clear leaves the flags alone, so both factories must set every field.
  // AutoAddReward makes OnClaimClick credit the rewards itself. isRelease must go back to false,
  // or Release would ignore this use of the record.
  QV_HOOK(rewards, onOk, autoAddReward);
  CommonRewardsParams* params = platform::ReferencePool::acquire<CommonRewardsParams>().release();
  params->RewardsDatas = std::move(rewards);
  params->OnOkClick = std::move(onOk);
  params->OnWatchAdsCallback = nullptr;
  params->AutoAddReward = autoAddReward;
  params->CanWatchAds = false;
  params->isRelease = false;
  return params;
}

CommonRewardsParams* CommonRewardsParams::CreateWithExRewardButton(std::vector<RewardItemParams*> rewards,
                                                                   std::function<void(float)> onWatchAds) {
  // With AutoAddReward false the pop-up credits nothing; onWatchAds runs at the claim with the
  // seconds spent on the video, 0 when none earned its reward.
  QV_HOOK(rewards, onWatchAds);
  CommonRewardsParams* params = platform::ReferencePool::acquire<CommonRewardsParams>().release();
  params->RewardsDatas = std::move(rewards);
  params->OnOkClick = nullptr;
  params->OnWatchAdsCallback = std::move(onWatchAds);
  params->AutoAddReward = false;
  params->CanWatchAds = true;
  params->isRelease = false;
  return params;
}

void CommonRewardsParams::Release() {
  QV_HOOK(this);
  // A second call would put the same record into the pool twice. The flag guards only until a
  // factory reuses the record, so a holder must drop its pointer after releasing, as OnClose does.
  if (isRelease) return;
  isRelease = true;
  platform::Ref<CommonRewardsParams> back(this);  // the pool's Clear runs here
}

void CommonRewardsParams::Clear() {
  QV_HOOK(this);
  // The record owns its entries, so they return to their own pool with it.
  for (RewardItemParams* entry : RewardsDatas) RewardItemParams::Release(entry);
  RewardsDatas.clear();
  OnOkClick = nullptr;
  OnWatchAdsCallback = nullptr;
}

// ---- CommonRewardItem ----

void CommonRewardItem::Init(int id, int count, float width, float height, int fontSize) {
  QV_HOOK(this, id, count, width, height, fontSize);
  m_RewardId = id;
  // Each binding gets a number that the icon load below remembers. If a cell is bound to one
  // reward as 1 and to the next as 2, a sprite arriving late for 1 sees the mismatch and is
  // ignored.
  const int binding = ++m_Binding;
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Count")) {
    label->SetText("x" + std::to_string(count));
    if (fontSize > 0) label->SetFontSize(fontSize);
  }
  object().rect().sizeDelta = {width, height};
  platform::scene::SceneObject* iconObject = object().find("Icon");
  IImageWidget* icon = FormWidgets::FindImage(object(), "Icon");
  if (iconObject == nullptr || icon == nullptr) return;
  // Hidden until its sprite arrives, so a recycled cell does not show the previous reward's icon;
  // with no path or loader it stays hidden.
  iconObject->setActive(false);
  const std::string path = GoodsExtension::GetGoodsOrCoinSpritePath(id, GoodsIconType::Reward, false);
  SpriteLoader* loader = GetSpriteLoader();
  if (loader == nullptr || path.empty()) return;
  loader->LoadSprite(path, [this, binding, icon, iconObject](const std::string& spriteName) {
    // A cell bound again meanwhile keeps its new icon.
    if (binding != m_Binding) return;
    icon->SetSprite(spriteName);
    iconObject->setActive(true);
  });
}

// Changes the count alone; m_Binding stays, so an icon still loading for this cell is accepted.
void CommonRewardItem::Init(int count) {
  QV_HOOK(this, count);
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Count")) label->SetText("x" + std::to_string(count));
}

// ---- CommonRewardsForm ----

void CommonRewardsForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CommonRewardsForm>(TypeName);
  RegisterFormType<RewardToastForm>(RewardToastForm::TypeName);
}

std::optional<int> CommonRewardsForm::OpenForm(CommonRewardsParams* params) {
  QV_HOOK(params);
  if (params == nullptr) return std::nullopt;
  const std::optional<int> serial =
      UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CommonRewardsForm, platform::UserData(params));
  // A pop-up that did not open never takes the record: give it back here.
  if (!serial) params->Release();
  return serial;
}

std::optional<int> CommonRewardsForm::OpenForm(const std::vector<Proto::Reward>& rewards,
                                               std::function<void()> onClaimed) {
  QV_HOOK(rewards, onClaimed);
  std::vector<RewardItemParams*> list;
  list.reserve(rewards.size());
  for (const Proto::Reward& reward : rewards) list.push_back(RewardItemParams::Create(reward.reward_type(), reward.count()));
  // The last argument is autoAddReward: these rewards are credited by the pop-up on claim, before
  // onClaimed runs.
  return OpenForm(CommonRewardsParams::Create(std::move(list), std::move(onClaimed), true));
}

std::optional<int> CommonRewardsForm::OpenForm(const google::protobuf::RepeatedPtrField<Proto::Reward>& rewards,
                                               std::function<void()> onClaimed) {
  QV_HOOK(rewards, onClaimed);
  return OpenForm(std::vector<Proto::Reward>(rewards.begin(), rewards.end()), std::move(onClaimed));
}

void CommonRewardsForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  rewardContent = object().find("Panel/Rewards");
  rewardItemPrefab = object().find("Panel/Rewards/Template");
  doubleClaimBtnObj = object().find("Panel/DoubleButton");
  if (rewardItemPrefab != nullptr) rewardItemPrefab->setActive(false);
  if (IClickWidget* claim = FormWidgets::FindClick(object(), "Panel/ClaimButton"))
    claim->AddClickListener([this] { OnClaimClick(); });
  if (IClickWidget* watch = FormWidgets::FindClick(object(), "Panel/DoubleButton"))
    watch->AddClickListener([this] { OnWatchAdsBtnClick(); });
  m_AdHandler = platform::EventHandler::member<&CommonRewardsForm::OnAdCloseEventArgsCallback>(this);
}

void CommonRewardsForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  activeRewardItems.clear();
  DOFadeOpen(FadeTime);
  // The cast matches only the exact type CommonRewardsParams*, which is what OpenForm stores;
  // anything else gives null and the pop-up opens without cells.
  CommonRewardsParams* const* params = std::any_cast<CommonRewardsParams*>(&userData);
  m_CommonRewardsParams = params != nullptr ? *params : nullptr;
  if (m_CommonRewardsParams == nullptr) platform::log::error("CommonRewardsForm OnOpen: no rewards record");
  if (doubleClaimBtnObj != nullptr)
    doubleClaimBtnObj->setActive(m_CommonRewardsParams != nullptr && m_CommonRewardsParams->CanWatchAds);
  InitRewards();
  m_TotalWatchAdsTime = 0;
  m_WaitingForOwnAd = false;
  // m_Subscribed pairs this one subscription with the Unsubscribe in OnClose, which uses the same
  // m_AdHandler.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed)
    m_Subscribed = events->Subscribe(OnRewardAdStatusChangedEventArgs::EventId, m_AdHandler);
}

CommonRewardItem* CommonRewardsForm::GetObj() {
  QV_HOOK(this);
  // A recycled cell is still inactive and holds its old content, so the caller must activate and
  // bind it.
  if (!prefabsStack.empty()) {
    CommonRewardItem* cell = prefabsStack.back();
    prefabsStack.pop_back();
    return cell;
  }
  if (rewardItemPrefab == nullptr || rewardContent == nullptr) return nullptr;
  platform::scene::SceneObject& copy = rewardItemPrefab->cloneInto(*rewardContent);
  return &copy.getOrAddComponent<CommonRewardItem>();
}

void CommonRewardsForm::ReturnAllCells() {
  QV_HOOK(this);
  if (rewardContent != nullptr) {
    // Walks the children instead of activeRewardItems, so cells from earlier rounds are collected
    // too. The search keeps a cell already waiting from being stacked twice, which would hand one
    // cell to two rewards.
    for (std::size_t i = 0; i < rewardContent->childCount(); ++i) {
      platform::scene::SceneObject* child = &rewardContent->child(i);
      child->setActive(false);
      auto* cell = child->getComponent<CommonRewardItem>();
      if (cell != nullptr && std::find(prefabsStack.begin(), prefabsStack.end(), cell) == prefabsStack.end())
        prefabsStack.push_back(cell);
    }
  }
  activeRewardItems.clear();
}

void CommonRewardsForm::InitRewards() {
  QV_HOOK(this);
  ReturnAllCells();
  if (m_CommonRewardsParams == nullptr) return;
  const std::size_t n = m_CommonRewardsParams->RewardsDatas.size();
  if (n == 0) return;
  // Counts beyond the design's tables take their last entries.
  const platform::scene::Vec2 size = mItemSizeArr.empty() ? platform::scene::Vec2{200, 240}
                                                          : mItemSizeArr[std::min(n - 1, mItemSizeArr.size() - 1)];
  // The two tables are indexed differently: three rewards use size entry 2 and font entry 3, if
  // the tables are that long. Entries skipped below for a count under 1 still count in n.
  const int fontSize = mItemFontSizeArr.empty() ? 0 : mItemFontSizeArr[std::min(n, mItemFontSizeArr.size() - 1)];
  for (const RewardItemParams* entry : m_CommonRewardsParams->RewardsDatas) {
    if (entry == nullptr || entry->Count < 1) continue;
    CommonRewardItem* cell = GetObj();
    if (cell == nullptr) break;
    cell->object().rect().localScale = {1.0F, 1.0F, 1.0F};
    cell->object().setActive(true);
    cell->Init(entry->RewardId, entry->Count, size.x, size.y, fontSize);
    activeRewardItems.push_back(cell);
  }
}

bool CommonRewardsForm::WatchAdButtonShown() const {
  return doubleClaimBtnObj != nullptr && doubleClaimBtnObj->activeSelf();
}

void CommonRewardsForm::OnClaimClick() {
  QV_HOOK(this);
  // IsClosed stops a further click from crediting the rewards again once the form has closed.
  if (m_CommonRewardsParams == nullptr || IsClosed()) return;
  if (m_CommonRewardsParams->AutoAddReward) {
    PlayerComponent* player = GameEntry::Player();
    BagComponent* bag = GameEntry::Bag();
    // Index of the cell that belongs to the entry. InitRewards made cells only for counts of 1 or
    // more, so counts 5, 0, 3 give two cells and the third entry flies from cell 1.
    std::size_t shown = 0;
    for (const RewardItemParams* entry : m_CommonRewardsParams->RewardsDatas) {
      if (entry == nullptr) continue;
      // Each reward added flies from its cell to the top bar.
      if (entry->Count > 0) {
        if (shown < activeRewardItems.size())
          RewardClaimAnimationForm::OpenForm(&activeRewardItems[shown]->object(), entry->RewardId, entry->Count);
        ++shown;
      }
      // A count below 1 is never credited.
      if (entry->Count < 1) continue;
      if (GoodsExtension::IsCoinType(entry->RewardId)) {
        if (player != nullptr) player->BagInfoData().Add(entry->RewardId, entry->Count);
      } else if (GoodsExtension::IsGoodsType(entry->RewardId)) {
        if (bag != nullptr) bag->AddBagItemByPropId(entry->RewardId, entry->Count);
      }
    }
  }
  // Must precede Close: OnClose releases the record and clears the pointer, and OnRewardOver would
  // then find no callbacks.
  OnRewardOver();
  Close();
}

void CommonRewardsForm::OnRewardOver() {
  QV_HOOK(this);
  if (m_CommonRewardsParams == nullptr) return;
  // Copies: a callback may open another pop-up, which may take this very record from the pool.
  const std::function<void()> onOk = m_CommonRewardsParams->OnOkClick;
  const std::function<void(float)> onWatchAds = m_CommonRewardsParams->OnWatchAdsCallback;
  const auto seconds = static_cast<float>(m_TotalWatchAdsTime);
  // Each callback has its own try, so a standard exception from one neither skips the other nor
  // keeps OnClaimClick from closing the pop-up.
  try {
    if (onOk) onOk();
  } catch (const std::exception& error) {
    platform::log::error(std::string("CommonRewardsForm OnOkClick failed: ") + error.what());
  }
  try {
    if (onWatchAds) onWatchAds(seconds);
  } catch (const std::exception& error) {
    platform::log::error(std::string("CommonRewardsForm OnWatchAdsCallback failed: ") + error.what());
  }
}

void CommonRewardsForm::OnWatchAdsBtnClick() {
  QV_HOOK(this);
  AdsSDKManager* ads = AdsSDKManager::Instance();
  if (ads != nullptr && ads->CheckRewardAdIsReady()) {
    // Taken before the show, in milliseconds: a reward 30,000 later gives the 30 seconds that
    // OnRewardOver passes on.
    m_StartWatchAdsTime = TimeUtility::GetServerTimestamp();
    m_WaitingForOwnAd = ads->ShowRewardedVideo("");
    return;
  }
  UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.ADLoading"));
}

void CommonRewardsForm::OnAdCloseEventArgsCallback(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnRewardAdStatusChangedEventArgs*>(&e);
  if (args == nullptr || m_CommonRewardsParams == nullptr || IsClosed()) return;
  // Only the ad this pop-up started counts; it ends with its reward, its failure or its closing
  // (a reward comes before the closing), so a later ad of someone else finds it no longer waiting.
  if (!m_WaitingForOwnAd) return;
  if (args->Resut == AdResultType::Faild || args->Resut == AdResultType::Closed) {
    m_WaitingForOwnAd = false;
    return;
  }
  if (args->Resut != AdResultType::ReceivedReward) return;
  // Cleared before the counts change, so a repeated reward event cannot double them again.
  m_WaitingForOwnAd = false;
  m_TotalWatchAdsTime = (TimeUtility::GetServerTimestamp() - m_StartWatchAdsTime) / 1000;
  // Doubled in the record itself, 5 to 10, so that the redrawn cells and a later claim read the
  // same counts. Hiding the button then limits it to one doubling per opening.
  for (RewardItemParams* entry : m_CommonRewardsParams->RewardsDatas)
    if (entry != nullptr) entry->UpdateCount(entry->Count * 2);
  InitRewards();
  if (doubleClaimBtnObj != nullptr) doubleClaimBtnObj->setActive(false);
}

void CommonRewardsForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  ReturnAllCells();
  if (m_CommonRewardsParams != nullptr) m_CommonRewardsParams->Release();
  // Cleared at once, because the released record may soon serve another pop-up.
  m_CommonRewardsParams = nullptr;
  m_WaitingForOwnAd = false;
  if (m_Subscribed) {
    if (platform::EventComponent* events = GameEntry::Event()) events->Unsubscribe(OnRewardAdStatusChangedEventArgs::EventId, m_AdHandler);
    m_Subscribed = false;
  }
  GuiForm::OnClose(isShutdown, userData);
}

// ---- RewardToastForm ----

int RewardToastForm::totalShowNum = 0;

RewardToastParam* RewardToastParam::Create(int rewardId, int rewardNum) {
  QV_HOOK(rewardId, rewardNum);
  RewardToastParam* param = platform::ReferencePool::acquire<RewardToastParam>().release();
  param->RewardId = rewardId;
  param->RewardNum = rewardNum;
  return param;
}

std::shared_ptr<RewardToastParam> RewardToastParam::Hold(RewardToastParam* param) {
  QV_HOOK(param);
  // The deleter passes the record to a Ref, whose end returns it to the pool. Shared ownership
  // fits std::any, which must be able to copy its content, and a toast that never opens gives the
  // record back without an explicit release.
  return std::shared_ptr<RewardToastParam>(param, [](RewardToastParam* held) { platform::Ref<RewardToastParam> back(held); });
}

void RewardToastForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<RewardToastForm>(TypeName);
}

std::optional<int> RewardToastForm::OpenForm(int rewardId, int rewardNum) {
  QV_HOOK(rewardId, rewardNum);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RewardToastForm,
                                 platform::UserData(RewardToastParam::Hold(RewardToastParam::Create(rewardId, rewardNum))));
}

void RewardToastForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  const auto* param = std::any_cast<std::shared_ptr<RewardToastParam>>(&userData);
  m_HeldParam = param != nullptr ? *param : nullptr;
  m_RewardToastParam = m_HeldParam.get();
  platform::scene::SceneObject* content = object().find("Content");
  platform::scene::CanvasGroup* canvasGroup = FormCanvasGroup();
  if (content != nullptr) content->rect().anchoredPosition = {0.0F, -300.0F};
  if (canvasGroup != nullptr) canvasGroup->alpha = 0.0F;
  ++totalShowNum;
  // Remembers that this opening was counted, so OnClose lowers totalShowNum only once for it.
  m_Counted = true;
  // Numbers the opening so that a hide tween left from an earlier one cannot close a reused form.
  const int opening = ++m_Opening;
  // Based on the toasts open now, this one included: the first starts at once, the second after 2
  // seconds, the third after 3.
  m_Delay = totalShowNum < 2 ? 0.0F : static_cast<float>(totalShowNum);
  if (m_RewardToastParam != nullptr) {
    if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Content/Text"))
      label->SetText("+" + std::to_string(m_RewardToastParam->RewardNum));
    IImageWidget* icon = FormWidgets::FindImage(object(), "Content/Icon");
    const std::string path =
        GoodsExtension::GetGoodsOrCoinSpritePath(m_RewardToastParam->RewardId, GoodsIconType::Normal, false);
    if (SpriteLoader* loader = GetSpriteLoader(); loader != nullptr && icon != nullptr && !path.empty())
      loader->LoadSprite(icon, path, nullptr);
  }
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) return;
  platform::tween::TweenManager& tweens = app->tweens();
  if (content != nullptr) {
    auto move = platform::tween::anchorPosYTo(tweens, *content, -90.0F, 1.0);
    move->setDelay(m_Delay).setEase(platform::tween::Ease::InOutBack);
    platform::tween::bindToObject(*content, move);
  }
  if (canvasGroup != nullptr) {
    auto show = platform::tween::alphaTo(tweens, *canvasGroup, 1.0F, 1.0);
    show->setDelay(m_Delay);
    platform::tween::bindToObject(object(), show);
    // The fade-out starts 2 seconds after the entrance and lasts 0.3, so a first toast is gone at
    // 2.3 seconds and a second, delayed by 2, at 4.3.
    auto hide = platform::tween::alphaTo(tweens, *canvasGroup, 0.0F, 0.3);
    hide->setDelay(m_Delay + 2.0).onComplete([this, opening] {
      if (opening == m_Opening && !IsClosed()) Close();
    });
    platform::tween::bindToObject(object(), hide);
  }
}

void RewardToastForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_Counted) --totalShowNum;
  m_Counted = false;
  // The raw pointer goes first, since the reset below may hand the record back to the pool.
  m_RewardToastParam = nullptr;
  m_HeldParam.reset();
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
