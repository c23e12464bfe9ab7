// The fortune wheel (form 134): the star wheel paid with stars, and the diamond wheel paid with the
// day's free spin, a wheel card from the bag or diamonds. The server draws each prize; the wheel
// spins until the answer names it, stops on the first sector that shows it and hands it to the
// rewards pop-up. Diamond-wheel spins fill a bonus bar of ten; a full bar can be claimed.
//
//   FortuneWheelForm::OpenForm(false);   // the diamond wheel
//
// Layout bindings: "Tabs/StarTab", "Tabs/DiamondTab" (each with "Text"), "Tabs/Highlight",
// "Bottom" (the bottom panel), "Bottom/StarWheel" and "Bottom/DiamondWheel" (each with "Turn",
// the turned object, holding "Bgs" with the background template "Bg" and "Items" with the sector
// template "Item": "Highlight", "Icon", "Count"), "Bottom/PlayButton" with "Currency/Icon",
// "Currency/Text" and "Free", "Bottom/Bonus" with "Slider", "Count" and "Prize", "Bottom/Rules",
// "Bottom/Records", "Top/Back", "Mask" with "Close"; design values wheelItemCount,
// normalButtonSprite, grayButtonSprite, bottomWheelItemBgImage, normalWheelItemBgImage.
#pragma once

#include "ui/AliveToken.h"
#include "activities/LuckyTurntable.h"
#include "net/FortuneWheelWebRequests.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/Math.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::widgets {
class Slider;
}

namespace Quorvel {

class ILabelWidget;
class IImageWidget;
class SpriteLoader;



struct WheelRewardItemData {
  int WheelRewardItemId = 0;
  int RewardCount = 0;
};

// One sector, its angles in degrees counter-clockwise from the wheel's zero direction.
struct WheelItemData {
  WheelItemData() = default;
  WheelItemData(int index, int rewardId, int count, float mid, float area);
  int ItemId = 0;
  WheelRewardItemData RewardItemData;
  bool LargeReward = false;
  float MidAngle = 0.0F;
  float AngleArea = 0.0F;
  float StartAngle = 0.0F;
  float EndAngle = 0.0F;
  // A stop angle inside the sector, at least 5 degrees from its edges.
  float RandomAngle() const;
};

// The view of one sector.
class WheelItem {
 public:
  void Bind(platform::scene::SceneObject& object, SpriteLoader* sprites);
  void Init(int index, int rewardId, int count, float area);
  void MarkLargeReward();
  bool CompareWithRewardId(int rewardId, int count) const;
  float GetItemRandomAngle() const;
  void ShowFortuneItem(std::function<void()> claimRewardEnd);
  void NormalShow();
  const WheelItemData& Data() const { return m_Data; }
  platform::scene::SceneObject* Object() const { return m_Object; }

  platform::scene::Color redColor{1.0F, 130.0F / 255.0F, 179.0F / 255.0F, 1.0F};
  platform::scene::Color whiteColor{1.0F, 1.0F, 1.0F, 1.0F};

 private:
  platform::scene::SceneObject* m_Object = nullptr;
  platform::scene::SceneObject* fortuneBgImage = nullptr;
  IImageWidget* m_Icon = nullptr;
  ILabelWidget* m_Count = nullptr;
  SpriteLoader* m_Sprites = nullptr;
  WheelItemData m_Data;
  std::function<void()> m_ClaimRewardEnd;
};

// The background of one sector.
class WheelBgItem {
 public:
  void Bind(platform::scene::SceneObject& object) { m_Object = &object; }
  void Init(int index, float area, const std::string& bottomWheelItemBgImage, const std::string& normalWheelItemBgImage);

 private:
  platform::scene::SceneObject* m_Object = nullptr;
};

// One wheel.
class WheelItemManager {
 public:
  void Bind(platform::scene::SceneObject& wheel, SpriteLoader* sprites, int wheelItemCount, std::string bottomBg,
            std::string normalBg);
  void InitWheelItems(const std::vector<WheelRewardItemData>& list);
  void NormalShow();
  bool GetRandomAngle(int rewardId, int count, float& angle);
  void ShowFortuneItem(std::function<void()> claimRewardEnd);
  platform::scene::SceneObject* Turned() const { return m_Turn; }
  platform::scene::SceneObject* Object() const { return m_Wheel; }
  const std::vector<WheelItem>& Items() const { return items; }
  const WheelItem* FortuneItem() const { return fortuneItem; }

 private:
  void CollectChildren();

  platform::scene::SceneObject* m_Wheel = nullptr;
  platform::scene::SceneObject* m_Turn = nullptr;
  platform::scene::SceneObject* m_ItemParent = nullptr;
  platform::scene::SceneObject* m_BgParent = nullptr;
  SpriteLoader* m_Sprites = nullptr;
  int wheelItemCount = 8;
  std::string m_BottomBg, m_NormalBg;
  bool m_Collected = false;
  std::vector<WheelItem> items;
  std::vector<WheelBgItem> bgItems;
  WheelItem* fortuneItem = nullptr;
};

class FortuneWheelForm : public platform::scene::CloneableAs<FortuneWheelForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "FortuneWheelForm";
  static constexpr int ActivityId = 10011;
  static void RegisterType();
  static std::optional<int> OpenForm(bool starWheel);
  static std::string GetPageName();

  // The sectors of a draw list ("1002_50" entries): empty for a list that does not parse.
  static std::vector<WheelRewardItemData> ParseDrawList(const std::string& text);

  bool ApplyDesignValues(const nlohmann::json& properties) override;
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  // On a screen shorter than the wheel's 1334 design: the listed elements shrink by the height's
  // share of it, and the bottom panel widens and drops so that the shrunk panel still spans the
  // screen's width. Once per form.
  void ReSizePad() override;
  float PadScale() const { return m_PadScale; }
  bool PadAdjusted() const { return m_PadAdjusted; }

  void OnStartSpinClick();
  void OnStarWheelClick();
  void OnDiamondWheelClick();
  void OnRulesClick();
  void OnRecordsClick();
  void OnExtraRewardClick();

  // What the form holds, for its owner's checks.
  static bool IsStarWheel() { return isStarWheel; }
  const std::optional<Proto::ActivityDrawInfo>& DrawInfo() const { return activityDrawInfo; }
  bool InitDataSuccess() const { return initDataSuccess; }
  const LuckyTurntable& Spin() const { return m_Spin; }
  LuckyTurntable& Spin() { return m_Spin; }
  WheelItemManager& ShownWheel() { return isStarWheel ? m_StarWheel : m_DiamondWheel; }
  WheelPayType CurPayType() const;
  bool MaskShown() const;

 private:
  void LoadDrawInfo(bool full);
  void OnDrawInfo(bool full, bool ok, const std::shared_ptr<Proto::SCActivityDrawInfoResponse>& answer);
  void BuildWheels();
  void ChangeWheel(bool toStar, bool animated);
  void RefreshPlayBtn();
  void RefreshBonus();
  void OnDrawAnswer(WheelPayType pay, bool ok, const std::shared_ptr<Proto::SCUserActivityDrawResponse>& answer);
  void PlacePrize(int prizeId, int prizeNum, bool retried);
  void OnWheelSpinEnd();
  void SetMask(bool shown);
  bool HasWheelCard() const;

  static bool isStarWheel;
  std::optional<Proto::ActivityDrawInfo> activityDrawInfo;
  bool firstOpen = true;
  bool initDataSuccess = false;
  int curWheelPayType = 0;
  bool needRefreshRecords = false;
  std::function<void()> requestDataCallBack;
  float m_SlideDistance = 0.0F;
  // The running slide of the tab highlight: seconds left, 0 when none.
  float m_SlideLeft = 0.0F;
  float m_SlideFrom = 0.0F;

  LuckyTurntable m_Spin;
  WheelItemManager m_StarWheel;
  WheelItemManager m_DiamondWheel;
  int wheelItemCount = 8;
  std::string normalButtonSprite, grayButtonSprite, bottomWheelItemBgImage, normalWheelItemBgImage;
  platform::scene::Color titleChooseColor{1.0F, 123.0F / 255.0F, 150.0F / 255.0F, 1.0F};
  platform::scene::Color titleNormalColor{1.0F, 1.0F, 1.0F, 1.0F};

  platform::scene::SceneObject* m_Mask = nullptr;
  platform::scene::SceneObject* m_MaskClose = nullptr;
  platform::scene::SceneObject* m_Highlight = nullptr;
  ILabelWidget* m_StarTitle = nullptr;
  ILabelWidget* m_DiamondTitle = nullptr;
  IImageWidget* m_PlayImage = nullptr;
  IImageWidget* m_CurrencyIcon = nullptr;
  ILabelWidget* m_CurrencyText = nullptr;
  platform::scene::SceneObject* m_Currency = nullptr;
  platform::scene::SceneObject* m_Free = nullptr;
  platform::widgets::Slider* m_BonusSlider = nullptr;
  ILabelWidget* m_BonusCount = nullptr;
  IImageWidget* m_BonusPrize = nullptr;
  AliveToken m_Alive;
  float m_PadScale = 1.0F;
  bool m_PadAdjusted = false;
};

}  // namespace Quorvel
