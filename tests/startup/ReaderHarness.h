// The whole reader against the real local server, for start-up tests: the server runs
// in-process on a free port with a fresh database and test control on; the reader is the
// program's own assembly (ReaderApplication), headless, on a manual clock, with a fresh data
// folder, the source tree's package and the server's address as its request base URL. Frames
// are stepped until a condition holds, within a frame bound and a wall-clock bound (answers of
// the server arrive in real time).
//
//   startup_test::ReaderHarness harness;
//   ASSERT_TRUE(harness.Start());
//   EXPECT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu"; }));
//   EXPECT_EQ(harness.Entered(), (std::vector<std::string>{"ProcedureLaunch", "ProcedureSplash", ...}));
#pragma once

#include "support/ServerPort.h"
#include "account/PrivacyPolicyForm.h"
#include "account/ProviderSignInForm.h"
#include "player/PurchaseComponent.h"
#include "server/Server.h"
#include "shell/GameEntry.h"
#include "app/ReaderApplication.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"
#include "platform/input/EventSystem.h"
#include "platform/net/TransferActivity.h"
#include "platform/store/SandboxBilling.h"

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace startup_test {

inline std::filesystem::path sourceDir() {
  return std::filesystem::path(QUORVEL_TEST_SOURCE_DIR);
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-startup-XXXXXX").string();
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

// The class name of a procedure without its namespace ("ProcedureLaunch"); "none" for null.
inline std::string procedureName(const platform::Procedure* procedure) {
  if (procedure == nullptr) return "none";
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(*procedure).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : typeid(*procedure).name();
  std::free(demangled);
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Points the server at the sample library of the source tree, where its options know one.
template <class Options>
void useSampleLibrary(Options& options) {
  if constexpr (requires { options.libraryPath; }) options.libraryPath = (sourceDir() / "content" / "library").string();
#ifdef QUORVEL_STORY_PACKAGES_DIR
  // Tests that know the build's story packages offer them too.
  if constexpr (requires { options.packagesPath; }) options.packagesPath = QUORVEL_STORY_PACKAGES_DIR;
#endif
}

class ReaderHarness {
 public:
  struct Settings {
    // Start the in-process server (off: the reader gets an address nobody answers on).
    bool StartServer = true;
    // Seconds of game time per frame.
    double FrameSeconds = 1.0 / 60.0;
    // Written to this folder when set.
    std::filesystem::path ScreenshotDir;
    // Off: a window on the current display.
    bool Headless = true;
    // The phone screen's height in design units; 0: the design's 1624.
    float ScreenHeight = 0.0F;
    // Off: the server offers new players no first-run choice, so the start-up goes home at
    // once, as it does for a player who has chosen before.
    bool FirstRunChoice = false;
    // On: the privacy notice is accepted as soon as it shows, as a reader does at its first
    // start; off leaves it for the test.
    bool AcceptPrivacyNotice = true;
    // On: the reader runs as the program does headless, with nobody to answer it.
    bool Unattended = false;
    // Signs in on an outside provider's sign-in page when it shows, with the account it offers
    // and this password (a new account is made with it); off: the test answers the page itself.
    bool AnswerProviderSignIn = true;
    std::string ProviderPassword = "reader-secret";
    // Interstitial ads at chapter entry (5 s over the loading screen); off, so that taps and
    // timings of the tests stay the reader's own.
    bool Interstitials = false;
    // The application package; empty: the source tree's.
    std::filesystem::path AssetsDir;
    // On: the daily reward dialogs come up on the home screen by themselves, as for a reader;
    // off keeps the home screen clear for the tests that do not look at them.
    bool DailyPopUps = false;
    // With StartServer off: the port of a server another process runs (0: nobody answers).
    int ServerPort = 0;
    // A data folder to continue in (another process's); empty: a fresh one of the harness's own.
    std::filesystem::path DataDir;
    // The limited-time discount on offer (off: it would pop up on every home screen).
    bool LimitedTimeOffer = false;
    // A dynamic link the reader was opened with, as the command line's --dynamic-link gives it.
    std::string DynamicLink;
  };

  ReaderHarness() : ReaderHarness(Settings{}) {}
  explicit ReaderHarness(Settings settings) : m_Settings(std::move(settings)) {
    platform::log::setConsoleEnabled(false);
    m_Capture = std::make_unique<platform::log::Capture>();
    if (m_Settings.StartServer) {
      // The request classes keep the first base address they use for the whole program, so every
      // harness of a program serves on the port the first one found.
      int& port = test_support::SharedServerPort();
      server::ServerOptions options;
      options.port = port;
      options.databasePath = (m_ServerDir.path() / "server.db").string();
      options.testControl = true;
      options.activityPopUps = m_Settings.DailyPopUps;
      options.limitedTimeOffer = m_Settings.LimitedTimeOffer;
      useSampleLibrary(options);
      m_Server = std::make_unique<server::Server>(options);
      m_Port = m_Server->start();
      if (m_Port > 0) port = m_Port;
      m_Control = std::make_unique<httplib::Client>("127.0.0.1", m_Port);
      m_Control->set_read_timeout(10, 0);
    } else if (m_Settings.ServerPort > 0) {
      m_Port = m_Settings.ServerPort;
    }
  }

  ~ReaderHarness() {
    m_Reader.reset();  // quits the session: the world goes before the server
    m_Control.reset();
    m_Server.reset();
    m_Capture.reset();
    platform::log::setConsoleEnabled(true);
  }
  ReaderHarness(const ReaderHarness&) = delete;
  ReaderHarness& operator=(const ReaderHarness&) = delete;

  // The address the reader is pointed at.
  std::string ServerUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_Port > 0 ? m_Port : 9) + "/";
  }

  // Builds the reader and starts its first session; false when the server did not start or the
  // reader could not.
  bool Start() {
    if (m_Settings.StartServer && m_Port <= 0) return false;
    Quorvel::ReaderOptions options;
    options.Headless = m_Settings.Headless;
    options.Unattended = m_Settings.Unattended;
    options.ScreenshotDir = m_Settings.ScreenshotDir;
    options.ServerUrl = ServerUrl();
    options.DataDir = DataPath();
    options.AssetsDir = m_Settings.AssetsDir.empty() ? sourceDir() / "assets" : m_Settings.AssetsDir;
    options.UseManualClock = true;
    options.ScreenHeight = m_Settings.ScreenHeight;
    options.DynamicLink = m_Settings.DynamicLink;
    if (!m_Settings.FirstRunChoice && m_Control)
      Control("faults", {{"path", "v1/app/boot_select"}, {"kind", "result"}, {"result", 0}});
    platform::ads::AdNetwork::instance().setBehaviour(
        platform::ads::AdKind::Interstitial,
        m_Settings.Interstitials ? platform::ads::AdBehaviour::Reward : platform::ads::AdBehaviour::NoFill);
    m_Reader = std::make_unique<Quorvel::ReaderApplication>(options);
    m_Reader->ProcedureChanged().add([this](const platform::Procedure* left, const platform::Procedure* entered) {
      m_Changes.push_back({procedureName(left), procedureName(entered)});
    });
    return m_Reader->Start();
  }

  // One frame of FrameSeconds; false once the reader has finished.
  bool Frame() {
    m_Reader->Clock()->advanceSeconds(m_Settings.FrameSeconds);
    // The ad network's clock runs on with the reader's frames, so that a video the reader shows
    // for its length has run that long for the network too.
    if (m_Server) {
      server::ServerClock& ads = m_Server->adNetworkClock();
      ads.setOffsetMs(ads.offsetMs() + static_cast<std::int64_t>(std::llround(m_Settings.FrameSeconds * 1000.0)));
    }
    const bool running = m_Reader->Step();
    // While a request or a download is out, the reader's clock runs no faster than the wall
    // clock: the frame waits, at most its own length, for the network. An answer that comes late
    // on a loaded machine is then late by the same time for the reader as it would be for a
    // player, and a wait bounded in frames keeps its meaning.
    if (running && platform::net::transfersInFlight() > 0) platform::net::waitForTransferActivity(m_Settings.FrameSeconds);
    if (running && m_Settings.AcceptPrivacyNotice) AcceptPrivacyNotice();
    if (running && m_Settings.AnswerProviderSignIn) AnswerProviderSignIn();
    if (running && m_ConfirmPurchases) ConfirmPurchaseSheet(true);
    return running;
  }
  // The store's confirmation sheet is answered Buy at once (the default), or left to the test.
  void SetConfirmPurchases(bool confirm) { m_ConfirmPurchases = confirm; }
  // Answers the store's confirmation sheet when one shows; false when none shows.
  bool ConfirmPurchaseSheet(bool buy) {
    Quorvel::PurchaseComponent* purchase = Quorvel::GameEntry::Purchase();
    platform::store::SandboxBilling* billing = purchase != nullptr ? purchase->Billing() : nullptr;
    return billing != nullptr && billing->sheetOpen() && billing->answerSheet(buy);
  }
  // Taps OK on the privacy notice when it shows.
  void AcceptPrivacyNotice() {
    if (Quorvel::GameEntry::UI() == nullptr) return;
    auto* notice = dynamic_cast<Quorvel::PrivacyPolicyForm*>(
        Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::PrivacyPolicyForm));
    if (notice != nullptr && !notice->IsClosed()) notice->OnOkCLick();
  }
  // The dynamic link the next Start() opens the reader with (empty: none).
  void SetDynamicLink(std::string link) { m_Settings.DynamicLink = std::move(link); }
  // Whether the harness answers a provider's sign-in page itself (see the settings).
  void SetAnswerProviderSignIn(bool on) { m_Settings.AnswerProviderSignIn = on; }
  // Signs in on a provider's sign-in page when it shows.
  void AnswerProviderSignIn() {
    Quorvel::ProviderSignInForm* page = Quorvel::ProviderSignInForm::Current();
    if (page == nullptr || page->IsClosed()) return;
    page->SetPassword(m_Settings.ProviderPassword);
    page->OnSignInClick();
  }
  // Frames until the condition holds; false when the reader finished or a bound passed first.
  bool RunUntil(const std::function<bool()>& done, std::uint64_t maxFrames = 20000, double wallSeconds = 60.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    for (std::uint64_t frame = 0; !done(); ++frame) {
      if (frame >= maxFrames || std::chrono::steady_clock::now() > end) return false;
      if (!Frame()) return done();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  // A finger's tap at a point: down for a frame, then up. The busy overlay a slow request puts up
  // takes every touch while it shows, so the finger waits for it to go before pressing and, when
  // one comes up while it is down, before lifting, as a player would. With `expected` the tap
  // must land on it or on an object inside it; when it does not, false, and where it landed is
  // put in `landed`.
  bool Tap(platform::scene::Vec2 point, const platform::scene::SceneObject* expected = nullptr,
           std::string* landed = nullptr) {
    platform::input::EventSystem* input = m_Reader ? m_Reader->Input() : nullptr;
    if (input == nullptr) return false;
    const auto lands = [&] {
      if (expected == nullptr) return true;
      for (const platform::scene::SceneObject* o = input->raycast(point); o != nullptr; o = o->parent())
        if (o == expected) return true;
      return false;
    };
    const auto clear = [&] { return Quorvel::LoadingPauseForm::OpenTime() == 0 && lands(); };
    if (!clear()) RunUntil(clear, 600);
    if (!lands()) {
      const platform::scene::SceneObject* hit = input->raycast(point);
      if (landed != nullptr) *landed = hit != nullptr ? hit->path() : "nothing";
      return false;
    }
    input->touchDown(0, point);
    Frame();
    if (!clear()) RunUntil(clear, 600);
    input->touchUp(0, point);
    RunFrames(3);
    return true;
  }
  // A fixed number of frames (as long as the reader runs).
  void RunFrames(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames && Frame(); ++i) {
    }
  }

  // The current procedure's class name, "none" between sessions.
  std::string Current() {
    platform::ProcedureComponent* procedures = m_Reader ? m_Reader->Procedures() : nullptr;
    return procedureName(procedures != nullptr ? procedures->CurrentProcedure() : nullptr);
  }
  // The procedures entered, in order, over every session.
  std::vector<std::string> Entered() const {
    std::vector<std::string> names;
    for (const auto& change : m_Changes) names.push_back(change.entered);
    return names;
  }
  struct Change {
    std::string left;
    std::string entered;
  };
  const std::vector<Change>& Changes() const { return m_Changes; }

  // The server's log of decoded requests, and how many went to one path.
  nlohmann::json Requests() {
    if (!m_Control) return nlohmann::json::array();
    const auto result = m_Control->Get("/__control/requests");
    if (!result || result->status != 200) return nlohmann::json::array();
    const nlohmann::json body = nlohmann::json::parse(result->body, nullptr, false);
    return body.is_object() && body.contains("requests") ? body["requests"] : nlohmann::json::array();
  }
  int RequestsTo(const std::string& path) {
    int n = 0;
    for (const nlohmann::json& entry : Requests()) n += entry.value("path", "") == path ? 1 : 0;
    return n;
  }
  // A call of the server's test control API ("faults", "clock", ...).
  nlohmann::json Control(const std::string& path, const nlohmann::json& body) {
    if (!m_Control) return {};
    const auto result = m_Control->Post(("/__control/" + path).c_str(), body.dump(), "application/json");
    // Clearing a test's faults keeps the harness's own: a restart still skips the first-run choice.
    if (path == "faults/clear" && !m_Settings.FirstRunChoice)
      m_Control->Post("/__control/faults",
                      nlohmann::json({{"path", "v1/app/boot_select"}, {"kind", "result"}, {"result", 0}}).dump(),
                      "application/json");
    return result && result->status == 200 ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
  }

  Quorvel::ReaderApplication& Reader() { return *m_Reader; }
  server::Server* Server() { return m_Server.get(); }
  int Port() const { return m_Port; }
  std::filesystem::path DataPath() const {
    return m_Settings.DataDir.empty() ? m_DataDir.path() / "data" : m_Settings.DataDir;
  }
  std::string LogText() const { return m_Capture->text(); }

 private:
  Settings m_Settings;
  TempDir m_ServerDir;
  TempDir m_DataDir;
  std::unique_ptr<platform::log::Capture> m_Capture;
  std::unique_ptr<server::Server> m_Server;
  std::unique_ptr<httplib::Client> m_Control;
  int m_Port = -1;
  bool m_ConfirmPurchases = true;
  std::unique_ptr<Quorvel::ReaderApplication> m_Reader;
  std::vector<Change> m_Changes;
};

}  // namespace startup_test
