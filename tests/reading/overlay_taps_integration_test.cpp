// The in-reading overlay's taps in the assembled reader against the local server, through the
// reader's own input as a mouse or a finger gives them: the home arrow of the top bar leaves the
// story exactly like the back key (a tap on it is never taken as a tap on the story); taps while
// the scene changes or the new scene moves in are not reading taps, so no line passes unshown.
#include "ReadingWorld.h"

#include "reading/GameMenuForm.h"
#include "reading/RoleAppearanceManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "ui/TransitionForm.h"

#include "platform/input/EventSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>
#include <string>

namespace {

using reading_test::ReadingWorld;
using platform::scene::SceneObject;

bool IsUnder(const SceneObject* hit, const SceneObject& target) {
  for (const SceneObject* at = hit; at != nullptr; at = at->parent())
    if (at == &target) return true;
  return false;
}

void TapAt(ReadingWorld& world, platform::scene::Vec2 point) {
  platform::input::EventSystem* input = world.harness.Reader().Input();
  input->touchDown(0, point);
  world.harness.Frame();
  input->touchUp(0, point);
  world.harness.RunFrames(3);
}

TEST(OverlayTapsIntegrationTest, TheHomeArrowLeavesTheStoryWhetherTheBarJustCameOrCameBack) {
  struct Case {
    const char* what;
    double waitSeconds;  // before the tap; the bar slides away after 8 s and a tap in its band brings it back
  };
  for (const Case& c : {Case{"right after the chapter opens", 0.5}, Case{"after the bar slid away and came back", 10.0}}) {
    SCOPED_TRACE(c.what);
    ReadingWorld world;
    ASSERT_TRUE(world.StartAtHome());
    world.InstallBook(1);
    ASSERT_TRUE(world.EnterChapter(1, 1001));
    world.harness.RunFrames(static_cast<std::uint64_t>(c.waitSeconds * 60));
    Quorvel::GameMenuForm* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
    ASSERT_NE(menu, nullptr);
    SceneObject* home = menu->object().find("TopBar/HomeButton");
    ASSERT_NE(home, nullptr);
    platform::input::EventSystem* input = world.harness.Reader().Input();
    if (c.waitSeconds > 8.0) {
      // The bar is away: a tap in its band, in the middle of the screen, brings it back.
      const platform::scene::Rect bar = menu->object().find("TopBar")->rect().worldRect();
      TapAt(world, {bar.center().x, bar.yMax() - 60.0F});
      world.harness.RunFrames(60);
    }
    const int before = world.CurrentChatId();
    const platform::scene::Vec2 arrow = home->rect().worldRect().center();
    const SceneObject* hit = input->raycast(arrow);
    EXPECT_TRUE(IsUnder(hit, *home)) << "a tap on the arrow lands on " << (hit != nullptr ? hit->path() : "nothing");
    TapAt(world, arrow);
    EXPECT_TRUE(world.WaitForHome()) << "the arrow leaves the story";
    EXPECT_EQ(world.Controller(), nullptr);
    (void)before;
  }
}

// The top buttons slide away after 8 s and a tap in the bar's band brings them back: the title to
// y 5, the home, settings and message buttons to x 0, also in an overlay opened again after a
// chapter end had sent them away.
TEST(OverlayTapsIntegrationTest, TheTopButtonsComeBackToTheirPlaces) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  const auto at = [](Quorvel::GameMenuForm* menu, const char* path) {
    return menu->object().find(path)->rect().anchoredPosition;
  };
  const auto backInPlace = [&](Quorvel::GameMenuForm* menu) {
    EXPECT_FLOAT_EQ(at(menu, "TopBar/Title").y, 5.0F);
    for (const char* button : {"TopBar/HomeButton", "TopBar/SettingButton", "TopBar/MessageButton"})
      EXPECT_FLOAT_EQ(at(menu, button).x, 0.0F) << button;
    // Out, each button lies whole on the screen and takes its own tap.
    for (const char* button : {"TopBar/HomeButton", "TopBar/SettingButton", "TopBar/MessageButton"}) {
      SceneObject* object = menu->object().find(button);
      const platform::scene::Rect rect = object->rect().worldRect();
      const platform::scene::Rect screen = menu->object().rect().worldRect();
      EXPECT_GE(rect.x, screen.x) << button;
      EXPECT_LE(rect.x + rect.width, screen.x + screen.width) << button;
      EXPECT_TRUE(IsUnder(world.harness.Reader().Input()->raycast(rect.center()), *object)) << button;
    }
  };
  const auto tapBand = [&](Quorvel::GameMenuForm* menu) {
    const platform::scene::Rect bar = menu->object().find("TopBar")->rect().worldRect();
    TapAt(world, {bar.center().x, bar.yMax() - 60.0F});
    world.harness.RunFrames(60);
  };
  for (int reading = 0; reading < 2; ++reading) {
    SCOPED_TRACE(reading == 0 ? "first opening" : "opened again after a chapter end");
    ASSERT_TRUE(world.EnterChapter(1, 1001));
    Quorvel::GameMenuForm* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
    ASSERT_NE(menu, nullptr);
    world.harness.RunFrames(10 * 60);
    EXPECT_FALSE(menu->IsShowButtons());
    EXPECT_FLOAT_EQ(at(menu, "TopBar/Title").y, 150.0F);
    EXPECT_FLOAT_EQ(at(menu, "TopBar/HomeButton").x, -170.0F);
    EXPECT_FLOAT_EQ(at(menu, "TopBar/MessageButton").x, 170.0F);
    // Away, each button is off the screen.
    for (const char* button : {"TopBar/HomeButton", "TopBar/SettingButton", "TopBar/MessageButton"}) {
      const platform::scene::Rect rect = menu->object().find(button)->rect().worldRect();
      const platform::scene::Rect screen = menu->object().rect().worldRect();
      EXPECT_TRUE(rect.x + rect.width <= screen.x || rect.x >= screen.x + screen.width) << button;
    }
    tapBand(menu);
    ASSERT_TRUE(menu->IsShowButtons());
    backInPlace(menu);
    // The chapter end sends them away for good in this reading; the next reading opens the
    // overlay again.
    menu->ChapterEnd();
    world.harness.RunFrames(60);
    world.Controller()->GotoMenuPage();
    ASSERT_TRUE(world.WaitForHome());
  }
}

// On every step of the first chapter, whichever form shows it (the name entry and the look choice
// included), the arrow lies on top.
TEST(OverlayTapsIntegrationTest, TheHomeArrowIsOnTopOnEveryStepOfAChapter) {
  std::set<std::string> forms;
  for (const int entry : {0, 10011}) {  // from the start, and from the look choice on
    ReadingWorld world;
    ASSERT_TRUE(world.StartAtHome());
    world.InstallBook(1);
    ASSERT_TRUE(world.EnterChapter(1, 1001, entry));
    for (int step = 0; step < 12 && world.Controller() != nullptr && !world.AtChoice(); ++step) {
      Quorvel::GameMenuForm* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
      if (menu == nullptr) break;
      menu->ShowButtons();
      world.harness.RunFrames(40);
      if (world.Controller() == nullptr || world.AnyForm() == nullptr) break;
      const std::string form = world.AnyForm()->form() != nullptr ? world.AnyForm()->form()->uiFormAssetName() : "";
      forms.insert(form);
      SceneObject* home = menu->object().find("TopBar/HomeButton");
      const SceneObject* hit = world.harness.Reader().Input()->raycast(home->rect().worldRect().center());
      EXPECT_TRUE(IsUnder(hit, *home)) << "step " << world.CurrentChatId() << " (" << form << "): the arrow lies under "
                                       << (hit != nullptr ? hit->path() : "nothing");
      if (!world.TapOn()) break;
    }
  }
  for (const char* form : {"CreateNameForm", "AppearanceChoiceForm", "DialogueScenesForm"})
    EXPECT_EQ(forms.count(std::string("Assets/GameMain/UI/UIForms/") + form + ".layout"), 1U)
        << form << " not reached: " << ::testing::PrintToString(forms);
}

TEST(OverlayTapsIntegrationTest, TapsDuringASceneChangeLetNoLinePassUnshown) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  // 10013 "Forty steps later..." changes the scene; 10014 "The wind screamed..." follows in it.
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10012));
  std::map<int, int> shownFrames;
  std::vector<int> passed;
  for (int frame = 0; frame < 3000 && world.Controller() != nullptr; ++frame) {
    const int now = world.CurrentChatId();
    if (passed.empty() || passed.back() != now) passed.push_back(now);
    if (world.StepShown()) ++shownFrames[now];
    if (now >= 10015) break;
    // A reader tapping as fast as a finger goes, through the overlay's tap catcher.
    if (frame % 3 == 0 && world.Controller()->MenuForm() != nullptr) dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
    world.harness.Frame();
  }
  ASSERT_GE(world.CurrentChatId(), 10015) << ::testing::PrintToString(passed);
  for (const int line : {10013, 10014}) EXPECT_GE(shownFrames[line], 1) << line << " passed without being shown";
}

// The look choice previews each option's own look: "As she is" shows her own clothes, not the
// dress browsed before it.
TEST(OverlayTapsIntegrationTest, TheLookChoiceShowsEachOptionsOwnLook) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10011));
  auto* look = world.FormAs<Quorvel::AppearanceChoiceForm>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !look->LockChangeRole() && !look->IsInChangeRoleAni(); }, 600));
  ASSERT_NE(look->Portrait(), nullptr);
  const auto dress = look->Portrait()->LayerPaths();  // option 1: "Summer dress"
  look->OnRightClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return !look->IsInChangeRoleAni() && !look->LockChangeRole(); }, 600));
  const auto own = look->Portrait()->LayerPaths();  // option 2: "As she is"
  EXPECT_NE(own, dress) << "the second option previews the first one's look";
  look->OnRightClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return !look->IsInChangeRoleAni() && !look->LockChangeRole(); }, 600));
  EXPECT_EQ(look->Portrait()->LayerPaths(), dress) << "back on the dress, the dress shows again";
}

}  // namespace

namespace {

// The current step is readable this frame: it is on screen, its panel stands open at full
// strength with its text typed out, and no cover of a scene change lies over it.
bool Readable(ReadingWorld& world) {
  if (!world.StepShown()) return false;
  if (const Quorvel::BuiltinDataComponent* builtin = Quorvel::GameEntry::BuiltinData()) {
    const Quorvel::TransitionForm* cover = builtin->TransitionFormTemplate();
    if (cover != nullptr && cover->object().activeInHierarchy()) {
      const platform::scene::Image* black = cover->bgImg.get(const_cast<Quorvel::TransitionForm*>(cover)->object());
      if (black == nullptr || black->color.a > 0.01F) return false;
    }
  }
  Quorvel::StoryStepForm* step = world.Form();
  if (step == nullptr) return true;  // the single-screen forms show their step whole
  if (!step->PanelOpen() || step->Typing() || step->LastShow() == nullptr) return false;
  return platform::scene::CanvasGroup::effectiveAlpha(*step->LastShow()) > 0.99F;
}

// A window that paints slowly while a scene changes (a new picture to decode, a frame of a
// third of a second), and a reader who taps on every frame meanwhile. A tap is read at the start
// of the frame after the one it was made in, so it was made while the screen still showed what
// the frame before that painted: a line may pass only by a tap read at least two frames after
// the first frame that painted it readable.
TEST(OverlayTapsIntegrationTest, TapsOfASlowSceneChangeLetNoLinePassBeforeItWasPaintedReadable) {
  struct Case {
    double hitch;  // extra seconds of each frame
    int tapEvery;  // frames
  };
  for (const Case c : {Case{0.0, 4}, Case{0.3, 1}}) {
    SCOPED_TRACE(c.hitch);
    ReadingWorld world;
    ASSERT_TRUE(world.StartAtHome());
    world.InstallBook(1);
    // 10013 "Forty steps later..." changes the scene; 10014 "The wind screamed..." follows in it.
    ASSERT_TRUE(world.EnterChapter(1, 1001, 10012));
    world.harness.RunUntil([&] { return Readable(world); }, 600);
    const platform::scene::Vec2 middle{375.0F, 900.0F};
    platform::input::EventSystem* input = world.harness.Reader().Input();
    std::map<int, std::uint64_t> firstReadable;
    std::vector<std::string> early;
    int line = world.CurrentChatId();
    firstReadable[line] = 0;  // painted readable before the taps began
    for (std::uint64_t frame = 2; frame < 2000 && world.Controller() != nullptr && line < 10015; ++frame) {
      // A tap made during the last frame, read now.
      if (frame % static_cast<std::uint64_t>(c.tapEvery) == 0) {
        input->touchDown(0, middle);
        input->touchUp(0, middle);
      }
      if (c.hitch > 0.0) world.harness.Reader().Clock()->advanceSeconds(c.hitch);
      world.harness.Frame();
      const int now = world.CurrentChatId();
      if (now != line) {
        const auto seen = firstReadable.find(line);
        if (seen == firstReadable.end() || frame < seen->second + 2)
          early.push_back(std::to_string(line) + (seen == firstReadable.end() ? " never painted readable"
                                                                              : " passed " + std::to_string(frame - seen->second) + " frame(s) after"));
        line = now;
      }
      if (Readable(world) && firstReadable.count(now) == 0) firstReadable[now] = frame;
    }
    EXPECT_GE(line, 10015);
    EXPECT_TRUE(early.empty()) << ::testing::PrintToString(early);
  }
}

}  // namespace
