/*
 * Drives the continuous sign-in dialog from opening to claimed rewards. OnOpen shows a page at
 * once and asks for the player's status; the base information follows from the cache or the
 * server, and Init then hands both to the two pages. The pages report taps through callbacks set
 * in OnInit, and a successful answer changes the held status locally before Init draws it again.
 * Request callbacks compare the opening number they captured with the current one, so an answer
 * meant for an earlier opening changes nothing.
 */
#include "activities/ContinuousSigninForm.h"

#include "activities/CheckInViewKit.h"
#include "helpers/FileHelper.h"
#include "net/ContinuousSigninWebRequests.h"
#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "proto/SignRules.h"
#include "services/CommonRewardsForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/AccountEntries.h"
#include "story/ChatUtility.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Quorvel {

using platform::scene::SceneObject;

namespace {

constexpr const char* kCacheName = "continuous_sign_in_cache";
// The goods id used both to see whether the bag holds a make-up card and to take one away after a
// make-up paid by card; the two uses have to agree.
constexpr int kMakeUpCard = 20001;
// The horizontal step between the two pages, used by ShowPage only when there is no pager.
constexpr float kPageWidth = 702.0F;

std::vector<RewardItemParams*> ParamsOf(const std::vector<Proto::Reward>& rewards) {
  std::vector<RewardItemParams*> list;
  for (const Proto::Reward& reward : rewards) list.push_back(RewardItemParams::Create(reward.reward_type(), reward.count()));
  return list;
}

// Gives nothing when the text is not a date, which lets Init tell an unreadable date from a real
// timestamp.
std::optional<std::int64_t> TimestampOf(const std::string& text) {
  const std::optional<DateTime> time = TimeUtility::ParseDateTime(text);
  if (!time) return std::nullopt;
  return TimeUtility::GetTimestamp(*time);
}

void Toast(const char* key) { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetText(key)); }

}  // namespace

void ContinuousSigninForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ContinuousSigninForm>(TypeName);
}

std::optional<int> ContinuousSigninForm::Open(ContinuousSigninPage page) {
  QV_HOOK(page);
  // The page travels as user data of exactly the ContinuousSigninPage type; OnOpen casts to that
  // type, and passing a plain int would end up on the 7-day page.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ContinuousSigninForm, platform::UserData(page));
}

std::string ContinuousSigninForm::CachePath() {
  QV_HOOK();
  return ChatUtility::GetTableIndexPersistentPath(kCacheName);
}

// Finds the parts and wires them once. Parts missing from the layout leave their member null,
// which is why later code tests the pages, pager and tip before using them.
void ContinuousSigninForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  SceneObject& root = object();
  ContinuousSigninPageBase::Callbacks callbacks;
  // The pages get a refresh callback that does nothing, since this form redraws them itself
  // through Init.
  callbacks.refresh = [] {};
  callbacks.tip = [this](const std::string& key) { OnQuestionClick(key); };
  callbacks.stageClaim = [this](int day, int index) { OnStageRewardClick(day, index); };
  callbacks.makeUp = [this] { OnSupplementClick(); };
  callbacks.sign = [this] { OnSignClick(); };
  if (SceneObject* page = root.find("Panel/Pages/Content/AllDaysPage")) {
    m_AllDaysPage = &page->getOrAddComponent<ContinuousSigninAllDaysPage>();
    m_AllDaysPage->SetCallBack(callbacks);
    // The tap handler can use m_AllDaysPage without a test because it is only attached inside the
    // block that has just set it.
    checkin::OnTap(*page, "MainButton", [this] { m_AllDaysPage->OnRecoverClick(); });
    checkin::OnTap(*page, "Question", [this] { m_AllDaysPage->OnQuestionBtnClick(); });
  }
  if (SceneObject* page = root.find("Panel/Pages/Content/SevenDaysPage")) {
    m_SevenDaysPage = &page->getOrAddComponent<ContinuousSigninSevenDaysPage>();
    m_SevenDaysPage->SetCallBack(callbacks);
    checkin::OnTap(*page, "MainButton", [this] { m_SevenDaysPage->OnClaimClick(); });
    checkin::OnTap(*page, "Question", [this] { m_SevenDaysPage->OnQuestionBtnClick(); });
  }
  SceneObject* pages = root.find("Panel/Pages");
  SceneObject* pagesContent = root.find("Panel/Pages/Content");
  if (pages != nullptr && pagesContent != nullptr) {
    m_Pager = &pages->getOrAddComponent<CenterOnChildScrollRect>();
    m_Pager->content.set(pagesContent);
    m_Pager->vertical = false;
    m_Pager->m_Inertia = false;
    // A short swipe past a seventh of a page turns it.
    m_Pager->SetDragForce(100);
  }
  if (SceneObject* tip = root.find("Tip")) {
    m_Tip = &tip->getOrAddComponent<ActivityTipPanel>();
    tip->setActive(false);
  }
  checkin::OnTap(root, "Panel/Tabs/AllDays", [this] { OpenAllDaysBtnClick(); });
  checkin::OnTap(root, "Panel/Tabs/SevenDays", [this] { OpenSevenDaysBtnClick(); });
  checkin::OnTap(root, "Panel/Close", [this] { Close(); });
  m_BaseStatusSavePath = CachePath();
}

void ContinuousSigninForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  // Raised on opening and again on closing, so a request begun before either one holds an old
  // number and its answer is dropped.
  ++m_Opening;
  const auto* page = std::any_cast<ContinuousSigninPage>(&userData);
  // No page counts as shown yet. With -1, the first page change is not taken for a repeat in
  // OnCenter, nor recorded as a move from the other tab.
  m_CurrentShowIndex = -1;
  if (m_Pager != nullptr) m_Pager->onCenter = [this](int index) { OnCenter(index); };
  // The cast gives null when the user data is missing or of another type, and the 7-day page is
  // then the default. The page opens before the data is there; Init fills it later.
  if (page != nullptr && *page == ContinuousSigninPage::AllDays) OpenAllDaysPage(true);
  else OpenSevenDaysPage(true);
  RequestStatus();
}

void ContinuousSigninForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  ++m_Opening;
  // Dropping both answers makes the handlers that test them return early until the next opening
  // has loaded them again.
  m_ScSignActivityBaseInfo.reset();
  m_ScSignUserStatus.reset();
  if (m_Tip != nullptr) m_Tip->Hide();
  DialogForm::OnClose(isShutdown, userData);
}

// Chooses between two endings. An answer whose message says the activity was not found shows a
// toast and closes the form; any other failure opens the retry dialog, whose first action here
// closes the form, where SendSign uses it to send again.
void ContinuousSigninForm::OnLoadFailed(bool hasResponse, const std::string& message) {
  QV_HOOK(this, hasResponse, message);
  if (hasResponse && message.find("sign activity not found") != std::string::npos) {
    Toast("ContinuousSigninForm.ActiveUnStartTip");
    Close();
    return;
  }
  UIExtension::OpenRetryDialog(RestartResult::NetworkError, [this] { if (!IsClosed()) Close(); }, nullptr);
}

void ContinuousSigninForm::RequestStatus() {
  QV_HOOK(this);
  // Copied by value into the callback; reading the member there instead would compare it with
  // itself and let late answers through.
  const int opening = m_Opening;
  WebRequestHelper::Create<ContinuousSigninUserStatusWebRequest>()->AddWebRequest(
      [this, opening](bool success, const std::shared_ptr<Proto::SCSignUserStatus>& answer, const std::string&) {
        if (opening != m_Opening || IsClosed()) return;
        if (!success || answer == nullptr || !resultOk(*answer)) {
          // Whether an answer object exists tells OnLoadFailed if there is a server message to
          // look at, so a refusal and a lost connection can be told apart.
          OnLoadFailed(answer != nullptr, answer != nullptr ? answer->common().message() : std::string());
          return;
        }
        m_ScSignUserStatus = answer;
        CheckAndGetBaseUserStatus();
      });
}

// Runs after the status has arrived because the cached copy is checked against it with
// IsBaseInfoCurrent. The cache is used only if it can be read, is not empty, decodes and is
// current; failing any of these, the file is deleted and the server is asked.
void ContinuousSigninForm::CheckAndGetBaseUserStatus() {
  QV_HOOK(this);
  if (FileHelper::GetFileLength(m_BaseStatusSavePath) >= 0) {
    const std::optional<Bytes> bytes = FileHelper::SafeReadAllBytes(m_BaseStatusSavePath);
    auto cached = std::make_shared<Proto::SCSignActivityBaseInfo>();
    const bool decoded = bytes && !bytes->empty() && MyWebRequestComponent::DeSerializeProto(*cached, *bytes);
    if (decoded && m_ScSignUserStatus && IsBaseInfoCurrent(*cached, *m_ScSignUserStatus)) {
      m_ScSignActivityBaseInfo = cached;
      Init();
      return;
    }
    // Stale or unreadable: fetched again.
    FileHelper::SafeDeleteFile(m_BaseStatusSavePath);
  }
  RequestBaseInfo();
}

void ContinuousSigninForm::RequestBaseInfo() {
  QV_HOOK(this);
  const int opening = m_Opening;
  // The pointer is kept so the callback can read the raw body from the request, as the answer it
  // receives is already decoded.
  auto* request = WebRequestHelper::Create<ContinuousSigninBaseWebRequest>();
  request->AddWebRequest(
      [this, opening, request](bool success, const std::shared_ptr<Proto::SCSignActivityBaseInfo>& answer, const std::string&) {
        if (opening != m_Opening || IsClosed()) return;
        if (!success || answer == nullptr || !resultOk(*answer)) {
          OnLoadFailed(answer != nullptr, answer != nullptr ? answer->common().message() : std::string());
          return;
        }
        m_ScSignActivityBaseInfo = answer;
        // The body exactly as it came (still encrypted), replaced whole.
        if (const std::optional<Bytes>& raw = request->GetOriginBytes(); raw && !raw->empty()) {
          // Written beside the cache file and then renamed over it, so a write that stops halfway
          // does not leave a partial file under the name the next opening reads. If either step
          // fails, the temporary file is removed and the form carries on with the answer in
          // memory.
          const std::string temp = m_BaseStatusSavePath + ".tmp";
          if (!FileHelper::SafeWriteAllBytes(temp, *raw) || !FileHelper::SafeRenameFile(temp, m_BaseStatusSavePath)) {
            FileHelper::SafeDeleteFile(temp);
            platform::log::warning("The sign-in base information could not be cached.");
          }
        }
        Init();
      });
}

// Redraws both pages from the held data. It is called after loading and again after each sign,
// make-up or stage claim, so it has to bear being repeated; it does nothing until both answers are
// there.
void ContinuousSigninForm::Init() {
  QV_HOOK(this);
  if (!m_ScSignActivityBaseInfo || !m_ScSignUserStatus) return;
  const auto start = TimestampOf(m_ScSignActivityBaseInfo->start_time());
  const auto end = TimestampOf(m_ScSignActivityBaseInfo->sign_end_time());
  // If either date cannot be read, the total is 0 and the pages still get their data.
  const int total = start && end ? static_cast<int>(SignCalendarDayCount(*start, *end)) : 0;
  if (m_AllDaysPage != nullptr) m_AllDaysPage->SetData(*m_ScSignActivityBaseInfo, *m_ScSignUserStatus, total);
  if (m_SevenDaysPage != nullptr) m_SevenDaysPage->SetData(*m_ScSignActivityBaseInfo, *m_ScSignUserStatus, total);
  const std::int64_t now = TimeUtility::GetServerTimestamp();
  // Both comparisons are strict: a server time equal to the start or the end counts as inside the
  // activity and shows no toast.
  if (end && now > *end) Toast("ContinuousSigninForm.ActiveOverTip");
  else if (start && now < *start) Toast("ContinuousSigninForm.ActiveUnStartTip");
}

void ContinuousSigninForm::UpdateAllSignDaysData(Proto::SCSignUserStatus& status) {
  QV_HOOK(status);
  // Looks only at days before today. With today as 5 it checks days 1 to 4, and one unsigned day
  // leaves the flag as it was; with today as 1 the loop does not run and the flag is cleared.
  for (int d = 1; d < status.today_number() && d <= kSignCalendarDays; ++d)
    if (!IsDaySigned(status.sign_status(), d)) return;
  status.set_is_supplement_sign(false);
}

// Opens the rewards dialog before anything is sent. The sign request goes out from that dialog's
// callback, which also reports the seconds of video watched. A day without a reward entry opens
// the dialog with an empty list.
void ContinuousSigninForm::OnSignClick() {
  QV_HOOK(this);
  if (!m_ScSignActivityBaseInfo || !m_ScSignUserStatus) return;
  const Proto::DestSignReward* bundle = FindDailySignReward(*m_ScSignActivityBaseInfo, m_ScSignUserStatus->today_number());
  const std::vector<Proto::Reward> rewards = bundle != nullptr ? GetRewardList(*bundle) : std::vector<Proto::Reward>{};
  CommonRewardsParams* params =
      CommonRewardsParams::CreateWithExRewardButton(ParamsOf(rewards), [this](float seconds) { OnWatchAdsSignCallback(seconds); });
  params->CanWatchAds = m_ScSignActivityBaseInfo->sign_ad();
  CommonRewardsForm::OpenForm(params);
  StatisticsSDKManager::Instance()->ActiveClickStatistic(ActivityId, "activity_sign_7days", "claim", false);
}

void ContinuousSigninForm::OnWatchAdsSignCallback(float seconds) {
  QV_HOOK(this, seconds);
  // The fraction is cut off, so 15.8 seconds are kept as 15. Zero or less becomes 0, which
  // SendSign treats as no video.
  m_TempWatchAdsTime = seconds > 0.0F ? static_cast<int>(seconds) : 0;
  SendSign();
}

// Sends today's sign and, once it is accepted, applies the same change locally. The watched time
// stays in its member, so a retry after a lost connection sends it again without going back
// through the rewards dialog.
void ContinuousSigninForm::SendSign() {
  QV_HOOK(this);
  const int opening = m_Opening;
  Proto::CSUserSign request;
  FillUserSign(request, m_TempWatchAdsTime);
  WebRequestHelper::Create<ContinuousSigninUserSignWebRequest>()->Request(
      [this, opening](bool success, const std::shared_ptr<Proto::SCCommonResponse>& answer, const std::string&) {
        if (opening != m_Opening || IsClosed()) return;
        if (!success && answer == nullptr) {
          UIExtension::OpenRetryDialog(RestartResult::NetworkError, [this] { if (!IsClosed()) SendSign(); }, [] {});
          return;
        }
        // An answer that came but was refused ends here without a dialog, leaving the status,
        // balances and saved day untouched.
        if (answer == nullptr || !resultOk(*answer) || !m_ScSignUserStatus || !m_ScSignActivityBaseInfo) return;
        // Looked up before ApplyDailySign touches the status, so the rewards belong to the day
        // number that was signed. The pointer leads into the base information, which that call is
        // not given.
        const Proto::DestSignReward* bundle = FindDailySignReward(*m_ScSignActivityBaseInfo, m_ScSignUserStatus->today_number());
        ApplyDailySign(*m_ScSignUserStatus);
        if (bundle != nullptr) {
          // A watched video doubles each reward: a count of 50 is added as 100, and as 50 without
          // a video.
          const int multiple = m_TempWatchAdsTime > 0 ? 2 : 1;
          for (const Proto::Reward& reward : GetRewardList(*bundle)) {
            const int count = ScaledRewardCount(reward.count(), multiple);
            if (count < 1) continue;
            if (GoodsExtension::IsCoinType(reward.reward_type())) {
              if (PlayerComponent* player = GameEntry::Player()) player->BagInfoData().Add(reward.reward_type(), count);
            } else if (GoodsExtension::IsGoodsType(reward.reward_type())) {
              if (BagComponent* bag = GameEntry::Bag()) bag->AddBagItemByPropId(reward.reward_type(), count);
            }
          }
        }
        // Has to follow ApplyDailySign, so that today's sign counts towards the stages before Init
        // draws them.
        UpdateStageData();
        // The day is marked only once the sign went through.
        if (PlayerComponent* player = GameEntry::Player())
          player->SetInt(DayNumKey, checkin::DayOfYear(TimeUtility::GetServerTime()));
        Init();
      },
      request.consume(), request.is_ad());
}

void ContinuousSigninForm::UpdateStageData() {
  QV_HOOK(this);
  if (m_ScSignUserStatus) UpdateSignStageStates(*m_ScSignUserStatus);
}

int ContinuousSigninForm::ScaledRewardCount(int count, int multiple) {
  QV_HOOK(count, multiple);
  if (count < 1 || multiple < 1) return 0;
  // Multiplied in 64 bits so the product cannot overflow before it is capped: 1500000000 times 2
  // is 3000000000, which is returned as 2147483647.
  const std::int64_t scaled = static_cast<std::int64_t>(count) * multiple;
  return static_cast<int>(std::min<std::int64_t>(scaled, std::numeric_limits<std::int32_t>::max()));
}

void ContinuousSigninForm::OnSupplementClick() {
  QV_HOOK(this);
  BagComponent* bag = GameEntry::Bag();
  PlayerComponent* player = GameEntry::Player();
  const bool hasCard = bag != nullptr && bag->GoodsTypeEnable(kMakeUpCard);
  const bool diamondUsed = m_ScSignUserStatus && m_ScSignUserStatus->is_diamond_supplement_sign();
  const bool enoughDiamonds = player != nullptr && player->BagInfoData().Check(1002, 10);
  // One of three things is enough to ask the server: a card in the bag, a status that already has
  // the diamond make-up flag set, or 10 of goods 1002. Otherwise the store opens. The click is
  // recorded in both cases.
  if (hasCard || diamondUsed || enoughDiamonds) {
    const int opening = m_Opening;
    WebRequestHelper::Create<ContinuousSigninUserSupplementSignWebRequest>()->AddWebRequest(
        [this, opening](bool success, const std::shared_ptr<Proto::SCUserSupplementSign>& answer, const std::string&) {
          if (opening != m_Opening || IsClosed()) return;
          if (!success && answer == nullptr) {
            UIExtension::OpenRetryDialog(RestartResult::NetworkError, [this] { if (!IsClosed()) OnSupplementClick(); }, [] {});
            return;
          }
          if (answer == nullptr || !resultOk(*answer) || !m_ScSignUserStatus || !m_ScSignActivityBaseInfo) return;
          // Found from the status as it was before ApplyMakeUp, which runs later in the dialog's
          // callback; the rewards shown depend on this day.
          const std::optional<int> day = FindMakeUpDay(m_ScSignUserStatus->sign_status(), m_ScSignUserStatus->today_number());
          if (!day) return;
          const Proto::DestSignReward* bundle = FindDailySignReward(*m_ScSignActivityBaseInfo, *day);
          const std::vector<Proto::Reward> rewards = bundle != nullptr ? GetRewardList(*bundle) : std::vector<Proto::Reward>{};
          // Copied so that the dialog's callback, which runs after this one has returned, still
          // has the payment details.
          const Proto::SCUserSupplementSign paid = *answer;
          CommonRewardsForm::OpenForm(CommonRewardsParams::Create(
              ParamsOf(rewards),
              [this, opening, paid] {
                if (opening != m_Opening || !m_ScSignUserStatus) return;
                // The order matters: the made-up day is entered first, then the stages are counted
                // with it, then the check whether a missed day remains, and Init draws the result
                // last.
                ApplyMakeUp(*m_ScSignUserStatus, paid);
                UpdateStageData();
                UpdateAllSignDaysData(*m_ScSignUserStatus);
                // What is taken away follows the answer, not the test made before sending: the
                // diamond amount comes from depletion_amount, while a card payment removes the
                // make-up card.
                if (paid.assets_code() == Proto::DIAMOND) {
                  if (PlayerComponent* p = GameEntry::Player()) p->BagInfoData().Reduce(1002, paid.depletion_amount());
                } else if (paid.assets_code() == Proto::SUPPLEMENT_SIGN_CARD) {  // Assets.SupplementSignCard
                  if (BagComponent* b = GameEntry::Bag()) b->ReduceBagItemByGoodsType(kMakeUpCard);
                }
                Init();
              },
              true));
        });
  } else {
    AccountEntries::OpenStore(StoreFormParams(StoreType::Diamond, "monthly_reward"));
    StatisticsSDKManager::Instance()->BalanceNotEnough("activity_sign_all_recover");
  }
  StatisticsSDKManager::Instance()->ActiveClickStatistic(ActivityId, "activity_sign_all", "recover", false);
}

// Here day is the stage's day number, which is sent and matched against the base information, and
// index is its place in the status's stage list. They are not interchangeable.
void ContinuousSigninForm::OnStageRewardClick(int day, int index) {
  QV_HOOK(this, day, index);
  m_TempDay = day;
  m_TempDayIndex = index;
  const int opening = m_Opening;
  WebRequestHelper::Create<ContinuousSigninReceiveStageRewardWebRequest>()->Request(
      [this, opening, day, index](bool success, const std::shared_ptr<Proto::SCCommonResponse>& answer, const std::string&) {
        if (opening != m_Opening || IsClosed()) return;
        if (!success && answer == nullptr) {
          UIExtension::OpenRetryDialog(RestartResult::NetworkError, [this, day, index] { if (!IsClosed()) OnStageRewardClick(day, index); },
                                       [this] { if (!IsClosed()) Close(); });
          return;
        }
        if (answer == nullptr || !resultOk(*answer) || !m_ScSignActivityBaseInfo) return;
        for (const Proto::DestSignStageReward& stage : m_ScSignActivityBaseInfo->stage_reward()) {
          if (stage.day() != m_TempDay) continue;
          CommonRewardsForm::OpenForm(CommonRewardsParams::Create(
              ParamsOf(GetRewardList(stage.reward())),
              [this, opening] {
                if (opening != m_Opening || !m_ScSignUserStatus) return;
                // The index comes from the page, so it is checked against the list before the
                // entry is marked as received.
                if (m_TempDayIndex >= 0 && m_TempDayIndex < m_ScSignUserStatus->stage_status_size())
                  m_ScSignUserStatus->mutable_stage_status(m_TempDayIndex)->set_status_code(Proto::RECEIVED);
                Init();
              },
              true));
          break;
        }
      },
      day);
  // Only these four stages have a click name; a stage on another day is still requested but not
  // recorded. The record is made when the request is sent, without waiting for its answer.
  const char* click = day == 7    ? "get_day7_reward"
                      : day == 14 ? "get_day14_reward"
                      : day == 21 ? "get_day21_reward"
                      : day == 28 ? "get_day28_reward"
                                  : nullptr;
  if (click != nullptr)
    StatisticsSDKManager::Instance()->ActiveClickStatistic(
        ActivityId, m_CurrentShowIndex == 0 ? "activity_sign_all" : "activity_sign_7days", click, false);
}

void ContinuousSigninForm::OnQuestionClick(const std::string& key) {
  QV_HOOK(this, key);
  if (m_Tip != nullptr) m_Tip->Show(key);
}

void ContinuousSigninForm::ShowPage(int index, bool immediately) {
  QV_HOOK(this, index, immediately);
  if (m_Pager != nullptr) {
    // The pager may not have started yet (the first opening): it finds its cells now.
    m_Pager->Setup();
    m_Pager->MoveToIndex(index, immediately);
    return;
  }
  // Without a pager the content is moved directly: index 0 puts it at 0 and index 1 at -702.
  if (SceneObject* content = object().find("Panel/Pages/Content")) content->rect().anchoredPosition.x = -kPageWidth * static_cast<float>(index);
}

void ContinuousSigninForm::OnCenter(int index) {
  QV_HOOK(this, index);
  // The open methods set the current index before moving the pager, so when it settles on that
  // page this test ends the call instead of opening the page again.
  if (index == m_CurrentShowIndex) return;
  if (index == static_cast<int>(ContinuousSigninPage::SevenDays)) OpenSevenDaysBtnClick();
  else if (index == static_cast<int>(ContinuousSigninPage::AllDays)) OpenAllDaysPage(false);
}

void ContinuousSigninForm::MarkTabs(int index) {
  QV_HOOK(this, index);
  SceneObject& root = object();
  // The order has to match the page indexes, as index 0 is the all-days page and 1 the 7-day page.
  const char* tabs[2] = {"Panel/Tabs/AllDays", "Panel/Tabs/SevenDays"};
  for (int i = 0; i < 2; ++i) {
    const bool selected = i == index;
    SceneObject* tab = root.find(tabs[i]);
    if (tab == nullptr) continue;
    checkin::ImageColor(*tab, "", selected ? platform::scene::Color::white() : m_UnSelectColor);
    checkin::TextColor(*tab, "Text", selected ? platform::scene::Color::black() : platform::scene::Color::white());
    checkin::Show(*tab, "Mark", selected);
    // Moving the unselected tab to the front of the sibling order leaves the selected one after
    // it.
    if (!selected) tab->setAsFirstSibling();
  }
}

void ContinuousSigninForm::OpenSevenDaysPage(bool immediately) {
  QV_HOOK(this, immediately);
  m_CurrentShowIndex = static_cast<int>(ContinuousSigninPage::SevenDays);
  ShowPage(m_CurrentShowIndex, immediately);
  MarkTabs(m_CurrentShowIndex);
  // The view number is separate from the page index: 0 stands for the 7-day page here and 1 for
  // the all-days page below.
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::ContinuousSigninForm), 0, "");
}

void ContinuousSigninForm::OpenAllDaysPage(bool immediately) {
  QV_HOOK(this, immediately);
  m_CurrentShowIndex = static_cast<int>(ContinuousSigninPage::AllDays);
  ShowPage(m_CurrentShowIndex, immediately);
  MarkTabs(m_CurrentShowIndex);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::ContinuousSigninForm), 1, "");
}

void ContinuousSigninForm::OpenSevenDaysBtnClick() {
  QV_HOOK(this);
  // Tested before OpenSevenDaysPage overwrites the index, so the click is recorded only when the
  // player comes from the all-days page; tapping the tab already open records no click.
  if (m_CurrentShowIndex == 0) StatisticsSDKManager::Instance()->ActiveClickStatistic(ActivityId, "activity_sign_all", "7days", false);
  OpenSevenDaysPage(false);
}

void ContinuousSigninForm::OpenAllDaysBtnClick() {
  QV_HOOK(this);
  if (m_CurrentShowIndex == 1) StatisticsSDKManager::Instance()->ActiveClickStatistic(ActivityId, "activity_sign_7days", "all", false);
  OpenAllDaysPage(false);
}

}  // namespace Quorvel
