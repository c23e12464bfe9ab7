// Entering a chapter in a store-review build on an Apple player, against the local server: after
// the server let the reader in, the chapter's material is asked for first. A failed call, a
// chapter not bought and a resource error keep the reader out; a chapter whose full archive
// ships with the application is copied into the books folder and begins; any other chapter
// offers its download with its size first. On this desktop reader the chapter begins at once.
#include "BookEntryWorld.h"

#include "player/LaunchServices.h"
#include "reading/CheckEnterReadManager.h"
#include "story/ChatUtility.h"
#include "ui/DialogForms.h"
#include "ui/UILocalization.h"

#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"

#include "platform/patch/PatchRuntime.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using book_entry_test::BookEntryWorld;
using book_entry_test::kBook;
using book_entry_test::TextAt;
using platform::patch::RuntimePlatform;
using Quorvel::GameEntry;

std::string ToastText() {
  Quorvel::GuiForm* toast = Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::ToastUIForm);
  if (toast == nullptr) return {};
  std::string text;
  for (const platform::scene::Text* label : toast->object().getComponentsInChildren<platform::scene::Text>())
    text += label->text();
  return text;
}

Quorvel::CommonDialogForm* Dialog() {
  return dynamic_cast<Quorvel::CommonDialogForm*>(
      Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonDialogForm));
}

std::string Text(const char* key) { return Quorvel::UILocalization::GetText(key); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether the chapter's material was asked for between the last chapter purchase and chapter
// loading's own request (the one that adds the chapter to the reading history).
bool SizeCheckedBeforeLoading(BookEntryWorld& world, int chapterId) {
  const nlohmann::json log = world.harness.Requests();
  std::optional<std::size_t> buy;
  for (std::size_t i = 0; i < log.size(); ++i)
    if (log[i].value("path", "") == "v1/purchase/chapter_buy") buy = i;
  if (!buy) return false;
  bool checked = false;
  for (std::size_t i = *buy + 1; i < log.size(); ++i) {
    const nlohmann::json& request = log[i].value("request", nlohmann::json::object());
    if (log[i].value("path", "") != "v1/material/chapter" || request.value("chapterId", 0) != chapterId) continue;
    if (request.value("addHistory", 0) != 0) return checked;
    checked = true;
  }
  ADD_FAILURE() << "chapter loading never asked for the material of " << chapterId;
  return false;
}

// The reader acts as the given player with its version in store review. Package downloads and
// code patches stay the desktop's: only the platform the entry rules ask about changes.
class ReviewBuild {
 public:
  explicit ReviewBuild(RuntimePlatform platform) : runtime("") { runtime.forcePlatform(platform); }
  void Install() {
    Quorvel::LaunchServices& services = Quorvel::LaunchServices::Current();
    services.PatchRuntime = [this]() -> platform::patch::PatchRuntime& { return runtime; };
    services.IsPhonePlatform = [] { return false; };
    GameEntry::Player()->VersionData().InRewiew = true;
  }
  platform::patch::PatchRuntime runtime;
};

// Answers of the material request that keep the reader out of the chapter.
struct Refusal {
  const char* name;
  nlohmann::json fault;
  const char* toastKey;  // null: the failed-call dialog, or nothing for an unlisted result
  bool dialog;
  std::optional<bool> result;  // what the caller hears (none: nothing)
};

TEST(ReviewEntry, AnApplePlayerInReviewChecksTheChaptersMaterialBeforeEnteringIt) {
  ReviewBuild build(RuntimePlatform::IPhone);
  startup_test::TempDir package;
  BookEntryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  build.Install();
  Quorvel::CheckEnterReadManager* rules = Quorvel::CheckEnterReadManager::Instance();
  const nlohmann::json manifest = reading_test::Manifest()["books"][std::to_string(kBook)];
  const fs::path books = Quorvel::ChatUtility::GetBooksPersistentPath();

  // The refusals, each on the free first chapter from the details page.
  ASSERT_TRUE(world.OpenDetails(kBook));
  const std::vector<Refusal> refusals = {
      {"transport failure", {{"kind", "drop"}}, nullptr, true, false},
      {"not bought", {{"kind", "result"}, {"result", 36}}, "Toast.UnPurchased", false, false},
      {"unlisted result", {{"kind", "result"}, {"result", 12}}, nullptr, false, std::nullopt},
      {"resource error", {{"kind", "result"}, {"result", 32}}, "Toast.BookResourceError", false, false},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(world.harness.RunUntil([] { return ToastText().empty(); }, 2000));
    nlohmann::json fault = c.fault;
    fault["path"] = "v1/material/chapter";
    world.harness.Control("faults", fault);  // every call, also the sender's own retries
    const int asked = world.RequestsTo("v1/material/chapter");
    std::optional<bool> heard;
    rules->OnClickPlay(world.Details()->DisplayData(), "BookDetail", [&](bool entered) { heard = entered; });
    ASSERT_TRUE(world.harness.RunUntil([&] { return world.RequestsTo("v1/material/chapter") > asked; }, 2000));
    if (c.dialog) {
      ASSERT_TRUE(world.harness.RunUntil([] { return Dialog() != nullptr; }, 2000)) << world.harness.LogText();
      Quorvel::CommonDialogForm* dialog = Dialog();
      EXPECT_EQ(TextAt(dialog->object(), "Panel/Title"), Text("LoadResourceDialog.Title_Non_networked"));
      EXPECT_EQ(TextAt(dialog->object(), "Panel/Message"), Text("LoadResourceDialog.Content_Non_networked"));
      EXPECT_EQ(TextAt(dialog->object(), "Panel/ConfirmButton/Text"), Text("LoadResourceDialog.Confirm"));
      EXPECT_NE(world.harness.LogText().find("BookDetail--- GetBookChapterGameDataWebRequest fail "), std::string::npos);
      EXPECT_FALSE(heard) << "nothing is heard before the dialog is confirmed";
      ASSERT_TRUE(world.TapObject(*dialog->object().find("Panel/ConfirmButton")));
    } else if (c.toastKey != nullptr) {
      ASSERT_TRUE(world.harness.RunUntil([&] { return ToastText() == Text(c.toastKey); }, 2000)) << ToastText();
    }
    world.harness.RunFrames(30);
    world.harness.Control("faults/clear", nlohmann::json::object());
    EXPECT_EQ(heard, c.result);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(world.harness.Current(), "ProcedureMenu") << "the chapter is not entered";
    EXPECT_NE(world.Details(), nullptr) << "the page stays";
  }

  // Nothing of the chapter ships with the application: its download is offered with its size.
  const auto megabytes = [&](int chapterId) {
    const double bytes = manifest["text"]["size"].get<double>() +
                         manifest["chapters"][std::to_string(chapterId)]["all"]["size"].get<double>();
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bytes / 1024.0 / 1024.0,
                                   std::chars_format::fixed, 2).ptr;
    return std::string(buffer.data(), end);
  };
  const auto openHint = [&] {
    if (!world.Tap("PlayButton")) return false;
    return world.harness.RunUntil([] { return Dialog() != nullptr; }, 2000);
  };
  ASSERT_TRUE(openHint()) << world.harness.LogText();
  EXPECT_EQ(TextAt(Dialog()->object(), "Panel/Message"),
            "This chapter needs a download of " + megabytes(2001) + " MB. Download now?");
  EXPECT_EQ(TextAt(Dialog()->object(), "Panel/ConfirmButton/Text"), Text("Dialog.ConfirmButton"));
  EXPECT_EQ(TextAt(Dialog()->object(), "Panel/CancelButton/Text"), Text("Dialog.CancelButton"));
  ASSERT_TRUE(world.TapObject(*Dialog()->object().find("Panel/CancelButton")));
  world.harness.RunFrames(30);
  EXPECT_EQ(world.harness.Current(), "ProcedureMenu") << "cancelled: nothing else happens";
  EXPECT_NE(world.Details(), nullptr);
  ASSERT_TRUE(openHint());
  ASSERT_TRUE(world.TapObject(*Dialog()->object().find("Panel/ConfirmButton")));
  ASSERT_TRUE(world.EnteredAndReading(2001)) << world.harness.LogText();
  EXPECT_EQ(world.plays, 1) << "the page closed for the entry and ran its play callback";
  EXPECT_FALSE(fs::exists(books / "2001.zip_md5")) << "nothing was copied";
  ASSERT_TRUE(world.LeaveToHome());

  // The application ships the second chapter's full archive and the book's talk archive, named
  // by their MD5s: both are copied into the books folder with their MD5s, and the chapter begins.
  const auto shipped = [&](const nlohmann::json& file) {
    const fs::path from = fs::path(QUORVEL_STORY_PACKAGES_DIR) / file["file"].get<std::string>();
    fs::copy_file(from, package.path() / file["md5"].get<std::string>());
    return ReadFile(from);
  };
  const nlohmann::json& full = manifest["chapters"]["2002"]["all"];
  const std::string fullBytes = shipped(full);
  const std::string talkBytes = shipped(manifest["text"]);
  Quorvel::PathHelper::SetEngineFolders({package.path().string(), Quorvel::PathHelper::AssetsPath(),
                                         Quorvel::PathHelper::PersistentDataPath(),
                                         Quorvel::PathHelper::TemporaryCachePath()});
  fs::remove(books / "2.zip");
  fs::remove(books / "2.zip_md5");
  world.StandAt(2002);
  ASSERT_TRUE(world.OpenDetails(kBook));
  ASSERT_TRUE(world.Tap("PlayButton"));
  ASSERT_TRUE(world.harness.RunUntil([&] { return fs::exists(books / "2.zip_md5"); }, 2000)) << world.harness.LogText();
  EXPECT_EQ(ReadFile(books / "2002.zip"), fullBytes);
  EXPECT_EQ(ReadFile(books / "2002.zip_md5"), full["md5"].get<std::string>());
  EXPECT_EQ(ReadFile(books / "2.zip"), talkBytes);
  EXPECT_EQ(ReadFile(books / "2.zip_md5"), manifest["text"]["md5"].get<std::string>());
  EXPECT_EQ(Dialog(), nullptr) << "no download to offer";
  ASSERT_TRUE(world.EnteredAndReading(2002)) << world.harness.LogText();
  EXPECT_TRUE(SizeCheckedBeforeLoading(world, 2002));
  ASSERT_TRUE(world.LeaveToHome());

  // A name that is no plain file name never reaches outside the package, even where such a file
  // exists.
  std::ofstream(package.path().parent_path() / "outside-archive") << "not the package's";
  EXPECT_FALSE(Quorvel::CheckEnterReadManager::CopyPackagedArchive("../outside-archive", 9));
  EXPECT_FALSE(fs::exists(books / "9.zip"));
  fs::remove(package.path().parent_path() / "outside-archive");

  // The same build on this desktop goes straight on: no material is asked for before loading.
  build.runtime.forcePlatform(RuntimePlatform::Desktop);
  world.StandAt(2003);
  ASSERT_TRUE(world.OpenDetails(kBook));
  ASSERT_TRUE(world.Tap("PlayButton"));
  ASSERT_TRUE(world.EnteredAndReading(2003)) << world.harness.LogText();
  EXPECT_FALSE(SizeCheckedBeforeLoading(world, 2003));
  EXPECT_EQ(world.plays, 3);

  // The Apple players are the iPhone and the macOS player.
  for (const auto& [runsOn, apple] : {std::pair{RuntimePlatform::Desktop, false}, std::pair{RuntimePlatform::Android, false},
                                      std::pair{RuntimePlatform::IPhone, true}, std::pair{RuntimePlatform::MacPlayer, true}}) {
    build.runtime.forcePlatform(runsOn);
    EXPECT_EQ(Quorvel::CheckEnterReadManager::RunsOnApplePlayer(), apple) << static_cast<int>(runsOn);
  }
}

}  // namespace
