/*
 * Runs two reward dialogs: an idle reward with a claim step and an ad step, and a login reward
 * with a single claim. OpenForm packs the activity, the player's status and an end callback into
 * the user data; OnOpen copies them out, and OnClose calls the callback. An accepted claim credits
 * the answer's amounts to the local bag. The idle form then stays open, and a countdown may lead
 * it back to the claim step, while a watched ad arrives as an event, triggers its own request and
 * ends by closing the form. Network answers test IsClosed first, since they can arrive after the
 * dialog has gone.
 */
#include "activities/DailyRewardForms.h"

#include "activities/ActivityComponent.h"
#include "activities/CheckInViewKit.h"
#include "activities/TaskComponent.h"
#include "net/ActivityWebRequests.h"
#include "player/PlayerComponent.h"
#include "services/AdsSDKManager.h"
#include "services/CommonRewardsForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/AccountEntries.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Quorvel {

namespace {

// The reward blocks of this layout are half the width of the design the offsets were made for.
constexpr float kLayoutScale = 0.5F;

// Takes x in the units of the original design: -120 lands at -60. The y position is reset to 0,
// and a missing node is skipped.
void Place(platform::scene::SceneObject* node, float x) {
  if (node != nullptr) node->rect().anchoredPosition = {x * kLayoutScale, 0.0F};
}

ActivityInfoAndStatus Wrap(std::function<void()> showEnd, const Proto::ActivityInfo& activity,
                           const Proto::UserActivityStatus& status) {
  ActivityInfoAndStatus data;
  data.ShowEnd = std::move(showEnd);
  data.ActivityInfo = activity;
  data.ActivityProgress = status;
  return data;
}

}  // namespace

// Treats the amounts as increments to add, not as new totals. A type with zero or less gets
// neither a toast nor a bag entry, and the toast still appears when there is no player component.
void CreditActivityBalance(const Proto::BalanceInfo& balance) {
  QV_HOOK(balance);
  PlayerComponent* player = GameEntry::Player();
  const std::pair<RewardType, int> amounts[] = {{RewardType::Star, balance.reward_star()},
                                                {RewardType::Diamond, balance.reward_diamond()},
                                                {RewardType::Ticket, balance.reward_ticket()}};
  for (const auto& [type, amount] : amounts) {
    if (amount <= 0) continue;
    RewardToastForm::OpenForm(static_cast<int>(type), amount);
    if (player != nullptr) player->BagInfoData().Add(static_cast<int>(type), amount);
  }
}

// ---- the idle reward ----

void DailyIdleRewardsForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DailyIdleRewardsForm>(TypeName);
}

std::optional<int> DailyIdleRewardsForm::OpenForm(std::function<void()> showEnd, const Proto::ActivityInfo& activity,
                                                  const Proto::UserActivityStatus& status) {
  QV_HOOK(showEnd, activity, status);
  // The payload must hold exactly an ActivityInfoAndStatus, because OnOpen recovers it with
  // any_cast, which accepts no other type.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DailyIdleRewardsForm,
                                 platform::UserData(Wrap(std::move(showEnd), activity, status)));
}

std::string DailyIdleRewardsForm::ClockText(float seconds) {
  QV_HOOK(seconds);
  // Fractions are cut off and negative times become zero, so 3725.9 seconds give 01:02:05. Hours
  // don't wrap into days: 100 hours print as 100:00:00.
  const int s = std::max(0, static_cast<int>(seconds));
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
  return buffer;
}

void DailyIdleRewardsForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  // A lookup may find nothing. The pointers are kept for the draw methods, and the listeners below
  // are added only where a click widget exists.
  countDownTransform = FormWidgets::FindObject(root, "Panel/CountDown");
  progressText = FormWidgets::FindObject(root, "Panel/CountDown/Progress");
  nextTextTransform = FormWidgets::FindObject(root, "Panel/CountDown/Next");
  nextRewardTimeText = FormWidgets::FindObject(root, "Panel/CountDown/NextTime");
  normalButtonTransform = FormWidgets::FindObject(root, "Panel/Normal");
  normalRewardRect = FormWidgets::FindObject(root, "Panel/Normal/Reward");
  normalVideoRect = FormWidgets::FindObject(root, "Panel/Normal/Reward/Video");
  normalRewardText = FormWidgets::FindObject(root, "Panel/Normal/Reward/Count");
  vipRewardRect = FormWidgets::FindObject(root, "Panel/Vip/Reward");
  vipVideoRect = FormWidgets::FindObject(root, "Panel/Vip/Reward/Video");
  vipRewardText = FormWidgets::FindObject(root, "Panel/Vip/Reward/Count");
  if (IClickWidget* normal = FormWidgets::ClickOf(normalButtonTransform)) normal->AddClickListener([this] { OnNormalRewardClick(); });
  if (IClickWidget* vip = FormWidgets::FindClick(root, "Panel/Vip")) vip->AddClickListener([this] { OnVipRewardClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { CloseByButton(); });
}

void DailyIdleRewardsForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  // The flag keeps a second opening from subscribing twice, and tells OnClose whether there is
  // something to undo.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed)
    m_Subscribed = events->Subscribe(OnRewardAdStatusChangedEventArgs::EventId,
                                     platform::EventHandler::member<&DailyIdleRewardsForm::OnRewardAd>(this));
  const auto* data = std::any_cast<ActivityInfoAndStatus>(&userData);
  // The pointer form of any_cast gives null on a wrong type instead of throwing. Clearing the data
  // makes Claim do nothing, rather than act on the activity of an earlier opening.
  if (data == nullptr) {
    activityInfoAndStatus.reset();
    platform::log::error("DailyIdleRewardsForm OnInit userData error");
    return;
  }
  activityInfoAndStatus = *data;
  // Starts as true, so any closing counts as the player's own unless a finished or failed request
  // clears it first. OnClose reads it to decide on the "close" statistic.
  isCloseButtonClick = true;
  checkin::Write(progressText, "");
  DrawClaimStep();
  StatisticsSDKManager::Instance()->ViewDialog(132, 0);
}

void DailyIdleRewardsForm::DrawClaimStep() {
  QV_HOOK(this);
  // Page, Claim and Draw all branch on this flag, so it changes together with the layout.
  firstStep = true;
  checkin::Show(countDownTransform, false);
  // A VIP player sees just the VIP button.
  checkin::Show(normalButtonTransform, !IsVipPlayer());
  Place(normalRewardRect, 0.0F);
  checkin::Show(normalVideoRect, false);
  Place(vipRewardRect, 0.0F);
  checkin::Show(vipVideoRect, false);
  // The layout is set even without activity data; only the amounts below need it.
  if (!activityInfoAndStatus) return;
  checkin::Write(normalRewardText, std::to_string(activityInfoAndStatus->ActivityInfo.reward_star()));
  checkin::Write(vipRewardText, std::to_string(activityInfoAndStatus->ActivityInfo.reward_diamond_vip()));
}

void DailyIdleRewardsForm::DrawAdStep() {
  QV_HOOK(this);
  firstStep = false;
  checkin::Show(countDownTransform, true);
  checkin::Show(normalButtonTransform, !IsVipPlayer());
  // The reward blocks move left when their video icon shows: by 60 here and by 65 for the VIP
  // block, once Place has halved the offsets.
  Place(normalRewardRect, -120.0F);
  checkin::Show(normalVideoRect, true);
  Place(vipRewardRect, -130.0F);
  checkin::Show(vipVideoRect, true);
  if (!activityInfoAndStatus) return;
  // The ad step has its own amounts, and OnAdPrizeAnswer credits these same fields.
  checkin::Write(normalRewardText, std::to_string(activityInfoAndStatus->ActivityInfo.reward_star_video()));
  checkin::Write(vipRewardText, std::to_string(activityInfoAndStatus->ActivityInfo.reward_diamond_video_vip()));
}

void DailyIdleRewardsForm::Draw() {
  QV_HOOK(this);
  // Repaints the current step without moving to the other, so it can be called at any time.
  if (firstStep) DrawClaimStep();
  else DrawAdStep();
}

void DailyIdleRewardsForm::OnReveal() {
  QV_HOOK(this);
  DialogForm::OnReveal();
  // A player who has just become VIP sees the VIP layout.
  Draw();
}

// The page name used in statistics, which depends on the step showing at the time of the call.
std::string DailyIdleRewardsForm::Page() const {
  return firstStep ? "activity_daily_active_reward1" : "activity_daily_active_reward2";
}

void DailyIdleRewardsForm::OnNormalRewardClick() {
  QV_HOOK(this);
  // Logged before Claim, so the page and the event name belong to the step in which the button was
  // pressed.
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10001, Page(), firstStep ? "claim" : "ad_claim", false);
  Claim();
}

void DailyIdleRewardsForm::OnVipRewardClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10001, Page(), firstStep ? "vip_claim" : "ad_vip_claim", false);
  // Other players are sent to the subscription page and nothing is claimed. If they come back as
  // VIP, OnReveal redraws the form and they can press again.
  if (IsVipPlayer()) Claim();
  else AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::none);
}

void DailyIdleRewardsForm::Claim() {
  QV_HOOK(this);
  if (!activityInfoAndStatus) return;
  // The claim step asks the server directly. The ad step just starts a video; its reward comes
  // later through OnRewardAd.
  if (firstStep) {
    auto* request = WebRequestHelper::Create<ActivityCompleteWebRequest>();
    request->Request([this](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer,
                            const std::string&) { if (!IsClosed()) OnClaimAnswer(success, answer); },
                     activityInfoAndStatus->ActivityInfo.activity_id(), activityInfoAndStatus->ActivityInfo.version_tag(),
                     false, true);
    return;
  }
  AdsSDKManager* ads = AdsSDKManager::Instance();
  if (ads != nullptr && ads->CheckRewardAdIsReady()) ads->ShowRewardedVideo(std::string());
  else UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.ADLoading"));
}

void DailyIdleRewardsForm::OnClaimAnswer(bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer) {
  QV_HOOK(this, success, answer);
  // A transport failure, a missing answer and a refusal by the server are handled alike: log, then
  // close.
  if (!success || answer == nullptr || !resultOk(*answer)) {
    platform::log::error("DailyIdleRewardsForm OnRequestComplete error " +
                         (answer != nullptr && answer->has_common() ? answer->common().message() : std::string()));
    // Cleared before Close, so OnClose doesn't report this as the player pressing close.
    isCloseButtonClick = false;
    Close();
    return;
  }
  CreditActivityBalance(answer->balance());
  // Read without a check because Claim sends the request only when the data is present.
  const Proto::ActivityInfo& activity = activityInfoAndStatus->ActivityInfo;
  const Proto::UserActivityStatus& row = activityInfoAndStatus->ActivityProgress;
  // The row is the copy taken when the form opened, so the claim just made is added by hand:
  // opened at 2 of 5, it writes "3/5".
  if (row.status() == 0) {
    checkin::Write(progressText, std::to_string(row.progress_num() + 1) + "/" + std::to_string(activity.day_max_num()));
    // A countdown still running would later write to the same text and switch the step, so it goes
    // before a new one starts.
    CancelTimer();
    // With claims left for the day the countdown runs; at the daily maximum both "next" texts are
    // hidden and no timer starts.
    if (row.progress_num() + 1 < activity.day_max_num()) {
      checkin::Show(nextTextTransform, true);
      checkin::Show(nextRewardTimeText, true);
      // The cool-down is multiplied by 60 to get seconds: a value of 30 gives 1800, shown as
      // 00:30:00. VIP players have their own value.
      countDownTime = 60.0F * static_cast<float>(IsVipPlayer() ? activity.cool_down_time_vip() : activity.cool_down_time());
      checkin::Write(nextRewardTimeText, ClockText(countDownTime));
      // The timer measures real time and is owned by this form. Without a session the full time
      // stays on screen and doesn't count down.
      if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession())
        countDownTimer = app->timers().countdown(
            this, static_cast<double>(countDownTime), platform::TimeKind::Real,
            [this](double elapsed) {
              // Every frame; whole seconds, counted up.
              if (nextRewardTimeText != nullptr && nextRewardTimeText->activeSelf())
                checkin::Write(nextRewardTimeText, ClockText(std::ceil(countDownTime - static_cast<float>(elapsed))));
            },
            [this] {
              // The timer has ended by itself, so its id is dropped before anything could try to
              // cancel it.
              countDownTimer = 0;
              checkin::Write(nextRewardTimeText, ClockText(countDownTime));
              DrawClaimStep();
            });
    } else {
      checkin::Show(nextTextTransform, false);
      checkin::Show(nextRewardTimeText, false);
    }
    StatisticsSDKManager::Instance()->ViewDialog(132, 1);
    // The countdown block that holds the texts written above becomes visible here.
    DrawAdStep();
  }
  // Asked for after any accepted claim, including one that leaves the step unchanged.
  GameEntry::Activity()->RequestProgressData(nullptr, true);
}

void DailyIdleRewardsForm::OnRewardAd(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnRewardAdStatusChangedEventArgs*>(&e);
  // The event also reports other ad results; just the one that grants a reward goes further.
  if (args == nullptr || args->Resut != AdResultType::ReceivedReward) return;
  // The task check happens as soon as the ad is watched and doesn't wait for the server's answer.
  if (TaskComponent* tasks = GameEntry::Task())
    tasks->Check(TaskComponent::TaskCanditionType::WatchAnRewardedAdsOnTheEventPanel);
  auto* request = WebRequestHelper::Create<ActivityWatchAdWebRequest>();
  request->AddWebRequest([this](bool success, const std::shared_ptr<Proto::SCGetWatchAdPrizeResponse>& answer,
                                const std::string&) {
    if (IsClosed()) return;
    // The message is passed on separately, so that a refusal can be logged with the server's
    // reason.
    const bool accepted = success && answer != nullptr && resultOk(*answer);
    OnAdPrizeAnswer(accepted, answer != nullptr && answer->has_common() ? answer->common().message() : std::string());
  });
}

void DailyIdleRewardsForm::OnAdPrizeAnswer(bool accepted, const std::string& message) {
  QV_HOOK(this, accepted, message);
  if (accepted && activityInfoAndStatus) {
    // The VIP state is read when the answer arrives and selects both type and amount: diamonds for
    // VIP, stars for others. The amount comes from the stored activity, as the answer here carries
    // just acceptance and a message.
    const bool vip = IsVipPlayer();
    const RewardType type = vip ? RewardType::Diamond : RewardType::Star;
    const int amount = vip ? activityInfoAndStatus->ActivityInfo.reward_diamond_video_vip()
                           : activityInfoAndStatus->ActivityInfo.reward_star_video();
    if (amount > 0) {
      RewardToastForm::OpenForm(static_cast<int>(type), amount);
      if (PlayerComponent* player = GameEntry::Player()) player->BagInfoData().Add(static_cast<int>(type), amount);
    }
  } else {
    platform::log::error("DailyIdleRewardsForm OnWatchAdResponse error " + message);
  }
  // Accepted or not, the dialog ends here and is not counted as closed by the player.
  isCloseButtonClick = false;
  Close();
}

// An id of 0 means no timer, so calling this twice is harmless. The id is cleared even when there
// is no session left to cancel it in.
void DailyIdleRewardsForm::CancelTimer() {
  QV_HOOK(this);
  if (countDownTimer != 0)
    if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession()) app->timers().cancel(countDownTimer);
  countDownTimer = 0;
}

void DailyIdleRewardsForm::CloseByButton() {
  QV_HOOK(this);
  Close();
}

void DailyIdleRewardsForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Taken before the end callback and the base class run, and used for the statistic after them.
  const std::string page = Page();
  // Called however the form ends: by button, after an answer or at shutdown.
  if (activityInfoAndStatus && activityInfoAndStatus->ShowEnd) activityInfoAndStatus->ShowEnd();
  CancelTimer();
  // The handler must be built from the same method and object as in OnOpen to match that
  // subscription.
  if (m_Subscribed) {
    m_Subscribed = false;
    if (platform::EventComponent* events = GameEntry::Event())
      events->Unsubscribe(OnRewardAdStatusChangedEventArgs::EventId,
                          platform::EventHandler::member<&DailyIdleRewardsForm::OnRewardAd>(this));
  }
  DialogForm::OnClose(isShutdown, userData);
  // A shutdown is not the player's choice, so it isn't logged as a close.
  if (isCloseButtonClick && !isShutdown) StatisticsSDKManager::Instance()->ActiveClickStatistic(10001, page, "close", false);
  isCloseButtonClick = false;
}

// ---- the login reward ----

void DailyLoginRewardsForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DailyLoginRewardsForm>(TypeName);
}

std::optional<int> DailyLoginRewardsForm::OpenForm(std::function<void()> showEnd, const Proto::ActivityInfo& activity,
                                                   const Proto::UserActivityStatus& status) {
  QV_HOOK(showEnd, activity, status);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DailyLoginRewardsForm,
                                 platform::UserData(Wrap(std::move(showEnd), activity, status)));
}

void DailyLoginRewardsForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  claimTransform = FormWidgets::FindObject(root, "Panel/Normal");
  normalRewardText = FormWidgets::FindObject(root, "Panel/Normal/Reward/Count");
  vipRewardText = FormWidgets::FindObject(root, "Panel/Vip/Reward/Count");
  // Buttons missing from the layout are skipped, and the others still work.
  if (IClickWidget* normal = FormWidgets::ClickOf(claimTransform)) normal->AddClickListener([this] { OnClaimRewardClick(); });
  if (IClickWidget* vip = FormWidgets::FindClick(root, "Panel/Vip")) vip->AddClickListener([this] { OnClaimVipRewardClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
}

void DailyLoginRewardsForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* data = std::any_cast<ActivityInfoAndStatus>(&userData);
  // A payload of another type leaves the field empty; the dialog still opens, but SendClaim then
  // returns at once.
  activityInfoAndStatus = data != nullptr ? std::optional<ActivityInfoAndStatus>(*data) : std::nullopt;
  checkin::Show(claimTransform, !IsVipPlayer());
  if (activityInfoAndStatus) {
    // Both amounts are stars here, unlike the idle form, where the VIP button pays diamonds.
    checkin::Write(normalRewardText, std::to_string(activityInfoAndStatus->ActivityInfo.reward_star()));
    checkin::Write(vipRewardText, std::to_string(activityInfoAndStatus->ActivityInfo.reward_star_vip()));
  }
  // Reset at each opening, since the value left by an earlier claim would suppress the "close"
  // statistic.
  claimRewardSuccess = false;
  DialogForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(131, -1);
}

void DailyLoginRewardsForm::OnReveal() {
  QV_HOOK(this);
  DialogForm::OnReveal();
  // The VIP state may have changed while another form was on top, so the normal button is checked
  // again.
  checkin::Show(claimTransform, !IsVipPlayer());
}

void DailyLoginRewardsForm::SendClaim() {
  QV_HOOK(this);
  if (!activityInfoAndStatus) return;
  auto* request = WebRequestHelper::Create<ActivityCompleteWebRequest>();
  request->Request(
      [this](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer, const std::string&) {
        if (IsClosed()) return;
        // Progress and bag change only on an accepted answer, but the dialog closes on a refused
        // one too.
        if (success && answer != nullptr && resultOk(*answer)) {
          GameEntry::Activity()->UpdateProgress(10009, 1, 1);
          CreditActivityBalance(answer->balance());
        }
        // Set for any answer that reaches the open form, accepted or not. It must come before
        // Close, because OnClose reads it.
        claimRewardSuccess = true;
        Close();
      },
      activityInfoAndStatus->ActivityInfo.activity_id(), activityInfoAndStatus->ActivityInfo.version_tag(), false, false);
}

void DailyLoginRewardsForm::OnClaimRewardClick() {
  QV_HOOK(this);
  SendClaim();
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10009, "daily_login_reward", "claim", false);
}

void DailyLoginRewardsForm::OnClaimVipRewardClick() {
  QV_HOOK(this);
  // The press is logged below in both cases, so the statistic counts interest in the VIP reward
  // and not claims.
  if (IsVipPlayer()) SendClaim();
  else AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::none);
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10009, "daily_login_reward", "vip_claim", false);
}

void DailyLoginRewardsForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Runs before the base class closes the form, and on a dismissal without a claim as well.
  if (activityInfoAndStatus && activityInfoAndStatus->ShowEnd) activityInfoAndStatus->ShowEnd();
  DialogForm::OnClose(isShutdown, userData);
  // Logs a "close" when the dialog goes away before an answer has come, except at shutdown.
  if (!claimRewardSuccess && !isShutdown)
    StatisticsSDKManager::Instance()->ActiveClickStatistic(10009, "daily_login_reward", "close", false);
}

}  // namespace Quorvel
