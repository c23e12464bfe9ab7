// A step's pictures are on screen from the first frame the step shows: chapter pictures load a
// frame after they are asked for, and no frame of a step may show the place of its scene, a
// portrait or a layer empty while the picture is still on its way.
#include "ShotReadingWorld.h"

#include "reading/RoleAppearanceManager.h"
#include "story/BundleCollection.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using reading_test::ReadingWorld;

// Whether a graphic is drawn at all: active, and no canvas group above it fully clear.
bool PictureDrawn(const platform::scene::SceneObject& object) {
  if (!object.activeInHierarchy()) return false;
  for (const platform::scene::SceneObject* o = &object; o != nullptr; o = o->parent())
    if (const auto* group = o->getComponent<platform::scene::CanvasGroup>(); group != nullptr && group->alpha <= 0.0F) return false;
  return true;
}

// What the screen shows of the step's pictures that it should not: a portrait whose role is
// drawn but whose picture is not there, a layer or picture drawn without its texture.
std::vector<std::string> PictureHoles(Quorvel::ChatFormBase& form) {
  std::vector<std::string> holes;
  for (Quorvel::RoleAppearanceManager* portrait : form.object().getComponentsInChildren<Quorvel::RoleAppearanceManager>(false)) {
    if (!PictureDrawn(portrait->object()) || portrait->RoleId() == 0) continue;
    bool drawn = false;
    for (const std::string& path : portrait->LayerPaths()) drawn = drawn || !path.empty();
    const auto* image = portrait->object().getComponent<platform::scene::RawImage>();
    if (drawn && portrait->useBlitTexture && image != nullptr && (image->color.a <= 0.0F || image->texture == nullptr))
      holes.push_back("portrait " + portrait->object().name() + " of role " + std::to_string(portrait->RoleId()));
    if (!portrait->useBlitTexture)
      for (platform::scene::RawImage* layer : portrait->AppearanceImageData())
        if (layer != nullptr && PictureDrawn(layer->object()) && layer->color.a > 0.0F && layer->texture == nullptr)
          holes.push_back("layer " + layer->object().name() + " of role " + std::to_string(portrait->RoleId()));
  }
  return holes;
}

TEST(StepPicturesScreenTest, EveryFrameOfAStepShowsItsPortraitsAndItsScene) {
  for (const int chapter : {1001, 1002}) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    ReadingWorld world;
    ASSERT_TRUE(world.StartAtHome());
    world.InstallBook(1);
    ASSERT_TRUE(world.EnterChapter(1, chapter));
    int steps = 0;
    int checked = 0;
    std::vector<std::string> found;
    for (int frame = 0; frame < 20000 && world.Controller() != nullptr && world.Controller()->IsStartGame(); ++frame) {
      if (world.StepShown()) {
        ++checked;
        for (const std::string& hole : PictureHoles(*world.AnyForm()))
          found.push_back("step " + std::to_string(world.CurrentChatId()) + ": " + hole);
        // The scene behind the step is in.
        auto* bg = dynamic_cast<Quorvel::ScrollBgForm*>(world.Controller()->BgForm());
        if (bg != nullptr && bg->Picture() != nullptr && !world.Controller()->CurChatData()->chat->SiteBgId.empty() &&
            bg->Picture()->texture == nullptr)
          found.push_back("step " + std::to_string(world.CurrentChatId()) + ": no scene");
      }
      if (frame % 20 == 0 && world.StepShown()) {
        ++steps;
        if (world.AwaitsAnswer()) world.Answer();
        else if (Quorvel::ChooseListManager* choices = world.OpenChoices()) choices->OnChoose(0);
        else if (world.Controller()->MenuForm() != nullptr) dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
      }
      ASSERT_TRUE(world.harness.Frame());
    }
    EXPECT_GT(steps, 10);
    EXPECT_GT(checked, 100);
    std::string all;
    for (const std::string& hole : found) all += hole + "\n";
    EXPECT_TRUE(found.empty()) << found.size() << " frames with holes:\n" << all;
  }
}

}  // namespace

namespace {

// Gives every picture of the book's chapter maps a scene effect: the book page's animated
// background file, filed under "<name>_effect".
namespace fs = std::filesystem;

void AddSceneEffects(int bookId, int chapterId) {
  const fs::path book = fs::path(Quorvel::ChatUtility::GetBooksPersistentPath()) / std::to_string(bookId);
  const auto effect = reading_test::Manifest()["books"][std::to_string(bookId)]["effect"];
  const std::string md5 = effect["md5"].get<std::string>();
  fs::copy_file(fs::path(QUORVEL_STORY_PACKAGES_DIR) / effect["file"].get<std::string>(), book / (md5 + ".data"),
                fs::copy_options::overwrite_existing);
  Quorvel::BundleCollection map((book / (std::to_string(chapterId) + ".xml")).string());
  Quorvel::BundleCollection effects;
  for (const std::string& name : map.Names())
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) == 0) effects.Add(name + "_effect", md5);
  map.Merge(effects);
}

// A scene with an effect shows it as the animated object it is, over the whole picture and
// panning with it, drawn at the background's depth; a step at the same picture and angle as the
// one before shows in the frame it is reached, with no pan.
TEST(StepPicturesScreenTest, ASceneEffectIsStagedAnimatedAndAStepAtTheSameAngleShowsAtOnce) {
  reading_test::ShotReadingWorld world({}, "QUORVEL_STEP_PICTURE_SHOTS");
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  AddSceneEffects(1, 1001);
  ASSERT_TRUE(world.EnterChapter(1, 1001));
  auto* bg = dynamic_cast<Quorvel::ScrollBgForm*>(world.Controller()->BgForm());
  ASSERT_NE(bg, nullptr);
  world.harness.RunFrames(4);
  platform::scene::SceneObject* effect = bg->EffectObject();
  ASSERT_NE(effect, nullptr) << "the scene's effect is staged";
  EXPECT_EQ(effect->parent(), bg->Picture() != nullptr ? &bg->Picture()->object() : nullptr) << "inside the picture";
  const auto& rect = effect->rect();
  EXPECT_EQ(rect.anchorMin.x, 0.0F);
  EXPECT_EQ(rect.anchorMin.y, 0.0F);
  EXPECT_EQ(rect.anchorMax.x, 1.0F);
  EXPECT_EQ(rect.anchorMax.y, 1.0F);
  EXPECT_EQ(rect.sizeDelta.x, 0.0F);
  EXPECT_EQ(rect.localScale.x, 1.0F);
  EXPECT_EQ(effect->getComponent<platform::scene::RawImage>(), nullptr) << "no still picture";
  const auto graphics = effect->getComponentsInChildren<platform::skeleton::SkeletonGraphic>(true);
  ASSERT_FALSE(graphics.empty()) << "an animated object";
  const auto renderers = effect->getComponentsInChildren<platform::scene::Renderer>();
  for (const platform::scene::Renderer* renderer : renderers)
    EXPECT_GE(renderer->sortingOrder, bg->GetDepth()) << "drawn at the background's depth";
  ASSERT_NE(world.Shot("scene_effect"), nullptr);

  // Steps at the same picture and angle as the one before show at once.
  int same = 0;
  Quorvel::ChatDataPtr previous = world.Controller()->CurChatData();
  for (int frame = 0; frame < 6000 && same < 3 && world.Controller() != nullptr && world.Controller()->IsStartGame(); ++frame) {
    if (frame % 20 == 0 && world.StepShown()) {
      if (Quorvel::ChooseListManager* choices = world.OpenChoices()) choices->OnChoose(0);
      else if (world.AwaitsAnswer()) world.Answer();
      else dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
    }
    ASSERT_TRUE(world.harness.Frame());
    const Quorvel::ChatDataPtr step = world.Controller() != nullptr ? world.Controller()->CurChatData() : nullptr;
    if (step == nullptr || step == previous) continue;
    const bool sameView = previous != nullptr && step->chat->SiteBgId == previous->chat->SiteBgId &&
                          step->chat->SiteAngleRole == previous->chat->SiteAngleRole && step->chat->SiteChange != 1 &&
                          !step->ChangeBg && world.FormAs<Quorvel::StoryStepForm>() != nullptr;
    if (sameView) {
      ++same;
      EXPECT_TRUE(world.StepShown()) << "step " << step->chat->Id() << " waits for a pan";
    }
    previous = step;
  }
  EXPECT_EQ(same, 3);
  EXPECT_NE(bg->EffectObject(), nullptr) << "the effect stays with its scene";
}

}  // namespace
