// The reading treasure (form 174): the week's ladder of boxes, one row per stage with a normal and
// a VIP reward, claimed separately and in turn; the current stage with its progress, and the time
// left in the week. The rules page is form 178. The ladder is the activity component's copy of
// the server's answer; a claim asks the server, shows the rewards pop-up and mirrors the claim.
//
//   ReadTreasureForm::OpenForm([] { /* nothing is left to claim */ });
//
// Layout bindings: "Panel/Time", "Panel/Current", "Panel/Progress", "Panel/Slider",
// "Panel/Help", "Panel/Close", "List" (viewport) with "List/Content" and the row
// "List/Template" ("Bg", "Stage", "Normal" and "Vip" cells: "Selected", "Icon", "Count", "Lock",
// "Claimed"), "Tips" ("Tips/Text"), "Subscribe" ("Subscribe/Button").
#pragma once

#include "ui/AliveToken.h"
#include "ui/AssetLoaders.h"
#include "ui/GuiForm.h"

#include "platform/framework/ReferencePool.h"
#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

enum class ReadTreasureRewardStatus { ProgressDisable = 0, RewardClaimEnable = 1, RewardClaimed = 2, RewardUnClaim = 3 };

class ReadTreasureRewardItem : public platform::scene::Component {
 public:
  void Bind(platform::scene::SceneObject& cell, bool isVipCell);
  void Init(const google::protobuf::RepeatedPtrField<Proto::Reward>& rewards, ReadTreasureRewardStatus status,
            std::function<void()> claimCallBack, std::function<void(ReadTreasureRewardItem*, int)> showTipsCallback,
            int stageId);
  void UpdateRewardStatus(ReadTreasureRewardStatus status);
  void RefreshVipState();
  void ClearSprites();
  void OnRewardClick();

  ReadTreasureRewardStatus CurrentRewardStatus() const { return currentRewardStatus; }
  bool IsVipReward() const { return vipReward; }
  int ShowRewardId() const { return showRewardId; }

 private:
  bool vipReward = false;
  platform::scene::SceneObject* selectedBgImage = nullptr;
  platform::scene::SceneObject* rewardIconImage = nullptr;
  platform::scene::SceneObject* rewardCountText = nullptr;
  platform::scene::SceneObject* clockImage = nullptr;
  platform::scene::SceneObject* claimedImage = nullptr;
  platform::Ref<SpriteLoader> _spriteLoader;
  std::function<void()> claimCallBack;
  ReadTreasureRewardStatus currentRewardStatus = ReadTreasureRewardStatus::ProgressDisable;
  std::function<void(ReadTreasureRewardItem*, int)> showTipsCallback;
  int showRewardId = 0;
  int rewardStageId = 0;
  bool m_Bound = false;
};

class ReadTreasureRewardGroupItem : public platform::scene::Component {
 public:
  void Bind(platform::scene::SceneObject& row);
  void Init(const Proto::BoxInfo& box, bool claimableNow, std::function<void(int)> refreshGroupItemsAction,
            std::function<void(ReadTreasureRewardItem*, int)> showTips);
  void UpdateClaimType();
  void RefreshVipState();
  void ClearSprites();
  void RequestClaimReward(bool isVip);
  // The two cells' claim callbacks: the normal half and the VIP half.
  void OnNormalRewardClaim();
  void OnVipRewardClaim();

  ReadTreasureRewardItem* NormalItem() const { return normalItem; }
  ReadTreasureRewardItem* VipItem() const { return vipItem; }
  int StageId() const { return rewardInfo.stage_id(); }

 private:
  void OnClaimRewardEnd(bool success, const std::shared_ptr<Proto::SCUserReadingProgressClaimResponse>& answer);

  platform::scene::SceneObject* bgTransform = nullptr;
  platform::scene::SceneObject* progressText = nullptr;
  ReadTreasureRewardItem* normalItem = nullptr;
  ReadTreasureRewardItem* vipItem = nullptr;
  bool isClaimVipReward = false;
  Proto::BoxInfo rewardInfo;
  std::function<void(int)> refreshGroupItemsAction;
  AliveToken m_Alive;
};

class ReadTreasureForm : public platform::scene::CloneableAs<ReadTreasureForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ReadTreasureForm";
  static constexpr float RowHeight = 180.0F;
  static void RegisterType();
  static std::optional<int> OpenForm(std::function<void()> claimAllRewardCallback);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnReveal() override;
  void Close() override;
  // Any press of the primary pointer hides the goods bubble.
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  // Where the form learns whether the primary pointer went down this frame (the assembly's input).
  static void SetPointerPressedSource(std::function<bool()> source);

  void OnRewardClaimed(int stageId);
  void OnActivityTimeUpdate(float secondsLeft);
  void OnActivityEnd();
  void ShowTips(ReadTreasureRewardItem* cell, int goodsId);

  const std::vector<ReadTreasureRewardGroupItem*>& ActiveGroupItems() const { return activeGroupItems; }
  bool TipsShown() const;
  // "{0:00}:{1:00}" with hours and minutes, or the days left above a day.
  static std::string TimeLeftText(float secondsLeft);

 private:
  void Init();
  void ApplyVipPresentation();
  ReadTreasureRewardGroupItem* TakeRow();

  platform::scene::SceneObject* timeText = nullptr;
  platform::scene::SceneObject* progressText = nullptr;
  platform::scene::SceneObject* currentText = nullptr;
  platform::scene::SceneObject* progressSlider = nullptr;
  platform::scene::SceneObject* tipsTransform = nullptr;
  platform::scene::SceneObject* subscribeObject = nullptr;
  platform::scene::SceneObject* rewardContentRect = nullptr;
  platform::scene::SceneObject* groupItemTemplate = nullptr;
  std::function<void()> claimAllRewardCallback;
  std::vector<ReadTreasureRewardGroupItem*> activeGroupItems;
  std::vector<ReadTreasureRewardGroupItem*> groupItemPool;
  int m_UpdateListener = 0;
  int m_CompleteListener = 0;
  bool m_Bound = false;
};

class ReadTreasureHelpForm : public platform::scene::CloneableAs<ReadTreasureHelpForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ReadTreasureHelpForm";
  static void RegisterType();
  static std::optional<int> OpenForm();
  void OnInit(const platform::UserData& userData) override;

 private:
  bool m_Bound = false;
};

}  // namespace Quorvel
