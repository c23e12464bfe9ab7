// Treasure boxes (activities 10015 free, 10016 diamond, 10017 bought): the box form (157) for the
// three kinds, its box buttons, and the banner that invites guests to sign in for free diamonds
// while it follows a scrolling content. The server draws every box's rewards; the form shows them
// in the shared rewards pop-up.
//
//   UnpackBoxForm::OpenForm(Proto::FREE_BOX);
//
// Layout bindings: "Panel" (its height set per kind), "Panel/Free" with "Tips" and "Remain",
// "Panel/Money" with "Price" and "Diamond", "Panel/Tips1", "Panel/Tips2", "Panel/Boxes/Box1".. with an
// "UnpackBoxItem" each (design values boxIndex, openSprite, closeSprite; a "Light" child sweeps
// over it), "Mask", "Panel/Close". Banner: an "UpdateLoginForFreeDiamond" component.
#pragma once

#include "ui/AliveToken.h"
#include "ui/GuiForm.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"
#include "common.pb.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class MoveLightAnimation;

class UnpackBoxItem : public platform::scene::CopyableComponent<UnpackBoxItem> {
 public:
  UnpackBoxItem() = default;
  UnpackBoxItem(const UnpackBoxItem& other)
      : CopyableComponent(other), openSprite(other.openSprite), closeSprite(other.closeSprite), boxIndex(other.boxIndex) {}
  static void RegisterType();

  void Init(std::function<void(int)> clickAction);
  void UnpackBox(std::function<void()> endAction);
  void PackBox();
  void UnpackBoxAnimation();
  void OnBoxClick();
  bool Pulsing() const { return scaleSequence != nullptr && scaleSequence->isPlaying(); }
  const std::string& ShownSprite() const;

  std::string openSprite;
  std::string closeSprite;
  int boxIndex = 0;
  bool unpackEnable = false;

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void BuildPulse();
  platform::scene::SceneObject* image = nullptr;
  MoveLightAnimation* moveLightAnimation = nullptr;
  std::function<void(int)> boxClickAction;
  std::function<void()> unpackBoxEnd;
  std::shared_ptr<platform::tween::Sequence> scaleSequence;
  bool m_LightPlayed = false;
};

class UnpackBoxForm : public platform::scene::CloneableAs<UnpackBoxForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "UnpackBoxForm";
  static constexpr float FreeBoxPanelHeight = 644.0F;
  static constexpr float PricedBoxPanelHeight = 584.0F;
  static void RegisterType();
  static std::optional<int> OpenForm(Proto::TreasureBoxType type);

  UnpackBoxForm() = default;
  UnpackBoxForm(const UnpackBoxForm& other) : CloneableAs(other) {}

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnBoxOpen(int boxIndex);

  Proto::TreasureBoxType CurrentBoxType() const { return currentBoxType; }
  int FreeBoxRemainTime() const { return freeBoxRemainTime; }
  bool MaskShown() const;
  const std::vector<UnpackBoxItem*>& BoxItems() const { return boxItems; }

 private:
  void GetFreeBoxState();
  void OnGetFreeBoxStateResponse(bool success, const std::shared_ptr<Proto::SCGetUserActivityTreasureBoxResponse>& answer);
  void SendOpen(int boxIndex);
  void OnUnpackBoxResponse(bool success, const std::shared_ptr<Proto::SCUserOpenTreasureBoxResponse>& answer);
  void ClaimBoxReward();
  void OnClaimRewardEnd();
  void SetMask(bool shown);
  UnpackBoxItem* ItemAt(int boxIndex) const;

  // Parts of the layout, found once when the form is made.
  platform::scene::SceneObject* panelRect = nullptr;
  platform::scene::SceneObject* unpackPriceText = nullptr;
  platform::scene::SceneObject* unpackPriceDiamond = nullptr;
  platform::scene::SceneObject* rewardsTips1Text = nullptr;
  platform::scene::SceneObject* rewardsTips2Text = nullptr;
  platform::scene::SceneObject* freeBoxTipsText = nullptr;
  platform::scene::SceneObject* freeBoxRemainTimesText = nullptr;
  platform::scene::SceneObject* maskTransform = nullptr;
  platform::scene::SceneObject* freeTextTransform = nullptr;
  platform::scene::SceneObject* moneyTextTransform = nullptr;
  std::vector<UnpackBoxItem*> boxItems;
  Proto::TreasureBoxType currentBoxType = Proto::FREE_BOX;
  int openBoxIndex = 0;
  std::string productId;
  int diamondBoxConsume = 0;
  int freeBoxRemainTime = 0;
  std::vector<Proto::Reward> boxRewards;
  int m_Serial = 0;
  AliveToken m_Alive;
};

// Keeps a sign-in banner for guests under a scrolling content: shown while the content's top is
// below 100, moved with it.
class UpdateLoginForFreeDiamond : public platform::scene::CopyableComponent<UpdateLoginForFreeDiamond> {
 public:
  UpdateLoginForFreeDiamond() = default;
  UpdateLoginForFreeDiamond(const UpdateLoginForFreeDiamond& other) : CopyableComponent(other) {}
  static void RegisterType();

  void SetContent(platform::scene::SceneObject* content) { profileContent = content; }
  void UpdateState(bool isProfile) { needShow = isProfile; }
  bool IsActive() const { return isActive; }

 protected:
  void start() override;
  void update(const platform::scene::UpdateTime& time) override;

 private:
  platform::scene::SceneObject* loginForFreeDiamond = nullptr;
  platform::scene::SceneObject* profileContent = nullptr;
  float startPosition = 0.0F;
  bool needShow = false;
  bool isActive = false;
  bool isLogin = false;
};

}  // namespace Quorvel
