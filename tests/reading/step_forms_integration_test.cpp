// The single-screen steps in the assembled reader against the local server: forced automatic
// reading goes through the name entry (the role keeps its name), the look chooser (the first free
// look) and the picture, title card and confirm steps without a stall, and each step is shown by
// its own form.
#include "ReadingWorld.h"

#include "story/ReadingEvents.h"
#include "story/StoryBackupManager.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using reading_test::ReadingWorld;

TEST(StepFormsIntegrationTest, ForcedAutomaticReadingPassesEveryStepForm) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10004));
  Quorvel::AutoReadGodModel::Instance().SetIsAutoReadGodModel(true);
  ASSERT_TRUE(world.harness.RunUntil([&] {
    if (world.StepShown()) world.Note();
    return world.CurrentChatId() >= 10014 || world.Controller() == nullptr;
  }, 20000, 120.0)) << "stuck at " << world.CurrentChatId();
  Quorvel::AutoReadGodModel::Instance().SetIsAutoReadGodModel(false);

  std::map<int, std::string> formOf(world.shown.begin(), world.shown.end());
  const std::string base = "Assets/GameMain/UI/UIForms/";
  EXPECT_EQ(formOf[10004], base + "CreateNameForm.layout");
  EXPECT_EQ(formOf[10008], base + "HintDialogForm.layout");
  EXPECT_EQ(formOf[10009], base + "DisplayDialogueForm.layout");
  EXPECT_EQ(formOf[10011], base + "AppearanceChoiceForm.layout");
  EXPECT_EQ(formOf[10012], base + "AppearanceConfirmForm.layout");
  // The name entry kept the role's name; the look chooser took the first free look.
  EXPECT_EQ(world.Controller()->CurChatData()->StoryId, 1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return Quorvel::StoryBackupManager::Get(1)->FindRoleName(11001).has_value(); }, 3000));
  EXPECT_EQ(*Quorvel::StoryBackupManager::Get(1)->FindRoleName(11001), "Ada");
  const auto look = Quorvel::StoryBackupManager::Get(1)->FindSelectData(1001, 2);
  ASSERT_TRUE(look.has_value());
  EXPECT_EQ(look->SelectId, 4);
}

}  // namespace
