// The entries of the event list, one kind per activity: each is bound to the server's record of
// its activity and the player's row in it, decides whether it shows, fills its texts and, when
// tapped, opens its activity's form or starts its action. The two hosts (the event list form and
// the reward tab's event page) bind them the same way (ActivityItem::InitItems).
//
// Layout bindings of an entry: "Title", "Desc", "Money" (texts, any may be absent), "Button" (a
// clickable with "Button/Text"); the entry's whole card is clickable too.
//
//   ActivityItem::InitItems(items, content, callback);   // bind, then order by group_sort
#pragma once

#include "ui/AliveToken.h"
#include "activities/ActivityType.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/Math.h"

#include "proto/MessageContract.h"
#include "activity.pb.h"
#include "productlist.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class Gradient;
class ILabelWidget;

// What the hosts ask of an entry of the event list.
class IActivityItem {
 public:
  virtual ~IActivityItem() = default;
  virtual int ActivityType() const = 0;
  virtual void OnActivityClick() = 0;
  virtual void OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) = 0;
  virtual void OnClose() = 0;
};

class ActivityItem : public platform::scene::Component, public IActivityItem {
 public:
  ActivityItem() = default;
  int ActivityType() const override = 0;
  // Stores the record and the row (each may be none); every kind calls this first.
  void OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) override;
  void OnClose() override {}
  void OnActivityClick() override = 0;
  // group_sort of the bound record, or -1 when none is bound.
  int SortIndex() const;
  bool Shown() const;

  // Binds every entry to its record of list group 1 and its row, then orders them by SortIndex
  // under the container. catchErrors: an entry that fails is logged and skipped.
  static void InitItems(const std::vector<ActivityItem*>& items, std::function<void(bool)> progressCallback,
                        bool catchErrors);
  // The entries under a container that are active now (the prebuilt ones), hidden afterwards.
  static std::vector<ActivityItem*> Collect(platform::scene::SceneObject& content);
  static void RegisterTypes();

 protected:
  ActivityItem(const ActivityItem& other);
  void awake() override;
  // Record active: given and switched on.
  bool RecordActive() const;
  // Hidden without an active record or a row; otherwise shown exactly when the row is open.
  void StandardVisibility();
  void SetShown(bool shown);
  void SetText(const char* path, const std::string& text);
  // The button's look: usable (white label, its gradient shading on) or grey.
  void SetButtonEnabled(bool enabled, ILabelWidget* label, Gradient* gradient);
  // The button's label ("Button/Text") and its gradient effect, where the layout gives them.
  ILabelWidget* FindButtonText();
  Gradient* FindButtonGradient();

  std::optional<Proto::ActivityInfo> activityInfo;
  std::optional<Proto::UserActivityStatus> activityStatus;
  platform::scene::Color grayTextColor{18.0F / 255.0F, 11.0F / 255.0F, 51.0F / 255.0F, 115.0F / 255.0F};
};

#define QV_ACTIVITY_ITEM(Name, Type)                                              \
  class Name : public platform::scene::CloneableAs<Name, ActivityItem> {          \
   public:                                                                        \
    Name() = default;                                                             \
    Name(const Name& other) : CloneableAs(other) {}                               \
    int ActivityType() const override { return ToInt(Quorvel::ActivityType::Type); } \
    void OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) override; \
    void OnActivityClick() override;                                              \
  };

QV_ACTIVITY_ITEM(DiamondCardActivityItem, DiamondCard)
QV_ACTIVITY_ITEM(FirstPurchaseActivityItem, FirstPurchase)
QV_ACTIVITY_ITEM(FortuneWheelActivityItem, FortuneWheel)
QV_ACTIVITY_ITEM(InviteFriendsActivityItem, InviteFriends)
QV_ACTIVITY_ITEM(LoginRewardsActivityItem, LoginRewards)
QV_ACTIVITY_ITEM(SubscribeVipActivityItem, SubscribeVip)
QV_ACTIVITY_ITEM(TreasureChestActivityItem, TreasureChest)
QV_ACTIVITY_ITEM(UnpackBoxFreeActivityItem, UnpackBoxFree)
QV_ACTIVITY_ITEM(UnpackBoxDiamondActivityItem, UnpackBoxDiamond)
QV_ACTIVITY_ITEM(UnpackBoxMoneyActivityItem, UnpackBoxMoney)
QV_ACTIVITY_ITEM(AdFreeActivityItem, AdFree)
#undef QV_ACTIVITY_ITEM

class FirstRegisterActivityItem : public platform::scene::CloneableAs<FirstRegisterActivityItem, ActivityItem> {
 public:
  FirstRegisterActivityItem() = default;
  FirstRegisterActivityItem(const FirstRegisterActivityItem& other) : CloneableAs(other) {}
  int ActivityType() const override { return ToInt(Quorvel::ActivityType::FirstRegister); }
  void OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) override;
  void OnActivityClick() override;

 protected:
  void awake() override;

 private:
  ILabelWidget* buttonText = nullptr;
};

class PiggyBankActivityItem : public platform::scene::CloneableAs<PiggyBankActivityItem, ActivityItem> {
 public:
  PiggyBankActivityItem() = default;
  PiggyBankActivityItem(const PiggyBankActivityItem& other) : CloneableAs(other) {}
  int ActivityType() const override { return ToInt(Quorvel::ActivityType::PiggyBank); }
  void OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) override;
  void OnActivityClick() override;
  // The piggy-bank form closed: a bought jar hides the entry, otherwise its price is shown again.
  void OnFormClosed();
  // "piggy_bank" for stage 1 (or before a load), else "piggy_bank" and the stage before.
  static std::string ClickName(int stageId);

 private:
  void OpenPiggyBankForm();
  // Lets a form that outlives the entry see that it is gone.
  AliveToken m_Alive;
};

class PromotionActivityItem : public platform::scene::CloneableAs<PromotionActivityItem, ActivityItem> {
 public:
  PromotionActivityItem() = default;
  PromotionActivityItem(const PromotionActivityItem& other) : CloneableAs(other), _productInfo(other._productInfo) {}
  int ActivityType() const override { return ToInt(Quorvel::ActivityType::Promotion); }
  void OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) override;
  void OnActivityClick() override;

 private:
  std::optional<Proto::ProductInfo> _productInfo;
};

class DailyWatchAdActivityItem : public platform::scene::CloneableAs<DailyWatchAdActivityItem, ActivityItem> {
 public:
  DailyWatchAdActivityItem() = default;
  DailyWatchAdActivityItem(const DailyWatchAdActivityItem& other) : CloneableAs(other) {}
  int ActivityType() const override { return ToInt(Quorvel::ActivityType::DailyWatchAd); }
  void OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) override;
  void OnClose() override;
  void OnActivityClick() override;
  bool IsClick() const { return m_IsClick; }
  // The button's text for a cool-down of `remain` seconds of which `elapsed` passed ("00:45").
  static std::string CountdownText(float remain, float elapsed);

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void ReadyState();
  void DisabledState(bool noTimeLeft);
  void CountdownState(int elapsed);
  void OnWatchAdStatus(void* sender, const platform::GameEventArgs& e);
  void OnRewardAd(void* sender, const platform::GameEventArgs& e);
  void Bind();
  Gradient* buttonGradient = nullptr;
  ILabelWidget* watchText = nullptr;
  bool m_IsClick = false;
  bool m_StatusSubscribed = false;
  bool m_AdSubscribed = false;
};

class CheckInEveryMonthActivityItem : public platform::scene::CloneableAs<CheckInEveryMonthActivityItem, ActivityItem> {
 public:
  CheckInEveryMonthActivityItem() = default;
  CheckInEveryMonthActivityItem(const CheckInEveryMonthActivityItem& other) : CloneableAs(other) {}
  int ActivityType() const override { return ToInt(Quorvel::ActivityType::CheckInEveryMonth); }
  void OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) override;
  void OnClose() override;
  void OnActivityClick() override;
  // Today was claimed: the button greys and counts down to the next day.
  void OnClaimReward();
  bool Claimed() const { return m_Claimed; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void Bind();
  void RemoveListeners();
  void ShowCountdown(float secondsLeft);
  // The claim is open again: gradient on, the claim label in white.
  void EnableClaim();
  Gradient* buttonGradient = nullptr;
  ILabelWidget* watchText = nullptr;
  int m_UpdateListener = 0;
  int m_CompleteListener = 0;
  bool m_Claimed = false;
  // Lets a form that outlives the entry see that it is gone.
  AliveToken m_Alive;
};

// The remaining time of the free-ticket cool-down beside a ticket balance ("Text" child or the
// element's own text): shown while a cool-down runs and tickets are below the limit.
class TicketAutoAdd : public platform::scene::CopyableComponent<TicketAutoAdd> {
 public:
  TicketAutoAdd() = default;
  TicketAutoAdd(const TicketAutoAdd& other) : CopyableComponent(other) {}

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void SetText(const std::string& text);
  void ShowSecondsLeft(float secondsLeft);
  int m_TickListener = 0;
  int m_StatusListener = 0;
  // The whole seconds on show, so that a frame within the same second writes nothing.
  int m_ShownSeconds = -1;
};

}  // namespace Quorvel
