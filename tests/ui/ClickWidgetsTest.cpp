/*
 * Plays scripted pointer input against the click widgets and checks what they raise, then tests
 * two small helpers by direct calls. The input tests build a Screen, attach a component to an
 * object on it, subscribe counters or recorders to its events, queue steps on the script and let
 * play() run them. Results are therefore read after play(), and a press left down at the end of
 * one play() is still held in the next. The localization dictionary is static state, so the test
 * that uses it clears it before and after.
 */
#include "ListTestSupport.h"

#include "platform/core/Log.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "ui/ClickWidgets.h"
#include "ui/SpritesVar.h"
#include "ui/UIClickEventListener.h"
#include "ui/UILocalization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace uitest;
using Quorvel::PointerUpEvent;
using Quorvel::PressButton2RepeatClick;
using Quorvel::UIClickEventListener;
using Quorvel::UIClickEXEventListener;

namespace {

// The button starts at 100 and is 100 wide and high, so this is its centre; the second point lies
// far outside it.
constexpr Vec2 kInside{150, 150};
constexpr Vec2 kOutside{600, 1200};

// The screen is declared first because members are initialised in that order and the button is
// placed under its root.
struct ButtonFixture {
  Screen s;
  SceneObject& button = place(s.root(), "button", {100, 100, 100, 100});
};

// Rounds to the nearest frame, since a plain cast would drop a frame whenever the division lands
// just under a whole number. For example, 0.5 s at 0.03 s a frame is 16.67 and becomes 17.
int frames(double seconds, double frame = 1.0 / 60.0) { return static_cast<int>(seconds / frame + 0.5); }

}  // namespace

TEST(UIClickEventListener, ATapRaisesPressThenClickThenThePlainClick) {
  ButtonFixture f;
  UIClickEventListener& listener = UIClickEventListener::Get(f.button);
  EXPECT_EQ(&UIClickEventListener::Get(f.button), &listener) << "one listener per object";
  std::vector<std::string> seen;
  listener.OnClickDown.add([&](SceneObject& o) { seen.push_back("down:" + o.name()); });
  listener.OnClick.add([&](SceneObject& o) { seen.push_back("click:" + o.name()); });
  listener.OnNormalClick.add([&] { seen.push_back("normal"); });
  listener.OnMouseEnter.add([&](SceneObject&) { seen.push_back("enter"); });
  listener.OnMouseExit.add([&](SceneObject&) { seen.push_back("exit"); });
  f.s.script.tap(kInside).wait(1);
  f.s.play();
  // Gives the index of the first match, or seen.size() for a name that was not raised, so the size
  // is checked before the positions are compared.
  auto pos = [&](const std::string& what) { return std::find(seen.begin(), seen.end(), what) - seen.begin(); };
  ASSERT_EQ(seen.size(), 5U);
  EXPECT_LT(pos("enter"), pos("down:button"));
  EXPECT_LT(pos("down:button"), pos("click:button"));
  EXPECT_EQ(pos("normal"), pos("click:button") + 1);
  // The exit is tied to the press alone; its place relative to the click is left open.
  EXPECT_LT(pos("down:button"), pos("exit"));

  // A press released elsewhere is no click.
  seen.clear();
  // The subscriptions from the first tap are still in place, so the press is recorded again while
  // the click count stays at zero.
  f.s.script.press(kInside).moveTo(kOutside, 3).release().wait(1);
  f.s.play();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "click:button"), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "down:button"), 1);
}

TEST(UIClickEXEventListener, ClickLongPressAndDoubleClickOnTheWallClock) {
  struct Step {
    enum Kind { Tap, Hold, HoldAndDrag } kind;
    double seconds;       // hold time, or the wait after a tap
    double after = 0.0;  // still time after the drag
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int clicks;
    int doubles;
    int longs;
  };
  // The rows bracket the limits without naming them: a pair is made at 0.5 s but not at 0.9 s, and
  // a long press at 0.6 s but not at 0.4 s. A finished pair uses up both taps, so a third tap
  // starts a new one. Holding 0.35 s on either side of a drag is 0.7 s in all, yet gives no long
  // press, because the drag restarts the count. A long press does not suppress the click on
  // release.
  const std::vector<Case> cases = {
      {"two taps 0.5 s apart", {{Step::Tap, 0.5}, {Step::Tap, 0.1}}, 2, 1, 0},
      {"two taps 0.9 s apart", {{Step::Tap, 0.9}, {Step::Tap, 0.1}}, 2, 0, 0},
      {"three quick taps make one pair", {{Step::Tap, 0.2}, {Step::Tap, 0.2}, {Step::Tap, 0.1}}, 3, 1, 0},
      {"four quick taps make two pairs", {{Step::Tap, 0.2}, {Step::Tap, 0.2}, {Step::Tap, 0.2}, {Step::Tap, 0.1}}, 4, 2, 0},
      {"held 0.6 s", {{Step::Hold, 0.6}}, 1, 0, 1},
      {"held 0.4 s", {{Step::Hold, 0.4}}, 1, 0, 0},
      {"held 2 s fires once", {{Step::Hold, 2.0}}, 1, 0, 1},
      {"a drag restarts the wait", {{Step::HoldAndDrag, 0.35, 0.35}}, 1, 0, 0},
      {"a long press after a drag", {{Step::HoldAndDrag, 0.35, 0.6}}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen for each row keeps the last tap of one row from pairing with the first tap of
    // the next.
    ButtonFixture f;
    auto& listener = UIClickEXEventListener::Get(f.button);
    // Times are taken from the screen's clock, so the gaps and holds follow the scripted run and
    // not the speed of the test machine.
    listener.clock = &f.s.clock;
    int clicks = 0, doubles = 0, longs = 0, downs = 0;
    listener.OnClick.add([&](SceneObject&) { ++clicks; });
    listener.OnDoubleClick.add([&](SceneObject&) { ++doubles; });
    listener.OnLongClick.add([&](SceneObject&) { ++longs; });
    listener.OnClickDown.add([&](SceneObject&) { ++downs; });
    for (const Step& st : c.steps) {
      switch (st.kind) {
        // The wait is one frame less than the step's time: 0.5 s gives 30 - 1 = 29 frames.
        case Step::Tap: f.s.script.tap(kInside).wait(frames(st.seconds) - 1); break;
        case Step::Hold: f.s.script.press(kInside).wait(frames(st.seconds)).release(); break;
        case Step::HoldAndDrag:
          // Still, then a drag inside the button, then still again.
          f.s.script.press(kInside).wait(frames(st.seconds)).moveTo({175, 175}, 2).wait(frames(st.after)).release();
          break;
      }
    }
    f.s.script.wait(2);
    f.s.play();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(doubles, c.doubles);
    EXPECT_EQ(longs, c.longs);
    // Each kind of step presses once, so the downs equal the number of steps whatever else was
    // raised.
    EXPECT_EQ(downs, static_cast<int>(c.steps.size()));
  }
}

TEST(PressButton2RepeatClick, AShortPressClicksOnReleaseAndAHeldOneRepeats) {
  constexpr double kFrame = 0.03;
  {
    SCOPED_TRACE("short press");
    ButtonFixture f;
    auto& repeat = f.button.addComponent<PressButton2RepeatClick>();
    int clicks = 0;
    repeat.clickEvent.add([&] { ++clicks; });
    // Ten frames, 0.3 s, stay short of repeat mode. The release is queued after this part has
    // played, so the held state can be checked first.
    f.s.script.press(kInside).wait(frames(0.3, kFrame));
    f.s.play(kFrame);
    EXPECT_EQ(clicks, 0);
    f.s.script.release().wait(1);
    f.s.play(kFrame);
    EXPECT_EQ(clicks, 1);
  }
  {
    SCOPED_TRACE("held");
    ButtonFixture f;
    auto& repeat = f.button.addComponent<PressButton2RepeatClick>();
    int clicks = 0;
    repeat.clickEvent.add([&] { ++clicks; });
    // 0.5 s rounds to 17 frames, or 0.51 s, just enough to enter repeat mode.
    f.s.script.press(kInside).wait(frames(0.5, kFrame));
    f.s.play(kFrame);
    EXPECT_EQ(clicks, 0) << "entering repeat mode clicks nothing";
    // Twenty more frames at two frames a click give about 10 clicks; the bounds leave room for a
    // frame or two at either end.
    f.s.script.wait(frames(0.6, kFrame));
    f.s.play(kFrame);
    // Repeat mode from 0.51 s, then a click each time more than 0.05 s has gathered (2 frames).
    EXPECT_GE(clicks, 8);
    EXPECT_LE(clicks, 11);
    const int held = clicks;
    f.s.script.release().wait(3);
    f.s.play(kFrame);
    EXPECT_EQ(clicks, held) << "no click on release after repeating";
  }
  {
    SCOPED_TRACE("leaving while held");
    ButtonFixture f;
    auto& repeat = f.button.addComponent<PressButton2RepeatClick>();
    int clicks = 0;
    repeat.clickEvent.add([&] { ++clicks; });
    f.s.script.press(kInside).wait(frames(0.8, kFrame)).moveTo(kOutside, 2);
    f.s.play(kFrame);
    // Counted after the pointer has left. The 17 frames that follow would add about eight clicks
    // if repeating went on, and the release outside must add none either.
    const int before = clicks;
    f.s.script.wait(frames(0.5, kFrame)).release().wait(2);
    f.s.play(kFrame);
    EXPECT_EQ(clicks, before);
  }
}

TEST(PointerUpEvent, TheReleaseOfAPressRaisesClickUp) {
  ButtonFixture f;
  auto& up = f.button.addComponent<PointerUpEvent>();
  int ups = 0;
  up.clickUp.add([&] { ++ups; });
  // The press is played alone first to show that going down does not raise the event.
  f.s.script.press(kInside).wait(3);
  f.s.play();
  EXPECT_EQ(ups, 0);
  f.s.script.release().wait(1);
  f.s.play();
  EXPECT_EQ(ups, 1);
}

TEST(RichTextLinkClick, ATapOnALinkRaisesItsNumberAndATapBesideRaisesNothing) {
  Screen s;
  SceneObject& holder = place(s.root(), "label", {0, 0, 400, 100}, false);
  auto& label = holder.addComponent<platform::scene::Text>();
  label.setFont(std::make_shared<platform::text::FixedMetricFont>());
  label.setFontSize(20);
  // 10 units a character: "terms" spans 50 to 100, "privacy" 150 to 220, on the top line.
  label.setText("Read <link=terms>terms</link> and <link=\"privacy\">privacy</link>");
  auto& links = holder.addComponent<Quorvel::RichTextLinkClick>();
  EXPECT_EQ(links.RichText(), &label);
  std::vector<int> raised;
  links.RichTextLinkClickEvent.add([&](int link) { raised.push_back(link); });
  // The taps fall on "terms", "Read", "privacy" and "and". The event carries the link's position
  // in the text, 0 and 1, not its id, and quoted and unquoted ids both work.
  for (Vec2 at : {Vec2{75, 90}, Vec2{20, 90}, Vec2{180, 90}, Vec2{120, 90}}) s.script.tap(at).wait(1);
  s.play();
  EXPECT_EQ(raised, (std::vector<int>{0, 1}));
  EXPECT_EQ(label.layout().chars.size(), std::string("Read terms and privacy").size()) << "the tags do not show";

  label.setRichText(false);
  EXPECT_EQ(links.FindLink({75, 90}), -1) << "without markup there are no links";
}

TEST(RichTextLinkClick, ADictionaryKeyGivesTheTextAndItsFontSizeUnlessBelowZero) {
  Quorvel::UILocalization::RemoveAll();
  Quorvel::LocalizationValueData sized;
  sized.SetValueText("Accept the <link=0>terms</link>");
  sized.SetFontSize(32);
  Quorvel::LocalizationValueData unsized;
  unsized.SetValueText("Other");
  unsized.SetFontSize(-1);
  ASSERT_TRUE(Quorvel::UILocalization::AddString("Login.Terms", sized));
  ASSERT_TRUE(Quorvel::UILocalization::AddString("Login.Other", unsized));
  struct Case {
    std::string key;
    std::string text;
    int size;
  };
  Screen s;
  for (const Case& c : {Case{"", "designed", 20}, Case{"Login.Terms", "Accept the <link=0>terms</link>", 32},
                        Case{"Login.Other", "Other", 20}}) {
    SceneObject& holder = s.root().createChild("label");
    auto& label = holder.addComponent<platform::scene::Text>();
    label.setText("designed");
    label.setFontSize(20);
    // The key is set before the component is attached, because the label is expected to hold the
    // dictionary text as soon as addComponent returns, with no frame played.
    Quorvel::RichTextLinkClick staged;
    staged.localizationKey = c.key;
    holder.addComponent<Quorvel::RichTextLinkClick>(staged);
    EXPECT_EQ(label.text(), c.text) << c.key;
    EXPECT_EQ(label.fontSize(), c.size) << c.key;
  }
  Quorvel::UILocalization::RemoveAll();
}

TEST(UIToggleText, ColoursItsTextByTheValueAndSkipsAMissingLabel) {
  SceneObject holder("toggle");
  auto& toggleText = holder.addComponent<Quorvel::UIToggleText>();
  toggleText.mOnColor = {1, 0, 0, 1};
  toggleText.mOffColor = {0, 0, 1, 1};
  toggleText.SetValue(true);  // no label yet: nothing to colour
  // The label is added after a call that found none, so a failed lookup must not be remembered.
  auto& label = holder.addComponent<platform::scene::Text>();
  toggleText.SetValue(true);
  EXPECT_EQ(label.color, (platform::scene::Color{1, 0, 0, 1}));
  toggleText.SetValue(false);
  EXPECT_EQ(label.color, (platform::scene::Color{0, 0, 1, 1}));
}

TEST(SpritesVar, IndicesAreClampedToTheListAndAnEmptyListIsLogged) {
  Quorvel::SpritesVar sprites;
  for (const char* name : {"a", "b", "c"}) {
    auto sprite = std::make_shared<platform::scene::Sprite>();
    sprite->name = name;
    sprites.storeTicketSprites.push_back(sprite);
  }
  // With three sprites the valid indices are 0 to 2, so 5 is taken as 2 and -1 as 0.
  EXPECT_EQ(sprites.GetStoreTicketSprite(5)->name, "c");
  EXPECT_EQ(sprites.GetStoreTicketSprite(-1)->name, "a");
  EXPECT_EQ(sprites.GetStoreTicketSprite(1)->name, "b");
  platform::log::Capture capture;
  // Nothing was added to this list, and clamping has no index to give for an empty one, so the
  // result is null plus a log entry.
  EXPECT_EQ(sprites.GetStoreDiamondSprite(0), nullptr);
  EXPECT_TRUE(capture.contains("GetStoreDiamondSprite error Count < 1"));
  sprites.storeTicketSprites.clear();
  EXPECT_EQ(sprites.GetStoreTicketSprite(0), nullptr);
  EXPECT_TRUE(capture.contains("storeTicketSprites error Count < 1"));
}
