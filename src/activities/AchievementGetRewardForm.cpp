#include "activities/AchievementGetRewardForm.h"

#include "account/AccountKit.h"
#include "account/CommonRewardsForm.h"
#include "activities/AchievementComponent.h"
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
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>

namespace Quorvel {

namespace {

namespace tw = platform::tween;

constexpr float kLevelWidth = 180.0F;
constexpr float kReferenceWidth = 750.0F;

tw::TweenManager* Tweens() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? &app->tweens() : nullptr;
}

void SetText(platform::scene::SceneObject& root, std::string_view path, const std::string& text) {
  if (ILabelWidget* label = FormWidgets::FindLabel(root, path)) label->SetText(text);
}

void Show(platform::scene::SceneObject& root, std::string_view path, bool shown) {
  if (platform::scene::SceneObject* o = root.find(path)) o->setActive(shown);
}

const platform::scene::Color kOnColor = ColorUtility::HexToColor("FF9ABAFF").value_or(platform::scene::Color{1, 1, 1, 1});

}  // namespace

// ---- one level of the strip ------------------------------------------------------------------

void AchievementGetRewardProgressItem::Init(int index, int groupId, int achievementId, float progress, bool canDraw,
                                            std::function<void(int)> onClick) {
  QV_HOOK(this, index, groupId, achievementId, progress, canDraw, onClick);
  m_Index = index;
  m_GroupId = groupId;
  m_Id = achievementId;
  m_Progress = progress;
  m_CanDraw = canDraw;
  m_OnItemClick = std::move(onClick);
  m_On = false;
  Show(object(), "Line", index != 0);
  Show(object(), "Select", false);
  if (IImageWidget* line = FormWidgets::FindImage(object(), "Line"))
    line->SetSprite(progress >= 1 ? "Assets/GameMain/Sprites/Home/Achievement/connector_on.png"
                                  : "Assets/GameMain/Sprites/Home/Achievement/connector_off.png");
  const bool interactive = static_cast<bool>(m_OnItemClick);
  account::OnTap(object(), "", [this, interactive] {
    if (interactive) SetSelect();
  });
  InitUI();
}

void AchievementGetRewardProgressItem::InitUI() {
  QV_HOOK(this);
  if (IImageWidget* line = FormWidgets::FindImage(object(), "Line"))
    line->SetColor(m_Progress >= 1 ? kOnColor : platform::scene::Color{1, 1, 1, 1});
  if (platform::scene::SceneObject* badge = object().find("Badge"))
    badge->getOrAddComponent<AchievementItem>().SetData(m_GroupId, m_Id, m_Progress < 1, false);
  CheckReadPoint();
}

void AchievementGetRewardProgressItem::CheckReadPoint() {
  QV_HOOK(this);
  platform::scene::SceneObject* dot = object().find("RedPoint");
  if (dot == nullptr) return;
  if (tw::TweenManager* tweens = Tweens()) tweens->kill(&dot->rect());
  dot->setActive(false);
  if (m_On || !m_CanDraw) return;
  dot->setActive(true);
  dot->rect().anchoredPosition = {44, 44};
  if (tw::TweenManager* tweens = Tweens()) {
    auto bob = tw::anchorPosYTo(*tweens, *dot, 54, 0.8);
    bob->setLoops(-1, tw::LoopType::Yoyo).setTarget(&dot->rect());
    tw::bindToObject(*dot, bob);
  }
}

void AchievementGetRewardProgressItem::SetOn(bool on) {
  QV_HOOK(this, on);
  m_On = on;
  Show(object(), "Select", on);
  CheckReadPoint();
}

void AchievementGetRewardProgressItem::SetSelect() {
  QV_HOOK(this);
  SetOn(true);
  if (m_OnItemClick) m_OnItemClick(m_Index);
}

void AchievementGetRewardProgressItem::UpdateData(float progress, bool canDraw) {
  QV_HOOK(this, progress, canDraw);
  if (std::abs(progress - m_Progress) < 0.01F && canDraw == m_CanDraw) return;
  m_Progress = progress;
  m_CanDraw = canDraw;
  InitUI();
}

// ---- the reward of a level -------------------------------------------------------------------

void AchievementRewardItem::Init(int coinType, int count) {
  QV_HOOK(this, coinType, count);
  std::string path = "Assets/GameMain/Sprites/Home/RewardIcon/Reward/star.png";
  if (coinType == 1002) path = "Assets/GameMain/Sprites/Home/Achievement/icon_diamond.png";
  else if (coinType == 1003) path = "Assets/GameMain/Sprites/Home/Achievement/icon_ticket.png";
  if (IImageWidget* icon = FormWidgets::FindImage(object(), "Icon")) icon->SetSprite(path);
  SetText(object(), "Num", "x" + std::to_string(count));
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
  m_DrawAchievementWebRequest = std::make_unique<DrawAchievementWebRequest>();
  platform::scene::SceneObject& root = object();
  Show(root, "Panel/Levels/LevelTemplate", false);
  Show(root, "Panel/RewardArea/Rewards/RewardTemplate", false);
  account::OnTap(root, "Panel/Close", [this] { Close(); });
  account::OnTap(root, "Panel/Claim", [this] { OnClaimClick(); });
  account::OnTap(root, "Panel/Prev", [this] { OnPrevClick(); });
  account::OnTap(root, "Panel/Next", [this] { OnNextClick(); });
  if (platform::scene::SceneObject* next = root.find("Panel/Next")) next->rect().localRotation = 180;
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

AchievementGetRewardProgressItem* AchievementGetRewardForm::LevelAt(int index) const {
  QV_HOOK(this, index);
  if (index < 0 || index >= static_cast<int>(m_ProgressItemList.size())) return nullptr;
  return m_ProgressItemList[static_cast<std::size_t>(index)];
}

void AchievementGetRewardForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  ++m_Opening;
  m_ShowEffectIndexList.clear();
  m_CelebrationCount = 0;
  m_SCGetAchievementsByGroupID.reset();
  const auto* params = std::any_cast<AchievementGetRewardFormParams>(&userData);
  m_Params = params != nullptr ? *params : AchievementGetRewardFormParams{};
  ShowPlaceholder();
  RequestDetail();
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::AchievementGetRewardForm), 0);
}

void AchievementGetRewardForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_Sweep) m_Sweep->kill();
  m_Sweep.reset();
  if (platform::scene::SceneObject* badge = object().find("Panel/Badge"))
    if (auto* item = badge->getComponent<AchievementItem>()) item->Release();
  if (m_DrawAchievementWebRequest) m_DrawAchievementWebRequest->RemoveRequest();
  GuiForm::OnClose(isShutdown, userData);
}

AchievementGetRewardProgressItem* AchievementGetRewardForm::LevelItem(std::size_t index) {
  QV_HOOK(this, index);
  platform::scene::SceneObject* content = object().find("Panel/Levels/Content");
  platform::scene::SceneObject* level = object().find("Panel/Levels/LevelTemplate");
  if (content == nullptr || level == nullptr) return nullptr;
  platform::scene::SceneObject& child = index < content->childCount() ? content->child(index) : level->cloneInto(*content);
  child.setActive(true);
  return &child.getOrAddComponent<AchievementGetRewardProgressItem>();
}

void AchievementGetRewardForm::ShowPlaceholder() {
  QV_HOOK(this);
  platform::scene::SceneObject& root = object();
  Show(root, "Panel/Congrat", false);
  if (m_ParticleSystem != nullptr) ParticleEffect::Stop(&m_ParticleSystem->object());
  m_ProgressItemList.clear();
  AchievementComponent* achievements = GameEntry::Achievement();
  if (platform::scene::SceneObject* content = root.find("Panel/Levels/Content")) {
    for (std::size_t i = 0; i < content->childCount(); ++i) content->child(i).setActive(false);
    const auto levels = achievements != nullptr ? achievements->GetAchievementGroupChildsByGroupId(m_Params.GroupId)
                                                : std::vector<const DRAchievementTarget*>{};
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (auto* item = LevelItem(i)) {
        item->Init(static_cast<int>(i), m_Params.GroupId, levels[i]->Id(), 0, false, nullptr);
        m_ProgressItemList.push_back(item);
      }
    content->rect().anchoredPosition.x = levels.size() < 2 ? 250.0F : 0.0F;
  }
  for (const char* path : {"Panel/Prev", "Panel/Next", "Panel/SliderL", "Panel/SliderR", "Panel/Badge",
                           "Panel/RewardArea", "Panel/Marquee", "Panel/Levels", "Panel/Claim", "Panel/GrayClaim",
                           "Panel/Received"})
    Show(root, path, false);
  if (platform::scene::SceneObject* fill = root.find("Panel/Slider/Fill")) fill->rect().anchorMax.x = 0;
}

void AchievementGetRewardForm::RequestDetail() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<GetSingleAchievementGroupWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetAchievementsByGroupID>& reply, const std::string&) {
        if (!alive.expired()) OnDetailReply(success, reply);
      },
      m_Params.GroupId);
}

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
  m_SCGetAchievementsByGroupID = *reply;
  ShowPanelData();
}

void AchievementGetRewardForm::ShowPanelData() {
  QV_HOOK(this);
  if (!m_SCGetAchievementsByGroupID) return;
  platform::scene::SceneObject& root = object();
  const auto& levels = m_SCGetAchievementsByGroupID->achievements();
  m_CurrentOutIndex = 0;
  m_AchievementIndex = 0;
  int done = 0;
  for (int i = 0; i < levels.size(); ++i) {
    if (levels[i].achieve_id() == m_Params.CurrentAchievementId) m_CurrentOutIndex = i;
    if (levels[i].progress() >= 1) {
      m_AchievementIndex = i;
      done = i + 1;
    }
  }
  m_AchievementCount = levels.size();
  SetText(root, "Panel/Progress",
          done == 0 ? "(" + std::to_string(done) + "/" + std::to_string(m_AchievementCount) + ")"
                    : "(<color=#F8588C>" + std::to_string(done) + "/</color>" + std::to_string(m_AchievementCount) + ")");
  ShowLevels();
  if (levels.empty()) return;
  int selected = m_CurrentOutIndex;
  for (int i = 0; i < levels.size(); ++i)
    if (levels[i].can_draw() == 1) {
      selected = i;
      break;
    }
  for (auto* item : m_ProgressItemList) item->SetOn(false);
  if (AchievementGetRewardProgressItem* item = LevelAt(selected)) item->SetSelect();
  const float overflow = static_cast<float>(selected + 1) * kLevelWidth - kReferenceWidth;
  if (platform::scene::SceneObject* content = root.find("Panel/Levels/Content"); content != nullptr && levels.size() >= 2)
    content->rect().anchoredPosition.x = overflow > 0 ? -64.0F - overflow : 0.0F;
}

void AchievementGetRewardForm::ShowLevels() {
  QV_HOOK(this);
  if (!m_SCGetAchievementsByGroupID) return;
  platform::scene::SceneObject& root = object();
  const auto& levels = m_SCGetAchievementsByGroupID->achievements();
  Show(root, "Panel/Levels", true);
  m_ProgressItemList.clear();
  if (platform::scene::SceneObject* content = root.find("Panel/Levels/Content")) {
    for (std::size_t i = 0; i < content->childCount(); ++i) content->child(i).setActive(false);
    content->rect().anchoredPosition.x = levels.size() < 2 ? 250.0F : 0.0F;
  }
  for (int i = 0; i < levels.size(); ++i)
    if (auto* item = LevelItem(static_cast<std::size_t>(i))) {
      item->Init(i, m_Params.GroupId, levels[i].achieve_id(), levels[i].progress(), levels[i].can_draw() == 1,
                 [this](int index) { OnItemClick(index); });
      m_ProgressItemList.push_back(item);
    }
}

void AchievementGetRewardForm::OnItemClick(int index) {
  QV_HOOK(this, index);
  m_CurrentIndex = index;
  for (std::size_t i = 0; i < m_ProgressItemList.size(); ++i)
    if (static_cast<int>(i) != index && m_ProgressItemList[i]->IsOn()) m_ProgressItemList[i]->SetOn(false);
  ShowAchievementData(index, false);
}

void AchievementGetRewardForm::ShowAchievementData(int index, bool withSweep) {
  QV_HOOK(this, index, withSweep);
  if (!m_SCGetAchievementsByGroupID || index < 0 || index >= m_SCGetAchievementsByGroupID->achievements_size()) return;
  platform::scene::SceneObject& root = object();
  const Proto::AchievementDetail& level = m_SCGetAchievementsByGroupID->achievements(index);
  if (m_Sweep) m_Sweep->kill();
  m_Sweep.reset();
  AchievementComponent* achievements = GameEntry::Achievement();
  if (achievements != nullptr) {
    SetText(root, "Panel/Title", achievements->GetAchievementTitle(m_Params.GroupId));
    const std::string desc = achievements->GetAchievementDescription(m_Params.GroupId);
    const std::array<FormatArg, 1> args{FormatArg(achievements->GetAchievementItemTarget(level.achieve_id()))};
    SetText(root, "Panel/Desc", CompositeFormat::Format(desc, args).value_or(desc));
  }
  SetText(root, "Panel/Roman", TextUtility::IntToRoman(index + 1));
  Show(root, "Panel/Prev", index > 0);
  Show(root, "Panel/Next", index + 1 < m_AchievementCount);
  if (withSweep) {
    if (platform::scene::SceneObject* sweep = root.find("Panel/Marquee"); sweep != nullptr && Tweens() != nullptr) {
      sweep->setActive(true);
      sweep->rect().anchoredPosition = {-300, sweep->rect().anchoredPosition.y};
      auto move = tw::anchorPosXTo(*Tweens(), *sweep, 300, 0.4);
      std::weak_ptr<bool> alive = m_Alive;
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
  Show(root, "Panel/SliderL", !fewLevels);
  Show(root, "Panel/SliderR", !fewLevels);
  if (!fewLevels) {
    const int n = std::min(m_AchievementIndex + 1, index);
    SetText(root, "Panel/SliderL", n < 1 ? std::string() : TextUtility::IntToRoman(n));
    SetText(root, "Panel/SliderR", TextUtility::IntToRoman(index + 1));
  }
  if (platform::scene::SceneObject* fill = root.find("Panel/Slider/Fill"))
    fill->rect().anchorMax.x = std::clamp(level.progress(), 0.0F, 1.0F);
  const bool claimable = level.can_draw() == 1;
  const bool reached = level.progress() >= 1;
  Show(root, "Panel/Claim", claimable);
  Show(root, "Panel/Received", reached && !claimable);
  Show(root, "Panel/GrayClaim", !reached && !claimable);
  Show(root, "Panel/Congrat", claimable);
  platform::scene::SceneObject* particles = m_ParticleSystem != nullptr ? &m_ParticleSystem->object() : nullptr;
  if (claimable && std::find(m_ShowEffectIndexList.begin(), m_ShowEffectIndexList.end(), index) == m_ShowEffectIndexList.end()) {
    if (particles != nullptr) particles->setActive(true);
    m_ShowEffectIndexList.push_back(index);
    ++m_CelebrationCount;
    if (m_ParticleSystem != nullptr) {
      m_ParticleSystem->stop(true, platform::scene::ParticleSystem::StopBehavior::StopEmittingAndClear);
      m_ParticleSystem->play(true);
    }
    if (platform::sound::SoundGroups* sound = GameEntry::Sound()) SoundExtension::PlayUISound(*sound, UISoundId::ClaimAchievement);
  } else if (claimable) {
    if (particles != nullptr) particles->setActive(false);
  } else {
    ParticleEffect::Stop(particles);
  }
  if (platform::scene::SceneObject* badge = root.find("Panel/Badge")) {
    badge->setActive(true);
    badge->getOrAddComponent<AchievementItem>().SetData(m_Params.GroupId, level.achieve_id(), !reached, true);
  }
  ShowRewardData(level);
}

void AchievementGetRewardForm::ShowRewardData(const Proto::AchievementDetail& level) {
  QV_HOOK(this, level);
  platform::scene::SceneObject& root = object();
  if (level.price_num() < 1) {
    Show(root, "Panel/RewardArea", false);
    return;
  }
  Show(root, "Panel/RewardArea", true);
  platform::scene::SceneObject* container = root.find("Panel/RewardArea/Rewards");
  platform::scene::SceneObject* reward = root.find("Panel/RewardArea/Rewards/RewardTemplate");
  if (container == nullptr || reward == nullptr) return;
  reward->setActive(true);
  reward->getOrAddComponent<AchievementRewardItem>().Init(level.price_type(), level.price_num());
}

void AchievementGetRewardForm::OnPrevClick() {
  QV_HOOK(this);
  if (m_CurrentIndex <= 0) return;
  --m_CurrentIndex;
  if (AchievementGetRewardProgressItem* item = LevelAt(m_CurrentIndex)) item->SetSelect();
}

void AchievementGetRewardForm::OnNextClick() {
  QV_HOOK(this);
  if (m_CurrentIndex + 1 >= m_AchievementCount) return;
  ++m_CurrentIndex;
  if (AchievementGetRewardProgressItem* item = LevelAt(m_CurrentIndex)) item->SetSelect();
}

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
  std::optional<Proto::SCGetAchievementsByGroupID> claimed = m_SCGetAchievementsByGroupID;
  CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), [this, alive, opening, groupId, index, claimed] {
    if (!alive.expired() && !IsClosed() && opening == m_Opening) {
      OnClickClaim();
      return;
    }
    if (!claimed || index < 0 || index >= claimed->achievements_size()) return;
    Proto::SCGetAchievementsByGroupID after = *claimed;
    after.mutable_achievements(index)->set_can_draw(0);
    AnnounceClaim(nullptr, groupId, after);
  }, true));
}

void AchievementGetRewardForm::OnClickClaim() {
  QV_HOOK(this);
  if (!m_SCGetAchievementsByGroupID || m_CurrentIndex < 0 ||
      m_CurrentIndex >= m_SCGetAchievementsByGroupID->achievements_size())
    return;
  Proto::AchievementDetail& level = *m_SCGetAchievementsByGroupID->mutable_achievements(m_CurrentIndex);
  level.set_can_draw(0);
  if (AchievementGetRewardProgressItem* item = LevelAt(m_CurrentIndex)) item->UpdateData(level.progress(), false);
  ShowAchievementData(m_CurrentIndex, true);
  AnnounceClaim(this, m_Params.GroupId, *m_SCGetAchievementsByGroupID);
}

void AchievementGetRewardForm::AnnounceClaim(void* sender, int groupId, const Proto::SCGetAchievementsByGroupID& levels) {
  QV_HOOK(sender, groupId, levels);
  bool anyLeft = false;
  for (const Proto::AchievementDetail& d : levels.achievements()) anyLeft = anyLeft || d.can_draw() == 1;
  if (platform::EventComponent* events = GameEntry::Event())
    events->Fire(sender, DrawAchievementItemEventArgs::Create(groupId, !anyLeft));
}

}  // namespace Quorvel
