// The whole sample library read by itself, in frames and in time: the assembled reader (headless,
// against the local server, which runs in a process of its own) opens each book's details page
// from home, enters every chapter by the entry rules, lets the forced automatic reader take every
// step (texts and animations at once, one tap each half second, frames of 0.26 s), passes the pages
// after each chapter and the next chapter's entry, up to each book's finished page. One iteration
// is the whole library; the counters give its frames, the steps shown and the chapters read.
//
// The memory counters are the reader's: the local server runs in a process of its own, whose
// resident size is reported apart (server_resident_kib_per_chapter_from_third). They are taken
// each time reading leaves a chapter, after the reader has rested on the chapter's last page
// (the next-chapter page, the book's finished page) for as long as its caches keep what nothing
// uses (the pictures and atlases given back half a minute after their last use, at the next sweep):
// every sample then finds those caches holding only what is still in use, whatever the speed of
// the machine, and a chapter's leftovers show as growth. The rest frames are counted apart
// (rest_frames) and left out of frames and frames_per_step.
//
// The resident size of the reader at the end of the first chapter, of the last, and the growth per
// chapter read in between (flat when a chapter left gives back what it took), and the same from
// the third chapter on, between moments alike (the ends of chapters that go on to the next; the
// returns home apart). Beside the resident growth, the same fit of the heap in use at those moments
// (heap_kib_per_chapter_from_third, what the allocator has handed out and not been given back) and
// of the rest of the resident size (other_kib_per_chapter_from_third: code, stacks, and heap pages
// the allocator keeps after they were freed): a resident growth that the heap in use follows is
// memory still held; one the heap does not follow is the allocator's retention.
// QUORVEL_BENCH_MEMORY_SAMPLES=1 prints each sample.
//
// Beside it, the bare cursor walk of the same chapters: each chapter's story tables opened and
// walked from its first row to its end marker, taking the first free option at each choice, with
// no forms, no server and no frames.
#include "BenchSmoke.h"
#include "BenchServer.h"
#include "BenchTempDir.h"
#include "ReaderToHome.h"

#include "account/PrivacyPolicyForm.h"
#include "app/ReaderApplication.h"
#include "assets/BookStandardKeyManager.h"
#include "assets/SpriteLoaderComponent.h"
#include "assets/TextureLoaderComponent.h"
#include "helpers/ZipHelper.h"
#include "home/GuideUserRatingUIForm.h"
#include "home/HomeBookEntry.h"
#include "player/PlayerComponent.h"
#include "reading/BookFinishedRecommendForm.h"
#include "reading/ChapterDescForm.h"
#include "reading/ChapterEndForm.h"
#include "reading/NextChapterForm.h"
#include "reading/RaiseForm.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/TestControl.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "story/BookDataComponent.h"
#include "story/Chat.h"
#include "story/ReadingEvents.h"
#include "story/StoryBackupManager.h"
#include "story/StorySizeManager.h"
#include "ui/UIExtension.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Procedure.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 0.26;  // two frames for each half-second tap of the automatic reader

// How long the reader rests on a chapter's last page before it goes on: until whatever the
// texture and atlas caches stopped using in the chapter has been given back by their sweep (the
// idle time, then up to one sweep period), and one frame more.
double RestSeconds() {
  const double textures = Quorvel::TextureLoaderComponent::freeTime +
                          static_cast<double>(Quorvel::TextureLoaderComponent::SweepFrames) * kFrameSeconds;
  const double atlases = Quorvel::SpriteLoaderComponent::freeTime +
                         static_cast<double>(Quorvel::SpriteLoaderComponent::SweepFrames) * kFrameSeconds;
  return std::max(textures, atlases) + kFrameSeconds;
}

// The resident size of a process, in bytes (0 when it cannot be read).
std::int64_t ResidentBytesOf(const std::string& process) {
  std::ifstream statm("/proc/" + process + "/statm");
  std::int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

nlohmann::json Manifest() {
  std::ifstream in(fs::path(QUORVEL_STORY_PACKAGES_DIR) / "packages.json");
  return nlohmann::json::parse(in);
}
fs::path LibraryFolder() { return platform::paths::packagePath().parent_path() / "content" / "library"; }

// The sample books with stories, in the order of their ids: whether each reads in text-chat mode.
std::vector<std::pair<int, bool>> SampleBooks() {
  std::ifstream in(LibraryFolder() / "library.json");
  const nlohmann::json library = nlohmann::json::parse(in);
  std::vector<std::pair<int, bool>> books;
  const nlohmann::json manifest = Manifest();
  for (const nlohmann::json& book : library["books"]) {
    const int id = book["id"].get<int>();
    if (manifest["books"].contains(std::to_string(id))) books.emplace_back(id, book.value("book_type", 0) == 1);
  }
  return books;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The server's process: it starts the server, tells its port, then sets the balances of each
// player it is sent until the pipe closes.
[[noreturn]] void ServeLibrary(const fs::path& dir, int commands, int answers) {
  std::int32_t port = 0;
  try {
    server::ServerOptions options = bench_server::ReaderOptions(dir);
    options.testControl = true;
    server::Server server(options);
    // New players are offered no first-run choice: the start-up goes home at once.
    server::Fault noChoice;
    noChoice.kind = server::Fault::Kind::Result;
    noChoice.result = 0;
    server.faults().set("v1/app/boot_select", noChoice);
    port = server.start();
    WriteAll(answers, &port, sizeof port);
    std::int64_t player = 0;
    while (ReadAll(commands, &player, sizeof player)) {
      server.withTransaction([&](server::Database& db) {
        const auto now = server::store::loadPlayer(db, player);
        server::store::setBalances(db, player, 100, 20, now ? now->stars : 0);
      });
      const char done = 1;
      WriteAll(answers, &done, 1);
    }
  } catch (...) {
    WriteAll(answers, &port, sizeof port);  // port 0: the server did not start
  }
  _exit(0);
}

// The local server in a process of its own, so that what this process measures is the reader's.
// It is forked when the first reader is made, before any reader has started a thread.
struct LocalServer {
  BenchTempDir dir{"quorvel-library-bench"};
  pid_t child = -1;
  int commands = -1;  // to the server's process
  int answers = -1;   // from it
  int port = 0;
  LocalServer() {
    int down[2];
    int up[2];
    if (pipe(down) != 0) return;
    if (pipe(up) != 0) {
      close(down[0]);
      close(down[1]);
      return;
    }
    std::fflush(nullptr);
    child = fork();
    if (child == 0) {
      close(down[1]);
      close(up[0]);
      ServeLibrary(dir.path(), down[0], up[1]);
    }
    close(down[0]);
    close(up[1]);
    commands = down[1];
    answers = up[0];
    std::int32_t started = 0;
    if (child > 0 && ReadAll(answers, &started, sizeof started)) port = started;
  }
  ~LocalServer() {
    if (commands >= 0) close(commands);  // the server's process ends when its pipe closes
    if (child > 0) waitpid(child, nullptr, 0);
    if (answers >= 0) close(answers);
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  // Enough tickets and diamonds for every priced chapter.
  bool SetBalances(std::int64_t player) {
    char done = 0;
    return WriteAll(commands, &player, sizeof player) && ReadAll(answers, &done, 1) && done == 1;
  }
  std::int64_t ResidentBytes() const { return child > 0 ? ResidentBytesOf(std::to_string(child)) : 0; }
  // One for the program: the request classes keep the first base address they use.
  static LocalServer& instance() {
    static LocalServer s;
    return s;
  }
};

// The heap in use in this process (every allocator arena, and the blocks mapped on their own).
std::int64_t HeapInUseBytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}

// The resident memory of this process, in bytes (0 when it cannot be read).
std::int64_t ResidentBytes() { return ResidentBytesOf("self"); }

template <class T>
T* OpenPage(Quorvel::UIFormId id) {
  auto* form = dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id));
  return form != nullptr && !form->IsClosed() ? form : nullptr;
}

// The assembled reader, a fresh player with enough tickets and diamonds for every priced chapter.
struct LibraryReader {
  LocalServer& local = LocalServer::instance();
  BenchTempDir data{"quorvel-library-bench"};
  std::unique_ptr<Quorvel::ReaderApplication> reader;
  std::int64_t frames = 0;      // every frame, the rests' included
  std::int64_t restFrames = 0;  // the frames of the rests on the chapters' last pages
  std::int64_t steps = 0;
  std::int64_t chapters = 0;
  std::vector<std::int64_t> residentAfterChapter;  // bytes, each time reading left a chapter
  std::vector<std::int64_t> heapAfterChapter;      // the heap in use at the same moments
  std::vector<std::int64_t> serverAfterChapter;    // the server process's resident size then
  std::vector<bool> wentHome;                      // for each of those, whether it ended a book
  std::int64_t restFrom = -1;                      // the frame the rest on this chapter's last page began
  bool resting = false;                            // whether the next frame is one of that rest

  bool Frame() {
    // The privacy notice of a first start is accepted as soon as it shows.
    if (auto* notice = OpenPage<Quorvel::PrivacyPolicyForm>(Quorvel::UIFormId::PrivacyPolicyForm)) notice->OnOkCLick();
    reader->Clock()->advanceSeconds(kFrameSeconds);
    ++frames;
    if (resting) ++restFrames;
    resting = false;
    return reader->Step();
  }
  // On a chapter's last page: whether the reader has rested there long enough to go on.
  bool Rested() {
    if (restFrom < 0) restFrom = frames;
    resting = static_cast<double>(frames - restFrom) * kFrameSeconds < RestSeconds();
    return !resting;
  }
  bool RunUntil(const std::function<bool()>& done, int seconds = 300) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end || !Frame()) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));  // answers arrive in real time
    }
    return true;
  }
  Quorvel::Chat* Controller() {
    platform::ProcedureComponent* procedures = reader->Procedures();
    auto* main = procedures != nullptr ? dynamic_cast<Quorvel::ProcedureMain*>(procedures->CurrentProcedure()) : nullptr;
    return main != nullptr ? main->CurrentChat() : nullptr;
  }
  bool AtHome() {
    platform::ProcedureComponent* procedures = reader->Procedures();
    return procedures != nullptr && dynamic_cast<const Quorvel::ProcedureMenu*>(procedures->CurrentProcedure()) != nullptr &&
           Quorvel::UIExtension::HasUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::MainForm);
  }

  bool Start(std::string& error) {
    if (local.port <= 0) return (error = "the local server did not start", false);
    Quorvel::LaunchLoadingForm::ResetProcessStateForTests();
    Quorvel::BookStandardKeyManager::Clear();
    Quorvel::StorySizeManager::ResetInstance();
    Quorvel::ReaderOptions options;
    options.Headless = true;
    options.ServerUrl = "http://127.0.0.1:" + std::to_string(local.port) + "/";
    options.DataDir = data.path() / "data";
    options.AssetsDir = platform::paths::packagePath();
    options.UseManualClock = true;
    reader = std::make_unique<Quorvel::ReaderApplication>(options);
    reader->ProcedureChanged().add([this](const platform::Procedure* from, const platform::Procedure*) {
      if (dynamic_cast<const Quorvel::ProcedureMain*>(from) == nullptr) return;
      restFrom = -1;
      residentAfterChapter.push_back(ResidentBytes());
      heapAfterChapter.push_back(HeapInUseBytes());
      serverAfterChapter.push_back(local.ResidentBytes());
      wentHome.push_back(false);  // until the book is known to have finished there
      if (std::getenv("QUORVEL_BENCH_MEMORY_SAMPLES") != nullptr)
        std::fprintf(stderr, "chapter end %zu: resident %lld KiB, heap in use %lld KiB, server resident %lld KiB\n",
                     residentAfterChapter.size(), static_cast<long long>(residentAfterChapter.back() / 1024),
                     static_cast<long long>(heapAfterChapter.back() / 1024),
                     static_cast<long long>(serverAfterChapter.back() / 1024));
    });
    if (!reader_bench::StartToHome(*reader, error)) return false;
    if (!local.SetBalances(Quorvel::GameEntry::Player()->ServerUserID()))
      return (error = "the local server did not set the player's balances", false);
    frames = restFrames = steps = chapters = 0;
    return true;
  }

  // From the book's details page to its finished page and home again.
  bool ReadBook(int bookId, std::string& error) {
    if (!Quorvel::HomeBookEntry::OpenBook(bookId, {})) return (error = "the details page did not open", false);
    Quorvel::ChapterDescForm* details = nullptr;
    if (!RunUntil([&] {
          details = OpenPage<Quorvel::ChapterDescForm>(Quorvel::UIFormId::ChapterDescForm);
          return details != nullptr && details->BookId() == bookId && details->DisplayData() != nullptr;
        }))
      return (error = "the details page did not fill", false);
    details->OnPlayButtonClick();
    int chapter = 0;
    int step = 0;
    bool finished = false;
    const bool done = RunUntil([&] {
      Quorvel::Chat* chat = Controller();
      // The instant texts are switched on once a chapter has started and off between chapters:
      // a chapter that starts with them on takes the QA panel's quick walk instead, which stops
      // at the chapter's last step.
      if (chat == nullptr || !chat->IsStartGame()) Quorvel::GameEntry::BookData()->TestChat = false;
      if (chat != nullptr && chat->IsStartGame()) {
        Quorvel::BookDataComponent* book = Quorvel::GameEntry::BookData();
        if (book->CurrentChapterId() != chapter) {
          chapter = book->CurrentChapterId();
          ++chapters;
          book->TestChat = true;
          Quorvel::AutoReadGodModel::Instance().SetIsAutoReadGodModel(true);
        }
        const int now = chat->CurChatData() != nullptr ? chat->CurChatData()->chat->Id() : 0;
        if (now != step) {
          step = now;
          ++steps;
        }
      }
      if (auto* reward = OpenPage<Quorvel::ChapterEndForm>(Quorvel::UIFormId::ChapterEndForm)) {
        reward->OnClaimRewardsClick();
      } else if (auto* guide = OpenPage<Quorvel::GuideUserRatingUIForm>(Quorvel::UIFormId::GuideUserRatingUIForm)) {
        guide->OnCloseClick();
      } else if (auto* raise = OpenPage<Quorvel::RaiseForm>(Quorvel::UIFormId::RaiseForm)) {
        raise->ClickClose();
      } else if (auto* next = OpenPage<Quorvel::NextChapterForm>(Quorvel::UIFormId::NextChapterForm)) {
        if (Rested()) next->OnNextChapterClick();
      } else if (auto* end = OpenPage<Quorvel::BookFinishedRecommendForm>(Quorvel::UIFormId::BookFinishedRecommendForm)) {
        if (!end->RecommendBooks().empty() && Rested()) {
          end->OnQuitClick();
          finished = true;
        }
      }
      return finished && AtHome();
    });
    if (!done) error = "the reader stood still in chapter " + std::to_string(chapter) + " at step " + std::to_string(step);
    if (done && !wentHome.empty()) wentHome.back() = true;  // the book's last chapter led home
    return done;
  }
};

void BM_LibraryAutoRead(benchmark::State& state) {
  platform::log::setConsoleEnabled(std::getenv("QUORVEL_BENCH_LOG") != nullptr);
  std::vector<std::pair<int, bool>> books = SampleBooks();
  // The smoke reads the first book, which shows that the walk reaches a finished page; the
  // whole library takes minutes under the sanitizers.
  if (bench_smoke::Enabled() && books.size() > 1) books.resize(1);
  std::int64_t frames = 0, restFrames = 0, steps = 0, chapters = 0;
  std::vector<std::int64_t> resident, heap, serverResident;
  std::vector<bool> home;
  std::uint64_t renames = 0, flushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto library = std::make_unique<LibraryReader>();
    std::string error;
    if (!library->Start(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
    const platform::files::DurableWrites before = platform::files::durableWrites();
    bool ok = true;
    for (const auto& [book, textChat] : books) ok = ok && library->ReadBook(book, error);
    const platform::files::DurableWrites after = platform::files::durableWrites();
    state.PauseTiming();
    renames = after.renames - before.renames;
    flushes = after.flushes - before.flushes;
    if (!ok) {
      state.SkipWithError(error.c_str());
      break;
    }
    frames = library->frames - library->restFrames;
    restFrames = library->restFrames;
    steps = library->steps;
    chapters = library->chapters;
    resident = library->residentAfterChapter;
    heap = library->heapAfterChapter;
    serverResident = library->serverAfterChapter;
    home = library->wentHome;
    Quorvel::AutoReadGodModel::Instance().SetAutoReadWithoutTrigger(false);
    library.reset();
    state.ResumeTiming();
  }
  state.SetLabel("reader process only; sampled after a rest of " + std::to_string(static_cast<int>(RestSeconds())) +
                 " s on each chapter's last page");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
  state.counters["rest_frames"] = benchmark::Counter(static_cast<double>(restFrames));
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps));
  state.counters["chapters"] = benchmark::Counter(static_cast<double>(chapters));
  state.counters["frames_per_step"] = benchmark::Counter(steps > 0 ? static_cast<double>(frames) / static_cast<double>(steps) : 0.0);
  constexpr double kMiB = 1024.0 * 1024.0;
  if (!resident.empty()) {
    state.counters["resident_mib_first_chapter"] = benchmark::Counter(static_cast<double>(resident.front()) / kMiB);
    state.counters["resident_mib_last_chapter"] = benchmark::Counter(static_cast<double>(resident.back()) / kMiB);
  }
  if (resident.size() >= 2) {
    const double perChapter = static_cast<double>(resident.back() - resident.front()) / static_cast<double>(resident.size() - 1);
    state.counters["resident_kib_per_chapter"] = benchmark::Counter(perChapter / 1024.0);
  }
  // The growth from the third chapter on, between like moments: over the ends of chapters that
  // went on to the next one, from the second chapter's end, and over the returns home after a
  // book (home holds its own pictures, the covers of its shelves, which a chapter that goes on
  // does not show). Each is the slope of a straight line fitted through its sizes by chapter, so
  // that one moment caught with a picture still loading does not decide it. Flat when each
  // chapter gives back what it took. The rest before each sample lets the shelf covers of home
  // go too (a book's first chapter is often shorter than their idle release), so a book's first
  // chapter end is alike to the others and counts.
  const auto growthOf = [&](const std::vector<std::int64_t>& sizes, bool toHome, std::size_t from) -> std::optional<double> {
    std::vector<std::pair<double, double>> points;  // chapter index, bytes
    for (std::size_t i = from; i < sizes.size() && i < home.size(); ++i)
      if (home[i] == toHome) points.emplace_back(static_cast<double>(i), static_cast<double>(sizes[i]));
    if (points.size() < 2) return std::nullopt;
    double meanX = 0, meanY = 0;
    for (const auto& [x, y] : points) meanX += x, meanY += y;
    meanX /= static_cast<double>(points.size());
    meanY /= static_cast<double>(points.size());
    double sxy = 0, sxx = 0;
    for (const auto& [x, y] : points) sxy += (x - meanX) * (y - meanY), sxx += (x - meanX) * (x - meanX);
    return sxx > 0 ? std::optional<double>(sxy / sxx) : std::nullopt;
  };
  const auto growth = [&](bool toHome, std::size_t from) { return growthOf(resident, toHome, from); };
  if (const auto perChapter = growth(false, 1)) state.counters["resident_kib_per_chapter_from_third"] = *perChapter / 1024.0;
  if (const auto perChapter = growth(true, 0)) state.counters["resident_kib_per_chapter_at_home"] = *perChapter / 1024.0;
  std::vector<std::int64_t> other(resident.size());
  for (std::size_t i = 0; i < resident.size() && i < heap.size(); ++i) other[i] = resident[i] - heap[i];
  if (const auto perChapter = growthOf(heap, false, 1)) state.counters["heap_kib_per_chapter_from_third"] = *perChapter / 1024.0;
  if (const auto perChapter = growthOf(other, false, 1)) state.counters["other_kib_per_chapter_from_third"] = *perChapter / 1024.0;
  if (const auto perChapter = growthOf(serverResident, false, 1))
    state.counters["server_resident_kib_per_chapter_from_third"] = *perChapter / 1024.0;
  // The files replaced (renamed over) and the disk flushes of the walk, per chapter read.
  const double perChapter = chapters > 0 ? 1.0 / static_cast<double>(chapters) : 0.0;
  state.counters["renames_per_chapter"] = benchmark::Counter(static_cast<double>(renames) * perChapter);
  state.counters["fsyncs_per_chapter"] = benchmark::Counter(static_cast<double>(flushes) * perChapter);
  platform::log::setConsoleEnabled(true);
}

// The same chapters walked by the cursor alone, from their installed story tables.
void BM_LibraryCursorWalk(benchmark::State& state) {
  platform::log::setConsoleEnabled(false);
  BenchTempDir root("quorvel-library-walk");
  const nlohmann::json manifest = Manifest();
  const fs::path packages(QUORVEL_STORY_PACKAGES_DIR);
  const std::vector<std::pair<int, bool>> books = SampleBooks();
  for (const auto& [id, textChat] : books) {
    const nlohmann::json entry = manifest["books"][std::to_string(id)];
    const fs::path target = root.path() / "Books" / std::to_string(id);
    Quorvel::ZipHelper::UnzipFile((packages / entry["text"]["file"].get<std::string>()).string(), target.string());
    for (const auto& [chapter, files] : entry["chapters"].items()) {
      Quorvel::ZipHelper::UnzipFile((packages / files["all"]["file"].get<std::string>()).string(), target.string());
      fs::rename(target / "files.xml", target / (chapter + ".xml"));
    }
  }
  platform::paths::setPersistentDataPathOverride(root.path());
  std::int64_t steps = 0, chapters = 0;
  {
    platform::DataTableComponent tables;
    Quorvel::BookDataComponent book;
    book.SetDataTableComponent(&tables);
    for (auto _ : state) {
      steps = chapters = 0;
      for (const auto& [id, textChat] : books) {
        const nlohmann::json entry = manifest["books"][std::to_string(id)];
        for (const auto& [chapter, files] : entry["chapters"].items()) {
          if (!book.LoadChatData(id, entry["version"].get<std::string>(), "v", std::stoi(chapter), 0, entry["lead"].get<int>(), true,
                                 textChat, Quorvel::RaiseType::None)) {
            state.SkipWithError(book.LastError().c_str());
            break;
          }
          ++chapters;
          for (auto step = book.GetCurrentChatData(); step != nullptr && !step->IsNull; step = book.GetCurrentChatData()) {
            ++steps;
            if (step->selects != nullptr)
              for (const auto& option : *step->selects)
                if (option != nullptr && option->PriceNum.empty()) {
                  book.GetStoryBackupManager()->BackupSelectGroupData(book.CurrentChapterId(), *option, "md5");
                  book.OnDoSelect(option->Id());
                  break;
                }
            if (!book.MoveNextChatData()) break;
          }
          book.ClearCurrentChatData();
        }
      }
      state.PauseTiming();
      Quorvel::StoryBackupManager::ClearRoleBackUp(false);
      state.ResumeTiming();
    }
    book.ClearAllChatData();
  }
  Quorvel::StoryBackupManager::ClearRoleBackUp(false);
  Quorvel::BookStandardKeyManager::Clear();
  Quorvel::StorySizeManager::ResetInstance();
  platform::paths::setPersistentDataPathOverride({});
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps));
  state.counters["chapters"] = benchmark::Counter(static_cast<double>(chapters));
  platform::log::setConsoleEnabled(true);
}

// The bare walk first: it leaves no state behind for the reader.
BENCHMARK(BM_LibraryCursorWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryAutoRead)->Unit(benchmark::kSecond)->Iterations(bench_smoke::Iterations(1));

}  // namespace
