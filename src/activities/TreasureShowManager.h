// The piggy-bank and reading-box icons at the edge of the reading screen. They slide in while a
// choice (or the idle read hint) is on screen and out after it; the piggy-bank icon comes first
// until its form has been seen, then the reading-box icon, which stays while a reward waits. One
// manager per reading screen, reached through Instance(); it follows the choice events and the
// activity component's refresh events.
//
//   TreasureShowManager::AttachTo(menuForm.object());   // the reading overlay opened
//   if (TreasureShowManager* icons = TreasureShowManager::Instance()) icons->HideAll();
//   TreasureShowManager::DetachFrom(menuForm.object()); // the overlay closed
//
// Layout bindings (ui/uiitems/TreasureShow.layout): "PiggyBank" ("Animation" with "Icon" (filled),
// "Full", "Particles") and "ReadTreasure" ("Icon", "Slider", "Particles").
#pragma once

#include "platform/framework/Event.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>

namespace Quorvel {

// The scale pulse both icons play: a squash and stretch of half a second, then 2 s of rest.
std::shared_ptr<platform::tween::Sequence> MakeTreasurePulse(platform::scene::SceneObject& rect, int loops);

class PiggyBankEntrance : public platform::scene::Component {
 public:
  void Bind(platform::scene::SceneObject& root);
  void Init(float progress, bool full, std::function<void()> closeCallback);
  void ChangeState(float progress, bool justChosen, bool full);
  void InitAnimation(int loops);
  void OnClick();

  bool FullShown() const;
  bool ParticlesShown() const;
  float Fill() const;
  const std::shared_ptr<platform::tween::Sequence>& Pulse() const { return scaleSequence; }

 protected:
  void onDestroy() override;

 private:
  platform::scene::SceneObject* animationRect = nullptr;
  platform::scene::SceneObject* iconImage = nullptr;
  platform::scene::SceneObject* fullTagObject = nullptr;
  platform::scene::SceneObject* fullPs = nullptr;
  std::shared_ptr<platform::tween::Sequence> scaleSequence;
  std::function<void()> formCloseAction;
};

class ReadTreasureEntrance : public platform::scene::Component {
 public:
  void Bind(platform::scene::SceneObject& root);
  void Init(std::function<void()> claimAllRewardCallback, float progress, bool rewardWaiting);
  void UpdateProgress(float progress, bool rewardWaiting);
  void OnClaimAllReward();
  void InitAnimation(int loops);
  void OnClick();

  bool ParticlesShown() const;
  float SliderValue() const;
  const std::shared_ptr<platform::tween::Sequence>& Pulse() const { return scaleSequence; }

 protected:
  void onDestroy() override;

 private:
  void SetSlider(float value, bool animated);

  platform::scene::SceneObject* iconImage = nullptr;
  platform::scene::SceneObject* fullPs = nullptr;
  platform::scene::SceneObject* progressSlider = nullptr;
  std::shared_ptr<platform::tween::Sequence> scaleSequence;
  std::shared_ptr<platform::tween::Tween> m_SliderTween;
  std::function<void()> claimAllRewardCallback;
  float currentValue = 0.0F;
};

class TreasureShowManager : public platform::scene::Component {
 public:
  static constexpr const char* AssetName = "Assets/GameMain/UI/UIItems/TreasureShow.layout";
  static constexpr int PiggyBankActivityId = 10019;
  static constexpr int ReadTreasureActivityId = 10020;
  static constexpr float SlideSeconds = 0.5F;
  static constexpr float ReadHintDelaySeconds = 8.0F;

  // The manager of the open reading screen, or none.
  static TreasureShowManager* Instance();
  // Puts the icons on the reading overlay (once) and starts its manager.
  static TreasureShowManager* AttachTo(platform::scene::SceneObject& host);
  // Stops the overlay's manager (it is kept for the next opening).
  static void DetachFrom(platform::scene::SceneObject& host);

  void StartManager();
  void StopManager();
  void SetSelectChooseActive(bool active, bool fromReadHint);
  void HideAll();
  void SetPiggyBankItemEnable(bool enable, bool animated, bool fromReadHint);
  void SetReadTreasureItemEnable(bool enable, bool animated, bool fromReadHint);
  void OnPiggyBankDetailShowed();
  void OnReadTreasureRewardAllClaimed();

  PiggyBankEntrance* PiggyBankItem() const { return piggyBankItem; }
  ReadTreasureEntrance* ReadTreasureItem() const { return readTreasureItem; }
  platform::scene::SceneObject* PiggyBankItemRect() const { return piggyBankItemRect; }
  platform::scene::SceneObject* ReadTreasureItemRect() const { return readTreasureItemRect; }
  bool PiggyBankItemShow() const { return piggyBankItemShow; }
  bool ReadTreasureItemShow() const { return readTreasureItemShow; }
  bool PiggyBankActive() const { return piggyBankActive; }
  bool ReadTreasureActive() const { return readTreasureActive; }
  bool ReadTreasureHasReward() const { return readTreasureHasReward; }
  bool PiggyBankDetailShowed() const { return piggyBankDetailShowed; }
  bool InSelectingChoose() const { return inSelectingChoose; }

  float hideTimeDelayTime = 1.5F;
  float hidePositionX = 250.0F;

 protected:
  void update(const platform::scene::UpdateTime& time) override;
  void onDestroy() override;

 private:
  void Bind();
  void OnChooseChatEnter(void* sender, const platform::GameEventArgs& e);
  void OnChooseSelected(void* sender, const platform::GameEventArgs& e);
  void OnRefreshPiggyBank(void* sender, const platform::GameEventArgs& e);
  void OnRefreshReadTreasure(void* sender, const platform::GameEventArgs& e);
  float ReadTreasureProgress() const;
  std::shared_ptr<platform::tween::Tween> Slide(platform::scene::SceneObject& rect, bool show, bool animated,
                                                float delay);

  static TreasureShowManager* instance;

  PiggyBankEntrance* piggyBankItem = nullptr;
  ReadTreasureEntrance* readTreasureItem = nullptr;
  platform::scene::SceneObject* piggyBankItemRect = nullptr;
  platform::scene::SceneObject* readTreasureItemRect = nullptr;
  bool piggyBankItemShow = false;
  bool readTreasureItemShow = false;
  bool piggyBankActive = false;
  bool piggyBankFull = false;
  bool piggyBankDetailShowed = false;
  bool readTreasureActive = false;
  bool readTreasureHasReward = false;
  std::shared_ptr<platform::tween::Tween> piggyBankItemShowTweener;
  std::shared_ptr<platform::tween::Tween> readTreasureItemShowTweener;
  bool inSelectingChoose = false;
  // The server counts a choice once its upload is accepted: the activities load again then, so
  // that the icons show the choice just made.
  bool m_ReloadAfterUpload = false;
  bool m_ReloadPiggyBankAfterUpload = false;
  bool m_Subscribed = false;
  platform::EventHandler m_ChooseEnter;
  platform::EventHandler m_ChooseSelect;
  platform::EventHandler m_RefreshPiggy;
  platform::EventHandler m_RefreshTreasure;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
