// The event catalogue: page views and clicks, chapter packages, the reading report, ads, the
// book details view, a short balance and the opening logo. Every method adds its properties in a
// fixed order with fixed types; the service's reports are built on exactly these.
#include "services/StatisticsSDKManager.h"

#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {

// Turns a flag into text, so true is reported as the string "1" and false as "0", not as a JSON
// boolean. The click events that use it share this form; changing it would change the value type
// of their properties.
std::string YesNo(bool value) { return value ? "1" : "0"; }

}  // namespace

// ---- Clicks ----

void StatisticsSDKManager::ClickBtnStatistics(const std::string& pageModuleName, const std::string& clickName,
                                              const std::string& clickMenuName, int isSettingOpen, int bookId,
                                              int chapterId, int cardId, int activityId, int isPopup, int pos) {
  QV_HOOK(this, pageModuleName, clickName, clickMenuName, isSettingOpen, bookId, chapterId, cardId, activityId, isPopup,
          pos);
  // In the integer arguments -1 means "not given", and the property is then left out.
  // ClickBtnStatistics("bag", "use") therefore sends just page_module and click_name, while a
  // bookId of 0 is a real value and is sent.
  StatisticProperties properties;
  properties.add("page_module", pageModuleName);
  properties.add("click_name", clickName);
  if (!clickMenuName.empty()) properties.add("click_menu", clickMenuName);
  // Here the flag goes out as a boolean: 1 gives true, 0 or any other number except -1 gives
  // false, and -1 leaves the property out.
  if (isSettingOpen != -1) properties.add("is_setting_open", isSettingOpen == 1);
  if (bookId != -1) properties.add("book_id", bookId);
  // card_id is added before chapter_id although the parameters come the other way round. The order
  // of these lines is the order in the report, not the parameter order.
  if (cardId != -1) properties.add("card_id", cardId);
  if (chapterId != -1) properties.add("chapter_id", chapterId);
  if (activityId != -1) properties.add("activity_id", activityId);
  // is_popup and pos are sent as text, unlike the integer ids above, so a position of 3 is
  // reported as "3". The is_popup properties in ViewDialog are text too.
  if (isPopup != -1) properties.add("is_popup", std::to_string(isPopup));
  if (pos != -1) properties.add("pos", std::to_string(pos));
  Track("click", properties);
}

// The activity number is sent as text under activity_id, so 10009 becomes "10009".
// ClickBtnStatistics sends the same key as an integer, so a query over all clicks meets both
// types.
void StatisticsSDKManager::ActiveClickStatistic(int activityType, const std::string& pageModule,
                                                const std::string& clickName, bool isPopup) {
  QV_HOOK(this, activityType, pageModule, clickName, isPopup);
  Track("click", {{"activity_id", std::to_string(activityType)},
                  {"click_name", clickName},
                  {"page_module", pageModule},
                  {"is_popup", YesNo(isPopup)}});
}

// The flag has a key of its own, attention_type, and FollowersClickStatistic uses followers_type.
// The event name is "click" for both, so these keys tell the two reports apart.
void StatisticsSDKManager::AttentionClickStatistic(bool attentionType, const std::string& pageModule,
                                                   const std::string& clickName) {
  QV_HOOK(this, attentionType, pageModule, clickName);
  Track("click", {{"attention_type", YesNo(attentionType)}, {"click_name", clickName}, {"page_module", pageModule}});
}

void StatisticsSDKManager::FollowersClickStatistic(bool followersType, const std::string& pageModule,
                                                   const std::string& clickName) {
  QV_HOOK(this, followersType, pageModule, clickName);
  Track("click", {{"followers_type", YesNo(followersType)}, {"click_name", clickName}, {"page_module", pageModule}});
}

void StatisticsSDKManager::CCointExchangeClickStatistic(bool isVip, const std::string& pageModule,
                                                        const std::string& clickName) {
  QV_HOOK(this, isVip, pageModule, clickName);
  Track("click", {{"is_vip", YesNo(isVip)}, {"click_name", clickName}, {"page_module", pageModule}});
}

// isPopup has no default in the class declaration, so a caller with nothing to report has to pass
// -1 itself. Any other number is sent as text: 0 becomes "0" and is not dropped.
void StatisticsSDKManager::NewTaskClickStatistic(const std::string& taskName, const std::string& pageModule,
                                                 const std::string& clickName, int isPopup) {
  QV_HOOK(this, taskName, pageModule, clickName, isPopup);
  StatisticProperties properties{{"task_name", taskName}, {"click_name", clickName}, {"page_module", pageModule}};
  if (isPopup != -1) properties.add("is_popup", std::to_string(isPopup));
  Track("click", properties);
}

void StatisticsSDKManager::SelectLanguageClickStatistic(const std::string& language, const std::string& pageModule,
                                                        const std::string& clickName, int bookId, int chapterId) {
  QV_HOOK(this, language, pageModule, clickName, bookId, chapterId);
  StatisticProperties properties{{"language_type", language}, {"click_name", clickName}, {"page_module", pageModule}};
  // The ids are left out at 0 or below, because the defaults of this method are 0. In
  // ClickBtnStatistics the absent value is -1 and a 0 would be sent.
  if (bookId > 0) properties.add("book_id", bookId);
  if (chapterId > 0) properties.add("chapter_id", chapterId);
  Track("click", properties);
}

// The page, click name and activity id are fixed, and the page name is the one ViewDialog reports
// for ReadTreasureForm, so views and claims can be matched. A claim without rewards is still
// reported, with get_rewards "0".
void StatisticsSDKManager::ReadTreasureClickStatistic(bool isVip, bool rewards, const std::string& level) {
  QV_HOOK(this, isVip, rewards, level);
  Track("click", {{"get_rewards", YesNo(rewards)},
                  {"is_vip", YesNo(isVip)},
                  {"click_name", "claim"},
                  {"level", level},
                  {"activity_id", "10020"},
                  {"page_module", "reading_box"}});
}

// The page name equals the one ViewDialog sends for AchievementGetRewardForm; rename them
// together, or claims no longer match the views of that form.
void StatisticsSDKManager::ClaimAchievement(const std::string& achievementName) {
  QV_HOOK(this, achievementName);
  Track("click", {{"achievement_name", achievementName}, {"click_name", "claim"}, {"page_module", "achievement_group"}});
}

void StatisticsSDKManager::ChapterDetailPagePlayBtnClick(int bookId, int chapterId, const std::string& bookVersion) {
  QV_HOOK(this, bookId, chapterId, bookVersion);
  Track("click", {{"page_module", "bookDetail"},
                  {"click_name", "play"},
                  {"book_id", bookId},
                  {"chapter_id", chapterId},
                  {"book_version", bookVersion}});
}

void StatisticsSDKManager::ClickDiscoverBook(int bookId, int index, const std::string& pageModuleName,
                                             const std::string& clickName) {
  QV_HOOK(this, bookId, index, pageModuleName, clickName);
  // click_name is left out when empty, and it has to be added between page_module and book_id to
  // keep the order. That is why the list is built in steps. Book id and index are both sent as
  // text here.
  StatisticProperties properties{{"page_module", pageModuleName}};
  if (!clickName.empty()) properties.add("click_name", clickName);
  properties.add("book_id", std::to_string(bookId));
  properties.add("pos", std::to_string(index));
  Track("click", properties);
}

void StatisticsSDKManager::ClickMessageItem(const std::string& clickName) {
  QV_HOOK(this, clickName);
  // With an empty click name the event is still sent and carries just the page.
  StatisticProperties properties{{"page_module", "message"}};
  if (!clickName.empty()) properties.add("click_name", clickName);
  Track("click", properties);
}

// Shares the page "message" with ClickMessageItem. The fixed click name "notification" and the
// integer id mark this kind of click.
void StatisticsSDKManager::ClickMessageNotification(int notificationId) {
  QV_HOOK(this, notificationId);
  Track("click", {{"page_module", "message"}, {"click_name", "notification"}, {"notification_id", notificationId}});
}

// The switch value is passed on as the integer the caller gives; it becomes neither a boolean nor
// the "1" or "0" text that YesNo produces.
void StatisticsSDKManager::ClickEditPlayerPrivacy(int isOpen) {
  QV_HOOK(this, isOpen);
  Track("click", {{"page_module", "edit_profile"}, {"click_name", "privacy"}, {"privacy_switch", isOpen}});
}

void StatisticsSDKManager::ClickBagItem(int propId) {
  QV_HOOK(this, propId);
  // The click name is derived from the prop id, so 20001 is reported as "recover_card" with
  // prop_id 20001. An id with no case keeps the empty name, yet the click is still sent and can be
  // recognised by its prop_id. A new prop needs a case here to get a name.
  std::string clickName;
  switch (propId) {
    case 20000: clickName = "ticket_free_card"; break;
    case 20001: clickName = "recover_card"; break;
    case 20002: clickName = "premium_choice_card"; break;
    case 20003: clickName = "free_ads_for_12h"; break;
    case 20004: clickName = "draw_again"; break;
    default: break;
  }
  Track("click", {{"page_module", "bag"}, {"click_name", clickName}, {"prop_id", propId}});
}

// The click name is "use" for every prop, so prop_id alone tells which one was used.
void StatisticsSDKManager::ClickUseBagItem(int propId) {
  QV_HOOK(this, propId);
  Track("click", {{"page_module", "bag"}, {"click_name", "use"}, {"prop_id", propId}});
}

void StatisticsSDKManager::ClickProfileButton(const std::string& clickName) {
  QV_HOOK(this, clickName);
  Track("click", {{"page_module", "profile"}, {"click_name", clickName}});
}

// Shares the page "comments" with CommentsFormClick, but carries a book id where that one carries
// a position.
void StatisticsSDKManager::ClickCommentItemButton(const std::string& clickName, int bookId) {
  QV_HOOK(this, clickName, bookId);
  Track("click", {{"page_module", "comments"}, {"click_name", clickName}, {"book_id", bookId}});
}

// isRelease picks the page: true gives "last_page_chapter", false "last_page_book". ViewDialog
// uses the same two names for BookRecommendationForm, so they must change together.
// is_setting_open is an integer here but a boolean in ClickBtnStatistics.
void StatisticsSDKManager::ClickRecommendFormSubscribeButton(bool isRelease, int isOpen) {
  QV_HOOK(this, isRelease, isOpen);
  Track("click", {{"page_module", isRelease ? "last_page_chapter" : "last_page_book"},
                  {"click_name", "new_chapter"},
                  {"is_setting_open", isOpen}});
}

// There is no click_name in this report; page, position and book identify the click. pos is an
// integer here, while ClickBtnStatistics and ClickDiscoverBook send it as text.
void StatisticsSDKManager::ClickRecommendBook(bool isRelease, int pos, int bookId) {
  QV_HOOK(this, isRelease, pos, bookId);
  Track("click",
        {{"page_module", isRelease ? "last_page_chapter" : "last_page_book"}, {"pos", pos}, {"book_id", bookId}});
}

// The page name is the one ViewDialog sends for NextChapterForm, which lets button clicks be set
// against views of that form.
void StatisticsSDKManager::NextChapterFormButtonClick(const std::string& clickName, int bookId, int chapterId) {
  QV_HOOK(this, clickName, bookId, chapterId);
  Track("click", {{"page_module", "last_page_guide"},
                  {"click_name", clickName},
                  {"chapter_id", chapterId},
                  {"book_id", bookId}});
}

// The resource argument is reported under the key "position", so the parameter name does not show
// up in the data.
void StatisticsSDKManager::CommentsFormClick(const std::string& clickName, const std::string& resource) {
  QV_HOOK(this, clickName, resource);
  Track("click", {{"page_module", "comments"}, {"click_name", clickName}, {"position", resource}});
}

void StatisticsSDKManager::PayChapterCostClick(const std::string& clickName, const std::string& resource) {
  QV_HOOK(this, clickName, resource);
  Track("click", {{"page_module", "play"}, {"click_name", clickName}, {"position", resource}});
}

// ---- Views ----

void StatisticsSDKManager::ViewDialog(int uiFormId, int subValue, const std::string& subStringValue) {
  QV_HOOK(this, uiFormId, subValue, subStringValue);
  // The switch below fills this list and one Track call at the end sends it. A form without a
  // case, or a case that finds no page for its subValue, still produces a "view" event, just
  // without page_module.
  StatisticProperties p;
  // Adds to p by reference at the moment of the call, so the order of the statements in a case is
  // the order of the properties.
  const auto page = [&](const char* name) { p.add("page_module", name); };
  // The text form of subValue, for the properties that are reported as text. Cases that add
  // subValue itself report an integer, so swapping one for the other changes the type of the
  // property.
  const std::string sub = std::to_string(subValue);
  // The id is taken as one byte.
  switch (static_cast<UIFormId>(static_cast<std::uint8_t>(uiFormId))) {
    // The conversion keeps the low eight bits: 257 is read as 1 and -1 as 255. Form ids that
    // differ by 256 would land in the same case.
    case UIFormId::AboutUIForm: page("about"); break;
    case UIFormId::LoadChapterDataForm: page("readBoxLoad"); p.add("book_id", subValue); break;
    // source_page goes in before page_module, so the two statements must keep this order. It is
    // the caller's text and is empty when the argument is left at its default.
    case UIFormId::StoreForm: p.add("source_page", subStringValue); page("shops"); break;
    case UIFormId::ChapterDescForm: page("view_book_detail"); p.add("book_id", subValue); break;
    case UIFormId::EditProfileUIForm: page("edit_profile"); break;
    case UIFormId::LoginUIForm: page("login"); break;
    case UIFormId::CommentsSearchForm:
      // Just 0 and 1 name a page here. With another subValue no page is added and the view goes
      // out without one.
      if (subValue == 0) page("hot_comments");
      if (subValue == 1) page("new_comments");
      break;
    case UIFormId::DiamondExchangeForm: page("c_coin_exchange"); break;
    case UIFormId::CardLibraryUIForm: page("cards"); break;
    case UIFormId::ActivityListForm: page("events"); break;
    case UIFormId::DailyLoginRewardsForm: page("daily_login_reward"); p.add("activity_id", "10009"); break;
    case UIFormId::DailyIdleRewardsForm:
      // 0 selects the first reward page and every other value the second, so this case always has
      // a page, unlike those that test 0 and 1 separately.
      page(subValue == 0 ? "activity_daily_active_reward1" : "activity_daily_active_reward2");
      p.add("activity_id", "10001");
      break;
    case UIFormId::FortuneWheelForm:
      // A subValue other than 0 or 1 leaves the report with activity_id alone. The two cases that
      // follow behave the same way.
      if (subValue == 0) page("activity_fortune_wheel_star");
      if (subValue == 1) page("activity_fortune_wheel_diamond");
      p.add("activity_id", "10011");
      break;
    case UIFormId::InviteFriendsForm:
      if (subValue == 0) page("activity_invite_friends_invite");
      if (subValue == 1) page("activity_invite_friends_newbie");
      p.add("activity_id", "10013");
      break;
    case UIFormId::ContinuousSigninForm:
      if (subValue == 0) page("activity_sign_7days");
      if (subValue == 1) page("activity_sign_all");
      p.add("activity_id", "10012");
      break;
    case UIFormId::WheelRulesForm:
      // Uses activity id "10011" like FortuneWheelForm, so the views of the rules and records
      // count towards the same activity.
      page(subValue == 0 ? "activity_fortune_wheel_event_info" : "activity_fortune_wheel_records");
      p.add("activity_id", "10011");
      break;
    case UIFormId::PlayerProfileForm: page("others_profile"); break;
    case UIFormId::SelectProfileMyBookForm: page("favorite_more"); break;
    case UIFormId::SelectProfileAchievementForm: page("achievements_more"); break;
    case UIFormId::AchievementForm: page("achievements"); break;
    case UIFormId::AchievementGetRewardForm: page("achievement_group"); break;
    case UIFormId::SelectProfileMyCardForm: page("card_more"); break;
    case UIFormId::CardDetailForm: page("card_checking"); break;
    case UIFormId::CardTipsForm: page("card_locked"); break;
    // Here subValue is reported as time_used, an integer, the same key that LogoPlayed uses for
    // its time.
    case UIFormId::SelectCharacterForm: page("first_start"); p.add("time_used", subValue); break;
    case UIFormId::CDKEYForm: page("gift_exchange"); break;
    case UIFormId::BookRecommendationForm: page(subValue == 0 ? "last_page_chapter" : "last_page_book"); break;
    case UIFormId::DownloadFullResourceHintForm: page("chapter_big_load"); break;
    // The activity id "10014" is shared with DiamondCardDailyClaimForm below; the page name
    // separates the two.
    case UIFormId::DiamondCardForm:
      page("diamond_card");
      p.add("activity_id", "10014");
      p.add("is_popup", sub);
      break;
    case UIFormId::UnpackBoxForm: {
      static const char* const kBoxes[] = {"free_boxes", "diamond_box", "paid_boxes", "c_coin_boxes"};
      // subValue is the index into the table, so 2 gives "paid_boxes". The range check keeps an
      // index such as -1 or 4 from reading outside the four entries; such a view is sent without a
      // page. A new box goes at the end of the table, and the bound 4 has to grow with it.
      if (subValue >= 0 && subValue < 4) page(kBoxes[subValue]);
      break;
    }
    case UIFormId::DiamondCardDailyClaimForm:
      page("diamond_card_claim");
      p.add("activity_id", "10014");
      p.add("is_popup", sub);
      break;
    case UIFormId::MatureContentForm: page("attention"); break;
    case UIFormId::PrivacyPolicyForm: page("privacy_policy"); break;
    case UIFormId::ReceivedDayPassForm: page("daypass"); break;
    case UIFormId::SettingForm: page("setting_setting"); break;
    // 1 gives "daypass", the name ReceivedDayPassForm also reports, so the data cannot tell those
    // two forms apart. Any other value gives "ticket_pass".
    case UIFormId::SelectDayPassForm: page(subValue == 1 ? "daypass" : "ticket_pass"); break;
    case UIFormId::SeeAllBookListForm:
      // The list is chosen by 2 or 1; a subValue of 0 has no page name and the view is sent
      // without one.
      if (subValue == 2) page("my_book_more");
      if (subValue == 1) page("recommended_more");
      break;
    case UIFormId::BookDetailsSelectCastUIForm: page("play"); break;
    case UIFormId::SelectLanguageUIForm: page("language"); break;
    case UIFormId::ProfileFollowersUIForm: page(subValue == 0 ? "following" : "followers"); break;
    case UIFormId::SevenDayLoginActivityUIForm: page("7_days_login"); p.add("is_popup", sub); break;
    // The name is built from the number, which is why it is added directly and not through page,
    // which takes a plain C string. 0 and below give "piggy_bank", while 3 gives "piggy_bank3".
    case UIFormId::PiggyBankForm: p.add("page_module", subValue < 1 ? std::string("piggy_bank") : "piggy_bank" + sub); break;
    case UIFormId::ReadTreasureForm: page("reading_box"); break;
    case UIFormId::MonthCheckInForm:
      page("monthly_reward");
      p.add("activity_id", "10021");
      p.add("is_popup", sub);
      break;
    case UIFormId::VipDiscountTipForm: page("system_vip"); break;
    case UIFormId::NextChapterForm: page("last_page_guide"); break;
    case UIFormId::RaiseForm: page("crowdfunding"); p.add("book_id", subValue); break;
    case UIFormId::RaiseSupportConfirmForm: page("crowdfunding2"); p.add("book_id", subValue); break;
    case UIFormId::BookFinishedRecommendForm:
      page("last_page_book");
      // This case needs two values, so the position comes in subValue and the book id in
      // subStringValue. Both are sent as text, and a caller that leaves out the string reports an
      // empty book_id.
      p.add("pos", sub);
      p.add("book_id", subStringValue);
      break;
    // book_id is text here, while LoadChapterDataForm, ChapterDescForm and the crowdfunding forms
    // send it as an integer.
    case UIFormId::RecommendSeeAllBookListForm: page("see_all"); p.add("book_id", sub); break;
    case UIFormId::LimitedTimePurchaseActivityUIForm:
      // The caller supplies the page name itself in subStringValue; nothing replaces it when it is
      // empty.
      p.add("page_module", subStringValue);
      p.add("book_id", subValue);
      break;
    case UIFormId::GuideUserRatingUIForm: page("review_guide"); p.add("book_id", subValue); break;
    default: break;
  }
  Track("view", p);
}

void StatisticsSDKManager::ViewHomeWindow(int pageType, int subValue) {
  QV_HOOK(this, pageType, subValue);
  // Page types without a case, 2 among them, are still reported as a "view" but with no
  // properties.
  StatisticProperties properties;
  switch (pageType) {
    case 1: properties.add("page_module", "discover"); break;
    case 3: properties.add("page_module", "share"); break;
    case 4: properties.add("page_module", "category"); break;
    // For types 5 and 6 subValue picks the tab: 0 is the first name and any other value the
    // second. Type 6 can report "events", the same page name ViewDialog sends for
    // ActivityListForm.
    case 5: properties.add("page_module", subValue == 0 ? "messages" : "notification"); break;
    case 6: properties.add("page_module", subValue == 0 ? "new_task" : "events"); break;
    case 7: properties.add("page_module", "profile"); break;
    default: break;
  }
  Track("view", properties);
}

// The page name is sent as given, so it should not repeat a name used by ViewDialog or
// ViewHomeWindow unless the views are meant to be counted together.
void StatisticsSDKManager::ViewCustomDialog(const std::string& pageName) {
  QV_HOOK(this, pageName);
  Track("view", {{"page_module", pageName}});
}

void StatisticsSDKManager::ViewVipPage(const std::string& pageSource) {
  QV_HOOK(this, pageSource);
  // source_page is the key StoreForm uses in ViewDialog as well, but here it follows page_module.
  Track("view", {{"page_module", "become_a_vip_member"}, {"source_page", pageSource}});
}

// ---- Chapter packages ----

void StatisticsSDKManager::StartDownload(int bookId, int chapterId, const std::string& bookVersion,
                                         const std::string& chapterVersion) {
  QV_HOOK(this, bookId, chapterId, bookVersion, chapterVersion);
  // The key is spelled chapter_verison in all the package events of this section, while the
  // reading report uses chapter_version. The spelling is part of the data, so a query over both
  // kinds has to name both keys.
  Track("startChapterDownload",
        {{"book_id", bookId}, {"chapter_id", chapterId}, {"book_version", bookVersion}, {"chapter_verison", chapterVersion}});
}

// The result is an integer here and in ChapterSynchronization, but ChapterUnzip sends the same key
// as text.
void StatisticsSDKManager::RequestDownloadInformation(int bookId, int chapterId, int result,
                                                      const std::string& bookVersion, const std::string& chapterVersion) {
  QV_HOOK(this, bookId, chapterId, result, bookVersion, chapterVersion);
  Track("requestDownloadInformation", {{"book_id", bookId},
                                       {"chapter_id", chapterId},
                                       {"result", result},
                                       {"book_version", bookVersion},
                                       {"chapter_verison", chapterVersion}});
}

// The package size is 64 bits wide, so packages above 2147483647 are still reported correctly.
// ChapterDownload takes an int for the same property.
void StatisticsSDKManager::EndDownload(int bookId, int chapterId, int result, int time, std::int64_t packageSize,
                                       const std::string& bookVersion, const std::string& chapterVersion) {
  QV_HOOK(this, bookId, chapterId, result, time, packageSize, bookVersion, chapterVersion);
  Track("endChapterDownload", {{"book_id", bookId},
                               {"chapter_id", chapterId},
                               {"chapter_download_result", result},
                               {"chapter_time_download", time},
                               {"package_size", packageSize},
                               {"book_version", bookVersion},
                               {"chapter_verison", chapterVersion}});
}

// The time is the first parameter but the fourth property. It stands beside the two ids and all
// three are ints, so swapped arguments compile without an error and end up under the wrong keys.
void StatisticsSDKManager::InterruptChapterDownload(int downloadTime, int bookId, int chapterId, const std::string& type,
                                                    std::int64_t packageSize, const std::string& bookVersion,
                                                    const std::string& chapterVersion) {
  QV_HOOK(this, downloadTime, bookId, chapterId, type, packageSize, bookVersion, chapterVersion);
  Track("interruptChapterDownload", {{"book_id", bookId},
                                     {"chapter_id", chapterId},
                                     {"type", type},
                                     {"chapter_time_download", downloadTime},
                                     {"package_size", packageSize},
                                     {"book_version", bookVersion},
                                     {"chapter_verison", chapterVersion}});
}

// The time comes first both in the parameters and in the report, unlike the start, end and
// interrupt events, which begin with book_id.
void StatisticsSDKManager::RetryChapterDownload(int time, int bookId, int chapterId, const std::string& resType,
                                                const std::string& bookVersion, const std::string& chapterVersion) {
  QV_HOOK(this, time, bookId, chapterId, resType, bookVersion, chapterVersion);
  Track("retryChapterDownload", {{"chapter_time_download", time},
                                 {"book_id", bookId},
                                 {"chapter_id", chapterId},
                                 {"type", resType},
                                 {"book_version", bookVersion},
                                 {"chapter_verison", chapterVersion}});
}

void StatisticsSDKManager::ChapterSynchronization(int bookId, int chapterId, const std::string& resType, int result,
                                                  const std::string& bookVersion, const std::string& chapterVersion) {
  QV_HOOK(this, bookId, chapterId, resType, result, bookVersion, chapterVersion);
  Track("chapterSynchronization", {{"book_id", bookId},
                                   {"chapter_id", chapterId},
                                   {"type", resType},
                                   {"result", result},
                                   {"book_version", bookVersion},
                                   {"chapter_verison", chapterVersion}});
}

// Five ints stand in a row: time, result, book, chapter, size. The compiler cannot notice a wrong
// order, so check each call against this list. The result is sent as text, so 1 becomes "1",
// whereas EndDownload sends chapter_download_result as an integer.
void StatisticsSDKManager::ChapterDownload(int downloadTime, int result, int bookId, int chapterId, int packageSize,
                                           const std::string& resType, const std::string& bookVersion,
                                           const std::string& chapterVersion, const std::string& sizeType) {
  QV_HOOK(this, downloadTime, result, bookId, chapterId, packageSize, resType, bookVersion, chapterVersion, sizeType);
  Track("chapter_download", {{"chapter_time_download", downloadTime},
                             {"chapter_download_result", std::to_string(result)},
                             {"book_id", bookId},
                             {"chapter_id", chapterId},
                             {"package_size", packageSize},
                             {"type", resType},
                             {"package_size_type", sizeType},
                             {"book_version", bookVersion},
                             {"chapter_verison", chapterVersion}});
}

// Reported under the event name "chapterUncompress", which differs from the method name. The
// result is turned into text, while both ids stay integers.
void StatisticsSDKManager::ChapterUnzip(int result, int bookId, int chapterId, const std::string& resType,
                                        const std::string& bookVersion, const std::string& chapterVersion,
                                        const std::string& sizeType) {
  QV_HOOK(this, result, bookId, chapterId, resType, bookVersion, chapterVersion, sizeType);
  Track("chapterUncompress", {{"result", std::to_string(result)},
                              {"book_id", bookId},
                              {"chapter_id", chapterId},
                              {"type", resType},
                              {"package_size_type", sizeType},
                              {"book_version", bookVersion},
                              {"chapter_verison", chapterVersion}});
}

// Here the time follows the two ids, whereas ChapterDownload and InterruptChapterDownload take it
// first; a call copied from one to the other needs its arguments reordered.
void StatisticsSDKManager::DownloadFullResourceEnd(int bookId, int chapterId, int downloadTime,
                                                   const std::string& bookVersion, const std::string& chapterVersion) {
  QV_HOOK(this, bookId, chapterId, downloadTime, bookVersion, chapterVersion);
  Track("endChapterDownloadBig", {{"book_id", bookId},
                                  {"chapter_id", chapterId},
                                  {"chapter_time_download", downloadTime},
                                  {"book_version", bookVersion},
                                  {"chapter_verison", chapterVersion}});
}

// ---- The reading report ----

void StatisticsSDKManager::ReadBookStatistics(const std::string& bookId, const std::string& bookName,
                                              const std::string& chapterId, const std::string& chapterName, int chatId,
                                              const std::string& choiceId, const std::string& choiceGroupId,
                                              float choicePrice, float chapterPrice, float chapterOrder,
                                              const std::string& itemId, const std::string& bookVersion,
                                              const std::string& chapterVersion, const std::string& readType,
                                              const std::string& isVip, const std::string& isLastChapter,
                                              int totalTime, bool save) {
  QV_HOOK(this, bookId, bookName, chapterId, chapterName, chatId, choiceId, choiceGroupId, choicePrice, chapterPrice,
          chapterOrder, itemId, bookVersion, chapterVersion, readType, isVip, isLastChapter, totalTime, save);
  // The list is built once and then either stored or sent, so a saved report has the same
  // properties as one sent at once. Book and chapter ids arrive as text here, unlike the integers
  // of the package events.
  StatisticProperties p;
  p.add("book_id", bookId);
  p.add("book_name", bookName);
  p.add("chapter_id", chapterId);
  p.add("chapter_name", chapterName);
  p.add("chat_id0", chatId);
  p.add("choice_id", choiceId);
  p.add("choice_group_id", choiceGroupId);
  p.add("item_id", itemId);
  p.add("choice_price", choicePrice);
  p.add("chapter_price", chapterPrice);
  p.add("chapter_order", chapterOrder);
  p.add("book_version", bookVersion);
  p.add("chapter_version", chapterVersion);
  // An empty read type is left out, while the other texts, such as choice_id or item_id, are added
  // even when empty.
  if (!readType.empty()) p.add("read_type", readType);
  // Reading time and clock time go together: a totalTime of 0 or less leaves both out. real_time
  // is taken now, so a report that is saved and resent at the next start still carries the moment
  // it was saved.
  if (totalTime > 0) {
    p.add("time_read", totalTime);
    p.add("real_time", ServerNowMs());
  }
  p.add("is_vip", isVip);
  p.add("is_last_chapter", isLastChapter);
  // With save set nothing is tracked. The report waits in the settings store for
  // ResumeBookStatisticsSave, and because there is one key for this kind, a later save replaces
  // the earlier one.
  if (save) {
    SaveEvent(ReadContentSaveKey, p);
    return;
  }
  // A report sent directly replaces the stored one, so the stored one is removed and the removal
  // written out; otherwise the next start would resend it. Without a settings store this step is
  // skipped and the event is still tracked.
  if (platform::SettingsStore* settings = Settings(); settings != nullptr && settings->hasKey(ReadContentSaveKey)) {
    settings->removeKey(ReadContentSaveKey);
    settings->save();
  }
  Track("readContent", p);
}

// ---- Ads, book details, balance, logo ----

void StatisticsSDKManager::RewardAdsStatistic(const std::string& position, const std::string& error_type) {
  QV_HOOK(this, position, error_type);
  // Complete_ad is a boolean derived from the error text: exactly "Ad_completion", case included,
  // gives true and any other text false. Completed ads are therefore reported under this event
  // name as well, not just failures.
  Track("ad_wrong_type",
        {{"error_type", error_type}, {"position", position}, {"Complete_ad", error_type == "Ad_completion"}});
}

// Has no Complete_ad property, so a completed interstitial can be recognised just by its
// error_type text.
void StatisticsSDKManager::InterstitialAdsStatistic(const std::string& position, const std::string& error_type) {
  QV_HOOK(this, position, error_type);
  Track("interstitial_ads", {{"error_type", error_type}, {"position", position}});
}

void StatisticsSDKManager::ViewBookDetail(int bookId, const std::string& bookVersion) {
  QV_HOOK(this, bookId, bookVersion);
  Track("viewBookDetail", {{"book_id", std::to_string(bookId)}, {"book_version", bookVersion}});
}

// One event covers every kind of balance; the type text names which one was short and is sent as
// given.
void StatisticsSDKManager::BalanceNotEnough(const std::string& typeName) {
  QV_HOOK(this, typeName);
  Track("balanceNotEnough", {{"type", typeName}});
}

// The time is passed on as an integer without conversion, so its unit is whatever the caller
// measured in.
void StatisticsSDKManager::LogoPlayed(int time) {
  QV_HOOK(this, time);
  Track("logo_played", {{"time_used", time}});
}

}  // namespace Quorvel
