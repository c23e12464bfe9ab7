// Story backups: the encrypted per-book record of choices and role names, and the disk-use
// ledger. Broken files give an empty record and are replaced whole by the next save.
#include "StoryTestSupport.h"

#include "assets/BookStandardKeyManager.h"
#include "story/ChatUtility.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace story_test {
namespace {

using Quorvel::BookSelectData;
using Quorvel::StoryBackupManager;

Quorvel::DRSelect Option(int id, int group, const std::string& type, const std::string& item) {
  Quorvel::DRSelect row;
  EXPECT_TRUE(row.ParseDataRow(SelectRow(id, group, 0, "o", "", type, item), {}));
  return row;
}

TEST(StoryBackup, RecordsRoundTripThroughTheEncryptedFile) {
  StoryWorld world;
  StoryBackupManager* backup = StoryBackupManager::Get(12);
  EXPECT_FALSE(backup->FindRoleName(7));
  EXPECT_FALSE(backup->FindSelectData(12001, 1));
  EXPECT_EQ(backup->GetBackupSelectMd5(12001), "");
  EXPECT_TRUE(backup->GetAllSelectDataByChapterId(12003).empty());

  backup->BackupSelectGroupData(12001, Option(5, 1, "fashion", "57"), "x");
  backup->BackupSelectGroupData(12001, Option(6, 1, "body", "58"), "x");  // same group: replaces
  backup->BackupSelectGroupData(12002, Option(9, 2, "", ""), "x");
  backup->SetBackupSelectData(12004, std::vector<BookSelectData>{{1, 1, std::string("reset"), 3}});
  backup->SetBackupSelectMd5(12001, "md5-1");
  backup->BackupName(3, "Nell", "roles-1");
  backup->BackupName(5, "Zo\xC3\xAB \xC3\x85lund", "roles-2");  // a name typed with accents

  const auto all = backup->GetAllSelectDataByChapterId(12003);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], (BookSelectData{6, 1, std::string("body"), 58}));
  EXPECT_EQ(all[1].SelectId, 9);
  EXPECT_TRUE(backup->CheckIsSelect(12001, 6));
  EXPECT_FALSE(backup->CheckIsSelect(12001, 5));

  // A name upload builds its payload from every stored name; the record waits for the server.
  const auto payload = backup->GetNewTempRoleInfoByChangeName(7, "Ada");
  EXPECT_EQ(payload.size(), 3u);
  EXPECT_FALSE(backup->FindRoleName(7));

  const Quorvel::BookBackupData before = backup->Data();
  StoryBackupManager::ClearRoleBackUp(false);
  StoryBackupManager* again = StoryBackupManager::Get(12);
  EXPECT_TRUE(again->HasBackup());
  EXPECT_EQ(again->Data(), before);
  EXPECT_EQ(again->FindRoleName(5), "Zo\xC3\xAB \xC3\x85lund");
  EXPECT_EQ(again->GetBackUpRoleMd5(), "roles-2");
  // The file is cipher text, not the JSON.
  EXPECT_EQ(ReadAll(again->SavePath()).find("lund"), std::string::npos);
}

TEST(StoryBackup, ResetsForgetNamesAndChoices) {
  StoryWorld world;
  StoryBackupManager* backup = StoryBackupManager::Get(12);
  backup->BackupSelectGroupData(12001, Option(5, 1, "fashion", "57"), "x");
  backup->BackupSelectGroupData(12002, Option(9, 2, "", ""), "x");
  backup->BackupName(3, "Nell", "r");
  backup->ResetChapter(12002);
  EXPECT_FALSE(backup->FindRoleName(3));  // every name of the book goes
  EXPECT_TRUE(backup->CheckIsSelect(12001, 5));
  EXPECT_FALSE(backup->CheckIsSelect(12002, 9));
  EXPECT_TRUE(backup->ResetBook());
  EXPECT_FALSE(std::filesystem::exists(backup->SavePath()));
  EXPECT_EQ(StoryBackupManager::Get(12), backup);
  EXPECT_FALSE(backup->CheckIsSelect(12001, 5));
  EXPECT_EQ(backup->Data().StoryId, 12);
}

TEST(StoryBackup, BrokenFilesGiveAnEmptyRecordThatTheNextSaveReplaces) {
  const std::string good = Quorvel::AppJsonHelper::ToJson(Quorvel::BookBackupData{12, 0, false, {}, {}, {}, {}});
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"truncated", Encrypt(good).substr(0, 40)},
      {"garbage", "\x01\x02 not a backup at all \xff"},
      {"wrong key", [&] {
         const auto b = Quorvel::EncryptHelper::AesEncryptToBytes(good, "0123456789abcdef0123456789abcdef", "0123456789abcdef");
         return std::string(b->begin(), b->end());
       }()},
      {"not a record", Encrypt("[1, 2, 3]")},
      {"record of the wrong shape", Encrypt("{\"ChaptersData\": {\"12001\": {\"ChatSelectDataDic\": 5}}, \"StoryId\": \"x\"}")},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    StoryWorld world;
    const auto path = world.folder.path() / "BooksBackup" / "12";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << c.bytes;
    StoryBackupManager* backup = StoryBackupManager::Get(12);
    EXPECT_EQ(backup->Data(), (Quorvel::BookBackupData{12, 0, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt}))
        << c.name;
    backup->BackupName(1, "Ada", "m");
    StoryBackupManager::ClearRoleBackUp(false);
    EXPECT_EQ(StoryBackupManager::Get(12)->FindRoleName(1), "Ada") << c.name;
  }
}

// A save interrupted by the end of the process (between writing and renaming, or anywhere
// else) leaves a file that reads as one of the complete records, never as a broken one.
TEST(StoryBackup, AKilledSaveLeavesTheOldFileReadable) {
  StoryWorld world;
  StoryBackupManager* backup = StoryBackupManager::Get(12);
  backup->BackupName(1, "first", "m");
  std::string big(20000, 'n');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0;; ++i) backup->BackupName(1, i % 2 ? big : "first", "m");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  StoryBackupManager::ClearRoleBackUp(false);
  StoryBackupManager* after = StoryBackupManager::Get(12);
  EXPECT_TRUE(after->HasBackup());
  const auto name = after->FindRoleName(1);
  ASSERT_TRUE(name);
  EXPECT_TRUE(*name == "first" || *name == big);
  // What a killed save leaves beside the file (its temporary file) does not matter to readers,
  // and the next save still replaces the record.
  after->BackupName(1, "last", "m");
  StoryBackupManager::ClearRoleBackUp(false);
  EXPECT_EQ(StoryBackupManager::Get(12)->FindRoleName(1), "last");
}

TEST(DiskLedger, RecordsChaptersCoversAndSizes) {
  StoryWorld world;
  auto& ledger = Quorvel::StorySizeManager::Instance();
  EXPECT_EQ(ledger.GetStorySize(12), 0);
  EXPECT_TRUE(ledger.GetAllPath(12).empty());
  ledger.DeleteByStoryId(12);  // nothing

  ledger.SaveChapterId(12, 12001);
  ledger.SaveChapterId(12, 12001);
  EXPECT_EQ(ledger.Items().at("12").chapterIds, (std::vector<std::string>{"12001"}));
  EXPECT_TRUE(ledger.ContainsChapter(12, 12001));
  EXPECT_FALSE(ledger.ContainsChapter(12, 12002));
  ledger.SetFileCoverData(12, "", "http://cover", "md5");
  EXPECT_FALSE(ledger.HasFileCoverData(12));  // a cover without a title
  ledger.SetFileCoverData(12, "Title", "", "");
  EXPECT_TRUE(ledger.HasFileCoverData(12));
  EXPECT_EQ(ledger.Items().at("12").CoverUrl, "http://cover");

  const auto books = world.folder.path() / "Books";
  world.folder.write("Books/12/a.data", std::string(1000, 'a'));
  world.folder.write("Books/12001.zip", std::string(300, 'z'));
  EXPECT_EQ(ledger.GetStorySize(12), 1300);
  world.folder.write("Books/12/b.data", std::string(500, 'b'));
  EXPECT_EQ(ledger.GetStorySize(12), 1300);  // a recorded size stays until the book changes
  ledger.UpdateSizeCacheChapterId(12, 12001);  // after a download: measured again
  EXPECT_EQ(ledger.GetStorySize(12), 1800);
  std::filesystem::remove(books / "12001.zip");
  EXPECT_EQ(ledger.GetStorySize(12), 1500);
  world.folder.write("Books/12001.zip", std::string(300, 'z'));
  EXPECT_EQ(ledger.GetStorySize(12), 1800);

  // The record survives a new run (encrypted), and a broken ledger starts empty.
  Quorvel::StorySizeManager::ResetInstance();
  EXPECT_TRUE(Quorvel::StorySizeManager::Instance().ContainsChapter(12, 12001));
  EXPECT_EQ(ReadAll(Quorvel::StorySizeManager::Instance().SavePath()).find("12001"), std::string::npos);
  std::ofstream(Quorvel::StorySizeManager::Instance().SavePath(), std::ios::binary | std::ios::trunc) << "broken";
  Quorvel::StorySizeManager::ResetInstance();
  EXPECT_FALSE(Quorvel::StorySizeManager::Instance().ContainsChapter(12, 12001));
}

// A reader started again in this process over another data folder keeps that folder's ledger:
// the chapters recorded in the first folder are neither counted nor deleted there.
TEST(DiskLedger, AnotherDataFolderHasItsOwnLedger) {
  StoryWorld world;
  Quorvel::StorySizeManager::Instance().SaveChapterId(12, 12001);
  Quorvel::testing::TempFolder other;
  platform::paths::setPersistentDataPathOverride(other.path());
  EXPECT_FALSE(Quorvel::StorySizeManager::Instance().ContainsChapter(12, 12001));
  EXPECT_EQ(Quorvel::StorySizeManager::Instance().SavePath().rfind(other.path().string(), 0), 0u);
  Quorvel::StorySizeManager::Instance().SaveChapterId(12, 12002);
  platform::paths::setPersistentDataPathOverride(world.folder.path());
  EXPECT_TRUE(Quorvel::StorySizeManager::Instance().ContainsChapter(12, 12001));
  EXPECT_FALSE(Quorvel::StorySizeManager::Instance().ContainsChapter(12, 12002));
}

TEST(DiskLedger, DeletingABookRemovesItsFilesAndNothingElse) {
  StoryWorld world;
  auto& ledger = Quorvel::StorySizeManager::Instance();
  ledger.SaveChapterId(12, 12001);
  world.folder.write("Books/12/a.data", "a");
  world.folder.write("Books/12.zip", "z");
  world.folder.write("Books/12001.zip", "z");
  world.folder.write("Books/12001/other.data", "a folder named like the chapter: another book's");
  world.folder.write("outside/keep.txt", "keep");
  std::filesystem::create_directory_symlink(world.folder.path() / "outside", world.folder.path() / "Books" / "12" / "link");
  // The book's packages are recorded as installed in its key file, which goes with its folder.
  const std::string unpacked = Quorvel::ChatUtility::GetUnzipDirKey(Quorvel::MatType::text, 12, 12001);
  Quorvel::BookStandardKeyManager::Get(12)->SetValue(unpacked, "md5");
  ledger.DeleteByStoryId(12);
  // The next opening downloads the packages again instead of taking them for installed.
  EXPECT_EQ(Quorvel::BookStandardKeyManager::Get(12)->GetValue(unpacked), std::nullopt);
  const auto books = world.folder.path() / "Books";
  EXPECT_FALSE(std::filesystem::exists(books / "12"));
  EXPECT_FALSE(std::filesystem::exists(books / "12.zip"));
  EXPECT_FALSE(std::filesystem::exists(books / "12001.zip"));
  EXPECT_TRUE(std::filesystem::exists(books / "12001" / "other.data"));
  EXPECT_TRUE(std::filesystem::exists(world.folder.path() / "outside" / "keep.txt"));
  EXPECT_TRUE(ledger.Items().empty());
}

}  // namespace
}  // namespace story_test
