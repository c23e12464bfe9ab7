// The assembled reader at home against the local server with the debug mode switched on (and
// any further settings), for the QA tools: the panel of the book details page, its controls
// tapped through the reader's own input, and screenshots as the tester sees them.
//
//   debug_test::DebugWorld world(shots.path(), {{"OpenReadTestDebug", true}});
//   ASSERT_TRUE(world.StartAtHome());
//   ASSERT_TRUE(world.OpenDetails(2));
//   Quorvel::Test* panel = world.Panel();
#pragma once

#include "platform/framework/Debugger.h"

#include "reading/BookEntryWorld.h"

#include "debug/Test.h"
#include "story/ChatUtility.h"

#include "platform/render/Display.h"
#include "platform/render/Picture.h"
#include "platform/widgets/InputField.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace debug_test {

using platform::scene::Rect;

struct Shot {
  platform::scene::TextureRef picture;

  // The colour of a point in screen units (y up from the bottom).
  std::uint32_t At(int x, int y) const {
    const int row = picture->height - 1 - y;
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(picture->width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{picture->rgba[at]} << 16) | (std::uint32_t{picture->rgba[at + 1]} << 8) | picture->rgba[at + 2];
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < picture->width && y < picture->height; }
  // Share of the points of a rectangle close to a colour.
  double Near(const Rect& r, int red, int green, int blue, int tolerance = 40) const {
    int near = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        if (!Inside(x, y)) continue;
        const std::uint32_t c = At(x, y);
        ++all;
        if (std::abs(static_cast<int>((c >> 16) & 0xFF) - red) < tolerance &&
            std::abs(static_cast<int>((c >> 8) & 0xFF) - green) < tolerance && std::abs(static_cast<int>(c & 0xFF) - blue) < tolerance)
          ++near;
      }
    return all > 0 ? static_cast<double>(near) / all : 0.0;
  }
  // Different colours inside a rectangle.
  std::size_t Colours(const Rect& r) const {
    std::set<std::uint32_t> colours;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (Inside(x, y)) colours.insert(At(x, y));
    return colours.size();
  }
};

inline startup_test::ReaderHarness::Settings ShotSettings(const std::filesystem::path& folder) {
  startup_test::ReaderHarness::Settings settings;
  settings.ScreenshotDir = folder;
  settings.FrameSeconds = 0.1;
  return settings;
}

inline Rect RectOf(platform::scene::SceneObject& root, const char* path) {
  platform::scene::SceneObject* object = root.find(path);
  return object != nullptr ? object->rect().worldRect() : Rect{};
}

class DebugWorld : public book_entry_test::BookEntryWorld {
 public:
  DebugWorld(const std::filesystem::path& shots, nlohmann::json settings = nlohmann::json::object(), bool debugMode = true)
      : BookEntryWorld(ShotSettings(shots)) {
    if (debugMode) settings["IN_APP_DEBUG_MODE"] = true;
    std::filesystem::create_directories(harness.DataPath());
    std::ofstream(harness.DataPath() / "settings.json") << settings.dump();
  }

  // Home, as a tester finds it: with the debug mode on the framework's debugger window comes up at
  // launch over everything; the tester closes it (its X) to reach the pages under it.
  bool StartAtHome() {
    if (!BookEntryWorld::StartAtHome()) return false;
    if (platform::DebuggerComponent* debugger = Quorvel::GameEntry::Debugger()) debugger->setActiveWindow(false);
    harness.RunFrames(2);
    return true;
  }

  Quorvel::Test* Panel() {
    Quorvel::ChapterDescForm* page = Details();
    platform::scene::SceneObject* panel = page != nullptr ? page->object().find("GCanvas/Test") : nullptr;
    return panel != nullptr ? panel->getComponent<Quorvel::Test>() : nullptr;
  }
  // A tap on a control of the panel.
  bool TapPanel(const std::string& path) {
    Quorvel::Test* panel = Panel();
    platform::scene::SceneObject* target = panel != nullptr ? panel->object().find(path) : nullptr;
    return target != nullptr && TapObject(*target);
  }
  void Type(const std::string& path, const std::string& text) {
    Quorvel::Test* panel = Panel();
    platform::scene::SceneObject* field = panel != nullptr ? panel->object().find(path) : nullptr;
    if (field != nullptr)
      if (auto* input = field->getComponent<platform::widgets::InputField>()) input->setText(text);
  }
  std::string PanelText(const std::string& path) {
    Quorvel::Test* panel = Panel();
    return panel != nullptr ? book_entry_test::TextAt(panel->object(), path.c_str()) : std::string();
  }

  // The screen now, kept as `keepAs` when QUORVEL_KEEP_SCREENSHOTS names a folder.
  Shot Capture(const char* keepAs, std::uint64_t frames = 20) {
    harness.RunFrames(frames);
    const auto file = harness.Reader().Display()->lastScreenshot();
    Shot shot{platform::render::loadPicture(file)};
    if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') {
      std::error_code ec;
      std::filesystem::create_directories(keep, ec);
      std::filesystem::copy_file(file, std::filesystem::path(keep) / keepAs, std::filesystem::copy_options::overwrite_existing, ec);
    }
    return shot;
  }

  // The player owns chapters 2 .. chapters of the book on the server (the first is free).
  void OwnChapters(int bookId, int chapters) {
    harness.Server()->withTransaction([&](server::Database& db) {
      for (int i = 2; i <= chapters; ++i) server::storystore::recordOwnedChapter(db, PlayerId(), bookId, bookId * 1000 + i);
    });
  }

  // Every chapter of the book downloaded through the panel's download-all control. A chapter
  // the server refuses (not bought) is not queued, so the wait would not end for it.
  bool DownloadAll(int bookId, int chapters) {
    if (!TapPanel("Menu/DownloadButton")) return false;
    const bool done = harness.RunUntil([&] {
      for (int i = 1; i <= chapters; ++i) {
        const int chapterId = bookId * 1000 + i;
        std::error_code ec;
        if (!std::filesystem::exists(Quorvel::ChatUtility::GetBundleCollectionFilePath(bookId, chapterId), ec)) return false;
        if (!std::filesystem::exists(Quorvel::ChatUtility::GetBookPersistentPath(bookId, Quorvel::ChatUtility::GetChatDataTableName(chapterId), false), ec) &&
            !std::filesystem::exists(Quorvel::ChatUtility::GetBookPersistentPath(bookId, Quorvel::ChatUtility::GetChatDataTableName(chapterId), true), ec))
          return false;
      }
      return PanelText("Menu/DownloadButton/Text") == Quorvel::Test::DownloadAllText;
    }, 40000, 120.0);
    harness.RunFrames(10);
    return done;
  }
};

}  // namespace debug_test
