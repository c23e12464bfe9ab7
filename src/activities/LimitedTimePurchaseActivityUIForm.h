// The limited-time discount (activity 10022): the offer form (185) with the pack's rewards, its
// discount, its price and the window's countdown, and the countdown badge on the discover page
// that opens it. Buying goes through the store's purchase; the server credits the pack once and
// marks the offer finished.
//
//   LimitedTimePurchaseActivityUIForm::Open("limited_pkg_discover", 0, nullptr);
//   LimitedTimePurchaseActivityUIForm::ShowAtChapterEnd(bookId, [] { next chapter });
//
// Layout bindings, form: "Panel/Discount" (rich text), "Panel/Rewards/Ticket", "Panel/Rewards/Diamond",
// "Panel/Rewards/Daypass" (slots, each with "Num"), "Panel/LimitTime", "Panel/Buy" with "Text",
// "Panel/Close". Badge: a "LimitDiscountActivityEntrance" component with a "Time" label.
#pragma once

#include "ui/AliveToken.h"
#include "ui/DialogForms.h"

#include "platform/core/Timers.h"
#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class LimitedTimePurchaseActivityRewardItem {
 public:
  void Bind(platform::scene::SceneObject* slot);
  void Init(int amount);
  void Init(platform::scene::Vec2 anchoredPosition, int amount);
  platform::scene::SceneObject* Object() const { return mRectTransForm; }

 private:
  platform::scene::SceneObject* mRectTransForm = nullptr;
  platform::scene::SceneObject* mNumText = nullptr;
};

// A countdown of a form or badge: the seconds left each beat, an end once.
class LimitDiscountCountdown {
 public:
  void Start(const void* owner, std::int64_t seconds, std::function<void(std::int64_t)> tick, std::function<void()> end);
  void Cancel();
  bool Running() const { return m_Timer != 0; }

 private:
  platform::TimerService* m_Timers = nullptr;
  platform::TimerId m_Timer = 0;
  double m_Elapsed = 0;
};

class LimitedTimePurchaseActivityUIForm
    : public platform::scene::CloneableAs<LimitedTimePurchaseActivityUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "LimitedTimePurchaseActivityUIForm";
  struct LimitedTimePurchaseActivityUIFormParams {
    std::function<void()> OnClose;
    std::string ParentPageName;
    int BookId = 0;
  };
  static void RegisterType();
  // Opens the form unless the pack's parameters are not loaded yet.
  static std::optional<int> Open(const std::string& parentPageName, int bookId, std::function<void()> onClose);
  // The chapter end's rule: shown once per window (or at each chapter end while not joined);
  // false when it is not shown, and the caller goes on at once.
  static bool ShowAtChapterEnd(int bookId, std::function<void()> onClose);
  // The offer has been shown in this run of the reader (from any page): the home pop-ups do
  // not bring it up a second time.
  // Until when an offer shown now is not shown again: the end of the offer's window, which a
  // first show opens.
  static std::int64_t OfferPeriodEnd();
  static bool ShownThisRun();
  static void ResetShown();

  LimitedTimePurchaseActivityUIForm() = default;
  LimitedTimePurchaseActivityUIForm(const LimitedTimePurchaseActivityUIForm& other) : CloneableAs(other) {}

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnCloseClick();
  void OnBuyClick();
  bool CountdownRunning() const { return _timer.Running(); }

 private:
  void InitUI();
  void StartCountDown(std::int64_t seconds);

  LimitedTimePurchaseActivityRewardItem mTicketRewardItem;
  LimitedTimePurchaseActivityRewardItem mDiamondRewardItem;
  LimitedTimePurchaseActivityRewardItem mDaypassRewardItem;
  platform::scene::SceneObject* mDiscountText = nullptr;
  platform::scene::SceneObject* mLimitTimeText = nullptr;
  platform::scene::SceneObject* mBuyBtnText = nullptr;
  LimitDiscountCountdown _timer;
  std::optional<LimitedTimePurchaseActivityUIFormParams> _mParams;
  AliveToken m_Alive;

 private:
  inline static bool s_ShownThisRun = false;
};

class LimitDiscountActivityEntrance : public platform::scene::CopyableComponent<LimitDiscountActivityEntrance> {
 public:
  LimitDiscountActivityEntrance() = default;
  LimitDiscountActivityEntrance(const LimitDiscountActivityEntrance& other) : CopyableComponent(other) {}
  static void RegisterType();

  void InitShow();
  void InitItemAble(bool success);
  void OnClick();
  bool Shown() const;

 protected:
  void start() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void OnActivityEvent(void* sender, const platform::GameEventArgs& e);
  void StartCountDown(std::int64_t seconds);
  // The badge's own picture and label (its object stays active so that it hears its events).
  void SetVisible(bool visible);

  LimitDiscountCountdown _timer;
  bool m_Subscribed = false;
  bool m_Started = false;
  bool m_Visible = false;
};

}  // namespace Quorvel
