// The daily reward dialogs the home pop-up queue opens: the idle reward (form 132, activity
// 10001: stars, or diamonds for a VIP, a few times a day with a cool-down between; after each
// claim a video bonus and the countdown to the next claim) and the daily login reward (form 131,
// activity 10009: once a day, more for a VIP). The server decides and records every credit.
//
//   DailyIdleRewardsForm::OpenForm(nullptr, activity, row);
//
// Layout bindings, idle: "Panel/CountDown" (with "Progress", "Next", "NextTime"),
// "Panel/Normal" (button, "Reward/Count", "Reward/Video"), "Panel/Vip" (button, "Reward/Count",
// "Reward/Video"), "Panel/Close". Login: "Panel/Normal" ("Reward/Count"), "Panel/Vip"
// ("Reward/Count"), "Panel/Close".
#pragma once

#include "home/HomeServices.h"
#include "ui/DialogForms.h"

#include "platform/core/Timers.h"
#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"

#include <functional>
#include <optional>
#include <string>

namespace Quorvel {

class DailyIdleRewardsForm : public platform::scene::CloneableAs<DailyIdleRewardsForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "DailyIdleRewardsForm";
  static void RegisterType();
  static std::optional<int> OpenForm(std::function<void()> showEnd, const Proto::ActivityInfo& activity,
                                     const Proto::UserActivityStatus& status);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnReveal() override;
  void OnNormalRewardClick();
  void OnVipRewardClick();
  void CloseByButton();

  bool FirstStep() const { return firstStep; }
  float CountDownTime() const { return countDownTime; }
  bool CountDownRunning() const { return countDownTimer != 0; }
  // "hh:mm:ss" of a number of seconds.
  static std::string ClockText(float seconds);

 private:
  void DrawClaimStep();
  void DrawAdStep();
  void Draw();
  void Claim();
  void OnClaimAnswer(bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer);
  void OnRewardAd(void* sender, const platform::GameEventArgs& e);
  void OnAdPrizeAnswer(bool accepted, const std::string& message);
  void CancelTimer();
  std::string Page() const;

  // Parts of the layout, found once when the form is made.
  platform::scene::SceneObject* countDownTransform = nullptr;
  platform::scene::SceneObject* progressText = nullptr;
  platform::scene::SceneObject* nextTextTransform = nullptr;
  platform::scene::SceneObject* nextRewardTimeText = nullptr;
  platform::scene::SceneObject* normalButtonTransform = nullptr;
  platform::scene::SceneObject* normalRewardRect = nullptr;
  platform::scene::SceneObject* normalVideoRect = nullptr;
  platform::scene::SceneObject* normalRewardText = nullptr;
  platform::scene::SceneObject* vipRewardRect = nullptr;
  platform::scene::SceneObject* vipVideoRect = nullptr;
  platform::scene::SceneObject* vipRewardText = nullptr;

  std::optional<ActivityInfoAndStatus> activityInfoAndStatus;
  platform::TimerId countDownTimer = 0;
  float countDownTime = 0.0F;
  bool firstStep = true;
  bool isCloseButtonClick = false;
  bool m_Subscribed = false;
};

class DailyLoginRewardsForm : public platform::scene::CloneableAs<DailyLoginRewardsForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "DailyLoginRewardsForm";
  static void RegisterType();
  static std::optional<int> OpenForm(std::function<void()> showEnd, const Proto::ActivityInfo& activity,
                                     const Proto::UserActivityStatus& status);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnReveal() override;
  void OnClaimRewardClick();
  void OnClaimVipRewardClick();
  bool ClaimRewardSuccess() const { return claimRewardSuccess; }

 private:
  void SendClaim();
  platform::scene::SceneObject* normalRewardText = nullptr;
  platform::scene::SceneObject* vipRewardText = nullptr;
  platform::scene::SceneObject* claimTransform = nullptr;
  std::optional<ActivityInfoAndStatus> activityInfoAndStatus;
  bool claimRewardSuccess = false;
};

// Shows a reward toast for each amount of an activity answer above 0 (stars, diamonds, tickets)
// and adds it to the balance.
void CreditActivityBalance(const Proto::BalanceInfo& balance);

}  // namespace Quorvel
