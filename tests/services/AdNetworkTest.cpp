// The ad network stand-in: what each configured behaviour does to a rewarded video and to an
// interstitial, in which order its callbacks come, and how a watched video is confirmed.
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Timers.h"

namespace {

using platform::ads::AdBehaviour;
using platform::ads::AdKind;
using platform::ads::AdNetwork;

// Runs the ad network on a hand-driven clock and records what it reports. The network is one
// shared instance, so the constructor resets it, attaches this Rig's timers and loop, and hooks
// handlers that append to events and presented. Tests then call init(), move time with seconds()
// and compare the recorded order. Nothing is due until seconds() is called, so a test must let the
// load time pass before showing an ad.
struct Rig {
  Rig() {
    AdNetwork& n = net();
    n.reset();
    n.attach(&timers, &loop);
    // The waits in the tests build on these two lengths: 1.5 s covers a load of 1 s, and 5 s
    // covers a video of 4 s.
    n.setLoadSeconds(1.0);
    n.setWatchSeconds(4.0);
    n.setBehaviour(AdKind::Rewarded, AdBehaviour::Reward);
    n.setBehaviour(AdKind::Interstitial, AdBehaviour::Reward);
    n.rewardedVideoAdOpened.add([this] { events.push_back("opened"); });
    n.rewardedVideoAdClosed.add([this] { events.push_back("closed"); });
    n.rewardedVideoAdRewarded.add([this](const platform::ads::AdPlacement& p) { events.push_back("rewarded:" + p.placementName); });
    n.rewardedVideoAdShowFailed.add([this](const platform::ads::AdError&) { events.push_back("showfailed"); });
    n.interstitialAdReady.add([this] { events.push_back("i.ready"); });
    n.interstitialAdLoadFailed.add([this](const platform::ads::AdError&) { events.push_back("i.loadfailed"); });
    n.interstitialAdShowFailed.add([this](const platform::ads::AdError&) { events.push_back("i.showfailed"); });
    n.interstitialAdClosed.add([this] { events.push_back("i.closed"); });
    // The first function puts an ad on screen and the second takes it down; recording both lets a
    // test check that they pair up.
    n.setPresenter({[this](const platform::ads::AdView& v) { presented.push_back(v.placement); }, [this] { ++dismissed; }});
  }
  // The handlers capture this Rig, while the shared instance lives on. The destructor body runs
  // before the members are destroyed, so the reset happens while the timers and the loop still
  // exist.
  ~Rig() { net().reset(); }
  static AdNetwork& net() { return AdNetwork::instance(); }
  // Moves time in steps of 0.1 s, so 1.5 gives 15 frames. The count is truncated, and anything
  // under 0.1 does nothing. The clock advances first, so that the frame and the poll see the new
  // time.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 10); ++i) {
      clock.advanceSeconds(0.1);
      loop.runFrame();
      net().poll();
    }
  }

  // The order matters: the loop is built on the clock and the timers on the loop, and destruction
  // runs the other way round.
  platform::ManualClock clock;
  platform::MainLoop loop{clock};
  platform::TimerService timers{loop};
  std::vector<std::string> events;
  std::vector<std::string> presented;
  int dismissed = 0;
};

TEST(AdNetwork, EachBehaviourOfARewardedVideo) {
  struct Case {
    AdBehaviour behaviour;
    bool available;
    std::vector<std::string> events;
    int presented;
  };
  // ShowFails and NoFill end in the same event but differ before it: the first reports a video as
  // available and fails on showing, the second never has one to offer.
  const Case cases[] = {
      {AdBehaviour::Reward, true, {"opened", "rewarded:ChapterEnd", "closed"}, 1},
      {AdBehaviour::ClosesEarly, true, {"opened", "closed"}, 1},
      {AdBehaviour::ShowFails, true, {"showfailed"}, 0},
      {AdBehaviour::NoFill, false, {"showfailed"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    // A new Rig for each case brings the shared network back to its starting state, with empty
    // records.
    Rig rig;
    AdNetwork& n = Rig::net();
    n.setBehaviour(AdKind::Rewarded, c.behaviour);
    EXPECT_FALSE(n.isRewardedVideoAvailable()) << "nothing before the start";
    n.init("key");
    rig.seconds(1.5);
    EXPECT_EQ(n.isRewardedVideoAvailable(), c.available);
    n.showRewardedVideo("ChapterEnd");
    rig.seconds(5);
    EXPECT_EQ(rig.events, c.events);
    EXPECT_EQ(static_cast<int>(rig.presented.size()), c.presented);
    // An ad that was put up must also be taken down, and one that never appeared must not be
    // dismissed.
    EXPECT_EQ(rig.dismissed, c.presented);
    EXPECT_FALSE(n.showing());
    // The network loads the next video by itself.
    rig.seconds(1.5);
    // The 4 s video ends about 1 s before the previous wait does, so some 2.5 s have passed since,
    // enough for another 1 s load.
    EXPECT_EQ(n.isRewardedVideoAvailable(), c.available);
  }
}

TEST(AdNetwork, TheViewerClosingEarlyForfeitsTheRewardAndOneAdShowsAtATime) {
  Rig rig;
  AdNetwork& n = Rig::net();
  n.init("key");
  rig.seconds(1.5);
  n.showRewardedVideo("");
  EXPECT_TRUE(n.showing());
  EXPECT_FALSE(n.isRewardedVideoAvailable());
  rig.seconds(1);
  // 4 s less the 1 s played leaves 3; the tolerance covers one step of 0.1 s.
  EXPECT_NEAR(n.secondsLeft(), 3.0, 0.11);
  n.showRewardedVideo("again");  // a second show while one plays fails
  n.closeShowingAd();
  // Runs past the 3 s that were left, so a reward still scheduled from the start of the video
  // would show up in events.
  rig.seconds(5);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"opened", "showfailed", "closed"}));
  // The refused second show was never put up, so there is one ad to dismiss.
  EXPECT_EQ(rig.dismissed, 1);
}

TEST(AdNetwork, InterstitialsLoadOnRequestOneAtATime) {
  Rig rig;
  AdNetwork& n = Rig::net();
  n.init("key");
  n.setBehaviour(AdKind::Interstitial, AdBehaviour::NoFill);
  n.loadInterstitial();
  // Were this call to start a load of its own, a second i.loadfailed would be recorded below.
  n.loadInterstitial();  // one load outstanding
  rig.seconds(1.5);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"i.loadfailed"}));
  EXPECT_FALSE(n.isInterstitialReady());
  n.setBehaviour(AdKind::Interstitial, AdBehaviour::Reward);
  n.loadInterstitial();
  rig.seconds(1.5);
  EXPECT_TRUE(n.isInterstitialReady());
  n.showInterstitial("EnterChapter");
  rig.seconds(5);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"i.loadfailed", "i.ready", "i.closed"}));
  EXPECT_EQ(rig.presented, (std::vector<std::string>{"EnterChapter"}));
  n.showInterstitial("EnterChapter");  // used up
  // Checked without moving time, so the failure has to be reported from inside showInterstitial().
  EXPECT_EQ(rig.events.back(), "i.showfailed");
}

// The network's service starts the video, gives its length and decides whether it is rewarded;
// the library plays it for that length and holds no key of its own.
TEST(AdNetwork, AVideoRunsForTheServicesLengthAndIsRewardedOnlyWhenTheServiceConfirmsIt) {
  struct Case {
    bool serviceConfirms;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{true, {"opened", "rewarded:ChapterEnd", "closed"}}, Case{false, {"opened", "closed"}}}) {
    SCOPED_TRACE(c.serviceConfirms ? "confirmed" : "refused");
    httplib::Server server;
    nlohmann::json shown;
    nlohmann::json completed;
    server.Post("/adnetwork/v1/ads/show", [&](const httplib::Request& req, httplib::Response& res) {
      shown = nlohmann::json::parse(req.body, nullptr, false);
      // The length differs from the Rig's 4 s on purpose, so secondsLeft() reveals which of the
      // two is used.
      res.set_content(R"({"impression_id":"imp-1","seconds":2.0})", "application/json");
    });
    server.Post("/adnetwork/v1/ads/complete", [&](const httplib::Request& req, httplib::Response& res) {
      completed = nlohmann::json::parse(req.body, nullptr, false);
      if (c.serviceConfirms) {
        res.set_content(R"({"rewarded":true})", "application/json");
      } else {
        // A refusal costs the viewer the reward and nothing else: the video still reports closed,
        // and no failure is raised.
        res.status = 409;
        res.set_content(R"({"error":"the ad has not played to its end"})", "application/json");
      }
    });
    // The system picks a free port, so no fixed one has to be available. Binding comes before the
    // thread starts, which means the port is known and connections can queue before listening
    // begins.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    {
      // The Rig lives in an inner block so that the network is reset while the server is still
      // running.
      Rig rig;
      AdNetwork& n = Rig::net();
      n.setNetworkAddress([port] { return "http://127.0.0.1:" + std::to_string(port) + "/"; });
      n.setDynamicUserId("42");
      n.init("app-key");
      rig.seconds(1.5);
      n.showRewardedVideo("ChapterEnd");
      // The answer arrives in real time, while the Rig's clock moves only by hand, so each round
      // sleeps 5 ms and then runs one frame. Leaving the loop as soon as the ad shows keeps nearly
      // all of its 2 s for the checks below. The limit is 200 rounds, about 1 s of sleep.
      for (int i = 0; i < 200 && !n.showing(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rig.seconds(0.1);
      }
      ASSERT_TRUE(n.showing());
      EXPECT_EQ(shown["user_id"], "42");
      EXPECT_EQ(shown["placement"], "ChapterEnd");
      EXPECT_EQ(shown["app_key"], "app-key");
      EXPECT_GT(n.secondsLeft(), 1.5);  // the service's length, not the library's own 4 s
      EXPECT_LE(n.secondsLeft(), 2.0);
      rig.seconds(2.1);
      // The video is over by now, but its last events wait for the service's verdict, which again
      // takes real time.
      for (int i = 0; i < 200 && rig.events.size() < c.events.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rig.seconds(0.1);
      }
      EXPECT_EQ(rig.events, c.events);
      // The id handed out at the start must come back at the end, in the refused case too.
      EXPECT_EQ(completed["impression_id"], "imp-1");
    }
    // stop() makes the listening call return; joining first would wait for ever.
    server.stop();
    serving.join();
  }
}

TEST(AdNetwork, ADetachForgetsTheStartAndStopsWhatPlays) {
  Rig rig;
  AdNetwork& n = Rig::net();
  n.init("key");
  rig.seconds(1.5);
  n.showRewardedVideo("x");
  // Detaches in the middle of a video, with about 4 s still to play.
  n.attach(nullptr, nullptr);
  EXPECT_FALSE(n.initialised());
  EXPECT_FALSE(n.showing());
  // The Rig's loop and timers still run, so a timer left behind by the video would fire here and
  // add a closed or rewarded event.
  rig.seconds(5);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"opened"}));
}

}  // namespace
