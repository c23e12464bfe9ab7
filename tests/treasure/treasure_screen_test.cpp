// The reading screen with its treasure icon, the reading treasure with a box being claimed, and
// the reward fly-in mid-flight, as the assembled reader draws them against the local server (set
// QUORVEL_TREASURE_SHOTS to a folder to keep the pictures).
#include "TreasureWorld.h"

#include "platform/input/EventSystem.h"

#include "platform/scene/Texture.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace treasure_test {
namespace {

// The share of pixels in a screen rectangle (top-left origin, phone units) that differ from its
// top-left pixel.
double Coverage(const platform::scene::TextureRef& picture, int x0, int y0, int x1, int y1) {
  if (picture == nullptr || picture->empty()) return 0.0;
  const double sx = picture->width / 750.0;
  const double sy = picture->height / 1624.0;
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture->width) + static_cast<std::size_t>(x)) * 4;
    return std::array<int, 3>{picture->rgba[i], picture->rgba[i + 1], picture->rgba[i + 2]};
  };
  const int px0 = static_cast<int>(x0 * sx), py0 = static_cast<int>(y0 * sy);
  const int px1 = std::min(picture->width, static_cast<int>(x1 * sx)), py1 = std::min(picture->height, static_cast<int>(y1 * sy));
  const std::array<int, 3> corner = at(px0, py0);
  int drawn = 0;
  int total = 0;
  for (int y = py0; y < py1; y += 2)
    for (int x = px0; x < px1; x += 2) {
      const std::array<int, 3> c = at(x, y);
      ++total;
      if (std::abs(c[0] - corner[0]) + std::abs(c[1] - corner[1]) + std::abs(c[2] - corner[2]) > 40) ++drawn;
    }
  return total > 0 ? static_cast<double>(drawn) / total : 0.0;
}

TEST(TreasureScreens, TheBoxIconTheClaimAndTheFlyIn) {
  TreasureWorld world;
  ASSERT_TRUE(world.StartReading(1, /*piggyBankSeen=*/true)) << world.harness.LogText().substr(0, 4000);
  ASSERT_TRUE(world.ReadToChoice());
  world.Choose(0);
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::Icons()->ReadTreasureHasReward(); }, 2000));
  ASSERT_TRUE(world.IconIn(TreasureWorld::Icons()->ReadTreasureItemRect()));
  // The reader taps the idle hint away; with its reward waiting the icon stays.
  world.DismissReadHint();
  world.harness.RunFrames(10);
  EXPECT_EQ(TreasureWorld::Icons()->ReadTreasureItemRect()->rect().anchoredPosition.x, 0.0F);
  // The box icon at the right edge, below the top bar (812 - 480 on a 1624 screen).
  // Its reward waits: the sparkles play round it.
  EXPECT_TRUE(TreasureWorld::Icons()->ReadTreasureItem()->ParticlesShown());
  const auto reading = world.Shot("reading_treasure_icon");
  ASSERT_NE(reading, nullptr);
  EXPECT_GT(Coverage(reading, 600, 250, 740, 420), 0.15) << "the box icon is not drawn";

  TreasureWorld::Icons()->ReadTreasureItem()->OnClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::Treasure() != nullptr; }));
  world.harness.RunFrames(20);
  const auto ladder = world.Shot("reading_treasure_form");
  ASSERT_NE(ladder, nullptr);
  SceneObject& form = TreasureWorld::Treasure()->object();
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(form, "Panel/Current")->GetText(), "2");
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(form, "Panel/Progress")->GetText(), "0/3");
  EXPECT_FALSE(Quorvel::FormWidgets::FindLabel(form, "Panel/Time")->GetText().empty());

  TreasureWorld::Treasure()->ActiveGroupItems()[0]->NormalItem()->OnRewardClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::Rewards() != nullptr; }));
  world.harness.RunFrames(20);
  const auto claim = world.Shot("reading_treasure_claim");
  ASSERT_NE(claim, nullptr);
  EXPECT_GT(Coverage(claim, 275, 640, 475, 980), 0.05) << "the pop-up's reward is not drawn";

  TreasureWorld::Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::FlyIn() != nullptr && TreasureWorld::FlyIn()->Flying(); }, 50));
  // Burst (0.3 s) and pause (0.2 s) done, the icons on their way.
  world.harness.RunFrames(14);
  Quorvel::RewardClaimAnimationForm* flyIn = TreasureWorld::FlyIn();
  ASSERT_NE(flyIn, nullptr);
  EXPECT_EQ(flyIn->FlyingIcons().size(), 5U) << "five diamonds fly";
  const platform::scene::Vec3 carrier = Quorvel::RewardClaimAnimationForm::WorldPosition(*flyIn->RewardContent());
  const platform::scene::Vec3 start = flyIn->FormData().StartPosition;
  const platform::scene::Vec3 end = flyIn->EndPosition();
  EXPECT_GT(carrier.y, start.y + 20.0F) << "the icons rise towards the top bar";
  EXPECT_LT(carrier.y, end.y - 20.0F) << "the icons have not arrived yet";
  const auto flight = world.Shot("reward_fly_in");
  ASSERT_NE(flight, nullptr);
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::FlyIn() == nullptr; }, 100));
  EXPECT_EQ(flyIn->PoolSize(), 4U) << "the extra icons wait in the pool for the next flight";

  // A goods bubble goes at the next press anywhere, here on the period's time.
  ASSERT_NE(TreasureWorld::Treasure(), nullptr);
  TreasureWorld::Treasure()->ShowTips(TreasureWorld::Treasure()->ActiveGroupItems()[1]->NormalItem(), 20004);
  world.harness.RunFrames(2);
  EXPECT_TRUE(TreasureWorld::Treasure()->TipsShown());
  platform::input::EventSystem* input = world.harness.Reader().Input();
  const platform::scene::Vec2 at = form.find("Panel/Time")->rect().worldRect().center();
  input->touchDown(0, at);
  world.harness.Frame();
  EXPECT_FALSE(TreasureWorld::Treasure()->TipsShown()) << "hidden by the press itself";
  input->touchUp(0, at);
  world.harness.RunFrames(3);
  EXPECT_FALSE(TreasureWorld::Treasure()->TipsShown());
}

TEST(TreasureScreens, ThePiggyBankIconAndForm) {
  TreasureWorld world;
  ASSERT_TRUE(world.StartReading(0));
  ASSERT_TRUE(world.ReadToChoice());
  ASSERT_TRUE(world.IconIn(TreasureWorld::Icons()->PiggyBankItemRect()));
  world.harness.RunFrames(10);
  const auto reading = world.Shot("reading_piggy_bank_icon");
  ASSERT_NE(reading, nullptr);
  EXPECT_GT(Coverage(reading, 600, 250, 740, 420), 0.15) << "the piggy-bank icon is not drawn";
  TreasureWorld::Icons()->PiggyBankItem()->OnClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::Piggy() != nullptr; }));
  world.harness.RunFrames(20);
  const auto form = world.Shot("piggy_bank_form");
  ASSERT_NE(form, nullptr);
  EXPECT_GT(Coverage(form, 225, 540, 525, 820), 0.1) << "the jar is not drawn";
}

}  // namespace
}  // namespace treasure_test

namespace treasure_test {
namespace {

// The fly-in's icons and targets by reward: one icon flies at once, up to five burst first;
// coins fly to their counter, goods to the bag; no reward id closes at once, no start opens
// nothing.
TEST(RewardFlyIn, IconCountsTargetsAndNothingForNoReward) {
  TreasureWorld world;
  ASSERT_TRUE(world.StartAtHome());
  SceneObject* start = Quorvel::MainForm::Instance()->object().find("TopBar/Title");
  ASSERT_NE(start, nullptr);
  const struct {
    int id, num;
    std::size_t icons;
    const char* target;
    int maxFrames;  // 0.05 s each
  } cases[] = {{1002, 1, 1, "DiamondPosition", 16},
               {1003, 3, 3, "TicketPosition", 26},
               {1001, 100, 5, "StarPosition", 26},
               {20004, 2, 2, "BagPosition", 26}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(Quorvel::RewardClaimAnimationForm::OpenForm(start, c.id, c.num).has_value());
    ASSERT_TRUE(world.harness.RunUntil([] { return TreasureWorld::FlyIn() != nullptr && TreasureWorld::FlyIn()->Flying(); }, 10));
    Quorvel::RewardClaimAnimationForm* flyIn = TreasureWorld::FlyIn();
    EXPECT_EQ(flyIn->FlyingIcons().size(), c.icons);
    const platform::scene::Vec3 target =
        Quorvel::RewardClaimAnimationForm::WorldPosition(*flyIn->object().find(c.target));
    EXPECT_FLOAT_EQ(flyIn->EndPosition().x, target.x);
    EXPECT_FLOAT_EQ(flyIn->EndPosition().y, target.y);
    int frames = 0;
    while (TreasureWorld::FlyIn() != nullptr && frames < 100) {
      world.harness.Frame();
      ++frames;
    }
    EXPECT_LE(frames, c.maxFrames) << "the flight takes 0.6 s, with a burst 1.1 s";
    EXPECT_EQ(TreasureWorld::FlyIn(), nullptr);
  }
  ASSERT_TRUE(Quorvel::RewardClaimAnimationForm::OpenForm(start, 0, 5).has_value());
  world.harness.RunFrames(2);
  EXPECT_EQ(TreasureWorld::FlyIn(), nullptr) << "no reward: closed at once";
  EXPECT_FALSE(Quorvel::RewardClaimAnimationForm::OpenForm(nullptr, 1002, 5).has_value());
}

}  // namespace
}  // namespace treasure_test
