/*
 * Runs the chapter-end reward page from its opening to the caller's close action. OnOpen copies
 * the parameters and subscribes to the rewarded video's status event. The watch button starts the
 * video, its ReceivedReward status sends the ads key to the server, and a granted answer opens the
 * rewards pop-up, which closes the page; the claim button closes it at once. Both ways end in
 * OnClose, which unsubscribes and then runs the close action. m_Claimed holds back a second
 * request, and the alive token tells a late answer that the page is gone.
 */
#include "reading/ChapterEndForm.h"

#include "activities/TaskComponent.h"
#include "services/CommonRewardsForm.h"

#include "net/AccountWebRequests.h"
#include "net/AchievementsWebRequests.h"
#include "player/PlayerComponent.h"
#include "proto/MessageContract.h"
#include "services/AdsSDKManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/FormWidgets.h"
#include "ui/GoodsExtension.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {

// The placement of the chapter end's rewarded video.
constexpr const char* kPlacement = "ChapterEnd";

// Picks the icon by reward id. An id without a case of its own, such as 1001 for stars, gets the
// star picture, so a new kind of reward needs its case here.
const char* RewardSprite(int rewardId) {
  switch (rewardId) {
    case 1002:
      return "Assets/GameMain/Sprites/Common/Currency/diamond.png";
    case 1003:
      return "Assets/GameMain/Sprites/Common/Currency/ticket.png";
    default:
      return "Assets/GameMain/Sprites/Common/Currency/star.png";
  }
}

// Reports a press together with the current story and chapter, or with -1 for both when there is
// no book data.
void ClickReport(const char* click) {
  const BookDataComponent* book = GameEntry::BookData();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("chapterLastPage", click, {}, -1,
                                                       book != nullptr ? book->CurrentStoryId() : -1,
                                                       book != nullptr ? book->CurrentChapterId() : -1);
}

}  // namespace

void ChapterEndForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ChapterEndForm>(TypeName);
}

// Packs the arguments into ChapterEndParams, which OnOpen reads back by that exact type. The close
// action travels in them and is not run here, so a caller that gets no id back must carry its
// chain on itself.
std::optional<int> ChapterEndForm::OpenForm(int chapterId, RoleInfoPtr leaderRole, std::vector<ChapterEndReward> rewards,
                                            std::string adsKey, std::function<void()> closeAction) {
  QV_HOOK(chapterId, leaderRole, rewards, adsKey, closeAction);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChapterEndForm,
                                 platform::UserData(ChapterEndParams::Create(chapterId, std::move(leaderRole), std::move(rewards),
                                                                             std::move(adsKey), std::move(closeAction))));
}

void ChapterEndForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  mContentObj = FormWidgets::FindObject(root, "Content");
  mRewardItem = FormWidgets::FindObject(root, "Content/Reward");
  mWatchAdBtnObj = FormWidgets::FindObject(root, "Content/WatchAdButton");
  if (IClickWidget* click = FormWidgets::FindClick(root, "Content/WatchAdButton")) click->AddClickListener([this] { OnWatchAdClick(); });
  if (IClickWidget* click = FormWidgets::FindClick(root, "Content/ClaimButton")) click->AddClickListener([this] { OnClaimRewardsClick(); });
  // The handler is built once and kept, because OnOpen subscribes and OnClose unsubscribes with
  // the same object.
  m_OnRewardAd = platform::EventHandler([this](void*, const platform::GameEventArgs& e) { OnRewardAdStatusChanged(e); });
}

void ChapterEndForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // OnRewardVideoAnswer hides the content behind the rewards pop-up, so a page opened again has to
  // show it first.
  if (mContentObj != nullptr) mContentObj->setActive(true);
  m_Claimed = false;
  const auto* params = std::any_cast<ChapterEndParams>(&userData);
  // Without parameters of the right type the page keeps empty ones: it does not subscribe, and
  // OnClose finds no action to run.
  if (params == nullptr) {
    platform::log::error("ChapterEndForm OnOpen error");
    chapterEndParams = {};
    return;
  }
  chapterEndParams = *params;
  // With no rewards there is nothing to show or to grant again, so the reward and the video button
  // are hidden; the claim button stays as the way out.
  const bool hasReward = !chapterEndParams.Rewards.empty();
  if (mRewardItem != nullptr) mRewardItem->setActive(hasReward);
  if (mWatchAdBtnObj != nullptr) mWatchAdBtnObj->setActive(hasReward);
  if (hasReward && mRewardItem != nullptr) {
    // Of several rewards the page shows the first, a count of 5 as "x5"; the pop-up after the
    // video lists them all.
    const ChapterEndReward& first = chapterEndParams.Rewards.front();
    if (ILabelWidget* num = FormWidgets::FindLabel(*mRewardItem, "Num")) num->SetText("x" + std::to_string(first.Count));
    if (IImageWidget* icon = FormWidgets::FindImage(*mRewardItem, "Icon")) icon->SetSprite(RewardSprite(first.RewardId));
  }
  // m_Subscribed pairs this with the one Unsubscribe in OnClose, so that one video is not handled
  // twice.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed) {
    events->Subscribe(OnRewardAdStatusChangedEventArgs::EventId, m_OnRewardAd);
    m_Subscribed = true;
  }
}

void ChapterEndForm::OnWatchAdClick() {
  QV_HOOK(this);
  AdsSDKManager* ads = AdsSDKManager::Instance();
  const bool ready = ads != nullptr && ads->CheckRewardAdIsReady();
  if (ready) {
    ads->ShowRewardedVideo(kPlacement);
    StatisticsSDKManager::Instance()->RewardAdsStatistic("chapterLastPage", "Open_ad");
  } else {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.ADLoading"));
    StatisticsSDKManager::Instance()->RewardAdsStatistic("chapterLastPage", "No_ad");
  }
  // The press is reported whether or not a video was ready.
  ClickReport("watch_ads_for_diamond2");
}

void ChapterEndForm::OnRewardAdStatusChanged(const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  // The cast holds because the handler is subscribed under this event's id alone.
  const auto& ad = static_cast<const OnRewardAdStatusChangedEventArgs&>(e);
  // Without this check a video watched at another placement would claim the chapter's reward.
  if (ad.PlacementName != kPlacement) return;
  if (ad.Resut == AdResultType::ReceivedReward) {
    if (TaskComponent* tasks = GameEntry::Task()) tasks->Check(TaskComponent::TaskCanditionType::WatchAnRewardedAdsAtTheEndOfChapter);
    OnRewardAdReceived();
    StatisticsSDKManager::Instance()->RewardAdsStatistic("chapterLastPage", "Ad_completed");
  } else if (ad.Resut == AdResultType::Clicked) {
    StatisticsSDKManager::Instance()->RewardAdsStatistic("chapterLastPage", "clicked");
  }
}

// Sends the ads key to the server. A repeated reward status ends here once m_Claimed is set, and
// so does a page opened with an empty key.
void ChapterEndForm::OnRewardAdReceived() {
  QV_HOOK(this);
  if (m_Claimed || chapterEndParams.AdsKey.empty()) return;
  m_Claimed = true;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<RewardVideoWebRequest>();
  request->Request(
      [this, alive](bool ok, const std::shared_ptr<Proto::SCVideoCallBack>& answer, const std::string&) {
        // A grant takes a successful request, an answer and result code 0 together; anything else
        // counts as a failure.
        const bool granted = ok && answer != nullptr && resultOf(*answer) == 0;
        // What the server granted is the player's, also when the page has gone meanwhile.
        if (granted) {
          if (PlayerComponent* player = GameEntry::Player(); player != nullptr && answer->has_user_balance()) {
            // The bag takes the server's balances as they stand; adding the reward counts here
            // would count them twice.
            PlayerComponent::BagInfo& bag = player->BagInfoData();
            bag.Set(1002, answer->user_balance().diamond());
            bag.Set(1001, answer->user_balance().stars());
            bag.Set(1003, answer->user_balance().ticket());
          }
          ReportTaskRewardsWebRequest::ReportTask(TaskType::AD_END_OF_ACHAPTER, 1, {});
        }
        // The token is tested first because IsClosed() reads the form, which may be destroyed by
        // now.
        if (!alive.expired() && !IsClosed()) OnRewardVideoAnswer(granted, answer);
      },
      chapterEndParams.AdsKey);
}

void ChapterEndForm::OnRewardVideoAnswer(bool ok, const std::shared_ptr<Proto::SCVideoCallBack>& answer) {
  QV_HOOK(this, ok, answer);
  if (!ok) {
    // Lifting the flag lets the reader claim again with another video after a failure.
    m_Claimed = false;
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("LoginWithPasswordUIForm.NetworkError"));
    return;
  }
  // The rewards were granted once more: the reader sees them in the rewards pop-up, whose OK
  // closes this page and lets the chain go on.
  std::vector<RewardItemParams*> copies;
  for (const ChapterEndReward& reward : chapterEndParams.Rewards) copies.push_back(RewardItemParams::Create(reward.RewardId, reward.Count));
  if (mContentObj != nullptr) mContentObj->setActive(false);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  const auto opened = CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(copies), [this, alive] {
    if (alive.expired() || IsClosed()) return;
    if (mContentObj != nullptr) mContentObj->setActive(true);
    Close();
  }, false));
  // With no pop-up there is no OK to wait for, so the page closes itself and the chain is not left
  // hanging.
  if (!opened) Close();
}

void ChapterEndForm::OnClaimRewardsClick() {
  QV_HOOK(this);
  Close();
  ClickReport("claim_rewards");
}

void ChapterEndForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  GuiForm::OnClose(isShutdown, userData);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_Subscribed)
    events->Unsubscribe(OnRewardAdStatusChangedEventArgs::EventId, m_OnRewardAd);
  m_Subscribed = false;
  // The action is taken out before the parameters are cleared and runs last, from a local: it may
  // open this page again with new parameters, which clearing afterwards would wipe. On shutdown it
  // is dropped unrun.
  std::function<void()> action = std::move(chapterEndParams.CloseAction);
  chapterEndParams = {};
  if (!isShutdown && action) action();
}

}  // namespace Quorvel
