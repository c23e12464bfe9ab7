#include "activities/LimitedTimePurchaseActivityUIForm.h"

#include "account/StoreForm.h"
#include "activities/ActivityComponent.h"
#include "activities/CheckInViewKit.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"

#include <charconv>

namespace Quorvel {

namespace {

constexpr double kBeatSeconds = 0.1;
constexpr const char* kChapterEndKey = "ShowLimitTimeDiscountActivity_ChapterEnd";

std::int64_t WindowSeconds() {
  const ActivityComponent* activities = GameEntry::Activity();
  return activities != nullptr && activities->LimitTimeDiscountActivityInfo
             ? static_cast<std::int64_t>(activities->LimitTimeDiscountActivityInfo->cool_down_time()) * 60
             : 0;
}

}  // namespace

// ---- the countdown ----

void LimitDiscountCountdown::Start(const void* owner, std::int64_t seconds, std::function<void(std::int64_t)> tick,
                                   std::function<void()> end) {
  QV_HOOK(this, owner, seconds, tick, end);
  Cancel();
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) return;
  m_Timers = &app->timers();
  m_Elapsed = 0;
  if (tick) tick(seconds);
  m_Timer = m_Timers->repeat(owner, kBeatSeconds, platform::TimeKind::Real,
                             [this, seconds, tick = std::move(tick), end = std::move(end)] {
                               m_Elapsed += kBeatSeconds;
                               const auto left = static_cast<std::int64_t>(static_cast<double>(seconds) - m_Elapsed);
                               if (tick) tick(left < 0 ? 0 : left);
                               if (m_Elapsed + 1e-9 < static_cast<double>(seconds)) return;
                               Cancel();
                               if (end) end();
                             });
}

void LimitDiscountCountdown::Cancel() {
  QV_HOOK(this);
  if (m_Timers != nullptr && m_Timer != 0) m_Timers->cancel(m_Timer);
  m_Timer = 0;
  m_Timers = nullptr;
}

// ---- a reward slot ----

void LimitedTimePurchaseActivityRewardItem::Bind(platform::scene::SceneObject* slot) {
  QV_HOOK(this, slot);
  mRectTransForm = slot;
  mNumText = slot != nullptr ? FormWidgets::FindObject(*slot, "Num") : nullptr;
}

void LimitedTimePurchaseActivityRewardItem::Init(int amount) {
  QV_HOOK(this, amount);
  checkin::Write(mNumText, "x" + std::to_string(amount));
}

void LimitedTimePurchaseActivityRewardItem::Init(platform::scene::Vec2 anchoredPosition, int amount) {
  QV_HOOK(this, anchoredPosition, amount);
  if (mRectTransForm != nullptr) mRectTransForm->rect().anchoredPosition = anchoredPosition;
  Init(amount);
}

// ---- the form ----

void LimitedTimePurchaseActivityUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<LimitedTimePurchaseActivityUIForm>(TypeName);
  LimitDiscountActivityEntrance::RegisterType();
}

std::optional<int> LimitedTimePurchaseActivityUIForm::Open(const std::string& parentPageName, int bookId,
                                                           std::function<void()> onClose) {
  QV_HOOK(parentPageName, bookId, onClose);
  if (!GameEntry::Activity()->LimitTimeDiscountRewardParamsInfo) return std::nullopt;
  LimitedTimePurchaseActivityUIFormParams params;
  params.OnClose = std::move(onClose);
  params.ParentPageName = parentPageName;
  params.BookId = bookId;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LimitedTimePurchaseActivityUIForm,
                                 platform::UserData(std::move(params)));
}

bool LimitedTimePurchaseActivityUIForm::ShowAtChapterEnd(int bookId, std::function<void()> onClose) {
  QV_HOOK(bookId, onClose);
  ActivityComponent* activities = GameEntry::Activity();
  PlayerComponent* player = GameEntry::Player();
  if (activities == nullptr || !activities->CanShowLimitTimeDiscountActivity() || player == nullptr) return false;
  if (player->HasSetting(kChapterEndKey)) {
    const std::string stored = player->GetString(kChapterEndKey);
    long long until = 0;
    const auto [ptr, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), until);
    if (ec == std::errc() && ptr == stored.data() + stored.size() && until >= TimeUtility::GetServerTimestamp())
      return false;
  }
  player->SetString(kChapterEndKey, std::to_string(OfferPeriodEnd()));
  return Open("limited_pkg_chapterend", bookId, std::move(onClose)).has_value();
}

std::int64_t LimitedTimePurchaseActivityUIForm::OfferPeriodEnd() {
  QV_HOOK();
  const ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return TimeUtility::GetServerTimestamp();
  if (activities->HasJoinLimitTimeDiscountActivity) return activities->GetLimitTimeDiscountEndTime();
  // Not joined yet: the page that is about to show joins the offer, so its window starts now. Were
  // "now" kept as the end, the offer would show again at the next chance.
  return TimeUtility::GetServerTimestamp() + WindowSeconds() * 1000;
}

void LimitedTimePurchaseActivityUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  mTicketRewardItem.Bind(FormWidgets::FindObject(root, "Panel/Rewards/Ticket"));
  mDiamondRewardItem.Bind(FormWidgets::FindObject(root, "Panel/Rewards/Diamond"));
  mDaypassRewardItem.Bind(FormWidgets::FindObject(root, "Panel/Rewards/Daypass"));
  mDiscountText = FormWidgets::FindObject(root, "Panel/Discount");
  mLimitTimeText = FormWidgets::FindObject(root, "Panel/LimitTime");
  mBuyBtnText = FormWidgets::FindObject(root, "Panel/Buy/Text");
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { OnCloseClick(); });
  if (IClickWidget* buy = FormWidgets::FindClick(root, "Panel/Buy")) buy->AddClickListener([this] { OnBuyClick(); });
}

bool LimitedTimePurchaseActivityUIForm::ShownThisRun() {
  QV_HOOK();
  return s_ShownThisRun;
}

void LimitedTimePurchaseActivityUIForm::ResetShown() {
  QV_HOOK();
  s_ShownThisRun = false;
}

void LimitedTimePurchaseActivityUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  _mParams.reset();
  if (const auto* params = std::any_cast<LimitedTimePurchaseActivityUIFormParams>(&userData)) _mParams = *params;
  s_ShownThisRun = true;
  DialogForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::LimitedTimePurchaseActivityUIForm),
                                               _mParams ? _mParams->BookId : 0, _mParams ? _mParams->ParentPageName : "");
  InitUI();
}

void LimitedTimePurchaseActivityUIForm::InitUI() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  const LimitTimeDiscountMapActivityParams reward = activities->LimitTimeDiscountRewardParamsInfo.value_or(
      LimitTimeDiscountMapActivityParams{});
  const FormatArg args[] = {reward.discount_rate, UILocalization::GetText("LimitedTimePurchaseActivity.DisCountValue")};
  checkin::Write(mDiscountText, CompositeFormat::Format("{0}%\n<size=36>{1}</size>", std::span<const FormatArg>(args, 2)).value_or(""));
  for (LimitedTimePurchaseActivityRewardItem* slot : {&mTicketRewardItem, &mDiamondRewardItem, &mDaypassRewardItem})
    if (slot->Object() != nullptr) slot->Object()->setActive(false);
  if (reward.diamond > 0 && mDiamondRewardItem.Object() != nullptr) {
    mDiamondRewardItem.Object()->setActive(true);
    mDiamondRewardItem.Init(reward.diamond);
  }
  if (reward.ticket > 0 && mTicketRewardItem.Object() != nullptr) {
    mTicketRewardItem.Object()->setActive(true);
    mTicketRewardItem.Init(reward.ticket);
  }
  if (activities->LimitTimeDiscountProductInfo)
    checkin::Write(mBuyBtnText, activities->LimitTimeDiscountProductInfo->price_num_desc());
  const std::int64_t window = WindowSeconds();
  std::int64_t left = window;
  if (activities->HasJoinLimitTimeDiscountActivity)
    left = activities->LimitTimeDiscountSecondsLeft();
  else
    activities->JoinActivity(ActivityComponent::LimitTimeDiscountActivityId);
  if (left > window) {
    // The join lies after now: the clock cannot be trusted for this window.
    Close();
    return;
  }
  if (left > 0) StartCountDown(left);
}

void LimitedTimePurchaseActivityUIForm::StartCountDown(std::int64_t seconds) {
  QV_HOOK(this, seconds);
  _timer.Start(
      this, seconds,
      [this](std::int64_t left) { checkin::Write(mLimitTimeText, TimeUtility::Sec2Min(left)); },
      [this] {
        if (!IsClosed()) Close();
      });
}

void LimitedTimePurchaseActivityUIForm::OnCloseClick() {
  QV_HOOK(this);
  Close();
  StatisticsSDKManager::Instance()->ClickBtnStatistics(_mParams ? _mParams->ParentPageName : "", "click_close", {}, -1,
                                                       -1, -1, -1, ActivityComponent::LimitTimeDiscountActivityId);
}

void LimitedTimePurchaseActivityUIForm::OnBuyClick() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (!activities->LimitTimeDiscountProductInfo) return;
  StatisticsSDKManager::Instance()->ClickBtnStatistics(_mParams ? _mParams->ParentPageName : "", "buy", {}, -1,
                                                       _mParams ? _mParams->BookId : -1, -1, -1,
                                                       ActivityComponent::LimitTimeDiscountActivityId);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  StoreForm::BuyProduct(*activities->LimitTimeDiscountProductInfo, [this, alive](bool credited) {
    if (!credited) return;
    // The server marks the offer finished; the progress says so, and the badge hears it.
    GameEntry::Activity()->RequestProgressData(
        [](bool ok) {
          if (!ok) return;
          if (platform::EventComponent* events = GameEntry::Event()) {
            auto args = platform::ReferencePool::acquire<OnCompleteActivityEventArgs>();
            args->ActivityType = ActivityComponent::LimitTimeDiscountActivityId;
            events->Fire(nullptr, std::move(args));
          }
        },
        false);
    if (!alive.expired() && !IsClosed()) Close();
  });
}

void LimitedTimePurchaseActivityUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // A form's countdown goes with it.
  _timer.Cancel();
  DialogForm::OnClose(isShutdown, userData);
  if (_mParams && _mParams->OnClose) {
    const std::function<void()> callback = std::move(_mParams->OnClose);
    _mParams->OnClose = nullptr;
    if (!isShutdown) callback();
  }
}

// ---- the badge ----

void LimitDiscountActivityEntrance::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "LimitDiscountActivityEntrance", [](platform::scene::SceneObject& object, const nlohmann::json&) {
        object.addComponent<LimitDiscountActivityEntrance>();
        return true;
      });
}

void LimitDiscountActivityEntrance::start() {
  QV_HOOK(this);
  m_Started = true;
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(OnJointActivityEventArgs::EventId,
                      platform::EventHandler::member<&LimitDiscountActivityEntrance::OnActivityEvent>(this));
    events->Subscribe(OnCompleteActivityEventArgs::EventId,
                      platform::EventHandler::member<&LimitDiscountActivityEntrance::OnActivityEvent>(this));
    m_Subscribed = true;
  }
  if (IClickWidget* click = FormWidgets::ClickOf(&object())) click->AddClickListener([this] { OnClick(); });
  InitShow();
}

void LimitDiscountActivityEntrance::onEnable() {
  QV_HOOK(this);
  if (m_Started) InitShow();
}

void LimitDiscountActivityEntrance::onDestroy() {
  QV_HOOK(this);
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Unsubscribe(OnJointActivityEventArgs::EventId,
                          platform::EventHandler::member<&LimitDiscountActivityEntrance::OnActivityEvent>(this));
      events->Unsubscribe(OnCompleteActivityEventArgs::EventId,
                          platform::EventHandler::member<&LimitDiscountActivityEntrance::OnActivityEvent>(this));
    }
  m_Subscribed = false;
  _timer.Cancel();
}

void LimitDiscountActivityEntrance::OnActivityEvent(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  int type = 0;
  if (const auto* join = dynamic_cast<const OnJointActivityEventArgs*>(&e)) type = join->ActivityType;
  if (const auto* done = dynamic_cast<const OnCompleteActivityEventArgs*>(&e)) type = done->ActivityType;
  if (type == ActivityComponent::LimitTimeDiscountActivityId) InitShow();
}

void LimitDiscountActivityEntrance::InitShow() {
  QV_HOOK(this);
  const ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  const std::int64_t window = WindowSeconds();
  const std::int64_t left = activities->LimitTimeDiscountSecondsLeft();
  const bool show = activities->CanShowLimitTimeDiscountActivity() && activities->HasJoinLimitTimeDiscountActivity &&
                    left >= 0 && left <= window;
  SetVisible(show);
  if (show)
    StartCountDown(left);
  else
    _timer.Cancel();
}

void LimitDiscountActivityEntrance::InitItemAble(bool success) {
  QV_HOOK(this, success);
  if (success) InitShow();
}

void LimitDiscountActivityEntrance::StartCountDown(std::int64_t seconds) {
  QV_HOOK(this, seconds);
  _timer.Start(
      this, seconds,
      [this](std::int64_t left) {
        if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Time/Text")) label->SetText(TimeUtility::Sec2Min(left));
      },
      [this] { InitShow(); });
}

void LimitDiscountActivityEntrance::OnClick() {
  QV_HOOK(this);
  if (!m_Visible) return;
  LimitedTimePurchaseActivityUIForm::Open("limited_pkg_discover", 0, nullptr);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("discover", "limited_pkg_discover");
}

void LimitDiscountActivityEntrance::SetVisible(bool visible) {
  QV_HOOK(this, visible);
  m_Visible = visible;
  // The children draw the badge; the object itself stays awake to hear the events.
  for (std::size_t i = 0; i < object().childCount(); ++i) object().child(i).setActive(visible);
}

bool LimitDiscountActivityEntrance::Shown() const {
  QV_HOOK(this);
  return m_Visible;
}

}  // namespace Quorvel
