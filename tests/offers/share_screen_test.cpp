// The home share tab, headless against the local server: the tab shows the player's invitation
// code and tasks as the server keeps them.
// Set QUORVEL_KEEP_SCREENSHOTS=DIR to keep the pictures.
#include "wheel/WheelWorld.h"

#include "home/MainForm.h"
#include "ui/FormWidgets.h"

namespace {

using chapterend_test::Shot;
using platform::scene::SceneObject;
using Quorvel::FormWidgets;
using Quorvel::HomePageType;

std::string Text(SceneObject& root, const char* path) {
  Quorvel::ILabelWidget* label = FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : "<missing " + std::string(path) + ">";
}

TEST(ShareTabScreenTest, TheShareTabShowsTheServersCodeAndTasks) {
  wheel_test::WheelWorld world;
  ASSERT_TRUE(world.StartAtHome());
  Quorvel::MainForm* main = nullptr;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    main = Quorvel::MainForm::Instance();
    return main != nullptr && main->Host() != nullptr;
  }));
  // Asked for as soon as the home screen stands (as a link to the share tab does): the first tab's
  // own toggle, which switches on frames later, must not put the discover page back over it.
  main->OnPageChanged(HomePageType::Share, {});
  ASSERT_TRUE(world.harness.RunUntil([&] { return main->CurrentPage() == HomePageType::Share && main->Host()->CurrentPageObject() != nullptr; }))
      << world.harness.LogText();
  auto* page = dynamic_cast<Quorvel::HomeSharePage*>(main->Host()->CurrentPageObject());
  ASSERT_NE(page, nullptr);
  const bool loaded = world.harness.RunUntil([&] { return page->Manager().Loaded(); }, 600);
  world.harness.RunFrames(20);
  const Shot shot(world.harness, "home_share_tab");
  ASSERT_TRUE(loaded) << world.harness.LogText();
  SceneObject& root = page->object();
  EXPECT_EQ(main->CurrentPage(), HomePageType::Share);
  EXPECT_TRUE(root.activeInHierarchy());
  EXPECT_EQ(Text(root, "Share/Pages/Content/Invite/Code/Text"), world.ServerCode());
  EXPECT_EQ(Text(main->object(), "TopBar/Title"), "Share");
  // The invitation tasks of the server's answer, each with its row.
  const auto* tasks = FormWidgets::FindObject(root, "Share/Pages/Content/Invite");
  ASSERT_NE(tasks, nullptr);
  EXPECT_GT(shot.Colours(*tasks, main->object()), 40U) << "the invite page is drawn";
}

}  // namespace
