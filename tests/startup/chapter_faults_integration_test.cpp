// What the assembled reader says when a chapter cannot be installed or read: a package that
// does not arrive, arrives damaged, cannot be unpacked, or finds the disk full each has its own
// message; a chapter whose unpacked files are damaged is installed again by itself. The screens
// are kept as pictures when QUORVEL_KEEP_SCREENSHOTS names a folder.
#include "ChapterMaterial.h"
#include "ReaderHarness.h"

#include "FullDisk.h"
#include "helpers/ZipTestSupport.h"

#include "assets/BookStandardKeyManager.h"
#include "home/MainForm.h"
#include "loading_profile.pb.h"
#include "net/WebRequestBase.h"
#include "player/PlayerComponent.h"
#include "shell/GameEntry.h"
#include "startup/ProcedureLoadResource.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "story/BookDataComponent.h"
#include "story/ChatUtility.h"
#include "ui/DialogForms.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/scene/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Quorvel::GameEntry;
using startup_test::ReaderHarness;

constexpr int kBook = 1;
constexpr int kChapter = 1001;

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (const unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string FileOf(const std::string& url) { return url.substr(url.rfind('/') + 1); }

// Every text shown by a form, one after the other.
std::string TextsOf(Quorvel::GuiForm* form) {
  if (form == nullptr) return {};
  std::string text;
  for (const platform::scene::Text* label : form->object().getComponentsInChildren<platform::scene::Text>())
    text += label->text() + "\n";
  return text;
}

Quorvel::CommonDialogForm* Dialog() {
  return dynamic_cast<Quorvel::CommonDialogForm*>(
      Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonDialogForm));
}

// The screen now, kept under QUORVEL_KEEP_SCREENSHOTS when it names a folder.
void KeepScreen(ReaderHarness& harness, const std::string& name) {
  const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS");
  startup_test::TempDir scratch;
  const fs::path folder = keep != nullptr && *keep != '\0' ? fs::path(keep) : scratch.path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  EXPECT_TRUE(harness.Reader().SaveScreenshot(folder / (name + ".png")));
}

class ChapterFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    Quorvel::BookStandardKeyManager::Clear();  // the key stores of an earlier test's data folder
    ASSERT_TRUE(harness.Start());
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance(); }))
        << "stopped in " << harness.Current() << "\n" << harness.LogText();
  }

  Proto::SCMaterialChapter Material() { return startup_test::RequestChapterMaterial(harness, kBook, kChapter); }

  void BeginChapter() {
    auto* menu = dynamic_cast<Quorvel::ProcedureMenu*>(harness.Reader().Procedures()->CurrentProcedure());
    ASSERT_NE(menu, nullptr);
    menu->BeginChapter(kBook, kChapter, 0, 0, "1", "", 0);
  }

  // Opens the chapter and waits for it to be read; the texts of the toasts seen on the way.
  // The screen is kept as `picture` a few frames after the first toast showed.
  std::string OpenUntilReading(const std::string& picture) {
    BeginChapter();
    std::string toasts;
    int sinceToast = -1;
    EXPECT_TRUE(harness.RunUntil([&] {
      const std::string toast = TextsOf(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::ToastUIForm));
      if (!toast.empty() && toasts.find(toast) == std::string::npos) toasts += toast;
      if (!toasts.empty() && sinceToast < 0) sinceToast = 0;
      if (sinceToast >= 0 && sinceToast++ == 15) KeepScreen(harness, picture);
      return harness.Current() == "ProcedureMain" && sinceToast > 15;
    })) << "stopped in " << harness.Current() << "\n" << harness.LogText();
    return toasts;
  }

  // From reading back to the home screen, as the reader's own back button goes.
  void BackHome() {
    auto* main = dynamic_cast<Quorvel::ProcedureMain*>(harness.Reader().Procedures()->CurrentProcedure());
    ASSERT_NE(main, nullptr);
    main->GotoMenu();
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance(); }))
        << "stopped in " << harness.Current() << "\n" << harness.LogText();
  }

  fs::path ChatTable() const {
    return Quorvel::ChatUtility::GetBookPersistentPath(kBook, Quorvel::ChatUtility::GetChatDataTableName(kChapter), false);
  }

  ReaderHarness harness;
};

struct InstallFault {
  const char* name;
  // Arranges the fault before the chapter is opened; may hand back a full disk to hold while
  // the chapter installs.
  std::function<void(ReaderHarness&, const Proto::SCMaterialChapter&, std::optional<testsupport::FullDisk>&)> arrange;
  const char* messageKey;
};

TEST_F(ChapterFaults, EachInstallFaultGivesItsOwnMessageAndLeavesNothingHalfInstalled) {
  const std::vector<InstallFault> faults = {
      {"network",
       [](ReaderHarness& h, const Proto::SCMaterialChapter& m, auto&) {
         h.Control("packages", {{"file", FileOf(m.book_mat_talk())}, {"cut_after", 0}, {"times", 0}});
       },
       "Dialog.NetworkErrorContent"},
      {"bad_package",
       [](ReaderHarness& h, const Proto::SCMaterialChapter& m, auto&) {
         for (const std::string& url : {m.book_chapter_mat_all(), m.book_chapter_mat_part()})
           h.Control("packages", {{"file", FileOf(url)}, {"md5", "00000000000000000000000000000000"}});
       },
       "LoadResourceDialog.PackageDamagedContent"},
      {"unzip_error",
       [](ReaderHarness& h, const Proto::SCMaterialChapter& m, auto&) {
         for (const std::string& url : {m.book_chapter_mat_all(), m.book_chapter_mat_part()})
           h.Control("packages", {{"file", FileOf(url)}, {"content_hex", Hex("these bytes are no zip archive at all")}});
       },
       "LoadResourceDialog.UnzipFailedContent"},
      {"disk_full", [](ReaderHarness&, const Proto::SCMaterialChapter&, auto& full) { full.emplace(64); },
       "LoadResourceDialog.DiskFullContent"},
  };
  const Proto::SCMaterialChapter material = Material();
  for (const InstallFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    std::optional<testsupport::FullDisk> full;
    fault.arrange(harness, material, full);
    if (full) {
      ASSERT_TRUE(full->active());
    }
    BeginChapter();
    Quorvel::CommonDialogForm* dialog = nullptr;
    ASSERT_TRUE(harness.RunUntil([&] { return (dialog = Dialog()) != nullptr; }))
        << "stopped in " << harness.Current() << "\n" << harness.LogText();
    full.reset();
    harness.RunFrames(20);  // the dialog's opening settles before its picture
    const std::string shown = TextsOf(dialog);
    EXPECT_NE(shown.find(Quorvel::UILocalization::GetText(fault.messageKey)), std::string::npos) << shown;
    if (std::string(fault.messageKey) != "Dialog.NetworkErrorContent") {
      EXPECT_EQ(shown.find(Quorvel::UILocalization::GetText("Dialog.NetworkErrorContent")), std::string::npos) << shown;
    }
    KeepScreen(harness, std::string("chapter_fault_") + fault.name);
    // Nothing half unpacked: no asset map of the chapter, no scratch folder left.
    EXPECT_FALSE(fs::exists(harness.DataPath() / "Books" / "1" / "1001.xml"));
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(harness.DataPath() / "Books", ec))
      EXPECT_EQ(entry.path().string().find(".unzip-"), std::string::npos) << entry.path();
    // Cancelled: back home, with nothing of the chapter installed.
    harness.Control("packages/clear", nlohmann::json::object());
    dialog->OnCancelButtonClick();
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance(); }))
        << "stopped in " << harness.Current() << "\n" << harness.LogText();
    EXPECT_FALSE(GameEntry::BookData()->IsChapterOpen());
    fs::remove_all(harness.DataPath() / "Books");
    Quorvel::BookStandardKeyManager::Clear();
  }
  // With every fault gone the chapter installs and opens.
  BeginChapter();
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMain"; })) << harness.LogText();
  EXPECT_TRUE(GameEntry::BookData()->IsChapterOpen());
}

TEST_F(ChapterFaults, AChapterWhoseFilesAreDamagedIsInstalledAgainAndOpens) {
  // The chapter is installed and read once; then its table is damaged on the disk.
  BeginChapter();
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMain"; })) << harness.LogText();
  ASSERT_TRUE(fs::is_regular_file(ChatTable()));
  const std::string good = [&] {
    std::ifstream in(ChatTable(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  BackHome();
  GameEntry::BookData()->ClearCurrentChatData();
  {
    std::ofstream out(ChatTable(), std::ios::binary | std::ios::trunc);
    out << "\x01\x02 damaged \xff\xfe";
  }
  GameEntry::DataTable()->destroyDataTable<Quorvel::DRChat>(ChatTable().string());
  const int fetched = harness.RequestsTo("v1/material/chapter");

  // Opened again: the damaged files go, the packages come again, the chapter reads, and the
  // reader is told what happened.
  const std::string toasts = OpenUntilReading("chapter_repaired");
  EXPECT_NE(toasts.find(Quorvel::UILocalization::GetText("LoadResourceDialog.RepairedToast")), std::string::npos)
      << toasts;
  EXPECT_TRUE(GameEntry::BookData()->IsChapterOpen()) << GameEntry::BookData()->LastError();
  std::ifstream in(ChatTable(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), good);
  EXPECT_EQ(harness.RequestsTo("v1/material/chapter"), fetched + 1) << "one opening";
  EXPECT_EQ(harness.LogText().find("damaged \xff"), std::string::npos) << "no raw bytes of the file in the log";
}

// A package that brings the damaged table again: after one more install the reader says the
// chapter cannot be repaired, and goes home.
TEST_F(ChapterFaults, AChapterThatStaysDamagedAfterItsNewInstallSaysSo) {
  const Proto::SCMaterialChapter material = Material();
  const std::string table = fs::relative(ChatTable(), harness.DataPath() / "Books" / "1").generic_string();
  harness.Control("packages", {{"file", FileOf(material.book_mat_talk())},
                               {"content_hex", Hex(ziptest::MakeZipBytes({{table, "\x01\x02 not a table"}}))}});
  BeginChapter();
  Quorvel::CommonDialogForm* dialog = nullptr;
  ASSERT_TRUE(harness.RunUntil([&] { return (dialog = Dialog()) != nullptr; }))
      << "stopped in " << harness.Current() << "\n" << harness.LogText();
  harness.RunFrames(20);
  const std::string shown = TextsOf(dialog);
  EXPECT_NE(shown.find(Quorvel::UILocalization::GetText("LoadResourceDialog.RepairFailedContent")), std::string::npos)
      << shown;
  KeepScreen(harness, "chapter_repair_failed");
  int talkDownloads = 0;
  std::string listedBody;
  httplib::Client client("127.0.0.1", harness.Port());
  if (const auto listed = client.Get("/__control/packages"); listed && listed->status == 200) {
    listedBody = listed->body;
    const nlohmann::json all = nlohmann::json::parse(listed->body);
    for (const auto& request : all["requests"])
      talkDownloads += request["file"].get<std::string>().rfind("1_text_", 0) == 0 ? 1 : 0;  // the book's text
  }
  EXPECT_EQ(talkDownloads, 2) << "fetched again once, not more: " << listedBody;
  dialog->OnConfirmButtonClick();
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu"; })) << harness.LogText();
}

}  // namespace

namespace {

// The credentials file damaged as a crash, a full disk or a stray tool leaves it: the reader
// reads the good copy kept beside it and goes on as the same player, with no dialog.
TEST(SignInFaults, ACredentialsFileCutEmptiedOrGarbledKeepsThePlayer) {
  struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> apply;
  };
  const Damage damages[] = {
      {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 3); }},
      {"emptied", [](const std::string&) { return std::string(); }},
      {"garbled", [](const std::string& good) {
         std::string bad = good;
         for (std::size_t i = bad.size() / 2; i < bad.size() && i < bad.size() / 2 + 16; ++i) bad[i] = static_cast<char>(bad[i] ^ 0x5a);
         return bad;
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    ReaderHarness harness;
    ASSERT_TRUE(harness.Start());
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance(); }))
        << "stopped in " << harness.Current() << "\n" << harness.LogText();
    const int player = GameEntry::Player()->ServerUserID();
    const std::string token = GameEntry::Player()->ServerUserToken();
    ASSERT_GT(player, 0);
    const fs::path credentials = harness.DataPath() / "protected" / "credentials.json";
    std::string good;
    {
      std::ifstream in(credentials, std::ios::binary);
      good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(good.empty());
    {
      std::ofstream out(credentials, std::ios::binary | std::ios::trunc);
      out << damage.apply(good);
    }
    ASSERT_TRUE(harness.Start());
    ASSERT_TRUE(harness.RunUntil([&] {
      EXPECT_EQ(Dialog(), nullptr) << TextsOf(Dialog());
      return Dialog() != nullptr || (harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance());
    })) << "stopped in " << harness.Current() << "\n" << harness.LogText();
    EXPECT_EQ(GameEntry::Player()->ServerUserID(), player);
    EXPECT_EQ(GameEntry::Player()->ServerUserToken(), token);
    EXPECT_EQ(harness.LogText().find(token), std::string::npos) << "the token is never logged";
  }
}

// The credentials file and its good copy both damaged: the damaged file is kept aside, the
// reader says the sign-in was lost and goes on as a guest when asked to; the log never copies
// the file's bytes.
TEST(SignInFaults, ADamagedCredentialsFileIsKeptAsideAndTheReaderSaysTheSignInWasLost) {
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance(); }))
      << "stopped in " << harness.Current() << "\n" << harness.LogText();
  const fs::path credentials = harness.DataPath() / "protected" / "credentials.json";
  ASSERT_TRUE(fs::is_regular_file(credentials));
  const std::string damaged = "{\"PlayerHelper.ServerUserTokenKey\": \"\x01\xfe broken";
  for (const char* name : {"credentials.json", "credentials.json.previous"}) {
    std::ofstream out(credentials.parent_path() / name, std::ios::binary | std::ios::trunc);
    out << damaged;
  }
  // The next start of the reader over the same data folder.
  ASSERT_TRUE(harness.Start());
  Quorvel::CommonDialogForm* dialog = nullptr;
  ASSERT_TRUE(harness.RunUntil([&] { return (dialog = Dialog()) != nullptr; }))
      << "stopped in " << harness.Current() << "\n" << harness.LogText();
  harness.RunFrames(20);
  const std::string shown = TextsOf(dialog);
  EXPECT_NE(shown.find(Quorvel::UILocalization::GetText("Login.CredentialsLostContent")), std::string::npos) << shown;
  EXPECT_EQ(shown.find(Quorvel::UILocalization::GetText("Dialog.NetworkErrorContent")), std::string::npos) << shown;
  KeepScreen(harness, "sign_in_lost");
  dialog->OnConfirmButtonClick();
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance(); }))
      << "stopped in " << harness.Current() << "\n" << harness.LogText();
  // The damaged file lies aside as it was; a new, readable one holds the new sign-in.
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(credentials.parent_path())) {
    if (entry.path().filename().string().find(".corrupt") == std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    keptAside = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == damaged;
  }
  EXPECT_TRUE(keptAside);
  EXPECT_FALSE(GameEntry::Player()->ServerUserToken().empty());
  EXPECT_EQ(harness.LogText().find("\x01\xfe"), std::string::npos) << "no raw bytes of the file in the log";
}

// A data folder that takes no files is told once, and the reader still reaches its home screen.
TEST(DataFolderFaults, AnUnwritableDataFolderIsToldOnce) {
  // A folder that exists and takes no files, also for the super-user (whom permissions do not
  // stop); a fresh data folder of mode 0500 for anyone else.
  startup_test::TempDir scratch;
  ReaderHarness::Settings settings;
  if (::geteuid() == 0) {
    settings.DataDir = "/proc/self/fdinfo";
  } else {
    settings.DataDir = scratch.path() / "data";
    fs::create_directories(settings.DataDir);
    fs::permissions(settings.DataDir, fs::perms::owner_read | fs::perms::owner_exec);
  }
  ReaderHarness harness(settings);
  ASSERT_TRUE(harness.Start());
  int dialogs = 0;  // times the notice came up
  bool showing = false;
  ASSERT_TRUE(harness.RunUntil([&] {
    Quorvel::CommonDialogForm* dialog = Dialog();
    const bool notice =
        dialog != nullptr &&
        TextsOf(dialog).find(Quorvel::UILocalization::GetText("Dialog.DataFolderReadOnlyContent")) != std::string::npos;
    if (notice && !showing) {
      ++dialogs;
      harness.RunFrames(20);
      if (dialogs == 1) KeepScreen(harness, "data_folder_read_only");
      dialog->OnConfirmButtonClick();
    }
    showing = notice;
    return harness.Current() == "ProcedureMenu" && Quorvel::MainForm::Instance() && !notice;
  })) << "stopped in " << harness.Current() << "\n" << harness.LogText();
  harness.RunFrames(60);
  if (Quorvel::CommonDialogForm* dialog = Dialog()) {
    EXPECT_EQ(TextsOf(dialog).find(Quorvel::UILocalization::GetText("Dialog.DataFolderReadOnlyContent")),
              std::string::npos);
  }
  EXPECT_EQ(dialogs, 1);
}

}  // namespace
