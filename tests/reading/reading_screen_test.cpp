// What a reader sees, headless with screenshots: a narration step over the scene picture, then
// the protagonist speaking with her portrait composed from its layers and the typed text in the
// speech panel, then the choice list with a free and a priced option.
#include "ReadingWorld.h"
#include "reading/DialogueScenesForm.h"
#include "ui/ParticleEffect.h"
#include "shell/GameEntry.h"
#include "story/ReadingEvents.h"
#include "platform/scene/Canvas.h"

#include "reading/RoleAppearanceManager.h"

#include "platform/render/Picture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using reading_test::ReadingWorld;

struct Shot {
  platform::scene::TextureRef picture;
  // The colour at a point given as fractions of the screen from its top-left corner.
  std::uint32_t At(float fx, float fy) const {
    const int x = std::clamp(static_cast<int>(fx * static_cast<float>(picture->width)), 0, picture->width - 1);
    const int y = std::clamp(static_cast<int>(fy * static_cast<float>(picture->height)), 0, picture->height - 1);
    const std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture->width) + static_cast<std::size_t>(x)) * 4];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
};

// Waits until the step's text is fully typed and a few frames more, then takes the last screenshot.
Shot Capture(ReadingWorld& world, const char* keepAs) {
  world.harness.RunUntil([&] { return world.Form() != nullptr && !world.Form()->TryEndShowTxtAni() && world.StepShown(); }, 600);
  world.harness.RunFrames(30);
  const auto file = world.harness.Reader().Display()->lastScreenshot();
  Shot shot{platform::render::loadPicture(file)};
  // Kept for people to look at when QUORVEL_KEEP_SCREENSHOTS names a folder.
  if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') {
    std::error_code ec;
    std::filesystem::copy_file(file, std::filesystem::path(keep) / keepAs, std::filesystem::copy_options::overwrite_existing, ec);
  }
  return shot;
}

bool Dark(std::uint32_t c) { return ((c >> 16) & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90 && (c & 0xFF) < 120; }

TEST(ReadingScreenTest, NarrationThenTheProtagonistSpeakingThenTheChoices) {
  startup_test::TempDir shots;
  startup_test::ReaderHarness::Settings settings;
  settings.ScreenshotDir = shots.path();
  settings.FrameSeconds = 0.1;  // fewer, longer frames: each one is painted and written
  ReadingWorld world(settings);
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1002));
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10002);  // narration: no portrait
  const Shot narration = Capture(world, "narration.png");
  ASSERT_TRUE(narration.picture);
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10003);  // Ada speaks, in her stored look
  const Shot dialogue = Capture(world, "dialogue.png");
  ASSERT_TRUE(dialogue.picture);

  // The portrait: composed from the role's layer files, drawn where the panel puts it.
  auto* form = world.Form();
  ASSERT_EQ(form->ShowType(), Quorvel::NormalChatShowType::Protagonist);
  const std::vector<Quorvel::RoleAppearanceManager*> portraits =
      form->LastShow()->getComponentsInChildren<Quorvel::RoleAppearanceManager>(true);
  ASSERT_EQ(portraits.size(), 1U);
  int layers = 0;
  for (const std::string& path : portraits[0]->LayerPaths()) layers += path.empty() ? 0 : 1;
  EXPECT_GE(layers, 10);
  ASSERT_TRUE(portraits[0]->Composed());
  // Over the portrait's rectangle the picture differs from the narration step's (same scene).
  int changed = 0, samples = 0;
  std::set<std::uint32_t> colours;
  for (float fy = 0.38F; fy < 0.78F; fy += 0.01F) {
    for (float fx = 0.45F; fx < 0.95F; fx += 0.01F) {
      ++samples;
      const std::uint32_t c = dialogue.At(fx, fy);
      colours.insert(c);
      if (c != narration.At(fx, fy)) ++changed;
    }
  }
  EXPECT_GT(changed, samples / 4) << "the portrait covers its part of the scene";
  EXPECT_GT(colours.size(), 12U) << "the portrait has its layers' colours";
  // The text: dark letters on the light speech box at the bottom.
  int dark = 0;
  for (float fy = 0.77F; fy < 0.88F; fy += 0.004F) {
    for (float fx = 0.08F; fx < 0.92F; fx += 0.004F) dark += Dark(dialogue.At(fx, fy)) ? 1 : 0;
  }
  EXPECT_GT(dark, 40) << "the typed text is in the box";

  ASSERT_TRUE(world.ReadToChoice());
  const Shot choices = Capture(world, "choices.png");
  ASSERT_TRUE(choices.picture);
  EXPECT_NE(choices.At(0.5F, 0.31F), dialogue.At(0.5F, 0.31F)) << "the first choice button is drawn";
  // The priced option's fire style burns along its button, above the form; the free one has
  // no style and no effect.
  auto* scenes = dynamic_cast<Quorvel::DialogueScenesForm*>(world.Form());
  ASSERT_NE(scenes, nullptr);
  Quorvel::ChooseListManager& list = scenes->ChooseList();
  EXPECT_EQ(list.CurrentShowPs(0), nullptr);
  ASSERT_NE(list.CurrentShowPs(1), nullptr);
  EXPECT_EQ(list.CurrentShowPs(1)->name(), "Fire");
  const auto* fire = Quorvel::ParticleEffect::Main(list.CurrentShowPs(1));
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(fire->isPlaying());
  EXPECT_GT(fire->particleCount(), 0);
  int order = 0;
  EXPECT_TRUE(fire->ownSortingOrder(order));
  const platform::scene::Canvas* canvas = platform::scene::Canvas::sortingCanvasOf(scenes->object());
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(order, canvas->sortingOrder + 50);
  // The overlay switches the effects off while it is covered and on again when revealed.
  platform::EventComponent* events = Quorvel::GameEntry::Event();
  ASSERT_NE(events, nullptr);
  events->Fire(nullptr, Quorvel::ChooseItemEffectActiveEventArgs::Create(false));
  world.harness.RunFrames(2);
  EXPECT_FALSE(fire->isPlaying());
  EXPECT_FALSE(list.CurrentShowPs(1)->activeSelf());
  events->Fire(nullptr, Quorvel::ChooseItemEffectActiveEventArgs::Create(true));
  world.harness.RunFrames(2);
  EXPECT_TRUE(fire->isPlaying());
}


// Kisses and hearts play inside their button's outline: the effect's mask takes the picture of
// the button's height (by the lines of its text) and clips the particles to the button.
TEST(ReadingScreenTest, KissAndHeartEffectsAreMaskedToTheirButtons) {
  startup_test::TempDir shots;
  startup_test::ReaderHarness::Settings settings;
  settings.ScreenshotDir = shots.path();
  settings.FrameSeconds = 0.1;
  ReadingWorld world(settings);
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1002));
  ASSERT_TRUE(world.ReadToChoice());
  auto* scenes = dynamic_cast<Quorvel::DialogueScenesForm*>(world.Form());
  ASSERT_NE(scenes, nullptr);
  Quorvel::ChooseListManager& list = scenes->ChooseList();
  ASSERT_GE(list.Selects().size(), 2U);
  // The same options dressed in the two masked styles: a short kiss and a long heart.
  auto kiss = std::make_shared<Quorvel::DRSelect>(*list.Selects()[0]);
  kiss->Style = "kiss";
  kiss->Text = "A kiss";
  auto heart = std::make_shared<Quorvel::DRSelect>(*list.Selects()[1]);
  heart->Style = "heart";
  heart->Text = "Tell her the truth about the letter and the station";
  list.OnlyInit({kiss, heart});
  list.ShowSelects();
  const Shot shot = Capture(world, "choices_masked.png");
  ASSERT_TRUE(shot.picture);

  const struct {
    int index;
    const char* name;
    const char* mask;
  } cases[] = {{0, "Kiss", "choice_mask_1"}, {1, "Heart", "choice_mask_2"}};
  const auto drawn = platform::render::SceneRenderer::drawList(scenes->object());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::scene::SceneObject* effect = list.CurrentShowPs(c.index);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), c.name);
    const auto* emitter = Quorvel::ParticleEffect::Main(effect);
    ASSERT_NE(emitter, nullptr);
    EXPECT_TRUE(emitter->isPlaying());
    EXPECT_GT(emitter->particleCount(), 0);
    const auto sprite = list.CurrentMaskSprite(c.index);
    const auto expected = platform::scene::findSprite(std::string("Assets/GameMain/Sprites/Common/Button/") + c.mask + ".png");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(sprite->texture, expected->texture);
    EXPECT_EQ(std::make_pair(sprite->x, sprite->y), std::make_pair(expected->x, expected->y));
    // The particles are painted through the mask, which lies over the button.
    const platform::scene::Rect button = effect->parent()->parent()->rect().worldRect();
    int masked = 0;
    for (const platform::render::DrawEntry& e : drawn) {
      if (e.graphic != emitter) continue;
      ASSERT_EQ(e.masks.size(), 1U);
      EXPECT_EQ(e.masks[0].texture, expected->texture.get());
      EXPECT_NEAR(e.masks[0].worldRect.x, button.x, 0.5F);
      EXPECT_NEAR(e.masks[0].worldRect.y, button.y, 0.5F);
      EXPECT_NEAR(e.masks[0].worldRect.width, button.width, 0.5F);
      EXPECT_NEAR(e.masks[0].worldRect.height, button.height, 0.5F);
      ++masked;
    }
    EXPECT_EQ(masked, 1);
  }
}

}  // namespace
