// A newcomer's first hour in a real SDL2 window on a virtual X server, against the local server,
// driven only through the window (clicks, keys and typed letters): the outside provider's sign-in
// page takes the password typed into it, signs in or says why not, and can always be left with
// Cancel or the back key. Each step's window is saved as a PNG into $QUORVEL_KEEP_SCREENSHOTS
// when that is set.
#include "ReaderHarness.h"
#include "VirtualDisplay.h"
#include "WindowDriving.h"
#include "reading/ReadingWorld.h"

#include "account/LoginUIForm.h"
#include "reading/AppearanceChoiceForm.h"
#include "reading/ChooseListManager.h"
#include "reading/GameMenuForm.h"
#include "reading/StepForms.h"
#include "ui/TextUtility.h"
#include "account/ProviderSignInForm.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"

#include "platform/input/EventSystem.h"

#include "platform/widgets/InputField.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// (This program's window_screen_test.cpp quiets the sound and the leak check for every window
// test of it.)

namespace {

using reading_test::ReadingWorld;
using Quorvel::GameEntry;
using Quorvel::UIFormId;
using platform::scene::SceneObject;

class WindowReader {
 public:
  WindowReader() : world(Settings()) {}

  static startup_test::ReaderHarness::Settings Settings() {
    startup_test::ReaderHarness::Settings settings;
    settings.Headless = false;
    settings.FrameSeconds = 0.05;
    settings.AnswerProviderSignIn = false;  // the page is answered through the window
    return settings;
  }

  void Frame() { world.harness.RunFrames(1); }
  // A click on the middle of an object, where the window shows it.
  bool Click(const SceneObject& target) {
    return window_test::ClickScreen(world.harness.Reader().Display()->screenSize(), target.rect().worldRect().center(),
                                    [this] { Frame(); });
  }
  bool Click(Quorvel::GuiForm& form, const char* path) {
    const SceneObject* target = form.object().find(path);
    return target != nullptr && Click(*target);
  }
  bool Escape() { return window_test::PressKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, [this] { Frame(); }); }
  void Type(const std::string& text) {
    window_test::TypeIntoWindow(text);
    world.harness.RunFrames(3);
  }
  void Shot(const char* name) {
    world.harness.RunFrames(2);
    if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0')
      window_test::CaptureWindow().savePng((std::filesystem::path(keep) / name).string());
  }
  std::string ToastText() {
    auto* toast = dynamic_cast<Quorvel::ToastUIForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ToastUIForm));
    if (toast == nullptr || toast->IsClosed()) return {};
    const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(toast->object(), "Bg/Text");
    return label != nullptr ? label->GetText() : std::string();
  }
  static Quorvel::ProviderSignInForm* Page() {
    Quorvel::ProviderSignInForm* page = Quorvel::ProviderSignInForm::Current();
    return page != nullptr && !page->IsClosed() ? page : nullptr;
  }
  static platform::widgets::InputField* Field(Quorvel::GuiForm& form, const char* path) {
    SceneObject* object = form.object().find(path);
    return object != nullptr ? object->getComponent<platform::widgets::InputField>() : nullptr;
  }
  // The sign-in form, then its Google button, clicked: the provider's page comes up.
  Quorvel::ProviderSignInForm* OpenProviderPage() {
    Quorvel::LoginUIForm::OpenForm();
    Quorvel::LoginUIForm* login = nullptr;
    if (!world.harness.RunUntil([&] {
          login = dynamic_cast<Quorvel::LoginUIForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), UIFormId::LoginUIForm));
          return login != nullptr && !login->IsClosed();
        }, 400))
      return nullptr;
    world.harness.RunFrames(20);
    if (!Click(*login, "Panel/Google")) return nullptr;
    if (!world.harness.RunUntil([] { return Page() != nullptr; }, 400)) return nullptr;
    world.harness.RunFrames(20);
    return Page();
  }

  ReadingWorld world;
};

TEST(FirstHourWindow, TheProvidersPageTakesThePasswordSignsInOrSaysWhyAndCanAlwaysBeLeft) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  WindowReader reader;
  startup_test::ReaderHarness& harness = reader.world.harness;
  ASSERT_TRUE(reader.world.StartAtHome()) << harness.LogText();
  ASSERT_FALSE(harness.Reader().Display()->headless());

  // Cancel leaves the page, and so does the back key; each says the sign-in did not happen and
  // takes the busy overlay with it.
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "the back key" : "Cancel");
    Quorvel::ProviderSignInForm* page = reader.OpenProviderPage();
    ASSERT_NE(page, nullptr) << harness.LogText();
    // The busy overlay comes up again while the page shows (its layout loaded late, or a request
    // of the reader's own): it goes under the page, whose fields and buttons stay the person's.
    Quorvel::LoadingPauseForm::ForceCloseForm();
    harness.RunFrames(10);
    Quorvel::LoadingPauseForm::OpenForm();
    harness.RunFrames(20);
    const SceneObject* cancel = page->object().find("Panel/Cancel");
    const SceneObject* hit = harness.Reader().Input()->raycast(cancel->rect().worldRect().center());
    EXPECT_TRUE(hit != nullptr && (hit == cancel || hit->path().find("ProviderSignInForm") != std::string::npos))
        << "a click on Cancel lands on " << (hit != nullptr ? hit->path() : "nothing");
    reader.Shot(byKey ? "sign_in_page_2.png" : "sign_in_page_1.png");
    if (byKey) ASSERT_TRUE(reader.Escape());
    else ASSERT_TRUE(reader.Click(*page, "Panel/Cancel"));
    std::string toast;
    EXPECT_TRUE(harness.RunUntil([&] { return WindowReader::Page() == nullptr && !(toast = reader.ToastText()).empty(); }, 200))
        << "the page is still open: " << (WindowReader::Page() != nullptr);
    // The provider's page was left without signing in: the sign-in did not happen.
    EXPECT_EQ(toast, "Sign-in failed. Please try again.");
    EXPECT_TRUE(harness.RunUntil([] { return Quorvel::LoadingPauseForm::NeedOpenForm(); }, 100)) << "the busy overlay stays";
    harness.RunFrames(60);
  }

  // The password is typed into its field through the window; Sign in without one says so.
  const int sessions = harness.Reader().SessionCount();
  Quorvel::ProviderSignInForm* page = reader.OpenProviderPage();
  ASSERT_NE(page, nullptr);
  platform::widgets::InputField* account = WindowReader::Field(*page, "Panel/Account");
  platform::widgets::InputField* password = WindowReader::Field(*page, "Panel/Password");
  ASSERT_NE(account, nullptr);
  ASSERT_NE(password, nullptr);
  ASSERT_TRUE(reader.Click(*page, "Panel/SignIn"));
  EXPECT_EQ(page->ErrorText(), "Enter your password.");
  ASSERT_TRUE(reader.Click(*page, "Panel/Password"));
  reader.Type("reader-secret");
  EXPECT_EQ(password->text(), "reader-secret") << "the password field takes what is typed";
  EXPECT_EQ(page->ErrorText(), "") << "the message goes once the password is typed";
  reader.Shot("sign_in_page_typed.png");
  ASSERT_TRUE(reader.Click(*page, "Panel/SignIn"));
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Reader().SessionCount() > sessions; }, 600)) << harness.LogText();
  std::string toast;
  ASSERT_TRUE(harness.RunUntil([&] { return !(toast = reader.ToastText()).empty(); }, 3000)) << harness.LogText();
  EXPECT_EQ(toast, "Signed in");
  reader.Shot("signed_in.png");
}

}  // namespace

namespace {

bool IsUnder(const SceneObject* hit, const SceneObject& target) {
  for (const SceneObject* at = hit; at != nullptr; at = at->parent())
    if (at == &target) return true;
  return false;
}

// While a choice waits, the back arrow of the top bar still leaves the story, clicked in the
// window; once the bar has slid away, a click where the arrow stood is the story's tap catcher's.
TEST(FirstHourWindow, TheStorysBackArrowLeavesWhileAChoiceWaitsAndItsPlaceIsTheStorysOnceItSlidAway) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  for (const bool slidAway : {false, true}) {
    SCOPED_TRACE(slidAway ? "after the bar slid away" : "while the bar shows");
    WindowReader reader;
    ReadingWorld& world = reader.world;
    ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
    world.InstallBook(1);
    // 10010 "Which coat do I take up the tower?" asks at once.
    ASSERT_TRUE(world.EnterChapter(1, 1001, 10010));
    ASSERT_TRUE(world.harness.RunUntil([&] { return world.AtChoice(); }, 600)) << "at " << world.CurrentChatId();
    Quorvel::GameMenuForm* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
    ASSERT_NE(menu, nullptr);
    SceneObject* home = menu->object().find("TopBar/HomeButton");
    ASSERT_NE(home, nullptr);
    const platform::scene::Vec2 arrow = home->rect().worldRect().center();
    if (slidAway) world.harness.RunFrames(static_cast<std::uint64_t>(10.0 / WindowReader::Settings().FrameSeconds));
    else world.harness.RunFrames(10);
    reader.Shot(slidAway ? "choice_bar_away.png" : "choice_bar_shown.png");
    const SceneObject* hit = world.harness.Reader().Input()->raycast(arrow);
    if (!slidAway) {
      EXPECT_TRUE(IsUnder(hit, *home)) << "a click on the arrow lands on " << (hit != nullptr ? hit->path() : "nothing");
      ASSERT_TRUE(window_test::ClickScreen(world.harness.Reader().Display()->screenSize(), arrow, [&] { reader.Frame(); }));
      EXPECT_TRUE(world.WaitForHome()) << "the arrow leaves the story, choice or not";
      continue;
    }
    SceneObject* catcher = menu->object().find("TapArea");
    ASSERT_NE(catcher, nullptr);
    EXPECT_FALSE(IsUnder(hit, *home)) << "the arrow slid away";
    EXPECT_TRUE(hit == nullptr || !IsUnder(hit, menu->object()) || IsUnder(hit, *catcher))
        << "a click where the arrow stood lands on " << (hit != nullptr ? hit->path() : "nothing");
    ASSERT_TRUE(window_test::ClickScreen(world.harness.Reader().Display()->screenSize(), arrow, [&] { reader.Frame(); }));
    world.harness.RunFrames(40);
    EXPECT_NE(world.Controller(), nullptr) << "a click where the arrow stood does not leave the story";
    EXPECT_TRUE(world.AtChoice()) << "the choice still waits";
  }
}

}  // namespace

namespace {

// The author's introduction: the author's whole name on one line, right under the introduction.
TEST(FirstHourScreen, TheAuthorsLineIsWholeAndStandsRightUnderTheIntroduction) {
  startup_test::ReaderHarness::Settings settings;
  if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') settings.ScreenshotDir = keep;
  ReadingWorld world(settings);
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.InstallBook(1);
  // 10002: "Written for stormy nights, for everyone who keeps a light on.#Maren Ilsted"
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10002));
  auto* form = world.FormAs<Quorvel::AuthorIntroductionForm>();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(world.harness.RunUntil([&] { return form->CheckEnd(); }, 600));
  world.harness.RunFrames(10);
  const SceneObject* content = form->object().find("Panel/Content");
  const SceneObject* author = form->object().find("Panel/Author");
  ASSERT_NE(content, nullptr);
  ASSERT_NE(author, nullptr);
  const auto* name = author->getComponent<platform::scene::Text>();
  const auto* intro = content->getComponent<platform::scene::Text>();
  ASSERT_NE(name, nullptr);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(name->text(), "Maren Ilsted");
  // One line: the name's height is one line's, whatever width it is given.
  const platform::scene::Rect box = author->rect().worldRect();
  const float oneLine = Quorvel::TextUtility::GetPreferredSize(*name, "Maren", 400.0F, 400.0F).y;
  EXPECT_LE(Quorvel::TextUtility::GetPreferredSize(*name, name->text(), box.width, 400.0F).y, oneLine + 1.0F)
      << "the name breaks in a box " << box.width << " wide";
  // Right under the introduction's last line.
  const platform::scene::Rect text = content->rect().worldRect();
  const float textBottom = text.yMax() - Quorvel::TextUtility::GetPreferredSize(*intro, form->Introduction(), text.width, text.height).y;
  EXPECT_LT(box.yMax(), textBottom) << "the name stands under the introduction";
  EXPECT_GT(box.yMax(), textBottom - 80.0F) << "the name stands right under the introduction, not " << textBottom - box.yMax()
                                            << " units below it";
}

}  // namespace

namespace {

// A person in a real window, pausing between taps as a reader does: frames as the reader's own
// loop runs them (a still screen waits for input between frames), a pause of some seconds, and a
// click.
class PausingReader {
 public:
  explicit PausingReader(WindowReader& reader) : harness(reader.world.harness) {}
  double Frame() {
    const std::chrono::milliseconds idle = harness.Reader().IdleWait();
    const double step = WindowReader::Settings().FrameSeconds;
    if (idle.count() > 0 && idle.count() / 1000.0 > step) harness.Reader().Clock()->advanceSeconds(idle.count() / 1000.0 - step);
    harness.Frame();
    return idle.count() > 0 ? std::max(step, idle.count() / 1000.0) : step;
  }
  void Seconds(double s) {
    for (double passed = 0.0; passed < s;) passed += Frame();
  }
  bool ClickAt(platform::scene::Vec2 at) {
    return window_test::ClickScreen(harness.Reader().Display()->screenSize(), at, [&] { Frame(); });
  }
  bool Click(const SceneObject* target) { return target != nullptr && ClickAt(target->rect().worldRect().center()); }
  platform::scene::Vec2 Middle() { return harness.Reader().Display()->screenSize() * 0.5F; }

 private:
  startup_test::ReaderHarness& harness;
};

// A person's taps, each a few seconds after the last, on every control of the story: each acts
// at once, whether the top bar still shows or has just slid away.
TEST(FirstHourWindow, EachControlActsOnTheFirstTapAFewSecondsAfterTheLast) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  WindowReader reader;
  ReadingWorld& world = reader.world;
  startup_test::ReaderHarness& harness = world.harness;
  ASSERT_TRUE(world.StartAtHome()) << harness.LogText();
  world.InstallBook(1);
  PausingReader person(reader);
  const auto seconds = [&](double s) { person.Seconds(s); };
  const auto clickAt = [&](platform::scene::Vec2 at) { return person.ClickAt(at); };
  const platform::scene::Vec2 middle = person.Middle();
  // The chapter's title card: the first tap on it goes on to the author's words, also while the
  // new scene still sweeps in behind it.
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10001));
  ASSERT_TRUE(harness.RunUntil([&] { return world.ReadyForTap(); }, 600));
  seconds(3.0);
  reader.Shot("taps_title_card.png");
  ASSERT_TRUE(clickAt(middle));
  EXPECT_TRUE(harness.RunUntil([&] { return world.CurrentChatId() == 10002; }, 60)) << "the first tap on the title card reads on";
  // On to the brass key on the stair, then the coat choice.
  for (int step = 0; step < 40 && world.CurrentChatId() != 10009; ++step) {
    ASSERT_TRUE(harness.RunUntil([&] { return world.ReadyForTap(); }, 600)) << "at " << world.CurrentChatId();
    ASSERT_TRUE(world.TapOn()) << "at " << world.CurrentChatId();
  }
  ASSERT_EQ(world.CurrentChatId(), 10009);
  ASSERT_TRUE(harness.RunUntil([&] { return world.ReadyForTap(); }, 600));
  seconds(3.0);
  ASSERT_TRUE(clickAt(middle));
  EXPECT_TRUE(harness.RunUntil([&] { return world.CurrentChatId() == 10010; }, 60)) << "the first tap on the story reads on";
  ASSERT_TRUE(harness.RunUntil([&] { return world.AtChoice(); }, 600)) << "at " << world.CurrentChatId();
  // The top bar has slid away meanwhile.
  seconds(9.0);
  Quorvel::ChooseItem* first = world.Form()->ChooseList().Item(0);
  ASSERT_NE(first, nullptr);
  reader.Shot("taps_choice.png");
  ASSERT_TRUE(clickAt(first->object().rect().worldRect().center()));
  EXPECT_TRUE(harness.RunUntil([&] { return world.CurrentChatId() != 10010; }, 100)) << "the first tap on a choice chooses";
  ASSERT_TRUE(harness.RunUntil([&] { return world.CurrentChatId() == 10011 && world.AwaitsAnswer(); }, 600)) << "at " << world.CurrentChatId();
  auto* look = world.FormAs<Quorvel::AppearanceChoiceForm>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(harness.RunUntil([&] { return look->IsShowButton(); }, 200));
  for (const double pause : {3.0, 9.0}) {
    SCOPED_TRACE(pause);
    seconds(pause);
    const int before = look->CurIndex();
    reader.Shot(pause < 5 ? "taps_look_1.png" : "taps_look_2.png");
    ASSERT_TRUE(clickAt(look->object().find("Right")->rect().worldRect().center()));
    EXPECT_TRUE(harness.RunUntil([&] { return look->CurIndex() != before; }, 40)) << "the first tap on an arrow turns";
    ASSERT_TRUE(harness.RunUntil([&] { return look->IsShowButton() && !look->IsInChangeRoleAni(); }, 200));
  }
  seconds(9.0);
  ASSERT_TRUE(clickAt(look->object().find("Confirm")->rect().worldRect().center()));
  EXPECT_TRUE(harness.RunUntil([&] { return look->LockChangeRole(); }, 100)) << "the first tap on Choose chooses";
}

// The same in a text chat: its look choice's "Choose", then the branch choice the caller asks
// next, each tapped a few seconds after the last tap.
TEST(FirstHourWindow, ATextChatsChooseAndItsBranchChoiceActOnTheFirstTap) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  WindowReader reader;
  ReadingWorld& world = reader.world;
  startup_test::ReaderHarness& harness = world.harness;
  ASSERT_TRUE(world.StartAtHome()) << harness.LogText();
  world.InstallBook(3);
  PausingReader person(reader);
  // 10006 "What does Mira wear on air?", then 10007 "Do you want to hear tomorrow's news?",
  // whose options jump to different rows.
  ASSERT_TRUE(world.EnterChapter(3, 3001, 10005, true));
  ASSERT_TRUE(harness.RunUntil([&] { return world.ReadyForTap(); }, 600));
  person.Seconds(3.0);
  ASSERT_TRUE(person.ClickAt(person.Middle()));
  ASSERT_TRUE(harness.RunUntil([&] { return world.CurrentChatId() == 10006 && world.AwaitsAnswer(); }, 600))
      << "at " << world.CurrentChatId();
  auto* look = world.FormAs<Quorvel::TextChatAppearanceChoiceForm>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(harness.RunUntil([&] { return look->IsShowButton() && !look->IsInChangeRoleAni(); }, 200));
  person.Seconds(4.0);
  reader.Shot("taps_text_chat_look.png");
  ASSERT_TRUE(person.Click(look->object().find("Confirm")));
  EXPECT_TRUE(harness.RunUntil([&] { return look->LockChangeRole(); }, 100)) << "the first tap on Choose chooses";
  Quorvel::ChooseListManager* choices = nullptr;
  ASSERT_TRUE(harness.RunUntil([&] { return world.CurrentChatId() == 10007 && (choices = world.OpenChoices()) != nullptr; }, 600))
      << "at " << world.CurrentChatId();
  person.Seconds(4.0);
  reader.Shot("taps_text_chat_choice.png");
  Quorvel::ChooseItem* hangUp = choices->Item(1);
  ASSERT_NE(hangUp, nullptr);
  ASSERT_TRUE(person.Click(&hangUp->object()));
  // "Hang up" jumps to 10009.
  EXPECT_TRUE(harness.RunUntil([&] { return world.CurrentChatId() == 10009; }, 200)) << "the first tap on a branch chooses; at "
                                                                                       << world.CurrentChatId();
}

}  // namespace
