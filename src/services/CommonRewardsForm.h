// The shared rewards pop-up (form 127): one cell per reward (its icon and "x" with the count)
// above a claim button and, when asked for, a watch-ad button that doubles every count once. On
// claim it can credit the rewards itself (coins to the balances, goods to the bag), then calls
// the opener back and closes. It never talks to the server: the opener has the rewards already.
//
//   std::vector<RewardItemParams*> rewards{RewardItemParams::Create(1002, 50)};
//   CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), [] { ... }, true));
//   CommonRewardsForm::OpenForm(answer.rewards(), [] { ... });   // wire rewards, credited on claim
//
// The pop-up owns the record from OpenForm on and gives it back to its pool when it closes, so
// an opener must not use the record, its list or its entries after that.
//
// Layout bindings: "Panel/Rewards" (the cells' container) with the cell template
// "Panel/Rewards/Template" ("Icon", "Count"), "Panel/ClaimButton", "Panel/DoubleButton".
#pragma once

#include "ui/GoodsExtension.h"
#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/Math.h"

#include "common.pb.h"
#include "proto/MessageContract.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

class CommonRewardsParams : public platform::Reference {
 public:
  static CommonRewardsParams* Create(std::vector<RewardItemParams*> rewards, std::function<void()> onOk,
                                     bool autoAddReward);
  // With the watch-ad button and no OK callback; the opener credits the rewards itself and learns
  // from the seconds (0 when none) whether an ad was watched.
  static CommonRewardsParams* CreateWithExRewardButton(std::vector<RewardItemParams*> rewards,
                                                       std::function<void(float)> onWatchAds);
  // Back to the pool, at most once.
  void Release();
  // Gives every entry back to its pool, empties the list and drops both callbacks.
  void Clear() override;

  std::vector<RewardItemParams*> RewardsDatas;
  std::function<void()> OnOkClick;
  std::function<void(float)> OnWatchAdsCallback;
  bool AutoAddReward = false;
  bool CanWatchAds = false;
  bool isRelease = false;
};

// One cell: the reward's icon and its count.
class CommonRewardItem : public platform::scene::CloneableAs<CommonRewardItem, SpriteLoaderBehaviour> {
 public:
  void Init(int id, int count, float width, float height, int fontSize);
  void Init(int count);
  int RewardId() const { return m_RewardId; }

 private:
  int m_RewardId = 0;
  int m_Binding = 0;
};

class CommonRewardsForm : public platform::scene::CloneableAs<CommonRewardsForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "CommonRewardsForm";
  static void RegisterType();

  static std::optional<int> OpenForm(CommonRewardsParams* params);
  static std::optional<int> OpenForm(const google::protobuf::RepeatedPtrField<Proto::Reward>& rewards,
                                     std::function<void()> onClaimed);
  static std::optional<int> OpenForm(const std::vector<Proto::Reward>& rewards, std::function<void()> onClaimed);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnClaimClick();
  void OnWatchAdsBtnClick();

  const std::vector<CommonRewardItem*>& ActiveRewardItems() const { return activeRewardItems; }
  bool WatchAdButtonShown() const;
  std::int64_t TotalWatchAdsTime() const { return m_TotalWatchAdsTime; }

  // Cell sizes by number of rewards (index n - 1) and label font sizes (index n).
  std::vector<platform::scene::Vec2> mItemSizeArr{{220, 260}, {200, 240}, {170, 210}, {150, 190}, {130, 170}};
  std::vector<int> mItemFontSizeArr{0, 40, 38, 34, 30, 28};

 private:
  void InitRewards();
  void ReturnAllCells();
  CommonRewardItem* GetObj();
  void OnAdCloseEventArgsCallback(void* sender, const platform::GameEventArgs& e);
  void OnRewardOver();

  platform::scene::SceneObject* rewardItemPrefab = nullptr;
  platform::scene::SceneObject* rewardContent = nullptr;
  platform::scene::SceneObject* doubleClaimBtnObj = nullptr;
  CommonRewardsParams* m_CommonRewardsParams = nullptr;
  std::vector<CommonRewardItem*> prefabsStack;
  std::int64_t m_StartWatchAdsTime = 0;
  std::int64_t m_TotalWatchAdsTime = 0;
  std::vector<CommonRewardItem*> activeRewardItems;
  // Set while this pop-up's own ad plays: only that ad's reward counts.
  bool m_WaitingForOwnAd = false;
  bool m_Subscribed = false;
  platform::EventHandler m_AdHandler;
};

// The non-blocking "+N" notice with the reward's icon (form 128): slides in, stays two seconds
// and closes itself; toasts open at the same time wait their turn.
class RewardToastParam : public platform::Reference {
 public:
  static RewardToastParam* Create(int rewardId, int rewardNum);
  // The parameter as a form's user data: it goes back to the pool when the last holder lets go,
  // the opened form at its close or a load cancelled before the form opened.
  static std::shared_ptr<RewardToastParam> Hold(RewardToastParam* param);
  void Clear() override {}
  int RewardId = 0;
  int RewardNum = 0;
};

class RewardToastForm : public platform::scene::CloneableAs<RewardToastForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "RewardToastForm";
  static void RegisterType();
  static std::optional<int> OpenForm(int rewardId, int rewardNum);
  // Toasts open now.
  static int TotalShowNum() { return totalShowNum; }

  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  // Seconds the slide-in waits.
  float Delay() const { return m_Delay; }

 private:
  static int totalShowNum;
  RewardToastParam* m_RewardToastParam = nullptr;
  std::shared_ptr<RewardToastParam> m_HeldParam;
  float m_Delay = 0.0F;
  bool m_Counted = false;
  int m_Opening = 0;
};

}  // namespace Quorvel
