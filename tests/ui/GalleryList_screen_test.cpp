#include "ListTestSupport.h"

#include "gallery/GalleryScenes.h"
#include "platform/render/Display.h"
#include "platform/render/SceneRenderer.h"
#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

using namespace uitest;
namespace gallery = Quorvel::Gallery;

namespace {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("quorvel-gallery-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::uint32_t rgba(scene::Color c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0F)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// Pixels of a frame inside a screen rectangle (y up) whose colour differs from the given one.
int differing(const render::Frame& frame, const scene::Rect& r, std::uint32_t colour) {
  int n = 0;
  for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; ++y)
    for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; ++x)
      if (frame.pixel(x, frame.height() - 1 - y) != colour) ++n;
  return n;
}

}  // namespace

TEST(GalleryListScreen, TheRecycledListDrawsEachCellsTextHeadlessIntoAPng) {
  ensureFramework();
  TempFolder folder;
  render::DisplayOptions options;
  options.headless = true;
  options.screenshotDir = folder.path;
  auto display = render::Display::open(options);
  ASSERT_NE(display, nullptr);

  Screen s;
  auto screen = gallery::BuildListScreen(s.root(), 10000, std::make_shared<text::FixedMetricFont>());
  s.step();
  screen.list->RefillCells();
  // A drag down the list so that the cells shown were recycled at least once.
  s.script.drag({375, 300}, {375, 900}, 6).wait(60);
  s.play();
  s.step();
  ASSERT_GT(screen.list->ItemTypeStart(), 0);

  render::Frame frame(750, 1624);
  render::SceneRenderer::render(s.root(), frame, gallery::kBackground);
  display->presentFrame(frame);
  ASSERT_EQ(display->screenshotsWritten(), 1);
  EXPECT_TRUE(std::filesystem::exists(display->lastScreenshot()));
  EXPECT_GT(std::filesystem::file_size(display->lastScreenshot()), 1000U);

  const scene::Rect view = screen.view->rect().worldRect();
  int checked = 0;
  for (auto* item : screen.list->ShowItems()) {
    const scene::Rect cell = item->object().rect().worldRect();
    // Only cells wholly inside the view are looked at (the mask cuts the others).
    if (cell.y < view.y || cell.yMax() > view.yMax()) continue;
    const auto band = rgba(item->Index() % 2 == 0 ? gallery::kRowEven : gallery::kRowOdd);
    // The band itself is drawn: its left margin has the band's colour.
    EXPECT_EQ(frame.pixel(static_cast<int>(cell.x) + 6, frame.height() - 1 - static_cast<int>(cell.center().y)), band)
        << "row " << item->Index();
    // And the text is drawn over it.
    EXPECT_GT(differing(frame, cell, band), 200) << "row " << item->Index();
    ++checked;
  }
  EXPECT_GE(checked, 9);
  // Outside the view only the background shows.
  EXPECT_EQ(differing(frame, {0, 0, 750, 95}, rgba(gallery::kBackground)), 0);
}

TEST(GalleryListScreen, TheScrollbarsDrawTheirHandleWhereTheContentIs) {
  ensureFramework();
  Screen s;
  auto list = gallery::BuildListScreen(s.root(), 10000, std::make_shared<text::FixedMetricFont>());
  s.step();
  list.list->RefillCells();
  s.steps(2);
  const std::uint32_t handle = rgba(gallery::kScrollHandle);
  auto handleRows = [&](const render::Frame& frame, const scene::Rect& track) {
    // The rows of the track where the handle's colour shows, top (0) to bottom (1).
    std::vector<float> at;
    const int x = static_cast<int>(track.center().x);
    for (int y = static_cast<int>(track.y); y < static_cast<int>(track.yMax()); ++y)
      if (frame.pixel(x, frame.height() - 1 - y) == handle) at.push_back((track.yMax() - static_cast<float>(y)) / track.height);
    return at;
  };
  render::Frame frame(750, 1624);
  render::SceneRenderer::render(s.root(), frame, gallery::kBackground);
  const scene::Rect track = list.scrollbar->object().rect().worldRect();
  std::vector<float> rows = handleRows(frame, track);
  ASSERT_FALSE(rows.empty()) << "the list's handle is drawn";
  EXPECT_LT(rows.front(), 0.1F) << "at the top of its track for the first rows";
  EXPECT_GE(static_cast<float>(rows.size()), 60.0F) << "the shortest handle still shows";

  // Half way down the list the handle is half way down its track.
  list.scrollbar->setValue(0.5F);
  s.steps(3);
  render::SceneRenderer::render(s.root(), frame, gallery::kBackground);
  rows = handleRows(frame, track);
  ASSERT_FALSE(rows.empty());
  EXPECT_NEAR((rows.front() + rows.back()) / 2.0F, 0.5F, 0.05F);
  EXPECT_NEAR(list.list->ItemTypeStart(), 5000, 50) << "and the list shows its middle rows";

  // The widgets screen: its scroll view's bar is drawn, and the view has given it room.
  Screen w;
  auto widgets = gallery::BuildWidgetsScreen(w.root(), std::make_shared<text::FixedMetricFont>());
  w.steps(3);
  ASSERT_TRUE(widgets.scrollbar->object().activeInHierarchy());
  EXPECT_LT(widgets.viewport->rect().worldRect().xMax(), widgets.scrollbar->object().rect().worldRect().x + 0.5F);
  render::Frame widgetsFrame(750, 1624);
  render::SceneRenderer::render(w.root(), widgetsFrame, gallery::kBackground);
  EXPECT_FALSE(handleRows(widgetsFrame, widgets.scrollbar->object().rect().worldRect()).empty());
  // A tap on the second link raises its number.
  w.script.tap(widgets.LinkPoint(1)).wait(2);
  widgets.links->RichTextLinkClickEvent.add([&](int link) { widgets.lastLink = link; });
  w.play();
  EXPECT_EQ(widgets.lastLink, 1);
}
