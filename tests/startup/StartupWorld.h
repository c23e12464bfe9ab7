// The start-up world: the local server in-process on a free port (fresh database, test control
// on), and a client application on a manual clock with the framework components the start-up
// uses (events, resources, data tables, config, scenes, UI with its groups and forms, items,
// object pools, web requests, the procedure state machine with the procedures from the login
// on) and the application's transport, player, bag, store, card and red-dot components. The
// package is made of the shipped form and item layouts plus small test tables and scenes.
#pragma once

#include "support/ServerPort.h"
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include "EntryComponents.h"
#include "home/MainForm.h"
#include "net/MyWebRequestComponent.h"
#include "net/RequestServices.h"
#include "player/BagComponent.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerRequestEnvironment.h"
#include "player/PlayerRequests.h"
#include "player/PlayerServices.h"
#include "player/PurchaseComponent.h"
#include "player/RedDotComponent.h"
#include "server/Server.h"
#include "shell/GameEntry.h"
#include "activities/ActivityItems.h"
#include "startup/ProcedureBlackLogin.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedureDownloadAppConfig.h"
#include "startup/ProcedureLoadResource.h"
#include "startup/ProcedureLogin.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "story/StartupServices.h"
#include "ui/DialogForms.h"
#include "ui/GuiForm.h"
#include "ui/ItemLoader.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIDataRows.h"
#include "ui/UIFormTypes.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Component.h"
#include "platform/framework/Config.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Event.h"
#include "platform/framework/Item.h"
#include "platform/framework/ObjectPool.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Resource.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/UI.h"
#include "platform/framework/WebRequestComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Font.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "StartupTestFiles.h"

namespace startup {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using startuptest::sourceDir;
using startuptest::TempDir;
// A file that cannot be opened reads as an empty string, not as an error.
inline std::string readAll(const fs::path& file) { return startuptest::readFile(file); }
inline void writeAll(const fs::path& file, const std::string& text) { startuptest::writeFile(file, text); }

// SetUp builds the server, the services, the package and the application, but starts no procedure;
// a test calls start() and then drives everything through frame() or the pump methods. Much of
// what is installed is process-wide, so TearDown undoes it in an order that keeps each part alive
// until its users are gone.
class StartupTest : public ::testing::Test {
 protected:
  // Whether the build is the password-login flavour; set before SetUp.
  bool blackLoginMode = false;

  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    // Capturing begins before the server and the client exist, so the search for secrets in
    // TearDown covers the whole run.
    m_capture = std::make_unique<platform::log::Capture>();
    platform::text::Fonts::setDefaultFont(std::make_shared<platform::text::FixedMetricFont>());
    // A reference to the port shared by every test of the program. The server is started on the
    // value it holds, and the port it got is written back below, so later tests serve on the same
    // one. The request classes keep the first base address they use, and a server on another port
    // would not be reached by them.
    int& port = test_support::SharedServerPort();
    m_server = std::make_unique<server::Server>(
        server::ServerOptions{port, (m_serverDir.path() / "server.db").string(), true});
    m_port = m_server->start();
    // Checked before the shared port is overwritten, so a failed start does not pass its result on
    // to later tests.
    ASSERT_GT(m_port, 0);
    port = m_port;
    m_control = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    m_control->set_read_timeout(10, 0);

    Quorvel::PlayerServices services;
    services.DeviceId = [] { return std::string("startup-device"); };
    services.ApplicationVersion = [] { return std::string("1.0.0"); };
    services.IsBlackLoginMode = [this] { return blackLoginMode; };
    // The key arrives as a view, so a copy is stored that lives as long as the test.
    services.OpenToast = [this](std::string_view key) { toasts.emplace_back(key); };
    Quorvel::PlayerServices::Install(std::move(services));
    Quorvel::PlayerRequests::Reset();
    Quorvel::StartupServices::Reset();
    Quorvel::StartupServices startup;
    // No form is opened: the call is counted and answered with true, as if one had been.
    startup.OpenBlackLoginForm = [this] {
      ++blackLoginFormOpens;
      return true;
    };
    installStartupServices(startup);
    Quorvel::ProcedureChangeScene::SetSceneAssetNameLookup({});

    makePackage();
    Quorvel::UIFormTypes::RegisterAll();
    Quorvel::MainForm::RegisterType();
    Quorvel::ActivityItem::RegisterTypes();  // the home top bar's ticket countdown

    // The framework components are created before the application starts. The player and card
    // components need the settings and stores of the application, so the application's own
    // components follow inside the start callback.
    platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
    registry.shutdownAll();
    events = registry.create<platform::EventComponent>();
    resources = registry.create<platform::ResourceComponent>();
    tables = registry.create<platform::DataTableComponent>();
    config = registry.create<platform::ConfigComponent>();
    scenes = registry.create<platform::SceneComponent>();
    ui = registry.create<platform::UIComponent>();
    items = registry.create<platform::ItemComponent>();
    registry.create<platform::ObjectPoolComponent>();
    web = registry.create<platform::WebRequestComponent>(4);
    transport = registry.create<Quorvel::MyWebRequestComponent>();
    procedures = registry.create<platform::ProcedureComponent>();
    resources->setPackagePath(m_package.path());

    // The application runs on the manual clock, so its time moves only when frame() advances it,
    // however long a real answer takes.
    m_app = std::make_unique<platform::Application>(m_clock, m_dataDir.path());
    ASSERT_TRUE(m_app->start([this](platform::Application& app) {
      platform::ComponentRegistry& r = platform::ComponentRegistry::global();
      player = r.create<Quorvel::PlayerComponent>(app.settings(), app.keyValues(), app.protectedStore());
      bag = r.create<Quorvel::BagComponent>();
      purchase = r.create<Quorvel::PurchaseComponent>();
      card = r.create<Quorvel::CardComponent>(app.settings());
      redDots = r.create<Quorvel::RedDotComponent>();
      ui->setRoot(m_scene.root());
      // Set before the groups are added below, so that each group object gets its own helper
      // component.
      ui->setGroupHelperMaker([](platform::scene::SceneObject& group) -> platform::UIGroupHelper& {
        return group.addComponent<Quorvel::GuiGroupHelper>();
      });
      items->setRoot(m_scene.root());
      test_support::AddActivityComponents();  // the activities and tasks of the table, as the reader has them
      m_entry.Start();
      // Initialised once the components of both kinds exist and the UI and the items have their
      // roots; the groups, tables and procedures are added after it.
      r.initAll();
      for (auto [name, depth] : std::vector<std::pair<std::string, int>>{{"Base", 1}, {"Dialog", 2}, {"Tips", 3}, {"Loading", 4}})
        ui->addUIGroup(name, depth);
      // The name and the four numbers repeat those of the MainMenu row of the UIItem table below;
      // change them together.
      items->addItemGroup("MainMenu", 60, 8, 60, 0);
      std::string formRows = readAll(sourceDir() / "assets" / "datatables" / "UIForm.txt");
      // The home form's row is added only when the shipped table has none with id 100. The tabs on
      // both sides make the whole id match, so a row with id 1001 does not count, and starts_with
      // covers a row on the first line, which has no line break before it.
      if (!formRows.starts_with("\t100\t") && formRows.find("\n\t100\t") == std::string::npos)
        formRows += "\t100\t\tMainForm\tBase\tFalse\tFalse\n";
      tables->createDataTable<Quorvel::DRUIForm>("UIForm", "", formRows);
      tables->createDataTable<Quorvel::DRUIItem>(
          "UIItem", "", "\t1001\t\tMainMenu\tAssets/GameMain/UI/UIItems/MainMenu.layout\t60\t8\t60\t0\n");
      // The two numbers are the ids of the Scene table written by makePackage: 1 loads Menu and 2
      // loads Main.
      config->parseConfig("\tScene.Menu\t\t1\n\tScene.Main\t\t2\n");
      platform::ProcedureOwner& owner = procedures->owner();
      owner.add(std::make_unique<Quorvel::ProcedureLogin>());
      owner.add(std::make_unique<Quorvel::ProcedureBlackLogin>());
      owner.add(std::make_unique<Quorvel::ProcedureDownloadAppConfig>());
      owner.add(std::make_unique<Quorvel::ProcedureChangeScene>());
      owner.add(std::make_unique<Quorvel::ProcedureMenu>());
      owner.add(std::make_unique<Quorvel::ProcedureMain>());
      owner.add(std::make_unique<Quorvel::ProcedureLoadResource>());
      // Each step of the application updates the components, then dispatches the events, then
      // updates the scene, so event handlers have run before the scene objects see the frame.
      app.loop().addUpdater(platform::frame_order::kDefault, [this](const platform::FrameTime& frame) {
        platform::ComponentRegistry::global().updateAll(frame.deltaTime, frame.unscaledDeltaTime);
        events->dispatch();
        m_scene.update({static_cast<float>(frame.deltaTime), static_cast<float>(frame.unscaledDeltaTime)});
      });
    }));
    // Needs the player component, which exists only after the application's start callback has
    // run.
    environment = std::make_unique<Quorvel::PlayerRequestEnvironment>(player);
    environment->BaseUrl = "http://127.0.0.1:" + std::to_string(m_port) + "/";
    // A plain pointer is handed over and the fixture stays the owner, so TearDown sets it back to
    // null before the environment is destroyed.
    Quorvel::RequestServices::SetEnvironment(environment.get());
    Quorvel::RequestServices::SetDialogs(&requestDialogs);
  }

  void TearDown() override {
    // Whatever ran, the log never shows a token or a password the client handled.
    if (player != nullptr) remember(player->ServerUserToken());
    // The text is taken while the player still exists and before anything is shut down, so
    // messages of the shutdown itself are not searched.
    const std::string log = m_capture->text();
    for (const std::string& secret : m_secrets) EXPECT_EQ(log.find(secret), std::string::npos) << "a secret reached the log";
    Quorvel::RequestServices::SetEnvironment(nullptr);
    Quorvel::RequestServices::SetDialogs(nullptr);
    if (m_app) {
      // One more step follows the quit request, so the loop gets a turn to act on it while the
      // components are still there.
      m_app->quit();
      m_app->step();
    }
    // The state machine is shut down on its own before the registry, so a procedure being left can
    // still use the other components.
    procedures->owner().shutdown();
    m_entry.OnDestroy();
    platform::ComponentRegistry::global().shutdownAll();
    // The player and card components were created with the application's settings and stores, so
    // the application goes only after the registry has shut them down.
    m_app.reset();
    // From here to the player services, process-wide state is cleared. The installed service
    // functions capture this fixture and would point at a destroyed object in the next test.
    Quorvel::GameEntry::SetCurrentProcedure(nullptr);
    Quorvel::LoadingPauseForm::ResetForTests();
    Quorvel::CommonDialogForm::ResetForTests();
    Quorvel::UILocalization::RemoveAll();
    Quorvel::GuiForm::ClearFontsForTests();
    Quorvel::ProcedureChangeScene::SetSceneAssetNameLookup({});
    Quorvel::StartupServices::Reset();
    Quorvel::PlayerRequests::Reset();
    Quorvel::PlayerServices::Reset();
    // The control client goes before the server it is connected to.
    m_control.reset();
    m_server.reset();
    m_capture.reset();
    platform::log::setConsoleEnabled(true);
  }

  // Replaces the start-up services, keeping the test's password-form counter.
  void installStartupServices(Quorvel::StartupServices services) {
    // Only an empty function is filled in. A test that brings its own OpenBlackLoginForm replaces
    // the counter, and blackLoginFormOpens then stays as it was.
    if (!services.OpenBlackLoginForm)
      services.OpenBlackLoginForm = [this] {
        ++blackLoginFormOpens;
        return true;
      };
    Quorvel::StartupServices::Install(std::move(services));
  }

  void remember(const std::string& secret) {
    // An empty string is found in every text, so storing one would make the check in TearDown fail
    // each time.
    if (!secret.empty()) m_secrets.insert(secret);
  }

  // The argument alone picks the first procedure; blackLoginMode is separate and only answers the
  // services' question, so a test of the password flavour sets both.
  void start(bool passwordLogin = false) {
    if (passwordLogin) {
      procedures->owner().start<Quorvel::ProcedureBlackLogin>();
    } else {
      procedures->owner().start<Quorvel::ProcedureLogin>();
    }
  }

  void frame() {
    // The clock moves first, so the step sees 16 ms gone by; without it no game time would pass.
    m_clock.advanceSeconds(0.016);
    m_app->step();
  }
  template <class Pred>
  bool pumpUntil(Pred done, double seconds = 20.0) {
    // The bound is real time, because the server answers in real time, while game time runs by
    // frames. With a 2 ms sleep after each 16 ms frame it can run up to eight times faster: 20
    // seconds allow at most about 10000 frames, or 160 seconds of game time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      // Reached only when the condition does not hold, so one that comes true in the last frame
      // still counts after the deadline.
      if (std::chrono::steady_clock::now() > end) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void pumpFor(double seconds) {
    // Real seconds again, not game time: a timer of the application may advance several times as
    // far meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  template <class T>
  bool isCurrent() const {
    return dynamic_cast<T*>(procedures->CurrentProcedure()) != nullptr;
  }
  template <class T>
  T* procedureOf() const {
    return procedures->GetProcedure<T>();
  }

  // The confirm dialogs open now, oldest first.
  std::vector<Quorvel::CommonDialogForm*> openDialogs() const {
    std::vector<Quorvel::CommonDialogForm*> out;
    // A closed dialog can still be among the loaded forms, so each is also asked whether it has
    // closed.
    for (platform::UIForm* form : ui->getAllLoadedUIForms())
      if (auto* dialog = dynamic_cast<Quorvel::CommonDialogForm*>(&form->logic()); dialog != nullptr && !dialog->IsClosed())
        out.push_back(dialog);
    return out;
  }

  Json control(const std::string& path, const Json& body) {
    const auto result = m_control->Post(("/__control/" + path).c_str(), body.dump(), "application/json");
    // A failed call marks the test as failed but lets it go on. The parse below does not throw: a
    // body that is not JSON gives a discarded value.
    EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    return result ? Json::parse(result->body, nullptr, false) : Json();
  }
  void fault(const std::string& path, const std::string& kind, int times, int result = 1) {
    Json body{{"path", path}, {"kind", kind}, {"times", times}};
    // The extra field depends on the kind. For example, fault(path, "http_status", 2) sends times
    // 2 and status 503, and the result argument is ignored; the kind "result" sends result 1
    // unless told otherwise.
    if (kind == "result") body["result"] = result;
    if (kind == "http_status") body["status"] = 503;
    control("faults", body);
  }
  // times 0: every request from now on.
  void clearFaults() { control("faults/clear", Json::object()); }
  void clearRequests() { control("requests/clear", Json::object()); }
  Json requests() {
    const auto result = m_control->Get("/__control/requests");
    EXPECT_TRUE(result && result->status == 200);
    // Without an answer the list is empty, so requestsTo() gives 0 beside the failed expectation.
    return result ? Json::parse(result->body, nullptr, false)["requests"] : Json::array();
  }
  int requestsTo(const std::string& path) {
    int n = 0;
    // The whole path has to match; a longer path that begins with the same text is not counted.
    for (const Json& entry : requests()) n += entry.value("path", "") == path ? 1 : 0;
    return n;
  }

  fs::path dataPath() const { return m_dataDir.path(); }
  std::string logText() const { return m_capture->text(); }

  // Plain pointers to components created through the registry. The fixture never deletes them, and
  // they must not be used after shutdownAll in TearDown.
  platform::EventComponent* events = nullptr;
  platform::ResourceComponent* resources = nullptr;
  platform::DataTableComponent* tables = nullptr;
  platform::ConfigComponent* config = nullptr;
  platform::SceneComponent* scenes = nullptr;
  platform::UIComponent* ui = nullptr;
  platform::ItemComponent* items = nullptr;
  platform::WebRequestComponent* web = nullptr;
  platform::ProcedureComponent* procedures = nullptr;
  Quorvel::MyWebRequestComponent* transport = nullptr;
  Quorvel::PlayerComponent* player = nullptr;
  Quorvel::BagComponent* bag = nullptr;
  Quorvel::PurchaseComponent* purchase = nullptr;
  Quorvel::CardComponent* card = nullptr;
  Quorvel::RedDotComponent* redDots = nullptr;
  std::unique_ptr<Quorvel::PlayerRequestEnvironment> environment;
  Quorvel::RecordingRequestDialogs requestDialogs;
  std::vector<std::string> toasts;
  int blackLoginFormOpens = 0;
  std::unique_ptr<server::Server> m_server;

 private:
  void makePackage() {
    const fs::path root = m_package.path();
    // The folders are made first because copy_file does not create them.
    fs::create_directories(root / "ui" / "uiforms");
    fs::create_directories(root / "ui" / "uiitems");
    // The layouts the build writes from tools/layouts.
    const fs::path layouts = platform::paths::generatedPackagePath() / "ui";
    // The iterator throws when the folder is missing, so the generated layouts have to be built
    // before these tests run.
    for (const auto& e : fs::directory_iterator(layouts / "uiforms"))
      fs::copy_file(e.path(), root / "ui" / "uiforms" / e.path().filename());
    for (const auto& e : fs::directory_iterator(layouts / "uiitems"))
      fs::copy_file(e.path(), root / "ui" / "uiitems" / e.path().filename());
    // Rows start with a tab and the header lines with a number sign. The ids must agree with the
    // Scene.Menu and Scene.Main values set in SetUp.
    writeAll(root / "datatables" / "Scene.txt",
             "#\tScene table\n#\tId\tRemark\tAssetName\tBackgroundMusicId\n\t1\thome\tMenu\t0\n\t2\treading\tMain\t0\n");
    writeAll(root / "scenes" / "Menu.scene", readAll(sourceDir() / "assets" / "scenes" / "Menu.scene"));
    writeAll(root / "scenes" / "Main.scene", readAll(sourceDir() / "assets" / "scenes" / "Main.scene"));
  }

  // Server database, client data and package have a folder each. Members are destroyed in reverse
  // order, so the folders and the clock outlast the scene and the application declared below them.
  TempDir m_serverDir;
  TempDir m_dataDir;
  TempDir m_package;
  std::unique_ptr<platform::log::Capture> m_capture;
  std::unique_ptr<httplib::Client> m_control;
  int m_port = -1;
  platform::ManualClock m_clock;
  platform::scene::Scene m_scene;
  std::unique_ptr<platform::Application> m_app;
  Quorvel::GameEntry m_entry;
  // Filled by remember(); a set, so a token noted twice is searched for once.
  std::set<std::string> m_secrets;
};

}  // namespace startup
