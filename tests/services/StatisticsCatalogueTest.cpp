// Every builder of the analytics catalogue: the event name and the exact property list, in order,
// with each value's type. The reports of the analytics service are built on exactly these.
#include "StatisticsTestWorld.h"

#include "ui/UIExtension.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Quorvel::StatisticsSDKManager;
using Quorvel::UIFormId;
using nlohmann::ordered_json;
using statistics_test::Typed;

// Calls the statistics manager's builders one by one and compares the event each call sends with a
// row of a table. A row pairs a call with the event name and the ordered list of [key, type,
// value] triples it must give. Small helpers write those triples, and the fixture's check runs the
// rows, reading the manager's sent count and latest event after each call. The rows of one test
// share one manager, so the count is taken afresh for each row. The form views keep a shorter
// table of their own that is turned into such rows, and the reading report is checked without a
// table.
struct Case {
  const char* label;
  // Gets the manager as an argument, so a row needs no capture of the fixture and can stand in a
  // plain brace list. The rows use generic lambdas, which fit this signature.
  std::function<void(StatisticsSDKManager&)> call;
  const char* event;
  // An array and not an object, because the comparison must also notice a changed order and a
  // changed type, such as the text "1" in place of the int 1.
  ordered_json properties;  // [[key, type, value], ...]
};

// Wraps the rows in one array. The JSON library turns a brace list of two-element [string, value]
// arrays into an object, but these rows have three elements, so the result stays an array of
// arrays, even with a single row.
ordered_json P(std::initializer_list<ordered_json> rows) { return ordered_json(rows); }
// T("pos", "7") gives ["pos", "text", "7"]. A number that the manager sends as text is written
// with this helper, since I("pos", 7) would differ in both the type word and the value.
ordered_json T(const char* key, const char* value) { return ordered_json::array({key, "text", value}); }
ordered_json I(const char* key, int value) { return ordered_json::array({key, "int", value}); }
// JSON compares integers by value whatever their width, so 20 as an int and 20 as a long are equal
// there. The type word in the middle is what keeps L("package_size", 20) apart from
// I("package_size", 20).
ordered_json L(const char* key, std::int64_t value) { return ordered_json::array({key, "long", value}); }
// The float is widened to a double inside the JSON value and compared exactly. The values used
// here, 0.5, 2.0 and 0.25, have exact binary forms, so no tolerance is needed.
ordered_json F(const char* key, float value) { return ordered_json::array({key, "float", value}); }
// For flags sent as real booleans. Several flags, is_popup and is_vip among them, go out as the
// text "0" or "1" and are written with T instead.
ordered_json B(const char* key, bool value) { return ordered_json::array({key, "bool", value}); }
// Stands for an event that is sent with no properties at all. It has to be an explicit empty
// array, because a default-made JSON value is null and null does not equal [].
const ordered_json kNone = ordered_json::array();

// ViewDialog is handed the form as a plain int, while the table keeps the enum so that its rows
// stay readable.
int Id(UIFormId id) { return static_cast<int>(id); }

class StatisticsCatalogueTest : public statistics_test::StatisticsWorld {
 protected:
  // Runs the rows in order on the one manager of the test. A wrong name or property list lets the
  // next rows run, but a wrong number of events ends the whole check.
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // The trace lasts for one pass of the loop and adds the row's label to its failures. Without
      // it the failures of all rows would point at the same few lines.
      SCOPED_TRACE(c.label);
      // Taken inside the loop, because the events of the earlier rows are still counted.
      const std::size_t before = stats().SentCount();
      c.call(stats());
      // Guards the two checks below: had the call sent nothing, last() would still show an earlier
      // event and the row would be judged by that. Being an ASSERT, it returns from Check at once.
      ASSERT_EQ(stats().SentCount(), before + 1) << "one event per call";
      EXPECT_EQ(last().name, c.event);
      // The whole list is compared at once, so a missing, extra, reordered or retyped property
      // fails the row.
      EXPECT_EQ(Typed(last().typed), c.properties);
    }
  }
};

// The order of the arguments is not the order of the properties. In the full ClickBtnStatistics
// call the numbers 1, 12, 3, 4, 5, 1, 7 come out as is_setting_open true, book 12, card 4, chapter
// 3, activity 5, is_popup "1" and pos "7", so the card is sent before the chapter though it is
// passed after it. ReadTreasureClickStatistic(true, false, "3") likewise sends the second flag
// first, as get_rewards "0", and then is_vip "1".
TEST_F(StatisticsCatalogueTest, ClickBuilders) {
  // What counts as left out differs from builder to builder. NewTaskClickStatistic drops is_popup
  // at -1 but sends "0" for 0, and SelectLanguageClickStatistic drops both ids when they are 0.
  // ClickDiscoverBook drops an empty name yet keeps pos "0", while ClickBagItem(20005) still sends
  // click_name as empty text. The setting flag is absent when not given, true for 1 and false for
  // 2.
  Check({
      {"every optional left out", [](auto& s) { s.ClickBtnStatistics("bag", "use"); }, "click",
       P({T("page_module", "bag"), T("click_name", "use")})},
      {"every optional given",
       [](auto& s) { s.ClickBtnStatistics("readBox", "readSetting", "music", 1, 12, 3, 4, 5, 1, 7); }, "click",
       P({T("page_module", "readBox"), T("click_name", "readSetting"), T("click_menu", "music"),
          B("is_setting_open", true), I("book_id", 12), I("card_id", 4), I("chapter_id", 3), I("activity_id", 5),
          T("is_popup", "1"), T("pos", "7")})},
      {"a setting flag of 0 or 2 is false",
       [](auto& s) { s.ClickBtnStatistics("setting_setting", "sound", {}, 2); }, "click",
       P({T("page_module", "setting_setting"), T("click_name", "sound"), B("is_setting_open", false)})},
      {"ActiveClickStatistic", [](auto& s) { s.ActiveClickStatistic(10015, "store", "watch_an_ad", false); }, "click",
       P({T("activity_id", "10015"), T("click_name", "watch_an_ad"), T("page_module", "store"), T("is_popup", "0")})},
      {"AttentionClickStatistic", [](auto& s) { s.AttentionClickStatistic(true, "attention", "yes"); }, "click",
       P({T("attention_type", "1"), T("click_name", "yes"), T("page_module", "attention")})},
      {"FollowersClickStatistic", [](auto& s) { s.FollowersClickStatistic(false, "profile", "followers"); }, "click",
       P({T("followers_type", "0"), T("click_name", "followers"), T("page_module", "profile")})},
      {"CCointExchangeClickStatistic", [](auto& s) { s.CCointExchangeClickStatistic(true, "c_coin_exchange", "ok"); },
       "click", P({T("is_vip", "1"), T("click_name", "ok"), T("page_module", "c_coin_exchange")})},
      {"NewTaskClickStatistic", [](auto& s) { s.NewTaskClickStatistic("read", "new_task", "claim", 0); }, "click",
       P({T("task_name", "read"), T("click_name", "claim"), T("page_module", "new_task"), T("is_popup", "0")})},
      {"NewTaskClickStatistic without popup", [](auto& s) { s.NewTaskClickStatistic("read", "new_task", "go", -1); },
       "click", P({T("task_name", "read"), T("click_name", "go"), T("page_module", "new_task")})},
      {"SelectLanguageClickStatistic with a book",
       [](auto& s) { s.SelectLanguageClickStatistic("english", "language", "ok", 7, 7001); }, "click",
       P({T("language_type", "english"), T("click_name", "ok"), T("page_module", "language"), I("book_id", 7),
          I("chapter_id", 7001)})},
      {"SelectLanguageClickStatistic with book 0",
       [](auto& s) { s.SelectLanguageClickStatistic("english", "language", "ok", 0, 0); }, "click",
       P({T("language_type", "english"), T("click_name", "ok"), T("page_module", "language")})},
      {"ReadTreasureClickStatistic", [](auto& s) { s.ReadTreasureClickStatistic(true, false, "3"); }, "click",
       P({T("get_rewards", "0"), T("is_vip", "1"), T("click_name", "claim"), T("level", "3"),
          T("activity_id", "10020"), T("page_module", "reading_box")})},
      {"ClaimAchievement", [](auto& s) { s.ClaimAchievement("Bookworm"); }, "click",
       P({T("achievement_name", "Bookworm"), T("click_name", "claim"), T("page_module", "achievement_group")})},
      {"ChapterDetailPagePlayBtnClick", [](auto& s) { s.ChapterDetailPagePlayBtnClick(5, 5002, "1.2"); }, "click",
       P({T("page_module", "bookDetail"), T("click_name", "play"), I("book_id", 5), I("chapter_id", 5002),
          T("book_version", "1.2")})},
      {"ClickDiscoverBook", [](auto& s) { s.ClickDiscoverBook(9, 2, "discover", "banner"); }, "click",
       P({T("page_module", "discover"), T("click_name", "banner"), T("book_id", "9"), T("pos", "2")})},
      {"ClickDiscoverBook without a name", [](auto& s) { s.ClickDiscoverBook(9, 0, "discover", ""); }, "click",
       P({T("page_module", "discover"), T("book_id", "9"), T("pos", "0")})},
      {"ClickMessageItem", [](auto& s) { s.ClickMessageItem("reply"); }, "click",
       P({T("page_module", "message"), T("click_name", "reply")})},
      {"ClickMessageItem without a name", [](auto& s) { s.ClickMessageItem(""); }, "click",
       P({T("page_module", "message")})},
      {"ClickMessageNotification", [](auto& s) { s.ClickMessageNotification(44); }, "click",
       P({T("page_module", "message"), T("click_name", "notification"), I("notification_id", 44)})},
      {"ClickEditPlayerPrivacy", [](auto& s) { s.ClickEditPlayerPrivacy(1); }, "click",
       P({T("page_module", "edit_profile"), T("click_name", "privacy"), I("privacy_switch", 1)})},
      {"ClickBagItem", [](auto& s) { s.ClickBagItem(20003); }, "click",
       P({T("page_module", "bag"), T("click_name", "free_ads_for_12h"), I("prop_id", 20003)})},
      {"ClickBagItem of another good", [](auto& s) { s.ClickBagItem(20005); }, "click",
       P({T("page_module", "bag"), T("click_name", ""), I("prop_id", 20005)})},
      {"ClickUseBagItem", [](auto& s) { s.ClickUseBagItem(20000); }, "click",
       P({T("page_module", "bag"), T("click_name", "use"), I("prop_id", 20000)})},
      {"ClickProfileButton", [](auto& s) { s.ClickProfileButton("edit"); }, "click",
       P({T("page_module", "profile"), T("click_name", "edit")})},
      {"ClickCommentItemButton", [](auto& s) { s.ClickCommentItemButton("like", 8); }, "click",
       P({T("page_module", "comments"), T("click_name", "like"), I("book_id", 8)})},
      {"ClickRecommendFormSubscribeButton", [](auto& s) { s.ClickRecommendFormSubscribeButton(true, 1); }, "click",
       P({T("page_module", "last_page_chapter"), T("click_name", "new_chapter"), I("is_setting_open", 1)})},
      {"ClickRecommendBook", [](auto& s) { s.ClickRecommendBook(false, 2, 31); }, "click",
       P({T("page_module", "last_page_book"), I("pos", 2), I("book_id", 31)})},
      {"NextChapterFormButtonClick", [](auto& s) { s.NextChapterFormButtonClick("next", 3, 3002); }, "click",
       P({T("page_module", "last_page_guide"), T("click_name", "next"), I("chapter_id", 3002), I("book_id", 3)})},
      {"CommentsFormClick", [](auto& s) { s.CommentsFormClick("hot", "bookDetail"); }, "click",
       P({T("page_module", "comments"), T("click_name", "hot"), T("position", "bookDetail")})},
      {"PayChapterCostClick", [](auto& s) { s.PayChapterCostClick("ticket", "bookDetail"); }, "click",
       P({T("page_module", "play"), T("click_name", "ticket"), T("position", "bookDetail")})},
  });
}

// The two numbers of ViewHomeWindow pick the page name together: (1, 0) gives discover, (5, 1)
// notification and (6, 1) events.
TEST_F(StatisticsCatalogueTest, ViewBuilders) {
  // ViewHomeWindow(2, 0) has no page name, and still one view event must go out, with an empty
  // property list. A builder that returned early there would fail the count in Check.
  Check({
      {"ViewHomeWindow discover", [](auto& s) { s.ViewHomeWindow(1, 0); }, "view", P({T("page_module", "discover")})},
      {"ViewHomeWindow notification", [](auto& s) { s.ViewHomeWindow(5, 1); }, "view",
       P({T("page_module", "notification")})},
      {"ViewHomeWindow events", [](auto& s) { s.ViewHomeWindow(6, 1); }, "view", P({T("page_module", "events")})},
      {"ViewHomeWindow single discover", [](auto& s) { s.ViewHomeWindow(2, 0); }, "view", kNone},
      {"ViewCustomDialog", [](auto& s) { s.ViewCustomDialog("following"); }, "view", P({T("page_module", "following")})},
      {"ViewVipPage", [](auto& s) { s.ViewVipPage("store"); }, "view",
       P({T("page_module", "become_a_vip_member"), T("source_page", "store")})},
  });
}

// ViewDialog serves many forms through one number and one text, and the form decides what they
// mean. The table therefore holds just these inputs and the expected properties, and the calls are
// made from it further down.
TEST_F(StatisticsCatalogueTest, ViewDialogByForm) {
  struct Row {
    UIFormId form;
    // Read differently by each form: 12 becomes the book_id for LoadChapterDataForm, 9 becomes
    // time_used for SelectCharacterForm, and 3 chooses the page name piggy_bank3 for
    // PiggyBankForm.
    int sub;
    // Empty for most forms. StoreForm sends it as source_page, LimitedTimePurchaseActivityUIForm
    // as page_module, and BookFinishedRecommendForm as book_id.
    const char* text;
    ordered_json properties;
  };
  // Numbers without a page name of their own are covered as well. CommentsSearchForm with 2,
  // UnpackBoxForm with 4 and SeeAllBookListForm with 0 send an empty view, FortuneWheelForm with 5
  // keeps its activity_id but has no page_module, and PiggyBankForm falls back to the bare
  // piggy_bank for 0 and -1. Key order is per form too: StoreForm puts source_page before
  // page_module.
  const std::vector<Row> rows = {
      {UIFormId::AboutUIForm, 0, "", P({T("page_module", "about")})},
      {UIFormId::LoadChapterDataForm, 12, "", P({T("page_module", "readBoxLoad"), I("book_id", 12)})},
      {UIFormId::StoreForm, 0, "readBox", P({T("source_page", "readBox"), T("page_module", "shops")})},
      {UIFormId::ChapterDescForm, 5, "", P({T("page_module", "view_book_detail"), I("book_id", 5)})},
      {UIFormId::CommentsSearchForm, 1, "", P({T("page_module", "new_comments")})},
      {UIFormId::CommentsSearchForm, 2, "", kNone},
      {UIFormId::DailyIdleRewardsForm, 1, "",
       P({T("page_module", "activity_daily_active_reward2"), T("activity_id", "10001")})},
      {UIFormId::FortuneWheelForm, 1, "",
       P({T("page_module", "activity_fortune_wheel_diamond"), T("activity_id", "10011")})},
      {UIFormId::FortuneWheelForm, 5, "", P({T("activity_id", "10011")})},
      {UIFormId::InviteFriendsForm, 0, "",
       P({T("page_module", "activity_invite_friends_invite"), T("activity_id", "10013")})},
      {UIFormId::ContinuousSigninForm, 1, "", P({T("page_module", "activity_sign_all"), T("activity_id", "10012")})},
      {UIFormId::WheelRulesForm, 3, "",
       P({T("page_module", "activity_fortune_wheel_records"), T("activity_id", "10011")})},
      {UIFormId::SelectCharacterForm, 9, "", P({T("page_module", "first_start"), I("time_used", 9)})},
      {UIFormId::BookRecommendationForm, 1, "", P({T("page_module", "last_page_book")})},
      {UIFormId::DiamondCardForm, 1, "",
       P({T("page_module", "diamond_card"), T("activity_id", "10014"), T("is_popup", "1")})},
      {UIFormId::UnpackBoxForm, 3, "", P({T("page_module", "c_coin_boxes")})},
      {UIFormId::UnpackBoxForm, 4, "", kNone},
      {UIFormId::SelectDayPassForm, 0, "", P({T("page_module", "ticket_pass")})},
      {UIFormId::SeeAllBookListForm, 2, "", P({T("page_module", "my_book_more")})},
      {UIFormId::SeeAllBookListForm, 0, "", kNone},
      {UIFormId::ProfileFollowersUIForm, 1, "", P({T("page_module", "followers")})},
      {UIFormId::SevenDayLoginActivityUIForm, 0, "", P({T("page_module", "7_days_login"), T("is_popup", "0")})},
      {UIFormId::PiggyBankForm, 3, "", P({T("page_module", "piggy_bank3")})},
      {UIFormId::PiggyBankForm, 0, "", P({T("page_module", "piggy_bank")})},
      {UIFormId::PiggyBankForm, -1, "", P({T("page_module", "piggy_bank")})},
      {UIFormId::MonthCheckInForm, 1, "",
       P({T("page_module", "monthly_reward"), T("activity_id", "10021"), T("is_popup", "1")})},
      {UIFormId::RaiseSupportConfirmForm, 4, "", P({T("page_module", "crowdfunding2"), I("book_id", 4)})},
      {UIFormId::BookFinishedRecommendForm, 2, "77",
       P({T("page_module", "last_page_book"), T("pos", "2"), T("book_id", "77")})},
      {UIFormId::RecommendSeeAllBookListForm, 77, "", P({T("page_module", "see_all"), T("book_id", "77")})},
      {UIFormId::LimitedTimePurchaseActivityUIForm, 6, "discover",
       P({T("page_module", "discover"), I("book_id", 6)})},
      {UIFormId::GuideUserRatingUIForm, 6, "", P({T("page_module", "review_guide"), I("book_id", 6)})},
      {UIFormId::MainForm, 0, "", kNone},
  };
  std::vector<Case> cases;
  // The lambda captures a copy of the row, so each stored call keeps its own form, number and
  // text. The label is the same for all of them, and a failing row is recognised by the expected
  // properties printed with it.
  for (const Row& row : rows)
    cases.push_back({"ViewDialog", [row](auto& s) { s.ViewDialog(Id(row.form), row.sub, row.text); }, "view",
                     row.properties});
  // PiggyBankForm with 0 and with -1 give equal events one after the other, and the count in Check
  // demands both: equal views are not merged.
  Check(cases);
}

// The same kind of fact can have another type in another event, and the rows pin this down. The
// result is an int in requestDownloadInformation and text in chapterUncompress, and
// chapter_download_result is an int in endChapterDownload and text in chapter_download. Keys are
// compared letter by letter: these events use chapter_verison, the reading report chapter_version.
TEST_F(StatisticsCatalogueTest, DownloadBuilders) {
  // The size 5000000000 is above 2147483647, the largest 32-bit int, so it shows that EndDownload
  // carries package_size as a long all the way; ChapterDownload sends its size as an int. The time
  // is the first argument of InterruptChapterDownload and RetryChapterDownload, but it is sent
  // after type in the one and first in the other.
  Check({
      {"StartDownload", [](auto& s) { s.StartDownload(1, 1001, "b1", "c1"); }, "startChapterDownload",
       P({I("book_id", 1), I("chapter_id", 1001), T("book_version", "b1"), T("chapter_verison", "c1")})},
      {"RequestDownloadInformation", [](auto& s) { s.RequestDownloadInformation(1, 1001, 1, "b1", "c1"); },
       "requestDownloadInformation",
       P({I("book_id", 1), I("chapter_id", 1001), I("result", 1), T("book_version", "b1"),
          T("chapter_verison", "c1")})},
      {"EndDownload", [](auto& s) { s.EndDownload(1, 1001, 1, 4, std::int64_t{5000000000}, "b1", "c1"); },
       "endChapterDownload",
       P({I("book_id", 1), I("chapter_id", 1001), I("chapter_download_result", 1), I("chapter_time_download", 4),
          L("package_size", 5000000000), T("book_version", "b1"), T("chapter_verison", "c1")})},
      {"InterruptChapterDownload",
       [](auto& s) { s.InterruptChapterDownload(3, 1, 1001, "net", std::int64_t{20}, "b1", "c1"); },
       "interruptChapterDownload",
       P({I("book_id", 1), I("chapter_id", 1001), T("type", "net"), I("chapter_time_download", 3),
          L("package_size", 20), T("book_version", "b1"), T("chapter_verison", "c1")})},
      {"RetryChapterDownload", [](auto& s) { s.RetryChapterDownload(2, 1, 1001, "res", "b1", "c1"); },
       "retryChapterDownload",
       P({I("chapter_time_download", 2), I("book_id", 1), I("chapter_id", 1001), T("type", "res"),
          T("book_version", "b1"), T("chapter_verison", "c1")})},
      {"ChapterSynchronization", [](auto& s) { s.ChapterSynchronization(1, 1001, "selects", 0, "b1", "c1"); },
       "chapterSynchronization",
       P({I("book_id", 1), I("chapter_id", 1001), T("type", "selects"), I("result", 0), T("book_version", "b1"),
          T("chapter_verison", "c1")})},
      {"ChapterDownload", [](auto& s) { s.ChapterDownload(6, 1, 1, 1001, 300, "chapter", "b1", "c1", "small"); },
       "chapter_download",
       P({I("chapter_time_download", 6), T("chapter_download_result", "1"), I("book_id", 1), I("chapter_id", 1001),
          I("package_size", 300), T("type", "chapter"), T("package_size_type", "small"), T("book_version", "b1"),
          T("chapter_verison", "c1")})},
      {"ChapterUnzip", [](auto& s) { s.ChapterUnzip(0, 1, 1001, "chapter", "b1", "c1", "big"); }, "chapterUncompress",
       P({T("result", "0"), I("book_id", 1), I("chapter_id", 1001), T("type", "chapter"),
          T("package_size_type", "big"), T("book_version", "b1"), T("chapter_verison", "c1")})},
      {"DownloadFullResourceEnd", [](auto& s) { s.DownloadFullResourceEnd(1, 1001, 9, "b1", "c1"); },
       "endChapterDownloadBig",
       P({I("book_id", 1), I("chapter_id", 1001), I("chapter_time_download", 9), T("book_version", "b1"),
          T("chapter_verison", "c1")})},
  });
}

// Complete_ad is worked out from the result text: of the four results tried, Ad_completion gives
// true, and Open_ad, No_ad and clicked give false. Each of them is sent under the event name
// ad_wrong_type.
TEST_F(StatisticsCatalogueTest, AdBalanceAndOtherBuilders) {
  // The ad builders take the position first and the result second but send error_type before
  // position. An empty position is still sent, as the interstitial row shows.
  Check({
      {"completed ad", [](auto& s) { s.RewardAdsStatistic("chapterLastPage", "Ad_completion"); }, "ad_wrong_type",
       P({T("error_type", "Ad_completion"), T("position", "chapterLastPage"), B("Complete_ad", true)})},
      {"opened ad", [](auto& s) { s.RewardAdsStatistic("store", "Open_ad"); }, "ad_wrong_type",
       P({T("error_type", "Open_ad"), T("position", "store"), B("Complete_ad", false)})},
      {"no ad", [](auto& s) { s.RewardAdsStatistic("activity", "No_ad"); }, "ad_wrong_type",
       P({T("error_type", "No_ad"), T("position", "activity"), B("Complete_ad", false)})},
      {"clicked ad", [](auto& s) { s.RewardAdsStatistic("store", "clicked"); }, "ad_wrong_type",
       P({T("error_type", "clicked"), T("position", "store"), B("Complete_ad", false)})},
      {"interstitial", [](auto& s) { s.InterstitialAdsStatistic("", "Loaded"); }, "interstitial_ads",
       P({T("error_type", "Loaded"), T("position", "")})},
      {"ViewBookDetail", [](auto& s) { s.ViewBookDetail(12, "3"); }, "viewBookDetail",
       P({T("book_id", "12"), T("book_version", "3")})},
      {"BalanceNotEnough", [](auto& s) { s.BalanceNotEnough("bookDetail_pay"); }, "balanceNotEnough",
       P({T("type", "bookDetail_pay")})},
      {"LogoPlayed", [](auto& s) { s.LogoPlayed(4); }, "logo_played", P({I("time_used", 4)})},
  });
}

// Compares the report for a chapter without reading time with the one for a chapter that was read.
// Both start with the same properties and differ in what follows.
TEST_F(StatisticsCatalogueTest, TheReadingReportHasItsTimesOnlyWhenRead) {
  // Fixes all arguments except the reading time and the read type, so any difference between two
  // reports comes from those two.
  const auto report = [&](int totalTime, const std::string& readType) {
    // The closing false asks for the report to be sent now and not saved for later, so last() is
    // this report.
    stats().ReadBookStatistics("1", "Book", "1001", "One", 10005, "7", "2", 0.5F, 2.0F, 0.25F, "it", "b1", "c1",
                               readType, "0", "False", totalTime, false);
    return Typed(last().typed);
  };
  // The thirteen properties common to both kinds of report. item_id stands before the three floats
  // although it is passed after them.
  const ordered_json head = P({T("book_id", "1"), T("book_name", "Book"), T("chapter_id", "1001"),
                               T("chapter_name", "One"), I("chat_id0", 10005), T("choice_id", "7"),
                               T("choice_group_id", "2"), T("item_id", "it"), F("choice_price", 0.5F),
                               F("chapter_price", 2.0F), F("chapter_order", 0.25F), T("book_version", "b1"),
                               T("chapter_version", "c1")});
  // A copy of the common part, extended by the tail of a report without reading time: read_type,
  // is_vip and is_last_chapter, with neither time_read nor real_time.
  ordered_json unread = head;
  unread.push_back(T("read_type", "free"));
  unread.push_back(T("is_vip", "0"));
  unread.push_back(T("is_last_chapter", "False"));
  EXPECT_EQ(report(0, "free"), unread);
  // A negative time is treated like 0, so neither time property may appear.
  EXPECT_EQ(report(-1, "free"), unread);

  // With 35 seconds and an empty read type the tail becomes time_read, real_time, is_vip and
  // is_last_chapter.
  const ordered_json read = report(35, "");
  EXPECT_EQ(last().name, "readContent");
  // 13 + 4 = 17 rows. This must hold before the indexing below, since reading a const JSON array
  // past its end is undefined behaviour; the dump shows the rows if it does not.
  ASSERT_EQ(read.size(), head.size() + 4) << read.dump();
  // Cuts the first thirteen rows out as an array of their own, so that the common part can be
  // compared whole while the tail is checked by position.
  EXPECT_EQ(ordered_json(std::vector<ordered_json>(read.begin(), read.begin() + head.size())), head);
  EXPECT_EQ(read[head.size()], I("time_read", 35)) << "no read_type when it is empty";
  // real_time has no fixed value to compare with, so its key, its type and a lower bound are
  // checked separately.
  EXPECT_EQ(read[head.size() + 1][0], "real_time");
  EXPECT_EQ(read[head.size() + 1][1], "long");
  // Read as a 64-bit integer because the bound itself does not fit into 32 bits.
  EXPECT_GT(read[head.size() + 1][2].get<std::int64_t>(), 1600000000000);
  // is_vip comes right after the two time properties, at position 13 + 2.
  EXPECT_EQ(read[head.size() + 2], T("is_vip", "0"));
}

}  // namespace
