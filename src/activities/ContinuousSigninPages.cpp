/*
 * Builds the two sign-in pages, their day cells, the stage-reward bar and the help bubble from an
 * activity message and a user status message. A page's SetData stores both messages, then writes
 * the period text, draws the bar and calls the page's own OnSetData, so the overrides can rely on
 * the stored fields. Day states come from one function, SigninStateOf, which both pages reach
 * through GetSigninStateByIndex. Cells, lines and progress items are scene children that get
 * reused on a refresh, so their setters must undo what an earlier state left behind. Claims and
 * make-ups leave through the callbacks given to SetCallBack.
 */
#include "activities/ContinuousSigninPages.h"

#include "activities/CheckInViewKit.h"
#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "proto/SignRules.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/RewardItem.h"
#include "ui/TimeUtility.h"
#include "ui/UIUtility.h"

#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/widgets/Slider.h"

#include <algorithm>

namespace Quorvel {

using checkin::Hex;
using platform::scene::SceneObject;

namespace {

// Sent with the click statistics of both pages' question buttons.
constexpr int kSigninActivityId = 10012;
// The goods type looked up in the bag, and shown as the price when the player has one.
constexpr int kMakeUpCard = 20001;

// Text that doesn't parse is returned unchanged, so a bad date still shows something. The
// conversion to local time comes before the time of day is dropped, so the date shown can differ
// by a day from the one in the message.
std::string DatePart(const std::string& text) {
  const std::optional<DateTime> time = TimeUtility::ParseDateTime(text);
  if (!time) return text;
  return TimeUtility::FormatDateTime(TimeUtility::ToLocalTime(*time), "yyyy/MM/dd", "en-US");
}

// Sets the rect and, where the object has a layout element, its preferred size as well, so that a
// parent layout working from preferred sizes agrees with the rect.
void Size(SceneObject& object, float width, float height) {
  object.rect().sizeDelta = {width, height};
  if (auto* element = object.getComponent<platform::layout::LayoutElement>()) {
    element->preferredWidthValue = width;
    element->preferredHeightValue = height;
  }
}

}  // namespace

// The order matters to the callers: a progress item shows the first entry, and a 7-day cell shows
// the first two.
std::vector<Proto::Reward> GetRewardList(const Proto::DestSignReward& reward) {
  QV_HOOK(reward);
  std::vector<Proto::Reward> list;
  auto add = [&list](int type, int count) {
    Proto::Reward entry;
    entry.set_reward_type(type);
    entry.set_count(count);
    list.push_back(entry);
  };
  // With star 50, diamond 0 and ticket 2 the list is (1001, 50), (1003, 2): an amount of zero
  // takes no place, so the ticket moves up to second. Props are added whatever their number is.
  if (reward.star() > 0) add(1001, reward.star());
  if (reward.diamond() > 0) add(1002, reward.diamond());
  if (reward.ticket() > 0) add(1003, reward.ticket());
  for (const auto& prop : reward.props()) add(prop.prop_id(), prop.prop_number());
  return list;
}

ContinuousSigninState SigninStateOf(std::uint64_t signStatus, int day, int todayNumber) {
  QV_HOOK(signStatus, day, todayNumber);
  // The range check comes first, so that the mask is not asked about a day outside the calendar.
  if (day > kSignCalendarDays || day < 1) return ContinuousSigninState::None;
  // The mask is tested before today's number, so today turns into Sign once it is signed. With
  // today 10 and nothing signed, day 9 is UnSign, day 10 TodayUnSign and day 11 Future.
  if (IsDaySigned(signStatus, day)) return ContinuousSigninState::Sign;
  if (day == todayNumber) return ContinuousSigninState::TodayUnSign;
  if (day > todayNumber) return ContinuousSigninState::Future;
  return ContinuousSigninState::UnSign;
}

// ---- page base ----

void ContinuousSigninPageBase::SetData(const Proto::SCSignActivityBaseInfo& baseInfo,
                                       const Proto::SCSignUserStatus& status, int totalDays) {
  QV_HOOK(this, baseInfo, status, totalDays);
  // The three fields are set before the calls below, which read them and take no arguments. The
  // messages are copied, so the caller need not keep them.
  m_TotalSignDayNum = totalDays;
  m_StaticTestData = baseInfo;
  m_NativeTestData = status;
  Init();
  ShowProgress();
  OnSetData();
}

// Looks the objects up once. The flag is set even when an object is not found, so the fields may
// stay null for the page's whole life and their users have to allow for it.
void ContinuousSigninPageBase::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  m_TimeLimitText = FormWidgets::FindObject(object(), "TimeLimit");
  if (SceneObject* bar = FormWidgets::FindObject(object(), "Progress")) m_GrowupProgress = &bar->getOrAddComponent<GrowupProgress>();
}

void ContinuousSigninPageBase::Init() {
  QV_HOOK(this);
  Bind();
  const std::string pattern = UILocalization::GetText("ContinuousSigninForm.AvailableOn");
  // Without a localized pattern the text object keeps whatever it showed before.
  if (pattern.empty()) return;
  checkin::Write(m_TimeLimitText,
                 checkin::FormatText(pattern, {DatePart(m_StaticTestData.start_time()), DatePart(m_StaticTestData.finish_end_time())}));
}

void ContinuousSigninPageBase::OnClaimClick() {
  QV_HOOK(this);
  if (m_Callbacks.sign) m_Callbacks.sign();
}

void ContinuousSigninPageBase::OnRecoverClick() {
  QV_HOOK(this);
  if (m_Callbacks.makeUp) m_Callbacks.makeUp();
}

void ContinuousSigninPageBase::OnStageRewardClick(int day, int index) {
  QV_HOOK(this, day, index);
  if (m_Callbacks.stageClaim) m_Callbacks.stageClaim(day, index);
}

// Today's number comes from the stored status, not from the device clock, so the result is
// meaningful after SetData has run.
ContinuousSigninState ContinuousSigninPageBase::GetSigninStateByIndex(int day) const {
  QV_HOOK(this, day);
  return SigninStateOf(m_NativeTestData.sign_status(), day, m_NativeTestData.today_number());
}

std::optional<float> ContinuousSigninPageBase::ProgressOf(const Proto::SCSignActivityBaseInfo& baseInfo,
                                                          const Proto::SCSignUserStatus& status) {
  QV_HOOK(baseInfo, status);
  const int n = baseInfo.stage_reward_size();
  // No stages gives no value at all, which ShowProgress takes as the sign to hide the bar.
  if (n < 1) return std::nullopt;
  // Finds the highest stage whose code is other than NOT_STANDARD, claimed or not. The two lists
  // may differ in length, so the loop stops at the shorter one.
  int last = -1;
  for (int i = 0; i < n && i < status.stage_status_size(); ++i)
    if (status.stage_status(i).status_code() != Proto::NOT_STANDARD) last = i;
  auto day = [&](int i) { return static_cast<float>(baseInfo.stage_reward(i).day()); };
  const float count = static_cast<float>(n);
  const float stageDay = static_cast<float>(status.stage_day());
  float progress = 0.0F;
  // Each stage owns an equal 1/n of the bar, however many days apart the stages are. The tests for
  // a positive day or span keep equal or zero stage days from causing a division by zero.
  if (last == -1) {
    progress = day(0) > 0.0F ? (stageDay / day(0)) / count : 0.0F;
  } else if (last == n - 1) {
    progress = 1.0F;
  } else {
    // With stages on days 7, 14 and 28, the first reached and stage_day 10: last is 0, span is 7,
    // and the fill is 1/3 + (3/7)/3, about 0.476.
    const float span = day(last + 1) - day(last);
    progress = static_cast<float>(last + 1) / count + (span > 0.0F ? ((stageDay - day(last)) / span) / count : 0.0F);
  }
  // A stage_day of 0 with no stage reached would give an empty bar; it shows 0.05 instead.
  return std::max(progress, 0.05F);
}

void ContinuousSigninPageBase::ShowProgress() {
  QV_HOOK(this);
  // Binding here as well lets this public method run before Init.
  Bind();
  if (m_GrowupProgress == nullptr) return;
  SceneObject* bar = &m_GrowupProgress->object();
  const std::optional<float> progress = ProgressOf(m_StaticTestData, m_NativeTestData);
  if (!progress) {
    bar->setActive(false);
    return;
  }
  bar->setActive(true);
  std::vector<ContinuousSigninProgressItemData> items;
  const int n = m_StaticTestData.stage_reward_size();
  for (int i = 0; i < n; ++i) {
    ContinuousSigninProgressItemData data;
    data.Index = i;
    data.DayIndex = m_StaticTestData.stage_reward(i).day();
    data.RewardItemParamses = GetRewardList(m_StaticTestData.stage_reward(i).reward());
    // A stage with no status entry counts as not reached, so its item is dimmed and ignores taps.
    data.StatusCode = i < m_NativeTestData.stage_status_size() ? m_NativeTestData.stage_status(i).status_code()
                                                               : Proto::NOT_STANDARD;
    // The item keeps this function in its own copy of the data, so the page must stay alive for as
    // long as the bar can be tapped.
    data.OnRewardClick = [this](int day, int index) { OnStageRewardClick(day, index); };
    // The last stage is drawn larger than the others.
    data.IsBiggest = i == n - 1;
    items.push_back(std::move(data));
  }
  m_GrowupProgress->Init(*progress, items);
}

// Size, colour and interactivity change together, so the grey button is also one that can't be
// pressed. The width is fixed; the callers choose the height by state.
void ContinuousSigninPageBase::SetMainButton(bool enabled, float height) {
  QV_HOOK(this, enabled, height);
  SceneObject* button = object().find("MainButton");
  if (button == nullptr) return;
  Size(*button, 835.0F, height);
  checkin::ImageColor(object(), "MainButton", enabled ? Hex(0xF8588CFF) : Hex(0xC9C5D3FF));
  checkin::Interactable(object(), "MainButton", enabled);
}

// ---- 7-day page ----

int ContinuousSigninSevenDaysPage::WeekStart(int todayNumber) {
  QV_HOOK(todayNumber);
  // The formula below would give 29 for day 29. Pinning the result keeps the last full week, 22 to
  // 28, on screen for the days after it.
  if (todayNumber >= 28) return 22;
  // Integer division finds the week: day 10 gives 7 * (9 / 7) + 1 = 8. The lower bound of 1 puts a
  // today number of 0 or less into the first week.
  return 7 * ((std::max(todayNumber, 1) - 1) / 7) + 1;
}

int ContinuousSigninSevenDaysPage::CellCount(int totalDays, int weekStart) {
  QV_HOOK(totalDays, weekStart);
  // With a start of 22, a total of 28 gives 7 cells and a total of 25 gives 4. A total of 5
  // against a start of 8 would be -2, so it is raised to 0.
  if (totalDays < weekStart + 6) return std::max(0, totalDays - weekStart + 1);
  return 7;
}

void ContinuousSigninSevenDaysPage::OnSetData() {
  QV_HOOK(this);
  CreateSevenDaysItem();
  const int today = m_NativeTestData.today_number();
  // Today must be unsigned and also lie within the activity's length; a today number past the
  // total disables the button.
  m_Enabled = GetSigninStateByIndex(today) == ContinuousSigninState::TodayUnSign && m_TotalSignDayNum >= today;
  PlayerComponent* player = GameEntry::Player();
  // When today can't be claimed and the setting does not exist yet, the server's day of the year
  // is stored. An existing value is left as it is.
  if (!m_Enabled && player != nullptr && !player->HasSetting("CONTINUOUSSIGN_SIGN_DAY_NUM"))
    player->SetInt("CONTINUOUSSIGN_SIGN_DAY_NUM", checkin::DayOfYear(TimeUtility::GetServerTime()));
  SetMainButton(m_Enabled, m_Enabled ? 185.0F : 150.0F);
  checkin::Write(object(), "MainButton/Text",
                 UILocalization::GetText(m_Enabled ? "ContinuousSigninForm.Claim" : "ContinuousSigninForm.Signed"));
}

void ContinuousSigninSevenDaysPage::CreateSevenDaysItem() {
  QV_HOOK(this);
  SceneObject* cells = object().find("Cells");
  if (cells == nullptr) return;
  const int start = WeekStart(m_NativeTestData.today_number());
  // The layout may hold fewer cells than the week needs, and the smaller number wins, so child()
  // is not asked for an index that isn't there.
  const int count = std::min<int>(CellCount(m_TotalSignDayNum, start), static_cast<int>(cells->childCount()));
  // Everything goes off first, so a shorter week leaves no cells from an earlier draw.
  for (std::size_t i = 0; i < cells->childCount(); ++i) cells->child(i).setActive(false);
  m_Shown = 0;
  for (int k = 0; k < count; ++k) {
    SceneObject& cell = cells->child(static_cast<std::size_t>(k));
    cell.setActive(true);
    // Rewards go by the position in the week, states by the calendar day. With today 10 the start
    // is 8, so k = 2 shows the state of day 10 with reward 2 of the list and the label 3. A
    // position past the end of the list gets an empty one.
    const std::vector<Proto::Reward> rewards =
        k < m_StaticTestData.sign_reward_size() ? GetRewardList(m_StaticTestData.sign_reward(k)) : std::vector<Proto::Reward>{};
    cell.getOrAddComponent<SevenDaysItem>().SetData(GetSigninStateByIndex(start + k), k + 1, rewards);
    ++m_Shown;
  }
}

void ContinuousSigninSevenDaysPage::OnQuestionBtnClick() {
  QV_HOOK(this);
  if (m_Callbacks.tip) m_Callbacks.tip("ContinuousSigninForm.SevenDayHelpTip");
  StatisticsSDKManager::Instance()->ActiveClickStatistic(kSigninActivityId, "activity_sign_7days", "event_info", false);
}

// ---- all-days page ----

void ContinuousSigninAllDaysPage::OnSetData() {
  QV_HOOK(this);
  CreateAllDaysItem();
  ShowProgress();
  CheckMainBtnEnable();
}

void ContinuousSigninAllDaysPage::CreateAllDaysItem() {
  QV_HOOK(this);
  SceneObject* cells = object().find("Cells");
  // The two vectors run in parallel, with day d at index d - 1. They are cleared before the null
  // check, so no pointers or states from an earlier draw survive it.
  m_AllDaysItems.clear();
  m_States.clear();
  if (cells == nullptr) return;
  for (std::size_t i = 0; i < cells->childCount(); ++i) cells->child(i).setActive(false);
  // Bounded by the activity's length and by the cells the layout has.
  for (int d = 1; d <= m_TotalSignDayNum && d <= static_cast<int>(cells->childCount()); ++d) {
    SceneObject& cell = cells->child(static_cast<std::size_t>(d - 1));
    cell.setActive(true);
    const ContinuousSigninState state = GetSigninStateByIndex(d);
    cell.getOrAddComponent<AllDaysItem>().SetData(state, d);
    m_AllDaysItems.push_back(&cell);
    m_States.push_back(state);
  }
  // Comes last because it reads both vectors filled above.
  CreateContinuousLines();
}

// Walks the days once and closes a run at a row's end or before an unsigned day. With days 2, 3,
// 4, 6, 7, 8 and 9 signed and days 5 and 10 not, the runs are (2, 4), (6, 7) and (8, 9): days 6 to
// 9 split after day 7, where the row ends.
std::vector<std::pair<int, int>> ContinuousSigninAllDaysPage::LineRuns(const std::vector<ContinuousSigninState>& states) {
  QV_HOOK(states);
  std::vector<std::pair<int, int>> runs;
  int first = 0, last = 0;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    if (states[i] != ContinuousSigninState::Sign) continue;
    // Days start at 1, so 0 can stand for "no run open".
    if (first == 0) first = day;
    last = day;
    const bool rowEnds = day % 7 == 0;
    const bool nextBreaks = i + 1 < states.size() && states[i + 1] != ContinuousSigninState::Sign;
    if (rowEnds || nextBreaks) {
      // A single signed day closes its run without a line.
      if (last > first) runs.emplace_back(first, last);
      first = last = 0;
    }
  }
  return runs;
}

void ContinuousSigninAllDaysPage::CreateContinuousLines() {
  QV_HOOK(this);
  SceneObject* lines = object().find("Lines");
  if (lines == nullptr) return;
  SceneObject* templ = lines->find("Template");
  // Lines from earlier draws are switched off and collected for reuse. The template is left out,
  // so it stays hidden and free to be cloned.
  std::vector<SceneObject*> pool;
  for (std::size_t i = 0; i < lines->childCount(); ++i) {
    SceneObject& child = lines->child(i);
    if (&child == templ) continue;
    child.setActive(false);
    pool.push_back(&child);
  }
  if (templ != nullptr) templ->setActive(false);
  m_LineCount = 0;
  // The line positions are read from the cells below. Cells just switched on may not have been
  // placed yet, so the layout has to run now, not later in the frame.
  if (SceneObject* cells = object().find("Cells")) platform::layout::LayoutRebuilder::rebuildImmediate(*cells);
  for (const auto& [first, last] : LineRuns(m_States)) {
    SceneObject* line = nullptr;
    // Existing lines are used up first. A clone becomes a child of "Lines", so the next draw finds
    // it in the pool.
    if (m_LineCount < static_cast<int>(pool.size())) line = pool[static_cast<std::size_t>(m_LineCount)];
    else if (templ != nullptr) line = &templ->cloneInto(*lines);
    if (line == nullptr) break;
    // LineRuns gives days counted from 1, and the vector starts at 0. A run can't point past its
    // end, because both vectors grew together.
    const SceneObject& a = *m_AllDaysItems[static_cast<std::size_t>(first - 1)];
    const SceneObject& b = *m_AllDaysItems[static_cast<std::size_t>(last - 1)];
    line->rect().anchoredPosition = a.rect().anchoredPosition;
    // The length is the distance between the anchors of the two end cells: cells at x 50 and 290
    // give a line of 240. The height keeps the value it already had.
    line->rect().sizeDelta.x = b.rect().anchoredPosition.x - a.rect().anchoredPosition.x;
    line->setActive(true);
    ++m_LineCount;
  }
}

void ContinuousSigninAllDaysPage::CheckMainBtnEnable() {
  QV_HOOK(this);
  BagComponent* bag = GameEntry::Bag();
  const bool hasCard = bag != nullptr && bag->GoodsTypeEnable(kMakeUpCard);
  // A make-up must be open to the player at all. Then a card in the bag is enough; without one,
  // the button works only while is_diamond_supplement_sign is false.
  m_Enabled = m_NativeTestData.is_supplement_sign() && (hasCard || !m_NativeTestData.is_diamond_supplement_sign());
  SceneObject* price = object().find("MainButton/Price");
  if (m_Enabled) {
    SetMainButton(true, 185.0F);
    checkin::Show(price, true);
    // The price follows the same choice: one card if the bag has it, else 10 of type 1002, the
    // type GetRewardList uses for diamonds.
    if (price != nullptr)
      price->getOrAddComponent<RewardItem>().Init(hasCard ? kMakeUpCard : 1002, hasCard ? 1 : 10,
                                                  RewardNumShowType::MultiplyWithBlankSpace);
  } else {
    SetMainButton(false, 152.0F);
    checkin::Show(price, false);
  }
}

void ContinuousSigninAllDaysPage::OnQuestionBtnClick() {
  QV_HOOK(this);
  if (m_Callbacks.tip) m_Callbacks.tip("ContinuousSigninForm.AllDayHelpTip");
  StatisticsSDKManager::Instance()->ActiveClickStatistic(kSigninActivityId, "activity_sign_all", "event_info", false);
}

// ---- day cells ----

void SevenDaysItem::SetData(ContinuousSigninState state, int index, const std::vector<Proto::Reward>& rewards) {
  QV_HOOK(this, state, index, rewards);
  SceneObject& root = object();
  // The image loads below get a pointer to this number, so it is raised before any of them starts.
  ++m_Binding;
  Index = index;
  State = state;
  checkin::Write(root, "Position", std::to_string(index));
  // A reused cell may still be dimmed from its last state. The reset matters most for None, which
  // returns before the alpha is set again at the end.
  checkin::Alpha(root, 1.0F);
  // Two rewards at most are shown; further entries of the list have no place in the cell. Missing
  // ones clear their text, so no old count remains.
  checkin::Write(root, "Count", rewards.empty() ? std::string() : "x " + std::to_string(rewards[0].count()));
  checkin::Write(root, "Count2", rewards.size() >= 2 ? "x " + std::to_string(rewards[1].count()) : std::string());
  checkin::Show(root, "Tick", state == ContinuousSigninState::Sign);
  // Grey icons mark a missed day; a signed day keeps its colours and is dimmed as a whole instead.
  const GoodsIconType iconType = state == ContinuousSigninState::UnSign ? GoodsIconType::Gray : GoodsIconType::Normal;
  if (!rewards.empty())
    checkin::LoadRewardIcon(*this, root, "Icon", rewards[0].reward_type(), iconType, rewards[0].count() > 1, &m_Binding, true);
  if (rewards.size() >= 2)
    checkin::LoadRewardIcon(*this, root, "Icon2", rewards[1].reward_type(), iconType, rewards[1].count() > 1, &m_Binding, true);
  // The index is the position in the week, from 1 to 7, so this picks the wide last cell, which
  // alone shows the second reward and the plus sign.
  const bool seventh = index % 7 == 0;
  Size(root, seventh ? 414.0F : 187.0F, 261.0F);
  checkin::Show(root, "Icon2", seventh);
  checkin::Show(root, "Count2", seventh);
  checkin::Show(root, "Plus", seventh);
  // Colours and background stay as they were for a day outside the calendar.
  if (state == ContinuousSigninState::None) return;
  // The backgrounds of a day and of the week's seventh day, by state.
  const char* look = "Assets/GameMain/Sprites/Home/Activity/ContinuousSignin/bg_future.png";
  const char* look7 = "Assets/GameMain/Sprites/Home/Activity/ContinuousSignin/bg2_future.png";
  platform::scene::Color position = platform::scene::Color::black();
  unsigned plus = m_BlueColor;
  float alpha = 1.0F;
  // The values set above are those of a future day, and the cases change what differs. A signed
  // day keeps the future background but fades to 0.2; Future itself takes the default case, which
  // changes just the text colour.
  switch (state) {
    case ContinuousSigninState::UnSign:
      look = "Assets/GameMain/Sprites/Home/Activity/ContinuousSignin/bg_unsign.png";
      look7 = "Assets/GameMain/Sprites/Home/Activity/ContinuousSignin/bg2_unsign.png";
      plus = m_GrayColor, alpha = 0.2F;
      break;
    case ContinuousSigninState::Sign: alpha = 0.2F; break;
    case ContinuousSigninState::TodayUnSign:
      look = "Assets/GameMain/Sprites/Home/Activity/ContinuousSignin/bg_today.png";
      look7 = "Assets/GameMain/Sprites/Home/Activity/ContinuousSignin/bg2_today.png";
      position = Hex(m_TextTodayColor), plus = m_OrangeColor;
      break;
    default: position = Hex(m_TextNormalColor); break;
  }
  checkin::TextColor(root, "Position", position);
  if (seventh) checkin::ImageColor(root, "Plus", Hex(plus));
  checkin::LoadSprite(*this, root, "Bg", seventh ? look7 : look, &m_Binding);
  checkin::Alpha(root, alpha);
}

void AllDaysItem::SetData(ContinuousSigninState state, int index) {
  QV_HOOK(this, state, index);
  Index = index;
  State = state;
  SceneObject& root = object();
  checkin::Write(root, "Text", std::to_string(index));
  // The "Signed" mark is set in both directions, since a reused cell may carry the mark of its
  // last state. None touches neither mark nor colour.
  switch (state) {
    case ContinuousSigninState::UnSign: checkin::Show(root, "Signed", false), checkin::TextColor(root, "Text", Hex(m_UnSignColor)); break;
    case ContinuousSigninState::Sign: checkin::Show(root, "Signed", true), checkin::TextColor(root, "Text", platform::scene::Color::white()); break;
    case ContinuousSigninState::TodayUnSign: checkin::Show(root, "Signed", false), checkin::TextColor(root, "Text", Hex(m_TodyColor)); break;
    case ContinuousSigninState::Future: checkin::Show(root, "Signed", false), checkin::TextColor(root, "Text", platform::scene::Color::black()); break;
    case ContinuousSigninState::None: break;
  }
}

// ---- progress bar ----

void ContinuousSigninProgressItem::SetData(const ContinuousSigninProgressItemData& data) {
  QV_HOOK(this, data);
  // Kept because a later tap reads the status, the indices and the callback from this copy.
  m_Data = data;
  ++m_Binding;
  SceneObject& root = object();
  const Proto::Reward* first = data.RewardItemParamses.empty() ? nullptr : &data.RewardItemParamses.front();
  checkin::Write(root, "Count", first != nullptr ? "x " + std::to_string(first->count()) : std::string());
  checkin::Write(root, "Day", checkin::Localized("ContinuousSigninForm.ItemDay", {data.DayIndex}));
  if (first != nullptr)
    checkin::LoadRewardIcon(*this, root, "Mask/Icon", first->reward_type(), GoodsIconType::Normal, first->count() > 1,
                            &m_Binding, true);
  checkin::Show(root, "Tick", data.StatusCode == Proto::RECEIVED);
  // Reached stages are fully visible, claimed or not; the tick above tells the two apart.
  checkin::Alpha(root, data.StatusCode == Proto::HIT_STANDARD || data.StatusCode == Proto::RECEIVED ? 1.0F : 0.4F);
  if (SceneObject* mask = root.find("Mask")) {
    const float scale = data.IsBiggest ? 1.263F : 1.0F;
    mask->rect().localScale = {scale, scale, scale};
  }
  checkin::OnTap(root, "", [this] { OnRewardClick(); });
}

void ContinuousSigninProgressItem::OnRewardClick() {
  QV_HOOK(this);
  // A tap counts while the stage is reached and unclaimed; stages not reached or already received
  // are ignored. The callback takes the day first and the index second.
  if (m_Data.StatusCode == Proto::HIT_STANDARD && m_Data.OnRewardClick) m_Data.OnRewardClick(m_Data.DayIndex, m_Data.Index);
}

void GrowupProgress::SpawnAll() {
  QV_HOOK(this);
  SceneObject* container = object().find("Items");
  if (container == nullptr) return;
  for (std::size_t i = 0; i < container->childCount(); ++i) container->child(i).setActive(false);
}

void GrowupProgress::Init(float progress, const std::vector<ContinuousSigninProgressItemData>& items) {
  QV_HOOK(this, progress, items);
  m_Value = progress;
  SceneObject& root = object();
  // The value is set without notifying, so drawing the bar does not raise the slider's change
  // event.
  if (SceneObject* slider = root.find("Slider"))
    if (auto* bar = slider->getComponent<platform::widgets::Slider>()) bar->setValueWithoutNotify(progress);
  m_Total = static_cast<int>(items.size());
  if (m_Total == 0) return;
  SceneObject* container = root.find("Items");
  SceneObject* templ = root.find("Template");
  if (container == nullptr) return;
  if (templ != nullptr) templ->setActive(false);
  for (int i = 0; i < m_Total; ++i) {
    SceneObject* item = nullptr;
    // Children already in the container are reused in order, and the template is cloned for the
    // rest. With neither at hand the loop stops.
    if (static_cast<std::size_t>(i) < container->childCount()) {
      item = &container->child(static_cast<std::size_t>(i));
      item->setActive(true);
    } else if (templ != nullptr) {
      item = &templ->cloneInto(*container);
      item->setActive(true);
      item->rect().localScale = {1.0F, 1.0F, 1.0F};
    }
    if (item == nullptr) break;
    auto& view = item->getOrAddComponent<ContinuousSigninProgressItem>();
    view.SetData(items[static_cast<std::size_t>(i)]);
    // Item i stands at (i + 1) / m_Total of the bar. With three items and a progress of 0.476, the
    // first (0.333) is on and the second (0.667) is off.
    if (progress >= static_cast<float>(i + 1) / static_cast<float>(m_Total)) view.SetOn();
    else view.SetOff();
  }
}

// ---- help tip ----

void ActivityTipPanel::Show(const std::string& key) {
  QV_HOOK(this, key);
  SceneObject& root = object();
  // The tap handler is registered on the first showing and kept, so repeated showings don't add
  // more.
  if (!m_Bound) {
    checkin::OnTap(root, "", [this] { Hide(); });
    m_Bound = true;
  }
  root.setActive(true);
  m_Shown = true;
  const std::string value = UILocalization::GetText(key);
  const std::string text = m_BubblePath + "/Text";
  checkin::Write(root, text, value);
  SceneObject* bubble = root.find(m_BubblePath);
  // The bubble takes its width first: the text's height is measured at the width it wraps to.
  if (bubble != nullptr) bubble->rect().sizeDelta.x = m_PrefWidth + 34.0F;
  // The fallback height when the layout has no label to measure. The text is written before this
  // point, because the measured height depends on it.
  float height = 40.0F;
  if (ILabelWidget* label = FormWidgets::FindLabel(root, text)) height = label->PreferredHeight();
  // The 34 is added to both sides of the size as room around the text: the default width gives 363
  // + 34 = 397, and a text 100 high gives 134.
  if (bubble != nullptr) bubble->rect().sizeDelta = {m_PrefWidth + 34.0F, height + 34.0F};
}

void ActivityTipPanel::Hide() {
  QV_HOOK(this);
  object().setActive(false);
  m_Shown = false;
}

}  // namespace Quorvel
