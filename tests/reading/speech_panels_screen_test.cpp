// The speech panels as a reader sees them, headless: a change of speaker slides the old panel out
// while the new one slides and fades in (taps wait until it is open), the line's face follows a
// moment after the text starts, a thought is typed in italics with the thought cloud playing, and
// the same speaker going on keeps the panel open with the portrait as it was.
#include "ReadingWorld.h"

#include "reading/ChatContentTextBase.h"
#include "reading/RoleAppearanceManager.h"

#include "platform/render/Picture.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using reading_test::ReadingWorld;

startup_test::ReaderHarness::Settings ShotSettings(const startup_test::TempDir& shots) {
  startup_test::ReaderHarness::Settings settings;
  settings.ScreenshotDir = shots.path();
  settings.FrameSeconds = 0.05;
  return settings;
}

void Keep(ReadingWorld& world, const char* keepAs) {
  if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') {
    std::error_code ec;
    std::filesystem::copy_file(world.harness.Reader().Display()->lastScreenshot(), std::filesystem::path(keep) / keepAs,
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
}

bool Settle(ReadingWorld& world) {
  const bool done = world.harness.RunUntil([&] {
    Quorvel::StoryStepForm* step = world.Form();
    return world.StepShown() && step != nullptr && step->PanelOpen() && !step->Typing();
  }, 600);
  world.harness.RunFrames(10);
  return done;
}

platform::scene::SceneObject* Panel(ReadingWorld& world, const char* name) { return world.Form()->object().find(name); }

float Alpha(platform::scene::SceneObject* panel) {
  const auto* group = panel->getComponent<platform::scene::CanvasGroup>();
  return group != nullptr ? group->alpha : 1.0F;
}

Quorvel::RoleAppearanceManager* Portrait(platform::scene::SceneObject* panel) {
  const auto portraits = panel->getComponentsInChildren<Quorvel::RoleAppearanceManager>(true);
  return portraits.empty() ? nullptr : portraits.front();
}

TEST(SpeechPanelsScreenTest, ASpeakerChangeSlidesTheFaceFollowsAndAThoughtPlays) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10005));
  ASSERT_TRUE(Settle(world));
  platform::scene::SceneObject* lead = Panel(world, "Protagonist");
  platform::scene::SceneObject* costar = Panel(world, "Costar");
  ASSERT_NE(lead, nullptr);
  ASSERT_NE(costar, nullptr);
  EXPECT_EQ(world.Form()->ShowType(), Quorvel::NormalChatShowType::Protagonist);
  EXPECT_EQ(lead->rect().anchoredPosition.x, 0.0F);
  EXPECT_FLOAT_EQ(Alpha(lead), 1.0F);
  // The line's face is on the portrait once the text has started.
  EXPECT_EQ(Portrait(lead)->CurrentFace(), "face_ada_smile");

  // The keeper speaks: the lead's panel slides out to the left while his slides in from the right.
  dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10006; }, 200));
  world.harness.RunFrames(1);
  EXPECT_EQ(world.Form()->ShowType(), Quorvel::NormalChatShowType::Costar);
  EXPECT_TRUE(lead->activeSelf()) << "the old panel is still on its way out";
  EXPECT_LT(lead->rect().anchoredPosition.x, 0.0F);
  EXPECT_GT(lead->rect().anchoredPosition.x, -250.0F);
  EXPECT_LT(Alpha(lead), 1.0F);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.StepShown(); }, 200));
  world.harness.RunFrames(1);
  EXPECT_GT(costar->rect().anchoredPosition.x, 0.0F) << "the new panel comes from the right";
  EXPECT_LT(Alpha(costar), 1.0F);
  EXPECT_FALSE(world.Form()->ClickNextEnable()) << "no tap goes through while the panel opens";
  EXPECT_FALSE(world.Form()->PanelOpen());
  Keep(world, "speaker-change.png");
  // Before his line's face is put on, the portrait shows the role's own face.
  EXPECT_NE(Portrait(costar)->CurrentFace(), "face_tom_sad");
  ASSERT_TRUE(Settle(world));
  EXPECT_FALSE(lead->activeSelf());
  EXPECT_EQ(costar->rect().anchoredPosition.x, 0.0F);
  EXPECT_FLOAT_EQ(Alpha(costar), 1.0F);
  EXPECT_TRUE(world.Form()->ClickNextEnable());
  EXPECT_EQ(Portrait(costar)->CurrentFace(), "face_tom_sad");
  Keep(world, "costar-open.png");

  // A thought: italic text and the thought cloud growing bubble by bubble.
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10007);
  ASSERT_TRUE(Settle(world));
  const auto* text = lead->find("Box/Text")->getComponent<platform::scene::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->fontStyle(), platform::text::FontStyle::Italic);
  platform::scene::SceneObject* mind = lead->find("Mind");
  ASSERT_NE(mind, nullptr);
  EXPECT_TRUE(mind->activeInHierarchy());
  auto* cloud = mind->getComponent<Quorvel::MindBubbleAnimation>();
  ASSERT_NE(cloud, nullptr);
  EXPECT_TRUE(cloud->Playing());
  ASSERT_EQ(mind->childCount(), 3U);
  // Within the cycle's first moments the small bubble is out before the cloud.
  cloud->StartAnimation();
  world.harness.RunFrames(5);  // 0.25 s
  EXPECT_GT(mind->child(0).rect().localScale.x, mind->child(2).rect().localScale.x);
  world.harness.RunFrames(20);  // all three are out
  EXPECT_FLOAT_EQ(mind->child(2).rect().localScale.x, 1.0F);
  Keep(world, "thought.png");

  // The next line is not a thought: upright again.
  ASSERT_TRUE(world.TapOn());
  if (world.Form() != nullptr && world.Form()->ShowType() != Quorvel::NormalChatShowType::Aside &&
      world.Form()->LastShow() == lead) {
    EXPECT_EQ(text->fontStyle(), platform::text::FontStyle::Normal);
  }
}

TEST(SpeechPanelsScreenTest, TheSameSpeakerGoingOnKeepsThePanelOpen) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(2);
  ASSERT_TRUE(world.EnterChapter(2, 2001, 10006));
  ASSERT_TRUE(world.ReadToChoice());
  ASSERT_EQ(world.CurrentChatId(), 10006);
  platform::scene::SceneObject* lead = Panel(world, "Protagonist");
  ASSERT_TRUE(world.Form()->PanelOpen());
  const platform::scene::TextureRef drawn = Portrait(lead)->Composed();
  ASSERT_TRUE(drawn);
  // The free option; the lead goes on speaking.
  world.Choose(1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10007 && world.StepShown(); }, 600));
  EXPECT_EQ(world.Form()->LastShow(), lead);
  EXPECT_TRUE(world.Form()->PanelOpen()) << "no second opening";
  EXPECT_EQ(lead->rect().anchoredPosition.x, 0.0F);
  EXPECT_FLOAT_EQ(Alpha(lead), 1.0F);
  EXPECT_EQ(Portrait(lead)->Composed(), drawn) << "the portrait is not drawn again";
  ASSERT_TRUE(Settle(world));
  const auto* typed = lead->getComponentsInChildren<Quorvel::ChatContentTextBase>(true).front();
  EXPECT_EQ(typed->ShowContentStr(), "Service must go on.");
  Keep(world, "same-speaker.png");
}

// A character's speech box pops in for its first line (its height grows from the layout's
// scale with a fade) and starts the next text of the same box at the last text's height; a
// thought trades the box's pointer for the cloud.
TEST(SpeechPanelsScreenTest, TheSpeechBoxPopsInGrowsFromTheLastHeightAndAThoughtHidesThePointer) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10005));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10005 && world.StepShown(); }, 600));
  platform::scene::SceneObject* lead = Panel(world, "Protagonist");
  platform::scene::SceneObject* box = lead->find("Box");
  ASSERT_NE(box, nullptr);
  auto* typed = box->getComponent<Quorvel::ChatContentTextBase>();
  ASSERT_NE(typed, nullptr);
  ASSERT_TRUE(typed->withOpenCloseSizeAni);
  ASSERT_TRUE(typed->AutoSizeFitter());
  // Caught while it grows: neither shrunk nor whole yet, no letter typed.
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return world.Form()->Typing() && box->rect().localScale.y > 0.3F && box->rect().localScale.y < 0.9F;
  }, 600)) << "a tap now would complete the text";
  world.harness.RunFrames(1);
  Keep(world, "box-mid-grow.png");
  ASSERT_TRUE(Settle(world));
  EXPECT_FLOAT_EQ(box->rect().localScale.y, 1.0F);
  const float first = box->rect().rect().height;
  EXPECT_FLOAT_EQ(typed->LastTextSizeY(), first);
  EXPECT_TRUE(lead->find("Box/Pointer")->activeSelf()) << "a spoken line points at its speaker";
  Keep(world, "box-open.png");

  // Old Tom answers, then Ada thinks: her box pops in again, the pointer gives way to the cloud.
  ASSERT_TRUE(world.TapOn());
  ASSERT_TRUE(world.TapOn());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10007 && world.StepShown(); }, 600));
  ASSERT_TRUE(Settle(world));
  EXPECT_FALSE(lead->find("Box/Pointer")->activeSelf());
  EXPECT_TRUE(lead->find("Mind")->activeSelf());
  Keep(world, "box-thought.png");

  // The same box for a longer text: it starts at the last text's height and grows to the new one.
  const std::string longer(std::string("A much longer line that needs several rows of the box to hold every one of its words, ") +
                           "and then a few more words so that it certainly wraps onto a fifth and a sixth row.");
  typed->InitTxt(longer, {});
  EXPECT_NEAR(box->rect().rect().height, typed->LastTextSizeY(), 0.5F) << "it starts at the last height";
  world.harness.RunFrames(3);
  Keep(world, "box-resizing.png");
  ASSERT_TRUE(world.harness.RunUntil([&] { return !typed->IsTyping(); }, 600));
  EXPECT_GE(box->rect().rect().height, 250.0F) << "never below the box's own height";
}

}  // namespace
