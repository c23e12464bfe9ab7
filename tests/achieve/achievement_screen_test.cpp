// What a reader sees of achievements: the completion toast sliding in over the reading screen,
// and the achievement list with a claimable group. The pictures are kept in
// $QUORVEL_ACHIEVE_SHOTS when it is set.
#include "AchieveWorld.h"

#include <set>

namespace achieve_test {
namespace {

// How many different colours a picture shows in a rectangle of screen pixels (y down).
std::size_t ColoursIn(const platform::scene::Texture& picture, int x0, int y0, int x1, int y1) {
  std::set<std::uint32_t> colours;
  for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
      colours.insert(static_cast<std::uint32_t>(picture.rgba[at]) << 16 |
                     static_cast<std::uint32_t>(picture.rgba[at + 1]) << 8 | picture.rgba[at + 2]);
    }
  return colours.size();
}

TEST(AchievementScreens, TheToastSlidesInOverTheReadingScreenAndTheListShowsTheClaimableGroup) {
  AchieveWorld world;
  ASSERT_TRUE(world.StartReading(1500));
  ASSERT_TRUE(world.ReadUntilToast());
  Quorvel::AchievedAchievementToastForm& toast = *AchieveWorld::Toast();
  SceneObject& bg = *toast.object().find("Panel/Bg");
  // At rest in the middle of its cycle: the background has come down to its place.
  ASSERT_TRUE(world.harness.RunUntil([&] { return bg.rect().anchoredPosition.y == 0.0F; }, 200));
  world.harness.RunFrames(4);
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(toast.object(), "Panel/Description")->GetText(),
            "Achievement unlocked: Half-hour hero");
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(toast.object(), "Panel/Level")->GetText(), "I");
  EXPECT_EQ(Quorvel::FormWidgets::FindImage(toast.object(), "Panel/Badge/Content/Icon")->GetSprite(),
            "Assets/GameMain/Sprites/Home/Achievement/AchievementIcon/achievement_11_1");
  ASSERT_NE(world.AnyForm(), nullptr) << "the reading screen stays under the toast";
  const auto picture = world.Shot("achievement_toast_over_reading");
  ASSERT_NE(picture, nullptr);
  const platform::scene::Rect badge = toast.object().find("Panel/Badge")->rect().worldRect();
  const float scale = static_cast<float>(picture->width) / 750.0F;
  const int bx = static_cast<int>(badge.x * scale), by = static_cast<int>((1624.0F - badge.yMax()) * scale);
  EXPECT_GT(ColoursIn(*picture, bx, by, bx + static_cast<int>(badge.width * scale), by + static_cast<int>(badge.height * scale)), 20U)
      << "the badge is drawn";

  // The toast leaves by itself and the form closes with the queue empty.
  ASSERT_TRUE(world.harness.RunUntil([] { return AchieveWorld::Toast() == nullptr; }, 200));

  world.Controller()->BackHome();
  ASSERT_TRUE(world.WaitForHome());
  ASSERT_TRUE(Quorvel::AchievementForm::OpenForm().has_value());
  ASSERT_TRUE(world.harness.RunUntil([] { return AchieveWorld::List() != nullptr && AchieveWorld::List()->Reply(); }));
  world.harness.RunFrames(8);
  const auto rows = AchieveWorld::List()->ShownRows();
  ASSERT_EQ(rows.size(), 12U);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->Data().group_id(), static_cast<int>(i) + 1) << "table order";
  Quorvel::AchievementGroupItem* hero = rows[10];
  EXPECT_TRUE(hero->object().find("RedPoint")->activeSelf());
  EXPECT_TRUE(hero->object().find("Reward")->activeSelf());
  EXPECT_EQ(hero->BadgeProgress(), 1.0F);
  EXPECT_FALSE(rows[0]->object().find("RedPoint")->activeSelf());
  EXPECT_EQ(Quorvel::FormWidgets::FindLabel(hero->object(), "Title")->GetText(), "Half-hour hero");
  // Scrolled down to the claimable group.
  AchieveWorld::List()->object().find("List/Content")->rect().anchoredPosition.y = 1150;
  world.harness.RunFrames(4);
  world.Shot("achievement_list");

  // The group detail of the claimable level.
  hero->OnItemClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return AchieveWorld::Detail() != nullptr && AchieveWorld::Detail()->Reply(); }));
  world.harness.RunFrames(8);
  // The claimable level celebrates: the confetti is in the air, drawn above the form.
  const Quorvel::AchievementGetRewardForm* detail = AchieveWorld::Detail();
  ASSERT_NE(detail->Celebration(), nullptr);
  EXPECT_TRUE(detail->Celebration()->isPlaying());
  EXPECT_GT(detail->Celebration()->particleCount(), 0);
  EXPECT_EQ(detail->CelebrationCount(), 1);
  world.Shot("achievement_group_detail");

  // A tap on another level of the strip selects it, and the strip's toggles keep one level on;
  // back on the claimable level, the celebration does not play again in this opening.
  const auto& levels = detail->Levels();
  ASSERT_GE(levels.size(), 2U);
  const int first = detail->CurrentIndex();
  const int other = first == 0 ? 1 : first - 1;
  const auto tapLevel = [&](int index) {
    SceneObject& level = levels[static_cast<std::size_t>(index)]->object();
    std::string landed;
    EXPECT_TRUE(world.harness.Tap(level.rect().worldRect().center(), &level, &landed)) << landed;
    world.harness.RunFrames(4);
  };
  tapLevel(other);
  EXPECT_EQ(detail->CurrentIndex(), other);
  EXPECT_TRUE(levels[static_cast<std::size_t>(other)]->IsOn());
  EXPECT_FALSE(levels[static_cast<std::size_t>(first)]->IsOn());
  tapLevel(first);
  EXPECT_EQ(detail->CurrentIndex(), first);
  EXPECT_FALSE(levels[static_cast<std::size_t>(other)]->IsOn());
  EXPECT_EQ(detail->CelebrationCount(), 1);
}

}  // namespace
}  // namespace achieve_test
