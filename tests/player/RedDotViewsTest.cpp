// The red-dot badges as a layout places them: each shows what its kinds say when it appears,
// follows every red-dot update, and stops listening when it goes.
#include "PlayerTestSupport.h"

#include "player/AchievementRedDot.h"
#include "player/RedDotItem.h"
#include "player/VipRedDot.h"

#include "platform/framework/Layout.h"
#include "platform/scene/Animator.h"
#include "platform/scene/ComponentTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;
using Quorvel::RedDotType;

// redDotRectTransform, mPoint and vipAnimator hold names of child objects; the tests look up the
// same children by path, so renaming one means changing both.
constexpr const char* kBadges = R"({"name": "Tab", "children": [
  {"name": "Messages", "components": [{"type": "RedDotItem", "properties":
     {"linkedRedDot": ["Message", "Bag"], "withLoopAnimation": true, "redDotRectTransform": "Dot"}}],
   "children": [{"name": "Dot", "components": [{"type": "Image"}]}]},
  {"name": "Achievement", "components": [{"type": "AchievementRedDot", "properties": {"mPoint": "Point"}}],
   "children": [{"name": "Point", "components": [{"type": "Image"}]}]},
  {"name": "Vip", "components": [{"type": "VipRedDot", "properties": {"vipAnimator": "Badge"}}],
   "children": [{"name": "Badge", "components": [{"type": "Animator", "properties":
     {"states": {"SetAnimation": "Pulse", "SetNormal": ""}}}],
     "children": [{"name": "Pulse", "components": [{"type": "Image"}]}]}]}]})";

// scene is declared after fx, so it is destroyed first, and badges still in it go while the
// red-dot component they listen to exists. tab points into scene and owns nothing.
class RedDotViewsTest : public ::testing::Test {
 protected:
  RedDotViewsTest() : fx(folder.path()) {
    // The layouts name component types as text, so the types must be registered before a layout is
    // parsed.
    platform::scene::registerSceneComponentTypes();
    Quorvel::RedDotItem::RegisterType();
    Quorvel::AchievementRedDot::RegisterType();
    Quorvel::VipRedDot::RegisterType();
  }
  // Answers a poll with these bits (Achievement 63, Message 62, Bag 59) and delivers the update.
  void poll(std::uint64_t point) {
    fx.redDots->RequestRedDot();
    auto reply = okReply<Proto::SCNoticeExists>();
    reply.set_point(point);
    FakeServer::answer(fx.server.redDot, true, &reply);
    // Without this dispatch the update stays queued and the badges keep their old look.
    fx.dispatch();
  }
  bool shown(const char* path) { return tab->find(path)->activeInHierarchy(); }

  TempFolder folder;
  PlayerFixture fx;
  platform::scene::Scene scene;
  platform::scene::SceneObject* tab = nullptr;
};

TEST_F(RedDotViewsTest, BadgesFollowTheirKindsFromTheStartAndOnEveryUpdate) {
  poll(1ULL << 59);  // the bag dot is on before the badges exist
  const platform::LayoutResult layout = platform::parseLayout(kBadges, "badges");
  ASSERT_NE(layout.root, nullptr) << layout.error;
  // The update for the bag bit was delivered before this copy existed, so a badge that waited for
  // events alone would stay hidden.
  tab = &layout.root->cloneInto(scene.root());

  EXPECT_TRUE(shown("Messages/Dot")) << "a linked kind that is already on shows at once";
  EXPECT_FALSE(shown("Achievement/Point"));
  EXPECT_FALSE(shown("Vip/Badge/Pulse"));
  EXPECT_EQ(tab->find("Vip/Badge")->getComponent<platform::scene::Animator>()->lastTrigger(), "SetNormal");

  poll(1ULL << 63);  // achievement only
  EXPECT_FALSE(shown("Messages/Dot"));
  EXPECT_TRUE(shown("Achievement/Point"));
  // Message alone lights the same badge that Bag lit before: one linked kind is enough.
  poll((1ULL << 62) | (1ULL << 63));
  EXPECT_TRUE(shown("Messages/Dot"));
  EXPECT_TRUE(shown("Achievement/Point"));
  poll(0);
  EXPECT_FALSE(shown("Messages/Dot"));
  EXPECT_FALSE(shown("Achievement/Point"));

  // The badge bobs between y 5 and -5 while it exists.
  fx.frames(24, 1.0 / 60.0);
  // 24 frames of 1/60 s make 0.4 s, spent while the dot is hidden by poll(0).
  const float y = tab->find("Messages/Dot")->rect().anchoredPosition.y;
  EXPECT_LT(y, 5.0F);
  EXPECT_GE(y, -5.0F);

  // Gone badges no longer listen.
  scene.root().destroyChild(*tab);
  tab = nullptr;
  // With all bits on, a badge still subscribed would react through a destroyed object; getting
  // past this call is the whole check.
  poll(~0ULL);
  SUCCEED();
}

TEST_F(RedDotViewsTest, ALayoutNamingAnUnknownKindIsRefused) {
  const platform::LayoutResult layout = platform::parseLayout(
      R"({"name": "Bad", "components": [{"type": "RedDotItem", "properties": {"linkedRedDot": ["Nothing"]}}]})", "bad");
  // One bad kind name fails the whole layout: no root comes back, and the error names the
  // component type.
  EXPECT_EQ(layout.root, nullptr);
  EXPECT_NE(layout.error.find("RedDotItem"), std::string::npos) << layout.error;
}

}  // namespace
