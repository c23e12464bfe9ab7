// Loading a sample chapter's pictures as the reading screens do (book 1, chapter 1001, its full
// package): every asset file through the single-asset loader under the chapter type, cold (each
// file unzipped with the asset password and decoded) and warm (answered from the type cache),
// beside the bare work on the same files (libzip through the helper library, then the decode).
#include "BenchTempDir.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "helpers/EncryptHelper.h"
#include "helpers/ZipHelper.h"
#include "shell/Constant.h"

#include "platform/core/Log.h"
#include "platform/framework/AssetBundle.h"
#include "platform/framework/Component.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The chapter's full package unpacked once into a folder of its own.
class Chapter {
 public:
  static Chapter& get() {
    static Chapter chapter;
    return chapter;
  }
  const std::vector<std::string>& files() const { return m_files; }

 private:
  Chapter() : m_dir("quorvel-sprites-bench") {
    platform::log::setConsoleEnabled(false);
    const fs::path packages = QUORVEL_STORY_PACKAGES_DIR;
    std::ifstream list(packages / "packages.json");
    const auto manifest = nlohmann::json::parse(list);
    const std::string file = manifest["books"]["1"]["chapters"]["1001"]["all"]["file"].get<std::string>();
    if (!Quorvel::ZipHelper::UnzipFile((packages / file).string(), m_dir.path().string()))
      throw std::runtime_error("cannot unpack " + file);
    for (const auto& entry : fs::directory_iterator(m_dir.path()))
      if (entry.path().extension() == ".data") m_files.push_back(entry.path().string());
  }
  BenchTempDir m_dir;
  std::vector<std::string> m_files;
};

// Loads every file through the loader; the number of assets that came back.
std::size_t LoadAll(Quorvel::SingleAssetLoaderComponent& loader, const std::vector<std::string>& files,
                    const std::string& password) {
  std::size_t delivered = 0;
  for (const std::string& path : files)
    loader.LoadAsset(path, password, [&](platform::AssetObject asset) { delivered += asset != nullptr ? 1 : 0; }, {},
                     Quorvel::Constant::ChapterChatSpriteCacheKey);
  loader.update(0.0, 0.0);
  return delivered;
}

void BM_ChapterPicturesCold(benchmark::State& state) {
  const auto& files = Chapter::get().files();
  const std::string password = Quorvel::EncryptHelper::GetABKey();
  Quorvel::SingleAssetLoaderComponent loader;
  loader.init();
  for (auto _ : state) {
    const std::size_t delivered = LoadAll(loader, files, password);
    if (delivered != files.size()) state.SkipWithError("an asset did not load");
    state.PauseTiming();
    loader.ClearByType(Quorvel::Constant::ChapterChatSpriteCacheKey);
    state.ResumeTiming();
  }
  loader.shutdown();
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ChapterPicturesCold)->Unit(benchmark::kMillisecond);

void BM_ChapterPicturesWarm(benchmark::State& state) {
  const auto& files = Chapter::get().files();
  const std::string password = Quorvel::EncryptHelper::GetABKey();
  Quorvel::SingleAssetLoaderComponent loader;
  loader.init();
  LoadAll(loader, files, password);
  for (auto _ : state) {
    std::size_t delivered = 0;
    for (const std::string& path : files)
      loader.LoadAsset(path, password, [&](platform::AssetObject asset) { delivered += asset != nullptr ? 1 : 0; }, {},
                       Quorvel::Constant::ChapterChatSpriteCacheKey);
    if (delivered != files.size()) state.SkipWithError("a cached asset was not answered at once");
  }
  loader.shutdown();
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ChapterPicturesWarm)->Unit(benchmark::kMicrosecond);

// The baseline: the same unzip and decode without the loader's requests and records.
void BM_ChapterPicturesBare(benchmark::State& state) {
  const auto& files = Chapter::get().files();
  const std::string password = Quorvel::EncryptHelper::GetABKey();
  for (auto _ : state) {
    std::size_t decoded = 0;
    for (const std::string& path : files) {
      std::ostringstream out;
      if (!Quorvel::ZipHelper::UnzipFile(path, &out, password)) continue;
      const std::string bytes = std::move(out).str();
      std::string error;
      auto bundle = platform::AssetBundle::loadFromMemory(
          std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "asset",
          error);
      if (bundle != nullptr && bundle->loadAsset("asset") != nullptr) ++decoded;
    }
    if (decoded != files.size()) state.SkipWithError("an asset did not decode");
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ChapterPicturesBare)->Unit(benchmark::kMillisecond);

}  // namespace
