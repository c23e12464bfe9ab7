// Screenshots of reading steps, headless, each checked for what a reader must see: the scene
// panning half-way to the next step's angle, the fade that covers a change of scene, the lead and
// a co-star each in their own looks with the speech panel, a thought, and a choice list with a
// free option, a VIP price (badge and struck full price) and then the same option bought.
#include "ReadingWorld.h"

#include "player/BagComponent.h"
#include "ui/GoodsExtension.h"
#include "ui/FormWidgets.h"

#include "reading/RoleAppearanceManager.h"
#include "ui/TransitionForm.h"
#include "shell/BuiltinDataComponent.h"

#include "platform/render/Picture.h"
#include "platform/scene/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using reading_test::ReadingWorld;

struct Shot {
  platform::scene::TextureRef picture;
  std::uint32_t At(float fx, float fy) const {
    const int x = std::clamp(static_cast<int>(fx * static_cast<float>(picture->width)), 0, picture->width - 1);
    const int y = std::clamp(static_cast<int>(fy * static_cast<float>(picture->height)), 0, picture->height - 1);
    const std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture->width) + static_cast<std::size_t>(x)) * 4];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
  // Mean of the three channels over a band of the screen.
  double Brightness(float y0, float y1) const {
    double sum = 0;
    int n = 0;
    for (float fy = y0; fy < y1; fy += 0.01F)
      for (float fx = 0.02F; fx < 0.98F; fx += 0.01F, ++n) {
        const std::uint32_t c = At(fx, fy);
        sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
      }
    return n > 0 ? sum / (3.0 * n) : 0.0;
  }
  // Share of sample points in a band that differ from another shot.
  double Changed(const Shot& other, float y0, float y1, float x0 = 0.02F, float x1 = 0.98F) const {
    int changed = 0, n = 0;
    for (float fy = y0; fy < y1; fy += 0.01F)
      for (float fx = x0; fx < x1; fx += 0.01F, ++n) changed += At(fx, fy) != other.At(fx, fy) ? 1 : 0;
    return n > 0 ? static_cast<double>(changed) / n : 0.0;
  }
  // Dark letter pixels in a band (the speech box is light).
  int DarkIn(float y0, float y1) const {
    int dark = 0;
    for (float fy = y0; fy < y1; fy += 0.004F)
      for (float fx = 0.08F; fx < 0.92F; fx += 0.004F) {
        const std::uint32_t c = At(fx, fy);
        dark += (((c >> 16) & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90 && (c & 0xFF) < 120) ? 1 : 0;
      }
    return dark;
  }
};

Shot Last(ReadingWorld& world, const char* keepAs) {
  const auto file = world.harness.Reader().Display()->lastScreenshot();
  Shot shot{platform::render::loadPicture(file)};
  if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') {
    std::error_code ec;
    std::filesystem::copy_file(file, std::filesystem::path(keep) / keepAs, std::filesystem::copy_options::overwrite_existing, ec);
  }
  return shot;
}

// The step fully typed and settled.
Shot Settled(ReadingWorld& world, const char* keepAs) {
  world.harness.RunUntil([&] {
    Quorvel::StoryStepForm* step = world.Form();
    return world.StepShown() && (step == nullptr || !step->Typing());
  }, 600);
  world.harness.RunFrames(20);
  return Last(world, keepAs);
}

// The portrait of the step's panel: composed from at least ten layer files.
void ExpectPortrait(ReadingWorld& world, const Shot& shot, float x0, float x1) {
  auto* form = world.Form();
  const std::vector<Quorvel::RoleAppearanceManager*> portraits =
      form->LastShow()->getComponentsInChildren<Quorvel::RoleAppearanceManager>(true);
  ASSERT_EQ(portraits.size(), 1U);
  int layers = 0;
  for (const std::string& path : portraits[0]->LayerPaths()) layers += path.empty() ? 0 : 1;
  EXPECT_GE(layers, 10);
  EXPECT_TRUE(portraits[0]->Composed());
  std::set<std::uint32_t> colours;
  for (float fy = 0.38F; fy < 0.72F; fy += 0.01F)
    for (float fx = x0; fx < x1; fx += 0.01F) colours.insert(shot.At(fx, fy));
  EXPECT_GT(colours.size(), 12U) << "the layers' colours are in the portrait's rectangle";
}

startup_test::ReaderHarness::Settings ShotSettings(const startup_test::TempDir& shots) {
  startup_test::ReaderHarness::Settings settings;
  settings.ScreenshotDir = shots.path();
  settings.FrameSeconds = 0.1;
  return settings;
}

TEST(ReadingStepsScreenTest, APanHalfWayAndTheFadeOfASceneChange) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1002));
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10002);
  auto* bg = dynamic_cast<Quorvel::ScrollBgForm*>(world.Controller()->BgForm());
  ASSERT_NE(bg, nullptr);
  // The title card was tapped past while the new scene swept in: the sweep ends under the
  // narration, at its angle.
  ASSERT_TRUE(world.harness.RunUntil([&] { return !bg->Moving(); }, 600));
  EXPECT_NEAR(bg->CurrentX(), 0.0F, 1.0F);
  const Shot narration = Settled(world, "narration-left.png");

  // The next step looks at the scene's right edge: half-way there the picture has moved.
  ASSERT_GT(bg->CurrentCanMoveSize(), 50.0F) << "the scene is wider than the screen";
  dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
  const float far = -bg->CurrentCanMoveSize();
  ASSERT_TRUE(world.harness.RunUntil([&] { return bg->Moving() && bg->CurrentX() < far * 0.3F; }, 600));
  ASSERT_GT(bg->CurrentX(), far * 0.8F) << "caught half-way";
  world.harness.RunFrames(1);
  const Shot panning = Last(world, "pan-midway.png");
  EXPECT_GT(panning.Changed(narration, 0.1F, 0.35F), 0.2) << "the scene above the panels moved";
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.StepShown(); }, 600));
  EXPECT_FLOAT_EQ(bg->CurrentX(), far);

  // On to the change of scene: the overlay fades the old scene towards black.
  ASSERT_TRUE(world.TapOn());
  ASSERT_TRUE(world.TapOn());
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10006);
  const Shot before = Settled(world, "before-fade.png");
  Quorvel::TransitionForm* fade = Quorvel::GameEntry::BuiltinData()->TransitionFormTemplate();
  ASSERT_NE(fade, nullptr);
  dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
  const auto alpha = [&] {
    platform::scene::Image* cover = fade->bgImg.get(fade->object());
    return fade->object().activeSelf() && cover != nullptr ? cover->color.a : 0.0F;
  };
  ASSERT_TRUE(world.harness.RunUntil([&] { return alpha() > 0.3F && alpha() < 0.8F; }, 600));
  const Shot fading = Last(world, "fade.png");
  const double ratio = fading.Brightness(0.1F, 0.9F) / before.Brightness(0.1F, 0.9F);
  EXPECT_GT(ratio, 0.1) << "the scene still shows through";
  EXPECT_LT(ratio, 0.85) << "the overlay darkens it";
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10007 && world.StepShown(); }, 600));
  world.harness.RunUntil([&] { return !fade->object().activeSelf(); }, 100);
  const Shot after = Settled(world, "after-fade.png");
  EXPECT_GT(after.Brightness(0.1F, 0.9F), before.Brightness(0.1F, 0.9F) * 0.5) << "the new scene is uncovered";
  EXPECT_GT(after.Changed(before, 0.1F, 0.6F), 0.3) << "and it is another scene";
}

TEST(ReadingStepsScreenTest, TwoCharactersInTheirLooksAThoughtAndChoicePrices) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10005));
  ASSERT_EQ(world.CurrentChatId(), 10005);

  // The lead on the right, then the keeper (sad) on the left: each portrait in its own rectangle.
  const Shot lead = Settled(world, "lead.png");
  ASSERT_EQ(world.Form()->ShowType(), Quorvel::NormalChatShowType::Protagonist);
  ExpectPortrait(world, lead, 0.5F, 0.95F);
  EXPECT_GT(lead.DarkIn(0.73F, 0.88F), 40) << "the line is legible";
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10006);
  const Shot costar = Settled(world, "costar.png");
  ASSERT_EQ(world.Form()->ShowType(), Quorvel::NormalChatShowType::Costar);
  ExpectPortrait(world, costar, 0.05F, 0.5F);
  EXPECT_GT(costar.Changed(lead, 0.38F, 0.72F), 0.3) << "another character stands there";
  EXPECT_GT(costar.DarkIn(0.73F, 0.88F), 40);

  // A thought: the lead again, the thought mark on her panel, the text legible.
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10007);
  const Shot thought = Settled(world, "thought.png");
  platform::scene::SceneObject* mind = world.Form()->LastShow()->find("Mind");
  ASSERT_NE(mind, nullptr);
  EXPECT_TRUE(mind->activeInHierarchy());
  EXPECT_GT(thought.DarkIn(0.73F, 0.88F), 40);

  // The choice list: a VIP reader in a chapter sold at the VIP discount.
  Quorvel::GameEntry::BookData()->VipDiscount = true;
  Quorvel::GameEntry::Player()->PlayerData().SetVipInfo("2020-01-01T00:00:00+00:00", "2099-01-01T00:00:00+00:00", true);
  ASSERT_TRUE(world.ReadToChoice());
  ASSERT_EQ(world.CurrentChatId(), 10010);
  Quorvel::ChooseListManager& list = world.Form()->ChooseList();
  ASSERT_EQ(list.Selects().size(), 3U);
  world.harness.RunFrames(20);
  const Shot vip = Last(world, "choices-vip.png");
  EXPECT_EQ(list.ShownPrice(0).priceText, "");
  EXPECT_EQ(list.ShownPrice(2).priceText, "4");
  EXPECT_TRUE(list.ShownPrice(2).vipBadge);
  // Holding a pay-choice card: the unbought paid option costs "1" and shows the card, turned.
  Quorvel::BagComponent* bag = Quorvel::GameEntry::Bag();
  bag->AddBagItemByPropId(3, 1);
  ASSERT_TRUE(bag->GoodsTypeEnable(20002));
  list.ChangeState();
  EXPECT_EQ(list.ShownPrice(2).priceText, "1");
  EXPECT_TRUE(list.ShownPrice(2).cardIcon);
  EXPECT_FALSE(list.ShownPrice(2).vipBadge);
  platform::scene::SceneObject* priceIcon = list.Item(2)->object().find("Price/Icon");
  ASSERT_NE(priceIcon, nullptr);
  const std::string cardSprite = Quorvel::GoodsExtension::GetGoodsAssetFullPath(20002, Quorvel::GoodsIconType::Normal);
  ASSERT_FALSE(cardSprite.empty());
  EXPECT_TRUE(world.harness.RunUntil([&] { return Quorvel::FormWidgets::ImageOf(priceIcon)->GetSprite() == cardSprite; }, 100));
  EXPECT_FLOAT_EQ(priceIcon->rect().localRotation, -45.0F);
  world.harness.RunFrames(5);
  const Shot card = Last(world, "choices-card.png");
  EXPECT_GT(card.Changed(vip, 0.2F, 0.6F), 0.0) << "the card's icon and price are drawn";
  bag->ReduceBagItemByGoodsType(20002);
  // The same option bought: its full price and the bought mark, no badge.
  Proto::PurchaseSelect bought;
  bought.set_chapter_id(1001);
  bought.set_group_id(1);
  bought.set_select_id(3);
  Quorvel::GameEntry::BookData()->SetBookPurchaseSelectData({bought});
  list.ChangeState();
  world.harness.RunFrames(5);
  const Shot boughtShot = Last(world, "choices-bought.png");
  EXPECT_EQ(list.ShownPrice(2).priceText, "5");
  EXPECT_TRUE(list.ShownPrice(2).bought);
  EXPECT_FALSE(list.ShownPrice(2).vipBadge);
  EXPECT_GT(boughtShot.Changed(vip, 0.2F, 0.6F), 0.0) << "the priced button is drawn anew";
  EXPECT_EQ(boughtShot.Changed(vip, 0.9F, 0.99F), 0.0) << "nothing else moved";
}

}  // namespace

namespace {

// Behind the look choice the scene is out of focus ("_BlurType" 0), and the next ordinary step
// shows it sharp again (3).
TEST(ReadingStepsScreenTest, TheLookChoiceBlursTheSceneAndTheNextStepSharpensIt) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10011));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10011 && world.StepShown(); }, 600));
  auto* bg = dynamic_cast<Quorvel::ScrollBgForm*>(world.Controller()->BgForm());
  ASSERT_NE(bg, nullptr);
  ASSERT_NE(bg->BgMaterial(), nullptr);
  EXPECT_EQ(bg->BgMaterial()->floats.at(Quorvel::ScrollBgForm::BlurType), 0.0F);
  const platform::scene::TextureRef blurred = bg->Picture()->texture;
  ASSERT_TRUE(blurred != nullptr);
  // Neighbouring pixels of the blurred copy differ little: no hard edge is left.
  int edges = 0;
  for (int x = 1; x < blurred->width; ++x) {
    const std::size_t row = static_cast<std::size_t>(blurred->height / 2) * static_cast<std::size_t>(blurred->width);
    const int a = blurred->rgba[(row + static_cast<std::size_t>(x)) * 4];
    const int b = blurred->rgba[(row + static_cast<std::size_t>(x - 1)) * 4];
    edges += std::abs(a - b) > 60 ? 1 : 0;
  }
  EXPECT_EQ(edges, 0);
  Settled(world, "look-choice-blur.png");
  world.Answer();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10012 && world.StepShown(); }, 1200));
  EXPECT_EQ(bg->BgMaterial()->floats.at(Quorvel::ScrollBgForm::BlurType), 3.0F);
  ASSERT_TRUE(bg->Picture()->texture != nullptr);
  EXPECT_GT(bg->Picture()->texture->width, blurred->width) << "the sharp picture is back";
}

}  // namespace
