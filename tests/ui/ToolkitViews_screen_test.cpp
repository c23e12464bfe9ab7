// The showcase's toolkit screens rendered headless into PNG files: every effect leaves visible
// pixels where it is placed, the lists and pagers move under scripted drags, the refresh
// indicator shows while the list is pulled, and the two notices draw their dictionary texts.
// With QUORVEL_GALLERY_SHOTS set to a folder the screenshots are kept there.
#include "gallery/GalleryWorld.h"
#include "gallery/ParticleScenes.h"
#include "gallery/ToolkitScenes.h"
#include "platform/render/Display.h"
#include "platform/render/SoftwarePainter.h"
#include "shell/LocalizationDictionary.h"
#include "ui/NoticeForms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace gallery = Quorvel::Gallery;
using platform::scene::Rect;
using platform::scene::SceneObject;
using platform::scene::Vec2;

struct Rgb {
  int r, g, b;
};

class ToolkitScreenTest : public ::testing::Test {
 protected:
  ToolkitScreenTest() {
    platform::log::setConsoleEnabled(false);
    if (const char* keep = std::getenv("QUORVEL_GALLERY_SHOTS"); keep != nullptr && *keep != '\0') {
      shots = fs::path(keep) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
      fs::create_directories(shots);
    } else {
      std::random_device rd;
      shots = fs::temp_directory_path() / ("quorvel-toolkit-shots-" + std::to_string(rd()) + std::to_string(rd()));
      fs::create_directories(shots);
      own = true;
    }
    platform::render::DisplayOptions options;
    options.headless = true;
    options.screenshotDir = shots;
    display = platform::render::Display::open(options);
    gallery::GalleryWorld::Options worldOptions;
    worldOptions.package = fs::path(QUORVEL_TEST_SOURCE_DIR) / "assets";
    world = std::make_unique<gallery::GalleryWorld>(clock, *display, worldOptions);
  }
  ~ToolkitScreenTest() override {
    world.reset();
    Quorvel::LoadingPauseForm::ResetForTests();
    Quorvel::CommonDialogForm::ResetForTests();
    platform::log::setConsoleEnabled(true);
    if (own) {
      std::error_code ec;
      fs::remove_all(shots, ec);
    }
  }

  const platform::render::Frame& frame() { return world->runner().frame(); }
  // The colour at a screen point (y up).
  Rgb at(Vec2 p) {
    const std::uint32_t v = frame().pixel(static_cast<int>(p.x), frame().height() - 1 - static_cast<int>(p.y));
    return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF)};
  }
  static bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  static Rgb rgb(platform::scene::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
  }
  // Pixels inside a screen rectangle that pass a test.
  template <class Test>
  int count(const Rect& r, Test test) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (test(at({static_cast<float>(x), static_cast<float>(y)}))) ++n;
    return n;
  }
  // The summed colour steps between neighbouring pixels along a row of a rectangle.
  int roughness(const Rect& r) {
    const float y = r.center().y;
    int sum = 0;
    Rgb last = at({r.x + 1, y});
    for (float x = r.x + 2; x < r.xMax() - 1; x += 1.0F) {
      const Rgb c = at({x, y});
      sum += std::abs(c.r - last.r) + std::abs(c.g - last.g) + std::abs(c.b - last.b);
      last = c;
    }
    return sum;
  }
  void run(double seconds) { world->runFor(seconds); }

  fs::path shots;
  bool own = false;
  platform::ManualClock clock;
  std::unique_ptr<platform::render::Display> display;
  std::unique_ptr<gallery::GalleryWorld> world;
};

Rect worldRect(const SceneObject* o) { return o->rect().worldRect(); }

TEST_F(ToolkitScreenTest, EveryEffectDrawsWhereItIsPlaced) {
  gallery::EffectsScreen e = gallery::BuildEffectsScreen(world->scene().root());
  run(0.5);
  const Rgb background = rgb(gallery::kBackground);

  // The gradient: warm at the top, violet at the bottom, in between halfway.
  const Rect bar = worldRect(e.gradientBar);
  EXPECT_TRUE(near(at({bar.x + 20, bar.yMax() - 2}), {255, 170, 60}, 12));
  EXPECT_TRUE(near(at({bar.x + 20, bar.y + 2}), {120, 60, 200}, 12));
  EXPECT_TRUE(near(at({bar.x + 20, bar.center().y}), {187, 115, 130}, 16));

  // The stops over the picture, left to right.
  const Rect stops = worldRect(e.stopsBar);
  EXPECT_TRUE(near(at({stops.x + 3, stops.center().y}), {230, 64, 89}, 14));
  EXPECT_TRUE(near(at({stops.center().x, stops.center().y}), {134, 115, 115}, 16));
  EXPECT_TRUE(near(at({stops.xMax() - 3, stops.center().y}), {38, 166, 153}, 14));

  // The texts: gold and red inside every character; blue toward the left of the line, pink
  // toward its right.
  const Rect title = worldRect(e.gradientText);
  const int gold = count(title, [](Rgb c) { return c.r > 220 && c.g > 150 && c.b < 110; });
  const int red = count(title, [](Rgb c) { return c.r > 190 && c.g < 90 && c.b < 110; });
  EXPECT_GT(gold, 200);
  EXPECT_GT(red, 200);
  const Rect line = worldRect(e.overallText);
  const Rect left{line.x, line.y, line.width / 4, line.height};
  const Rect right{line.x + line.width * 0.55F, line.y, line.width * 0.45F, line.height};
  EXPECT_GT(count(left, [](Rgb c) { return c.b > 180 && c.r < 120; }), 100);
  EXPECT_GT(count(right, [](Rgb c) { return c.r > 170 && c.b > 90 && c.g < 130; }), 100);
  EXPECT_EQ(count(right, [](Rgb c) { return c.b > 180 && c.r < 100; }), 0);

  const Rect mix = worldRect(e.mixBar);
  EXPECT_TRUE(near(at({mix.x + 3, mix.center().y}), {60, 200, 120}, 14));
  EXPECT_TRUE(near(at({mix.xMax() - 3, mix.center().y}), {40, 90, 220}, 14));

  // Circles: drawn at the centre, background in the corners; the sector leaves its last quarter.
  const Rect circle = worldRect(e.circle);
  EXPECT_FALSE(near(at(circle.center()), background, 10));
  EXPECT_TRUE(near(at({circle.x + 4, circle.y + 4}), background, 2));
  EXPECT_TRUE(near(at({circle.xMax() - 4, circle.yMax() - 4}), background, 2));
  const Rect sector = worldRect(e.sector);
  const Vec2 c = sector.center();
  EXPECT_TRUE(near(at({c.x - 40, c.y + 40}), {77, 92, 204}, 4)) << "upper left is inside";
  EXPECT_TRUE(near(at({c.x + 40, c.y - 40}), background, 2)) << "the lower right quarter is left out";

  // The blurred copy is smooth where the picture is sharp, and still shows its colours.
  const Rect original = worldRect(e.original);
  const Rect blurred = worldRect(e.blurred);
  EXPECT_GT(roughness(original), 3 * roughness(blurred));
  EXPECT_GT(roughness(blurred), 200) << "the blur is not a flat colour";
  EXPECT_FALSE(near(at(blurred.center()), background, 10));

  // The flipped arrow is the first one upside down.
  const Rect a = worldRect(e.arrow);
  const Rect b = worldRect(e.flippedArrow);
  int mirrored = 0, differs = 0;
  for (int dy = 5; dy < 85; dy += 4)
    for (int dx = 5; dx < 85; dx += 4) {
      const Rgb p = at({a.x + static_cast<float>(dx), a.y + static_cast<float>(dy)});
      const Rgb q = at({b.x + static_cast<float>(dx), b.yMax() - 1 - static_cast<float>(dy)});
      const Rgb r = at({b.x + static_cast<float>(dx), b.y + static_cast<float>(dy)});
      if (near(p, q, 40)) ++mirrored;
      if (!near(p, r, 40)) ++differs;
    }
  EXPECT_GT(mirrored, 380);
  EXPECT_GT(differs, 20) << "the arrow is not the same both ways up";

  // The light sweeps across its card; the frames change; the flattened stack appears.
  const Rect card = worldRect(e.sweepCard);
  const float lightBefore = e.sweepLight->rect().worldRect().center().x;
  const int frameBefore = e.animation->ShownFrame();
  gallery::BlendEffects(e);
  run(0.4);
  EXPECT_NE(e.sweepLight->rect().worldRect().center().x, lightBefore);
  EXPECT_GT(count(card, [](Rgb p) { return p.r > 150 && p.b > 170; }), 200) << "the light shows on the card";
  EXPECT_NE(e.animation->ShownFrame(), frameBefore);
  const Rect blended = worldRect(e.blendShown);
  EXPECT_GT(count(blended, [&](Rgb p) { return !near(p, background, 12); }), 10000);

  // The exposure flash brightens the whole screen and returns.
  const Vec2 spot = worldRect(e.original).center();
  run(1.0);
  const Rgb plain = at(spot);
  EXPECT_FLOAT_EQ(e.flash->brightness, 1.0F);
  e.flash->DoExposure();
  run(0.2);
  const Rgb lit = at(spot);
  EXPECT_GT(lit.r + lit.g + lit.b, plain.r + plain.g + plain.b + 40);
  run(0.6);
  EXPECT_TRUE(near(at(spot), plain, 1));

  // Without saturation the screen turns grey; with less contrast its colours close on mid grey.
  const Rect circleBox = worldRect(e.circle);
  const Rgb coloured = at(circleBox.center() + Vec2{0, -80});
  ASSERT_GT(coloured.r - coloured.b, 60) << "the circle is red";
  e.flash->saturation = 0.0F;
  run(0.1);
  const Rgb grey = at(circleBox.center() + Vec2{0, -80});
  EXPECT_LE(std::abs(grey.r - grey.g) + std::abs(grey.g - grey.b), 2) << "no colour is left";
  EXPECT_GT(grey.r, 60);
  e.flash->saturation = 1.0F;
  e.flash->contrast = 0.0F;
  run(0.1);
  EXPECT_TRUE(near(at(circleBox.center() + Vec2{0, -80}), {128, 128, 128}, 1));
  EXPECT_TRUE(near(at(spot), {128, 128, 128}, 1));
  e.flash->contrast = 1.0F;
  run(0.1);
  EXPECT_TRUE(near(at(spot), plain, 1));
  EXPECT_GT(display->screenshotsWritten(), 5);
}

TEST_F(ToolkitScreenTest, EveryParticleEffectDrawsInItsPanelMidPlay) {
  gallery::ParticlesScreen p = gallery::BuildParticlesScreen(world->scene().root());
  ASSERT_EQ(p.panels.size(), 7U);
  run(0.7);  // mid-play: the styles flow, the burst is in the air, the confetti is rising
  for (std::size_t i = 0; i < p.panels.size(); ++i) {
    EXPECT_TRUE(p.emitters[i]->isPlaying()) << p.panels[i]->name();
    EXPECT_GT(p.emitters[i]->particleCount(), 0) << p.panels[i]->name();
    // Pixels of the panel above its caption that are not the panel's own colour.
    const Rect r = worldRect(p.panels[i]);
    const Rect above{r.x + 2, r.y + 46, r.width - 4, r.height - 48};
    const Rgb base = rgb(p.panels[i]->getComponent<platform::scene::Image>()->color);
    const int drawn = count(above, [&](Rgb c) { return !near(c, base, 24); });
    EXPECT_GT(drawn, 60) << p.panels[i]->name() << " draws no particles";
  }
  // The same frames again give the same particles (the manual clock and the seeds).
  const auto& first = p.emitters[0]->particles();
  ASSERT_FALSE(first.empty());
  const float x = first.front().position.x;
  p.screen->destroy();
  gallery::ParticlesScreen again = gallery::BuildParticlesScreen(world->scene().root());
  run(0.7);
  ASSERT_FALSE(again.emitters[0]->particles().empty());
  EXPECT_FLOAT_EQ(again.emitters[0]->particles().front().position.x, x);
}

TEST_F(ToolkitScreenTest, TheGridPagersTagsAndGrowingFieldMoveAndLayOut) {
  gallery::ViewsScreen v;
  gallery::BuildViewsScreen(world->scene().root(), v);
  run(0.5);
  // The grid shows its first cells in their colours.
  const SceneObject* first = v.warpContent->find("00");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(near(at(worldRect(first).center() + Vec2{40, 30}), rgb(gallery::CellColour(0)), 3));
  EXPECT_EQ(v.warp->GetListItem().size(), 20U);
  // Dragged up, it recycles its lines.
  const Rect grid = worldRect(&v.warp->object());
  world->script().drag({grid.center().x, grid.y + 60}, {grid.center().x, grid.yMax() - 20}, 12).wait(10);
  world->runScript();
  EXPECT_GT(v.warp->CurScrollPerLineIndex(), 0);
  std::set<int> shown;
  for (const Quorvel::UIWarpContentItem* item : v.warp->GetListItem()) shown.insert(item->Index());
  EXPECT_GT(*shown.rbegin(), 19);

  // The pager: a short swipe to the left pages once and lands exactly.
  const Rect pager = worldRect(&v.pager->object());
  world->script().drag({pager.center().x + 100, pager.center().y}, {pager.center().x - 60, pager.center().y}, 8).wait(40);
  world->runScript();
  EXPECT_EQ(v.centred, 1);
  EXPECT_FLOAT_EQ(v.pagerContent->rect().anchoredPosition.x, -650.0F);
  EXPECT_TRUE(near(at(pager.center() + Vec2{0, 70}), rgb(gallery::CellColour(3)), 3));
  v.pager->MoveToIndex(2, false);
  run(0.5);
  EXPECT_FLOAT_EQ(v.pagerContent->rect().anchoredPosition.x, -1300.0F);

  // The tabs: a drag of a third of a page to the left settles on the next tab.
  const Rect tabs = worldRect(&v.tabs->object());
  world->script().drag({tabs.center().x + 100, tabs.center().y}, {tabs.center().x - 120, tabs.center().y}, 30).wait(50);
  world->runScript();
  EXPECT_EQ(v.page, 1);
  EXPECT_NEAR(v.tabsContent->rect().anchoredPosition.x, -650.0F, 0.5F);
  EXPECT_TRUE(near(at(tabs.center() + Vec2{0, 40}), rgb(gallery::CellColour(1)), 3));

  // The tags flow into rows inside their group.
  std::set<int> rows;
  const Rect group = worldRect(&v.tags->object());
  for (const SceneObject* chip : v.chips) {
    const Rect r = worldRect(chip);
    rows.insert(static_cast<int>(r.y));
    EXPECT_GE(r.x, group.x + 11);
    EXPECT_LE(r.xMax(), group.xMax() - 11) << chip->name();
  }
  EXPECT_GE(rows.size(), 3U);

  // The field grows as its text grows; the counter follows.
  const float before = worldRect(&v.field->object()).height;
  const std::string about =
      "I read every night. Mysteries first, then romance, and a little horror when it rains outside and the house is quiet.";
  v.field->setText(about);
  run(0.2);
  EXPECT_GT(worldRect(&v.field->object()).height, before + 30);
  EXPECT_EQ(v.counter->text(), std::to_string(about.size()) + "/120");
}

TEST_F(ToolkitScreenTest, PullingTheListShowsTheIndicatorAndReleasingRefreshes) {
  gallery::RefreshScreen r;
  gallery::BuildRefreshScreen(world->scene().root(), r);
  run(0.5);
  Quorvel::ScrollRefreshItem* indicator = r.refresh->Indicator();
  ASSERT_NE(indicator, nullptr);
  const Rect list = worldRect(r.view);
  // Pulled down and held: the indicator shows above the first row.
  world->script().press({list.center().x, list.yMax() - 100}).moveTo({list.center().x, list.yMax() - 700}, 20).wait(10);
  world->runScript();
  ASSERT_TRUE(indicator->IsShown());
  const Rect strip = worldRect(&indicator->object());
  const Rgb background = rgb(gallery::kBackground);
  EXPECT_GT(count(strip, [&](Rgb p) { return !near(p, background, 30); }), 400) << "its arrow and text are drawn";
  world->script().release().wait(20);
  world->runScript();
  EXPECT_EQ(r.refreshes, 1);
  EXPECT_TRUE(r.refresh->IsRefreshing());
  EXPECT_TRUE(indicator->object().activeInHierarchy());
  // Pulled and released again while the refresh runs: it fires no second time.
  world->script().drag({list.center().x, list.yMax() - 100}, {list.center().x, list.yMax() - 700}, 20).wait(10);
  world->runScript();
  EXPECT_EQ(r.refreshes, 1);
  EXPECT_EQ(r.pending.size(), 1U);
  EXPECT_TRUE(r.refresh->IsRefreshing());
  ASSERT_FALSE(r.pending.empty());
  r.pending.back()();
  run(0.4);
  EXPECT_EQ(indicator->ShownKey(), "Message.Refreshed");
  run(1.0);
  EXPECT_FALSE(indicator->object().activeSelf());

  // Pulled up past the end: load more.
  world->script().drag({list.center().x, list.y + 100}, {list.center().x, list.y + 1300}, 30).wait(20);
  world->runScript();
  EXPECT_EQ(r.loads, 1);
  EXPECT_TRUE(r.refresh->IsLoadingMore());
  r.pending.back()();
  run(0.5);
  EXPECT_FALSE(indicator->object().activeSelf());
}

TEST_F(ToolkitScreenTest, ADragUpAShelfScrollsThePageAndASidewaysDragTheShelf) {
  gallery::NestedScreen n;
  gallery::BuildNestedScreen(world->scene().root(), n);
  run(0.3);
  SceneObject* firstBook = &n.rowContents[1]->child(0);
  const Rect before = worldRect(firstBook);
  const Rgb bookColour = rgb(gallery::CellColour(1));
  ASSERT_TRUE(near(at(before.center()), bookColour, 3));

  // Mostly upward, starting on the shelf's row: the page follows the finger, the row stays.
  const Vec2 start = worldRect(&n.rows[1]->object()).center();
  world->script().drag(start, {start.x + 30, start.y + 300}, 20).wait(20);
  world->runScript();
  EXPECT_TRUE(n.rows[1]->IsParentDrag());
  EXPECT_EQ(n.handedDrags, 1);
  EXPECT_EQ(n.ownDragStarts, 0);
  EXPECT_FLOAT_EQ(n.rowContents[1]->rect().anchoredPosition.x, 0.0F) << "the row did not move sideways";
  const Rect lifted = worldRect(firstBook);
  EXPECT_NEAR(lifted.x, before.x, 0.5F);
  EXPECT_GT(lifted.y, before.y + 250) << "the page scrolled up with the shelf on it";
  EXPECT_TRUE(near(at(lifted.center()), bookColour, 3)) << "the book is drawn where the page took it";

  // Sideways along the same row: the row scrolls, the page stays.
  const float pageY = n.pageContent->rect().anchoredPosition.y;
  const Vec2 again = worldRect(&n.rows[1]->object()).center();
  world->script().drag({again.x + 200, again.y}, {again.x - 200, again.y + 10}, 20).wait(20);
  world->runScript();
  EXPECT_FALSE(n.rows[1]->IsParentDrag());
  EXPECT_EQ(n.ownDragStarts, 1);
  EXPECT_EQ(n.handedDrags, 1);
  EXPECT_NEAR(n.pageContent->rect().anchoredPosition.y, pageY, 1.0F);
  EXPECT_LT(n.rowContents[1]->rect().anchoredPosition.x, -300.0F);
  const Rect slid = worldRect(firstBook);
  EXPECT_LT(slid.x, lifted.x - 300);
  EXPECT_FLOAT_EQ(n.rowContents[0]->rect().anchoredPosition.x, 0.0F) << "the other shelves stay";
}

TEST_F(ToolkitScreenTest, TheNoticesDrawTheirTextsAndAnswer) {
  const Quorvel::LocalizationDictionary& dictionary = Quorvel::LocalizationDictionary::Shared();
  std::optional<bool> answer;
  ASSERT_TRUE(Quorvel::MatureContentForm::OpenForm([&](bool yes) { answer = yes; }).has_value());
  run(1.0);
  auto* mature = dynamic_cast<Quorvel::MatureContentForm*>(
      Quorvel::UIExtension::GetUIForm(world->ui(), Quorvel::UIFormId::MatureContentForm));
  ASSERT_NE(mature, nullptr);
  SceneObject* yes = mature->object().find("Panel/YesButton");
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(mature->object().find("Panel/YesButton/Text")->getComponent<platform::scene::Text>()->text(),
            dictionary.GetString("MatureContentForm.Yes").GetValue());
  EXPECT_EQ(mature->object().find("Panel/Content")->getComponent<platform::scene::Text>()->text(),
            dictionary.GetString("MatureContentForm.Content").GetValue());
  const Rect content = worldRect(mature->object().find("Panel/Content"));
  EXPECT_GT(count(content, [](Rgb p) { return p.r < 120 && p.g < 120; }), 300) << "the question is drawn";
  world->script().tap(worldRect(yes).center()).wait(30);
  world->runScript();
  EXPECT_EQ(answer, true);
  EXPECT_FALSE(Quorvel::UIExtension::HasUIForm(world->ui(), Quorvel::UIFormId::MatureContentForm));
}

}  // namespace
