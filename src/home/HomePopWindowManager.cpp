/*
 * Decides which pop-up the home screen brings up next and turns links into pages. Init builds a
 * fixed queue of five items; CheckPopWindow walks it in rounds, asks each whether it fits the
 * place the player is in and may show, and stops at the first that does. An item's check opens its
 * window itself, so asking is not free of effects. Push messages and dynamic links share the
 * queue: the first go through JumpPageByUrl, whose web links go on to WebRoute, the second through
 * OpenReceivedDynamicLink.
 */
#include "home/HomePopWindowManager.h"

#include "home/HomeServices.h"
#include "home/IHomeProcedure.h"
#include "home/MainForm.h"
#include "player/PlayerComponent.h"
#include "services/FirebaseSdkManager.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/StartupServices.h"
#include "ui/DialogForms.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/WebUtility.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Config.h"
#include "platform/framework/Procedure.h"
#include "platform/patch/PatchHook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <optional>

namespace Quorvel {
namespace {

constexpr int kDayTask = 1;

std::function<float()>& timeSource() {
  static std::function<float()> source;
  return source;
}

std::function<int()>& placeSource() {
  static std::function<int()> source;
  return source;
}

// A decimal integer filling the whole text, or none.
std::optional<long long> parseInteger(std::string_view text) {
  long long value = 0;
  if (text.empty()) return std::nullopt;
  // from_chars takes a leading minus but no plus and no blanks, and reports overflow as an error.
  // It stops at the first other character, so "12a" parses as 12 with text left over, which the
  // end test refuses.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> queryValue(const QueryParameters& query, std::string_view key) {
  for (const auto& [name, value] : query)
    if (name == key) return value;
  return std::nullopt;
}

// Day of the year, 1 for 1 January.
int dayOfYear(const DateTime& time) {
  using namespace std::chrono;
  const year_month_day date = time.Date();
  const sys_days first = year_month_day{date.year(), January, day{1}};
  // 1 February is 31 days after 1 January, so it gives 32.
  return static_cast<int>((sys_days{date} - first).count()) + 1;
}

const Proto::SCGetTaskInfo* taskData() {
  return StartupServices::LastTaskData().get();
}

// A stage of the day-task groups with this claim status exists.
bool anyDayTaskStage(const std::function<bool(int)>& status) {
  const Proto::SCGetTaskInfo* data = taskData();
  if (data == nullptr) return false;
  for (const auto& task : data->task_info()) {
    if (task.task_type() != kDayTask) continue;
    for (const auto& group : task.groups())
      for (const auto& stage : group.stage_list())
        if (status(stage.claim_status())) return true;
  }
  return false;
}

bool checkCanClaimDayTask() {
  return anyDayTaskStage([](int status) { return status == 1; });
}

bool checkClaimAllDayTask() {
  // Holds when no day-task stage has a status other than 2: stages 2 and 2 give true, 2 and 1 give
  // false. Without task data, or with no day-task stage in it, the answer is true as well.
  return taskData() == nullptr || !anyDayTaskStage([](int status) { return status != 2; });
}

void logLinkError(const std::string& url) {
  platform::log::error("Link format error  link:" + url);
}

// The link's query, or none (logged) when the link is not an absolute address.
std::optional<QueryParameters> linkQuery(const std::string& url) {
  std::optional<QueryParameters> query = WebUtility::ParseQueryString(url);
  if (!query) logLinkError(url);
  return query;
}

// The named parameter of a link; none (logged) when it is missing or empty.
std::optional<std::string> linkParameter(const std::string& url, std::string_view key) {
  const std::optional<QueryParameters> query = linkQuery(url);
  if (!query) return std::nullopt;
  std::optional<std::string> value = queryValue(*query, key);
  if (!value || value->empty()) {
    logLinkError(url);
    return std::nullopt;
  }
  return value;
}

// The host of an absolute address ("scheme://host[:port]/..."), lower-cased; empty when none.
std::string hostOf(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  // The path, query and fragment go first, so an @ or a colon in them is not taken for part of the
  // host. The user part goes next, before the port is looked for, as it may have a colon of its
  // own.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // A bracketed IPv6 host has colons inside, so it is left whole, with its port if there is one.
  // Otherwise "Host:8080" ends as "host".
  if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos && rest.find(']') == std::string_view::npos)
    rest = rest.substr(0, colon);
  std::string host(rest);
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

bool isWebAddress(std::string_view url) {
  std::string lower(url.substr(0, 8));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (lower.starts_with("http://") || lower.starts_with("https://")) && !hostOf(url).empty();
}

// The names of the envelope's enumerations as the web pages read them; a value without a name
// is written as its number.
std::string mchName(int value) {
  switch (value) {
    case 0: return "Ios";
    case 1: return "Android";
    case 2: return "Pc";
    case 10: return "Unknown";
    default: return std::to_string(value);
  }
}

std::string i18nName(int value) {
  static constexpr const char* kNames[] = {"En", "Zh", "Ptbr", "Es", "Ru", "De", "Fr",
                                           "Pt", "It", "Ja", "Ko", "Pl", "Tr"};
  return value >= 0 && value < 13 ? kNames[value] : std::to_string(value);
}

std::string channelName(int value) {
  switch (value) {
    case 0: return "GooglePlay";
    case 1: return "Appstore";
    case 2: return "Other";
    default: return std::to_string(value);
  }
}

// The hosts of the application's own web pages: the configuration's "OwnWebHosts", a
// comma-separated list.
std::vector<std::string> ownWebHosts() {
  std::vector<std::string> hosts;
  platform::ConfigComponent* config = GameEntry::Config();
  const std::optional<std::string> list = config != nullptr ? config->getString("OwnWebHosts") : std::nullopt;
  if (!list) return hosts;
  std::size_t start = 0;
  // " One, TWO," gives "one" and "two": blanks at both ends are cut, and the empty piece after the
  // last comma is dropped. The names are lower-cased because WebRoute compares them with the
  // result of hostOf.
  while (start <= list->size()) {
    const std::size_t comma = std::min(list->find(',', start), list->size());
    std::string host = list->substr(start, comma - start);
    while (!host.empty() && std::isspace(static_cast<unsigned char>(host.front()))) host.erase(host.begin());
    while (!host.empty() && std::isspace(static_cast<unsigned char>(host.back()))) host.pop_back();
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!host.empty()) hosts.push_back(host);
    start = comma + 1;
  }
  return hosts;
}

std::string formEscape(std::string_view text) {
  std::string out;
  static constexpr char kHex[] = "0123456789ABCDEF";
  // "a b/c" gives "a+b%2Fc", and a UTF-8 character of several bytes gets one escape for each byte.
  // The unsigned type keeps c >> 4 within 0 to 15, the range of kHex.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

// ---- the items ---------------------------------------------------------------------------------

bool HomePopWindowItemBase::CheckCanShowWindow() {
  QV_HOOK(this);
  // A limit below 1 means no limit. With m_ShowTimes 2, the third showing is refused.
  if (m_ShowTimes >= 1 && m_CurrentShowTimes >= m_ShowTimes) return false;
  const float now = HomePopWindowManager::RunningTime();
  // m_lastTime 0 stands for not shown yet. With a calm time of 30 and a showing at 100, the item
  // is refused at 120 and tested again from 130.
  if (m_lastTime > 0.0F && now - m_lastTime < m_Calmtime) return false;
  // Comes last because this call opens the window. The count and the time change only after it
  // succeeded, so a refused try uses up nothing.
  if (!OnCheckCanShowWindow()) return false;
  ++m_CurrentShowTimes;
  m_lastTime = now;
  return true;
}

bool HomePopWindow_DaliyTask::OnCheckCanShowWindow() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return false;
  // The app day turns at 05:00 local time.
  const int today = dayOfYear(TimeUtility::Now() - std::chrono::hours(5));
  if (player->GetInt("ShowDAliyTaskWindow", 0) == today) return false;
  if (taskData() == nullptr || !checkCanClaimDayTask()) return false;
  // Only a form that came up counts as shown; the day is marked when it did.
  if (!HomeServices::Current().OpenSevenDayLoginForm()) return false;
  player->SetInt("ShowDAliyTaskWindow", today);
  return true;
}

namespace {

bool dailyIdleRewardDue(const Proto::ActivityInfo& activity, const Proto::UserActivityStatus& progress) {
  if (progress.status() != 0) return false;
  const bool vip = IsVipPlayer();
  if (progress.progress_num() >= (vip ? activity.day_max_num_vip() : activity.day_max_num())) return false;
  if (progress.progress_num() <= 0) return true;
  // Parsed without exceptions: broken text gives a discarded value, which is not an object and
  // ends in false below.
  const nlohmann::json data = nlohmann::json::parse(progress.data(), nullptr, false);
  if (!data.is_object() || !data.contains("cool_time")) return false;
  const nlohmann::json& coolTime = data["cool_time"];
  // A value that is not a string is taken as its JSON text. Text without a blank in it, such as a
  // bare number, is refused before it is parsed as a time.
  const std::string text = coolTime.is_string() ? coolTime.get<std::string>() : coolTime.dump();
  if (text.find(' ') == std::string::npos) return false;
  const std::optional<DateTime> until = TimeUtility::ParseDateTime(text);
  return until && *until <= TimeUtility::GetServerTime();
}

// The test of one activity; true when it brought its pop-up up.
bool activityPopUp(const Proto::ActivityInfo& activity) {
  HomeServices& services = HomeServices::Current();
  const auto progress = [&] { return services.GetActivityProgress(activity); };
  PlayerComponent* player = GameEntry::Player();
  switch (activity.activity_id()) {
    case 10001: {
      const auto status = progress();
      if (!status || !dailyIdleRewardDue(activity, *status)) return false;
      ActivityInfoAndStatus data;
      data.ActivityInfo = activity;
      data.ActivityProgress = *status;
      return services.OpenDailyIdleRewardsForm(data);
    }
    case 10009: {
      const auto status = progress();
      if (!status || status->status() != 0) return false;
      ActivityInfoAndStatus data;
      data.ActivityInfo = activity;
      data.ActivityProgress = *status;
      return services.OpenDailyLoginRewardsForm(data);
    }
    case 10012: {
      const auto status = progress();
      if (!status || status->status() != 0 || player == nullptr) return false;
      // The stored number is a day of the year. If it is today's by server time the form stays
      // away; a stored 40 on day 41 is out of date, so it is removed and the form opens.
      if (player->HasSetting("CONTINUOUSSIGN_SIGN_DAY_NUM")) {
        const int signedDay = player->GetInt("CONTINUOUSSIGN_SIGN_DAY_NUM", 0);
        if (signedDay == dayOfYear(TimeUtility::GetServerTime())) return false;
        player->RemoveSetting("CONTINUOUSSIGN_SIGN_DAY_NUM");
      }
      return services.OpenContinuousSigninForm(ContinuousSigninPage::SevenDays);
    }
    case 10014:
      // A reward that can be claimed is claimed at once and counts as shown, whatever popup()
      // says. The form itself needs popup() of at least 1.
      if (services.ClaimDiamondCardDailyRewardAble()) {
        services.ClaimDiamondCardReward(true);
        return true;
      }
      return activity.popup() >= 1 && services.OpenDiamondCardForm();
    case 10021:
      return checkClaimAllDayTask() && services.MonthCheckInDue() && services.OpenMonthCheckInForm();
    case 10022: {
      if (!services.CanShowLimitTimeDiscountActivity() || player == nullptr) return false;
      static constexpr std::string_view kKey = "ShowLimitTimeDiscountActivity_Discover";
      // The setting keeps the end time stored when the form was last asked for. With 1000 stored,
      // the form stays away up to and including timestamp 1000 and may come from 1001. Text that
      // is no number does not hold it back.
      if (player->HasSetting(kKey)) {
        const std::optional<long long> until = parseInteger(player->GetString(kKey));
        if (until && *until >= TimeUtility::GetServerTimestamp()) return false;
      }
      player->SetString(kKey, std::to_string(services.GetLimitTimeDiscountEndTime()));
      return services.OpenLimitedTimePurchaseForm("limited_pkg_discover", 0);
    }
    default:
      return false;
  }
}

}  // namespace

bool HomePopWindow_ChackActivity::OnCheckCanShowWindow() {
  QV_HOOK(this);
  BookDataComponent* books = GameEntry::BookData();
  if (books != nullptr && (books->IsSingleBookMode() || books->IsBlackLoginMode())) return false;
  const std::vector<Proto::ActivityInfo> list = HomeServices::Current().ActivityListData();
  // mIndex is kept between calls and moves on before the test, so one activity is not tried twice
  // in a pass. If the entry at 1 brings up its form, the next call starts at 2; past the end the
  // item has nothing to show.
  while (mIndex >= 0 && mIndex < static_cast<int>(list.size())) {
    const Proto::ActivityInfo& activity = list[static_cast<std::size_t>(mIndex)];
    ++mIndex;
    // 10014 and 10022 are tested even with popup() at 0: the first may have a reward to claim, and
    // the second has its own rule for showing.
    const bool candidate = activity.activity_status() == 0 &&
                           (activity.popup() > 0 || activity.activity_id() == 10014 || activity.activity_id() == 10022);
    if (candidate && activityPopUp(activity)) return true;
  }
  return false;
}

bool HomePopWindow_DynamicLink::OnCheckCanShowWindow() {
  QV_HOOK(this);
  return HomePopWindowManager::OpenReceivedDynamicLink();
}

bool HomePopWindow_CheckPushMessage::OnCheckCanShowWindow() {
  QV_HOOK(this);
  FirebaseSdkManager* messaging = FirebaseSdkManager::Instance();
  std::shared_ptr<FirebasePushMessage> message = messaging != nullptr ? messaging->LastNotification() : nullptr;
  if (message == nullptr || !message->NotificationOpened) return false;
  const auto href = message->Data.find("href");
  if (href == message->Data.end() || href->second.empty()) return false;
  const std::string link = href->second;
  // Cleared before the jump, so one tapped message is followed once, also when its link leads
  // nowhere. A message that was not opened or has no href is left in place.
  messaging->SetLastNotification(nullptr);
  return HomePopWindowManager::Instance()->JumpPageByUrl(link);
}

bool HomePopWindow_TipLogin::OnCheckCanShowWindow() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return false;
  platform::SettingsStore& settings = player->FrameworkSettings();
  static constexpr std::string_view kKey = "Tip.NeedTipLogin";
  // The presence of the key is the request for the tip; its value is not read. It goes when the
  // player is logged in or the dialog has been opened, so one request gives one dialog.
  if (!settings.hasKey(kKey)) return false;
  if (player->IsLogin()) {
    settings.removeKey(kKey);
    return false;
  }
  DialogParams dialog;
  dialog.TitleStr = UILocalization::GetText("Dialog.NullTitle");
  dialog.MessageStr = UILocalization::GetText("HomePopWindow.TipLogin");
  dialog.Alignment = TextAnchor::MiddleCenter;
  dialog.ConfirmStr = UILocalization::GetText("Dialog.ConfirmButton");
  dialog.CancelStr = UILocalization::GetText("Dialog.CancelButton");
  dialog.OnClickConfirm = [](const platform::UserData&) { HomeServices::Current().OpenLoginForm(); };
  UIExtension::OpenDialog(GameEntry::UI(), dialog);
  settings.removeKey(kKey);
  return true;
}

// ---- the queue ---------------------------------------------------------------------------------

void HomePopWindowManager::Init() {
  QV_HOOK(this);
  // Destroys the items of an earlier Init; the member pointers set below refer to the new ones,
  // which the list owns.
  m_PopItemList.clear();
  auto daily = std::make_unique<HomePopWindow_DaliyTask>();
  auto activity = std::make_unique<HomePopWindow_ChackActivity>();
  auto link = std::make_unique<HomePopWindow_DynamicLink>();
  auto push = std::make_unique<HomePopWindow_CheckPushMessage>();
  auto tip = std::make_unique<HomePopWindow_TipLogin>();
  daily->m_Calmtime = 0.0F;
  activity->m_Calmtime = 0.0F;
  push->m_Calmtime = 0.0F;
  tip->m_Calmtime = 0.0F;
  m_DaliyTask = daily.get();
  m_Activity = activity.get();
  m_DynamicLinkItem = link.get();
  m_CheckPushMessage = push.get();
  m_TipLogin = tip.get();
  // The order here is the order of testing. The daily item has to stay at index 0, which
  // CheckPopWindow treats in its own way.
  m_PopItemList.push_back(std::move(daily));
  m_PopItemList.push_back(std::move(activity));
  m_PopItemList.push_back(std::move(link));
  m_PopItemList.push_back(std::move(push));
  m_PopItemList.push_back(std::move(tip));
  m_CurrentIndex = 0;
  m_CurrentNum = 0;
}

void HomePopWindowManager::CheckPopWindow() {
  QV_HOOK(this);
  const int count = static_cast<int>(m_PopItemList.size());
  if (count == 0) return;
  // m_CurrentNum is what is left of the round and outlives the call. If of five items the second
  // shows, 3 are left and the index is 2; the next call goes on with items 2, 3 and 4, and if none
  // shows the round ends at 0 with the index back at 0.
  if (m_CurrentNum == 0) m_CurrentNum = count;
  int places = 0;
  if (placeSource()) {
    places = placeSource()();
  } else {
    // The places are nested: the discover page needs the main form on top, and that needs the home
    // procedure, so on discover all three bits are set.
    if (IsInDiscover()) places |= HomePopWindowType::Discover;
    if (IsInMainForm()) places |= HomePopWindowType::MainForm;
    if (IsInMainMenu()) places |= HomePopWindowType::MainMenu;
  }
  if (m_CurrentNum < 1) return;
  while (true) {
    --m_CurrentNum;
    HomePopWindowItemBase& item = *m_PopItemList[static_cast<std::size_t>(m_CurrentIndex)];
    // Every place bit of the item must be set now; an item with none passes anywhere. The place is
    // tested first because CheckCanShowWindow opens the window.
    if ((item.ShowType() & places) == item.ShowType() && item.CheckCanShowWindow()) break;
    m_CurrentIndex = (m_CurrentIndex + 1) % count;
    if (m_CurrentNum < 1) return;
  }
  // The 7-day login item, once shown, is tested again first.
  if (m_CurrentIndex != 0) m_CurrentIndex = (m_CurrentIndex + 1) % count;
}

bool HomePopWindowManager::IsInMainMenu() {
  QV_HOOK();
  platform::ProcedureComponent* procedures = GameEntry::Procedure();
  if (procedures == nullptr) return false;
  return dynamic_cast<IHomeProcedure*>(procedures->CurrentProcedure()) != nullptr;
}

bool HomePopWindowManager::IsInMainForm() {
  QV_HOOK();
  Quorvel::MainForm* form = Quorvel::MainForm::Instance();
  return form != nullptr && IsInMainMenu() && form->IsTopUIForm();
}

bool HomePopWindowManager::IsInDiscover() {
  QV_HOOK();
  return IsInMainForm() && Quorvel::MainForm::Instance()->CurrentPage() == Quorvel::MainMenu::PageType::DiscoverItem;
}

float HomePopWindowManager::RunningTime() {
  QV_HOOK();
  if (timeSource()) return timeSource()();
  platform::Application* app = GameEntry::Base();
  return app != nullptr && app->hasSession() ? static_cast<float>(app->loop().time()) : 0.0F;
}

void HomePopWindowManager::SetTimeSourceForTests(std::function<float()> source) {
  QV_HOOK(source);
  timeSource() = std::move(source);
}

void HomePopWindowManager::SetPlaceSourceForTests(std::function<int()> source) {
  QV_HOOK(source);
  placeSource() = std::move(source);
}

// ---- the router --------------------------------------------------------------------------------

bool HomePopWindowManager::JumpPageByUrl(const std::string& url) {
  QV_HOOK(this, url);
  if (url.empty()) return false;
  using M = Constant::Message;
  HomeServices& services = HomeServices::Current();
  // Reads a book id from the link's query. The number is parsed as long long, so one above the int
  // range is refused and logged instead of being cut: 2147483647 passes, 2147483648 does not.
  const auto bookIdOf = [&](std::string_view key) -> std::optional<int> {
    const std::optional<std::string> value = linkParameter(url, key);
    if (!value) return std::nullopt;
    const std::optional<long long> id = parseInteger(*value);
    if (!id || *id <= 0 || *id > 2147483647) {
      logLinkError(url);
      return std::nullopt;
    }
    return static_cast<int>(*id);
  };
  // Prefixes are tried from top to bottom and the first match decides. After a false answer to the
  // push message item, the pop-up queue goes on to its next item.
  if (url.starts_with(M::NoticeLinkBookKey)) {
    const std::optional<int> bookId = bookIdOf("book_id");
    if (!bookId) return false;
    services.OpenChapterDescForm(*bookId, nullptr);
    return true;
  }
  if (url.starts_with(M::NoticeLinkInnerWebKey) || url.starts_with(M::NoticeLinkOutWebViewKey)) return WebRoute(url);
  if (url.starts_with(M::NoticeLinkBookCommentKey)) {
    const std::optional<int> bookId = bookIdOf("book_id");
    if (!bookId) return false;
    services.OpenCommentsForm(*bookId, "home_pop");
    return true;
  }
  if (url.starts_with(M::NoticeLinkLoginViewKey)) {
    PlayerComponent* player = GameEntry::Player();
    if (player != nullptr && player->IsLogin()) return false;
    services.OpenLoginForm();
    return true;
  }
  if (url.starts_with(M::NoticeLinkStoreViewKey)) {
    const std::optional<std::string> type = linkParameter(url, "store_type");
    if (!type) return false;
    services.OpenStoreForm(StoreFormParams(*type == "diamond" ? StoreType::Diamond : StoreType::Ticket, ""));
    return true;
  }
  if (url.starts_with(M::NoticeLinkActivityViewKey)) {
    // The two narrower prefixes are tested inside the general one; an activity link that fits
    // neither opens the list.
    if (url.starts_with(M::NoticeLinkActivityInviteViewKey)) {
      services.OpenInviteFriendsForm("");
    } else if (url.starts_with(M::NoticeLinkActivitySignInViewKey)) {
      services.OpenContinuousSigninForm(ContinuousSigninPage::SevenDays);
    } else {
      services.OpenForm(UIFormId::ActivityListForm, {});
    }
    return true;
  }
  if (url.starts_with(M::NoticeLinkTaskViewKey)) {
    services.OpenForm(UIFormId::TaskSearchForm, {});
    return true;
  }
  if (url.starts_with(M::NoticeVipViewKey)) {
    services.OpenSubscriptionForm(8);
    return true;
  }
  return false;
}

bool HomePopWindowManager::WebRoute(const std::string& url) {
  QV_HOOK(this, url);
  const std::optional<std::string> encoded = linkParameter(url, "url");
  if (!encoded) return false;
  // The page's address is itself a parameter of the link and comes escaped, so it is unescaped
  // before its scheme and host are read.
  std::string target = WebUtility::UnescapeString(*encoded);
  // Only web pages leave the reader: a link must not make the desktop run or open anything else.
  if (!isWebAddress(target)) {
    platform::log::error("Link format error  link:" + url + " (only http and https pages are opened)");
    return false;
  }
  const std::string host = hostOf(target);
  bool own = false;
  // The added fields include the device id and the player's token, so they go only to a host that
  // equals one in the configuration. A subdomain of a listed host does not match.
  for (const std::string& ownHost : ownWebHosts()) own = own || ownHost == host;
  if (own) target += (target.find('?') != std::string::npos ? "&" : "?") + EncodeWWWForm(GetBaseWWWForm());
  HomeServices::Current().OpenUrl(target);
  return true;
}

std::vector<std::pair<std::string, std::string>> HomePopWindowManager::GetBaseWWWForm() {
  QV_HOOK();
  std::vector<std::pair<std::string, std::string>> fields;
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return fields;
  PlayerComponent::Version& version = player->VersionData();
  fields.emplace_back("ver", version.FullLogicCodeVersion);
  fields.emplace_back("mch_id", mchName(static_cast<int>(version.ClientIdentification)));
  fields.emplace_back("device_id", version.DeviceId);
  fields.emplace_back("i18n", i18nName(player->Settings().LanguageId()));
  fields.emplace_back("channel", channelName(static_cast<int>(version.Channel)));
  fields.emplace_back("auth_id", player->ServerUserToken());
  return fields;
}

std::string HomePopWindowManager::EncodeWWWForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  QV_HOOK(fields);
  std::string out;
  // The fields ("a", "1 2") and ("b", "") give "a=1+2&b=".
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += formEscape(name) + "=" + formEscape(value);
  }
  return out;
}

bool HomePopWindowManager::OpenReceivedDynamicLink() {
  QV_HOOK();
  FirebaseSdkManager* messaging = FirebaseSdkManager::Instance();
  if (messaging == nullptr) return false;
  HomeServices& services = HomeServices::Current();
  // A book link comes before an invite. When it opens a book, the invite link is not asked for in
  // this call; when it has no usable book id, it is logged and the invite gets its turn.
  const std::string bookLink = messaging->GetReceivedDinamicLink(Constant::Message::DynamicLink_BookKey);
  if (!bookLink.empty()) {
    const std::optional<QueryParameters> query = WebUtility::ParseQueryString(bookLink);
    const std::optional<std::string> book = query ? queryValue(*query, "book") : std::nullopt;
    const std::optional<long long> bookId = book ? parseInteger(*book) : std::nullopt;
    if (bookId && *bookId > 0 && *bookId <= 2147483647) {
      services.OpenChapterDescForm(static_cast<int>(*bookId), nullptr);
      return true;
    }
    platform::log::warning("A book link without a book was dropped: " + bookLink);
  }
  const std::string inviteLink = messaging->GetReceivedDinamicLink(Constant::Message::DynamicLink_InviteKey);
  if (inviteLink.empty()) return false;
  const std::optional<QueryParameters> query = WebUtility::ParseQueryString(inviteLink);
  const std::optional<std::string> code = query ? queryValue(*query, "code") : std::nullopt;
  if (!code || code->empty()) return false;
  services.OpenInviteFriendsForm(*code);
  return true;
}

}  // namespace Quorvel
