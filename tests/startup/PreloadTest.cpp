// The preload against the shipped package: it loads every item and moves on to the login; a
// failing item shows the update-failed retry dialog, and retry loads it again.
#include "PreloadTestSupport.h"

#include "shell/ConfigDataRows.h"
#include "shell/DataTableExtension.h"
#include "ui/SensitiveWordsManager.h"

#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <algorithm>

namespace {

using preloadtest::PreloadWorld;
namespace fs = std::filesystem;
using Quorvel::ProcedurePreload;

// Searching for the prefix at position 0 only makes this a starts-with test, so a report can be
// recognised without fixing the error text at its end.
bool startsWithAny(const std::vector<std::string>& texts, const std::string& prefix) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
}

TEST(Preload, LoadsEveryItemOfThePackageAndChangesToTheLogin) {
  PreloadWorld w;
  platform::log::Capture log;
  // A load of someone else that fails is none of the preload's business.
  Quorvel::DataTableExtension::LoadDataTable(w.tables, "FAQ_Missing", false, {});
  w.start();
  ASSERT_TRUE(w.in<ProcedurePreload>());

  const auto& flags = w.preload()->LoadedFlags();
  // There is no font flag yet because the fonts to load are named in a table that is itself among
  // these items.
  EXPECT_EQ(flags.size(), 1U + 19U + 1U + 1U) << "config, tables, dictionary, forbidden words; fonts come later";
  EXPECT_EQ(flags.count("Config.DefaultConfig"), 1U);
  EXPECT_EQ(flags.count("DataTable.UIForm"), 1U);
  EXPECT_EQ(flags.count("Dictionary.Default"), 1U);
  EXPECT_EQ(flags.count("SensitiveFward"), 1U);
  EXPECT_EQ(w.hooks.adsInits, 1);
  ASSERT_FALSE(w.hooks.launchProgress.empty());
  EXPECT_EQ(w.hooks.launchProgress.front(), 0.0F);

  ASSERT_TRUE(w.runUntil([&] { return w.in<Quorvel::ProcedureLogin>(); })) << log.text();
  EXPECT_EQ(w.preload()->FailedKeys(), std::vector<std::string>{});
  EXPECT_TRUE(w.bridge->TipWindows().empty()) << "no dialog when nothing failed";
  EXPECT_TRUE(w.hooks.crashReports.empty());

  // What the rest of the application reads synchronously from now on.
  EXPECT_EQ(w.config->getInt("Scene.Menu", -1), 1);
  EXPECT_EQ(w.config->getInt("Scene.Main", -1), 2);
  for (std::string_view name : ProcedurePreload::DataTableNames)
    EXPECT_TRUE(log.contains("Load data table '" + std::string(name) + "' OK.")) << name;
  EXPECT_TRUE(log.contains("Load config 'DefaultConfig' OK."));
  EXPECT_TRUE(log.contains("Load dictionary 'Default' OK."));
  EXPECT_TRUE(log.contains("Load font 'MainFontSDF' OK."));
  ASSERT_NE(w.tables->getDataTable<Quorvel::DRUIForm>(), nullptr);
  EXPECT_EQ(w.tables->getDataTable<Quorvel::DRUIForm>()->getDataRow(100)->AssetName, "MainForm");
  EXPECT_TRUE(w.items->hasItemGroup("MainMenu"));
  EXPECT_TRUE(w.items->hasItemGroup("HomeReward"));
  EXPECT_EQ(Quorvel::LocalizationValueData::GetDefaultFontName(), "MainFontSDF");
  EXPECT_NE(Quorvel::GuiForm::GetRichTextFont("MainFontSDF"), nullptr);
  EXPECT_NE(platform::text::Fonts::find("MainFontSDF"), nullptr);
  EXPECT_TRUE(Quorvel::SensitiveWordsManager::Instance()->CheckFWordStr("what an idiot"));
  EXPECT_NE(w.shaders->FindShader("UI/Default"), nullptr) << "the shader warm-up ran";
  EXPECT_EQ(w.hooks.fontProgress, (std::vector<float>{0.5F, 0.8F}));
  EXPECT_FLOAT_EQ(w.hooks.launchProgress.back(), 1.0F);
  EXPECT_TRUE(std::is_sorted(w.hooks.launchProgress.begin(), w.hooks.launchProgress.end()));
}

TEST(Preload, ThePasswordBuildGoesToItsLoginAndNeverStartsTheAdNetwork) {
  PreloadWorld w;
  // Set before start(), because that is where the ads would be initialised: the test above finds
  // the count at 1 right after start().
  w.hooks.blackLogin = true;
  w.start();
  ASSERT_TRUE(w.runUntil([&] { return w.in<Quorvel::ProcedureBlackLogin>(); }));
  EXPECT_EQ(w.hooks.adsInits, 0);
}

TEST(Preload, AFailingItemShowsTheRetryDialogAndRetryLoadsItAgain) {
  PreloadWorld w;
  const std::string mood = "datatables/Mood.txt";
  const std::string words = "datatables/english_fwords.txt";
  // Read before the file is removed, so the same text can be put back for the retry. The
  // stream-buffer iterator keeps tabs and line ends, which reading word by word would drop.
  const std::string moodText = [&] {
    std::ifstream in(w.package / mood);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  w.removePackageFile(mood);
  w.removePackageFile(words);
  platform::log::Capture log;
  w.start();
  // A fixed number of frames, since there is no change of procedure to wait for: the preload has
  // to stay where it is.
  w.frames(60);

  EXPECT_TRUE(w.in<ProcedurePreload>()) << "the preload cannot complete without its items";
  ASSERT_EQ(w.bridge->TipWindows().size(), 1U) << "one dialog for every failure at a time";
  EXPECT_TRUE(w.preload()->IsRetryDialogOpen());
  EXPECT_EQ(w.bridge->TipWindows()[0].content, "The update failed. Please try again.");
  EXPECT_EQ(w.bridge->TipWindows()[0].okStr, "Retry");
  EXPECT_EQ(w.bridge->TipWindows()[0].cancelStr, "Cancel");
  // The prefix ends at the opening quote, as the reason given by the loader is not part of the
  // test.
  EXPECT_TRUE(startsWithAny(w.hooks.crashReports,
                            "Can not load data table 'Mood' from 'Assets/GameMain/DataTables/Mood.txt' "
                            "with error message '"));
  EXPECT_TRUE(startsWithAny(w.hooks.crashReports, "Can not load font 'english_fwords' from '"));
  EXPECT_TRUE(log.contains("Can not load font 'english_fwords' from 'Assets/GameMain/DataTables/english_fwords.txt'"));
  // at() throws on a missing key, so the failed item must still be listed, with false.
  EXPECT_EQ(w.preload()->LoadedFlags().at("DataTable.Mood"), false);
  EXPECT_EQ(w.preload()->LoadedFlags().at("DataTable.UIForm"), true);

  // The files come back; retry loads only what failed and the preload moves on.
  w.writePackageFile(mood, moodText);
  w.writePackageFile(words, "idiot\n");
  ASSERT_TRUE(w.bridge->AnswerTipWindow(0));
  EXPECT_FALSE(w.preload()->IsRetryDialogOpen());
  ASSERT_TRUE(w.runUntil([&] { return w.in<Quorvel::ProcedureLogin>(); })) << log.text();
  // The list keeps answered dialogs too, so 1 means that the retry opened no other.
  EXPECT_EQ(w.bridge->TipWindows().size(), 1U);
  EXPECT_FALSE(log.contains("is already exist")) << "tables that had loaded are not loaded twice";
  // Each row of the shipped configuration once.
  std::size_t configRows = 0;
  std::ifstream config(std::filesystem::path(QUORVEL_TEST_SOURCE_DIR) / "assets" / "configs" / "DefaultConfig.txt");
  // A row is a line that is neither empty nor starts with #. Since the count below must match
  // exactly, a retry that added the configuration's rows a second time would show.
  for (std::string line; std::getline(config, line);) configRows += !line.empty() && line[0] != '#' ? 1 : 0;
  // Stops here if the file could not be opened, which would give 0 rows and make the comparison
  // pointless.
  ASSERT_GE(configRows, 2U);
  EXPECT_EQ(w.config->count(), configRows);
  EXPECT_TRUE(Quorvel::SensitiveWordsManager::Instance()->CheckFWordStr("idiot"));
}

TEST(Preload, ARetryThatFailsAgainAsksAgainAndCancelQuits) {
  PreloadWorld w;
  // The file is there but names a face that is not known, so the load fails on its content, and
  // retrying without a change fails the same way.
  w.writePackageFile("fonts/MainFontSDF.asset", "face=marble\n");
  platform::log::Capture log;
  w.start();
  w.frames(30);
  ASSERT_EQ(w.bridge->TipWindows().size(), 1U);
  EXPECT_TRUE(startsWithAny(w.hooks.crashReports,
                            "Can not load font 'MainFontSDF' from 'Assets/GameMain/Fonts/MainFontSDF.asset' with "
                            "error message 'unknown face 'marble''."));

  ASSERT_TRUE(w.bridge->AnswerTipWindow(0));
  w.frames(30);
  EXPECT_EQ(w.bridge->TipWindows().size(), 2U) << "the font failed again: a new dialog";
  EXPECT_TRUE(w.in<ProcedurePreload>());

  // Answer 0 was retry and 1 is cancel, which must record one failed launch and one quit.
  ASSERT_TRUE(w.bridge->AnswerTipWindow(1));
  EXPECT_EQ(w.hooks.failedLaunches, 1);
  EXPECT_EQ(w.hooks.quits, 1);
}

TEST(Preload, FontsOfTheLanguageFollowTheSharedOnesAndTheDefaultFontFallsBackToEnglish) {
  PreloadWorld w;
  w.localization->setLanguage(platform::Language::Japanese);
  // The copy gives the Japanese run files under its own language folder; English texts will do, as
  // the checks look at fonts only.
  fs::copy(w.package / "localization" / "english", w.package / "localization" / "japanese",
           fs::copy_options::recursive);
  // Rows 1 and 4 apply to every language, row 3 matches Japanese and row 2 does not. No asset is
  // written here for the font of row 2, unlike the other three.
  w.writePackageFile("datatables/LocalizationFont.txt",
                     "\t1\t\tUnspecified\tOneSDF\n\t2\t\tEnglish\tEnglishOnlySDF\n\t3\t\tJapanese\tThreeSDF\n"
                     "\t4\t\tUnspecified\tTwoSDF\n");
  // No row names Japanese, so the English one decides and the default font is OneSDF; the French
  // row must not be taken.
  w.writePackageFile("datatables/LocalizationDefaultFont.txt", "\t1\t\tEnglish\tOneSDF\n\t2\t\tFrench\tTwoSDF\n");
  for (const char* font : {"OneSDF", "TwoSDF", "ThreeSDF"})
    w.writePackageFile(std::string("fonts/") + font + ".asset", "face=fixed\n");
  w.start();
  ASSERT_TRUE(w.runUntil([&] { return w.in<Quorvel::ProcedureLogin>(); }));

  const auto& flags = w.preload()->LoadedFlags();
  EXPECT_EQ(flags.count("Font.OneSDF") + flags.count("Font.TwoSDF") + flags.count("Font.ThreeSDF"), 3U);
  EXPECT_EQ(flags.count("Font.EnglishOnlySDF"), 0U) << "another language's font is not loaded";
  ASSERT_EQ(w.hooks.fontProgress.size(), 4U);
  // The first value comes before a font has loaded, then one follows for each font: the way from
  // 0.5 to 0.8 is split among three, 0.3 / 3 = 0.1 a step. The shipped package's single font
  // covers it in one step, 0.5 and 0.8. Such sums are not exact in float, hence the tolerance.
  const float expected[] = {0.5F, 0.6F, 0.7F, 0.8F};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(w.hooks.fontProgress[i], expected[i], 1e-5F) << i;
  EXPECT_EQ(Quorvel::LocalizationValueData::GetDefaultFontName(), "OneSDF");
}

TEST(Preload, APlainFontFileIsRegisteredAsAMainFont) {
  const fs::path system = platform::text::findSystemFontFile();
  if (system.empty()) GTEST_SKIP() << "no system font to stand in as a packaged font file";
  PreloadWorld w;
  // The copy is named .ttf whatever the system file is called, and no PlainFont.asset is written
  // beside it, so the name in the table has to lead to this plain file.
  fs::copy_file(system, w.package / "fonts" / "PlainFont.ttf");
  w.writePackageFile("datatables/LocalizationFont.txt", "\t1\t\tUnspecified\tPlainFont\n");
  w.start();
  ASSERT_TRUE(w.runUntil([&] { return w.in<Quorvel::ProcedureLogin>(); }));
  EXPECT_NE(Quorvel::GuiForm::GetFont("PlainFont"), nullptr);
  EXPECT_NE(platform::text::Fonts::find("PlainFont"), nullptr);
}

}  // namespace
