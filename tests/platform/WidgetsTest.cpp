/*
 * Drives the toggles, buttons, sliders, input fields and dropdown the way a user would and checks
 * their state, their events and what they display. Most tests place widgets on a Screen, queue
 * touches in its script and run frames until the script is done; keys and text go straight to the
 * event system, followed by one frame. ToggleRow and Field hold the common set-up and record
 * events in the order they arrive, so tests can compare whole sequences. The dropdown test needs
 * no screen and calls the widget directly.
 */
#include "WidgetTestSupport.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace widgettest;
using widgets::InputField;
using widgets::Toggle;
using widgets::ToggleGroup;

namespace {

// Three toggles of 100 by 100 side by side in one group, with each change noted as the index and a
// sign, such as "2+" for the third going on. The members depend on their order: the row needs the
// screen and the group needs the row. The listeners capture this, so a ToggleRow must stay where
// it was built.
struct ToggleRow {
  Screen s;
  SceneObject& row = place(s.root(), "row", {0, 0, 300, 100}, false);
  ToggleGroup& group = row.addComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> events;

  ToggleRow() {
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = place(row, ("t" + std::to_string(i)).c_str(), {100.0F * static_cast<float>(i), 0, 100, 100});
      Toggle& t = o.addComponent<Toggle>();
      t.setGroup(&group);
      t.onValueChanged.add([this, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
      toggles.push_back(&t);
    }
    // One frame lets the group settle its starting state before a test looks at it.
    s.step();
  }
  std::vector<bool> states() const {
    std::vector<bool> out;
    for (const Toggle* t : toggles) out.push_back(t->isOn());
    return out;
  }
  // Taps the middle of a toggle: index 2 gives x = 100 * 2 + 50 = 250. It returns once the script
  // is done, so states and events can be read at once.
  void tap(int i) {
    s.script.tap({100.0F * static_cast<float>(i) + 50, 50});
    s.play();
  }
};

}  // namespace

TEST(ToggleGroup, KeepsExactlyOneToggleOnUnlessSwitchingOffIsAllowed) {
  ToggleRow r;
  EXPECT_EQ(r.states(), (std::vector<bool>{true, false, false})) << "the first starts on";
  // Drops whatever was recorded during set-up, so that only the tap's events are compared.
  r.events.clear();
  r.tap(2);
  EXPECT_EQ(r.states(), (std::vector<bool>{false, false, true}));
  // The order matters: the old toggle reports going off before the new one reports going on.
  EXPECT_EQ(r.events, (std::vector<std::string>{"0-", "2+"}));
  r.events.clear();
  r.tap(2);  // the only one on cannot switch off
  EXPECT_EQ(r.states(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(r.events.empty());

  r.group.allowSwitchOff = true;
  r.tap(2);
  EXPECT_EQ(r.states(), (std::vector<bool>{false, false, false}));
  // Switching on without notice adds no event, yet the group still knows of it: turning on toggle
  // 1 switches toggle 0 off and reports "0-". The "2-" before it comes from the tap that left all
  // three off.
  r.toggles[0]->setIsOnWithoutNotify(true);
  r.toggles[1]->setIsOn(true);
  EXPECT_EQ(r.states(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(r.events, (std::vector<std::string>{"2-", "0-", "1+"}));
}

TEST(ToggleGroup, ADisabledToggleLeavesTheGroupAndANonInteractableOneIgnoresTaps) {
  ToggleRow r;
  // Toggle 0 is the one that is on. Not being interactable blocks the user's taps but not the
  // group, which still switches it off when toggle 1 is tapped.
  r.toggles[0]->setInteractable(false);
  r.tap(1);
  EXPECT_EQ(r.states(), (std::vector<bool>{false, true, false}));
  r.tap(0);
  EXPECT_EQ(r.states(), (std::vector<bool>{false, true, false}));
  // Deactivating the object takes its toggle out of the group, so switching it on leaves toggle 1
  // on as well and the group lists only two.
  r.toggles[2]->object().setActive(false);
  r.toggles[2]->setIsOn(true);  // outside the group now
  EXPECT_EQ(r.states(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(r.group.toggles().size(), 2U);
}

TEST(Button, ClicksOnlyWhileInteractableAndTintsItsTarget) {
  Screen s;
  SceneObject& o = place(s.root(), "button", {0, 0, 100, 100});
  auto& button = o.addComponent<widgets::Button>();
  auto* swatch = o.getComponent<scene::Graphic>();
  button.targetGraphic.set(swatch);
  // Without a fade the tint has its final value as soon as it is applied, so no extra frames are
  // needed before comparing.
  button.colors.fadeDuration = 0.0F;
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  // The script ends with the finger still down, which lets the pressed state be examined before
  // the release makes the click.
  s.script.press({50, 50});
  s.play();
  EXPECT_EQ(button.currentState(), widgets::Selectable::State::Pressed);
  EXPECT_EQ(swatch->stateTint, button.colors.pressed);
  EXPECT_EQ(swatch->color, scene::Color::white()) << "the designed colour stays";
  s.script.release();
  s.play();
  EXPECT_EQ(clicks, 1);
  button.setInteractable(false);
  // The frame gives the button the chance to show its new state before the tint is read.
  s.step();
  EXPECT_EQ(swatch->stateTint, button.colors.disabled);
  s.script.tap({50, 50});
  s.play();
  EXPECT_EQ(clicks, 1);
}

// A button at rest is left out of the updates, and still shows every change of its state:
// through the canvas groups above it, the tree's make-up, its own flag and the pointer.
TEST(Button, SleepsAtRestAndStillFollowsEveryChangeOfItsState) {
  Screen s;
  // The button sits below two nested canvas groups, outer and panel, so each can be changed alone.
  // The locked object stands beside them with a group that is not interactable, ready for the
  // button to be moved under it.
  SceneObject& outer = place(s.root(), "outer", {0, 0, 300, 300}, false);
  auto& outerGroup = outer.addComponent<scene::CanvasGroup>();
  SceneObject& panel = place(outer, "panel", {0, 0, 300, 300}, false);
  auto& group = panel.addComponent<scene::CanvasGroup>();
  SceneObject& locked = place(s.root(), "locked", {400, 0, 300, 300}, false);
  locked.addComponent<scene::CanvasGroup>().interactable = false;
  SceneObject& o = place(panel, "button", {0, 0, 100, 100});
  auto& button = o.addComponent<widgets::Button>();
  auto* swatch = o.getComponent<scene::Graphic>();
  button.targetGraphic.set(swatch);  // tints fade over 0.1 s
  s.steps(3);
  // The button must be asleep before the first change; otherwise the loop would not show that a
  // change reaches a sleeping button.
  ASSERT_TRUE(button.asleep());
  using State = widgets::Selectable::State;
  struct Change {
    const char* what;
    std::function<void()> make;
    State state;
  };
  // The changes build on one another, so their order is part of the test. For example, when the
  // panel's group is switched off, the outer group is still not interactable and the button stays
  // Disabled; only when the outer group is switched off too does it return to Normal.
  const std::vector<Change> changes{
      {"its group is not interactable", [&] { group.interactable = false; }, State::Disabled},
      {"its group is again", [&] { group.interactable = true; }, State::Normal},
      {"a group further up is not", [&] { outerGroup.interactable = false; }, State::Disabled},
      {"its group ignores the ones above", [&] { group.ignoreParentGroups = true; }, State::Normal},
      {"its group heeds them again", [&] { group.ignoreParentGroups = false; }, State::Disabled},
      {"its group is switched off", [&] { group.setEnabled(false); }, State::Disabled},
      {"the group further up is switched off", [&] { outerGroup.setEnabled(false); }, State::Normal},
      {"the group further up is back on", [&] { outerGroup.setEnabled(true); }, State::Disabled},
      {"the group further up is interactable", [&] { outerGroup.interactable = true; }, State::Normal},
      {"it moves under a locked panel", [&] { o.setParent(locked); }, State::Disabled},
      {"it moves back", [&] { o.setParent(panel); }, State::Normal},
      {"it turns itself off", [&] { button.setInteractable(false); }, State::Disabled},
      {"it turns itself on", [&] { button.setInteractable(true); }, State::Normal},
      {"a finger presses it", [&] { s.script.press({50, 50}); s.play(); }, State::Pressed},
      {"the finger lifts (the press selected it)", [&] { s.script.release(); s.play(); }, State::Selected},
  };
  for (const Change& c : changes) {
    c.make();
    // Twelve frames of 1/60 s make 0.2 s, longer than the 0.1 s fade, so the tint has arrived and
    // the button has had time to fall asleep again.
    s.steps(12);
    EXPECT_EQ(button.currentState(), c.state) << c.what;
    // Each state has its own tint, and checking it along with the state shows that the change
    // reached the graphic too.
    const scene::Color tint = c.state == State::Disabled  ? button.colors.disabled
                              : c.state == State::Pressed ? button.colors.pressed
                              : c.state == State::Selected ? button.colors.selected
                                                           : button.colors.normal;
    EXPECT_EQ(swatch->stateTint, tint) << c.what;
    EXPECT_TRUE(button.asleep()) << "at rest again after: " << c.what;
  }
}

TEST(Slider, PressAndDragSetTheValueAlongTheTrack) {
  Screen s;
  SceneObject& o = place(s.root(), "slider", {100, 0, 200, 40});
  auto& slider = o.addComponent<widgets::Slider>();
  // The fill has no width of its own, so its extent along the track comes from its anchors, which
  // the slider moves.
  SceneObject& fill = place(o, "fill", {0, 0, 0, 40}, false);
  slider.fillRect.set(&fill);
  slider.setRange(0, 10);
  std::vector<float> values;
  slider.onValueChanged.add([&](float v) { values.push_back(v); });
  // The track runs from x = 100 to 300 and the range is 0 to 10. Pressing at 150 gives 50 / 200 *
  // 10 = 2.5, and 250 gives 7.5. The move to 400 lies past the end and is held at 10. The release
  // reports nothing further.
  s.script.press({150, 20}).moveTo({250, 20}).moveTo({400, 20}).release();
  s.play();
  EXPECT_EQ(values, (std::vector<float>{2.5F, 7.5F, 10.0F}));
  EXPECT_FLOAT_EQ(fill.rect().anchorMax.x, 1.0F);
  slider.setWholeNumbers(true);
  slider.setValue(3.4F);
  EXPECT_FLOAT_EQ(slider.value(), 3.0F);
  // The limits 5 and 1 become the range 1 to 5; the value 3 already lies within it and stays.
  slider.setRange(5, 1);  // swapped, and the value is clamped into it
  EXPECT_FLOAT_EQ(slider.value(), 3.0F);
  EXPECT_FLOAT_EQ(slider.minValue(), 1.0F);
}

namespace {

// An input field with a label and a placeholder, already focused by a tap when the constructor
// ends, so tests can type at once. Its three lists keep the texts passed to the change, end and
// submit events. The listeners capture this, so a Field must not be copied or moved.
struct Field {
  Screen s;
  SceneObject& o = place(s.root(), "field", {0, 0, 400, 80});
  InputField& field = o.addComponent<InputField>();
  Label& label = o.createChild("text").addComponent<Label>();
  SceneObject& placeholder = o.createChild("placeholder");
  std::vector<std::string> changes, ends, submits;

  Field() {
    field.textComponent.set(&label);
    field.placeholder.set(&placeholder);
    field.onValueChanged.add([this](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.add([this](const std::string& t) { ends.push_back(t); });
    field.onSubmit.add([this](const std::string& t) { submits.push_back(t); });
    s.step();
    s.script.tap({50, 40});
    s.play();
  }
  // Sends the whole string in one go and runs a frame. It reaches the field only while the field
  // has the focus.
  void type(const std::string& text) {
    s.events.typeText(text);
    s.step();
  }
  void key(input::Key k) {
    s.events.pressKey(k);
    s.step();
  }
};

}  // namespace

TEST(InputField, TheCharacterLimitCountsUtf16UnitsAndNeverSplitsAPair) {
  struct Case {
    const char* name;
    int limit;
    const char* typed;
    const char* expected;
  };
  // The four-byte sequence is one character that takes two UTF-16 units. With a limit of 3, "ab"
  // leaves one unit: the pair is refused, but the "c" after it still fits, giving "abc". The
  // accented and the Chinese character take one unit each, so "x" fills the limit and "y" is
  // refused. The literal is split before "c" because a hex escape would otherwise take it as
  // another digit.
  const Case cases[] = {
      {"no limit", 0, "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},
      {"room for the pair", 4, "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},
      {"one unit left refuses the pair", 3, "ab\xF0\x9F\x98\x80" "c", "abc"},
      {"a basic-plane character counts one", 3, "\xC3\xA9\xE4\xB8\xAD" "xy", "\xC3\xA9\xE4\xB8\xAD" "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a field of its own, so no text or limit carries over.
    Field f;
    f.field.setCharacterLimit(c.limit);
    f.type(c.typed);
    EXPECT_EQ(f.field.text(), c.expected);
    EXPECT_EQ(f.label.text(), c.expected);
  }
  // Text set by code is cut between characters too.
  Field f;
  f.field.setCharacterLimit(3);
  // "a" and the first pair make 1 + 2 = 3 units; the second pair would make 5 and is cut off
  // whole.
  f.field.setText("a\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
  EXPECT_EQ(f.field.text(), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(widgets::utf16Length(f.field.text()), 3U);
  // A limit that falls inside the only pair leaves an empty string, not half a character.
  EXPECT_EQ(widgets::truncateUtf16("\xF0\x9F\x98\x80", 1), "");
}

TEST(InputField, EditingMovesTheCaretByCharactersAndRaisesEvents) {
  Field f;
  EXPECT_TRUE(f.field.isFocused());
  EXPECT_TRUE(f.placeholder.activeSelf());
  f.type("h\xF0\x9F\x98\x80!");
  EXPECT_FALSE(f.placeholder.activeSelf());
  // One unit for "h", two for the pair and one for "!" make 4, although the string has six bytes.
  EXPECT_EQ(f.field.caretPosition(), 4) << "the pair counts two units";
  f.key(input::Key::Left);
  // Left has moved the caret from 4 to 3, just after the pair. Removing the pair takes both units,
  // so the caret lands at 1.
  f.key(input::Key::Backspace);  // removes the whole pair
  EXPECT_EQ(f.field.text(), "h!");
  EXPECT_EQ(f.field.caretPosition(), 1);
  f.field.setCaretPosition(1);
  f.type("i");
  EXPECT_EQ(f.field.text(), "hi!");
  // Enter submits, ends the edit and gives up the focus, each event being raised once with the
  // final text.
  f.key(input::Key::Enter);
  EXPECT_FALSE(f.field.isFocused());
  // Typing a string raises one change event for the whole of it, not one per character; moving the
  // caret raises none.
  EXPECT_EQ(f.changes, (std::vector<std::string>{"h\xF0\x9F\x98\x80!", "h!", "hi!"}));
  EXPECT_EQ(f.submits, (std::vector<std::string>{"hi!"}));
  EXPECT_EQ(f.ends, (std::vector<std::string>{"hi!"}));
  f.type("ignored");
  EXPECT_EQ(f.field.text(), "hi!") << "not focused";
}

TEST(InputField, ContentTypesValidatorsAndMasking) {
  struct Case {
    InputField::ContentType type;
    const char* typed;
    const char* expected;
  };
  // Characters that do not fit are dropped one by one while the rest of the string is kept. A
  // minus counts only at the start of an integer, a decimal keeps its first point, and an address
  // keeps one @ and no two dots in a row.
  const Case cases[] = {
      {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
      {InputField::ContentType::DecimalNumber, "1.2.3", "1.23"},
      {InputField::ContentType::Alphanumeric, "a-b_c 1", "abc1"},
      {InputField::ContentType::EmailAddress, "a@@b..c", "a@b.c"},
      {InputField::ContentType::Pin, "12ab34", "1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Field f;
    f.field.contentType = c.type;
    f.type(c.typed);
    EXPECT_EQ(f.field.text(), c.expected);
  }
  Field f;
  f.field.contentType = InputField::ContentType::Password;
  // Returning 0 drops the character; returning another value types it. Here "sexcret" loses its
  // "x", and the six characters left show as six asterisks while text() keeps the real ones.
  f.field.onValidateInput = [](const std::string&, int, char32_t ch) -> char32_t { return ch == U'x' ? 0 : ch; };
  f.type("sexcret");
  EXPECT_EQ(f.field.text(), "secret");
  EXPECT_EQ(f.label.text(), "******");
  // The byte FF can never occur in valid UTF-8.
  f.type("bad\xFF");
  EXPECT_EQ(f.field.text(), "secretbad") << "invalid bytes are dropped, the rest is kept";
}

TEST(InputField, ALabelThatReadsMarkupShowsTheTextAsTyped) {
  Field f;
  auto& drawn = f.o.createChild("drawn").addComponent<scene::Text>();
  // Replaces the plain Label from the set-up with a scene::Text, which interprets markup.
  f.field.textComponent.set(&drawn);
  f.type("<b>hi [smile]");
  EXPECT_EQ(f.field.text(), "<b>hi [smile]");
  EXPECT_EQ(drawn.text(), text::escapeMarkup("<b>hi [smile]")) << "no bold, the tag kept";
  EXPECT_NE(drawn.text(), f.field.text());
  drawn.setRichText(false);
  // The label is compared after one more character, because that edit makes the field write its
  // text again, now without escapes.
  f.type("!");
  EXPECT_EQ(drawn.text(), "<b>hi [smile]!") << "a plain label shows the text itself";
}

TEST(InputField, PressingElsewhereEndsTheEdit) {
  Field f;
  f.type("abc");
  // The point lies on the 750 by 1624 screen but well outside the field's 400 by 80, so the press
  // hits something other than the field.
  f.s.script.tap({600, 1000});
  f.s.play();
  EXPECT_FALSE(f.field.isFocused());
  EXPECT_EQ(f.ends, (std::vector<std::string>{"abc"}));
}

TEST(Dropdown, ATapMovesOnToTheNextOptionAndWrapsAround) {
  widgets::Dropdown choice;
  std::vector<int> heard;
  choice.onValueChanged.add([&heard](int index) { heard.push_back(index); });
  // With no options there is no index to move to, so no event is raised; the list compared below
  // starts with 1.
  choice.next();
  EXPECT_EQ(choice.captionText(), "") << "no options: nothing to choose";
  choice.addOptions({"ChooseChapter", "ChooseChat", "AddTestBook"});
  EXPECT_EQ(choice.captionText(), "ChooseChapter");
  // From index 0 the three calls give 1, 2 and then 0 again, each reported.
  choice.next();
  choice.next();
  choice.next();
  EXPECT_EQ(choice.value(), 0);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 0}));
  // Valid indices are 0 to 2 and 0 is already chosen, so none of these three calls raises an
  // event.
  choice.setValue(3);
  choice.setValue(-1);
  choice.setValue(0);
  EXPECT_EQ(heard.size(), 3U) << "an index outside the options, or the one chosen, is no change";
  // The choice and its caption change, but the listeners are not told.
  choice.setValueWithoutNotify(2);
  EXPECT_EQ(choice.captionText(), "AddTestBook");
  EXPECT_EQ(heard.size(), 3U);
  // Clearing also takes the chosen index back from 2 to 0, so it does not point past the empty
  // list.
  choice.clearOptions();
  EXPECT_EQ(choice.value(), 0);
  EXPECT_TRUE(choice.options().empty());
}
