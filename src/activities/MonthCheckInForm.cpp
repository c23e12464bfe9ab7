/*
 * Draws the month's check-in sheet from the data the activity component holds: a grid of day
 * cells, a row of streak rewards and one action area with the claim, the make-up or a countdown.
 * Init rebuilds the whole sheet from that data, while RefreshDayState only touches up what a claim
 * or make-up changed. An answer from the server therefore updates the component first and the form
 * second. Day cells are cloned from a template and go back to a pool for reuse. Answers can arrive
 * after the form has closed or gone, so their callbacks test the alive token before they touch it.
 */
#include "activities/MonthCheckInForm.h"

#include "services/CommonRewardsForm.h"
#include "story/AccountEntries.h"
#include "activities/CheckInViewKit.h"
#include "activities/CheckInWebRequests.h"
#include "activities/ActivityComponent.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/GradientEffects.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {

using checkin::Hex;
using platform::scene::SceneObject;

// One value shared by all instances: OpenForm sets it before the form exists, and OnOpen and the
// click statistics read it later.
bool MonthCheckInForm::m_FromPopup = false;

namespace {

constexpr const char* kPage = "monthly_reward";

platform::scene::Color32 To32(platform::scene::Color c) {
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

// ---- day cell ----

const MonthCheckInDayRewardItem::Look& MonthCheckInDayRewardItem::LookOf(MonthCheckInDayRewardType type) {
  static const Look unclaimed{Hex(0xF8F8F8FF), Hex(0xF0F0F0FF), Hex(0x120B330D), Hex(0x948991FF), Hex(0xF1EFEF66), Hex(0x94899166)};
  static const Look claimable{Hex(0xFFCDB1FF), Hex(0xFA67D9FF), Hex(0xF8588CFF), Hex(0xFFFFFFFF), Hex(0xFFF1F6FF), Hex(0xF8588CFF)};
  static const Look disabled{Hex(0xFFFBFCFF), Hex(0xFFEAF2FF), Hex(0xF8588C33), Hex(0xF8588CFF), Hex(0xFFE7F0FF), Hex(0xF8588C99)};
  switch (type) {
    case MonthCheckInDayRewardType::Unclaimed: return unclaimed;
    case MonthCheckInDayRewardType::Claimable: return claimable;
    // Claimed and ClaimDisable share these colours; the claimed masks set in ChangeType tell the
    // two apart.
    default: return disabled;
  }
}

// Fills a new or pooled cell. A finished day is Claimed whatever its date; otherwise the date
// decides. With today = 5, an unfinished day 3 is Unclaimed (missed), day 5 is Claimable and day 6
// is ClaimDisable.
void MonthCheckInDayRewardItem::Init(const Proto::MonthDataInfo& data, int today) {
  QV_HOOK(this, data, today);
  m_Data = data;
  // Moves on before the icon is requested, so a load for the day this pooled cell showed earlier
  // carries a different number from the one for this day.
  ++m_Binding;
  SceneObject& root = object();
  checkin::Write(root, "Day", checkin::FormatText("{0:00}", {data.day()}));
  checkin::LoadRewardIcon(*this, root, "Icon", data.reward().reward_type(), GoodsIconType::Normal, false, &m_Binding);
  checkin::Write(root, "Count", std::to_string(data.reward().count()));
  MonthCheckInDayRewardType type = MonthCheckInDayRewardType::Unclaimed;
  if (data.finish()) type = MonthCheckInDayRewardType::Claimed;
  else if (data.day() == today) type = MonthCheckInDayRewardType::Claimable;
  else if (data.day() > today) type = MonthCheckInDayRewardType::ClaimDisable;
  // The VIP marker depends on the multiple: 1 or less shows none, 2 shows it.
  ChangeType(type, data.vip_multiple() > 1);
}

void MonthCheckInDayRewardItem::ChangeType(MonthCheckInDayRewardType type, bool vip) {
  QV_HOOK(this, type, vip);
  SceneObject& root = object();
  // All markers go off first, because a reused cell may still show those of its former state; the
  // switch below turns on just the ones this state needs.
  for (const char* marker : {"UnclaimedVip", "Vip", "ClaimedMask", "VipMask"}) checkin::Show(root, marker, false);
  const int value = static_cast<int>(type);
  // A value outside the four states leaves the markers hidden and keeps the former type and
  // colours.
  if (value < 0 || value > 3) return;
  m_Type = type;
  const Look& look = LookOf(type);
  if (SceneObject* bg = root.find("Bg")) {
    auto& gradient = bg->getOrAddComponent<Gradient>();
    gradient.SetTopColor(To32(look.bgTop));
    gradient.SetBottomColor(To32(look.bgBottom));
  }
  checkin::ImageColor(root, "Border", look.border);
  checkin::TextColor(root, "Count", look.countText);
  checkin::ImageColor(root, "DayBg", look.dayBg);
  checkin::TextColor(root, "Day", look.dayText);
  switch (type) {
    case MonthCheckInDayRewardType::Unclaimed:
      // Init has already asked for the normal icon under the previous number; the gray one gets a
      // number of its own so that the two requests can be told apart.
      ++m_Binding;
      checkin::LoadRewardIcon(*this, root, "Icon", m_Data.reward().reward_type(), GoodsIconType::Gray, false, &m_Binding);
      checkin::Show(root, "UnclaimedVip", vip);
      break;
    case MonthCheckInDayRewardType::Claimed:
      checkin::Show(root, "ClaimedMask", true);
      checkin::Show(root, "Vip", vip);
      checkin::Show(root, "VipMask", vip);
      break;
    case MonthCheckInDayRewardType::Claimable:
    case MonthCheckInDayRewardType::ClaimDisable:
      checkin::Show(root, "Vip", vip);
      break;
  }
}

// The form passes the claimed day to all its active cells, and only the cell of that day changes.
void MonthCheckInDayRewardItem::OnClaimReward(int day) {
  QV_HOOK(this, day);
  if (day == m_Data.day()) ChangeType(MonthCheckInDayRewardType::Claimed, m_Data.vip_multiple() > 1);
}

// ---- streak cell ----

void MonthCheckInExtraRewardItem::Init(const Proto::ContinuesSignRewardData& data, int signCount) {
  QV_HOOK(this, data, signCount);
  ++m_Binding;
  SceneObject& root = object();
  checkin::LoadRewardIcon(*this, root, "Icon", data.reward().reward_type(), GoodsIconType::Normal, true, &m_Binding);
  checkin::Write(root, "Count", "x" + std::to_string(data.reward().count()));
  checkin::Write(root, "Day", checkin::Localized("MonthlyCheckInForm.Day", {data.days()}));
  // Kept so that OnClaimReward can compare later sign counts without the reward data.
  continueDay = data.days();
  // The threshold itself counts as reached: for a 7-day reward, 6 signs give ClaimDisable and 7
  // give Claimed.
  ChangeType(signCount < data.days() ? MonthCheckInDayRewardType::ClaimDisable : MonthCheckInDayRewardType::Claimed);
}

// A streak reward has no missed state, so Unclaimed is ignored and the former look stays. Of the
// other types only Claimed shows the mask.
void MonthCheckInExtraRewardItem::ChangeType(MonthCheckInDayRewardType type) {
  QV_HOOK(this, type);
  if (type == MonthCheckInDayRewardType::Unclaimed) return;
  m_Type = type;
  checkin::Show(object(), "Mask", type == MonthCheckInDayRewardType::Claimed);
  checkin::Alpha(object(), 1.0F);
}

// Safe to repeat with the same count: a reward already reached is simply set to Claimed again.
void MonthCheckInExtraRewardItem::OnClaimReward(int signCount) {
  QV_HOOK(this, signCount);
  if (signCount >= continueDay) ChangeType(MonthCheckInDayRewardType::Claimed);
}

// ---- form ----

void MonthCheckInForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<MonthCheckInForm>(TypeName);
}

// The callback travels as the form's user data. OnOpen looks for exactly std::function<void()>, so
// wrapping another type here would silently lose the callback.
std::optional<int> MonthCheckInForm::OpenForm(std::function<void()> claimCallback, bool fromPopup) {
  QV_HOOK(claimCallback, fromPopup);
  m_FromPopup = fromPopup;
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MonthCheckInForm, platform::UserData(std::move(claimCallback)));
}

void MonthCheckInForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  SceneObject& root = object();
  panel = root.find("Panel");
  gridViewport = root.find("Panel/Grid");
  gridContent = root.find("Panel/Grid/Content");
  dayTemplate = root.find("Panel/Grid/Template");
  // The template is only a source for clones and stays hidden; Init switches on the cells it makes
  // from it.
  if (dayTemplate != nullptr) dayTemplate->setActive(false);
  // The streak cells are found by number until the first one missing, so the layout must number
  // them from 0 without gaps: Item0, Item1, Item3 yields two cells.
  for (int i = 0;; ++i) {
    SceneObject* cell = root.find("Panel/Extra/Item" + std::to_string(i), platform::scene::mayMiss);
    if (cell == nullptr) break;
    extraRewardItems.push_back(&cell->getOrAddComponent<MonthCheckInExtraRewardItem>());
  }
  checkin::OnTap(root, "Panel/Claim", [this] { OnClaimClick(); });
  checkin::OnTap(root, "Panel/Supplement/Normal", [this] { OnNormalSupplementClick(); });
  checkin::OnTap(root, "Panel/Supplement/Vip", [this] { OnVipSupplementClick(); });
  checkin::OnTap(root, "Panel/Close", [this] { Close(); });
}

void MonthCheckInForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // The pointer form of any_cast returns null for other user data instead of throwing; the
  // callback is then left empty, which also clears one from an earlier opening.
  const auto* action = std::any_cast<std::function<void()>>(&userData);
  claimCallback = action != nullptr ? *action : std::function<void()>();
  Init();
  ActivityComponent* month = GameEntry::Activity();
  // The ids are kept because OnClose needs them to remove these listeners, which capture the form
  // itself.
  m_CompleteListener = month->MonthlyCheckInCountdownComplete.Add([this] { OnCountdownComplete(); });
  m_UpdateListener = month->MonthlyCheckInCountdownUpdate.Add([this](float seconds) { OnCountdownUpdate(seconds); });
  GuiForm::OnOpen(userData);
  ReStack();
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::MonthCheckInForm), m_FromPopup ? 1 : 0, "");
}

// Undoes what OnOpen and Init set up: cells return to the pool, listeners and the pending re-stack
// are removed, and the grid's layout is switched on again.
void MonthCheckInForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  while (!activeDayRewardItems.empty()) {
    MonthCheckInDayRewardItem* cell = activeDayRewardItems.back();
    activeDayRewardItems.pop_back();
    cell->object().setActive(false);
    dayRewardItemPool.push_back(cell);
  }
  // The component may already be gone at shutdown, and then there are no listeners left to remove.
  if (ActivityComponent* month = GameEntry::Activity()) {
    month->MonthlyCheckInCountdownComplete.Remove(m_CompleteListener);
    month->MonthlyCheckInCountdownUpdate.Remove(m_UpdateListener);
  }
  m_CompleteListener = m_UpdateListener = 0;
  // A re-stack still waiting would otherwise run on a closed form whose cells are back in the
  // pool. Zero means none is waiting.
  if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession() && m_ReStackTimer != 0)
    app->timers().cancel(m_ReStackTimer);
  m_ReStackTimer = 0;
  GuiForm::OnClose(isShutdown, userData);
  // ReStack switched both off to freeze the cells; the next opening needs them to lay the grid out
  // afresh.
  if (gridContent != nullptr) {
    if (auto* grid = gridContent->getComponent<platform::layout::GridLayoutGroup>()) grid->setEnabled(true);
    if (auto* fitter = gridContent->getComponent<platform::layout::ContentSizeFitter>()) fitter->setEnabled(true);
  }
}

// Scroll distance that brings today's row to the top, held within the content. With day 17, 5
// columns, cells of 100 and spacing 10, the row is 16 / 5 = 3 and the offset 330; content of 700
// in a viewport of 500 limits it to 200. Content shorter than the viewport gives 0, and a day
// below 1 counts as day 1.
float MonthCheckInForm::RowOffset(int today, int columns, float cellHeight, float spacing, float contentHeight,
                                  float viewportHeight) {
  QV_HOOK(today, columns, cellHeight, spacing, contentHeight, viewportHeight);
  const int row = (std::max(today, 1) - 1) / std::max(columns, 1);
  const float offset = (cellHeight + spacing) * static_cast<float>(row);
  return std::max(0.0F, std::min(offset, contentHeight - viewportHeight));
}

float MonthCheckInForm::ScrollOffset() const {
  QV_HOOK(this);
  return gridContent != nullptr ? gridContent->rect().anchoredPosition.y : 0.0F;
}

// Runs at opening, after the countdown's refetch and after a return from the subscription page, so
// it must cope with a sheet that is already filled.
void MonthCheckInForm::Init() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  // Without data or the grid's objects nothing is touched, and whatever the form showed before
  // stays.
  if (activities == nullptr || !activities->MonthlyCheckInData() || gridContent == nullptr || dayTemplate == nullptr) return;
  const Proto::MonthData& month = activities->MonthlyCheckInData()->data();
  const int today = activities->MonthlyCheckInToday();
  SceneObject& root = object();

  // The shown cells go back to the pool first, so the loop below reuses them; without this a
  // second run would add another month's cells after the first.
  while (!activeDayRewardItems.empty()) {
    MonthCheckInDayRewardItem* cell = activeDayRewardItems.back();
    activeDayRewardItems.pop_back();
    cell->object().setActive(false);
    dayRewardItemPool.push_back(cell);
  }
  const int total = month.data_info_size();
  checkin::Write(root, "Panel/Title", month.month());
  if (SceneObject* slider = root.find("Panel/Progress"))
    if (auto* bar = slider->getComponent<platform::widgets::Slider>()) {
      // The range is at least 1 wide, so a month without days does not give the slider an empty
      // range.
      bar->setRange(0.0F, static_cast<float>(std::max(total, 1)));
      bar->setValueWithoutNotify(static_cast<float>(month.sign_count()));
    }
  checkin::Write(root, "Panel/ProgressText", checkin::FormatText("{0}/{1}", {month.sign_count(), total}));
  // The make-up price.
  ++m_PriceBinding;
  checkin::LoadRewardIcon(root.getOrAddComponent<SpriteLoaderBehaviour>(), root, "Panel/Supplement/Normal/Price/Icon",
                          month.supplement_type(), GoodsIconType::Normal, false, &m_PriceBinding);
  checkin::Write(root, "Panel/Supplement/Normal/Price/Text", std::to_string(month.supplement_price()));
  // The cells, in day order; the layout runs again even after the re-stacking switched it off.
  if (auto* grid = gridContent->getComponent<platform::layout::GridLayoutGroup>()) grid->setEnabled(true);
  // Like the grid, the fitter must be on before the rebuild below, or the content would keep its
  // old height.
  if (auto* fitter = gridContent->getComponent<platform::layout::ContentSizeFitter>()) fitter->setEnabled(true);
  for (const Proto::MonthDataInfo& entry : month.data_info()) {
    MonthCheckInDayRewardItem* cell = nullptr;
    if (!dayRewardItemPool.empty()) {
      cell = dayRewardItemPool.back();
      dayRewardItemPool.pop_back();
    } else {
      // Cloned only when the pool is empty, so there are never more cells than the longest month
      // needed.
      SceneObject& copy = dayTemplate->cloneInto(*gridContent);
      cell = &copy.getOrAddComponent<MonthCheckInDayRewardItem>();
    }
    cell->object().setActive(true);
    // Pooled cells come back in no useful order, and ReStack reverses the siblings. Moving each to
    // the end in turn makes the child order, which the grid follows, match the data.
    cell->object().setAsLastSibling();
    activeDayRewardItems.push_back(cell);
    cell->Init(entry, today);
  }
  for (std::size_t i = 0; i < extraRewardItems.size(); ++i) {
    // Streak cells beyond the month's rewards are hidden; rewards beyond the layout's cells are
    // not shown.
    const bool used = static_cast<int>(i) < month.continues_data_size();
    extraRewardItems[i]->object().setActive(used);
    if (used) extraRewardItems[i]->Init(month.continues_data(static_cast<int>(i)), month.sign_count());
  }
  // Today's row in view.
  platform::layout::LayoutRebuilder::rebuildImmediate(*gridContent);
  if (auto* grid = gridContent->getComponent<platform::layout::GridLayoutGroup>()) {
    // Read after the rebuild above, so that it counts the cells just placed.
    const float contentHeight = gridContent->rect().rect().height;
    // Without a viewport the two heights are equal, which makes the offset 0.
    const float viewportHeight = gridViewport != nullptr ? gridViewport->rect().rect().height : contentHeight;
    const float y = RowOffset(today, std::max(grid->constraintCount, 1), grid->cellSize.y, grid->spacing.y, contentHeight, viewportHeight);
    gridContent->rect().anchoredPosition = {0.0F, y};
  }
  // The action area.
  const bool todayDone = today >= 1 && today <= total && month.data_info(today - 1).finish();
  // 0 offers the claim, 1 the make-up, 2 the countdown. The test above takes day N from entry N -
  // 1, so the data must list the days in order from day 1. A day outside the list counts as not
  // done and gives 0.
  ChangeType(todayDone ? (month.can_supplement() ? 1 : 2) : 0);
}

// Switches the action area; the types exclude one another, so exactly one of the three parts is
// shown for a valid type.
void MonthCheckInForm::ChangeType(int type) {
  QV_HOOK(this, type);
  m_ActionType = type;
  SceneObject& root = object();
  // The countdown needs a taller panel than the buttons. This also runs for a type outside 0 to 2,
  // which then leaves the parts as they were.
  if (panel != nullptr) panel->rect().sizeDelta.y = type == 2 ? 1138.0F : 1102.0F;
  if (type < 0 || type > 2) return;
  checkin::Show(root, "Panel/Claim", type == 0);
  checkin::Show(root, "Panel/Supplement", type == 1);
  // A VIP player makes up days without paying, so the priced button is hidden for them.
  if (type == 1) checkin::Show(root, "Panel/Supplement/Normal", !IsVipPlayer());
  checkin::Show(root, "Panel/Countdown", type == 2);
  checkin::Show(root, "Panel/CountdownTips", type == 2);
  // Writes the time at once rather than leaving old text until the next update event.
  if (type == 2)
    if (ActivityComponent* activities = GameEntry::Activity()) OnCountdownUpdate(activities->MonthlyCheckInSecondsLeft());
}

// Reverses the drawing order of the cells without moving them. The work waits for a zero-delay
// timer instead of running inside OnOpen, and the timer's id lets OnClose cancel it.
void MonthCheckInForm::ReStack() {
  QV_HOOK(this);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) return;
  m_ReStackTimer = app->timers().once(this, 0.0, platform::TimeKind::Real, [this] {
    m_ReStackTimer = 0;
    if (gridContent == nullptr) return;
    // Order matters here: place the cells, switch the layout off, then reorder. With the layout
    // still on, the new sibling order would move the cells to other places in the grid.
    platform::layout::LayoutRebuilder::rebuildImmediate(*gridContent);
    if (auto* grid = gridContent->getComponent<platform::layout::GridLayoutGroup>()) grid->setEnabled(false);
    if (auto* fitter = gridContent->getComponent<platform::layout::ContentSizeFitter>()) fitter->setEnabled(false);
    // Each day is drawn above the days after it.
    for (MonthCheckInDayRewardItem* cell : activeDayRewardItems) cell->object().setAsFirstSibling();
  });
}

void MonthCheckInForm::OnCountdownUpdate(float seconds) {
  // 59.2 seconds left shows as 60, so zero appears only when nothing is left; negative values are
  // held at 0.
  QV_HOOK(this, seconds);
  // Whole seconds, counted up: the countdown tells fractions every frame.
  checkin::Write(object(), "Panel/Countdown/Text",
                 TimeUtility::FormatCountdownTime(std::max(0.0F, std::ceil(seconds)), true, true));
}

// The countdown's end brings a new day, so the month is fetched again and the sheet redrawn; if
// the fetch fails the form closes rather than show the old day.
void MonthCheckInForm::OnCountdownComplete() {
  QV_HOOK(this);
  const std::weak_ptr<bool> alive = m_Alive.Watch();
  GameEntry::Activity()->GetMonthlyCheckInData(
      [this, alive](bool ok) {
        // The token comes first, because IsClosed may only be asked of a form that still exists.
        if (alive.expired() || IsClosed()) return;
        if (ok) Init();
        else Close();
      },
      true);
}

// Updates the sheet in place, without a rebuild, so the scroll position and stacking stay. The
// sign count is read from the component, which must have recorded the claim or make-up before this
// call.
void MonthCheckInForm::RefreshDayState(int day) {
  QV_HOOK(this, day);
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr || !activities->MonthlyCheckInData()) return;
  const Proto::MonthData& month = activities->MonthlyCheckInData()->data();
  checkin::Write(object(), "Panel/ProgressText", checkin::FormatText("{0}/{1}", {month.sign_count(), month.data_info_size()}));
  if (SceneObject* slider = object().find("Panel/Progress"))
    if (auto* bar = slider->getComponent<platform::widgets::Slider>()) bar->setValueWithoutNotify(static_cast<float>(month.sign_count()));
  for (MonthCheckInDayRewardItem* cell : activeDayRewardItems) cell->OnClaimReward(day);
  for (MonthCheckInExtraRewardItem* cell : extraRewardItems) cell->OnClaimReward(month.sign_count());
}

void MonthCheckInForm::OnClaimClick() {
  QV_HOOK(this);
  const std::weak_ptr<bool> alive = m_Alive.Watch();
  // The opener hears of the claim even when the form was closed, or is gone, before the answer came.
  const std::function<void()> claimed = claimCallback;
  WebRequestHelper::Create<ClaimMonthCheckInDayRewardWebRequest>()->Request(
      [this, alive, claimed](bool success, const std::shared_ptr<Proto::SCUserSignClaimMonth>& answer, const std::string&) {
        // A failed claim changes nothing, and the claim button stays for another try.
        if (!success || answer == nullptr || !resultOk(*answer)) return;
        CommonRewardsForm::OpenForm(answer->rewards(), nullptr);
        ActivityComponent* month = GameEntry::Activity();
        if (month == nullptr) return;  // the table is gone (shutdown)
        const int today = month->MonthlyCheckInToday();
        // The component records the claim even when the form is gone, and before RefreshDayState
        // reads the sign count from it.
        month->OnMonthlyCheckInClaimReward(today);
        if (!alive.expired() && !IsClosed()) {
          RefreshDayState(today);
          const auto& held = month->MonthlyCheckInData();
          // Today is now claimed, so type 0 is no longer possible: the make-up follows if the
          // month allows one, otherwise the countdown.
          ChangeType(held && held->data().can_supplement() ? 1 : 2);
        }
        if (claimed) claimed();
      });
  // Counts the tap itself, sent without waiting for the answer.
  StatisticsSDKManager::Instance()->ActiveClickStatistic(ActivityId, kPage, "claim", m_FromPopup);
}

void MonthCheckInForm::OnNormalSupplementClick() {
  QV_HOOK(this);
  const std::optional<Proto::SCUserSignMonth> held = GameEntry::Activity()->MonthlyCheckInData();
  PlayerComponent* player = GameEntry::Player();
  // The balance is tested locally first, so a player known to be short gets the message without a
  // request. The server can still refuse, which ApplySupplement handles.
  if (held && player != nullptr &&
      player->BagInfoData().Check(held->data().supplement_type(), held->data().supplement_price())) {
    const std::weak_ptr<bool> alive = m_Alive.Watch();
    WebRequestHelper::Create<SupplementMonthCheckInDayRewardWebRequest>()->Request(
        [this, alive](bool success, const std::shared_ptr<Proto::SCUserSupplementSignClaimMonth>& answer, const std::string&) {
          // The purse and the month's data are brought up to date before the form is checked, so a
          // make-up counts even if the form is gone by now.
          const std::optional<int> day = success ? ApplySupplement(answer) : std::nullopt;
          if (day && !alive.expired()) OnSupplementEnd(*day);
        });
  } else {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("MonthlyCheckInForm.NotEnoughDiamonds"));
  }
  StatisticsSDKManager::Instance()->ActiveClickStatistic(ActivityId, kPage, "recover", m_FromPopup);
}

// A VIP player's make-up goes straight to the server with no balance test; others are led to the
// subscription page.
void MonthCheckInForm::OnVipSupplementClick() {
  QV_HOOK(this);
  if (IsVipPlayer()) {
    const std::weak_ptr<bool> alive = m_Alive.Watch();
    WebRequestHelper::Create<SupplementMonthCheckInDayRewardWebRequest>()->Request(
        [this, alive](bool success, const std::shared_ptr<Proto::SCUserSupplementSignClaimMonth>& answer, const std::string&) {
          const std::optional<int> day = success ? ApplySupplement(answer) : std::nullopt;
          if (day && !alive.expired()) OnSupplementEnd(*day);
        });
  } else {
    const std::weak_ptr<bool> alive = m_Alive.Watch();
    AccountEntries::OpenSubscription(
        [this, alive] {
          // The player may have become VIP meanwhile; Init redraws the sheet and hides the priced
          // button if so.
          if (!alive.expired() && !IsClosed()) Init();
        },
        SubscriptionPageSource::monthly_reward);
  }
  StatisticsSDKManager::Instance()->ActiveClickStatistic(ActivityId, kPage, "recover_ferr", m_FromPopup);
}

// Applies a make-up's answer outside the form: purse, rewards form and month's data. An empty
// result tells the caller that there is no day to refresh.
std::optional<int> MonthCheckInForm::ApplySupplement(const std::shared_ptr<Proto::SCUserSupplementSignClaimMonth>& answer) {
  QV_HOOK(answer);
  if (answer == nullptr) return std::nullopt;
  if (!resultOk(*answer)) {
    // Only a short balance gets a message here; other refusals end without one.
    if (resultOf(*answer) == Proto::BALANCE_INSUFFICIENT_ERROR)
      UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText("MonthlyCheckInForm.NotEnoughDiamonds"));
    return std::nullopt;
  }
  ActivityComponent* month = GameEntry::Activity();
  if (month == nullptr) return std::nullopt;  // the table is gone (shutdown)
  const std::optional<Proto::SCUserSignMonth> held = month->MonthlyCheckInData();
  PlayerComponent* player = GameEntry::Player();
  // Takes the price from the local purse to match the server's charge; VIP players pay nothing.
  if (held && player != nullptr && !IsVipPlayer())
    player->BagInfoData().Reduce(held->data().supplement_type(), held->data().supplement_price());
  CommonRewardsForm::OpenForm(answer->rewards(), nullptr);
  return month->OnMonthlyCheckInSupplement();
}

void MonthCheckInForm::OnSupplementEnd(int day) {
  QV_HOOK(this, day);
  // A closed form is left alone: its cells are in the pool, and the next opening draws the new
  // state from the component.
  if (IsClosed()) return;
  RefreshDayState(day);
  // Goes straight to the countdown; another make-up can be offered only when Init reads the
  // month's data again.
  ChangeType(2);
}

}  // namespace Quorvel
