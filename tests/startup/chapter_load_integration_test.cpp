// From a chosen chapter to reading in the assembled reader against the local server: the
// chapter loading screen with its bar, the material answer, the four load steps, the story
// load and the change into reading; and the ways back home (chapter not bought, no resources,
// an unknown result).
#include "ReaderHarness.h"

#include "assets/BookStandardKeyManager.h"
#include "helpers/EncryptHelper.h"
#include "helpers/ZipHelper.h"
#include "home/MainForm.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "startup/LoadChapterDataForm.h"
#include "startup/ProcedureLoadResource.h"
#include "startup/ProcedureMenu.h"
#include "story/BookDataComponent.h"
#include "story/ChatUtility.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/render/Picture.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#ifndef QUORVEL_STORY_PACKAGES_DIR
#error "the chapter loading tests are built with the folder of the sample packages"
#endif

namespace {

namespace fs = std::filesystem;
using startup_test::ReaderHarness;
using Quorvel::GameEntry;

constexpr int kBook = 1;
constexpr int kFirstChapter = 1001;
constexpr int kPaidChapter = 1004;  // priced in the sample library, not bought by a new player

nlohmann::json Manifest() {
  std::ifstream in(fs::path(QUORVEL_STORY_PACKAGES_DIR) / "packages.json");
  return nlohmann::json::parse(in);
}

Quorvel::ProcedureLoadResource* Loading(ReaderHarness& harness) {
  platform::ProcedureComponent* procedures = harness.Reader().Procedures();
  return procedures != nullptr ? dynamic_cast<Quorvel::ProcedureLoadResource*>(procedures->CurrentProcedure()) : nullptr;
}

// Starts at the home screen and hands the chapter over as the chapter entry rules do.
void BeginChapter(ReaderHarness& harness, int bookId, int chapterId) {
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance(); }))
      << "stopped in " << harness.Current() << "\n" << harness.LogText();
  auto* menu = dynamic_cast<Quorvel::ProcedureMenu*>(harness.Reader().Procedures()->CurrentProcedure());
  ASSERT_NE(menu, nullptr);
  menu->BeginChapter(bookId, chapterId, 0, 0, "1", "", 0);
}

// Every text of the toast now shown, empty when none is.
std::string ToastText() {
  Quorvel::GuiForm* toast = Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::ToastUIForm);
  if (toast == nullptr) return {};
  std::string text;
  for (const platform::scene::Text* label : toast->object().getComponentsInChildren<platform::scene::Text>())
    text += label->text();
  return text;
}

TEST(ChapterLoading, AFreshPlayerTapsTheFirstChapterAndArrivesInReadingWithTheChapterOpen) {
  startup_test::TempDir shots;
  Quorvel::BookStandardKeyManager::Clear();  // the key stores of an earlier test's data folder
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  BeginChapter(harness, kBook, kFirstChapter);

  // The loading screen: its bar values frame by frame, and a picture while the bar is under way.
  std::vector<float> targets;
  bool backShownDuringSteps = false;
  bool pictured = false;
  const fs::path picture = shots.path() / "chapter_loading.png";
  ASSERT_TRUE(harness.RunUntil([&] {
    if (Quorvel::ProcedureLoadResource* loading = Loading(harness)) {
      if (Quorvel::LoadChapterDataForm* form = loading->UiForm()) {
        if (targets.empty() || targets.back() != form->TargetProgressValue()) targets.push_back(form->TargetProgressValue());
        backShownDuringSteps = backShownDuringSteps || form->IsBackButtonShown();
        const float shown = form->CurrentProgressValue();
        if (!pictured && shown > 0.2F && shown < 0.8F) {
          EXPECT_TRUE(harness.Reader().SaveScreenshot(picture));
          EXPECT_NE(form->ProgressText(), "0%");
          EXPECT_NE(form->ProgressText(), "100%");
          pictured = true;
          // The book's banner, its title drawn in it, shows whole: nothing of its width is cut.
          if (auto* cover = form->object().find("Cover"); cover != nullptr && form->IsCoverSet())
            if (auto* image = cover->getComponent<platform::scene::RawImage>(); image != nullptr && image->texture != nullptr &&
                                                                             !image->texture->empty()) {
              EXPECT_FLOAT_EQ(image->uvRect.width, 1.0F);
              const platform::scene::Rect area = cover->rect().rect();
              EXPECT_NEAR(area.width / area.height,
                          static_cast<float>(image->texture->width) / static_cast<float>(image->texture->height), 0.01F);
            }
        }
      }
    }
    return harness.Current() == "ProcedureMain";
  })) << "stopped in " << harness.Current() << "\n" << harness.LogText();

  EXPECT_EQ(harness.Entered().back(), "ProcedureMain");
  const std::vector<std::string> entered = harness.Entered();
  ASSERT_GE(entered.size(), 3U);
  EXPECT_EQ(entered[entered.size() - 3], "ProcedureLoadResource");
  EXPECT_EQ(entered[entered.size() - 2], "ProcedureChangeScene");

  // The bar: up with the download to full, back to 0 for the choices, then 0.5, 0.75 and 1. (A
  // quick machine may set 0 and 0.5 within one frame: the 0 is then never seen, nor drawn.)
  ASSERT_GE(targets.size(), 4U);
  EXPECT_EQ(std::vector<float>(targets.end() - 3, targets.end()), (std::vector<float>{0.5F, 0.75F, 1.0F}));
  const std::size_t steps = targets.size() >= 5 && targets[targets.size() - 4] == 0.0F ? 4 : 3;
  const std::vector<float> download(targets.begin(), targets.end() - static_cast<std::ptrdiff_t>(steps));
  ASSERT_FALSE(download.empty());
  EXPECT_TRUE(std::is_sorted(download.begin(), download.end())) << "the download bar never goes back";
  EXPECT_EQ(download.back(), 1.0F);
  EXPECT_TRUE(backShownDuringSteps);
  EXPECT_TRUE(pictured) << "the bar was never seen under way";

  // The chapter is open: tables, cursor, asset map, the lead's role and costumes.
  Quorvel::BookDataComponent* book = GameEntry::BookData();
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->IsChapterOpen()) << book->LastError();
  EXPECT_EQ(book->CurrentStoryId(), kBook);
  EXPECT_EQ(book->CurrentChapterId(), kFirstChapter);
  ASSERT_NE(book->CurrentBundleCollection(), nullptr);
  ASSERT_NE(book->GetCurrentChatData(), nullptr);
  EXPECT_FALSE(book->GetCurrentChatData()->IsNull);
  const int lead = Manifest()["books"][std::to_string(kBook)]["lead"].get<int>();
  EXPECT_NE(book->GetRoleDataById(lead), nullptr);
  ASSERT_NE(book->CurrentLeadingData(), nullptr);
  EXPECT_EQ(book->CurrentStoryName(), "The Lighthouse Letters");

  // The first step's pictures are on disk where the asset map points, each an asset archive
  // that opens with the asset password and holds a picture.
  const auto paths = book->GetAllAssetPathByChatData({book->GetCurrentChatData()});
  EXPECT_FALSE(paths.empty()) << "the first step names no picture";
  for (const std::string& path : paths) {
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    std::ostringstream bytes;
    ASSERT_TRUE(Quorvel::ZipHelper::UnzipFile(path, &bytes, Quorvel::EncryptHelper::GetABKey())) << path;
    const std::string data = bytes.str();
    EXPECT_NE(platform::render::decodePicture(
                  std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), path),
              nullptr)
        << path;
  }

  // The server was asked in the order of the steps; the reading point of the book is recorded.
  EXPECT_EQ(harness.RequestsTo("v1/material/chapter"), 1);
  EXPECT_EQ(harness.RequestsTo("v1/user/get_book_select_index"), 1);
  EXPECT_EQ(harness.RequestsTo("v1/user/get_book_purchase"), 1);
  EXPECT_EQ(GameEntry::Player()->GetInt("READBOOK_1", 0), kFirstChapter);

  // Analytics: the load from its start to its end, each step passed once.
  std::vector<std::string> events;
  for (const auto& sent : Quorvel::StatisticsSDKManager::Instance()->SentEvents()) {
    if (sent.name == "chapterSynchronization") {
      events.push_back(sent.name + ":" + sent.properties.value("type", std::string()));
    } else if (sent.name.find("ChapterDownload") != std::string::npos || sent.name == "requestDownloadInformation") {
      events.push_back(sent.name);
    }
  }
  EXPECT_EQ(events, (std::vector<std::string>{"startChapterDownload", "requestDownloadInformation",
                                              "chapterSynchronization:chapter_download", "chapterSynchronization:selects",
                                              "chapterSynchronization:historyPurchase",
                                              "chapterSynchronization:roleDatas", "endChapterDownload"}));

  // The picture of the loading screen mid-way is a real screen, not one flat colour.
  const auto loaded = platform::render::loadPicture(picture);
  ASSERT_NE(loaded, nullptr);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < loaded->rgba.size(); i += 4 * 97)
    colours.insert((std::uint32_t{loaded->rgba[i]} << 16) | (std::uint32_t{loaded->rgba[i + 1]} << 8) | loaded->rgba[i + 2]);
  EXPECT_GE(colours.size(), 3U);
  if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS")) fs::copy_file(picture, fs::path(keep) / picture.filename(), fs::copy_options::overwrite_existing);
}

TEST(ChapterLoading, AReaderStoppedWhilePreparingOpensTheChapterAtItsNextStart) {
  Quorvel::BookStandardKeyManager::Clear();  // the key stores of an earlier test's data folder
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  BeginChapter(harness, kBook, kFirstChapter);
  // The reader stops as soon as the chapter's package is unpacked. The queue records the
  // unpacking and the preparing within a frame of each other, so the key file is put back to
  // what a stop between the two leaves: unpacked and recorded, not yet marked prepared.
  const std::string md5 =
      Manifest()["books"][std::to_string(kBook)]["chapters"][std::to_string(kFirstChapter)]["part"]["md5"].get<std::string>();
  const auto stepKey = [&](const std::string& key) {
    Quorvel::BookMatStandardData* keys = Quorvel::BookStandardKeyManager::Get(kBook);
    return keys->GetValue(key).value_or(std::string());
  };
  const std::string unzipped = Quorvel::ChatUtility::GetUnzipDirKey(Quorvel::MatType::mat_small, kBook, kFirstChapter);
  const std::string prepared = Quorvel::ChatUtility::GetPrepareKey(Quorvel::MatType::mat_small, kBook, kFirstChapter);
  ASSERT_TRUE(harness.RunUntil([&] { return stepKey(unzipped) == md5; }, 20000, 60.0)) << harness.LogText();
  EXPECT_EQ(harness.Current(), "ProcedureLoadResource");
  harness.Reader().Restart();
  harness.Frame();
  {
    Quorvel::BookMatStandardData* keys = Quorvel::BookStandardKeyManager::Get(kBook);
    keys->Remove(prepared);
    ASSERT_TRUE(keys->Save());
  }
  // A new start reads the stored records again from disk, as a new process does.
  Quorvel::BookStandardKeyManager::Clear();
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance(); }));
  ASSERT_NE(stepKey(prepared), md5);
  ASSERT_EQ(stepKey(unzipped), md5);
  const int materialAsked = harness.RequestsTo("v1/material/chapter");
  BeginChapter(harness, kBook, kFirstChapter);
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMain"; })) << harness.LogText();
  EXPECT_TRUE(GameEntry::BookData()->IsChapterOpen()) << GameEntry::BookData()->LastError();
  EXPECT_EQ(stepKey(prepared), md5);
  EXPECT_GT(harness.RequestsTo("v1/material/chapter"), materialAsked);
}

TEST(ChapterLoading, AFailedStepOffersOneRetryThatRunsOnlyThatStepAgain) {
  Quorvel::BookStandardKeyManager::Clear();
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  // The bought-choices answer fails once with a result the step does not accept.
  harness.Control("faults", {{"path", "v1/user/get_book_purchase"}, {"kind", "result"}, {"result", 1}, {"times", 1}});
  BeginChapter(harness, kBook, kFirstChapter);
  Quorvel::CommonDialogForm* dialog = nullptr;
  ASSERT_TRUE(harness.RunUntil([&] {
    dialog = dynamic_cast<Quorvel::CommonDialogForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonDialogForm));
    return dialog != nullptr;
  })) << "stopped in " << harness.Current() << "\n" << harness.LogText();
  EXPECT_EQ(harness.Current(), "ProcedureLoadResource");
  Quorvel::ProcedureLoadResource* loading = Loading(harness);
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->CurrentItemIndex(), 2) << "the bought-choices step";
  // Frames pass and no second dialog opens over the first.
  harness.RunFrames(30);
  EXPECT_EQ(loading->CurrentItemIndex(), 2);

  dialog->OnConfirmButtonClick();
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMain"; })) << harness.LogText();
  EXPECT_TRUE(GameEntry::BookData()->IsChapterOpen());
  EXPECT_EQ(harness.RequestsTo("v1/user/get_book_purchase"), 2);
  EXPECT_EQ(harness.RequestsTo("v1/user/get_book_select_index"), 1) << "the earlier steps are not repeated";
  EXPECT_EQ(harness.RequestsTo("v1/material/chapter"), 1);
}

struct RefusedCase {
  const char* name;
  int chapterId;
  int faultResult;  // 0: the server's own answer
  const char* toastKey;
};

class ChapterRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ChapterRefused, ShowsItsToastAndReturnsHome) {
  const RefusedCase& c = GetParam();
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  if (c.faultResult != 0) {
    harness.Control("faults", {{"path", "v1/material/chapter"}, {"kind", "result"}, {"result", c.faultResult}});
  }
  BeginChapter(harness, kBook, c.chapterId);
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureLoadResource"; }));
  std::string toast;
  ASSERT_TRUE(harness.RunUntil([&] {
    if (toast.empty()) toast = ToastText();
    return harness.Current() == "ProcedureMenu" && !toast.empty();
  })) << "stopped in " << harness.Current() << "\n" << harness.LogText();
  EXPECT_EQ(toast, Quorvel::UILocalization::GetText(c.toastKey));
  EXPECT_EQ(harness.Entered().back(), "ProcedureMenu");
  EXPECT_FALSE(GameEntry::BookData()->IsChapterOpen());
  EXPECT_EQ(harness.RequestsTo("v1/user/get_book_select_index"), 0) << "no load step runs for a refused chapter";
}

INSTANTIATE_TEST_SUITE_P(
    Results, ChapterRefused,
    ::testing::Values(RefusedCase{"NotBought", kPaidChapter, 0, "Toast.UnPurchased"},
                      RefusedCase{"NoResources", kFirstChapter, 32, "Toast.BookResourceError"},
                      RefusedCase{"UnknownResult", kFirstChapter, 1, "Toast.BookResourceError"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

}  // namespace
