// The desktop native bridge: the kept device id, the sign-in answers' shapes, sharing and its
// resume rule, photos from the folder, and the tip window drawn by our own layout.
#include "shell/NativeBridgeComponent.h"

#include "helpers/FileHelper.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/Resource.h"
#include "platform/scene/SceneObject.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/DebugRegistration.h"
#endif

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Quorvel::NativeBridgeComponent;

fs::path sourceDir() {
  return fs::path(QUORVEL_TEST_SOURCE_DIR);
}

// The folder belongs to the fixture, not to one application: stopApp() followed by startApp()
// gives a second run over the files of the first. TearDown() stops the application before it
// removes the folder.
class NativeBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    // mkdtemp writes over the six X's in place, so it needs a writable buffer, and afterwards the
    // same string holds the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "quorvel-bridge-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    startApp();
  }
  void TearDown() override {
    stopApp();
    // With an error code remove_all reports a failure instead of throwing, so a clean-up that does
    // not succeed cannot fail the test.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    platform::log::setConsoleEnabled(true);
  }
  void startApp() {
#if QUORVEL_DEBUG_TOOLS
    // The testers' stand-in id, as the assembled reader of a debuggable build has it.
    Quorvel::RegisterTestDeviceId();
#endif
    platform::ComponentRegistry::global().shutdownAll();
    m_app = std::make_unique<platform::Application>(m_clock, dir);
    ASSERT_TRUE(m_app->start([this](platform::Application& app) {
      auto& registry = platform::ComponentRegistry::global();
      registry.create<platform::ResourceComponent>()->setPackagePath(sourceDir() / "assets");
      bridge = registry.create<NativeBridgeComponent>();
      m_entry.Start();
      registry.initAll();
      (void)app;
    }));
  }
  // Does nothing without an application, so TearDown() can call it after a SetUp() that failed
  // early.
  void stopApp() {
    if (!m_app) return;
    m_app->quit();
    m_app->step();
    m_entry.OnDestroy();
    platform::ComponentRegistry::global().shutdownAll();
    m_app.reset();
  }
  void frame() {
    m_clock.advanceSeconds(0.05);
    m_app->step();
  }
  platform::Application& app() { return *m_app; }

  fs::path dir;
  // Set anew by every startApp(); a copy of the pointer from before stopApp() must not be used.
  NativeBridgeComponent* bridge = nullptr;
  platform::scene::Scene scene;

 private:
  // Not reset by a restart, so time runs on from one run to the next.
  platform::ManualClock m_clock;
  std::unique_ptr<platform::Application> m_app;
  Quorvel::GameEntry m_entry;
};

TEST_F(NativeBridgeTest, TheDeviceIdIsKeptAcrossRunsAndATestIdReplacesItOnlyInDebuggableBuilds) {
  const std::string id = bridge->GetUniqueId();
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(bridge->GetUniqueId(), id);
  stopApp();
  startApp();
  EXPECT_EQ(bridge->GetUniqueId(), id) << "a new run reads the kept id";
  if (!bridge->IsInDebug()) {
    // The test id is a debuggable build's aid: a release build keeps the device's own id.
    bridge->SetTempUniqueId(false);
    EXPECT_EQ(bridge->GetUniqueId(), id);
    return;
  }
  bridge->SetTempUniqueId(false);
  const std::string test = bridge->GetUniqueId();
  EXPECT_TRUE(test.starts_with("Test_UDID_"));
  // Only real time passes here; the manual clock stands still. The call with true must then give a
  // new id although a test id is already set.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  bridge->SetTempUniqueId(true);
  EXPECT_TRUE(bridge->GetUniqueId().starts_with("Test_UDID_"));
  EXPECT_NE(bridge->GetUniqueId(), test);
}

TEST_F(NativeBridgeTest, SignInAnswersAreReadByTheirShape) {
  std::vector<std::tuple<bool, std::string, std::string>> google;
  bridge->GetGoogleAuthToken([&](bool ok, const std::string& a, const std::string& b) { google.emplace_back(ok, a, b); },
                             "client");
  frame();  // the desktop's own answer: no account service
  ASSERT_EQ(google.size(), 1U);
  EXPECT_FALSE(std::get<0>(google[0]));
  google.clear();
  // The first field is read as a number, with 0 meaning success, and text that is no number reads
  // as 0, so x|a|b succeeds. 0|a lacks the third field and fails with both strings empty. The
  // callback stays in place for all three answers.
  for (const char* text : {"0|a|b", "0|a", "x|a|b"}) bridge->OnGetGoogleAuthCompletedCallback(text);
  EXPECT_EQ(google, (std::vector<std::tuple<bool, std::string, std::string>>{
                        {true, "a", "b"}, {false, "", ""}, {true, "a", "b"}}));

  std::vector<std::tuple<int, std::string, std::string>> apple;
  bridge->GetAppleAuthTokenId([&](int code, const std::string& a, const std::string& b) { apple.emplace_back(code, a, b); });
  // Here the code itself is handed on, and a short answer keeps it: 4 alone arrives as 4 with
  // empty strings, and x again becomes 0. No frame runs between the request and these texts, so
  // the list holds just the three answers given by hand.
  for (const char* text : {"1|p1|p2", "4", "x|p1|p2"}) bridge->OnGetAppleAuthCompletedCallback(text);
  EXPECT_EQ(apple, (std::vector<std::tuple<int, std::string, std::string>>{
                       {1, "p1", "p2"}, {4, "", ""}, {0, "p1", "p2"}}));
}

TEST_F(NativeBridgeTest, SharingWritesIntoTheSharedFolderAndAMissingPictureDoesNothing) {
  std::vector<bool> outcomes;
  NativeBridgeComponent::ShareImg((dir / "missing.png").string(), "title", [&](bool ok) { outcomes.push_back(ok); });
  // The frame gives an answer the chance to arrive; without it the empty list would prove little.
  frame();
  EXPECT_TRUE(outcomes.empty()) << "a missing picture answers nothing";
  EXPECT_FALSE(fs::exists(NativeBridgeComponent::SharedFolder()) && !fs::is_empty(NativeBridgeComponent::SharedFolder()))
      << "a missing picture shares nothing";

  NativeBridgeComponent::ShareText("a chapter worth reading", "Share", [&](bool ok) { outcomes.push_back(ok); });
  frame();
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  std::size_t shared = 0;
  // The file's name is left open: there must be exactly one file, and its text must contain the
  // shared words. A file that cannot be read counts as empty and fails.
  for (const auto& entry : fs::directory_iterator(NativeBridgeComponent::SharedFolder())) {
    ++shared;
    EXPECT_NE(Quorvel::FileHelper::SafeReadAllText(entry.path().string()).value_or("").find("a chapter worth reading"),
              std::string::npos);
  }
  EXPECT_EQ(shared, 1U);
}

TEST_F(NativeBridgeTest, AShareStillUnansweredAtResumeCountsAsDoneOnce) {
  int successes = 0;
  int failures = 0;
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllText((dir / "pic.png").string(), "png"));
  frame();  // the clock moves on, so the share's start time is above 0
  NativeBridgeComponent::ShareImg((dir / "pic.png").string(), "", [&](bool ok) { ok ? ++successes : ++failures; });
  // No frame runs between the share and the pause, so the bridge's own answer is still due and the
  // resume has to settle the share. The late cancel below must then find no waiting callback, or
  // failures would become 1.
  app().pause();
  app().resume();
  EXPECT_EQ(successes, 1);
  frame();  // the native answer arrives after the resume: nobody waits for it any more
  bridge->OnNativeShareCancel("late");
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
}

TEST_F(NativeBridgeTest, APhotoIsTheNewestPictureOfTheFolderAndNoneGivesAnEmptyPath) {
  std::vector<std::string> paths;
  bridge->PickPhoto([&](const std::string& p) { paths.push_back(p); });
  frame();
  // An empty folder still answers, once, with an empty path, so the caller is not left waiting.
  ASSERT_EQ(paths, std::vector<std::string>{""});
  const fs::path folder = bridge->PhotoFolder();
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllText((folder / "old.jpg").string(), "jpg"));
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllText((folder / "notes.txt").string(), "text"));
  ASSERT_TRUE(Quorvel::FileHelper::SafeWriteAllText((folder / "new.PNG").string(), "png"));
  // The age is set by hand because files written this quickly can carry equal times. old.jpg ends
  // up an hour older and notes.txt is no picture, so new.PNG must win, which also shows that an
  // extension in capitals counts.
  fs::last_write_time(folder / "old.jpg", fs::last_write_time(folder / "new.PNG") - std::chrono::hours(1));
  bridge->TakePhoto([&](const std::string& p) { paths.push_back(p); });
  frame();
  ASSERT_EQ(paths.size(), 2U);
  // The caller gets a copy it may delete; the album keeps its picture.
  EXPECT_NE(fs::path(paths[1]).parent_path(), folder);
  EXPECT_EQ(fs::path(paths[1]).extension(), ".PNG");
  EXPECT_EQ(Quorvel::FileHelper::SafeReadAllText(paths[1]), std::optional<std::string>("png"));
  fs::remove(paths[1]);
  EXPECT_TRUE(fs::exists(folder / "new.PNG"));
  bridge->OnGetPtoto("again");  // answered once
  EXPECT_EQ(paths.size(), 2U);
}

TEST_F(NativeBridgeTest, TheTipWindowIsDrawnUnderTheScreenRootAndKeepsItsCallback) {
  bridge->SetScreenRoot(&scene.root());
  std::vector<int> answers;
  bridge->ShowNativeTipWindow("Title", "Message", "Retry", "", [&](int a) { answers.push_back(a); });
  ASSERT_EQ(scene.root().childCount(), 1U);
  platform::scene::SceneObject& window = scene.root().child(0);
  ASSERT_NE(Quorvel::FormWidgets::FindLabel(window, "Panel/Title"), nullptr);
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(window, "Panel/Title")->GetText(), "Title");
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(window, "Panel/OkButton/Text")->GetText(), "Retry");
  EXPECT_FALSE(Quorvel::FormWidgets::FindObject(window, "Panel/CancelButton")->activeSelf()) << "no cancel text";

  EXPECT_TRUE(bridge->AnswerTipWindow(0));
  // The window reference above must not be used from here on, as the window is gone after the tap.
  frame();
  EXPECT_EQ(scene.root().childCount(), 0U) << "the window closes with the tap";
  EXPECT_FALSE(bridge->AnswerTipWindow(0)) << "no window is open any more";
  // The native side may answer the same dialog again: the callback stays.
  bridge->NativeTipOk();
  bridge->NativeTipCancel();
  // The first 0 is the tap, the second NativeTipOk() and the 1 NativeTipCancel(). The refused
  // second tap added nothing.
  EXPECT_EQ(answers, (std::vector<int>{0, 0, 1}));

  bridge->ToastText("Saved");
  EXPECT_EQ(scene.root().childCount(), 1U);
  // 50 frames of 0.05 make 2.5 manual seconds, by the end of which the toast must have left the
  // root.
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_EQ(scene.root().childCount(), 0U) << "the toast goes by itself";
  bridge->SetScreenRoot(nullptr);
}

}  // namespace
