// The out-of-tickets pop-up (form 129): a rewarded video that takes minutes off the wait for the
// next free ticket (activity 10003), that wait, the cheapest ticket pack and, within a 24-hour
// window, the ticket gift bag. It closes itself once the ticket balance reaches what the opener
// needs.
//
//   TicketEmptyForm::OpenForm(2);
//
// Layout bindings: "Panel/WatchAd" (its "Text" shows the videos left), "Panel/FreeTicketTime",
// "Panel/TicketItem" (a pack tile: "Icon", "Double", "Count", "Money"), "Panel/GiftBag" ("Diamond",
// "Ticket", "Time", "Buy" with "Buy/Price"), "Panel/Close", "Bg".
#pragma once

#include "account/CurrencyItem.h"
#include "ui/AliveToken.h"
#include "ui/GuiForm.h"

#include "platform/core/Timers.h"
#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"
#include "productlist.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quorvel {

class TicketEmptyForm : public platform::scene::CloneableAs<TicketEmptyForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "TicketEmptyForm";
  static constexpr int WatchAdActivityId = 10003;
  static constexpr int AutoAddTicketActivityId = 10000;
  static constexpr const char* GiftBagEndTimeKey = "ticket_empty_gift_bag_end_time";
  static void RegisterType();
  static std::optional<int> OpenForm(int needTickets);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void OnWatchAdClick();
  // The refill countdown's tick (seconds left) and its running state.
  void OnTicketCountDown(int secondsLeft);
  void OnTicketCountDownStatus(bool running);

  int NeedTickets() const { return needTickets; }
  int MaxWatchAdTime() const { return maxWatchAdTime; }
  int ReduceTime() const { return _reduceTime; }
  bool GiftPackEnable() const { return giftPackEnable; }
  int GiftBagRemainTime() const { return giftBagRemainTime; }
  CurrencyItem* TicketItem() const { return ticketItem; }
  int WatchedAds() const { return watchAdActivityProgressData ? watchAdActivityProgressData->progress_num() : -1; }
  // The refill countdown's seconds left as last shown (-1: none shown yet).
  int FreeTicketSecondsLeft() const { return m_SecondsLeft; }
  // The end of the gift-bag window: the stored one while it lies ahead, else a day from now (stored).
  static std::int64_t GetEndTime(std::int64_t nowSeconds);

 protected:
  void onDestroy() override;

 private:
  void RefreshWatchAdCount();
  void InitGiftBag();
  void OnRewardAd(void* sender, const platform::GameEventArgs& e);
  void OnBagDataUpdate(void* sender, const platform::GameEventArgs& e);
  void OnWatchAdAnswer(bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer);
  // The server took `reduceMinutes` off the refill's wait for one more watched video: the
  // countdown and the activity's count follow; `watched` is the count before. The new count.
  static int CreditWatchedAd(int reduceMinutes, int maxWatchAdTime, int watched);

  platform::scene::SceneObject* ticketGiftBagTransform = nullptr;
  platform::scene::SceneObject* giftBagDiamond = nullptr;
  platform::scene::SceneObject* giftBagTicket = nullptr;
  platform::scene::SceneObject* giftBagPrice = nullptr;
  platform::scene::SceneObject* giftBagTime = nullptr;
  CurrencyItem* ticketItem = nullptr;
  platform::scene::SceneObject* watchAdCount = nullptr;
  platform::scene::SceneObject* freeTicketTime = nullptr;
  int giftBagRemainTime = 0;
  // The window's end (seconds since 1970, local clock); 0: no window runs.
  std::int64_t m_GiftBagEnd = 0;
  bool isInit = false;
  std::optional<Proto::ProductInfo> productData;
  std::optional<Proto::ActivityInfo> watchAdActivityData;
  std::optional<Proto::UserActivityStatus> watchAdActivityProgressData;
  int maxWatchAdTime = 0;
  bool giftPackEnable = false;
  int giftPackDiamond = 0;
  int giftPackTicket = 0;
  int _reduceTime = 0;
  int needTickets = 0;
  // Set while this form's own video plays: only its reward counts.
  bool m_WaitingForOwnAd = false;
  bool m_Subscribed = false;
  // The refill countdown's listeners and the seconds it last reported (-1: none yet).
  int m_TicketTickListener = 0;
  int m_TicketStatusListener = 0;
  bool m_Listening = false;
  int m_SecondsLeft = -1;
  // Server answers and purchases may finish after the form is gone.
  AliveToken m_Alive;
};

}  // namespace Quorvel
