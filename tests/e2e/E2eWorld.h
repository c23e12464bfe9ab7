// The reader's client world against the real local server: the server runs in-process on a free
// port with a fresh database and test control on; the client has the event, web-request,
// transport and player components in a running application on a manual clock with a fresh data
// path, the player's request environment pointing at the server, recording dialogs and a
// counting busy overlay. Frames are pumped until answers arrive, within a bound.
#pragma once

#include "support/ServerPort.h"
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include "EntryComponents.h"
#include "net/AccountWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/RequestServices.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "player/PlayerRequestEnvironment.h"
#include "player/PlayerRequests.h"
#include "player/PlayerServices.h"
#include "server/Server.h"
#include "shell/GameEntry.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/WebRequestComponent.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

using Json = nlohmann::json;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// Balance events as they arrive.
class BalanceRecorder {
 public:
  struct Seen {
    Quorvel::RewardType type;
    int count;
  };
  void subscribe(platform::EventComponent& events) {
    m_events = &events;
    events.Subscribe(Quorvel::BagDataUpdateEventArgs::EventId, m_handler);
  }
  ~BalanceRecorder() { unsubscribe(); }
  // Before the event component goes.
  void unsubscribe() {
    if (m_events != nullptr) m_events->Unsubscribe(Quorvel::BagDataUpdateEventArgs::EventId, m_handler);
    m_events = nullptr;
  }
  // The latest balance of a kind that an event announced, or -1.
  int last(Quorvel::RewardType type) const {
    int value = -1;
    for (const Seen& s : seen) value = s.type == type ? s.count : value;
    return value;
  }
  std::vector<Seen> seen;

 private:
  platform::EventHandler m_handler{this, 1, [this](void*, const platform::GameEventArgs& e) {
                                     if (const auto* bag = dynamic_cast<const Quorvel::BagDataUpdateEventArgs*>(&e)) {
                                       seen.push_back({bag->Type, bag->Count});
                                     }
                                   }};
  platform::EventComponent* m_events = nullptr;
};

// One callback's outcome.
template <class T>
struct Outcome {
  int calls = 0;
  bool success = false;
  std::shared_ptr<T> answer;

  auto callback() {
    return [this](bool ok, const std::shared_ptr<T>& a, const std::string&) {
      ++calls;
      success = ok;
      answer = a;
    };
  }
};

class E2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    m_capture = std::make_unique<platform::log::Capture>();
    // The request base keeps the server's address for the whole program, so every test of a
    // program serves on the port the first one found.
    int& port = test_support::SharedServerPort();
    m_server = std::make_unique<server::Server>(
        server::ServerOptions{port, (m_serverDir.path() / "server.db").string(), true});
    m_port = m_server->start();
    ASSERT_GT(m_port, 0);
    port = m_port;
    m_control = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    m_control->set_read_timeout(10, 0);

    Quorvel::PlayerServices services;
    services.DeviceId = [] { return std::string("e2e-device"); };
    services.ApplicationVersion = [] { return std::string("1.0.0"); };
    Quorvel::PlayerServices::Install(std::move(services));
    Quorvel::PlayerRequests::Reset();

    platform::ComponentRegistry::global().shutdownAll();
    m_app = std::make_unique<platform::Application>(m_clock, m_dataDir.path());
    ASSERT_TRUE(m_app->start([this](platform::Application& app) {
      platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
      events = registry.create<platform::EventComponent>();
      web = registry.create<platform::WebRequestComponent>(4);
      transport = registry.create<Quorvel::MyWebRequestComponent>();
      player = registry.create<Quorvel::PlayerComponent>(app.settings(), app.keyValues(), app.protectedStore());
      test_support::AddActivityComponents();  // the activities and tasks of the table, as the reader has them
      m_entry.Start();
      registry.initAll();
      app.loop().addUpdater(platform::frame_order::kDefault, [](const platform::FrameTime& frame) {
        platform::ComponentRegistry::global().updateAll(frame.deltaTime, frame.unscaledDeltaTime);
      });
    }));
    environment = std::make_unique<Quorvel::PlayerRequestEnvironment>(player);
    environment->BaseUrl = "http://127.0.0.1:" + std::to_string(m_port) + "/";
    environment->InAppDebugMode = true;  // whole-message debug logs on
    Quorvel::RequestServices::SetEnvironment(environment.get());
    Quorvel::RequestServices::SetDialogs(&dialogs);
    Quorvel::RequestServices::SetBusyOverlay(&overlay);
    balances.subscribe(*events);
  }

  void TearDown() override {
    // Whatever ran, the client's log never shows a token or password it handled.
    if (player != nullptr) remember(player->ServerUserToken());
    const std::string log = m_capture->text();
    for (const std::string& secret : m_secrets) {
      EXPECT_EQ(log.find(secret), std::string::npos) << "a secret reached the log";
    }
    balances.unsubscribe();
    Quorvel::RequestServices::SetEnvironment(nullptr);
    Quorvel::RequestServices::SetDialogs(nullptr);
    Quorvel::RequestServices::SetBusyOverlay(nullptr);
    if (m_app) {
      m_app->quit();
      m_app->step();
    }
    m_entry.OnDestroy();
    platform::ComponentRegistry::global().shutdownAll();
    m_app.reset();
    Quorvel::PlayerRequests::Reset();
    Quorvel::PlayerServices::Reset();
    m_control.reset();
    m_server.reset();
    m_capture.reset();
    platform::log::setConsoleEnabled(true);
  }

  // Notes a secret the log must never show.
  void remember(const std::string& secret) {
    if (!secret.empty()) m_secrets.insert(secret);
  }

  void frame() {
    m_clock.advanceSeconds(0.016);
    m_app->step();
  }
  // Runs frames until the condition holds; false when a generous bound passed first.
  template <class Pred>
  bool pumpUntil(Pred done, double seconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Runs frames for a while (to show that nothing more arrives).
  void pumpFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // The player's server login, driven to its end. Gives the login's outcome.
  bool login() {
    int calls = 0;
    bool ok = false;
    player->ServerLogin(
        [&](bool accepted) {
          ++calls;
          ok = accepted;
        },
        false, false);
    EXPECT_TRUE(pumpUntil([&] { return calls > 0; })) << "no login answer";
    remember(player->ServerUserToken());
    return ok;
  }

  Json control(const std::string& path, const Json& body) {
    const auto result = m_control->Post(("/__control/" + path).c_str(), body.dump(), "application/json");
    EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    return result ? Json::parse(result->body, nullptr, false) : Json();
  }
  void fault(const std::string& path, const std::string& kind, int times, int result = 0) {
    Json body{{"path", path}, {"kind", kind}, {"times", times}};
    if (kind == "result") body["result"] = result;
    if (kind == "http_status") body["status"] = 503;
    control("faults", body);
  }
  // The server's log of decoded requests.
  Json requests() {
    const auto result = m_control->Get("/__control/requests");
    EXPECT_TRUE(result && result->status == 200);
    return result ? Json::parse(result->body, nullptr, false)["requests"] : Json::array();
  }
  int requestsTo(const std::string& path) {
    int n = 0;
    for (const Json& entry : requests()) n += entry.value("path", "") == path ? 1 : 0;
    return n;
  }
  std::filesystem::path dataPath() const { return m_dataDir.path(); }
  std::string logText() const { return m_capture->text(); }

  platform::EventComponent* events = nullptr;
  platform::WebRequestComponent* web = nullptr;
  Quorvel::MyWebRequestComponent* transport = nullptr;
  Quorvel::PlayerComponent* player = nullptr;
  std::unique_ptr<Quorvel::PlayerRequestEnvironment> environment;
  Quorvel::RecordingRequestDialogs dialogs;
  Quorvel::CountingBusyOverlay overlay;
  BalanceRecorder balances;
  std::unique_ptr<server::Server> m_server;

 private:
  TempDir m_serverDir;
  TempDir m_dataDir;
  std::unique_ptr<platform::log::Capture> m_capture;
  std::unique_ptr<httplib::Client> m_control;
  int m_port = -1;
  platform::ManualClock m_clock;
  std::unique_ptr<platform::Application> m_app;
  Quorvel::GameEntry m_entry;
  std::set<std::string> m_secrets;
};

}  // namespace e2e
