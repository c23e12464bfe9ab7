// The unzip service (results as events on the next dispatch, serial ids, entries that would
// leave the folder never written, the stream form) and the per-book key file.
#include "assets/BookStandardKeyManager.h"
#include "assets/ZipComponent.h"
#include "helpers/FileHelper.h"

#include "platform/core/Paths.h"
#include "platform/framework/Event.h"

#include "helpers/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace ziptest;

// The four lists run in step: the same index in each belongs to one event, in order of arrival.
struct Seen {
  std::vector<std::string> kinds;
  std::vector<int> serials;
  std::vector<std::string> messages;
  std::vector<std::any> userData;
};

class UnzipServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Zip = std::make_unique<Quorvel::ZipComponent>(&m_Events);
    m_Zip->init();
    // Builds the handler for one kind of event. The label is kept as a bare pointer, which holds
    // because the labels passed below are string literals.
    auto record = [this](const char* kind) {
      return [this, kind](void*, const platform::GameEventArgs& e) {
        // The label picks the class to cast to: "app success" begins with "app" and contains
        // "success", so the first cast runs; "zip failure" does neither and reaches the last.
        // static_cast checks nothing, so each label has to match the event id it is subscribed
        // under.
        const bool app = std::string(kind).rfind("app", 0) == 0;
        const bool success = std::string(kind).find("success") != std::string::npos;
        auto take = [&](const auto& args) {
          m_Seen.kinds.push_back(kind);
          m_Seen.serials.push_back(args.SerialId);
          m_Seen.messages.push_back(args.ErrorMessage);
          m_Seen.userData.push_back(args.UserData);
        };
        if (app && success) take(static_cast<const Quorvel::UnzipSuccessEventArgs&>(e));
        if (app && !success) take(static_cast<const Quorvel::UnzipFailureEventArgs&>(e));
        if (!app && success) take(static_cast<const Quorvel::ZipModule::UnzipSuccessEventArgs&>(e));
        if (!app && !success) take(static_cast<const Quorvel::ZipModule::UnzipFailureEventArgs&>(e));
      };
    };
    m_Events.Subscribe(Quorvel::UnzipSuccessEventArgs::EventId, platform::EventHandler(record("app success")));
    m_Events.Subscribe(Quorvel::UnzipFailureEventArgs::EventId, platform::EventHandler(record("app failure")));
    m_Events.Subscribe(Quorvel::ZipModule::UnzipSuccessEventArgs::EventId, platform::EventHandler(record("zip success")));
    m_Events.Subscribe(Quorvel::ZipModule::UnzipFailureEventArgs::EventId, platform::EventHandler(record("zip failure")));
  }
  void TearDown() override { m_Zip->shutdown(); }
  void Dispatch() {
    // Three rounds leave room for events that handlers queue during an earlier round; the app
    // kinds arrive after the zip kinds.
    for (int i = 0; i < 3; ++i) m_Events.dispatch();
  }

  TempFolder m_Folder;
  // Declared before m_Zip, which is given a pointer to it, so that it is destroyed later.
  platform::EventComponent m_Events;
  std::unique_ptr<Quorvel::ZipComponent> m_Zip;
  Seen m_Seen;
};

TEST_F(UnzipServiceTest, FolderFormAnnouncesOnTheNextDispatchWithRisingSerials) {
  const fs::path archive = m_Folder.path() / "book.zip";
  MakeZip(archive, {{"a.txt", "alpha"}, {"sub/b.txt", "beta"}});
  const std::string target = m_Folder / "missing/unpacked";
  m_Zip->AddUnzip(archive.string(), target, 7);
  EXPECT_TRUE(m_Seen.kinds.empty());  // never inside the call
  // The unpacking itself is finished when AddUnzip returns; only the news of it waits for a
  // dispatch.
  EXPECT_EQ(ReadFile(fs::path(target) / "sub/b.txt"), "beta");
  // An empty archive path fails, yet the request still takes a serial id and its user data comes
  // back with the failure.
  m_Zip->AddUnzip(std::string(), target, std::string("me"));
  Dispatch();
  // Stops the test on a mismatch, since the lines below read up to index 3. Both zip events come
  // before either app event, so index 2 answers the same request as index 0.
  ASSERT_EQ(m_Seen.kinds, (std::vector<std::string>{"zip success", "zip failure", "app success", "app failure"}));
  EXPECT_EQ(m_Seen.serials[1], m_Seen.serials[0] + 1);
  EXPECT_EQ(m_Seen.serials[2], m_Seen.serials[0]);
  EXPECT_EQ(m_Seen.messages[2], "[ZipHelper.UnzipFile]: Unzip Finish !");
  EXPECT_EQ(m_Seen.messages[3], "[ZipHelper.UnzipFile]: _filePathName or _outputPath is null");
  EXPECT_EQ(std::any_cast<int>(m_Seen.userData[2]), 7);
  EXPECT_EQ(std::any_cast<std::string>(m_Seen.userData[3]), "me");
}

TEST_F(UnzipServiceTest, EntriesLeavingTheFolderAreNotWritten) {
  const fs::path archive = m_Folder.path() / "hostile.zip";
  MakeZip(archive, {{"../escape.txt", "x"}, {"/abs.txt", "y"}, {"ok.txt", "fine"}});
  const fs::path target = m_Folder.path() / "book";
  m_Zip->AddUnzip(archive.string(), target.string(), std::string(), platform::UserData());
  Dispatch();
  EXPECT_FALSE(fs::exists(m_Folder.path() / "escape.txt"));
  EXPECT_FALSE(fs::exists("/abs.txt"));
  // Searches the whole temporary folder, so a copy that landed inside the target under a changed
  // path counts too.
  for (const std::string& entry : Tree(m_Folder.path()))
    EXPECT_TRUE(entry.find("escape") == std::string::npos) << entry;
  ASSERT_FALSE(m_Seen.kinds.empty());
}

TEST_F(UnzipServiceTest, StreamFormHoldsTheOneEntry) {
  const fs::path archive = m_Folder.path() / "bundle.zip";
  MakeZip(archive, {{"bundle.bin", "payload bytes"}}, "secretpassword12", ZIP_EM_AES_128);
  std::stringstream out;
  EXPECT_TRUE(m_Zip->AddUnzip(archive.string(), &out, "secretpassword12"));
  EXPECT_EQ(out.str(), "payload bytes");
  std::stringstream none;
  EXPECT_FALSE(m_Zip->AddUnzip((m_Folder / "absent.zip"), &none, std::string()));
  // Without a dispatch a queued event would go unseen and the check below would hold for the wrong
  // reason.
  Dispatch();
  EXPECT_TRUE(m_Seen.kinds.empty());  // the stream form fires nothing
}

class BookKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::paths::setPersistentDataPathOverride(m_Folder.path());
    // The manager is reached through static calls and keeps books in memory from one test to the
    // next, so earlier entries are dropped here.
    Quorvel::BookStandardKeyManager::Clear();
  }
  void TearDown() override {
    Quorvel::BookStandardKeyManager::Clear();
    platform::paths::setPersistentDataPathOverride({});
  }
  TempFolder m_Folder;
};

TEST_F(BookKeysTest, EveryChangeIsOnDiskAndAReadAfterRemoveSeesTheFile) {
  Quorvel::BookMatStandardData* keys = Quorvel::BookStandardKeyManager::Get(12);
  EXPECT_EQ(keys->GetValue("12_text_download"), std::nullopt);
  keys->SetValue("12_text_download", "ABCDEF");
  const fs::path file = m_Folder.path() / "Books/12/keys";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(Quorvel::BookStandardKeyManager::Get(12), keys);

  // Forgets the book in memory only; the file stays. The next Get therefore reads from disk, and
  // the old pointer is not used after this.
  Quorvel::BookStandardKeyManager::Remove(12);
  Quorvel::BookMatStandardData* again = Quorvel::BookStandardKeyManager::Get(12);
  EXPECT_EQ(again->GetValue("12_text_download"), std::optional<std::string>("ABCDEF"));
  // Unlike the manager's Remove, this takes a value out of the file, as the fresh read at the end
  // shows.
  again->Remove("12_text_download");
  again->Remove("absent");  // still writes
  Quorvel::BookStandardKeyManager::Remove(12);
  EXPECT_EQ(Quorvel::BookStandardKeyManager::Get(12)->GetValue("12_text_download"), std::nullopt);
}

TEST_F(BookKeysTest, TextThatIsNotJsonIsEmptyAndReplacedByTheNextChange) {
  WriteFile(m_Folder.path() / "Books/7/keys", "{not json");
  Quorvel::BookMatStandardData* keys = Quorvel::BookStandardKeyManager::Get(7);
  EXPECT_EQ(keys->GetValue("7_text_download"), std::nullopt);
  // The change writes readable text over the broken file; forgetting the book and reading it again
  // shows that the value came from disk.
  keys->SetValue("7_7001_mat_big_unzipsuccess", "M");
  Quorvel::BookStandardKeyManager::Remove(7);
  EXPECT_EQ(Quorvel::BookStandardKeyManager::Get(7)->GetValue("7_7001_mat_big_unzipsuccess"),
            std::optional<std::string>("M"));
}

// A reader started again in this process over another data folder reads that folder's keys:
// what the first folder recorded as installed is not taken for this one's packages.
TEST_F(BookKeysTest, AnotherDataFolderReadsItsOwnKeys) {
  Quorvel::BookStandardKeyManager::Get(3)->SetValue("3_3001_text_unzipsuccess", "M");
  TempFolder other;
  // Neither Clear nor Remove is called around the switch: the manager has to notice the new folder
  // itself, or Get(3) would answer "M" from memory.
  platform::paths::setPersistentDataPathOverride(other.path());
  Quorvel::BookMatStandardData* keys = Quorvel::BookStandardKeyManager::Get(3);
  EXPECT_EQ(keys->GetValue("3_3001_text_unzipsuccess"), std::nullopt);
  keys->SetValue("3_3001_text_download", "N");
  EXPECT_TRUE(fs::exists(other.path() / "Books/3/keys"));
  platform::paths::setPersistentDataPathOverride(m_Folder.path());
  EXPECT_EQ(Quorvel::BookStandardKeyManager::Get(3)->GetValue("3_3001_text_unzipsuccess"),
            std::optional<std::string>("M"));
  // "N" was set while the other folder was in force, so it must not show up in this one.
  EXPECT_EQ(Quorvel::BookStandardKeyManager::Get(3)->GetValue("3_3001_text_download"), std::nullopt);
}

}  // namespace
