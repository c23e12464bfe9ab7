// The group detail (form 144): a strip of the group's levels, the selected level's badge, title,
// description, progress bar and reward, and a claim button for a level whose reward the server
// says can be claimed. A claim asks the server, shows the reward in the shared rewards pop-up
// (which adds it to the balances), marks the level claimed and fires DrawAchievementItemEventArgs.
//
//   AchievementGetRewardForm::Open(11, 1101);
//
// Layout bindings under "Panel": "Close", "Congrat", "Badge", "Marquee", "Title", "Roman", "Desc",
// "Progress", "Slider" (with "Fill"), "SliderL", "SliderR", "RewardArea" (with "Rewards" and the
// template "Rewards/RewardTemplate": "Icon", "Num"), "Levels/Content" (a toggle group in a
// horizontal layout) with the level template "Levels/LevelTemplate" (a toggle whose checkmark
// is "Select"; "Line", "Badge", "RedPoint"), "Prev", "Next", "Claim", "GrayClaim", "Received".
#pragma once

#include "activities/AchievementItem.h"
#include "net/AchievementsWebRequests.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Toggle.h"

#include "proto/MessageContract.h"
#include "achievement.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::layout {
class HorizontalLayoutGroup;
}

namespace Quorvel {

// One level of the strip: its badge, the connector to the previous level, its toggle in the
// strip's group and the claimable dot. Its parts are found on first use, so a copy made from the
// strip's template finds its own.
class AchievementGetRewardProgressItem : public platform::scene::Component {
 public:
  static constexpr const char* mUnGetPointSp = "Assets/GameMain/Sprites/Home/Achievement/connector_off.png";
  static constexpr const char* mGetPointSp = "Assets/GameMain/Sprites/Home/Achievement/connector_on.png";
  // The connector colour of a reached level.
  static const platform::scene::Color m_OnColor;

  void Init(int index, int groupId, int achievementId, float progress, bool canDraw,
            platform::widgets::ToggleGroup* toggleGroup, std::function<void(int)> onClick);
  void InitUI();
  void CheckReadPoint();
  void OnValueChanged(bool on);
  void SetSelect();
  void UpdateData(float progress, bool canDraw);

  bool IsOn() const;
  bool CanDraw() const { return m_CanDraw; }
  float Progress() const { return m_Progress; }

 private:
  void Bind();

  AchievementItem* m_AchievementItem = nullptr;
  platform::scene::SceneObject* m_LineImage = nullptr;
  platform::widgets::Toggle* m_Toggle = nullptr;
  platform::scene::SceneObject* mRedpointRectTrans = nullptr;
  bool m_Bound = false;
  int m_Index = 0;
  int m_GroupId = 0;
  int m_Id = 0;
  float m_Progress = 0;
  bool m_CanDraw = false;
  std::function<void(int)> m_OnItemClick;
};

// The reward of a level: its icon and "x" with the count.
class AchievementRewardItem : public SpriteLoaderBehaviour {
 public:
  static constexpr const char* mStarIconAssetsPath = "Assets/GameMain/Sprites/Home/RewardIcon/Reward/star.png";
  void Init(int coinType, int count);

 private:
  void Bind();
  platform::scene::SceneObject* numTxt = nullptr;
  platform::scene::SceneObject* iconImg = nullptr;
  bool m_Bound = false;
};

// The achievements' network-error dialog: a titled message with Retry and Cancel, each calling
// its callback.
void OpenAchievementsNetworkDialog(std::function<void()> onRetry, std::function<void()> onCancel);

class AchievementGetRewardForm : public platform::scene::CloneableAs<AchievementGetRewardForm, GuiForm> {
 public:
  struct AchievementGetRewardFormParams {
    int GroupId = 0;
    int CurrentAchievementId = 0;
  };

  static constexpr const char* TypeName = "AchievementGetRewardForm";
  AchievementGetRewardForm() = default;
  AchievementGetRewardForm(const AchievementGetRewardForm& other) : CloneableAs(other) {}
  ~AchievementGetRewardForm() override;
  static void RegisterType();
  static std::optional<int> Open(int groupId, int currentAchievementId);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

  void OnClaimClick();
  void OnItemClick(int index);
  void OnPrevClick();
  void OnNextClick();

  int CurrentIndex() const { return m_CurrentIndex; }
  int GroupId() const { return m_Params.GroupId; }
  const std::optional<Proto::SCGetAchievementsByGroupID>& Reply() const { return m_SCGetAchievementsByGroupID; }
  const std::vector<AchievementGetRewardProgressItem*>& Levels() const { return m_ProgressItemList; }
  // How often the celebration played since the form opened.
  int CelebrationCount() const { return m_CelebrationCount; }
  // The celebration's particles (under "Panel/Particles").
  const platform::scene::ParticleSystem* Celebration() const { return m_ParticleSystem; }

 private:
  void RequestDetail();
  void OnDetailReply(bool success, const std::shared_ptr<Proto::SCGetAchievementsByGroupID>& reply);
  void ShowPlaceholder();
  void ShowPanelData();
  // The strip: one level item per level of the reply.
  void ShowLevels();
  void ShowAchievementData(int index, bool withSweep);
  void ShowRewardData(const Proto::AchievementDetail& level);
  void OnClaimReply(bool success, const std::shared_ptr<Proto::SCDrawAchievement>& reply);
  // Finishes a claim the server accepted (and, with a reward, the player collected): the level
  // is claimed here, shown again with the sweep, and the lists hear of it.
  void OnClickClaim();
  // Tells the lists that a level of the group was claimed (all of them when none is left).
  static void AnnounceClaim(void* sender, int groupId, const Proto::SCGetAchievementsByGroupID& levels);
  void ShowNetworkDialog(std::function<void()> retry, bool closeOnCancel);
  AchievementGetRewardProgressItem* LevelItem(std::size_t index);
  // The level item at a strip position, none outside the strip.
  AchievementGetRewardProgressItem* LevelAt(int index) const;
  // The reward area (the reward container's parent) and the strip's viewport (its content's).
  platform::scene::SceneObject* RewardArea() const;
  platform::scene::SceneObject* LevelStrip() const;
  void SetSliderValue(float value);
  // The strip's left margin: wide for fewer than two levels.
  void SetLeftMargin(bool fewLevels);

  AchievementGetRewardFormParams m_Params;
  std::vector<AchievementGetRewardProgressItem*> m_ProgressItemList;
  int m_CurrentIndex = 0;
  int m_CurrentOutIndex = 0;
  int m_AchievementIndex = 0;
  int m_AchievementCount = 0;
  std::optional<Proto::SCGetAchievementsByGroupID> m_SCGetAchievementsByGroupID;
  std::unique_ptr<DrawAchievementWebRequest> m_DrawAchievementWebRequest;
  std::vector<int> m_ShowEffectIndexList;
  int m_CelebrationCount = 0;
  platform::scene::ParticleSystem* m_ParticleSystem = nullptr;
  // Parts of the layout, found once when the form is made.
  AchievementItem* m_AchievementItem = nullptr;
  platform::scene::SceneObject* m_CurrentTitleText = nullptr;
  platform::scene::SceneObject* m_CurrentDescText = nullptr;
  platform::scene::SceneObject* m_CurrentRomanText = nullptr;
  platform::scene::SceneObject* mProgressText = nullptr;
  platform::scene::SceneObject* m_RewardItemTemplate = nullptr;
  platform::scene::SceneObject* m_CurrentRewardsContent = nullptr;
  platform::scene::SceneObject* m_LevelsContentRect = nullptr;
  platform::widgets::ToggleGroup* m_LevelsToggleGroup = nullptr;
  platform::layout::HorizontalLayoutGroup* mHorizontalLayoutGroup = nullptr;
  platform::scene::SceneObject* m_ProgressItemTemplate = nullptr;
  platform::scene::SceneObject* m_ProgressSlider = nullptr;
  platform::scene::SceneObject* m_ProgressSliderLText = nullptr;
  platform::scene::SceneObject* m_ProgressSliderRText = nullptr;
  platform::scene::SceneObject* m_GetRewardButton = nullptr;
  platform::scene::SceneObject* mGrayBtnObj = nullptr;
  platform::scene::SceneObject* mRecivedObj = nullptr;
  platform::scene::SceneObject* m_PrevButton = nullptr;
  platform::scene::SceneObject* m_NextButton = nullptr;
  platform::scene::SceneObject* m_CenterCongratObj = nullptr;
  platform::scene::SceneObject* mMarqueeRect = nullptr;
  std::shared_ptr<platform::tween::Tween> m_Sweep;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  // Counts the openings, so that a late callback knows the opening it belongs to.
  int m_Opening = 0;
};

}  // namespace Quorvel
