// The chapter package queue in the assembled reader against the local server: real downloads
// with byte ranges, the MD5 check before anything is unpacked, hostile and broken packages, a
// full disk and a reader that stops half-way and starts again.
#include "../startup/ChapterMaterial.h"
#include "../startup/ReaderHarness.h"

#include "FullDisk.h"
#include "StoryTestSupport.h"

#include "assets/BookStandardKeyManager.h"
#include "assets/DownloadResourcesComponent.h"
#include "helpers/FileHelper.h"
#include "helpers/ZipTestSupport.h"
#include "loading_profile.pb.h"
#include "net/WebRequestBase.h"
#include "shell/GameEntry.h"
#include "story/BundleCollection.h"

#include "platform/framework/Event.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

extern char** environ;

namespace story_test {
namespace {

namespace fs = std::filesystem;
using Quorvel::BookDataComponent;
using Size = BookDataComponent::MatSizeType;

constexpr int kBook = 1;

std::string FileOf(const std::string& url) { return url.substr(url.rfind('/') + 1); }

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (const unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class PackageQueue : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StartReader()); }

  bool StartReader() {
    if (!harness.Start()) return false;
    if (!harness.RunUntil([&] { return harness.Current() == "ProcedureMenu"; })) return false;
    Quorvel::BookStandardKeyManager::Clear();  // a new process reads the key files again
    auto* events = Quorvel::GameEntry::Event();
    const auto record = [this](const char* kind) {
      return platform::EventHandler([this, kind](void*, const platform::GameEventArgs& e) {
        const auto* start = dynamic_cast<const Quorvel::OnDownloadResourcesStartEventArgs*>(&e);
        const auto* success = dynamic_cast<const Quorvel::OnDownloadResourcesSuccessEventArgs*>(&e);
        const auto* failure = dynamic_cast<const Quorvel::OnDownloadResourcesFailureEventArgs*>(&e);
        const platform::UserData* data = start ? &start->UserData : success ? &success->UserData : &failure->UserData;
        if (platform::userDataPointer<PackageQueue>(*data) == this) seen.push_back(kind);
      });
    };
    events->Subscribe(Quorvel::OnDownloadResourcesStartEventArgs::EventId, record("start"));
    events->Subscribe(Quorvel::OnDownloadResourcesSuccessEventArgs::EventId, record("success"));
    events->Subscribe(Quorvel::OnDownloadResourcesFailureEventArgs::EventId, record("failure"));
    return true;
  }

  Proto::SCMaterialChapter Material(int chapter) { return startup_test::RequestChapterMaterial(harness, kBook, chapter); }

  // Queues the chapter's text and full packages; answers "success" or "failure".
  std::string Install(int chapter, const std::function<void()>& whileRunning = {}) {
    const auto answer = Material(chapter);
    seen.clear();
    EXPECT_GT(Quorvel::GameEntry::BookData()->AddDownloadData(Size::big, answer, kBook, chapter, platform::UserData(this)), 0);
    if (whileRunning) whileRunning();
    EXPECT_TRUE(harness.RunUntil([&] { return !seen.empty() && seen.back() != "start"; }));
    return seen.empty() ? std::string() : seen.back();
  }

  nlohmann::json PackageRequests() {
    nlohmann::json all = nlohmann::json::array();
    httplib::Client client("127.0.0.1", harness.Port());
    const auto result = client.Get("/__control/packages");
    if (result && result->status == 200) all = nlohmann::json::parse(result->body)["requests"];
    return all;
  }

  static std::string ServedBytes(const std::string& file) { return ziptest::ReadFile(fs::path(QUORVEL_STORY_PACKAGES_DIR) / file); }
  fs::path BookFolder() const { return harness.DataPath() / "Books" / std::to_string(kBook); }
  std::optional<std::string> Key(const std::string& key) {
    return Quorvel::BookStandardKeyManager::Get(kBook)->GetValue(key);
  }
  // Files of the data folder outside the book's own folder and zip that a package could have made.
  std::vector<std::string> StrayFiles() {
    std::vector<std::string> stray;
    for (const auto& name : ziptest::Tree(harness.DataPath())) {
      if (name.find("escaped") != std::string::npos || name.find("linked") != std::string::npos) stray.push_back(name);
    }
    return stray;
  }
  void ExpectChapterInstalled(int chapter) {
    const Quorvel::BundleCollection map(ChapterMap(chapter));
    ASSERT_GT(map.Count(), 0u);
    for (const auto& name : map.Names()) {
      EXPECT_TRUE(fs::exists(BookFolder() / (map.GetAssetMd5(name) + ".data"))) << name;
    }
    const auto answer = Material(chapter);
    EXPECT_EQ(Key("1_" + std::to_string(chapter) + "_mat_big_preparesuccess"), answer.book_chapter_mat_all_md5());
  }
  std::string ChapterMap(int chapter) const { return (BookFolder() / (std::to_string(chapter) + ".xml")).string(); }

  startup_test::ReaderHarness harness{HarnessSettings()};
  std::vector<std::string> seen;

 private:
  // Run as the killed reader of PackageQueueKill, the reader continues in that test's data folder
  // against that test's server.
  static startup_test::ReaderHarness::Settings HarnessSettings();
};

TEST_F(PackageQueue, AChapterIsDownloadedUnpackedAndRecorded) {
  EXPECT_EQ(Install(1001), "success");
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "success"}));
  ExpectChapterInstalled(1001);
  EXPECT_TRUE(fs::exists(BookFolder() / "data_s"));
  EXPECT_FALSE(fs::exists(BookFolder() / "files.xml"));
  EXPECT_FALSE(fs::exists(harness.DataPath() / "Books" / "1.zip"));
  EXPECT_EQ(ziptest::ReadFile(BookFolder() / "packagesize"), "full");
  // Installed again: nothing is fetched.
  const std::size_t fetched = PackageRequests().size();
  EXPECT_EQ(Install(1001), "success");
  EXPECT_EQ(PackageRequests().size(), fetched);
}

TEST_F(PackageQueue, ADownloadCutHalfWayResumesFromWhereItStopped) {
  const auto answer = Material(1001);
  const std::string file = FileOf(answer.book_chapter_mat_all());
  const std::int64_t half = answer.book_chapter_mat_all_size() / 2;
  harness.Control("packages", {{"file", file}, {"cut_after", half}, {"times", 1}});
  EXPECT_EQ(Install(1001), "success");
  std::vector<std::string> ranges;
  for (const auto& request : PackageRequests()) {
    if (request["file"] == file) ranges.push_back(request["range"]);
  }
  EXPECT_EQ(ranges, (std::vector<std::string>{"", "bytes=" + std::to_string(half) + "-"}));
  ExpectChapterInstalled(1001);
}

TEST_F(PackageQueue, AWrongMd5IsRefusedBeforeUnpackingAndARetryAfterwardsInstalls) {
  const std::string file = FileOf(Material(1001).book_chapter_mat_all());
  harness.Control("packages", {{"file", file}, {"md5", "00000000000000000000000000000000"}});
  EXPECT_EQ(Install(1001), "failure");
  EXPECT_FALSE(fs::exists(ChapterMap(1001)));
  EXPECT_FALSE(fs::exists(harness.DataPath() / "Books" / "1.zip"));
  EXPECT_FALSE(Key("1_1001_mat_big_download").has_value());
  EXPECT_NE(harness.LogText().find("does not match its MD5"), std::string::npos);
  // The text package that did match stays installed.
  EXPECT_TRUE(Key("1_text_unzipsuccess").has_value());
  harness.Control("packages/clear", nlohmann::json::object());
  EXPECT_EQ(Install(1001), "success");
  ExpectChapterInstalled(1001);
}

TEST_F(PackageQueue, HostileAndBrokenPackagesAreRefusedAndNothingIsWrittenOutsideTheBook) {
  std::string corrupt = ServedBytes(FileOf(Material(1002).book_chapter_mat_all()));
  corrupt.resize(corrupt.size() / 2);
  const std::vector<std::pair<std::string, std::string>> cases{
      {"zip slip", ziptest::MakeZipBytes({{"a.data", "fine"}, {"../../escaped.txt", "out of the book"}})},
      {"link", ziptest::MakeZipBytes({{"a.data", "fine"}, {"linked.data", "/etc/passwd", ziptest::Entry::Link}})},
      {"corrupt", corrupt},
  };
  ASSERT_EQ(Install(1001), "success");
  const std::string before = ziptest::ReadFile(ChapterMap(1001));
  for (const auto& [name, bytes] : cases) {
    const std::string file = FileOf(Material(1002).book_chapter_mat_all());
    harness.Control("packages", {{"file", file}, {"content_hex", Hex(bytes)}});
    EXPECT_EQ(Install(1002), "failure") << name;
    EXPECT_TRUE(StrayFiles().empty()) << name << ": " << StrayFiles().front();
    EXPECT_FALSE(fs::exists(ChapterMap(1002))) << name;
    EXPECT_FALSE(Key("1_1002_mat_big_unzipsuccess").has_value()) << name;
    EXPECT_EQ(ziptest::ReadFile(ChapterMap(1001)), before) << name;
    harness.Control("packages/clear", nlohmann::json::object());
  }
  EXPECT_NE(harness.LogText().find("UnzipFailure :"), std::string::npos);
  EXPECT_EQ(Install(1002), "success");
  ExpectChapterInstalled(1002);
}

TEST_F(PackageQueue, AFullDiskFailsTheChapterClearlyAndThePreviousChapterStaysReadable) {
  ASSERT_EQ(Install(1001), "success");
  const std::string map = ziptest::ReadFile(ChapterMap(1001));
  std::optional<testsupport::FullDisk> full;
  const std::string result = Install(1002, [&] { full.emplace(64); });
  ASSERT_TRUE(full->active());
  full.reset();
  EXPECT_EQ(result, "failure");
  EXPECT_NE(harness.LogText().find("cannot write"), std::string::npos);
  EXPECT_EQ(ziptest::ReadFile(ChapterMap(1001)), map);
  ExpectChapterInstalled(1001);
  EXPECT_FALSE(Key("1_1002_mat_big_download").has_value());
  // With room again the chapter installs.
  EXPECT_EQ(Install(1002), "success");
  ExpectChapterInstalled(1002);
}

TEST_F(PackageQueue, AReaderStoppedDuringTheDownloadResumesItAfterANewStart) {
  const auto answer = Material(1001);
  const std::string file = FileOf(answer.book_chapter_mat_all());
  const std::int64_t size = answer.book_chapter_mat_all_size();
  harness.Control("packages", {{"file", file}, {"cut_after", size / 4}, {"times", 0}});
  seen.clear();
  ASSERT_GT(Quorvel::GameEntry::BookData()->AddDownloadData(Size::big, answer, kBook, 1001, platform::UserData(this)), 0);
  const fs::path partial = harness.DataPath() / "Books" / "1.zip.download";
  std::error_code ec;
  ASSERT_TRUE(harness.RunUntil([&] {
    return Key("1_text_unzipsuccess").has_value() && fs::exists(partial) && fs::file_size(partial, ec) > 0;
  }));
  const auto stoppedAt = static_cast<std::int64_t>(fs::file_size(partial));
  ASSERT_LT(stoppedAt, size);
  // A new start of the reader over the same data: the download continues from the partial file.
  harness.Control("packages/clear", nlohmann::json::object());
  ASSERT_TRUE(StartReader());
  EXPECT_EQ(Install(1001), "success");
  std::vector<std::string> ranges;
  for (const auto& request : PackageRequests()) {
    if (request["file"] == file) ranges.push_back(request["range"]);
  }
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.front().rfind("bytes=", 0), 0u) << ranges.front();
  ExpectChapterInstalled(1001);
}

// The reader runs in a child process that is killed outright half-way through the download; this
// process then starts a reader over the same data folder. The child is a fresh run of this test
// program with only this test selected and KilledReaderEnv set to "<port>:<data folder>": it talks
// to this process's server and never shares this process's threads or allocator state.
constexpr const char* KilledReaderEnv = "QUORVEL_PACKAGE_QUEUE_KILLED_READER";

struct KilledReaderRole {
  int port = 0;
  fs::path dataDir;
};

std::optional<KilledReaderRole> KilledReader() {
  const char* value = std::getenv(KilledReaderEnv);
  if (value == nullptr) return std::nullopt;
  const std::string text(value);
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  KilledReaderRole role;
  role.port = std::atoi(text.substr(0, colon).c_str());
  role.dataDir = text.substr(colon + 1);
  if (role.port <= 0 || role.dataDir.empty()) return std::nullopt;
  return role;
}

startup_test::ReaderHarness::Settings PackageQueue::HarnessSettings() {
  startup_test::ReaderHarness::Settings settings;
  if (const auto role = KilledReader()) {
    settings.StartServer = false;
    settings.ServerPort = role->port;
    settings.DataDir = role->dataDir;
  }
  return settings;
}

// Starts this test program again with only the current test and the killed reader's role; the
// child's own temporary folders go under `tmp`, which this process removes.
pid_t SpawnKilledReader(int port, const fs::path& dataDir, const fs::path& tmp) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const std::string role = std::string(KilledReaderEnv) + "=" + std::to_string(port) + ":" + dataDir.string();
  const std::string tmpdir = "TMPDIR=" + tmp.string();
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    // (gtest's own variables, such as sharding, would keep the child from running its one test.)
    if (entry.rfind("TMPDIR=", 0) != 0 && entry.rfind("GTEST_", 0) != 0 &&
        entry.rfind(std::string(KilledReaderEnv) + "=", 0) != 0)
      env.push_back(entry);
  }
  env.push_back(role);
  env.push_back(tmpdir);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string brief = "--gtest_brief=1";
  std::vector<char*> argv{self.data(), const_cast<char*>(filter.c_str()), brief.data(), nullptr};
  pid_t child = -1;
  if (::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return child;
}

class PackageQueueKill : public PackageQueue {
 protected:
  void SetUp() override {}
};

TEST_F(PackageQueueKill, AReaderKilledDuringTheDownloadResumesItAfterANewStart) {
  const fs::path partial = harness.DataPath() / "Books" / "1.zip.download";
  if (KilledReader()) {
    // The killed reader: it queues the chapter and dies once part of the package is on disk.
    if (!StartReader()) {
      std::fprintf(stderr, "the killed reader did not reach the home screen:\n%s\n", harness.LogText().c_str());
      ::_exit(2);
    }
    const auto answer = Material(1001);
    if (Quorvel::GameEntry::BookData()->AddDownloadData(Size::big, answer, kBook, 1001, platform::UserData(this)) <= 0) {
      ::_exit(3);
    }
    std::error_code ec;
    const bool halfWay = harness.RunUntil([&] {
      return Key("1_text_unzipsuccess").has_value() && fs::exists(partial) && fs::file_size(partial, ec) > 0;
    });
    if (!halfWay) ::_exit(4);
    ::raise(SIGKILL);
    ::_exit(5);
  }
  const nlohmann::json list =
      nlohmann::json::parse(ziptest::ReadFile(fs::path(QUORVEL_STORY_PACKAGES_DIR) / "packages.json"));
  const std::string file = list["books"]["1"]["chapters"]["1001"]["all"]["file"];
  const std::int64_t size = list["books"]["1"]["chapters"]["1001"]["all"]["size"];
  harness.Control("packages", {{"file", file}, {"cut_after", size / 4}, {"times", 0}});
  // What the harness's own start would ask of the server: no first-run choice.
  harness.Control("faults", {{"path", "v1/app/boot_select"}, {"kind", "result"}, {"result", 0}});
  const fs::path childTmp = harness.DataPath().parent_path() / "killed-reader-tmp";
  fs::create_directories(childTmp);
  fs::create_directories(harness.DataPath());
  const pid_t child = SpawnKilledReader(harness.Port(), harness.DataPath(), childTmp);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the killed reader ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : status);
  ASSERT_TRUE(fs::exists(partial));
  ASSERT_LT(static_cast<std::int64_t>(fs::file_size(partial)), size);
  harness.Control("packages/clear", nlohmann::json::object());
  ASSERT_TRUE(StartReader());
  EXPECT_EQ(Install(1001), "success");
  std::vector<std::string> ranges;
  for (const auto& request : PackageRequests()) {
    if (request["file"] == file) ranges.push_back(request["range"]);
  }
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.front().rfind("bytes=", 0), 0u) << ranges.front();
  ExpectChapterInstalled(1001);
}

TEST_F(PackageQueue, AReaderStoppedDuringTheUnzipUnpacksAgainAfterANewStart) {
  ASSERT_EQ(Install(1001), "success");
  const auto answer = Material(1001);
  // What a stop in the middle of the unzip leaves: the zip, its download record, part of the
  // files, no asset map and no later records.
  fs::copy_file(fs::path(QUORVEL_STORY_PACKAGES_DIR) / FileOf(answer.book_chapter_mat_all()),
                harness.DataPath() / "Books" / "1.zip");
  const Quorvel::BundleCollection map(ChapterMap(1001));
  std::size_t removed = 0;
  std::error_code ec;
  for (const auto& name : map.Names()) {
    if (removed++ % 2 == 0) fs::remove(BookFolder() / (map.GetAssetMd5(name) + ".data"), ec);
  }
  fs::remove(ChapterMap(1001));
  // An entry being written when the process ended leaves only its temporary file.
  ziptest::WriteFile(BookFolder() / (map.GetAssetMd5(map.Names().front()) + ".data.tmp-Ab12Cd"), "half of it");
  auto* keys = Quorvel::BookStandardKeyManager::Get(kBook);
  keys->Remove("1_1001_mat_big_unzipsuccess");
  keys->Remove("1_1001_mat_big_preparesuccess");
  ASSERT_TRUE(StartReader());
  const std::size_t fetched = PackageRequests().size();
  EXPECT_EQ(Install(1001), "success");
  EXPECT_EQ(PackageRequests().size(), fetched);  // unpacked from the zip on disk, not downloaded
  ExpectChapterInstalled(1001);
  EXPECT_FALSE(fs::exists(harness.DataPath() / "Books" / "1.zip"));
}

}  // namespace
}  // namespace story_test
