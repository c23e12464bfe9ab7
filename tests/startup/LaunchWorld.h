// The start-up's world: the real local server in-process (fresh database, test control on) and a
// running application on a manual clock with the components the launch needs, the launch
// screen under a scene root, and the procedures from the launch to the preload. The platform's
// quit, restart and address opening are recorded instead of done.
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
#include "player/LaunchServices.h"
#include "player/PlayerComponent.h"
#include "player/PlayerRequestEnvironment.h"
#include "player/PlayerRequests.h"
#include "player/PlayerServices.h"
#include "server/Server.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureCheckVersion.h"
#include "startup/ProcedureLaunch.h"
#include "startup/ProcedureLoadPatch.h"
#include "startup/ProcedurePreload.h"
#include "startup/ProcedureSplash.h"
#include "startup/ProcedureUpdateResource.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Download.h"
#include "platform/framework/Event.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Resource.h"
#include "platform/framework/WebRequestComponent.h"
#include "platform/patch/PatchRegistry.h"
#include "platform/scene/SceneObject.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "StartupTestFiles.h"

namespace launchtest {

using Json = nlohmann::json;
namespace fs = std::filesystem;

using startuptest::readFile;
using startuptest::sourceDir;
using startuptest::TempDir;

// What the start-up asked of the platform instead of quitting, restarting or opening pages.
struct PlatformRecord {
  int quits = 0;
  int restarts = 0;
  std::vector<std::string> opened;
};

// The server is real and answers in real time, while the application moves only when frame()
// advances the manual clock and steps it. A test therefore waits for anything that crosses the
// network with pumpUntil(), not with a fixed number of frames. SetUp() adds the procedures but
// enters none; startFlow() enters the first.
class LaunchTest : public ::testing::Test {
 protected:
  // Whether the world starts the state machine at SetUp (tests of single procedures do not).
  virtual bool startsFlow() const { return true; }
  // Lets a test change the update-check answer before the application sees it.
  std::function<void(Proto::SCAppUpdateInfo&)> editUpdateCheck;

  // Order matters: the server comes first because its port goes into the requests' base address,
  // and the services are installed before the components are created. A failed ASSERT leaves
  // SetUp() at that point, so later members may still be null when TearDown() runs.
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    m_capture = std::make_unique<platform::log::Capture>();
    // A reference on purpose: the port the server really got is written back below, so the next
    // world asks for the same one.
    int& port = test_support::SharedServerPort();
    m_server = std::make_unique<server::Server>(
        server::ServerOptions{port, (m_serverDir.path() / "server.db").string(), true});
    m_port = m_server->start();
    ASSERT_GT(m_port, 0);
    port = m_port;
    m_control = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    m_control->set_read_timeout(10, 0);

    Quorvel::PlayerServices services;
    services.DeviceId = [] { return std::string("startup-device"); };
    services.ApplicationVersion = [] { return std::string("1.0.0"); };
    services.SetSoundVolume = [this](std::string_view group, float volume) {
      volumes.emplace_back(std::string(group), volume);
    };
    Quorvel::PlayerServices::Install(std::move(services));
    Quorvel::PlayerRequests::Reset();
    Quorvel::LaunchServices startupServices;
    startupServices.Quit = [this] { ++record.quits; };
    startupServices.Restart = [this] { ++record.restarts; };
    startupServices.OpenUrl = [this](const std::string& url) {
      record.opened.push_back(url);
      return true;
    };
    Quorvel::LaunchServices::Install(std::move(startupServices));
    // These singletons and static fields live as long as the process, so what an earlier test left
    // in them has to go before the application starts.
    Quorvel::StatisticsSDKManager::Instance()->ResetForTests();
    Quorvel::FirebaseSdkManager::Instance()->ResetForTests();
    Quorvel::ProcedureLaunch::currentRunPatchMD5.clear();
    Quorvel::LaunchLoadingForm::ResetProcessStateForTests();

    platform::ComponentRegistry::global().shutdownAll();
    m_app = std::make_unique<platform::Application>(m_clock, m_dataDir.path());
    // The components are created inside the start callback because the player needs the
    // application's settings, key values and protected store. The callback also fills the member
    // pointers, so they can be used as soon as start() returns.
    ASSERT_TRUE(m_app->start([this](platform::Application& app) {
      platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
      events = registry.create<platform::EventComponent>();
      web = registry.create<platform::WebRequestComponent>(4);
      transport = registry.create<Quorvel::MyWebRequestComponent>();
      player = registry.create<Quorvel::PlayerComponent>(app.settings(), app.keyValues(), app.protectedStore());
      resources = registry.create<platform::ResourceComponent>();
      // The assets of the source tree are read in place, so a test must not write below this path.
      resources->setPackagePath(sourceDir() / "assets");
      registry.create<platform::DataTableComponent>();
      registry.create<platform::LocalizationComponent>();
      downloads = registry.create<platform::DownloadComponent>(2);
      builtin = registry.create<Quorvel::BuiltinDataComponent>();
      bridge = registry.create<Quorvel::NativeBridgeComponent>();
      procedures = registry.create<platform::ProcedureComponent>();
      builtin->m_BuildInfoTextAsset = readFile(sourceDir() / "assets" / "BuildInfo.json");
      // The update check goes to the real server. The inner lambda holds the callback by value
      // because it must last until the answer comes, and editUpdateCheck is read only then, so a
      // test may still set it after SetUp().
      builtin->SetUpdateCheckSender([this](Quorvel::BuiltinDataComponent::UpdateCheckCallback callback) {
        auto* request = Quorvel::WebRequestHelper::Create<Quorvel::GetUpdateCheckWebRequest>();
        request->Request([this, callback](bool ok, const std::shared_ptr<Proto::SCAppUpdateInfo>& answer,
                                          const std::string& error) {
          // The edit is made on a copy, so the shared answer stays as received. Without an answer
          // the reply is an empty message, and the callback gets false even if ok was true.
          Proto::SCAppUpdateInfo reply = answer ? *answer : Proto::SCAppUpdateInfo();
          if (answer && editUpdateCheck) editUpdateCheck(reply);
          callback(ok && answer != nullptr, reply, error);
        });
      });
      test_support::AddActivityComponents();  // the activities and tasks of the table, as the reader has them
      m_entry.Start();
      registry.initAll();
      app.loop().addUpdater(platform::frame_order::kDefault, [](const platform::FrameTime& frame) {
        platform::ComponentRegistry::global().updateAll(frame.deltaTime, frame.unscaledDeltaTime);
      });
    }));
    environment = std::make_unique<Quorvel::PlayerRequestEnvironment>(player);
    environment->BaseUrl = "http://127.0.0.1:" + std::to_string(m_port) + "/";
    Quorvel::RequestServices::SetEnvironment(environment.get());
    // RequestServices gets plain pointers to members of this fixture, so TearDown() takes them
    // back before the members are destroyed.
    Quorvel::RequestServices::SetDialogs(&dialogs);
    Quorvel::RequestServices::SetBusyOverlay(&overlay);

    screen = Quorvel::LaunchLoadingForm::Create(m_scene.root());
    ASSERT_NE(screen, nullptr) << logText();
    builtin->m_UpdateResourceFormTemplate = screen;

    platform::ProcedureOwner& owner = procedures->owner();
    owner.add(std::make_unique<Quorvel::ProcedureLaunch>());
    owner.add(std::make_unique<Quorvel::ProcedureSplash>());
    owner.add(std::make_unique<Quorvel::ProcedureCheckVersion>());
    owner.add(std::make_unique<Quorvel::ProcedureUpdateResource>());
    owner.add(std::make_unique<Quorvel::ProcedurePreload>());
    owner.add(std::make_unique<Quorvel::ProcedureLoadPatch>());
  }

  // This must also work after a SetUp() that stopped half-way, hence the test of m_app.
  void TearDown() override {
    Quorvel::RequestServices::SetEnvironment(nullptr);
    Quorvel::RequestServices::SetDialogs(nullptr);
    Quorvel::RequestServices::SetBusyOverlay(nullptr);
    if (m_app) {
      m_app->quit();
      m_app->step();
    }
    m_entry.OnDestroy();
    // The components go before the application, since the player was given parts of it.
    platform::ComponentRegistry::global().shutdownAll();
    m_app.reset();
    platform::patch::PatchRegistry::clear();
    // The installed lambdas capture this fixture; left in place, they would point to a destroyed
    // object in the next test.
    Quorvel::LaunchServices::Reset();
    Quorvel::PlayerRequests::Reset();
    Quorvel::PlayerServices::Reset();
    m_control.reset();
    m_server.reset();
    m_capture.reset();
    platform::log::setConsoleEnabled(true);
  }

  // On failure the ASSERT leaves only this helper; the calling test goes on.
  void startFlow() { ASSERT_TRUE(procedures->owner().start<Quorvel::ProcedureLaunch>()); }

  void frame(double seconds = 0.05) {
    m_clock.advanceSeconds(seconds);
    m_app->step();
  }
  // done() is tested before the first frame, so a condition that already holds costs none. The
  // limit is real time, while each turn adds 0.05 manual seconds and sleeps at least 2 ms: 30 real
  // seconds allow at most 15000 turns, or 750 manual seconds. A timeout on the manual clock can
  // thus run out long before the limit here.
  template <class Pred>
  bool pumpUntil(Pred done, double seconds = 30.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  template <class T>
  bool isCurrent() const {
    // Also true for a class derived from T, and false when no procedure is current, since casting
    // null gives null.
    return dynamic_cast<T*>(procedures->CurrentProcedure()) != nullptr;
  }

  // A failed call is only an EXPECT, so the test goes on. It gets a null value when there was no
  // answer, and a discarded one instead of an exception when the body is not valid JSON.
  Json control(const std::string& path, const Json& body) {
    const auto result = m_control->Post(("/__control/" + path).c_str(), body.dump(), "application/json");
    EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    return result ? Json::parse(result->body, nullptr, false) : Json();
  }
  // Answers the path's next `times` requests with an empty response of that result code.
  void failWithResult(const std::string& path, int times, int result = 1) {
    control("faults", Json{{"path", path}, {"kind", "result"}, {"times", times}, {"result", result}});
  }
  // Counts over the whole request log the server returns. -1 means the log could not be read, so
  // that case cannot be mistaken for 0 requests.
  int requestsTo(const std::string& path) {
    const auto result = m_control->Get("/__control/requests");
    if (!result || result->status != 200) return -1;
    int n = 0;
    const Json log = Json::parse(result->body, nullptr, false);
    if (!log.is_object() || !log.contains("requests")) return -1;
    // Paths are compared by their ending, so the caller can leave out the front: "config" counts
    // "/api/config", but also "/api/myconfig".
    for (const Json& entry : log["requests"])
      n += entry.value("path", "").ends_with(path) ? 1 : 0;
    return n;
  }
  fs::path dataPath() const { return m_dataDir.path(); }
  std::string logText() const { return m_capture->text(); }
  platform::Application& app() { return *m_app; }

  // These are not owned here: they are null until the start callback runs and must not be used
  // once TearDown() has shut the registry down.
  platform::EventComponent* events = nullptr;
  platform::WebRequestComponent* web = nullptr;
  Quorvel::MyWebRequestComponent* transport = nullptr;
  Quorvel::PlayerComponent* player = nullptr;
  platform::ResourceComponent* resources = nullptr;
  platform::DownloadComponent* downloads = nullptr;
  Quorvel::BuiltinDataComponent* builtin = nullptr;
  Quorvel::NativeBridgeComponent* bridge = nullptr;
  platform::ProcedureComponent* procedures = nullptr;
  Quorvel::LaunchLoadingForm* screen = nullptr;
  std::unique_ptr<Quorvel::PlayerRequestEnvironment> environment;
  Quorvel::RecordingRequestDialogs dialogs;
  Quorvel::CountingBusyOverlay overlay;
  PlatformRecord record;
  std::vector<std::pair<std::string, float>> volumes;

 private:
  // Members are destroyed in reverse order, so both folders, declared first, outlive the server
  // and the application that keep files in them.
  TempDir m_serverDir;
  TempDir m_dataDir;
  std::unique_ptr<platform::log::Capture> m_capture;
  std::unique_ptr<server::Server> m_server;
  std::unique_ptr<httplib::Client> m_control;
  int m_port = -1;
  platform::ManualClock m_clock;
  std::unique_ptr<platform::Application> m_app;
  platform::scene::Scene m_scene;
  Quorvel::GameEntry m_entry;
};

}  // namespace launchtest
