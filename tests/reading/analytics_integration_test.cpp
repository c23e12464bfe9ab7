// Analytics of the assembled reader against the local server: a launch, a chapter read with its
// choices, a store visit and a video watched there to its reward produce their events in order, in the
// event log of the data folder and, the same records in the same order, on the server. Records
// made while the server's analytics are down, even across a restart, reach it afterwards, each
// exactly once, also when an answer is lost on the way.
#include "LibraryWorld.h"

#include "account/StoreForm.h"
#include "server/Store.h"
#include "services/StatisticsSDKManager.h"

#include "platform/ads/AdNetwork.h"
#include "platform/analytics/EventAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using book_entry_test::kBook;
using library_test::LibraryWorld;
using library_test::Reading;
using Quorvel::UIFormId;

std::vector<nlohmann::json> EventLog(const std::filesystem::path& dataDir) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(dataDir / platform::analytics::EventAnalytics::EventLogFileName);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_object()) lines.push_back(std::move(record));
  }
  return lines;
}

std::vector<std::string> Ids(const std::vector<nlohmann::json>& records) {
  std::vector<std::string> ids;
  for (const nlohmann::json& record : records) ids.push_back(record.value("id", ""));
  return ids;
}

class AnalyticsWorld : public LibraryWorld {
 public:
  std::vector<nlohmann::json> ServerRecords() {
    std::vector<nlohmann::json> records;
    startup_test::ReaderHarness& h = harness;
    httplib::Client client("127.0.0.1", h.Port());
    const auto result = client.Get("/__control/analytics");
    if (!result || result->status != 200) return records;
    const nlohmann::json body = nlohmann::json::parse(result->body, nullptr, false);
    if (body.is_object() && body["records"].is_array())
      for (const nlohmann::json& record : body["records"]) records.push_back(record);
    return records;
  }
  std::vector<nlohmann::json> Logged() { return EventLog(harness.DataPath()); }
  // Frames until the server holds every record of the event log and the reader knows it (a batch
  // whose answer was lost stays in the outbox until it is sent again).
  bool WaitForServer() {
    int frame = 0;
    return harness.RunUntil(
        [&] {
          if (++frame % 30 != 0) return false;
          return Quorvel::StatisticsAPI::Service()->pendingCount() == 0 && Ids(ServerRecords()) == Ids(Logged());
        },
        20000, 60.0);
  }
};

// The first record of the event log at or after `from` that matches; its index, or -1.
int FindFrom(const std::vector<nlohmann::json>& log, int from, const std::function<bool(const nlohmann::json&)>& match) {
  for (int i = std::max(from, 0); i < static_cast<int>(log.size()); ++i)
    if (match(log[i])) return i;
  return -1;
}

TEST(AnalyticsIntegration, ALaunchAChapterAChoiceAStoreVisitAndAVideoArriveInOrderInTheLogAndOnTheServer) {
  AnalyticsWorld world;
  platform::ads::AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();

  // Chapter 1, the first free option of every choice tapped, up to the next-chapter page.
  library_test::Route route;
  route.stopAt = UIFormId::NextChapterForm;
  ASSERT_TRUE(world.ReadBook(kBook, Reading::Tapped, route)) << world.harness.LogText();
  world.LeaveEndPages();
  ASSERT_TRUE(world.WaitForHome());

  // Back home, the book's details page opens again; the store opens over it, and its
  // free-diamond video is started.
  ASSERT_TRUE(world.harness.RunUntil([] { return LibraryWorld::IsOpen(UIFormId::ChapterDescForm); }, 3000));
  world.harness.RunFrames(30);
  ASSERT_TRUE(Quorvel::StoreForm::OpenForm(Quorvel::StoreFormParams(Quorvel::StoreType::Diamond, "home")));
  Quorvel::StoreForm* store = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    store = dynamic_cast<Quorvel::StoreForm*>(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), UIFormId::StoreForm));
    return store != nullptr && !store->IsClosed() && store->FreeDiamond().ButtonEnabled();
  }, 2000));
  const auto serverDiamonds = [&] {
    std::int64_t diamonds = -1;
    world.harness.Server()->withTransaction([&](server::Database& db) {
      if (const auto player = server::store::loadPlayer(db, Quorvel::GameEntry::Player()->ServerUserID()))
        diamonds = player->diamonds;
    });
    return diamonds;
  };
  const std::int64_t diamondsBefore = serverDiamonds();
  // The video plays to its end in our ad form; the server confirms it, credits the free
  // diamonds and the rewards pop-up shows them.
  store->FreeDiamond().OnWatchClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return LibraryWorld::IsOpen(UIFormId::AdShowForm); }, 120));
  ASSERT_TRUE(world.harness.RunUntil([] { return LibraryWorld::IsOpen(UIFormId::CommonRewardsForm); }, 3000))
      << world.harness.LogText();
  EXPECT_FALSE(LibraryWorld::IsOpen(UIFormId::AdShowForm));
  EXPECT_GT(serverDiamonds(), diamondsBefore) << "the server credited the watched video";
  Quorvel::StatisticsSDKManager::Instance()->Flush();
  ASSERT_TRUE(world.WaitForServer());

  const std::vector<nlohmann::json> log = world.Logged();
  const auto is = [](const char* name) {
    return [name](const nlohmann::json& r) { return r.value("kind", "") == "track" && r.value("event", "") == name; };
  };
  const int launch = FindFrom(log, 0, [](const nlohmann::json& r) {
    return r.value("event", "") == "launch" && r["properties"].value("launch_update", "") == "1";
  });
  ASSERT_GE(launch, 0);
  EXPECT_EQ(log[launch]["types"]["time_launch"], "int");
  EXPECT_EQ(log[launch]["types"]["system_push_setting_open"], "bool");
  EXPECT_EQ(log[launch]["super_properties"].value("platform", ""), "VUR_IVODO");
  const int download = FindFrom(log, launch, is("startChapterDownload"));
  ASSERT_GT(download, launch);
  EXPECT_EQ(log[download]["properties"].value("book_id", 0), kBook);
  const int started = FindFrom(log, download, [](const nlohmann::json& r) {
    return r.value("kind", "") == "app_event" && r.value("event", "") == "chapter_1_start";
  });
  EXPECT_GT(started, download) << "the chapter start reaches the social app events";
  const int choice = FindFrom(log, download, [](const nlohmann::json& r) {
    return r.value("event", "") == "readContent" && !r["properties"].value("choice_id", "").empty();
  });
  ASSERT_GT(choice, download) << "a choice is reported with its id";
  EXPECT_EQ(log[choice]["properties"].value("book_id", ""), std::to_string(kBook));
  EXPECT_EQ(log[choice]["types"]["chat_id0"], "int");
  EXPECT_EQ(log[choice]["types"]["chapter_order"], "float");
  const int finished = FindFrom(log, choice, [](const nlohmann::json& r) {
    return r.value("kind", "") == "app_event" && r.value("event", "") == "readbookend";
  });
  EXPECT_GT(finished, choice) << "the chapter end";
  const int shop = FindFrom(log, choice, [](const nlohmann::json& r) {
    return r.value("event", "") == "view" && r["properties"].value("page_module", "") == "shops";
  });
  ASSERT_GT(shop, choice);
  EXPECT_EQ(log[shop]["properties"].value("source_page", ""), "home");
  const int opened = FindFrom(log, shop, [](const nlohmann::json& r) {
    return r.value("event", "") == "ad_wrong_type" && r["properties"].value("error_type", "") == "Open_ad";
  });
  ASSERT_GT(opened, shop);
  EXPECT_EQ(log[opened]["properties"].value("position", ""), "store");
  EXPECT_EQ(log[opened]["properties"].value("Complete_ad", true), false);
  const int completed = FindFrom(log, opened, [](const nlohmann::json& r) {
    return r.value("event", "") == "ad_wrong_type" && r["properties"].value("error_type", "") == "Ad_completion";
  });
  ASSERT_GT(completed, opened) << "the watched video's reward is reported";
  EXPECT_EQ(log[completed]["properties"].value("position", ""), "store");
  EXPECT_EQ(log[completed]["properties"].value("Complete_ad", false), true);
  EXPECT_EQ(log[completed]["types"]["Complete_ad"], "bool");
  // The server holds the same records, in the same order, each once, with their types.
  const std::vector<nlohmann::json> stored = world.ServerRecords();
  ASSERT_EQ(Ids(stored), Ids(log));
  EXPECT_EQ(stored[opened]["types"], log[opened]["types"]);
  EXPECT_EQ(stored[completed]["properties"], log[completed]["properties"]);
  EXPECT_EQ(stored[choice]["properties"], log[choice]["properties"]);
  EXPECT_EQ(stored[launch]["account_id"], std::to_string(Quorvel::GameEntry::Player()->ServerUserID()));
}

TEST(AnalyticsIntegration, RecordsMadeWhileTheServerIsDownArriveLaterOnceEachAcrossARestart) {
  AnalyticsWorld world;
  world.harness.Control("analytics", {{"down", true}});
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.harness.RunFrames(300);  // past a few retries
  EXPECT_TRUE(world.ServerRecords().empty());
  const std::size_t madeOffline = world.Logged().size();
  ASSERT_GT(madeOffline, 3U);
  EXPECT_EQ(Quorvel::StatisticsAPI::Service()->pendingCount(), madeOffline);

  // A new session over the same data folder (the process killed): the outbox outlives it.
  world.KillAndStartAgain();
  ASSERT_TRUE(world.WaitForHome()) << world.harness.LogText();
  EXPECT_TRUE(world.ServerRecords().empty());
  EXPECT_GT(world.Logged().size(), madeOffline);

  // Back up, and the first answer lost on its way: the batch is stored but sent again.
  world.harness.Control("analytics", {{"down", false}, {"drop_answer", 1}});
  Quorvel::StatisticsSDKManager::Instance()->Flush();
  ASSERT_TRUE(world.WaitForServer()) << world.harness.LogText();
  const std::vector<nlohmann::json> stored = world.ServerRecords();
  const std::vector<std::string> ids = Ids(stored);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "nothing twice";
  EXPECT_EQ(ids, Ids(world.Logged())) << "nothing lost, in the order made";
  EXPECT_EQ(Quorvel::StatisticsAPI::Service()->pendingCount(), 0U);
  // The launch of each session is among them.
  int launches = 0;
  for (const nlohmann::json& record : stored) launches += record.value("event", "") == "launch" ? 1 : 0;
  EXPECT_EQ(launches, 2);
}

}  // namespace
