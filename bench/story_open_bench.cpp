// Opening a chapter of the sample library as the reader does it: read and decrypt its four story
// tables, parse every row, bind the tables and the first step, and read the chapter's asset map;
// beside the bare work on the same bytes (read, decrypt, cut into lines and cells, read the map),
// so the ratio reads off one run. The argument is the chapter's size in rows: book 3's 11-row
// chapter 3002 shows the fixed cost of an opening, its 2,000-row chapter 3003 the cost per row.
#include "helpers/EncryptHelper.h"
#include "helpers/ZipHelper.h"
#include "story/BookDataComponent.h"
#include "story/StoryBackupManager.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/DataTable.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kBook = 3;

// The chapter of book 3 with the given number of rows.
int ChapterOfRows(std::int64_t rows) { return rows <= 11 ? 3002 : 3003; }

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The book installed once into a folder of its own, as the download queue leaves it.
class Installed {
 public:
  static Installed& get() {
    static Installed installed;
    return installed;
  }
  ~Installed() {
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }
  const fs::path& root() const { return m_root; }
  fs::path book() const { return m_root / "Books" / std::to_string(kBook); }

 private:
  Installed() {
    platform::log::setConsoleEnabled(false);
    m_root = fs::temp_directory_path() / ("quorvel-story-bench-" + std::to_string(::getpid()));
    fs::create_directories(m_root);
    const fs::path packages = QUORVEL_STORY_PACKAGES_DIR;
    std::ifstream list(packages / "packages.json");
    const auto manifest = nlohmann::json::parse(list);
    const auto entry = manifest["books"][std::to_string(kBook)];
    Quorvel::ZipHelper::UnzipFile((packages / entry["text"]["file"].get<std::string>()).string(), book().string());
    for (const int chapter : {ChapterOfRows(11), ChapterOfRows(2000)}) {
      Quorvel::ZipHelper::UnzipFile(
          (packages / entry["chapters"][std::to_string(chapter)]["all"]["file"].get<std::string>()).string(),
          book().string());
      fs::rename(book() / "files.xml", book() / (std::to_string(chapter) + ".xml"));
    }
    platform::paths::setPersistentDataPathOverride(m_root);
  }
  fs::path m_root;
};

void BM_OpenChapter(benchmark::State& state) {
  Installed::get();
  const int chapter = ChapterOfRows(state.range(0));
  platform::DataTableComponent tables;
  Quorvel::BookDataComponent book;
  book.SetDataTableComponent(&tables);
  for (auto _ : state) {
    if (!book.LoadChatData(kBook, "2", "v", chapter, 0, 31001, true, true, Quorvel::RaiseType::None)) {
      state.SkipWithError(book.LastError().c_str());
      break;
    }
    benchmark::DoNotOptimize(book.GetCurrentChatData());
    // Closing is not part of opening: the tables are destroyed outside the measured time.
    state.PauseTiming();
    book.ClearCurrentChatData();
    Quorvel::StoryBackupManager::ClearRoleBackUp(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenChapter)->Unit(benchmark::kMicrosecond)->Arg(11)->Arg(2000);

// Baseline: the same four files read and decrypted, cut into lines and cells, and the map read.
void BM_OpenChapterRawBaseline(benchmark::State& state) {
  const fs::path book = Installed::get().book();
  const std::string chapter = std::to_string(ChapterOfRows(state.range(0)));
  const std::vector<fs::path> files = {book / "data_s" / (chapter + "_chat.txt"), book / "data_s" / (chapter + "_select.txt"),
                                       book / "role.txt", book / "costume.txt"};
  const std::string key = Quorvel::EncryptHelper::GetStrongKey();
  const std::string iv = Quorvel::EncryptHelper::GetStrongIV();
  for (auto _ : state) {
    std::size_t cells = 0;
    for (const auto& file : files) {
      const std::string bytes = readAll(file);
      const auto plain = Quorvel::EncryptHelper::AesDecrypt(Quorvel::Bytes(bytes.begin(), bytes.end()), key, iv);
      const std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
      std::size_t start = 0;
      while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        cells += platform::splitDataRow(text.substr(start, end - start)).size();
        start = end + 1;
      }
    }
    benchmark::DoNotOptimize(cells);
    benchmark::DoNotOptimize(readAll(book / (chapter + ".xml")));
  }
}
BENCHMARK(BM_OpenChapterRawBaseline)->Unit(benchmark::kMicrosecond)->Arg(11)->Arg(2000);

}  // namespace
