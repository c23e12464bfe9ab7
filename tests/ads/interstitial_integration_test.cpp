// Interstitials in the assembled reader against the local server: the preload reports each
// filled or failed load to analytics, and the chapter loading procedure shows one at the entry
// of a fourth chapter and reports every result of it while it runs.
#include "startup/ReaderHarness.h"

#include "home/MainForm.h"
#include "player/PlayerComponent.h"
#include "services/AdsSDKManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureMenu.h"

#include "platform/ads/AdNetwork.h"
#include "server/StoryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::ads::AdBehaviour;
using platform::ads::AdKind;
using platform::ads::AdNetwork;
using Quorvel::GameEntry;
using startup_test::ReaderHarness;

constexpr int kBook = 1;
constexpr int kFourthChapter = 1004;

// The interstitial reports so far, as (position, error type).
std::vector<std::pair<std::string, std::string>> InterstitialReports() {
  std::vector<std::pair<std::string, std::string>> reports;
  for (const auto& sent : Quorvel::StatisticsSDKManager::Instance()->SentEvents())
    if (sent.name == "interstitial_ads")
      reports.emplace_back(sent.properties.value("position", "?"), sent.properties.value("error_type", "?"));
  return reports;
}

// The reports of an earlier reader in this process are not this test's.
void ForgetEarlierReports() { Quorvel::StatisticsSDKManager::Instance()->ResetForTests(); }

bool AtHome(ReaderHarness& harness) {
  return harness.RunUntil([&] { return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance(); });
}

TEST(EntryInterstitial, TheLoadAndEveryResultWhileTheChapterLoadsAreReported) {
  ReaderHarness::Settings settings;
  settings.Interstitials = true;
  ReaderHarness harness(settings);
  AdNetwork::instance().setWatchSeconds(2.0);
  ForgetEarlierReports();
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(AtHome(harness)) << harness.LogText();
  ASSERT_TRUE(harness.RunUntil([] { return Quorvel::AdsSDKManager::Instance()->CheckInterstitialAdIsReady(); }, 600));
  // The preload's filled load: no position, "Loaded"; no framework event, so nothing else.
  EXPECT_EQ(InterstitialReports(), (std::vector<std::pair<std::string, std::string>>{{"", "Loaded"}}));

  // The fourth chapter, owned, is entered: the interstitial shows over its loading screen.
  const auto me = GameEntry::Player()->ServerUserID();
  harness.Server()->withTransaction(
      [&](server::Database& db) { server::storystore::recordOwnedChapter(db, me, kBook, kFourthChapter); });
  auto* menu = dynamic_cast<Quorvel::ProcedureMenu*>(harness.Reader().Procedures()->CurrentProcedure());
  ASSERT_NE(menu, nullptr);
  menu->BeginChapter(kBook, kFourthChapter, 0, 0, "1", "", 0);
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureLoadResource"; }));
  ASSERT_TRUE(harness.RunUntil([&] { return InterstitialReports().size() >= 3; }, 120)) << harness.LogText();
  const auto reports = InterstitialReports();
  EXPECT_EQ(reports[1], std::make_pair(std::string("interstitial_ads"), std::string("Opened")));
  EXPECT_EQ(reports[2], std::make_pair(std::string("interstitial_ads"), std::string("Shown")));
  // It plays to its end; a close that comes while the chapter still loads is reported too, and
  // nothing is reported once the procedure has been left.
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMain"; })) << harness.LogText();
  harness.RunFrames(200);
  const auto after = InterstitialReports();
  for (std::size_t i = 3; i < after.size(); ++i) {
    EXPECT_TRUE(after[i] == std::make_pair(std::string("interstitial_ads"), std::string("Closed")) ||
                after[i].first.empty())
        << after[i].first << " " << after[i].second;
  }
}

TEST(EntryInterstitial, AFailedPreloadIsReportedAndTriedAgainAtTheNextCheck) {
  ReaderHarness harness;  // interstitials do not fill
  ForgetEarlierReports();
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(AtHome(harness)) << harness.LogText();
  ASSERT_TRUE(harness.RunUntil([] { return !InterstitialReports().empty(); }, 600));
  EXPECT_EQ(InterstitialReports().front(), std::make_pair(std::string(), std::string("LoadFailed")));
  // The check every 15 s asks again; each failure is reported once.
  harness.RunFrames(static_cast<std::uint64_t>(16.0 * 60));
  const auto reports = InterstitialReports();
  ASSERT_EQ(reports.size(), 2U);
  EXPECT_EQ(reports[1], reports[0]);
}

}  // namespace
