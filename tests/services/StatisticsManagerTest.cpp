// The analytics manager's own rules: one launch event per start (sent, or saved and resent at the
// next start with its integer fields restored), retries, upgrades, pause and exit, the super
// properties, the install properties set once, and the social app events with their
// once-per-player marks and reading-time milestones.
#include "StatisticsTestWorld.h"

#include "platform/analytics/Attribution.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
using statistics_test::Typed;

// Drives the manager through launches, pauses, exits, reading reports and social app events, and
// reads the result from its lists of sent events, its counts and the saved settings. Tests of
// saved events share one path: a step stores a report, Reopen begins a new run with empty lists
// and counts, and ResumeBookStatisticsSave sends what was stored. The helpers look through the
// kept events, which are the latest ones and not the full history. The social event tests build on
// the same fixture, with a signed-in player and the SDK initialised, and the last test checks two
// static functions without any fixture.
class StatisticsManagerTest : public statistics_test::StatisticsWorld {
 protected:
  // The names of the events sent since the count was `from`, as far as they are still kept.
  std::vector<std::string> NamesSince(std::size_t from) {
    std::vector<std::string> names;
    const auto& sent = stats().SentEvents();
    // The count takes in events that are no longer kept, so the difference can be larger than the
    // list and is capped by it. With from two below the count, the last two names are returned.
    // from must not exceed the count: the unsigned difference would wrap round and the whole list
    // would come back.
    const std::size_t since = std::min(stats().SentCount() - from, sent.size());
    // Starts at the first wanted event and goes forward, so the names come oldest first.
    for (std::size_t i = sent.size() - since; i < sent.size(); ++i) names.push_back(sent[i].name);
    return names;
  }
  // Returns the latest event of that name. The pointer leads into the manager's own list, so it
  // has to be used before anything more is sent or the world is reopened.
  const Quorvel::StatisticsSDKManager::SentEvent* Find(const std::string& name) {
    const auto& sent = stats().SentEvents();
    // Walks backwards so that the newest match wins when a name occurs more than once.
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->name == name) return &*it;
    // Null when no kept event has the name; the callers assert on it before they read through the
    // pointer.
    return nullptr;
  }
  // Lists all kept social events, oldest first, and not just the new ones, so an expected list
  // grows with each call a test makes.
  std::vector<std::string> AppEventNames() {
    std::vector<std::string> names;
    for (const auto& event : stats().SentAppEvents()) names.push_back(event.name);
    return names;
  }
};

// Takes a launch through two retries to failure, begins a new run with a successful launch, and
// then has the failed one sent too. The two events are compared side by side because saving
// changes some of the types.
TEST_F(StatisticsManagerTest, AFailedLaunchIsSavedAndResentAfterTheNextOneWithItsIntsRestored) {
  stats().StartLaunch();
  stats().RetryLaunch();
  stats().RetryLaunch();
  stats().FailLaunch();
  EXPECT_EQ(stats().CountOf("launch"), 0) << "a failed launch is not sent now";
  // The failed launch must be in the settings now, as they are what carries it over the Reopen
  // that follows.
  ASSERT_TRUE(settings().hasKey(Quorvel::StatisticsSDKManager::LaunchSaveKey));

  Reopen();
  stats().StartLaunch();
  stats().SuccessLaunch();
  // Called after the fresh launch has been sent, which fixes the order: the fresh one is second to
  // last and the resent one last.
  stats().ResumeBookStatisticsSave();
  // The count starts at zero in the new run, so 2 means the fresh launch and the resent one. It
  // also makes the index size() - 2 below valid.
  ASSERT_EQ(stats().CountOf("launch"), 2);
  const auto& sent = stats().SentEvents();
  const ordered_json fresh = Typed(sent[sent.size() - 2].typed);
  // launch_update is "1" for the launch that succeeded, and launch_retry is "0" because the
  // retries of the earlier launch do not carry over.
  EXPECT_EQ(fresh, ordered_json({{"system_push_setting_open", "bool", true},
                                 {"is_upgrade", "text", "False"},
                                 {"time_launch", "int", 0},
                                 {"launch_update", "text", "1"},
                                 {"launch_retry", "text", "0"},
                                 {"push_launch", "text", "0"}}));
  // launch_retry "2" comes from the two RetryLaunch calls and launch_update "0" from the failure.
  // The push setting went in as a bool and comes back as the text "True".
  EXPECT_EQ(Typed(sent.back().typed), ordered_json({{"system_push_setting_open", "text", "True"},
                                                    {"is_upgrade", "text", "False"},
                                                    {"time_launch", "int", 0},
                                                    {"launch_update", "text", "0"},
                                                    {"launch_retry", "text", "2"},
                                                    {"push_launch", "text", "0"}}))
      << "resent right after the fresh one, the launch time an int again, the rest text";
  const platform::analytics::Value* launchTime = sent.back().typed.find("time_launch");
  ASSERT_NE(launchTime, nullptr);
  // typeName gives a C string, so the contents must be compared with STREQ; a plain EQ would
  // compare addresses.
  EXPECT_STREQ(platform::analytics::typeName(*launchTime), "int") << "turned back into an int";
  EXPECT_EQ(platform::analytics::toText(*sent.back().typed.find("launch_update")), "0");
  EXPECT_STREQ(platform::analytics::typeName(*sent.back().typed.find("launch_retry")), "text") << "stays text";
  EXPECT_STREQ(platform::analytics::typeName(*sent.back().typed.find("system_push_setting_open")), "text");
  EXPECT_EQ(platform::analytics::toText(*sent.back().typed.find("launch_retry")), "2");
  EXPECT_FALSE(settings().hasKey(Quorvel::StatisticsSDKManager::LaunchSaveKey)) << "resent once";
  // A second call finds nothing saved, so the count stays at 2.
  stats().ResumeBookStatisticsSave();
  EXPECT_EQ(stats().CountOf("launch"), 2);
}

// Retry, success and failure each need a launch that has been started. Without one they write an
// error to the log, and no event is sent or saved.
TEST_F(StatisticsManagerTest, LaunchStepsOutOfOrderOnlyLog) {
  // Set up before the calls, since it has to be listening when they log.
  platform::log::Capture capture;
  stats().RetryLaunch();
  stats().SuccessLaunch();
  stats().FailLaunch();
  EXPECT_EQ(stats().CountOf("launch"), 0);
  EXPECT_FALSE(settings().hasKey(Quorvel::StatisticsSDKManager::LaunchSaveKey));
  EXPECT_NE(capture.text().find("Statistics Error"), std::string::npos);
  stats().StartLaunch();
  stats().SuccessLaunch();
  // The first success ended the launch, so this one has no start of its own and must not raise the
  // count to 2.
  stats().SuccessLaunch();
  EXPECT_EQ(stats().CountOf("launch"), 1) << "a success without a start is not a launch";
}

// Two launches in the same run: the first uses up the saved old version, the second is an ordinary
// launch again.
TEST_F(StatisticsManagerTest, AnUpgradeIsReportedByTheFirstLaunchOnly) {
  // An old version has to be stored before the launch for it to count as an upgrade.
  stats().SaveOldVersion("1.0.0.3(0)");
  stats().StartLaunch();
  stats().SuccessLaunch();
  EXPECT_EQ(platform::analytics::toText(*last().typed.find("is_upgrade")), "True");
  ASSERT_NE(last().typed.find("upgrade_version_from"), nullptr);
  EXPECT_EQ(platform::analytics::toText(*last().typed.find("upgrade_version_from")), "1.0.0.3(0)");
  // The old version is appended after the usual launch properties, so their order is the same with
  // and without an upgrade.
  EXPECT_EQ(last().typed.keys().back(), "upgrade_version_from");
  stats().StartLaunch();
  stats().SuccessLaunch();
  EXPECT_EQ(platform::analytics::toText(*last().typed.find("is_upgrade")), "False");
  // The key is left out altogether, not sent empty.
  EXPECT_EQ(last().typed.find("upgrade_version_from"), nullptr);
}

// Goes through two rounds of pause and exit. Each round sends one exitApp of type pause at once,
// while the exit itself is held back and goes out in the next run as type destroy.
TEST_F(StatisticsManagerTest, PausesSendAtOnceAndTheLastExitIsSentAtTheNextStart) {
  stats().OnApplicationPause(true);
  stats().PauseApp();
  stats().ExitApp();
  stats().OnApplicationPause(false);
  stats().OnApplicationPause(true);
  stats().PauseApp();
  // The three seconds spent here come back as time_online in the exit report, so they must pass
  // before ExitApp is called.
  m_clock.advanceSeconds(3.0);
  m_app->step();
  stats().ExitApp();
  // Two pauses give two events. The two ExitApp calls add none in this run.
  EXPECT_EQ(stats().CountOf("exitApp"), 2);
  for (const auto& event : stats().SentEvents()) {
    if (event.name == "exitApp") {
      EXPECT_EQ(Typed(event.typed), ordered_json({{"exit_type", "text", "pause"}}));
    }
  }

  Reopen();
  stats().ResumeBookStatisticsSave();
  // ExitApp was called twice, yet one report arrives, and its online time shows that it is the
  // later one.
  ASSERT_EQ(stats().CountOf("exitApp"), 1);
  const auto* exit = Find("exitApp");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->typed.keys(), (std::vector<std::string>{"exit_type", "real_time", "time_online"}));
  EXPECT_EQ(platform::analytics::toText(*exit->typed.find("exit_type")), "destroy");
  // The saved form is text, and just the integer fields are turned back: time_online becomes an
  // int again, real_time does not.
  EXPECT_STREQ(platform::analytics::typeName(*exit->typed.find("real_time")), "text") << "stays text";
  EXPECT_STREQ(platform::analytics::typeName(*exit->typed.find("time_online")), "int");
  EXPECT_EQ(std::get<std::int32_t>(*exit->typed.find("time_online")), 3);
}

// There is room for one saved reading report. Saving another replaces it, and sending one directly
// removes it.
TEST_F(StatisticsManagerTest, ASavedReadingReportIsReplacedOrDroppedBySentOnes) {
  // The chat id tells the reports apart, the time is what was read, and the flag chooses between
  // saving (true) and sending at once (false).
  const auto report = [&](int chatId, int time, bool save) {
    stats().ReadBookStatistics("1", "Book", "1001", "One", chatId, "", "", 0.0F, 0.0F, 0.5F, "", "b", "c", "", "0",
                               "False", time, save);
  };
  report(10001, 20, true);
  report(10002, 30, true);
  // Both reports were saved, so nothing has been sent so far in this run.
  EXPECT_EQ(stats().CountOf("readContent"), 0);
  Reopen();
  stats().ResumeBookStatisticsSave();
  ASSERT_EQ(stats().CountOf("readContent"), 1) << "one saved at a time: the later one";
  EXPECT_EQ(std::get<std::int32_t>(*last().typed.find("chat_id0")), 10002);
  EXPECT_EQ(std::get<std::int32_t>(*last().typed.find("time_read")), 30);
  // chapter_order is a float when a report is sent directly, but after saving it stays text, while
  // chat_id0 and time_read are ints again.
  EXPECT_STREQ(platform::analytics::typeName(*last().typed.find("chapter_order")), "text");

  report(10003, 5, true);
  // Sent at once, which drops the report of chat 10003 saved just before. Without that, 10003
  // would turn up after the Reopen.
  report(10004, 5, false);
  Reopen();
  stats().ResumeBookStatisticsSave();
  EXPECT_EQ(stats().CountOf("readContent"), 0) << "a sent report deletes the saved one";
}

TEST_F(StatisticsManagerTest, SuperPropertiesCarryTheUserIdOnceSignedIn) {
  // Set before Init, which uses it in three places: the imei_idfa super property, the service's
  // distinct id and the attribution partner parameter.
  player->VersionData().DeviceId = "dev-1";
  stats().Init();
  // A reference into the service, so the login id added further down is seen through it without
  // fetching the properties again.
  const platform::analytics::Properties& super = Quorvel::StatisticsAPI::Service()->superProperties();
  // Nobody is signed in yet, so login_user_id is absent and not sent as 0 or empty.
  EXPECT_EQ(super.keys(), (std::vector<std::string>{"imei_idfa", "platform", "channel", "mch_id", "i18n"}));
  EXPECT_EQ(platform::analytics::toText(*super.find("imei_idfa")), "dev-1");
  EXPECT_EQ(platform::analytics::toText(*super.find("platform")), "VUR_IVODO");
  EXPECT_EQ(Quorvel::StatisticsAPI::Service()->distinctId(), "dev-1");
  EXPECT_TRUE(platform::analytics::Attribution::instance().isEnabled());
  EXPECT_EQ(platform::analytics::Attribution::instance().config().appToken, "kz7wq2mx5fbd");
  EXPECT_EQ(platform::analytics::Attribution::instance().sessionPartnerParameters().at("distinct_id"), "dev-1");

  player->SetServerUserID(42);
  // Builds the super properties again now that there is a user id, which is appended as the last
  // key.
  stats().InitEventAnalyticsSuperProperties();
  EXPECT_EQ(super.keys().back(), "login_user_id");
  EXPECT_EQ(platform::analytics::toText(*super.find("login_user_id")), "42");

  // Every event carries them, apart from its own properties.
  stats().ClickBtnStatistics("bag", "use");
  // The record holds the two sets apart: two properties from the click itself, with the user id
  // among the super properties.
  const platform::analytics::Record& record = Quorvel::StatisticsAPI::Service()->recorded().back();
  EXPECT_EQ(record.properties.size(), 2U);
  EXPECT_EQ(platform::analytics::toText(*record.superProperties.find("login_user_id")), "42");
}

// A long session keeps only its latest events in memory, the newest last; every one still goes
// to the outbox and the server.
TEST_F(StatisticsManagerTest, TheServiceKeepsOnlyItsLatestEventsInMemory) {
  stats().Init();
  const std::size_t kept = platform::analytics::EventAnalytics::RecordedKept;
  // Sends three times as many events as the service keeps, each with its own number in the name,
  // so that the survivors can be told.
  for (std::size_t i = 0; i < kept * 3; ++i) stats().ClickBtnStatistics("bag", "use " + std::to_string(i));
  const auto& recorded = Quorvel::StatisticsAPI::Service()->recorded();
  // Must hold before back() and front() are read, which need a list that is not empty.
  ASSERT_EQ(recorded.size(), kept);
  EXPECT_EQ(platform::analytics::toText(*recorded.back().properties.find("click_name")), "use " + std::to_string(kept * 3 - 1));
  // If 100 were kept, 300 would be sent, numbered 0 to 299, and 200 to 299 would remain: the front
  // is twice the limit, the back three times the limit less one.
  EXPECT_EQ(platform::analytics::toText(*recorded.front().properties.find("click_name")), "use " + std::to_string(kept * 2));
}

// The manager's own record of a long session: the latest events only, the newest last, while
// the counts take in every event of the run.
TEST_F(StatisticsManagerTest, TheManagerKeepsItsLatestEventsAndCountsThemAll) {
  stats().Init();
  // Social events are dropped until the SDK is initialised, and the app event list would stay
  // empty.
  Quorvel::FacebookAppEvents::Init();
  const std::size_t kept = Quorvel::StatisticsSDKManager::SentKept;
  // The checks below work with the difference to this count, so they do not depend on how many
  // events the set-up sends.
  const std::size_t before = stats().SentCount();  // what the set-up sent
  for (std::size_t i = 0; i < kept * 2 + 5; ++i) {
    stats().ClickBtnStatistics("bag", "use " + std::to_string(i));
    stats().FacebookStatistic_ReadChapter(1, 1000 + static_cast<int>(i));
  }
  stats().WebRequestErrorStatistics("v1/user/get_user_info", true);
  // Twice the limit plus 5 clicks and one request error. The social events of the same loop have
  // their own list and do not enter this count.
  EXPECT_EQ(stats().SentCount(), before + kept * 2 + 6);
  EXPECT_EQ(stats().CountOf("click"), static_cast<int>(kept * 2 + 5));
  EXPECT_EQ(stats().CountOf("web_request_error"), 1);
  // A name that was never sent counts as 0.
  EXPECT_EQ(stats().CountOf("nothing"), 0);
  const auto& sent = stats().SentEvents();
  ASSERT_EQ(sent.size(), kept);
  EXPECT_EQ(sent.back().name, "web_request_error");
  // The error takes one place, which leaves one less than the limit for clicks. If 100 were kept,
  // 205 clicks would be numbered 0 to 204 and the last 99 would begin at 106, which is the limit
  // plus 6.
  EXPECT_EQ(sent.front().properties.value("click_name", ""), "use " + std::to_string(kept + 6));
  EXPECT_EQ(NamesSince(stats().SentCount() - 2), (std::vector<std::string>{"click", "web_request_error"}));
  const auto& appEvents = stats().SentAppEvents();
  ASSERT_EQ(appEvents.size(), kept);
  // The loop ends at i = twice the limit plus 4, and the request error adds no social event, so
  // the last chapter id is 1000 plus that number.
  EXPECT_EQ(appEvents.back().parameters.values().value("chapter_id", 0), 1000 + static_cast<int>(kept * 2 + 4));

  // Must clear the counts as well as the lists, or the next user of the manager would begin with
  // old numbers.
  stats().ResetForTests();
  EXPECT_EQ(stats().SentCount(), 0U);
  EXPECT_EQ(stats().CountOf("click"), 0);
  EXPECT_TRUE(stats().SentEvents().empty());
}

TEST_F(StatisticsManagerTest, InstallPropertiesAreSetOnceAndRequestErrorsCarryTheirRoute) {
  // Does two things at once: it sends the installLaunch event and writes the install channel and
  // time into the user profile.
  stats().InstallStatistics();
  const auto* install = Find("installLaunch");
  ASSERT_NE(install, nullptr);
  EXPECT_EQ(install->typed.keys(), (std::vector<std::string>{"install_channel", "install_time0"}));
  EXPECT_STREQ(platform::analytics::typeName(*install->typed.find("install_time0")), "long");
  const auto profile = Typed(stats().Profile());
  // The install values are the last two of the seven rows, at 5 and 6, so the size is asserted
  // before they are indexed.
  ASSERT_EQ(profile.size(), 7U) << profile.dump();
  EXPECT_EQ(profile[5][0], "install_channel");
  EXPECT_EQ(profile[6][1], "long");
  // A copy of the value, kept for comparison after the profile has been read again.
  const auto installedAt = profile[6][2];

  // Time moves on before the second look at the profile, so the comparison is made at a later
  // moment than the install.
  m_clock.advanceSeconds(5.0);
  stats().WebRequestErrorStatistics("v1/user/get_user_info", true);
  EXPECT_EQ(last().name, "web_request_error");
  EXPECT_EQ(Typed(last().typed), ordered_json({{"route", "text", "v1/user/get_user_info"}})) << "the flag is not sent";
  EXPECT_EQ(Typed(stats().Profile())[6][2], installedAt) << "the install time stays the first one";
}

// A log line stores the values as plain JSON and their types in a separate object under the same
// keys, since JSON alone cannot tell an int from a long.
TEST_F(StatisticsManagerTest, EventsGoToTheLocalLogWithTheirTypes) {
  stats().ClickBtnStatistics("bag", "use", {}, 1);
  const std::vector<nlohmann::json> lines = loggedEvents();
  // Exactly one line for one click, asserted first because the checks below read lines[0].
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0]["event"], "click");
  EXPECT_EQ(lines[0]["kind"], "track");
  EXPECT_EQ(lines[0]["properties"]["is_setting_open"], true);
  EXPECT_EQ(lines[0]["types"]["is_setting_open"], "bool");
  EXPECT_EQ(lines[0]["types"]["page_module"], "text");
}

// ---- Social app events ----

class FacebookEventsTest : public StatisticsManagerTest {
 protected:
  // The base set-up comes first because it provides the player used on the next line. The user id
  // gives the once-per-player marks an owner, and without Init nothing would be logged.
  void SetUp() override {
    StatisticsManagerTest::SetUp();
    player->SetServerUserID(7);
    Quorvel::FacebookAppEvents::Init();
  }
};

// The chapter number is what the chapter id adds to the book id times 1000: 10086003 less 10086000
// is 3. The first call sends the book's event, the genre's and chapter_3_start. The second leaves
// out chapter_3_start, already marked for this player. The third concerns another book but the
// same number, so the mark holds there too, and with no genre one event remains.
TEST_F(FacebookEventsTest, ChapterStartsAreLoggedWithTheGenreAndTheNumberOncePerPlayer) {
  stats().FacebookStatistic_ReadChapterStart(10086, 10086003);
  stats().FacebookStatistic_ReadChapterStart(10086, 10086003);
  stats().FacebookStatistic_ReadChapterStart(50000, 50000003);
  EXPECT_EQ(AppEventNames(), (std::vector<std::string>{"10086_chapter3_start", "were_wolf_chapter3_start",
                                                       "chapter_3_start", "10086_chapter3_start",
                                                       "were_wolf_chapter3_start", "50000_chapter3_start"}));
  const auto& first = stats().SentAppEvents().front();
  // Asserted before the optional is read, as reading an empty one is undefined behaviour.
  ASSERT_TRUE(first.valueToSum.has_value());
  EXPECT_EQ(*first.valueToSum, 1.0F);
  // The super properties come first, then the event's own. The device id is empty because this
  // test sets none, and the space at the end of "is_login_third " belongs to the key, so it must
  // match.
  EXPECT_EQ(Typed(first.parameters), ordered_json({{"imei_idfa", "text", ""},
                                                   {"platform", "text", "VUR_IVODO"},
                                                   {"channel", "text", "GooglePlay"},
                                                   {"mch_id", "text", "android"},
                                                   {"i18n", "text", "en"},
                                                   {"login_user_id", "text", "7"},
                                                   {"is_login_third ", "bool", false},
                                                   {"book_id", "int", 10086}}));
  // The mark is a player setting named after the event itself.
  EXPECT_TRUE(player->HasSetting("chapter_3_start"));
}

// The second identical finish repeats the book's event but not chapter_3_finished. Completing book
// 12345 sends its own event, its genre's and the general one. Choosing gold in chapters 1001 and
// 1002 gives one choices_gold, so the mark goes by style and not by chapter.
TEST_F(FacebookEventsTest, FinishingBooksAndChoosingStyles) {
  stats().FacebookStatistic_ReadChapterFinished(50000, 50000003);
  stats().FacebookStatistic_ReadChapterFinished(50000, 50000003);
  stats().FacebookStatistic_ReadChapterEnd(50000, 50000003);
  stats().FacebookStatistic_ReadBookreadbookComplete(12345);
  stats().FacebookStatistic_ReadChapterOnDoSelect(1, 1001, "gold");
  stats().FacebookStatistic_ReadChapterOnDoSelect(1, 1002, "gold");
  EXPECT_EQ(AppEventNames(),
            (std::vector<std::string>{"chapter_3_finished", "50000_chapter3_finished", "50000_chapter3_finished",
                                      "readbookend", "readbookComplete_12345", "readbookComplete_mafia",
                                      "readbookComplete", "choices_gold"}));
  const auto& events = stats().SentAppEvents();
  // The value to sum separates the kinds here: the general events chapter_3_finished and
  // readbookComplete have none, while those named after a book carry one.
  EXPECT_FALSE(events[0].valueToSum.has_value());
  EXPECT_TRUE(events[1].valueToSum.has_value());
  EXPECT_EQ(events[3].parameters.keys().back(), "chapter_id");
  EXPECT_TRUE(events[4].valueToSum.has_value());
  EXPECT_FALSE(events[6].valueToSum.has_value());
  // The style event calls its chapter key chapterId, whereas readbookend uses chapter_id.
  EXPECT_EQ(events[7].parameters.keys().back(), "chapterId");
}

// Reading time adds up over the calls for one book: 290 is below 5 minutes, 310 passes 300
// seconds, and 710 passes 600. Each milestone is reported once.
TEST_F(FacebookEventsTest, ReadingTimeMilestonesComeOneAtATime) {
  // Asks for the manager on each use, so the same lambda also works after the Reopen.
  const auto milestones = [&] {
    std::vector<std::string> names;
    for (const auto& event : stats().SentAppEvents()) names.push_back(event.name);
    return names;
  };
  stats().FacebookStatistic_ReadBookTimeCollect(3, 290);
  EXPECT_TRUE(milestones().empty());
  stats().FacebookStatistic_ReadBookTimeCollect(3, 20);
  EXPECT_EQ(milestones(), (std::vector<std::string>{"readtime_5min"}));
  stats().FacebookStatistic_ReadBookTimeCollect(3, 400);
  EXPECT_EQ(milestones(), (std::vector<std::string>{"readtime_5min", "readtime_10min"}));
  Reopen();
  // The new run needs the same user id again, or the stored time and marks of player 7 would not
  // be found; the SDK has to be initialised again as well.
  player->SetServerUserID(7);
  Quorvel::FacebookAppEvents::Init();
  stats().FacebookStatistic_ReadBookTimeCollect(3, 1);
  EXPECT_TRUE(milestones().empty()) << "the record outlives the run";
  // Another book starts from nothing. 4000 seconds pass both the 5 and the 10 minute limits, yet
  // one call reports just the lowest one still open.
  stats().FacebookStatistic_ReadBookTimeCollect(4, 4000);
  EXPECT_EQ(milestones(), (std::vector<std::string>{"readtime_5min"})) << "one milestone per call";
}

TEST_F(FacebookEventsTest, NothingIsLoggedOrMarkedBeforeTheSdkIsInitialised) {
  // Undoes the Init of the set-up, so the call below meets an SDK that is not ready.
  Quorvel::FacebookAppEvents::ResetForTests();
  stats().FacebookStatistic_ReadChapterStart(1, 1001);
  EXPECT_TRUE(stats().SentAppEvents().empty());
  // If the mark were set without the event being logged, the player's first chapter start would be
  // lost for good.
  EXPECT_FALSE(player->HasSetting("chapter_1_start"));
  Quorvel::FacebookAppEvents::Init();
  // The same call again, now with the SDK ready, sends both events, which proves that the earlier
  // attempt left no mark. Book 1 has no genre event.
  stats().FacebookStatistic_ReadChapterStart(1, 1001);
  EXPECT_EQ(AppEventNames(), (std::vector<std::string>{"1_chapter1_start", "chapter_1_start"}));
}

}  // namespace

namespace {

// What the attribution service reports back is logged one labelled line per field it carries:
// a session failure has no event token or callback id, and the retry flag is always told.
TEST(AttributionLog, EachReportedFieldGetsItsOwnLabelledLine) {
  using Quorvel::StatisticsSDKManager;
  // A std::map is sorted by key, so Adid would come before Message. The expected lines start with
  // Message, which shows that the function sets the order itself.
  const std::map<std::string, std::string> failure = {
      {"Message", "timeout"}, {"Adid", "a1"}, {"EventToken", "ev"}, {"CallbackId", "cb"}, {"WillRetry", "True"}};
  // The last argument true stands for an event failure, which may show the event token and the
  // callback id.
  EXPECT_EQ(StatisticsSDKManager::AttributionFailureLines("Event tracking failed!", failure, true),
            (std::vector<std::string>{"Event tracking failed!", "Message: timeout", "Adid: a1", "EventToken: ev",
                                      "CallbackId: cb", "WillRetry: True"}));
  // Fields missing from the map give no line, except the retry flag, which is reported as False
  // when absent.
  EXPECT_EQ(StatisticsSDKManager::AttributionFailureLines("Session tracking failed!", {{"Timestamp", "t"}, {"JsonResponse", "{}"}}, false),
            (std::vector<std::string>{"Session tracking failed!", "Timestamp: t", "JsonResponse: {}", "WillRetry: False"}));
  // The same map read as a session failure: the token and the callback id are in it but must be
  // passed over.
  EXPECT_EQ(StatisticsSDKManager::AttributionFailureLines("Session tracking failed!", failure, false),
            (std::vector<std::string>{"Session tracking failed!", "Message: timeout", "Adid: a1", "WillRetry: True"}))
      << "a session has no event token or callback id";
  // The labels are not simply the keys: TrackerName becomes "Tracker name", and Adid is written
  // ADID here but Adid in the failure lines.
  EXPECT_EQ(StatisticsSDKManager::AttributionChangedLines({{"TrackerName", "Organic"},
                                                           {"TrackerToken", "tok"},
                                                           {"Network", "n"},
                                                           {"Campaign", "c"},
                                                           {"Adgroup", "g"},
                                                           {"Creative", "cr"},
                                                           {"ClickLabel", "l"},
                                                           {"Adid", "a"}}),
            (std::vector<std::string>{"Attribution changed!", "Tracker name: Organic", "Tracker token: tok", "Network: n",
                                      "Campaign: c", "Adgroup: g", "Creative: cr", "Click label: l", "ADID: a"}));
  // With no fields the heading stands alone; unlike the failure lines, there is no line that
  // appears regardless.
  EXPECT_EQ(StatisticsSDKManager::AttributionChangedLines({}), std::vector<std::string>{"Attribution changed!"});
}

}  // namespace
