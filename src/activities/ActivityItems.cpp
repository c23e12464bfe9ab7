/*
 * Runs the cards of the activity list, from layout type to tap. Collect gathers and hides the
 * prebuilt entries, then InitItems hands each one its record and the user's progress row, and the
 * entry's OnInit decides whether it shows and with what text. A tap ends in OnActivityClick, which
 * opens a form or page, in some entries only after a load has brought the state it needs. Entries
 * with a countdown also listen to the activity component or the event component, and have to let
 * go of those listeners before they are destroyed.
 */
#include "activities/ActivityItems.h"

#include "activities/ActivityEntrance.h"

#include "services/CommonRewardsForm.h"
#include "story/AccountEntries.h"
#include "activities/ActivityComponent.h"
#include "activities/DiamondCardForms.h"
#include "activities/MonthCheckInForm.h"
#include "activities/PiggyBankForm.h"
#include "home/HomeServices.h"
#include "net/ActivityWebRequests.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "services/AdsSDKManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/GradientEffects.h"
#include "ui/FormWidgets.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace Quorvel {

namespace {

constexpr platform::scene::Color kWhite{1.0F, 1.0F, 1.0F, 1.0F};
constexpr platform::scene::Color kButtonOn{0.973F, 0.345F, 0.549F, 1.0F};
constexpr platform::scene::Color kButtonOff{0.82F, 0.81F, 0.86F, 1.0F};

std::string Localized(std::string_view key) { return UILocalization::GetText(key); }

// Falls back to the unformatted pattern when formatting fails, so the label still shows some text.
std::string Formatted(std::string_view key, const FormatArg& value) {
  const std::string pattern = Localized(key);
  return CompositeFormat::Format(pattern, std::span<const FormatArg>(&value, 1)).value_or(pattern);
}

// The first match in list order wins. nullopt means either that nothing matched or that the store
// list is not there yet; StoreListLoaded tells the two apart.
std::optional<Proto::ProductInfo> FirstProduct(const std::function<bool(const Proto::ProductInfo&)>& match) {
  PurchaseComponent* purchase = GameEntry::Purchase();
  if (purchase == nullptr || purchase->StoreProductList() == nullptr) return std::nullopt;
  for (const Proto::ProductInfo& product : *purchase->StoreProductList())
    if (match(product)) return product;
  return std::nullopt;
}

// A list that has arrived but is empty counts as loaded.
bool StoreListLoaded() {
  PurchaseComponent* purchase = GameEntry::Purchase();
  return purchase != nullptr && purchase->StoreProductList() != nullptr;
}

void OpenById(UIFormId id, const platform::UserData& data = {}) {
  UIExtension::OpenUIForm(GameEntry::UI(), id, data);
}

// Ties a layout's type name to a component. The layout's JSON is ignored, so these entries take no
// settings from it, and the name must match the layouts' text exactly.
template <class T>
void Register(const char* name) {
  platform::scene::ComponentFactory::registerType(name, [](platform::scene::SceneObject& object, const nlohmann::json&) {
    object.addComponent<T>();
    return true;
  });
}

}  // namespace

// ---- the base and the hosts' binding ----

ActivityItem::ActivityItem(const ActivityItem& other)
    : Component(), IActivityItem(), activityInfo(other.activityInfo), activityStatus(other.activityStatus), grayTextColor(other.grayTextColor) {}

// An override of awake has to call this one, or the entry loses its tap listeners.
void ActivityItem::awake() {
  QV_HOOK(this);
  // The whole card and its button start the entry's action.
  if (IClickWidget* card = FormWidgets::ClickOf(&object())) card->AddClickListener([this] { OnActivityClick(); });
  if (IClickWidget* button = FormWidgets::FindClick(object(), "Button")) button->AddClickListener([this] { OnActivityClick(); });
}

// Keeps copies, because InitItems passes pointers to its own locals. A null argument clears what
// an earlier call left. Overrides call this first, since RecordActive and StandardVisibility read
// the copies.
void ActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  activityInfo = activity != nullptr ? std::optional<Proto::ActivityInfo>(*activity) : std::nullopt;
  activityStatus = status != nullptr ? std::optional<Proto::UserActivityStatus>(*status) : std::nullopt;
}

// An entry without a record sorts as -1, ahead of records whose sort number is 0 or higher.
int ActivityItem::SortIndex() const {
  QV_HOOK(this);
  return activityInfo ? activityInfo->group_sort() : -1;
}

bool ActivityItem::Shown() const { return object().activeSelf(); }

// In the record, 0 means active; any other value, or no record at all, means not active. This is
// the activity's own status, not the user's.
bool ActivityItem::RecordActive() const {
  QV_HOOK(this);
  return activityInfo && activityInfo->activity_status() == 0;
}

// Shows the entry only if the record is active, the user has a row and that row's status is 0. An
// active record with a row of status 1 hides it, and so does an active record without a row.
void ActivityItem::StandardVisibility() {
  QV_HOOK(this);
  if (!RecordActive() || !activityStatus) {
    SetShown(false);
    return;
  }
  SetShown(activityStatus->status() == 0);
}

void ActivityItem::SetShown(bool shown) {
  QV_HOOK(this, shown);
  object().setActive(shown);
}

void ActivityItem::SetText(const char* path, const std::string& text) {
  QV_HOOK(this, path, text);
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), path)) label->SetText(text);
}

ILabelWidget* ActivityItem::FindButtonText() {
  QV_HOOK(this);
  return FormWidgets::FindLabel(object(), "Button/Text");
}

Gradient* ActivityItem::FindButtonGradient() {
  QV_HOOK(this);
  platform::scene::SceneObject* button = object().find("Button");
  return button != nullptr ? button->getComponent<Gradient>() : nullptr;
}

// Changes the looks only. The tap listeners stay attached to a grey button, so OnActivityClick
// must check for itself whether the action is allowed. A null label or gradient is skipped.
void ActivityItem::SetButtonEnabled(bool enabled, ILabelWidget* label, Gradient* gradient) {
  QV_HOOK(this, enabled, label, gradient);
  if (platform::scene::SceneObject* button = object().find("Button"))
    if (auto* image = button->getComponent<platform::scene::Image>()) image->color = enabled ? kButtonOn : kButtonOff;
  if (label != nullptr) label->SetColor(enabled ? kWhite : grayTextColor);
  // A button that shades with a gradient shows it only while usable.
  if (gradient != nullptr) gradient->setEnabled(enabled);
}

// Sets up every entry in the list, with or without a record, and then puts them in order. With
// catchErrors an entry that throws a std::exception is logged and the rest carry on; without it
// the exception leaves this method before the sorting.
void ActivityItem::InitItems(const std::vector<ActivityItem*>& items, std::function<void(bool)> progressCallback,
                             bool catchErrors) {
  QV_HOOK(items, progressCallback, catchErrors);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  // Only records of group 1 belong to this list. The copies live until the method returns, which
  // keeps the activity pointer below valid through each OnInit.
  std::vector<Proto::ActivityInfo> listed;
  for (const Proto::ActivityInfo& info : activities->ActivityListData())
    if (info.group_name() == 1) listed.push_back(info);
  for (ActivityItem* item : items) {
    const Proto::ActivityInfo* activity = nullptr;
    // The first record with the entry's id wins. If none matches, activity stays null and OnInit
    // still runs, so that an entry used before drops its old record.
    for (const Proto::ActivityInfo& info : listed)
      if (info.activity_id() == item->ActivityType()) {
        activity = &info;
        break;
      }
    const std::optional<Proto::UserActivityStatus> row = activities->GetActivityProgress(activity, progressCallback);
    if (!catchErrors) {
      item->OnInit(activity, row ? &*row : nullptr);
      continue;
    }
    try {
      item->OnInit(activity, row ? &*row : nullptr);
    } catch (const std::exception& error) {
      platform::log::error(std::string("ActivityListForm InitItems: ") + error.what());
    }
  }
  // Sorts a copy, so the caller's list keeps its order. The sort is stable: sort numbers 3, -1, 3
  // become -1, 3, 3, with the two 3s still in the order they were given.
  std::vector<ActivityItem*> sorted = items;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ActivityItem* a, const ActivityItem* b) { return a->SortIndex() < b->SortIndex(); });
  // Sibling places are handed out from 0 upward, so the entries come before other children of the
  // same parent.
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->object().setSiblingIndex(i);
}

// Returns the entries that are active in their own right and hides them until OnInit shows them
// again. Hold on to the result: a second call would pass over every entry that is still hidden.
std::vector<ActivityItem*> ActivityItem::Collect(platform::scene::SceneObject& content) {
  QV_HOOK(content);
  std::vector<ActivityItem*> items;
  // The prebuilt entries are active in the design (the form itself may not be yet).
  for (ActivityItem* item : content.getComponentsInChildren<ActivityItem>(true))
    if (item->object().activeSelf()) items.push_back(item);
  for (ActivityItem* item : items) item->object().setActive(false);
  return items;
}

// Has to run before a layout that names one of these types is built. A new entry class needs a
// line here before layouts can use it.
void ActivityItem::RegisterTypes() {
  QV_HOOK();
  Register<DiamondCardActivityItem>("DiamondCardActivityItem");
  Register<FirstPurchaseActivityItem>("FirstPurchaseActivityItem");
  Register<FortuneWheelActivityItem>("FortuneWheelActivityItem");
  Register<InviteFriendsActivityItem>("InviteFriendsActivityItem");
  Register<LoginRewardsActivityItem>("LoginRewardsActivityItem");
  Register<SubscribeVipActivityItem>("SubscribeVipActivityItem");
  Register<TreasureChestActivityItem>("TreasureChestActivityItem");
  Register<UnpackBoxFreeActivityItem>("UnpackBoxFreeActivityItem");
  Register<UnpackBoxDiamondActivityItem>("UnpackBoxDiamondActivityItem");
  Register<UnpackBoxMoneyActivityItem>("UnpackBoxMoneyActivityItem");
  Register<AdFreeActivityItem>("AdFreeActivityItem");
  Register<FirstRegisterActivityItem>("FirstRegisterActivityItem");
  Register<PiggyBankActivityItem>("PiggyBankActivityItem");
  Register<PromotionActivityItem>("PromotionActivityItem");
  Register<DailyWatchAdActivityItem>("DailyWatchAdActivityItem");
  Register<CheckInEveryMonthActivityItem>("CheckInEveryMonthActivityItem");
  Register<TicketAutoAdd>("TicketAutoAdd");
  Register<ActivityEntrance>("ActivityEntrance");
}

// ---- the entries that follow the common pattern ----

void DiamondCardActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  StandardVisibility();
  // Needs only the record, so the text is set even when the entry has just been hidden.
  if (activityInfo) SetText("Desc", Formatted("Activity.DiamondCardDesc", activityInfo->reward_diamond()));
}

void DiamondCardActivityItem::OnActivityClick() {
  QV_HOOK(this);
  DiamondCardForm::OpenForm(false);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("events", "diamond_card", {}, -1, -1, -1, -1, 10014);
}

// Goes by the record alone. A user row of status 1, which hides an entry under StandardVisibility,
// leaves this one showing; the wheel, invite and login entries do the same.
void FirstPurchaseActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  SetShown(RecordActive());
}

void FirstPurchaseActivityItem::OnActivityClick() {
  QV_HOOK(this);
  AccountEntries::OpenStore(StoreFormParams(StoreType::Diamond, "diamond*2_for_the_first_time"));
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10006, "events", "diamond*2_for_the_first_time", false);
}

void FortuneWheelActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  SetShown(RecordActive());
}

void FortuneWheelActivityItem::OnActivityClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10011, "events", "fortune_wheel", false);
  // The diamond wheel (not the star wheel).
  OpenById(UIFormId::FortuneWheelForm, platform::UserData(false));
}

void InviteFriendsActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  SetShown(RecordActive());
}

void InviteFriendsActivityItem::OnActivityClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("events", "invite_friends");
  HomeServices::Current().OpenInviteFriendsForm(std::string());
}

void LoginRewardsActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  SetShown(RecordActive());
}

void LoginRewardsActivityItem::OnActivityClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("events", "login_rewards");
  HomeServices::Current().OpenContinuousSigninForm(ContinuousSigninPage::SevenDays);
}

void SubscribeVipActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  // VIP state is read only here, so a player who subscribes while the list is open keeps seeing
  // the entry until the next OnInit.
  SetShown(RecordActive() && !IsVipPlayer());
  // Without a product of type 1006 the label keeps the text it already had.
  if (const std::optional<Proto::ProductInfo> vip =
          FirstProduct([](const Proto::ProductInfo& p) { return p.product_type() == 1006; }))
    SetText("Money", Formatted("Activity.SubscribeVipDesc2", vip->first_price_num_desc()));
}

void SubscribeVipActivityItem::OnActivityClick() {
  QV_HOOK(this);
  AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::events);
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10007, "events", "become_a_vip_member", false);
}

void TreasureChestActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  StandardVisibility();
}

// Opens the form at once if the box state is held, otherwise loads it first and opens the form
// only on success. The click is counted either way, without waiting for the load.
void TreasureChestActivityItem::OnActivityClick() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  if (activities->ReadTreasureEnable()) {
    OpenById(UIFormId::ReadTreasureForm);
  } else {
    // The callback captures nothing from the entry, so it can still run after the entry is gone.
    activities->GetReadTreasureInfo([](bool ok) {
      if (ok) OpenById(UIFormId::ReadTreasureForm);
    });
  }
  StatisticsSDKManager::Instance()->ClickBtnStatistics("events", "treasure_chest", {}, -1, -1, -1, -1, 10020);
}

void UnpackBoxFreeActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  StandardVisibility();
}
void UnpackBoxFreeActivityItem::OnActivityClick() {
  QV_HOOK(this);
  // The three unpack entries open the same form, and the number picks the kind: 0 for free, 1 for
  // diamonds, 2 for money.
  OpenById(UIFormId::UnpackBoxForm, platform::UserData(0));
}
void UnpackBoxDiamondActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  StandardVisibility();
}
void UnpackBoxDiamondActivityItem::OnActivityClick() {
  QV_HOOK(this);
  OpenById(UIFormId::UnpackBoxForm, platform::UserData(1));
}
void UnpackBoxMoneyActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  StandardVisibility();
}
void UnpackBoxMoneyActivityItem::OnActivityClick() {
  QV_HOOK(this);
  OpenById(UIFormId::UnpackBoxForm, platform::UserData(2));
}

void AdFreeActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  // Unlike StandardVisibility this hides on row status 1 alone, so a status of 2 passes on to the
  // checks below. The store list is needed as well, because the price comes from it.
  if (!RecordActive() || !StoreListLoaded() || !activityStatus || activityStatus->status() == 1) {
    SetShown(false);
    return;
  }
  if (const std::optional<Proto::ProductInfo> product =
          FirstProduct([](const Proto::ProductInfo& p) { return p.product_type() == 1005; }))
    SetText("Money", product->price_num_desc());
  // With progress 0 and no VIP the entry shows. Progress 1 or a VIP player hides it, even though
  // the row's status let it through above.
  SetShown(activityStatus->progress_num() != 1 && !IsVipPlayer());
}

void AdFreeActivityItem::OnActivityClick() {
  QV_HOOK(this);
  AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::events);
}

void FirstRegisterActivityItem::awake() {
  QV_HOOK(this);
  // The base call attaches the tap listeners.
  ActivityItem::awake();
  buttonText = FindButtonText();
}

void FirstRegisterActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  // Covers an OnInit that comes before awake has looked up the label. If the label is still not
  // found, the text step below is skipped.
  if (buttonText == nullptr) buttonText = FindButtonText();
  StandardVisibility();
  if (!activityInfo) return;
  SetText("Desc", Formatted("Activity.FirstRegisterDesc2", activityInfo->reward_diamond()));
  PlayerComponent* player = GameEntry::Player();
  // The button's text follows the sign-in state at this moment; the tap tests the state again.
  const bool signedIn = player != nullptr && player->IsLogin();
  if (buttonText != nullptr) buttonText->SetText(Localized(signedIn ? "Activity.Button.Claim" : "Activity.Button.Login"));
}

void FirstRegisterActivityItem::OnActivityClick() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player != nullptr && player->IsLogin() && activityInfo) {
    // The answer arrives later, when another OnInit may have replaced activityInfo. The copy makes
    // the reward screen show the amounts of the record that was claimed.
    const Proto::ActivityInfo record = *activityInfo;
    auto* request = WebRequestHelper::Create<ActivityCompleteWebRequest>();
    request->Request(
        [this, record](bool success, const std::shared_ptr<Proto::SCSetActivityResponse>& answer, const std::string& error) {
          if (!success || answer == nullptr) {
            platform::log::error("first region activity complete request fail " + error);
            return;
          }
          // A request that got through can still carry a refusal, so the answer's own result is
          // checked before the entry hides and the rewards show.
          if (!resultOk(*answer)) {
            platform::log::error("first region activity complete request fail ");
            return;
          }
          SetShown(false);
          // All three kinds are handed over, including any whose amount is 0. The list is moved
          // into the form's parameters and is not used here afterwards.
          std::vector<RewardItemParams*> rewards;
          rewards.push_back(RewardItemParams::Create(static_cast<int>(RewardType::Star), record.reward_star()));
          rewards.push_back(RewardItemParams::Create(static_cast<int>(RewardType::Diamond), record.reward_diamond()));
          rewards.push_back(RewardItemParams::Create(static_cast<int>(RewardType::Ticket), record.reward_ticket()));
          CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), nullptr, true));
        },
        record.activity_id(), record.version_tag(), false, false);
    GameEntry::Activity()->UpdateProgress(10005, 1, 0);
  } else {
    AccountEntries::OpenLogin();
  }
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10005, "events", "registration_rewards", false);
}

// StandardVisibility may show the entry first, and a missing product then hides it again. The
// product check has to come second, or an entry without a price could stay visible.
void PiggyBankActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  StandardVisibility();
  ActivityComponent* activities = GameEntry::Activity();
  const std::optional<Proto::ProductInfo> product =
      activities != nullptr ? activities->PiggyBankProductInfo() : std::optional<Proto::ProductInfo>();
  if (!product) {
    SetShown(false);
    return;
  }
  SetText("Money", product->price_num_desc());
}

// Stages below 2 share the plain name and later ones are numbered one lower than their stage: 1
// gives piggy_bank, 2 gives piggy_bank1, 3 gives piggy_bank2.
std::string PiggyBankActivityItem::ClickName(int stageId) {
  QV_HOOK(stageId);
  return stageId < 2 ? std::string("piggy_bank") : "piggy_bank" + std::to_string(stageId - 1);
}

// Brings the entry up to date after the form, where a purchase may have changed the bank. It hides
// when the bank is no longer enabled.
void PiggyBankActivityItem::OnFormClosed() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  if (!activities->PiggyBankEnable()) {
    SetShown(false);
    return;
  }
  // A full jar that was bought moves to its next stage, and with it to another product.
  if (const std::optional<Proto::ProductInfo> product = activities->PiggyBankProductInfo())
    SetText("Money", product->price_num_desc());
}

// The form can stay open longer than the entry lives. The weak token expires with the entry, so
// the close callback checks it before touching this.
void PiggyBankActivityItem::OpenPiggyBankForm() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  PiggyBankForm::OpenForm([this, alive] {
    if (!alive.expired()) OnFormClosed();
  });
}

void PiggyBankActivityItem::OnActivityClick() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  if (activities->PiggyBankEnable()) {
    OpenPiggyBankForm();
  } else {
    // The load may end after the entry is destroyed. The token is checked before
    // OpenPiggyBankForm, which then takes a token of its own for the closing callback.
    std::weak_ptr<bool> alive = m_Alive.Watch();
    activities->GetPiggyBankInfo([this, alive](bool ok) {
      if (ok && !alive.expired()) OpenPiggyBankForm();
    });
  }
  // Uses the stage held at this moment. With no info held it counts as stage 1 and reports
  // piggy_bank.
  const auto& info = activities->PiggyBankInfo();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("events", ClickName(info ? info->stage_id() : 1), {}, -1, -1, -1,
                                                       -1, 10019);
}

void PromotionActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  // Cleared before the early return, so that an entry set up again does not keep the product of an
  // earlier offer.
  _productInfo.reset();
  if (!RecordActive() || !activityStatus) {
    SetShown(false);
    return;
  }
  // The user's progress number chooses the gift package. A result of 0 or less means there is
  // nothing to offer, and the entry hides.
  const int package = GameEntry::Activity()->GetPromotionPackageId(activityStatus->progress_num());
  if (package > 0) {
    _productInfo = FirstProduct([package](const Proto::ProductInfo& p) { return p.gift_package_id() == package; });
    if (_productInfo) SetText("Money", _productInfo->price_num_desc());
  }
  // Visibility depends on the package id and not on finding its product. If the store list has no
  // such product, the entry shows with its earlier price text.
  SetShown(activityStatus->status() == 0 && package > 0);
}

void PromotionActivityItem::OnActivityClick() {
  QV_HOOK(this);
  AccountEntries::OpenStore(StoreFormParams(StoreType::Diamond, "events"));
}

// ---- the store's free diamonds ----

std::string DailyWatchAdActivityItem::CountdownText(float remain, float elapsed) {
  // Both values are seconds, and the fraction left over is cut off: 60 and 15.5 leave 44.5, shown
  // as 00:44. An elapsed time beyond the total shows 00:00.
  QV_HOOK(remain, elapsed);
  const int left = std::max(0, static_cast<int>(remain - elapsed));
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", (left / 60) % 60, left % 60);
  return buffer;
}

// Safe to repeat, since only what is still null is looked up. OnInit and start both call it
// because either may come first.
void DailyWatchAdActivityItem::Bind() {
  QV_HOOK(this);
  if (watchText == nullptr) watchText = FindButtonText();
  if (buttonGradient == nullptr) buttonGradient = FindButtonGradient();
}

// Called by OnInit as well, so the flag keeps the entry from subscribing twice. If subscribing did
// not succeed the flag stays false, and the next call tries again.
void DailyWatchAdActivityItem::start() {
  QV_HOOK(this);
  Bind();
  if (m_StatusSubscribed) return;
  if (platform::EventComponent* events = GameEntry::Event())
    m_StatusSubscribed = events->Subscribe(OnWatchAdStatusChangedEventArgs::EventId,
                                           platform::EventHandler::member<&DailyWatchAdActivityItem::OnWatchAdStatus>(this));
}

// The handlers are bound to this, so both must be gone before the object is. Each flag makes sure
// that only a subscription really made is taken back.
void DailyWatchAdActivityItem::onDestroy() {
  QV_HOOK(this);
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  if (m_StatusSubscribed)
    events->Unsubscribe(OnWatchAdStatusChangedEventArgs::EventId,
                        platform::EventHandler::member<&DailyWatchAdActivityItem::OnWatchAdStatus>(this));
  if (m_AdSubscribed)
    events->Unsubscribe(OnRewardAdStatusChangedEventArgs::EventId,
                        platform::EventHandler::member<&DailyWatchAdActivityItem::OnRewardAd>(this));
  m_StatusSubscribed = m_AdSubscribed = false;
}

void DailyWatchAdActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  Bind();
  if (!RecordActive() || !activityStatus) {
    SetShown(false);
    return;
  }
  // Makes sure status events arrive from now on, even if the platform has not started this entry
  // yet.
  start();
  ActivityComponent::WatchAdCountDown& ads = GameEntry::Activity()->WatchAdCountDownActivity();
  SetShown(ads.CheckActivitiesAvailable());
  if (ads.CheckActivitiesAvailable()) {
    // A cool-down leaves the entry visible with a grey button; the Update events then fill in the
    // time.
    if (ads.WatchAdAvailable()) ReadyState();
    else DisabledState(false);
  }
  m_IsClick = false;
  // This subscription belongs to the open list and ends in OnClose, so a later OnInit has to be
  // able to make it again. The status subscription lasts until onDestroy.
  if (!m_AdSubscribed)
    if (platform::EventComponent* events = GameEntry::Event())
      m_AdSubscribed = events->Subscribe(OnRewardAdStatusChangedEventArgs::EventId,
                                         platform::EventHandler::member<&DailyWatchAdActivityItem::OnRewardAd>(this));
  // activityInfo is certainly set here, because RecordActive was checked above.
  SetText("Desc", Formatted("Activity.DailyWatchAdDesc2", activityInfo->reward_diamond()));
}

void DailyWatchAdActivityItem::OnClose() {
  QV_HOOK(this);
  if (!m_AdSubscribed) return;
  m_AdSubscribed = false;
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(OnRewardAdStatusChangedEventArgs::EventId,
                        platform::EventHandler::member<&DailyWatchAdActivityItem::OnRewardAd>(this));
}

// Also ends a tap's claim on ad results: with m_IsClick false, OnRewardAd ignores what follows
// until the next ad is opened.
void DailyWatchAdActivityItem::ReadyState() {
  QV_HOOK(this);
  m_IsClick = false;
  if (watchText != nullptr) watchText->SetText(Localized("Activity.Button.Watch"));
  SetButtonEnabled(true, watchText, buttonGradient);
}

// With true the offer is over and the entry disappears; with false it stays and only its button
// turns grey. The button's text is left alone, which lets CountdownState write its own afterwards.
void DailyWatchAdActivityItem::DisabledState(bool noTimeLeft) {
  QV_HOOK(this, noTimeLeft);
  if (noTimeLeft) SetShown(false);
  m_IsClick = false;
  SetButtonEnabled(false, watchText, buttonGradient);
}

// The event brings the seconds already passed, not those left, so they are taken off the total:
// 300 in all and 20 passed show 04:40.
void DailyWatchAdActivityItem::CountdownState(int elapsed) {
  QV_HOOK(this, elapsed);
  DisabledState(false);
  if (watchText != nullptr)
    watchText->SetText(CountdownText(static_cast<float>(GameEntry::Activity()->WatchAdCountDownActivity().WatchAdRemainTime()),
                                 static_cast<float>(elapsed)));
}

void DailyWatchAdActivityItem::OnWatchAdStatus(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnWatchAdStatusChangedEventArgs*>(&e);
  // A hidden entry ignores status events. After Close has hidden it, a later Ready does not bring
  // it back; that takes another OnInit.
  if (args == nullptr || !object().activeSelf()) return;
  using S = OnWatchAdStatusChangedEventArgs::WatchAdStatus;
  switch (args->Status) {
    case S::Ready:
      ReadyState();
      break;
    case S::Update:
      CountdownState(args->LastTime);
      break;
    case S::Disable:
      DisabledState(false);
      break;
    case S::Close:
      DisabledState(true);
      break;
  }
}

void DailyWatchAdActivityItem::OnActivityClick() {
  QV_HOOK(this);
  ActivityComponent::WatchAdCountDown& ads = GameEntry::Activity()->WatchAdCountDownActivity();
  // Checked again at the tap, because a grey button still receives taps.
  if (ads.CheckActivitiesAvailable() && ads.WatchAdAvailable()) {
    // A false result means that no ad opened. m_IsClick then stays unset, so the entry does not
    // count a result for an ad it never started.
    if (ads.OnWatchAd(ActivityComponent::WatchAdPlacement)) {
      m_IsClick = true;
      StatisticsSDKManager::Instance()->RewardAdsStatistic("activity", "Open_ad");
    } else {
      StatisticsSDKManager::Instance()->RewardAdsStatistic("activity", "No_ad");
    }
  }
  StatisticsSDKManager::Instance()->ActiveClickStatistic(10004, "activity", "watch_an_ad", false);
}

void DailyWatchAdActivityItem::OnRewardAd(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnRewardAdStatusChangedEventArgs*>(&e);
  // Reward events also come for other placements, and this placement's ads may be started
  // elsewhere. Only a result that follows this entry's own tap is counted.
  if (args == nullptr || args->PlacementName != ActivityComponent::WatchAdPlacement || !m_IsClick) return;
  platform::log::info("DailyWatchAdActivityItem OnAdCloseCallback " + std::to_string(static_cast<int>(args->Resut)));
  // Other results reach the log above but no statistic.
  if (args->Resut == AdResultType::ReceivedReward)
    StatisticsSDKManager::Instance()->RewardAdsStatistic("activity", "Ad_completion");
  else if (args->Resut == AdResultType::Clicked)
    StatisticsSDKManager::Instance()->RewardAdsStatistic("activity", "clicked");
}

// ---- the month of check-ins ----

void CheckInEveryMonthActivityItem::Bind() {
  QV_HOOK(this);
  if (watchText == nullptr) watchText = FindButtonText();
  if (buttonGradient == nullptr) buttonGradient = FindButtonGradient();
}

void CheckInEveryMonthActivityItem::awake() {
  QV_HOOK(this);
  ActivityItem::awake();
  Bind();
}

// Gives the button its claim look but leaves the countdown listeners as they are. OnInit removes
// them first, or the next tick would write over the claim text.
void CheckInEveryMonthActivityItem::EnableClaim() {
  QV_HOOK(this);
  m_Claimed = false;
  SetButtonEnabled(true, watchText, buttonGradient);
  if (watchText != nullptr) watchText->SetText(Localized("Activity.Button.Claim"));
}

void CheckInEveryMonthActivityItem::OnInit(const Proto::ActivityInfo* activity, const Proto::UserActivityStatus* status) {
  QV_HOOK(this, activity, status);
  ActivityItem::OnInit(activity, status);
  Bind();
  StandardVisibility();
  ActivityComponent* activities = GameEntry::Activity();
  // Without a held month there is nothing to say about today, so the button keeps its present
  // look. A tap then loads the month.
  if (!activityStatus || activities == nullptr || !activities->MonthlyCheckInEnable()) return;
  // The entry says what the held month says: today claimed counts down, otherwise it offers the claim.
  if (activities->MonthlyCheckInTodayFinished()) {
    // Sends no claim: OnClaimReward only puts the entry into its claimed state with the countdown.
    OnClaimReward();
    return;
  }
  RemoveListeners();
  EnableClaim();
}

void CheckInEveryMonthActivityItem::ShowCountdown(float secondsLeft) {
  QV_HOOK(this, secondsLeft);
  // Whole seconds, counted up: the countdown tells fractions every frame.
  const int r = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", r / 3600, (r / 60) % 60, r % 60);
  if (watchText != nullptr) watchText->SetText(buffer);
}

// The claimed state, entered after a claim, from OnInit and again from the reload below. The old
// listeners go first, so repeated calls never leave two countdowns writing to one label.
void CheckInEveryMonthActivityItem::OnClaimReward() {
  QV_HOOK(this);
  m_Claimed = true;
  SetButtonEnabled(false, watchText, buttonGradient);
  RemoveListeners();
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  // The time left shows at once, not only at the countdown's next tick.
  ShowCountdown(activities->MonthlyCheckInSecondsLeft());
  // The listeners hold a plain this, which is valid only because OnClose and onDestroy remove
  // them.
  m_UpdateListener = activities->MonthlyCheckInCountdownUpdate.Add([this](float left) { ShowCountdown(left); });
  m_CompleteListener = activities->MonthlyCheckInCountdownComplete.Add([this] {
    // The token is for the load, which can end after the entry is destroyed; RemoveListeners
    // cannot call back a load already on its way.
    std::weak_ptr<bool> alive = m_Alive.Watch();
    GameEntry::Activity()->GetMonthlyCheckInData(
        [this, alive](bool ok) {
          if (alive.expired()) return;
          // A month that still has today claimed (the server's day has not turned yet) counts on.
          if (ok && GameEntry::Activity()->MonthlyCheckInTodayFinished()) {
            OnClaimReward();
            return;
          }
          // Reached when today is open for a claim, and also when the load failed.
          EnableClaim();
        },
        true);
  });
}

// ActivityListenerList numbers its handles from 1, so 0 can stand for "not listening". Resetting
// both to 0 makes a second call do nothing, which matters as OnClose and onDestroy both come here.
void CheckInEveryMonthActivityItem::RemoveListeners() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  if (m_UpdateListener != 0) activities->MonthlyCheckInCountdownUpdate.Remove(m_UpdateListener);
  if (m_CompleteListener != 0) activities->MonthlyCheckInCountdownComplete.Remove(m_CompleteListener);
  m_UpdateListener = m_CompleteListener = 0;
}

void CheckInEveryMonthActivityItem::OnClose() {
  QV_HOOK(this);
  RemoveListeners();
}

void CheckInEveryMonthActivityItem::onDestroy() {
  QV_HOOK(this);
  RemoveListeners();
}

void CheckInEveryMonthActivityItem::OnActivityClick() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  // The month form calls back after a claim, and the entry then counts down to tomorrow.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  // Opening may be delayed by a load and the claim comes later still, so the token is checked once
  // before the form opens and again when it calls back.
  auto open = [this, alive] {
    if (alive.expired()) return;
    MonthCheckInForm::OpenForm(
        [this, alive] {
          if (!alive.expired()) OnClaimReward();
        },
        false);
  };
  if (activities->MonthlyCheckInEnable()) {
    open();
  } else {
    // open is copied into the callback along with its token, so it remains usable after this
    // method returns. A failed load opens nothing.
    activities->GetMonthlyCheckInData([open](bool ok) { if (ok) open(); }, true);
  }
  StatisticsSDKManager::Instance()->ClickBtnStatistics("events", "monthly_reward", {}, -1, -1, -1, -1, 10021);
}

// ---- the ticket balance's cool-down ----

void TicketAutoAdd::SetText(const std::string& text) {
  QV_HOOK(this, text);
  // The label may be a child named Text or sit on the object itself. mayMiss marks a missing child
  // as an accepted case here.
  ILabelWidget* label = FormWidgets::FindLabel(object(), "Text", platform::scene::mayMiss);
  if (label == nullptr) label = FormWidgets::LabelOf(&object());
  if (label != nullptr) label->SetText(text);
}

void TicketAutoAdd::ShowSecondsLeft(float secondsLeft) {
  QV_HOOK(this, secondsLeft);
  // Whole seconds, counted up: a wait of a minute shows 00:01:00 until a whole second of it passed.
  const int seconds = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
  // The countdown ticks far more often than the text changes. 59.4 and 59.1 both round up to 60,
  // so the second of them leaves the label alone, and 59.0 then writes 59.
  if (seconds == m_ShownSeconds) return;
  m_ShownSeconds = seconds;
  SetText(TimeUtility::FormatCountdownTime(static_cast<float>(seconds), true, true));
}

// The status listener both hides and shows the object, so the listeners have to stay while it is
// inactive. That is why they are removed in onDestroy and not when the object is hidden.
void TicketAutoAdd::awake() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  m_StatusListener = activities->TicketCountDownStatusEvent.Add([this](bool running) { object().setActive(running); });
  m_TickListener = activities->TicketCountDownEvent.Add([this](float left) { ShowSecondsLeft(left); });
  PlayerComponent* player = GameEntry::Player();
  // Without a player component the balance counts as 0, which is below any positive limit.
  const int tickets = player != nullptr ? player->BagInfoData().Ticket() : 0;
  // Sets the first state, since the listeners report only later changes. Tickets below the limit,
  // an enabled activity and a running countdown are all needed; with 5 tickets and a limit of 5
  // the object hides.
  object().setActive(tickets < activities->TicketLimit() && activities->AutoAddTicketActivityEnable() &&
                     activities->TicketCountDownRunning());
}

// The listeners hold a plain this, and the component's lists can outlive the object, so they have
// to go now.
void TicketAutoAdd::onDestroy() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  activities->TicketCountDownStatusEvent.Remove(m_StatusListener);
  activities->TicketCountDownEvent.Remove(m_TickListener);
}

}  // namespace Quorvel
