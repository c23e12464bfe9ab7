// The widgets of the balances: a balance figure that follows one balance, the "+" button next to
// it and the coin top bar with its nine looks that the home screen and the store show.
//
// Layout:
//   {"type": "DisplayBagDataAutoUpdate", "properties": {"rewardType": 1002, "withAnimation": true}}  (on a Text)
//   {"type": "AddReward", "properties": {"rewardType": 1002, "sourcePage": "home"}}                    (on a Button)
//   {"type": "TopBarStateManager", "properties": {"topBlurBgImage": "Blur", "topNormalBgImage": "Normal",
//             "blackCoinTransform": "BlackCoins", "colorCoinTransform": "ColorCoins", "lineImage": "Line"}}
#pragma once

#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

#include "proto/MessageContract.h"
#include "productlist.pb.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

// Registers the layout types of this file.
void RegisterCurrencyWidgetTypes();

class DisplayBagDataAutoUpdate : public platform::scene::CopyableComponent<DisplayBagDataAutoUpdate> {
 public:
  DisplayBagDataAutoUpdate() = default;
  DisplayBagDataAutoUpdate(const DisplayBagDataAutoUpdate& other);
  int rewardType = 1001;
  bool withAnimation = false;
  // The figure shown now.
  int Shown() const { return m_Shown; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void OnBagDataUpdate(void* sender, const platform::GameEventArgs& e);
  void Show(int value, bool animate);
  void Write(int value);
  int m_Shown = -1;
  bool m_Subscribed = false;
  std::shared_ptr<platform::tween::Tween> animationTweener;
};

class AddReward : public platform::scene::CopyableComponent<AddReward> {
 public:
  AddReward() = default;
  AddReward(const AddReward& other);
  // The currency of the balance beside the button (1001 star, 1002 diamond, 1003 ticket).
  int m_RewardType = 1002;
  // The analytics page of the screen: empty for the home screen's current tab, "fortune_wheel"
  // for the wheel's own page of the moment.
  std::string currentPage = "top_bar";
  void OnAddRewardClick();
  // The analytics page of the home screen's current tab.
  static std::string GetClickEnvironment();

 protected:
  void awake() override;
};

enum class TopMenuShowType {
  BlackCoinTransparentBg = 0,
  ColorCoinTransparentBg = 1,
  BlackCoinWhiteBlurBg = 2,
  BlackCoinBlackBlurBg = 3,
  ColorCoinWhiteTransparentBg = 4,
  ColorCoinBlackTransparentBg = 5,
  ColorCoinWhiteBlurBg = 6,
  ColorCoinBlackBlurBg = 7,
  ColorCoinWhiteBg = 8,
};

class TopBarStateManager : public platform::scene::CopyableComponent<TopBarStateManager> {
 public:
  TopBarStateManager() = default;
  TopBarStateManager(const TopBarStateManager& other);

  // Paths below the bar's object.
  std::string topBlurBgImage, topNormalBgImage, blackCoinTransform, colorCoinTransform, lineImage;
  platform::scene::Color blackBlurBgColor{0.0F, 0.0F, 0.0F, 0.2F};
  platform::scene::Color blackLineColor{0.0F, 0.0F, 0.0F, 0.3F};
  platform::scene::Color whiteBlurBgColor{1.0F, 1.0F, 1.0F, 0.88F};
  platform::scene::Color whiteLineColor{1.0F, 1.0F, 1.0F, 1.0F};
  platform::scene::Color whiteAlphaLineColor{1.0F, 1.0F, 1.0F, 0.3F};
  platform::scene::Color greyLineColor{0.92156863F, 0.91764706F, 0.93333334F, 1.0F};

  // Applies a look; the look in force changes nothing; a value above 8 is only recorded.
  void ChangeShowType(int showType);
  int CurrentTopMenuShowType() const { return currentTopMenuShowType; }
  // How often a look was applied (for tests of "changes once").
  int AppliedCount() const { return m_Applied; }

 protected:
  void awake() override;

 private:
  platform::scene::SceneObject* Find(const std::string& path) const;
  int currentTopMenuShowType = 1;
  int m_Applied = 0;
};

// A pulsing red dot on a button: shown while the store's free-diamond video may be watched (one
// is left today and no cool-down runs) and, with mCheckInStore, no store page is loaded.
//   {"type": "WatchAdRedPoint", "properties": {"mPointObj": "RedPoint", "mCheckInStore": true}}  (on the button)
class WatchAdRedPoint : public platform::scene::CopyableComponent<WatchAdRedPoint> {
 public:
  WatchAdRedPoint() = default;
  WatchAdRedPoint(const WatchAdRedPoint& other);
  // Path of the dot below the button; the dot's rectangle is the one that pulses.
  std::string mPointObjPath = "RedPoint";
  bool mCheckInStore = true;
  void CheckEnable();
  bool DotShown() const;
  bool Pulsing() const { return m_Pulse != nullptr; }

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void OnWatchAdStatusChanged(void* sender, const platform::GameEventArgs& e);
  void OnFormEvent(void* sender, const platform::GameEventArgs& e);
  void StopPulse();
  platform::scene::SceneObject* mPointRectTrans = nullptr;
  platform::scene::SceneObject* mPointObj = nullptr;
  std::shared_ptr<platform::tween::Tween> m_Pulse;
  bool m_Subscribed = false;
};

}  // namespace Quorvel
