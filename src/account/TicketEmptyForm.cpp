/*
 * Offers a player who is short of tickets several ways on: watching a video that shortens the
 * refill wait, the cheapest ticket pack, a gift bag with a 24-hour window, or waiting for the
 * refill. OnInit reads the activity and store data, fills the tiles and subscribes to countdown,
 * video and bag events; onDestroy removes those subscriptions. The form closes itself once the bag
 * holds the tickets asked for in OnOpen. Answers that may outlive the form check its alive token
 * before touching it, and the countdown is still shortened when the form is gone.
 */
#include "account/TicketEmptyForm.h"

#include "proto/ActivityTexts.h"

#include "account/StoreForm.h"
#include "activities/ActivityComponent.h"
#include "home/HomeServices.h"
#include "net/ActivityWebRequests.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "player/PurchaseComponent.h"
#include "services/AdsSDKManager.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/FormWidgets.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <chrono>

namespace Quorvel {

namespace {

constexpr const char* kPage = "time_limited_special_pack";
// 86,400 seconds, the length of one gift bag window.
constexpr std::int64_t kWindowSeconds = 24 * 3600;

// Whole seconds from a millisecond timestamp; the division drops the rest, so 1,999 ms gives 1.
std::int64_t LocalNowSeconds() {
  return TimeUtility::GetTimestamp() / 1000;
}

// Does nothing when the object has no label, so callers need no check of their own.
void SetText(platform::scene::SceneObject* object, const std::string& text) {
  if (ILabelWidget* label = FormWidgets::LabelOf(object)) label->SetText(text);
}

}  // namespace

void TicketEmptyForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<TicketEmptyForm>(TypeName);
}

// In single-book mode no form opens and the result is empty. Otherwise the number of tickets
// travels as user data, and OnOpen reads it back as an int, so the type must stay the same on both
// sides.
std::optional<int> TicketEmptyForm::OpenForm(int needTickets) {
  QV_HOOK(needTickets);
  // The single-book build offers it on the phone's Android build only.
  if (BookDataComponent* book = GameEntry::BookData(); book != nullptr && book->IsSingleBookMode()) return std::nullopt;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TicketEmptyForm, platform::UserData(needTickets));
}

// Returns the end of the running gift bag window, or starts a new one and saves it. Called at
// 1,000,000 with nothing stored, it stores and returns 1,086,400; at 1,050,000 it returns the same
// end; at 1,086,400 that end is no longer in the future, so the next window ends at 1,172,800.
// Without a settings store each call gives a fresh window that is not kept.
std::int64_t TicketEmptyForm::GetEndTime(std::int64_t nowSeconds) {
  QV_HOOK(nowSeconds);
  platform::SettingsStore* settings = GameEntry::Setting();
  if (settings != nullptr) {
    const std::string stored = settings->getString(GiftBagEndTimeKey);
    std::int64_t end = 0;
    const auto [ptr, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), end);
    // The stored text must be a number from first to last character. An empty text, "12x" or a
    // value too large for 64 bits counts as no window and leads to a new one.
    if (ec == std::errc() && ptr == stored.data() + stored.size() && !stored.empty() && end > nowSeconds) return end;
  }
  const std::int64_t end = nowSeconds + kWindowSeconds;
  if (settings != nullptr) {
    settings->setString(GiftBagEndTimeKey, std::to_string(end));
    settings->save();
  }
  return end;
}

void TicketEmptyForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  ticketGiftBagTransform = root.find("Panel/GiftBag");
  giftBagDiamond = root.find("Panel/GiftBag/Diamond");
  giftBagTicket = root.find("Panel/GiftBag/Ticket");
  giftBagPrice = root.find("Panel/GiftBag/Buy/Price");
  giftBagTime = root.find("Panel/GiftBag/Time");
  watchAdCount = root.find("Panel/WatchAd/Text");
  freeTicketTime = root.find("Panel/FreeTicketTime");
  // Hidden until the first countdown event; OnTicketCountDown switches it on.
  if (freeTicketTime != nullptr) freeTicketTime->setActive(false);
  if (IClickWidget* watch = FormWidgets::FindClick(root, "Panel/WatchAd")) watch->AddClickListener([this] { OnWatchAdClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });

  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  watchAdActivityData = activities->GetActivity(WatchAdActivityId);
  watchAdActivityProgressData = activities->GetActivityProgress(WatchAdActivityId);
  const bool vip = IsVipPlayer();
  if (watchAdActivityData) {
    // The daily limit depends on the VIP state at this moment and is kept for the life of the
    // form.
    maxWatchAdTime = vip ? watchAdActivityData->day_max_num_vip() : watchAdActivityData->day_max_num();
    // A number or a text of digits.
    if (const std::optional<ActivityJsonObject> extra = ActivityJsonObject::Parse(watchAdActivityData->extra_condition()))
      if (const std::optional<int32_t> minutes = extra->GetInt("reduce_cd_time")) _reduceTime = *minutes;
  }
  RefreshWatchAdCount();
  // The refill's countdown and whether it runs.
  m_TicketTickListener = activities->TicketCountDownEvent.Add(
      [this](float secondsLeft) {
        // Whole seconds, counted up, written once a second.
        const int seconds = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
        // The event carries fractions of a second. 12.3 is rounded up to 13 and stays 13 until the
        // value reaches 12.0, so the label is rewritten only when the whole number changes.
        if (seconds != m_SecondsLeft) OnTicketCountDown(seconds);
      });
  // Both listener handles are kept because onDestroy needs them to remove exactly these listeners.
  m_TicketStatusListener = activities->TicketCountDownStatusEvent.Add([this](bool running) { OnTicketCountDownStatus(running); });
  m_Listening = true;

  // The cheapest ticket pack.
  if (platform::scene::SceneObject* tile = root.find("Panel/TicketItem")) {
    ticketItem = &tile->getOrAddComponent<CurrencyItem>();
    if (IClickWidget* click = FormWidgets::ClickOf(tile)) click->AddClickListener([this] { ticketItem->OnClick(); });
    PurchaseComponent* purchase = GameEntry::Purchase();
    const auto products = purchase != nullptr ? purchase->StoreProductList() : nullptr;
    const Proto::ProductInfo* cheapest = nullptr;
    // Looks for the lowest origin_price_num among the products of type 1003. The comparison is
    // strict, so with prices 5, 2 and 2 the first of the two cheaper ones is taken.
    if (products)
      for (const Proto::ProductInfo& product : *products)
        if (product.product_type() == 1003 && (cheapest == nullptr || product.origin_price_num() < cheapest->origin_price_num()))
          cheapest = &product;
    // With no ticket pack in the list, or no list at all, the whole tile is hidden.
    if (cheapest != nullptr) ticketItem->Init(*cheapest, 0, CurrencyShowWindow::TicketEmpty);
    else tile->setActive(false);
  }

  if (platform::EventComponent* events = GameEntry::Event()) {
    m_Subscribed = events->Subscribe(OnRewardAdStatusChangedEventArgs::EventId,
                                     platform::EventHandler::member<&TicketEmptyForm::OnRewardAd>(this)) &&
                   events->Subscribe(BagDataUpdateEventArgs::EventId,
                                     platform::EventHandler::member<&TicketEmptyForm::OnBagDataUpdate>(this));
  }
  // Comes last and ends by calling OnUpdate, so the gift bag already shows its remaining time
  // before the first frame update.
  InitGiftBag();
}

void TicketEmptyForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // User data that is not an int leaves needTickets as it was.
  if (const int* need = std::any_cast<int>(&userData)) needTickets = *need;
  if (ticketItem != nullptr) ticketItem->SetDoubleStatus();
}

// Shows how many videos are left today. With a limit of 5 and 2 watched it shows 3; missing
// progress counts as none watched, and a count above the limit shows 0 instead of a negative
// number.
void TicketEmptyForm::RefreshWatchAdCount() {
  QV_HOOK(this);
  if (watchAdCount == nullptr) return;
  const int watched = watchAdActivityProgressData ? watchAdActivityProgressData->progress_num() : 0;
  if (ILabelWidget* label = FormWidgets::LabelOf(watchAdCount))
    UIUtility::SetLocalization(*label, "TicketEmpty.Watch", std::max(0, maxWatchAdTime - watched));
}

void TicketEmptyForm::OnTicketCountDown(int secondsLeft) {
  QV_HOOK(this, secondsLeft);
  // Remembered first, even when there is no label, because the listener in OnInit compares the
  // next value with it.
  m_SecondsLeft = secondsLeft;
  if (freeTicketTime == nullptr) return;
  freeTicketTime->setActive(true);
  if (ILabelWidget* label = FormWidgets::LabelOf(freeTicketTime))
    UIUtility::SetLocalization(*label, "TicketEmpty.WatchDescription", _reduceTime,
                               TimeUtility::FormatCountdownTime(static_cast<float>(secondsLeft), true, true));
}

// When the countdown stops, the bag is read directly and the form closes if it now holds enough
// tickets. A stop that leaves the player short keeps the form open.
void TicketEmptyForm::OnTicketCountDownStatus(bool running) {
  QV_HOOK(this, running);
  PlayerComponent* player = GameEntry::Player();
  if (!running && !IsClosed() && player != nullptr && player->BagInfoData().Ticket() >= needTickets) Close();
}

void TicketEmptyForm::OnBagDataUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const BagDataUpdateEventArgs*>(&e);
  if (args == nullptr || IsClosed() || args->Type != RewardType::Ticket) return;
  // Uses the count carried by the event, so tickets from any origin close the form, whether
  // bought, refilled or given. With 3 needed, an update to 2 keeps it open and one to 3 closes it.
  if (args->Count >= needTickets) Close();
}

// Starts a video if the day's limit allows it. Without progress data the tap only asks the server
// for it, and the player has to tap again once it has arrived.
void TicketEmptyForm::OnWatchAdClick() {
  QV_HOOK(this);
  if (!watchAdActivityProgressData) {
    platform::log::error("TicketEmptyForm OnWatchAdClick error progressData is null");
    FirebaseSdkManager::Instance()->CrashLogException("TicketEmptyForm OnWatchAdClick error progressData is null");
    // The request can be answered after the form is destroyed, so the callback tests this token
    // before it writes to any member.
    const std::weak_ptr<bool> alive = m_Alive.Watch();
    HomeServices::RequestActivityProgress(
        [this, alive](bool) {
          ActivityComponent* activities = GameEntry::Activity();
          if (alive.expired() || activities == nullptr) return;
          watchAdActivityData = activities->GetActivity(WatchAdActivityId);
          watchAdActivityProgressData = activities->GetActivityProgress(WatchAdActivityId);
        },
        false);
    return;
  }
  // At the limit no video starts and no message appears, though the click is still reported below.
  if (watchAdActivityProgressData->progress_num() < maxWatchAdTime) {
    AdsSDKManager* ads = AdsSDKManager::Instance();
    // The flag takes the result of ShowRewardedVideo, so OnRewardAd ignores video events unless
    // the show call reported success.
    if (ads != nullptr && ads->CheckRewardAdIsReady()) m_WaitingForOwnAd = ads->ShowRewardedVideo("");
    else UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Toast.ADLoading"));
  }
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "watch_ads");
}

void TicketEmptyForm::OnRewardAd(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnRewardAdStatusChangedEventArgs*>(&e);
  // Only the video this form started, while it is open.
  if (args == nullptr || !m_WaitingForOwnAd || IsClosed()) return;
  // Its video ends with its reward, its failure or its closing (a reward comes before the closing).
  if (args->Resut == AdResultType::Faild || args->Resut == AdResultType::Closed) m_WaitingForOwnAd = false;
  // Only a received reward goes on to the server. The activity data is needed too, since the
  // request names the activity and its version tag.
  if (args->Resut != AdResultType::ReceivedReward || !watchAdActivityData) return;
  // Cleared as soon as the reward is taken, so a further event from the same video cannot send a
  // second request.
  m_WaitingForOwnAd = false;
  auto* request = WebRequestHelper::Create<ActivityCompleteWebRequest>();
  const std::weak_ptr<bool> alive = m_Alive.Watch();
  // Copied into the callback because the form's members can no longer be read if it is destroyed
  // before the answer comes.
  const int reduceMinutes = _reduceTime;
  const int maxTimes = maxWatchAdTime;
  request->Request(
      [this, alive, reduceMinutes, maxTimes](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer,
                                             const std::string&) {
        if (!alive.expired()) {
          OnWatchAdAnswer(success, answer);
          return;
        }
        // The form is gone, but the server counted the video: the countdown still follows.
        ActivityComponent* activities = GameEntry::Activity();
        // A failed or refused answer must not shorten the countdown, as the server has then not
        // counted the video.
        if (!success || answer == nullptr || !resultOk(*answer) || activities == nullptr) return;
        const std::optional<Proto::UserActivityStatus> progress = activities->GetActivityProgress(WatchAdActivityId);
        if (progress) CreditWatchedAd(reduceMinutes, maxTimes, progress->progress_num());
      },
      watchAdActivityData->activity_id(), watchAdActivityData->version_tag(), true, false);
}

// Books one counted video in the activity component and returns the new count. It works from its
// arguments alone, so it also serves the callback that outlives the form. With 10 minutes, a limit
// of 5 and 4 watched, it takes 600 seconds off, stores count 5 with status 1 and returns 5; with 2
// watched it stores 3 with status 0. Without the component the count comes back unchanged.
int TicketEmptyForm::CreditWatchedAd(int reduceMinutes, int maxWatchAdTime, int watched) {
  QV_HOOK(reduceMinutes, maxWatchAdTime, watched);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return watched;
  // The server took the minutes off its wait; the refill countdown ends that much earlier too.
  activities->ReduceTime(reduceMinutes * 60);
  const int now = watched + 1;
  activities->UpdateProgress(WatchAdActivityId, now >= maxWatchAdTime ? 1 : 0, now);
  return now;
}

void TicketEmptyForm::OnWatchAdAnswer(bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !resultOk(*answer) || !watchAdActivityProgressData) return;
  // The new count must also land in the form's progress data, which the label and the limit check
  // in OnWatchAdClick both read.
  watchAdActivityProgressData->set_progress_num(
      CreditWatchedAd(_reduceTime, maxWatchAdTime, watchAdActivityProgressData->progress_num()));
  RefreshWatchAdCount();
}

// Fills the gift bag tile or hides it. The tile shows only if the activity allows the purchase and
// the store list holds a product of type 1004 with the activity's package id.
void TicketEmptyForm::InitGiftBag() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  // The refill activity says whether the gift bag may still be bought, and which one it is.
  const int giftPackId = activities->GiftPackId();
  giftPackEnable = activities->BuyAutoAddTicketGiftPackAble();
  // Leaves before GetEndTime, so a gift bag that may not be bought does not start a 24-hour
  // window.
  if (!giftPackEnable) {
    if (ticketGiftBagTransform != nullptr) ticketGiftBagTransform->setActive(false);
    return;
  }
  const std::int64_t now = LocalNowSeconds();
  m_GiftBagEnd = GetEndTime(now);
  giftBagRemainTime = static_cast<int>(m_GiftBagEnd - now);
  isInit = true;
  PurchaseComponent* purchase = GameEntry::Purchase();
  const auto products = purchase != nullptr ? purchase->StoreProductList() : nullptr;
  const auto packages = purchase != nullptr ? purchase->StoreGiftPackList() : nullptr;
  if (products)
    for (const Proto::ProductInfo& product : *products)
      if (product.product_type() == 1004 && product.gift_package_id() == giftPackId) {
        productData = product;
        break;
      }
  if (!productData || ticketGiftBagTransform == nullptr) {
    if (ticketGiftBagTransform != nullptr) ticketGiftBagTransform->setActive(false);
    giftPackEnable = false;
    return;
  }
  // The contents come from the package list, matched by product id. The first line of type 1002
  // gives the diamonds and the first of type 1003 the tickets; further lines of the same type are
  // not added up.
  if (packages)
    for (const Proto::PackageInfo& package : *packages) {
      if (package.product_id() != productData->product_id()) continue;
      for (const Proto::PackageProductInfo& line : package.product_list())
        if (line.product_type() == 1002) {
          giftPackDiamond = line.product_num();
          break;
        }
      for (const Proto::PackageProductInfo& line : package.product_list())
        if (line.product_type() == 1003) {
          giftPackTicket = line.product_num();
          break;
        }
      break;
    }
  SetText(giftBagPrice, productData->price_num_desc());
  SetText(giftBagDiamond, std::to_string(giftPackDiamond));
  SetText(giftBagTicket, std::to_string(giftPackTicket));
  ticketGiftBagTransform->setActive(true);
  if (IClickWidget* buy = FormWidgets::FindClick(*ticketGiftBagTransform, "Buy")) {
    // Leaves a single listener on the button if this method runs again; otherwise one tap would
    // start several purchases.
    buy->RemoveAllClickListeners();
    buy->AddClickListener([this] {
      if (!productData) return;
      StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "gift_bag");
      const std::weak_ptr<bool> alive = m_Alive.Watch();
      // The store answers later, so the token is tested before the tile is touched. A purchase
      // that was not credited leaves the tile in place for another try.
      StoreForm::BuyProduct(*productData, [this, alive](bool credited) {
        if (!alive.expired() && credited && ticketGiftBagTransform != nullptr) ticketGiftBagTransform->setActive(false);
      });
    });
  }
  // Writes the remaining time at once instead of leaving the layout's text until the next frame.
  OnUpdate(0.0, 0.0);
}

void TicketEmptyForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // An inactive tile ends the work here, which covers a bag that is bought, expired or not on
  // offer.
  if (!isInit || m_GiftBagEnd == 0 || ticketGiftBagTransform == nullptr || !ticketGiftBagTransform->activeSelf()) return;
  // The window counts down on the local clock, also while the form was closed.
  const std::int64_t left = m_GiftBagEnd - LocalNowSeconds();
  // Zero already counts as expired: the tile disappears rather than showing an empty countdown.
  if (left <= 0) {
    ticketGiftBagTransform->setActive(false);
    return;
  }
  SetText(giftBagTime, TimeUtility::FormatCountdownTime(static_cast<float>(left), true, true));
}

void TicketEmptyForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // A reward event that arrives after closing sends no request. A request already sent is not
  // affected and its answer is still handled.
  m_WaitingForOwnAd = false;
  GuiForm::OnClose(isShutdown, userData);
}

void TicketEmptyForm::onDestroy() {
  QV_HOOK(this);
  // Each flag is set only where the listeners were added, so a form whose OnInit returned early
  // removes nothing. The components are fetched again because they may already be gone at
  // shutdown.
  if (m_Listening)
    if (ActivityComponent* activities = GameEntry::Activity()) {
      activities->TicketCountDownEvent.Remove(m_TicketTickListener);
      activities->TicketCountDownStatusEvent.Remove(m_TicketStatusListener);
    }
  m_Listening = false;
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event()) {
      // The handler is built again from the same method and object as in OnInit; the two must stay
      // the same for the subscription to be found.
      events->Unsubscribe(OnRewardAdStatusChangedEventArgs::EventId,
                          platform::EventHandler::member<&TicketEmptyForm::OnRewardAd>(this));
      events->Unsubscribe(BagDataUpdateEventArgs::EventId,
                          platform::EventHandler::member<&TicketEmptyForm::OnBagDataUpdate>(this));
    }
  m_Subscribed = false;
  GuiForm::onDestroy();
}

}  // namespace Quorvel
