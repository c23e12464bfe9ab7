// The reading screen repaints only what changed from frame to frame; every frame it draws must
// be the very picture of the screen painted whole. Checked frame by frame in the assembled
// reader over a chapter's opening: the scene fading in, the narration typed, a tap, the
// speaker's panel and portrait coming in and her line typed.
#include "ReadingWorld.h"

#include "reading/ChatBgFormBase.h"

#include "platform/render/SceneRenderer.h"
#include "platform/render/ScreenRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using reading_test::ReadingWorld;

struct FrameChecker {
  ReadingWorld& world;
  int frames = 0;
  int partial = 0;
  int failures = 0;

  // Draws the frame as the screen runner does and compares it with one painted whole.
  void Check(const char* when) {
    platform::render::ScreenRunner* runner = world.harness.Reader().Runner();
    platform::scene::Scene* scene = world.harness.Reader().LaunchScene();
    if (runner == nullptr || scene == nullptr) return;
    const platform::render::Frame& drawn = runner->drawFrame();
    ++frames;
    // A frame painted whole is a whole repaint, and one that did not change is the last one.
    if (!runner->lastRepaint().changed || runner->lastRepaint().whole) return;
    ++partial;
    platform::render::Frame whole(drawn.width(), drawn.height());
    platform::render::SceneRenderer::render(scene->root(), whole, platform::scene::Color::black());
    if (drawn.rgba() == whole.rgba() || ++failures > 3) return;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (drawn.pixel(x, y) != whole.pixel(x, y)) {
          ADD_FAILURE() << when << ", frame " << frames << ": first differing pixel at " << x << "," << y;
          return;
        }
  }
};

TEST(ReadingRepaintScreenTest, EveryFrameOfAChaptersOpeningIsTheScreenPaintedWhole) {
  startup_test::ReaderHarness::Settings settings;
  settings.FrameSeconds = 1.0 / 20.0;
  ReadingWorld world(settings);
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  FrameChecker checker{world};
  checker.Check("at home");

  Quorvel::BookDataComponent* book = Quorvel::GameEntry::BookData();
  const auto manifest = reading_test::Manifest()["books"]["1"];
  ASSERT_TRUE(book->LoadChatData(1, manifest["version"].get<std::string>(), "1", 1002, 0, manifest["lead"].get<int>(), true,
                                 false, Quorvel::RaiseType::None));
  Quorvel::GameEntry::Procedure()->owner().ChangeState<Quorvel::ProcedureMain>();
  ASSERT_TRUE(world.harness.RunUntil([&] {
    checker.Check("entering the chapter");
    return world.Controller() != nullptr && world.Controller()->IsStartGame() && world.StepShown();
  }, 2000, 240.0));
  // The narration being typed.
  for (int frame = 0; frame < 40; ++frame) {
    ASSERT_TRUE(world.harness.Frame());
    checker.Check("typing the narration");
  }
  // The chapter's first scene may still be sweeping in under its narration, which repaints the
  // whole screen; the step after the tap is typed over a still scene.
  auto* bg = dynamic_cast<Quorvel::ScrollBgForm*>(world.Controller()->BgForm());
  ASSERT_TRUE(world.harness.RunUntil([&] {
    checker.Check("the scene sweeping in");
    return bg == nullptr || !bg->Moving();
  }, 2000, 240.0));
  // A tap, then the next step coming in and its line typed.
  const int before = world.CurrentChatId();
  for (int frame = 0; frame < 600 && !(world.CurrentChatId() != before && world.StepShown()); ++frame) {
    if (frame % 20 == 0 && world.CurrentChatId() == before && world.Controller() != nullptr &&
        world.Controller()->MenuForm() != nullptr)
      dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
    ASSERT_TRUE(world.harness.Frame());
    checker.Check("after the tap");
  }
  ASSERT_NE(world.CurrentChatId(), before);
  for (int frame = 0; frame < 40; ++frame) {
    ASSERT_TRUE(world.harness.Frame());
    checker.Check("typing the line");
  }
  EXPECT_EQ(checker.failures, 0);
  EXPECT_GT(checker.partial, 10) << "typing repaints only part of the screen";
}

}  // namespace
