/*
 * Drives the assembled reader and checks what it leaves in places the whole process shares: the
 * GameEntry table, the component registry, RequestServices and the shared localization dictionary.
 * Most tests build a ReaderHarness from the same offline settings, call Start, and then advance
 * the world by frames, because the flow enters its first procedure only inside a frame. Restart
 * and Quit are likewise followed by a frame before their effects are checked. Two tests build
 * ReaderApplication directly from options instead, to cover the frame limit and a start that
 * fails.
 */
#include "app/ReaderApplication.h"

#include "EntryTable.h"
#include "ReaderHarness.h"

#include "net/MyWebRequestComponent.h"
#include "net/RequestServices.h"
#include "player/BagComponent.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "player/RedDotComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/LocalizationDictionary.h"
#include "shell/NativeBridgeComponent.h"
#include "startup/ProcedureBlackLogin.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedureCheckVersion.h"
#include "startup/ProcedureDownloadAppConfig.h"
#include "startup/ProcedureLaunch.h"
#include "startup/ProcedureLoadPatch.h"
#include "startup/ProcedureLoadResource.h"
#include "startup/ProcedureLogin.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "startup/ProcedurePreload.h"
#include "startup/ProcedureSplash.h"
#include "startup/ProcedureUpdateResource.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/framework/Component.h"
#include "platform/framework/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using Quorvel::GameEntry;
using startup_test::ReaderHarness;

// Every property of the entry object's table, by name; the values are the components.
// Every property of the entry object, as it reads now.
std::vector<std::pair<std::string, const void*>> entryTable() {
  // The pointers are read during the call, so a table taken before a restart or a quit says
  // nothing about the world after it. Tests call this again after each such change and only
  // compare the values with null.
  std::vector<std::pair<std::string, const void*>> table;
  for (const startup_test::EntryProperty& p : startup_test::EntryTableProperties()) table.emplace_back(p.name, p.read());
  return table;
}

// The harness still has an address with these settings: the request service test compares the
// reader's base URL with harness.ServerUrl() although no server was started.
ReaderHarness::Settings offline() {
  ReaderHarness::Settings settings;
  settings.StartServer = false;
  return settings;
}

// The procedure component holds exactly the thirteen procedures of the flow.
void expectEveryProcedure(platform::ProcedureComponent& procedures) {
  // The lookup is by type, and each check is an EXPECT, so one run names all the procedures that
  // are absent instead of stopping at the first.
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureLaunch>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureSplash>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureCheckVersion>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureLoadPatch>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureUpdateResource>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedurePreload>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureLogin>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureBlackLogin>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureDownloadAppConfig>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureChangeScene>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureMenu>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureMain>());
  EXPECT_TRUE(procedures.HasProcedure<Quorvel::ProcedureLoadResource>());
}

// Start builds the components, while the first frame enters the flow. The test therefore looks
// twice: at a complete but idle world, and then at the launch procedure after one frame.
TEST(ReaderApplication, AssemblesTheWholeWorldAndEntersTheLaunchAtTheEndOfTheFirstFrame) {
  ReaderHarness harness(offline());
  ASSERT_TRUE(harness.Start());

  const std::vector<std::pair<std::string, const void*>> table = entryTable();
  for (const auto& [name, component] : table) EXPECT_NE(component, nullptr) << name;
  // Only entries flagged as registered have a counterpart to compare with. For the others the null
  // check above is the whole test.
  for (const startup_test::EntryProperty& p : startup_test::EntryTableProperties())
    if (p.registered) {
      EXPECT_EQ(p.read(), p.registered()) << p.name << " is not the registered component";
    }
  EXPECT_NE(platform::ComponentRegistry::global().get<platform::ConfigComponent>(), nullptr);
  EXPECT_EQ(GameEntry::Procedure(), harness.Reader().Procedures());
  for (const char* group : {"Base", "Dialog", "Tips", "Loading"})
    EXPECT_TRUE(GameEntry::UI()->hasUIGroup(group)) << group;
  expectEveryProcedure(*harness.Reader().Procedures());

  // The build description of the package is the built-in data's design value.
  EXPECT_NE(GameEntry::BuiltinData()->m_BuildInfoTextAsset.find("BaseUrl"), std::string::npos);

  EXPECT_FALSE(harness.Reader().Procedures()->owner().running()) << "nothing runs before the first frame";
  EXPECT_EQ(harness.Current(), "none");
  ASSERT_TRUE(harness.Frame());
  // The harness writes "none" for the absence of a procedure, so the first recorded change must go
  // from "none" to the launch. Anything entered earlier would stand at the front instead.
  EXPECT_EQ(harness.Changes().front().left, "none");
  EXPECT_EQ(harness.Changes().front().entered, "ProcedureLaunch");
  // The cast gives null both when there is no current procedure and when it is of another type, so
  // one check covers both cases.
  EXPECT_NE(dynamic_cast<const Quorvel::ProcedureLaunch*>(GameEntry::CurrentProcedure()), nullptr);
  EXPECT_TRUE(GameEntry::CurrentProcedure()->UseNativeDialog());
}

TEST(ReaderApplication, TheRequestServicesAreTheReadersWhileItRuns) {
  ReaderHarness harness(offline());
  ASSERT_TRUE(harness.Start());
  harness.RunFrames(2);
  // Comparing addresses shows which object is installed without calling it. The same three
  // comparisons are turned round after the quit, when the defaults must be back.
  EXPECT_NE(&Quorvel::RequestServices::Environment(), &Quorvel::RequestServices::DefaultEnvironment());
  EXPECT_NE(&Quorvel::RequestServices::Dialogs(), &Quorvel::RequestServices::DefaultDialogs());
  EXPECT_NE(&Quorvel::RequestServices::BusyOverlay(), &Quorvel::RequestServices::DefaultBusyOverlay());
  // The address is the command line's, before and after the build description is read.
  EXPECT_EQ(Quorvel::RequestServices::Environment().GetBaseUrl(), harness.ServerUrl());
  // The build description carries a BaseUrl of its own, so reading it could replace the address in
  // use. Both the parsed description and the environment must still report the harness address
  // afterwards.
  GameEntry::BuiltinData()->InitBuildInfo();
  ASSERT_NE(GameEntry::BuiltinData()->GetBuildInfo(), nullptr);
  EXPECT_EQ(GameEntry::BuiltinData()->GetBuildInfo()->BaseUrl, harness.ServerUrl());
  EXPECT_EQ(Quorvel::RequestServices::Environment().GetBaseUrl(), harness.ServerUrl());
  // The player's facts reach the envelope.
  GameEntry::Player()->SetServerUserToken("token-of-the-test");
  // The token is set after the environment was installed, so this holds only if the environment
  // sees the player's present value and not one taken at the start.
  EXPECT_EQ(Quorvel::RequestServices::Environment().GetServerUserToken(), "token-of-the-test");

  // Quit is followed by one frame before the end state is checked. That frame's result is left
  // unchecked here; the restart test expects it to be false.
  harness.Reader().Quit();
  harness.Frame();
  EXPECT_TRUE(harness.Reader().Finished());
  EXPECT_EQ(&Quorvel::RequestServices::Environment(), &Quorvel::RequestServices::DefaultEnvironment())
      << "no service outlives the world it points into";
  EXPECT_EQ(&Quorvel::RequestServices::Dialogs(), &Quorvel::RequestServices::DefaultDialogs());
  EXPECT_EQ(&Quorvel::RequestServices::BusyOverlay(), &Quorvel::RequestServices::DefaultBusyOverlay());
}

TEST(ReaderApplication, RequestDialogsOverlayAndDictionariesGoThroughTheApplicationsOwnParts) {
  ReaderHarness harness(offline());
  ASSERT_TRUE(harness.Start());
  harness.RunFrames(1);
  // This is an ASSERT because the rest of the test answers dialogs through the native bridge. With
  // dialogs drawn by the reader there would be no tip windows to count.
  ASSERT_TRUE(Quorvel::UIExtension::UseNativeDialog()) << "the launch shows dialogs natively";

  // The central result handling's retry dialog: native now, its buttons run the actions.
  int retries = 0;
  int cancels = 0;
  Quorvel::RequestServices::Dialogs().OpenRetryDialog(
      Quorvel::RequestRestartResult::VersionError, [&] { ++retries; }, [&] { ++cancels; });
  Quorvel::NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  ASSERT_EQ(bridge->TipWindows().size(), 1U);
  // Answer 0 is the retry button and answer 1 the cancel button. Here retries goes from 0 to 1
  // while cancels stays 0, which shows that the two actions are not swapped.
  EXPECT_TRUE(bridge->AnswerTipWindow(0));
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(cancels, 0);

  // A confirm dialog of dictionary keys shows the texts.
  ASSERT_TRUE(GameEntry::Localization()->parseDictionary(platform::DictionaryData(std::string_view(
      R"(<Dictionaries><Dictionary Language="English"><String Key="Test.Message" Value="Try again?" /></Dictionary></Dictionaries>)"))));
  EXPECT_EQ(Quorvel::UILocalization::GetText("Test.Message"), "Try again?");
  Quorvel::RequestDialogParams params;
  params.Message = "Test.Message";
  params.OnClickCancel = [&] { ++cancels; };
  Quorvel::RequestServices::Dialogs().OpenDialog(params);
  // An answered window stays in the list: the retry dialog is still counted, so opening a second
  // one gives 2, and back() is the newest.
  ASSERT_EQ(bridge->TipWindows().size(), 2U);
  EXPECT_EQ(bridge->TipWindows().back().content, "Try again?");
  // The cancel counter is shared with the retry dialog above and was still 0, so a value of 1 can
  // only come from this dialog's cancel action.
  EXPECT_TRUE(bridge->AnswerTipWindow(1));
  EXPECT_EQ(cancels, 1);

  // A dictionary with a DOCTYPE is refused by the reader's dictionary reader.
  platform::log::Capture log;
  // The entity would turn the value into "y" if the document type were honoured. Two things are
  // required: the parse reports failure, and no key from the refused text is left in the shared
  // dictionary.
  EXPECT_FALSE(GameEntry::Localization()->parseDictionary(platform::DictionaryData(std::string_view(
      R"(<!DOCTYPE d [<!ENTITY x "y">]><Dictionaries><Dictionary Language="English"><String Key="Test.Doctype" Value="&x;" /></Dictionary></Dictionaries>)"))));
  EXPECT_FALSE(Quorvel::LocalizationDictionary::Shared().HasRawString("Test.Doctype"));

  // The busy overlay is the application's counted busy form.
  Quorvel::RequestServices::BusyOverlay().OpenForm(0.2F);
  // Openings are counted, so two requests that overlap need two closes. The count goes 0, 1, 2 and
  // then back through 1 to 0; a single close must not end the overlay for the other request.
  Quorvel::RequestServices::BusyOverlay().OpenForm(0.2F);
  EXPECT_EQ(Quorvel::LoadingPauseForm::OpenTime(), 2);
  Quorvel::RequestServices::BusyOverlay().CloseForm();
  Quorvel::RequestServices::BusyOverlay().CloseForm();
  EXPECT_EQ(Quorvel::LoadingPauseForm::OpenTime(), 0);
}

// A restart replaces the world but not the process. Saved settings and static values must survive
// it, while components and dictionary texts must not, and the same harness records the procedure
// changes of all sessions.
TEST(ReaderApplication, ARestartRebuildsTheWorldAndEntersTheLaunchAgainThenAQuitEmptiesIt) {
  ReaderHarness harness(offline());
  ASSERT_TRUE(harness.Start());
  harness.RunFrames(3);
  ASSERT_EQ(harness.Reader().SessionCount(), 1);
  harness.Reader().App().settings().setString("ReaderTest.Kept", "across the restart");
  ASSERT_TRUE(Quorvel::LocalizationDictionary::Shared().AddRawString("Test.Old", Quorvel::LocalizationValueData("old", "", -1, 0.0F, -1)));
  // A static local lives as long as the process, so it keeps its value only because the restart
  // happens inside the same process.
  static bool processWide = false;  // a process-wide value of the kind the procedures keep
  processWide = true;

  // The restart is carried out by the next frame, which still returns true. That frame only
  // rebuilds: the session count becomes 2, and the launch has to wait for one more frame.
  harness.Reader().Restart();
  ASSERT_TRUE(harness.Frame()) << "the restart happens in place of a frame";
  EXPECT_EQ(harness.Reader().SessionCount(), 2);
  EXPECT_EQ(harness.Current(), "none") << "the new world waits for its first frame";
  // The table is read afresh, since pointers taken before the restart would belong to the world
  // that was torn down.
  for (const auto& [name, component] : entryTable()) EXPECT_NE(component, nullptr) << name;
  expectEveryProcedure(*harness.Reader().Procedures());
  EXPECT_EQ(GameEntry::Procedure(), harness.Reader().Procedures());
  EXPECT_EQ(harness.Reader().App().settings().getString("ReaderTest.Kept"), "across the restart");
  EXPECT_TRUE(processWide);
  EXPECT_FALSE(Quorvel::LocalizationDictionary::Shared().HasRawString("Test.Old"))
      << "the old session's texts go with its world (a restart for another language)";

  ASSERT_TRUE(harness.Frame());
  const std::vector<std::string> entered = harness.Entered();
  // Two entries in all: one from the three frames of the first session, which entered the launch
  // once and stayed there, and one from the frame just run.
  ASSERT_EQ(entered.size(), 2U);
  EXPECT_EQ(entered[0], "ProcedureLaunch");
  EXPECT_EQ(entered[1], "ProcedureLaunch");
  EXPECT_EQ(harness.Changes()[1].left, "none") << "the second session starts afresh";

  // A second restart and frames after it: the world can be rebuilt any number of times.
  harness.Reader().Restart();
  // The first of these frames rebuilds the world, raising the session count from 2 to 3, and a
  // later one enters the launch.
  harness.RunFrames(3);
  EXPECT_EQ(harness.Reader().SessionCount(), 3);
  EXPECT_EQ(harness.Current(), "ProcedureLaunch");

  harness.Reader().Quit();
  // A frame that carries out a quit returns false, unlike one that carries out a restart, so a
  // loop driven by this result ends here.
  EXPECT_FALSE(harness.Frame());
  EXPECT_TRUE(harness.Reader().Finished());
  EXPECT_EQ(harness.Reader().ExitCode(), 0);
  EXPECT_EQ(harness.Reader().Procedures(), nullptr);
  // Both the table and the registry are checked, because not every table entry is flagged as
  // registered; an empty registry alone would not prove that the others were cleared.
  for (const auto& [name, component] : entryTable()) EXPECT_EQ(component, nullptr) << name;
  EXPECT_EQ(platform::ComponentRegistry::global().size(), 0U);
  EXPECT_FALSE(harness.Frame()) << "nothing runs after the end";
}

TEST(ReaderApplication, AFrameLimitQuitsAfterExactlyThatManyFrames) {
  // Declared before the reader, so C++ destroys it after the reader, and the folder object
  // outlives everything that was pointed at it.
  startup_test::TempDir dir;
  Quorvel::ReaderOptions options;
  options.Headless = true;
  // The test does not create this subfolder, so finding it after the run shows that the reader
  // did.
  options.DataDir = dir.path() / "data";
  options.AssetsDir = startup_test::sourceDir() / "assets";
  options.ServerUrl = "http://127.0.0.1:9/";
  options.FrameLimit = 5;
  options.UseManualClock = true;
  // The console switch is process-wide and has to be turned on again for later tests. The body
  // uses only EXPECT checks, so the last line is reached even when one of them fails.
  platform::log::setConsoleEnabled(false);
  Quorvel::ReaderApplication reader(options);
  EXPECT_EQ(reader.Run(), 0);
  EXPECT_EQ(reader.FrameCount(), 5U);
  EXPECT_TRUE(reader.Finished());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data")) << "the data folder is made at the start";
  EXPECT_EQ(GameEntry::UI(), nullptr);
  platform::log::setConsoleEnabled(true);
}

TEST(ReaderApplication, ADataFolderThatCannotBeMadeFailsTheStartWithoutAWorld) {
  startup_test::TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is on disk before Start.
  // A regular file standing where a parent folder is needed makes the creation fail whatever
  // rights the user has.
  std::ofstream(dir.path() / "taken") << "a file, not a folder";
  Quorvel::ReaderOptions options;
  options.Headless = true;
  options.DataDir = dir.path() / "taken" / "data";
  options.UseManualClock = true;
  platform::log::setConsoleEnabled(false);
  // The capture has to exist before Start, because the message checked below is logged during that
  // call.
  platform::log::Capture log;
  Quorvel::ReaderApplication reader(options);
  EXPECT_FALSE(reader.Start());
  EXPECT_TRUE(reader.Finished());
  EXPECT_EQ(reader.ExitCode(), 1);
  // Run after a failed Start must not try again: it hands back the stored exit code 1, and Step
  // likewise returns false.
  EXPECT_EQ(reader.Run(), 1) << "a failed start runs no frame";
  EXPECT_FALSE(reader.Step());
  EXPECT_TRUE(log.contains("cannot make its data folder"));
  EXPECT_EQ(GameEntry::UI(), nullptr);
  platform::log::setConsoleEnabled(true);
}

}  // namespace

// Dialogs of the launch come before the dictionary is loaded: the package's built-in launch
// texts give them words, and the complete dictionary later replaces them without a clash.
TEST(ReaderApplication, TheLaunchSpeaksWithTheBuiltInTextsUntilTheDictionaryIsLoaded) {
  // Only one frame is run, so the launch has just been entered and the keys are looked up at the
  // earliest moment a dialog could need them.
  ReaderHarness harness(offline());
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.Frame());
  auto& dictionary = Quorvel::LocalizationDictionary::Shared();
  for (const char* key : {"Dialog.NetworkErrorContent", "NativeDialogConfirm.Retry", "NativeDialog.CancelButton",
                          "ForceUpdate.Title", "UpdateResource.NetworkErrorTips"}) {
    // This asks whether the key is stored; the next check looks at the text a caller would
    // receive.
    EXPECT_TRUE(dictionary.HasRawString(key)) << key;
    EXPECT_EQ(dictionary.GetString(key).GetValue().find("<NoKey>"), std::string::npos) << key;
  }
}

namespace {

// The loading tips of the package in one language's column.
std::vector<std::string> tipsIn(const std::string& language) {
  // Reads the file on its own, apart from the reader's code, so the two can be compared. A file
  // that cannot be opened yields an empty list, which the caller rejects with an ASSERT.
  std::ifstream in(startup_test::sourceDir() / "assets" / "DefaultReminder.txt");
  std::vector<std::string> header;
  std::vector<std::string> tips;
  for (std::string line; std::getline(in, line);) {
    // Empty cells are kept so that positions match the header. For "a", tab, tab, "b" the loop
    // stores "a" and an empty cell, and the line after it adds the remaining "b", giving three
    // cells.
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) cells.push_back(line.substr(from, tab - from));
    cells.push_back(line.substr(from));
    // The header itself starts with '#', so it must be picked up before the next line skips such
    // rows.
    if (line.rfind("#\tId", 0) == 0) header = cells;
    if (line.empty() || line[0] == '#') continue;
    // Bounded by both lengths: a row shorter than the header simply has no tip for the later
    // columns, and rows that come before a header add nothing.
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i)
      if (header[i] == language) tips.push_back(cells[i]);
  }
  return tips;
}

TEST(ReaderApplication, TheLoadingTipsAreInTheLanguageThePlayerChose) {
  ReaderHarness harness(offline());
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.Frame());
  const std::vector<std::string> spanish = tipsIn("Spanish");
  ASSERT_FALSE(spanish.empty());
  GameEntry::Player()->Settings().SetLanguage(platform::Language::Spanish);
  // The framework's language may stand apart from the player's choice (a development build keeps
  // its own): the tips follow the player.
  GameEntry::Localization()->setLanguage(platform::Language::English);
  // Called after both languages are set and made to differ, so the tips reveal which of the two
  // was followed.
  GameEntry::BuiltinData()->InitDefaultReminder();
  for (std::size_t i = 0; i < spanish.size(); ++i) {
    // Only membership in the Spanish column is checked, not the order of the tips. A missing tip
    // becomes an empty text, which passes only if that column has an empty cell.
    const std::string tip = GameEntry::BuiltinData()->GetNextRemindTip().value_or("");
    EXPECT_TRUE(std::find(spanish.begin(), spanish.end(), tip) != spanish.end()) << tip;
  }
}

}  // namespace
