// Portraits sized as a reader sees them: a whole body is the portrait's design width (standing
// for 740 units), and a role with a Scale of 20 is a fifth larger, growing up and sideways from
// its feet; a head frame keeps its design size.
#include "ShotReadingWorld.h"

#include "reading/DialogueScenesForm.h"
#include "reading/ReadHintForm.h"
#include "reading/RoleAppearanceManager.h"
#include "assets/SingleAssetLoaderComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/UIExtension.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PortraitWorld : public reading_test::ShotReadingWorld {
 public:
  PortraitWorld() : ShotReadingWorld({}, "QUORVEL_PORTRAIT_SHOTS") {}
  // The portrait of the panel on screen now, from the dialogue form.
  Quorvel::RoleAppearanceManager* Portrait(const char* panel) {
    Quorvel::ChatFormBase* form = AnyForm();
    platform::scene::SceneObject* object = form != nullptr ? form->object().find(std::string(panel) + "/Stage/Portrait") : nullptr;
    return object != nullptr ? object->getComponent<Quorvel::RoleAppearanceManager>() : nullptr;
  }
  bool ReadTo(int chatId) {
    for (int i = 0; i < 20 && CurrentChatId() != chatId; ++i) {
      if (!TapOn()) return false;
    }
    harness.RunFrames(40);
    return CurrentChatId() == chatId;
  }
};

TEST(PortraitScreenTest, AScaledRoleIsAFifthWiderThanAnUnscaledOne) {
  PortraitWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10005));
  ASSERT_TRUE(world.ReadTo(10005));
  // Ada (no Scale): the design's 480 wide, 800 high for her 3:5 picture.
  Quorvel::RoleAppearanceManager* ada = world.Portrait("Protagonist");
  ASSERT_NE(ada, nullptr);
  ASSERT_TRUE(ada->Composed() != nullptr);
  EXPECT_FLOAT_EQ(ada->object().rect().sizeDelta.x, 480.0F);
  EXPECT_FLOAT_EQ(ada->object().rect().sizeDelta.y, 800.0F);
  world.harness.RunFrames(60);  // the line is typed out
  const auto withRole = world.Shot("portrait_unscaled");
  ASSERT_NE(withRole, nullptr);

  // The speech box lies over her: from the box's top edge down nothing of her shows, neither
  // through the box nor beside it (her legs would stand in the margins of the screen).
  ada->object().setActive(false);
  world.harness.RunFrames(1);
  const auto withoutRole = world.Shot("portrait_hidden");
  ada->object().setActive(true);
  world.harness.RunFrames(1);
  ASSERT_NE(withoutRole, nullptr);
  ASSERT_EQ(withRole->width, withoutRole->width);
  ASSERT_EQ(withRole->height, withoutRole->height);
  const platform::scene::SceneObject* box = world.AnyForm()->object().find("Protagonist/Box");
  ASSERT_NE(box, nullptr);
  const float boxTop = box->rect().worldRect().yMax();
  int changedBelow = 0, changedAbove = 0;
  for (int y = 0; y < withRole->height; ++y)
    for (int x = 0; x < withRole->width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(withRole->height - 1 - y) * withRole->width + x) * 4;
      const bool changed = std::memcmp(&withRole->rgba[at], &withoutRole->rgba[at], 4) != 0;
      if (!changed) continue;
      if (static_cast<float>(y) < boxTop - 1.0F) ++changedBelow;
      else ++changedAbove;
    }
  EXPECT_EQ(changedBelow, 0) << "the portrait shows below the top of the speech box";
  EXPECT_GT(changedAbove, 10000) << "the portrait is drawn above the box";

  // Old Tom (Scale 20): 576 by 960, still standing where his panel puts him.
  ASSERT_TRUE(world.ReadTo(10006));
  Quorvel::RoleAppearanceManager* tom = world.Portrait("Costar");
  ASSERT_NE(tom, nullptr);
  EXPECT_NEAR(tom->object().rect().sizeDelta.x, 576.0F, 0.01F);
  EXPECT_NEAR(tom->object().rect().sizeDelta.y, 960.0F, 0.01F);
  EXPECT_FLOAT_EQ(tom->object().rect().anchoredPosition.x, -150.0F) << "no sideways offset for this role";
  ASSERT_NE(world.Shot("portrait_scaled"), nullptr);

  // Mirrored, a portrait faces forward again once it is shown anew (this is no test book).
  tom->SetRoleFaceToward();
  EXPECT_LT(tom->object().rect().localScale.x, 0.0F);
  tom->object().setActive(false);
  tom->object().setActive(true);
  EXPECT_GT(tom->object().rect().localScale.x, 0.0F);
}

// Reading book after book holds no more memory: a portrait keeps none of the layer pictures
// once its chapter has let them go, yet still shows its picture and draws the same one again
// from the files; a composed picture that no portrait shows any more is not kept.
TEST(PortraitScreenTest, APortraitKeepsNoPictureOfAClosedChapterNorOneItNoLongerShows) {
  PortraitWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10005));
  ASSERT_TRUE(world.ReadTo(10005));
  Quorvel::RoleAppearanceManager* ada = world.Portrait("Protagonist");
  ASSERT_NE(ada, nullptr);
  const Quorvel::DRRole* row = Quorvel::GameEntry::BookData()->GetRoleDataById(ada->RoleId());
  ASSERT_NE(row, nullptr);
  const std::string face = Quorvel::RoleInfo(row).GetAppearanceData(Quorvel::RoleInfo::Face).value_or("");
  // Drawn without the face and with it again: the picture she shows from then on. Layers the
  // loader no longer holds come a frame later.
  const auto redraw = [&] {
    ada->ChangeRoleData(Quorvel::AppearanceType::Face, "null");
    world.harness.RunFrames(2);
    const platform::scene::TextureRef faceless = ada->Composed();
    ada->ChangeRoleData(Quorvel::AppearanceType::Face, face);
    world.harness.RunFrames(2);
    return faceless != nullptr && ada->Composed() != nullptr && ada->Composed()->rgba != faceless->rgba;
  };
  ASSERT_TRUE(redraw()) << "the face shows";
  std::weak_ptr<const platform::scene::Texture> composed = ada->Composed();
  const std::vector<std::uint8_t> pixels = composed.lock()->rgba;
  Quorvel::SingleAssetLoaderComponent* loader = Quorvel::GameEntry::SingleAssetLoader();
  std::vector<std::weak_ptr<const platform::scene::Texture>> layers;
  for (const std::string& path : ada->LayerPaths()) {
    std::shared_ptr<Quorvel::SingleAssetData> held;
    if (!path.empty() && loader->TryGetBundle(Quorvel::SingleAssetLoaderComponent::BundleKeyOf(path), held) && held->Asset)
      layers.push_back(held->Asset->texture);
  }
  ASSERT_GE(layers.size(), 2U);

  // The chapter's pictures are let go (as when it is left, its forms kept for the next).
  loader->ClearByType(Quorvel::Constant::ChapterChatSpriteCacheKey);
  for (std::size_t i = 0; i < layers.size(); ++i) EXPECT_TRUE(layers[i].expired()) << "layer " << i << " is still held";
  EXPECT_EQ(ada->Composed(), composed.lock()) << "the portrait still shows its picture";

  // Drawn again, from the files loaded anew: the same picture; the one before is let go.
  ASSERT_TRUE(redraw());
  EXPECT_TRUE(composed.expired()) << "a picture no portrait shows is kept";
  EXPECT_EQ(ada->Composed()->rgba, pixels) << "the same picture from the files read again";

  std::weak_ptr<const platform::scene::Texture> last = ada->Composed();
  ada->Hide();
  EXPECT_TRUE(last.expired()) << "a hidden portrait's picture is kept";
}

}  // namespace

namespace {

// The idle read hint of a reader who stopped on a line: after 15 s it lies over the characters
// with its whole text, a tap takes it away completely and does not pass the line, and the next
// tap reads on.
TEST(PortraitScreenTest, TheIdleHintLiesOverTheCharactersWholeAndGoesAwayCompletely) {
  PortraitWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10005));
  ASSERT_TRUE(world.ReadTo(10006));
  world.harness.RunFrames(16 * 60);
  ASSERT_TRUE(Quorvel::ReadHintForm::IsShowReadHint);
  auto* hint = dynamic_cast<Quorvel::ReadHintForm*>(
      Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::ReadHintForm));
  ASSERT_NE(hint, nullptr);
  platform::scene::SceneObject* panel = hint->object().find("Panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->activeInHierarchy());
  auto* text = panel->find("Text")->getComponent<platform::scene::Text>();
  EXPECT_EQ(text->layout().lines.size(), 1U);
  EXPECT_LE(text->preferredWidth(), text->object().rect().rect().width) << "the hint's words fit its pill";
  // Over the characters: the hint's canvas sorts above the speech panels'.
  const auto* hintCanvas = hint->object().getComponent<platform::scene::Canvas>();
  const auto* panelsCanvas = world.AnyForm()->object().getComponent<platform::scene::Canvas>();
  ASSERT_NE(hintCanvas, nullptr);
  ASSERT_NE(panelsCanvas, nullptr);
  EXPECT_GT(hintCanvas->sortingOrder, panelsCanvas->sortingOrder) << "the hint lies behind the characters";
  ASSERT_NE(world.Shot("idle_hint"), nullptr);

  // A finger on the middle of the screen, through the reader's own input.
  const int line = world.CurrentChatId();
  const platform::scene::Vec2 middle = hint->object().rect().worldRect().center();
  world.harness.Reader().Input()->touchDown(0, middle);
  world.harness.Frame();
  world.harness.Reader().Input()->touchUp(0, middle);
  world.harness.RunFrames(60);
  EXPECT_EQ(world.CurrentChatId(), line) << "the tap only takes the hint away";
  EXPECT_FALSE(Quorvel::ReadHintForm::IsShowReadHint);
  EXPECT_FALSE(panel->activeInHierarchy()) << "no stale hint stays behind";
  ASSERT_NE(world.Shot("idle_hint_gone"), nullptr);
  ASSERT_TRUE(world.TapOn());
  EXPECT_NE(world.CurrentChatId(), line);
}

}  // namespace
