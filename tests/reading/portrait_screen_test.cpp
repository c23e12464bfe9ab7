// Portraits sized as a reader sees them: a whole body is the portrait's design width (standing
// for 740 units), and a role with a Scale of 20 is a fifth larger, growing up and sideways from
// its feet; a head frame keeps its design size.
#include "ShotReadingWorld.h"

#include "reading/DialogueScenesForm.h"
#include "reading/RoleAppearanceManager.h"

#include <gtest/gtest.h>

namespace {

class PortraitWorld : public reading_test::ShotReadingWorld {
 public:
  PortraitWorld() : ShotReadingWorld({}, "QUORVEL_PORTRAIT_SHOTS") {}
  // The portrait of the panel on screen now, from the dialogue form.
  Quorvel::RoleAppearanceManager* Portrait(const char* panel) {
    Quorvel::ChatFormBase* form = AnyForm();
    platform::scene::SceneObject* object = form != nullptr ? form->object().find(std::string(panel) + "/Portrait") : nullptr;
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
  ASSERT_NE(world.Shot("portrait_unscaled"), nullptr);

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

}  // namespace
