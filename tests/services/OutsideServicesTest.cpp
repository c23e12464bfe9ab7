// The analytics and crash-report stand-ins inside a running application: sent events land in the
// local event log, request failures are tracked with their route, the system language comes from
// the desktop locale, and crash reports and the crash user id reach the crash reporter's log.
#include "player/PlayerServices.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include "platform/scene/PngEncoder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Quorvel::FirebaseSdkManager;
using Quorvel::StatisticsSDKManager;

// Runs the service singletons inside a started Application that has a temporary directory and a
// manual clock. Tests call the services directly and then read what they left behind: the event
// log file, the crash log or the picture callbacks. The singletons outlive each test, so SetUp
// resets them after the application has started, and TearDown clears the installed PlayerServices.
class OutsideServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    // A random suffix gives each test its own directory, so an event log from another run is not
    // read by mistake.
    m_dir = std::filesystem::temp_directory_path() / ("quorvel-services-" + std::to_string(std::random_device()()));
    m_app = std::make_unique<platform::Application>(m_clock, m_dir);
    ASSERT_TRUE(m_app->start([](platform::Application&) {}));
    StatisticsSDKManager::Instance()->ResetForTests();
    FirebaseSdkManager::Instance()->ResetForTests();
  }
  // Quits and steps the application once before destroying it, and removes the directory only
  // after that, when the application no longer uses it.
  void TearDown() override {
    m_app->quit();
    m_app->step();
    m_app.reset();
    Quorvel::PlayerServices::Reset();
    // Passing an error code makes the removal report failure instead of throwing, so a leftover
    // file does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
    platform::log::setConsoleEnabled(true);
  }
  // The event log's lines, parsed.
  std::vector<nlohmann::json> loggedEvents() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(m_dir / StatisticsSDKManager::EventLogFileName);
    // A line that is not JSON is kept as a discarded value, so it still counts as a line. A
    // missing file gives an empty list.
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line, nullptr, false));
    return events;
  }

  platform::ManualClock m_clock;
  std::filesystem::path m_dir;
  std::unique_ptr<platform::Application> m_app;
};

TEST_F(OutsideServicesTest, SentEventsGoToTheLocalLogAndRequestFailuresCarryTheirRoute) {
  StatisticsSDKManager& statistics = *StatisticsSDKManager::Instance();
  statistics.StartLaunch();
  statistics.SuccessLaunch();
  statistics.WebRequestErrorStatistics("v1/user/get_user_info", true);
  std::vector<nlohmann::json> events;
  // The log also holds records of other kinds, so only tracked events are compared. The two launch
  // calls together yield one of them, which makes two in all with the request error.
  for (const nlohmann::json& record : loggedEvents())
    if (record.value("kind", "") == "track") events.push_back(record);
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0]["event"], "launch");
  EXPECT_EQ(events[0]["properties"]["launch_update"], "1");
  EXPECT_EQ(events[1]["event"], "web_request_error");
  // The whole object is compared, so an extra property would fail the test as well as a wrong
  // route.
  EXPECT_EQ(events[1]["properties"], (nlohmann::json{{"route", "v1/user/get_user_info"}})) << "the flag is not reported";
  EXPECT_TRUE(statistics.Profile().contains("install_time0")) << "the install properties are set";
}

TEST_F(OutsideServicesTest, TheSystemLanguageIsTheLocalesLanguage) {
  // The part before the hyphen is the language: de-at gives de. A culture without a hyphen is used
  // as it is, and an empty one falls back to en.
  const std::pair<const char*, const char*> cases[] = {{"de-at", "de"}, {"en-us", "en"}, {"pt", "pt"}, {"", "en"}};
  for (const auto& [culture, language] : cases) {
    SCOPED_TRACE(culture);
    Quorvel::PlayerServices services;
    // The lambda owns a copy of the culture as a string. Each round installs a new function, so
    // the language has to be worked out afresh and not remembered from the round before.
    services.CultureName = [c = std::string(culture)] { return c; };
    Quorvel::PlayerServices::Install(services);
    EXPECT_EQ(StatisticsSDKManager::Instance()->SystemLanguage(), language);
  }
}

TEST_F(OutsideServicesTest, CrashReportsAndTheUserIdReachTheCrashLog) {
  FirebaseSdkManager& crashes = *FirebaseSdkManager::Instance();
  // Sent too early on purpose. The id is not kept for later either, so callers have to set it
  // again after Init(), as the test does with 42.
  crashes.SetCrashUID("41");
  EXPECT_EQ(m_app->crashLog().userId(), "") << "not before the service is initialised";
  crashes.Init(nullptr);
  crashes.SetCrashUID("42");
  crashes.CrashLogException("Can not load data table 'Music'");
  EXPECT_EQ(m_app->crashLog().userId(), "42");
  EXPECT_TRUE(m_app->crashLog().contains("user: 42"));
  EXPECT_TRUE(m_app->crashLog().contains("exception: Can not load data table 'Music'"));
  int copies = 0;
  // Counts matching lines, since contains() cannot tell one copy from two; each match adds 1.
  for (const std::string& line : m_app->crashLog().lines()) copies += line.find("data table 'Music'") != std::string::npos;
  EXPECT_EQ(copies, 1) << "recorded once, not again through the log sink";
}

// The sign-in screens' pictures by id: one held is handed back at once; one fetched is handed
// back when its address answers 200 with a picture, and an address that answers otherwise hands
// back nothing and logs why.
TEST_F(OutsideServicesTest, PicturesByIdComeFromTheHeldOnesOrFromTheirAddress) {
  using Quorvel::FBUtility;
  const auto held = std::make_shared<platform::scene::Texture>();
  held->width = held->height = 1;
  held->rgba = {1, 2, 3, 255};
  // Puts the picture straight into the shared table, where GetTexture() looks first.
  FBUtility::Textures()["held"] = held;
  platform::scene::TextureRef got;
  FBUtility::GetTexture("held", "http://127.0.0.1:1/never", [&](platform::scene::TextureRef t) { got = std::move(t); });
  // No frame has run since the call, so the callback must have come from within GetTexture(). The
  // comparison is of pointers: the caller gets the held object itself, not a copy.
  EXPECT_EQ(got, held) << "no fetch for a held picture";
  // Empties the shared table so that the later check on it speaks for the fetched picture alone.
  FBUtility::Textures().clear();

  platform::scene::Texture picture;
  picture.width = 2;
  picture.height = 2;
  // Four bytes for each of the 2 x 2 pixels make 16.
  picture.rgba.assign(16, 200);
  const std::optional<std::vector<std::uint8_t>> png = platform::scene::encodePng(picture);
  ASSERT_TRUE(png.has_value());
  httplib::Server server;
  server.Get("/avatar.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(png->begin(), png->end()), "image/png");
  });
  server.Get("/gone.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  // Waits until no fetch is pending. The transfer takes real time, hence the sleep, and the
  // application needs frames to deliver the result, hence the step. It gives up after 400 rounds,
  // about 2 s of sleep, without failing by itself; the checks after it do that.
  const auto settle = [&] {
    for (int i = 0; i < 400 && FBUtility::PendingCount() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      m_clock.advanceSeconds(1.0 / 60.0);
      m_app->step();
    }
  };
  platform::scene::TextureRef fetched;
  FBUtility::GetTexture("user-1", base + "/avatar.png", [&](platform::scene::TextureRef t) { fetched = std::move(t); });
  settle();
  ASSERT_NE(fetched, nullptr);
  EXPECT_EQ(fetched->width, 2);
  EXPECT_EQ(fetched->height, 2);
  EXPECT_TRUE(FBUtility::Textures().empty()) << "fetched pictures are not held";

  int answers = 0;
  // Counts calls instead of storing the picture, so a callback made with a null picture would be
  // noticed too.
  FBUtility::GetTexture("user-2", base + "/gone.png", [&](platform::scene::TextureRef) { ++answers; });
  settle();
  EXPECT_EQ(answers, 0) << "a 404 hands back nothing";
  server.stop();
  serving.join();
}

}  // namespace
