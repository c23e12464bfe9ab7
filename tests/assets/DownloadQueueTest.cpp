// The chapter package queue on its own: frames are driven by hand, the framework download
// component is never polled (its events are fired here with the agent as user data), and the
// unzip service is the real one over zips made by the test.
#include "assets/BookStandardKeyManager.h"
#include "assets/DownloadResourcesComponent.h"
#include "assets/ZipComponent.h"
#include "helpers/FileHelper.h"
#include "helpers/MD5Util.h"
#include "helpers/PathHelper.h"
#include "story/BundleCollection.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Download.h"
#include "platform/framework/Event.h"

#include "helpers/ZipTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ziptest;
using Quorvel::DownloadItem;
using Quorvel::DownloadItemAgent;
using Quorvel::MatType;

// Drives the package queue through a fixture that joins it to a real unzip service, a framework
// download component and one shared event component, all inside a temporary folder. A test plants
// state first (step keys, a zip on disk), queues items, steps frames, then compares the ordered
// list of event kinds it has recorded. The MD5 links the parts: keys store it, the zip must hash
// to it, and a packaged copy is named by it. A transfer ends only when a test fires its event for
// the agent, so frames must run before that, until the download is active.
constexpr int kBook = 7;

class DownloadQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Paths are redirected before the key store or a component is used, so nothing below reaches
    // real data. The "package" folder stands for files shipped with the program.
    platform::paths::setPersistentDataPathOverride(m_Folder.path() / "data");
    Quorvel::PathHelper::SetEngineFolders({(m_Folder.path() / "package").string(), (m_Folder.path() / "package").string(),
                                           (m_Folder.path() / "data").string(), (m_Folder.path() / "tmp").string()});
    // The key store is static and outlives the fixture, so it is emptied here and again in
    // TearDown; otherwise one test's finished steps would let the next skip work.
    Quorvel::BookStandardKeyManager::Clear();
    m_Downloads = std::make_unique<platform::DownloadComponent>(1, &m_Events);
    m_Zip = std::make_unique<Quorvel::ZipComponent>(&m_Events);
    m_Zip->init();
    // The queue gets raw pointers to the two services, which therefore have to exist first and
    // outlive it.
    m_Queue = std::make_unique<Quorvel::DownloadResourcesComponent>(&m_Events, m_Downloads.get(), m_Zip.get());
    m_Queue->init();
    const auto record = [this](const char* kind) {
      return platform::EventHandler([this, kind](void*, const platform::GameEventArgs& e) {
        m_Seen.push_back(kind);
        // The id is checked before the cast, because the same handler body serves events of
        // different types.
        if (e.id() == Quorvel::OnDownloadResourcesUpdateEventArgs::EventId) {
          m_Progress.push_back(static_cast<const Quorvel::OnDownloadResourcesUpdateEventArgs&>(e).CurrentProgress);
        }
      });
    };
    m_Events.Subscribe(Quorvel::OnDownloadResourcesStartEventArgs::EventId, record("start"));
    m_Events.Subscribe(Quorvel::OnDownloadResourcesUpdateEventArgs::EventId, record("update"));
    m_Events.Subscribe(Quorvel::OnDownloadResourcesSuccessEventArgs::EventId, record("success"));
    m_Events.Subscribe(Quorvel::OnDownloadResourcesFailureEventArgs::EventId, record("failure"));
    // This is the framework's own event, so "download" in the list means that a transfer really
    // began, not merely that the chapter started.
    m_Events.Subscribe(platform::DownloadStartEventArgs::EventId, record("download"));
    m_Log = std::make_unique<platform::log::Capture>();
  }
  void TearDown() override {
    // Shut down in the reverse order of creation, the queue first, while the services it points to
    // are still there.
    m_Queue->shutdown();
    m_Zip->shutdown();
    m_Downloads->shutdown();
    Quorvel::BookStandardKeyManager::Clear();
    Quorvel::PathHelper::SetEngineFolders({});
    platform::paths::setPersistentDataPathOverride({});
  }

  // One frame: the event pool's dispatch, then the queue's step.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      m_Events.dispatch();
      m_Queue->update(0.016, 0.016);
    }
    // The extra dispatch delivers what the last update fired, so a test can check m_Seen straight
    // after the call. Frame(3) is three updates and four dispatches.
    m_Events.dispatch();
  }

  // Items share one loopback URL and differ in chapter, type, MD5 and size. The size is the total
  // that progress is measured against.
  static DownloadItem Item(int chapter, MatType type, const std::string& md5, std::int64_t size = 100) {
    return DownloadItem(kBook, chapter, type, "http://127.0.0.1:9/packages/x.zip", md5, size, std::string(), true);
  }
  static std::string BookFolder() { return Quorvel::ChatUtility::GetBooksPersistentPath() + "/" + std::to_string(kBook); }
  // The zip's name holds the book only: 7.zip beside the folder 7. Packages of different chapters
  // and types take turns at this path, which is why a file found there must be checked by MD5.
  static std::string Zip() { return Quorvel::ChatUtility::GetBooksPersistentPath() + "/" + std::to_string(kBook) + ".zip"; }
  // Marks steps as already done for the package with this MD5. A false flag leaves an earlier
  // value in place; it does not erase it.
  static void SetKeys(MatType type, int chapter, const std::string& md5, bool download, bool unzip, bool prepare) {
    auto* store = Quorvel::BookStandardKeyManager::Get(kBook);
    if (download) store->SetValue(Quorvel::ChatUtility::GetDownloadKey(type, kBook, chapter), md5);
    if (unzip) store->SetValue(Quorvel::ChatUtility::GetUnzipDirKey(type, kBook, chapter), md5);
    if (prepare) store->SetValue(Quorvel::ChatUtility::GetPrepareKey(type, kBook, chapter), md5);
  }
  // Empty when the step was never recorded or its record has been withdrawn.
  static std::optional<std::string> Key(const std::string& key) {
    return Quorvel::BookStandardKeyManager::Get(kBook)->GetValue(key);
  }
  // A zip at the book's shared path; answers its MD5.
  static std::string PlaceZip(const std::vector<Entry>& entries) {
    std::filesystem::create_directories(BookFolder());
    MakeZip(Zip(), entries);
    // Hashed from the finished file, so a test can queue the matching MD5, or deliberately another
    // one.
    return Quorvel::FileHelper::GenMd5Str(Zip());
  }
  // FindAgent gives a const pointer; the cast lets a test pass the agent as user data and change
  // its items. Look it up anew each time, since agents leave the queue.
  DownloadItemAgent* Agent(int id) { return const_cast<DownloadItemAgent*>(m_Queue->FindAgent(id)); }
  template <class E>
  void FireDownload(int id, std::int64_t length, std::string error = {}) {
    auto e = platform::ReferencePool::acquire<E>();
    // The agent as user data is what ties the event to the queue; events carrying anything else
    // are ignored. The id must still belong to a queued agent.
    e->userData = platform::UserData(Agent(id));
    // Resolved at compile time: each event type gets only the fields it has, so one helper serves
    // success, failure and update.
    if constexpr (requires { e->currentLength; }) e->currentLength = length;
    if constexpr (requires { e->errorMessage; }) e->errorMessage = error;
    m_Events.Fire(this, std::move(e));
  }

  // Members are destroyed in reverse order: the log and queue go first, then the services, then
  // the events they point to, and the folder last.
  TempFolder m_Folder;
  platform::EventComponent m_Events;
  std::unique_ptr<platform::DownloadComponent> m_Downloads;
  std::unique_ptr<Quorvel::ZipComponent> m_Zip;
  std::unique_ptr<Quorvel::DownloadResourcesComponent> m_Queue;
  std::unique_ptr<platform::log::Capture> m_Log;
  std::vector<std::string> m_Seen;
  std::vector<float> m_Progress;
};

TEST_F(DownloadQueueTest, AnEmptyListStartsAndSucceedsAndTheNextAgentWaitsForTheFirstToGo) {
  const int first = m_Queue->AddDownloadQueue({}, platform::UserData(1), kBook, 7001);
  const int second = m_Queue->AddDownloadQueue({}, platform::UserData(2), kBook, 7002);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(m_Queue->FindDownloadById(kBook, 7002), second);
  EXPECT_EQ(m_Queue->FindDownloadById(kBook, 7003), -1);
  Frame();  // the first moves to the running queue
  EXPECT_TRUE(m_Seen.empty());
  Frame();  // started; its first pass finds nothing to do
  EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "success"}));
  Frame();  // removed
  EXPECT_EQ(m_Queue->FindDownloadById(kBook, 7001), -1);
  // The second agent needs the same two frames, one to move and one to start, but only after the
  // first was removed in frame three.
  Frame(2);
  EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "success", "start", "success"}));
}

TEST_F(DownloadQueueTest, AnInstalledPackageCostsOneFrameAndWritesTheSizeMarkerOfFirstChaptersOnly) {
  struct Case {
    int chapter;
    MatType type;
    std::string marker;  // empty: none
  };
  // Only 7001 counts as a first chapter here: 7101 also ends in 01 and gets no marker. The text
  // package of 7001 gets none either.
  for (const Case& c : std::vector<Case>{{7001, MatType::mat_big, "full"},
                                         {7001, MatType::mat_small, "small"},
                                         {7001, MatType::text, ""},
                                         {7002, MatType::mat_big, ""},
                                         {7101, MatType::mat_big, ""}}) {
    m_Seen.clear();
    // Without this, a case expecting no marker would read the one left by the case before.
    std::filesystem::remove(BookFolder() + "/packagesize");
    // All three keys hold the item's own MD5, which is what makes the package count as installed.
    SetKeys(c.type, c.chapter, "abc", true, true, true);
    m_Queue->AddDownloadQueue({Item(c.chapter, c.type, "abc")}, {}, kBook, c.chapter);
    // Enough frames to move, start and remove the agent, so the next case begins with an empty
    // queue.
    Frame(4);
    EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "success"})) << c.chapter;
    const auto text = Quorvel::FileHelper::SafeReadAllText(BookFolder() + "/packagesize");
    // A missing file reads as an empty string, matching the empty marker of the table.
    EXPECT_EQ(text.value_or(""), c.marker) << c.chapter << " " << static_cast<int>(c.type);
  }
  EXPECT_EQ(m_Downloads->activeCount(), 0u);
}

TEST_F(DownloadQueueTest, ADownloadedZipIsUnpackedItsAssetListMergedAndTheStepsRecorded) {
  std::filesystem::create_directories(BookFolder());
  Quorvel::BundleCollection existing;
  existing.Add("old_asset", "1111");
  existing.Add("kept_asset", "2222");
  // The chapter's existing asset list. One name recurs in the package with a new MD5, the other
  // does not, so the merge must both replace and keep.
  Quorvel::FileHelper::SafeWriteAllText(BookFolder() + "/7001.xml", existing.ToXml());
  const std::string map =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Resources><Resource Name=\"old_asset\" Md5=\"3333\"/>"
      "<Resource Name=\"new_asset\" Md5=\"4444\"/></Resources>";
  const std::string md5 = PlaceZip({{"files.xml", map}, {"4444.data", "picture"}});
  // Only the download step is marked done, so the queue goes straight to checking and unpacking
  // the zip on disk.
  SetKeys(MatType::mat_big, 7001, md5, true, false, false);
  bool unzipped = false;
  DownloadItem item = Item(7001, MatType::mat_big, md5);
  item.OnUnzipSuccess = [&](bool ok) { unzipped = ok; };
  m_Queue->AddDownloadQueue({item}, {}, kBook, 7001);
  Frame(10);
  EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "success"}));
  EXPECT_TRUE(unzipped);
  EXPECT_EQ(m_Downloads->activeCount(), 0u);  // no download
  EXPECT_EQ(ReadFile(BookFolder() + "/4444.data"), "picture");
  EXPECT_FALSE(std::filesystem::exists(BookFolder() + "/files.xml"));
  EXPECT_FALSE(std::filesystem::exists(Zip()));  // deleted after the unzip
  const Quorvel::BundleCollection merged(BookFolder() + "/7001.xml");
  // On a shared name the package wins: 1111 becomes 3333.
  EXPECT_EQ(merged.GetAssetMd5("old_asset"), "3333");
  EXPECT_EQ(merged.GetAssetMd5("kept_asset"), "2222");
  EXPECT_EQ(merged.GetAssetMd5("new_asset"), "4444");
  EXPECT_EQ(Key("7_7001_mat_big_unzipsuccess"), md5);
  EXPECT_EQ(Key("7_7001_mat_big_preparesuccess"), md5);
  EXPECT_EQ(ReadFile(BookFolder() + "/packagesize"), "full");
}

TEST_F(DownloadQueueTest, AZipOnDiskThatIsNotThePackageIsDownloadedAgainNeverUnpacked) {
  PlaceZip({{"other.data", "another package of the book"}});
  // The key agrees with the item but the file's hash does not, so a recorded download alone is not
  // enough to unpack.
  SetKeys(MatType::text, 7001, "0123456789abcdef0123456789abcdef", true, false, false);
  const int id = m_Queue->AddDownloadQueue({Item(7001, MatType::text, "0123456789abcdef0123456789abcdef")}, {}, kBook, 7001);
  Frame(4);
  EXPECT_FALSE(std::filesystem::exists(BookFolder() + "/other.data"));
  // A text key carries no chapter, unlike the mat_big keys, so chapters of the book share it. Here
  // it is withdrawn.
  EXPECT_FALSE(Key("7_text_download").has_value());
  EXPECT_EQ(m_Downloads->activeCount(), 1u);  // fetched again
  EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "download"}));
  // The fresh download is not the package either: refused, the chapter fails, nothing unpacked.
  PlaceZip({{"other.data", "still not it"}});
  FireDownload<platform::DownloadSuccessEventArgs>(id, 100);
  Frame(3);
  // A wrong zip found on disk leads to a fresh download, but a wrong zip from that download ends
  // the chapter.
  EXPECT_EQ(m_Seen.back(), "failure");
  EXPECT_FALSE(std::filesystem::exists(BookFolder() + "/other.data"));
  EXPECT_FALSE(std::filesystem::exists(Zip()));
  EXPECT_FALSE(Key("7_text_download").has_value());
  EXPECT_NE(m_Log->text().find("does not match its MD5"), std::string::npos);
}

TEST_F(DownloadQueueTest, HostileOrBrokenZipsFailTheChapterAndWriteNothingOutsideTheBook) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;  // empty: bytes that are no zip
  };
  const std::vector<Case> cases{
      {"zip slip", {{"fine.data", "a"}, {"../../escaped.txt", "out"}}},
      {"link", {{"fine.data", "a"}, {"link.data", "/etc/passwd", Entry::Link}}},
      {"absolute", {{"/tmp/quorvel-absolute.txt", "out"}}},
      {"corrupt", {}},
  };
  for (const Case& c : cases) {
    m_Seen.clear();
    std::string md5;
    if (c.entries.empty()) {
      std::string bytes = MakeZipBytes({{"fine.data", SampleText(4000)}});
      bytes.resize(bytes.size() / 2);  // the central directory is gone
      std::filesystem::create_directories(BookFolder());
      WriteFile(Zip(), bytes);
      // Hashed after the cut, so the MD5 check passes and the failure has to come from the unzip
      // itself.
      md5 = Quorvel::FileHelper::GenMd5Str(Zip());
    } else {
      md5 = PlaceZip(c.entries);
    }
    SetKeys(MatType::mat_big, 7002, md5, true, false, false);
    m_Queue->AddDownloadQueue({Item(7002, MatType::mat_big, md5)}, {}, kBook, 7002);
    Frame(6);
    // No "download" entry: a zip that matches its MD5 but cannot be unpacked is not fetched again.
    EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "failure"})) << c.name;
    EXPECT_FALSE(Key("7_7002_mat_big_download").has_value()) << c.name;
    EXPECT_FALSE(Key("7_7002_mat_big_unzipsuccess").has_value()) << c.name;
    EXPECT_FALSE(std::filesystem::exists(BookFolder() + "/link.data")) << c.name;
    EXPECT_NE(m_Log->text().find("UnzipFailure :"), std::string::npos) << c.name;
  }
  for (const auto& name : Tree(m_Folder.path() / "data")) {
    // rfind with position 0 is a prefix test: each name under the data folder must begin with
    // Books.
    EXPECT_TRUE(name.rfind("Books", 0) == 0 && name.find("escaped") == std::string::npos) << name;
  }
  EXPECT_FALSE(std::filesystem::exists("/tmp/quorvel-absolute.txt"));
}

TEST_F(DownloadQueueTest, RetriesCountFailuresInARowAndProgressAboveTenKilobytesResetsTheCount) {
  struct Case {
    std::vector<std::int64_t> steps;  // -1: a failure, else a progress report of that length
    bool fails;
  };
  // Three failures in a row are retried and the fourth ends the chapter. A report of 10241 bytes
  // clears the count, so three more are allowed; 10240 does not, so the next failure is the
  // fourth.
  for (const Case& c : std::vector<Case>{{{-1, -1, -1}, false},
                                         {{-1, -1, -1, -1}, true},
                                         {{-1, -1, -1, 10241, -1, -1, -1}, false},
                                         {{-1, -1, -1, 10240, -1}, true}}) {
    m_Seen.clear();
    // The total of 1048576 bytes keeps the 10241 report far below the size overflow limit.
    const int id = m_Queue->AddDownloadQueue({Item(7003, MatType::text, "feed", 1 << 20)}, {}, kBook, 7003);
    Frame(3);
    ASSERT_EQ(m_Downloads->activeCount(), 1u);
    for (const std::int64_t step : c.steps) {
      if (step < 0) {
        FireDownload<platform::DownloadFailureEventArgs>(id, 0, "cut");
      } else {
        FireDownload<platform::DownloadUpdateEventArgs>(id, step);
      }
      // A frame after each step lets the queue handle it, and restart the transfer after a
      // failure, before the next event.
      Frame();
    }
    const bool failed = std::find(m_Seen.begin(), m_Seen.end(), "failure") != m_Seen.end();
    EXPECT_EQ(failed, c.fails) << c.steps.size();
    EXPECT_EQ(m_Downloads->activeCount(), c.fails ? 0u : 1u);
    // The next case queues the same chapter again, so this agent must be stopped and flushed out
    // first.
    m_Queue->StopAllDownload();
    Frame(2);
    EXPECT_EQ(m_Downloads->activeCount(), 0u);
  }
}

TEST_F(DownloadQueueTest, ProgressIsCappedAtOneAndBeyondTenPercentOverTheTotalFailsTheChapter) {
  const int id = m_Queue->AddDownloadQueue({Item(7004, MatType::mat_big, "cafe", 1000)}, {}, kBook, 7004);
  Frame(3);
  FireDownload<platform::DownloadUpdateEventArgs>(id, 500);
  // 500 of 1000 gives 0.5. 1100 gives 1.1, shown as 1.0, and is exactly ten percent over, which is
  // still accepted; 1101 is not.
  FireDownload<platform::DownloadUpdateEventArgs>(id, 1100);
  Frame();
  EXPECT_EQ(m_Progress, (std::vector<float>{0.5F, 1.0F}));
  // Set by hand so that its removal on overflow can be seen.
  SetKeys(MatType::mat_big, 7004, "cafe", true, false, false);
  FireDownload<platform::DownloadUpdateEventArgs>(id, 1101);
  Frame();
  EXPECT_EQ(m_Seen.back(), "failure");
  EXPECT_NE(m_Log->text().find("size overflow!!!!"), std::string::npos);
  EXPECT_FALSE(Key("7_7004_mat_big_download").has_value());
}

TEST_F(DownloadQueueTest, StoppingAWaitingAgentLeavesTheRunningOneAndOtherDownloadsAreIgnored) {
  const int running = m_Queue->AddDownloadQueue({Item(7005, MatType::text, "beef", 100)}, {}, kBook, 7005);
  const int waiting = m_Queue->AddDownloadQueue({}, {}, kBook, 7006);
  Frame(3);
  m_Queue->StopDownloadaQueue(waiting);
  m_Queue->StopDownloadaQueue(12345);  // nobody's
  // Another user's download events change nothing.
  auto other = platform::ReferencePool::acquire<platform::DownloadFailureEventArgs>();
  other->userData = platform::UserData(this);
  m_Events.Fire(this, std::move(other));
  Frame();
  for (int i = 0; i < 4; ++i) {
    auto e = platform::ReferencePool::acquire<platform::DownloadUpdateEventArgs>();
    // Half of the running item's 100 bytes: if the queue took these events as its own, "update"
    // would show up in m_Seen.
    e->currentLength = 50;
    e->userData = platform::UserData(std::string("texture"));
    m_Events.Fire(this, std::move(e));
  }
  Frame();
  EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "download"}));
  // The running one completes: its zip arrives, is checked and unpacked.
  const std::string md5 = PlaceZip({{"a.data", "x"}});
  // The item was queued with a made-up MD5, because the real one is known only once the zip
  // exists.
  Agent(running)->m_CurrentDownloadInfo.DownloadItems[0].Md5 = md5;
  FireDownload<platform::DownloadSuccessEventArgs>(running, 100);
  Frame(14);
  // One "start" only, so the stopped agent never announced itself.
  EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "download", "success"}));
  EXPECT_EQ(m_Queue->FindDownloadById(kBook, 7006), -1);  // the stopped one passed through, silently
}

TEST_F(DownloadQueueTest, APackagedCopyNamedByTheMd5IsTakenWithoutADownload) {
  const std::string bytes = MakeZipBytes({{"p.data", "packaged"}});
  // Hashed in memory, since the file's name depends on the result.
  const std::string md5 = Quorvel::MD5Util::GetMD5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  WriteFile(m_Folder.path() / "package" / md5, bytes);
  m_Queue->AddDownloadQueue({Item(7007, MatType::mat_big, md5)}, {}, kBook, 7007);
  Frame(10);
  EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "success"}));
  EXPECT_EQ(ReadFile(BookFolder() + "/p.data"), "packaged");
  // An MD5 that is no plain name never becomes a path.
  m_Seen.clear();
  // From the package folder this path leads back to the very file just used, so only the check on
  // the name can make the queue download instead.
  m_Queue->AddDownloadQueue({Item(7008, MatType::mat_big, "../package/" + md5)}, {}, kBook, 7008);
  Frame(4);
  EXPECT_EQ(m_Seen, (std::vector<std::string>{"start", "download"}));
}

}  // namespace
