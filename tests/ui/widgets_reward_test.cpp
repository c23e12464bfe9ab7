// The reward widget and the count prefixes, press feedback by scale and fade, and the toggle
// visuals.
#include "UITestSupport.h"
#include "platform/WidgetTestSupport.h"

#include "platform/core/Log.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/widgets/Toggle.h"
#include "ui/AssetLoaders.h"
#include "ui/ButtonFeedback.h"
#include "ui/ClickWidgets.h"
#include "ui/GoodsExtension.h"
#include "ui/ImageEffects.h"
#include "ui/MyScrollRect.h"
#include "ui/RewardItem.h"
#include "ui/ToggleWidgets.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"
#include "ui/WidgetComponentTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::input::PointerButton;
using platform::input::PointerEventData;
using platform::scene::Color;
using platform::scene::Image;
using platform::scene::SceneObject;
using platform::scene::Vec2;
using platform::widgets::Toggle;
using Quorvel::GoodsIconType;
using Quorvel::RewardItem;
using Quorvel::RewardNumShowType;

// One label serves every case in turn, so each write must replace the whole text of the one
// before; an appended prefix would fail the second row.
TEST(UIUtilitySetNumShow, WritesThePrefixOfEachShowType) {
  uitest::StandInText label;
  struct Case {
    RewardNumShowType type;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {RewardNumShowType::None, "3"},
      {RewardNumShowType::Add, "+3"},
      {RewardNumShowType::AddWithBlankSpace, "+ 3"},
      {RewardNumShowType::Multiply, "+ 3"},
      {RewardNumShowType::MultiplyWithBlankSpace, "X 3"},
      {RewardNumShowType::CapitalMultiply, "X3"},
      {RewardNumShowType::CapitalMultiplyWithBlankSpace, "X 3"},
  };
  // The order of the rows matters at the end: the last one leaves "X 3" on the label, and the
  // check for an unknown show type below relies on that text still being there.
  for (const Case& c : cases) {
    Quorvel::UIUtility::SetNumShow(&label, 3, c.type);
    EXPECT_EQ(label.text, c.expected) << static_cast<int>(c.type);
  }
  platform::log::Capture log;
  // The count changes from 3 to 9 so that a write of any shape would show. The label must keep "X
  // 3", and the only trace is a log line naming the showType argument.
  Quorvel::UIUtility::SetNumShow(&label, 9, static_cast<RewardNumShowType>(7));
  EXPECT_EQ(label.text, "X 3") << "an unknown show type leaves the label";
  EXPECT_TRUE(log.contains("showType"));
  Quorvel::UIUtility::SetNumShow(nullptr, 9, RewardNumShowType::Add);  // no label: logged, no crash
}

// A reward widget in an open form whose sprite loads are held until the test delivers them.
struct RewardFixture : ::testing::Test {
  uitest::World world;
  struct Load {
    std::string name;
    Quorvel::SpriteLoader::SpriteCallback done;
  };
  // Requests stay here in the order they were made, and tests address them by position. A test
  // that doesn't clear the list has to count each Init that asked for a sprite.
  std::vector<Load> loads;
  SceneObject* widget = nullptr;
  RewardItem* item = nullptr;
  SceneObject* icon = nullptr;

  void SetUp() override {
    // Nothing is loaded: the request is only recorded with its callback, so a test decides when,
    // in what order and whether a sprite arrives. That makes the state between Init and arrival
    // observable.
    Quorvel::SpriteLoader::SetBackend(
        {[this](const std::string& name, Quorvel::SpriteLoader::SpriteCallback done) {
           loads.push_back({name, std::move(done)});
         },
         {}});
    // Each coin has a picture for a single item and another for several, for example "diamond" and
    // "diamonds". The goods record below leaves the second kind empty, so its picture is "reissue"
    // whatever the count.
    auto coins = std::make_shared<Quorvel::CoinItemTable>();
    (*coins)[1002] = {1002, "Diamond", "", "diamond", "diamond_gray", "", "diamonds", "diamonds_gray", "", "", "", ""};
    (*coins)[1003] = {1003, "Ticket", "", "ticket", "ticket_gray", "", "tickets", "tickets_gray", "", "", "", ""};
    auto goods = std::make_shared<Quorvel::GoodsItemTable>();
    (*goods)[20001] = {20001, "Reissue", "", "reissue", "reissue_gray", "", "", "", "", ""};
    // The tables sit behind a static cache, so it is emptied before the new sources are set;
    // otherwise records cached by an earlier test could answer. The lambdas hold the shared
    // pointers by value, which keeps the tables alive after SetUp returns.
    Quorvel::GoodsExtension::ClearDataTableCache();
    Quorvel::GoodsExtension::SetDataTableSources([goods] { return goods; }, [coins] { return coins; });

    // The widget has to sit inside an open form, because that is where it gets its sprite loader.
    // WithoutAnOwnerNoIconIsLoaded covers a widget placed elsewhere.
    uitest::TestForm* form = world.open(uitest::kPlainForm);
    // A fatal failure here leaves widget, item and icon null, and GoogleTest then skips the test
    // body, so tests use these pointers without checking them.
    ASSERT_NE(form, nullptr);
    widget = &form->object().createChild("reward");
    SceneObject& count = widget->createChild("count");
    count.addComponent<platform::scene::Text>();
    icon = &widget->createChild("icon");
    icon->addComponent<Image>();
    item = &widget->addComponent<RewardItem>();
    // Both paths are names of children of the widget, so the children above must carry exactly
    // these names.
    item->numTxt.setPath("count");
    item->iconImg.setPath("icon");
  }
  // The sources are removed first and the cache cleared after, so no later test can read this
  // fixture's records, neither from a source nor from the cache.
  void TearDown() override {
    Quorvel::GoodsExtension::SetDataTableSources({}, {});
    Quorvel::GoodsExtension::ClearDataTableCache();
  }

  std::string countText() const { return widget->find("count")->getComponent<platform::scene::Text>()->text(); }
  std::string sprite() const { return Quorvel::FormWidgets::ImageOf(icon)->GetSprite(); }
  float iconAlpha() const { return Quorvel::FormWidgets::ImageOf(icon)->GetColor().a; }
  // The callback is given the requested name as its result, so a test can compare sprite() with
  // the path asked for. With at(), a request that was never made throws instead of reading past
  // the end of the list.
  void deliver(std::size_t i) { loads.at(i).done(loads.at(i).name); }
};

// The rows cover the three Init overloads: a record, an id with a count, and an id with a count
// and an icon type. Each has to refuse its own kind of missing data.
TEST_F(RewardFixture, MissingRecordsIdsAndCountsHideTheWidget) {
  struct Case {
    const char* name;
    std::function<void()> init;
  };
  const std::vector<Case> cases = {
      {"no record", [&] { item->Init(nullptr, RewardNumShowType::Add); }},
      {"id 0", [&] { item->Init(0, 5, RewardNumShowType::Add); }},
      {"count 0", [&] { item->Init(1002, 0, RewardNumShowType::Add); }},
      {"negative id with an icon type", [&] { item->Init(-1, 5, GoodsIconType::Normal, RewardNumShowType::Add); }},
      {"count 0 with an icon type", [&] { item->Init(1002, 0, GoodsIconType::Normal, RewardNumShowType::Add); }},
  };
  for (const Case& c : cases) {
    // The widget is shown again before each row, so that being hidden afterwards is the work of
    // this Init and not left over from the previous row.
    widget->setActive(true);
    c.init();
    EXPECT_FALSE(widget->activeSelf()) << c.name;
  }
  // Checked once for all five rows: a refused Init must return before it asks for a sprite.
  EXPECT_TRUE(loads.empty());

  // A record shows its count and leaves the icon alone.
  Quorvel::RewardItemParams record(1002, 7);
  // The last row left the widget hidden, so this also proves that a valid Init turns it back on.
  item->Init(&record, RewardNumShowType::MultiplyWithBlankSpace);
  EXPECT_TRUE(widget->activeSelf());
  EXPECT_EQ(countText(), "X 7");
  EXPECT_TRUE(loads.empty());
}

// Ten diamonds use the "diamonds" picture and one uses "diamond". Two of goods 20001 still use
// "reissue", since that record has no picture for several, and goods are turned by -45 degrees
// while coins stay upright.
TEST_F(RewardFixture, IdAndCountShowTheCountAtOnceAndTheIconWhenItArrives) {
  struct Case {
    int id, count;
    const char* path;
    float rotation;
  };
  const std::vector<Case> cases = {
      {1002, 10, "Assets/GameMain/Sprites/Home/RewardIcon/Normal/diamonds", 0.0F},
      {1002, 1, "Assets/GameMain/Sprites/Home/RewardIcon/Normal/diamond", 0.0F},
      {20001, 2, "Assets/GameMain/Sprites/Home/RewardIcon/Normal/reissue", -45.0F},
  };
  for (const Case& c : cases) {
    // Clearing the list makes this row's request number 0, and the size check below then proves
    // that one Init makes exactly one request.
    loads.clear();
    item->Init(c.id, c.count, RewardNumShowType::Add);
    EXPECT_TRUE(widget->activeSelf());
    EXPECT_EQ(countText(), "+" + std::to_string(c.count)) << "written before the sprite arrives";
    ASSERT_EQ(loads.size(), 1U);
    EXPECT_EQ(loads[0].name, c.path);
    deliver(0);
    EXPECT_EQ(sprite(), c.path);
    EXPECT_FLOAT_EQ(icon->rect().localRotation, c.rotation);
  }
}

// With an icon type given, the count no longer picks the picture: three of goods 20001 ask for the
// single gray one. The icon is made transparent and turned inside Init, before anything has
// loaded.
TEST_F(RewardFixture, AnIconTypeFadesTheSingleItemPictureIn) {
  item->Init(20001, 3, GoodsIconType::Gray, RewardNumShowType::CapitalMultiply);
  EXPECT_EQ(countText(), "X3");
  EXPECT_FLOAT_EQ(iconAlpha(), 0.0F) << "transparent until loaded";
  EXPECT_FLOAT_EQ(icon->rect().localRotation, -45.0F) << "goods are turned at once";
  ASSERT_EQ(loads.size(), 1U);
  EXPECT_EQ(loads[0].name, "Assets/GameMain/Sprites/Home/RewardIcon/Gray/reissue_gray") << "single-item picture";
  deliver(0);
  EXPECT_EQ(sprite(), loads[0].name);
  // No frame runs between the delivery and this check, so the alpha is back at 1 as soon as the
  // callback returns.
  EXPECT_FLOAT_EQ(iconAlpha(), 1.0F);
}

// The list is never cleared here, so the numbers passed to deliver follow the Init calls that
// asked for a sprite: 0 for 1002, 1 for 1003, 2 for the icon type, 3 and 4 for the last two.
// Init(0, 0) asks for nothing and takes no number.
TEST_F(RewardFixture, ASpriteArrivingAfterTheWidgetWasReboundOrHiddenIsDropped) {
  item->Init(1002, 10, RewardNumShowType::Add);
  item->Init(1003, 2, RewardNumShowType::Add);
  ASSERT_EQ(loads.size(), 2U);
  // The older request is answered while the newer one is still open. Accepting it would show
  // diamonds beside a count of tickets.
  deliver(0);
  EXPECT_EQ(sprite(), "") << "the diamond belongs to the first binding";
  deliver(1);
  EXPECT_EQ(sprite(), "Assets/GameMain/Sprites/Home/RewardIcon/Normal/tickets");

  // This overload makes the icon transparent while it waits. The alpha of 0 checked after the late
  // delivery therefore shows that the dropped sprite touched neither picture nor alpha.
  item->Init(1002, 1, GoodsIconType::Normal, RewardNumShowType::Add);
  item->Init(0, 0, RewardNumShowType::Add);  // hidden
  deliver(2);
  EXPECT_EQ(sprite(), "Assets/GameMain/Sprites/Home/RewardIcon/Normal/tickets");
  EXPECT_FLOAT_EQ(iconAlpha(), 0.0F);

  item->Init(1002, 5, RewardNumShowType::Add);
  // Being hidden cancels the pending sprite even though the widget is visible again by the time it
  // arrives, so a check of the active state at delivery alone would not be enough.
  widget->setActive(false);  // hidden by its owner
  widget->setActive(true);
  deliver(3);
  EXPECT_EQ(sprite(), "Assets/GameMain/Sprites/Home/RewardIcon/Normal/tickets");

  // Gone before its sprite arrives.
  item->Init(1002, 5, RewardNumShowType::Add);
  // The frame after destroy lets the removal take effect before the callback runs. There is
  // nothing left to inspect, so the test is that the callback returns without reaching for the
  // widget; widget, item and icon must not be used after this.
  widget->destroy();
  world.step();
  deliver(4);
}

// A missing loader costs only the icon: it is logged, nothing is requested, and the count is still
// written, here as a bare "4".
TEST_F(RewardFixture, WithoutAnOwnerNoIconIsLoaded) {
  SceneObject& loose = world.scene.root().createChild("loose");
  loose.createChild("count").addComponent<platform::scene::Text>();
  auto& orphan = loose.addComponent<RewardItem>();
  orphan.numTxt.setPath("count");
  platform::log::Capture log;
  orphan.Init(1002, 4, RewardNumShowType::None);
  EXPECT_TRUE(log.contains("no sprite loader"));
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(loose.find("count")->getComponent<platform::scene::Text>()->text(), "4");
}

// ---- Press feedback ----

PointerEventData pointer(PointerButton button = PointerButton::Primary) {
  PointerEventData e;
  // Tests that use this event call the handlers directly, without a hit test, so only the button
  // needs a value.
  e.button = button;
  return e;
}

// Fifteen steps end inside the half-second scale time and forty run past it, which gives one look
// at the scale on its way and one at its final value.
TEST(ButtonScaler, ScalesTowardsTheFactorWhileHoveredAndBack) {
  widgettest::Screen s;
  SceneObject& button = widgettest::place(s.root(), "button", {100, 100, 100, 100});
  auto& scaler = button.addComponent<Quorvel::ButtonScaler>();
  scaler.ScaleMultiple = 1.2F;
  scaler.ScaleTime = 0.5F;
  PointerEventData e = pointer();
  scaler.onPointerEnter(e);
  s.steps(15);
  const float halfway = button.rect().localScale.x;
  EXPECT_GT(halfway, 1.0F);
  EXPECT_LT(halfway, 1.2F);
  // Leaving halfway must stop the scale-up and start back from the current scale. If both ran on,
  // or the way back began at 1.2, the scale two steps later would not be below the halfway value.
  scaler.onPointerExit(e);
  s.steps(2);
  EXPECT_LT(button.rect().localScale.x, halfway) << "the scale-up was stopped where it was";
  s.steps(40);
  EXPECT_FLOAT_EQ(button.rect().localScale.x, 1.0F);
  scaler.onPointerEnter(e);
  s.steps(40);
  EXPECT_FLOAT_EQ(button.rect().localScale.x, 1.2F);
  EXPECT_FLOAT_EQ(button.rect().localScale.y, 1.2F);
}

// The alpha is 1 at rest, 0.7 while hovered and 0.6 while pressed. Entering and leaving fade over
// time, whereas press and release set the value at once, so those two are checked without running
// a frame.
TEST(CommonButton, FadesOnHoverAndClicksOnPress) {
  uitest::World world;
  SceneObject& button = world.scene.root().createChild("button");
  auto& common = button.addComponent<Quorvel::CommonButton>();
  ASSERT_NE(common.CanvasGroup(), nullptr) << "takes a canvas group, adding one";
  EXPECT_EQ(button.getComponent<platform::scene::CanvasGroup>(), common.CanvasGroup());
  int hovers = 0;
  int clicks = 0;
  common.m_OnHover.add([&] { ++hovers; });
  common.m_OnClick.add([&] { ++clicks; });
  const auto alpha = [&] { return common.CanvasGroup()->alpha; };

  PointerEventData e = pointer();
  common.onPointerEnter(e);
  EXPECT_EQ(hovers, 1);
  // A tenth of a second lands inside the fade, and the 0.4 seconds that follow complete it.
  world.step(0.1);
  EXPECT_GT(alpha(), 0.7F);
  EXPECT_LT(alpha(), 1.0F);
  world.run(0.4);
  EXPECT_FLOAT_EQ(alpha(), 0.7F);
  common.onPointerDown(e);
  EXPECT_EQ(clicks, 1) << "the click is raised on press";
  EXPECT_FLOAT_EQ(alpha(), 0.6F);
  common.onPointerUp(e);
  EXPECT_FLOAT_EQ(alpha(), 0.7F);
  common.onPointerExit(e);
  world.run(0.5);
  EXPECT_FLOAT_EQ(alpha(), 1.0F);

  // Other buttons count for nothing.
  PointerEventData secondary = pointer(PointerButton::Secondary);
  // Both counters still stand at 1 from the primary button, so any reaction to the secondary one
  // would raise them or move the alpha away from 1.
  common.onPointerEnter(secondary);
  common.onPointerDown(secondary);
  world.run(0.5);
  EXPECT_EQ(hovers, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(alpha(), 1.0F);

  // Disabling shows the button fully, also in the middle of a fade.
  common.onPointerEnter(e);
  world.step(0.1);
  // The fade towards 0.7 is still running here. Waiting half a second afterwards proves that it
  // was stopped and doesn't pull the alpha down again once the button is disabled.
  common.setEnabled(false);
  world.run(0.5);
  EXPECT_FLOAT_EQ(alpha(), 1.0F);
}

TEST(CommonButton, APressReleasedOutsideStillClicked) {
  widgettest::Screen s;
  SceneObject& button = widgettest::place(s.root(), "button", {100, 100, 100, 100});
  auto& common = button.addComponent<Quorvel::CommonButton>();
  int clicks = 0;
  common.m_OnClick.add([&] { ++clicks; });
  // The press lands on the button and the release far outside it. A click raised on release, or
  // one that needed the release inside, would leave the count at 0.
  s.script.press({150, 150}).moveTo({600, 1200}, 3).release().wait(1);
  s.play();
  EXPECT_EQ(clicks, 1);
}

// ---- Toggle visuals ----

platform::scene::SpriteRef namedSprite(const char* name) {
  // Each call makes a new sprite, and references compare by object, not by name. Tests keep the
  // reference they assigned, or compare names where a lookup made the sprite.
  auto s = std::make_shared<platform::scene::Sprite>();
  s->name = name;
  return s;
}

// A switch: a toggle with a knob and a background, built inactive so that the design values are
// in place when it loads.
struct SwitchFixture : ::testing::Test {
  // These members are initialised in the order they are declared, and each reference is built from
  // one above it, so they can't be reordered.
  widgettest::Screen s;
  SceneObject& root = s.root().createChild("switch");
  SceneObject& knob = root.createChild("knob");
  SceneObject& background = root.createChild("background");
  Image& backgroundImage = background.addComponent<Image>();
  Toggle* toggle = nullptr;
  Quorvel::ToggleTransPos* trans = nullptr;
  platform::scene::SpriteRef onSprite = namedSprite("on");
  platform::scene::SpriteRef offSprite = namedSprite("off");
  const Color onColor{0, 1, 0, 1};
  const Color offColor{0.5F, 0.5F, 0.5F, 1};

  void build(bool on, bool withKnob = true, bool withBackground = true) {
    root.setActive(false);
    toggle = &root.addComponent<Toggle>();
    // The value is set without notification and before the switch component exists, so the
    // starting look has to come from the component reading the toggle when it loads, not from a
    // change event.
    toggle->setIsOnWithoutNotify(on);
    trans = &root.addComponent<Quorvel::ToggleTransPos>();
    trans->onPos = {30, 0};
    trans->offPos = {-30, 0};
    trans->onColor = onColor;
    trans->offColor = offColor;
    trans->spriteAnimation = true;
    trans->onBgSprite = onSprite;
    trans->offBgSprite = offSprite;
    // A reference left unset is how the tests get a switch without a knob or without a background;
    // the objects themselves exist either way.
    if (withKnob) trans->target.set(&knob);
    if (withBackground) trans->colorTarget.set(&backgroundImage);
    root.setActive(true);
  }
  float knobX() const { return knob.rect().anchoredPosition.x; }
};

TEST_F(SwitchFixture, LoadsWithoutAnimationThenSlidesAndRecolours) {
  // The checks follow with no step in between, so the knob must be placed at its end position on
  // load and not slide there.
  build(true);
  EXPECT_FLOAT_EQ(knobX(), 30.0F);
  EXPECT_EQ(backgroundImage.color, onColor);
  EXPECT_EQ(backgroundImage.sprite, onSprite);

  toggle->setIsOn(false);
  EXPECT_EQ(backgroundImage.sprite, offSprite) << "switching off changes the sprite at once";
  // Fifteen steps stop partway from 30 to -30, and the twenty after them pass the end of the
  // slide.
  s.steps(15);
  EXPECT_GT(knobX(), -30.0F);
  EXPECT_LT(knobX(), 30.0F);
  EXPECT_NE(backgroundImage.color, onColor);
  s.steps(20);
  EXPECT_FLOAT_EQ(knobX(), -30.0F);
  EXPECT_EQ(backgroundImage.color, offColor);

  toggle->setIsOn(true);
  s.steps(15);
  EXPECT_EQ(backgroundImage.sprite, offSprite) << "switching on waits for the knob";
  s.steps(20);
  EXPECT_FLOAT_EQ(knobX(), 30.0F);
  EXPECT_EQ(backgroundImage.sprite, onSprite);
  EXPECT_EQ(backgroundImage.color, onColor);

  // Without animation: a tween of no length and the off sprite at once.
  trans->OnValueChanged(false, false);
  EXPECT_EQ(backgroundImage.sprite, offSprite);
  s.step();
  EXPECT_FLOAT_EQ(knobX(), -30.0F);
  EXPECT_EQ(backgroundImage.color, offColor);
}

TEST_F(SwitchFixture, MissingKnobOrBackgroundAreSkipped) {
  build(false, /*withKnob=*/false);
  EXPECT_EQ(backgroundImage.sprite, offSprite);
  // The colour change runs without a knob, but the on sprite is set when the knob's slide ends, so
  // with no slide it never comes. The knob object stays at 0 because it was never made the target.
  toggle->setIsOn(true);
  s.steps(40);
  EXPECT_EQ(backgroundImage.sprite, offSprite) << "without a knob the on sprite is never set by a change";
  EXPECT_EQ(backgroundImage.color, onColor);
  EXPECT_FLOAT_EQ(knobX(), 0.0F);
}

TEST_F(SwitchFixture, KnobOnlyAndGoingAwayMidSlide) {
  build(false, true, /*withBackground=*/false);
  EXPECT_FLOAT_EQ(knobX(), -30.0F);
  toggle->setIsOn(true);
  s.steps(40);
  EXPECT_FLOAT_EQ(knobX(), 30.0F);
  EXPECT_EQ(backgroundImage.sprite, nullptr);

  toggle->setIsOn(false);
  s.steps(5);
  // The component goes away five steps into its slide. The forty steps after it would expose a
  // tween still writing for it, and the last toggle change a listener left behind. trans must not
  // be read from here on.
  root.removeComponent(*trans);
  s.steps(40);
  EXPECT_TRUE(toggle->onValueChanged.empty()) << "the switch stopped listening";
  toggle->setIsOn(true);
  s.steps(2);
}

TEST(ToggleSwitchSprite, ShowsTheSpriteOfTheToggleValue) {
  widgettest::Screen s;
  SceneObject& root = s.root().createChild("toggle");
  Image& image = root.createChild("image").addComponent<Image>();
  root.setActive(false);
  Toggle& toggle = root.addComponent<Toggle>();
  toggle.setIsOnWithoutNotify(true);
  auto& sprites = root.addComponent<Quorvel::ToggleSwitchSprite>();
  sprites.TargetImage.set(&image);
  sprites.OnSprite = namedSprite("on");
  sprites.OffSprite = namedSprite("off");
  root.setActive(true);
  EXPECT_EQ(image.sprite, sprites.OnSprite);
  toggle.setIsOn(false);
  EXPECT_EQ(image.sprite, sprites.OffSprite);
  toggle.setIsOn(true);
  EXPECT_EQ(image.sprite, sprites.OnSprite);

  // No image: nothing to show; no toggle: logged.
  sprites.TargetImage.set(nullptr);
  toggle.setIsOn(false);
  // The component lost its reference, but the image still exists and keeps the last sprite it was
  // given.
  EXPECT_EQ(image.sprite, sprites.OnSprite);
  platform::log::Capture log;
  // This parent is active, so the component loads as it is added and the log has its message at
  // once. The capture has to be started first.
  s.root().createChild("lonely").addComponent<Quorvel::ToggleSwitchSprite>();
  EXPECT_TRUE(log.contains("no toggle"));
}

TEST(WidgetLayouts, DesignValuesComeFromTheLayout) {
  Quorvel::WidgetComponentTypes::RegisterAll();
  // Only "switch_on" is known to the lookup; any other name gives null. The malformed rows below
  // use that for a sprite name that can't be found.
  platform::scene::setSpriteLookup([](std::string_view name) -> platform::scene::SpriteRef {
    return name == "switch_on" ? namedSprite("switch_on") : nullptr;
  });
  SceneObject root("root");
  SceneObject& o = root.createChild("switch");
  ASSERT_TRUE(platform::scene::ComponentFactory::add(
      o, "ToggleTransPos",
      nlohmann::json{{"onPos", {12, 0}}, {"moveTime", 0.25}, {"onBgSprite", "switch_on"}, {"target", "knob"}}));
  const auto* trans = o.getComponent<Quorvel::ToggleTransPos>();
  ASSERT_NE(trans, nullptr);
  EXPECT_FLOAT_EQ(trans->onPos.x, 12.0F);
  EXPECT_FLOAT_EQ(trans->moveTime, 0.25F);
  ASSERT_NE(trans->onBgSprite, nullptr);
  EXPECT_EQ(trans->onBgSprite->name, "switch_on");
  // No object named "knob" exists in this tree, so the reference counts as set once a path is
  // given, not once it is found.
  EXPECT_TRUE(trans->target.isSet());
  SceneObject& blurred = root.createChild("cover");
  ASSERT_TRUE(platform::scene::ComponentFactory::add(blurred, "UIBlurRawImage",
                                                     nlohmann::json{{"color", {0.5, 0.5, 0.5, 1}}, {"blurTimes", 3}}));
  const auto* blur = blurred.getComponent<Quorvel::UIBlurRawImage>();
  ASSERT_NE(blur, nullptr);
  EXPECT_FLOAT_EQ(blur->color.r, 0.5F);
  EXPECT_EQ(blur->m_BlurTimes, 3);

  platform::log::Capture log;
  struct Bad {
    const char* type;
    nlohmann::json properties;
  };
  const std::vector<Bad> bad = {
      {"ToggleTransPos", {{"moveTime", "slow"}}},
      {"ToggleSwitchSprite", {{"OnSprite", "missing"}}},
      {"ButtonScaler", {{"ScaleMultiple", true}}},
      {"TextSpacing", {{"Spacing", "wide"}}},
      {"UIBlurRawImage", {{"blurTimes", "many"}}},
      {"RewardItem", {{"numTxt", 3}}},
  };
  for (const Bad& b : bad) {
    // Each row gets its own fresh object, so a component count of 0 can only mean that this row's
    // failed add left nothing behind.
    SceneObject& target = root.createChild(b.type);
    EXPECT_FALSE(platform::scene::ComponentFactory::add(target, b.type, b.properties)) << b.type;
    EXPECT_EQ(target.componentCount(), 0U) << b.type << ": a malformed value adds nothing";
  }
  // The lookup outlives this test unless it is cleared, and would answer for sprites in later
  // ones.
  platform::scene::setSpriteLookup({});
}

TEST(WidgetLayouts, TheClickSoundLinkAndToggleTextWidgetsComeFromTheLayout) {
  Quorvel::WidgetComponentTypes::RegisterAll();
  SceneObject root("root");
  SceneObject& o = root.createChild("button");
  ASSERT_TRUE(platform::scene::ComponentFactory::add(o, "PlayUISoundOnClick", nlohmann::json{{"mUISoundId", 10004}}));
  EXPECT_EQ(o.getComponent<Quorvel::PlayUISoundOnClick>()->mUISoundId, Quorvel::UISoundId::HomeSelect);
  SceneObject& plain = root.createChild("plain");
  // With no properties the sound falls back to ClickClose, so an entry in a layout may leave the
  // id out.
  ASSERT_TRUE(platform::scene::ComponentFactory::add(plain, "PlayUISoundOnClick", nlohmann::json::object()));
  EXPECT_EQ(plain.getComponent<Quorvel::PlayUISoundOnClick>()->mUISoundId, Quorvel::UISoundId::ClickClose);
  SceneObject& text = root.createChild("text");
  ASSERT_TRUE(platform::scene::ComponentFactory::add(
      text, "UIToggleText", nlohmann::json{{"mOnColor", "#FF0000"}, {"mOffColor", "#0000FF80"}}));
  // Eight digits are read as red, green, blue, alpha: in #0000FF80 blue is FF, which gives 1.0.
  // Reading alpha first would take 80 as blue, about 0.5.
  EXPECT_EQ(text.getComponent<Quorvel::UIToggleText>()->mOffColor.b, 1.0F);
  ASSERT_TRUE(platform::scene::ComponentFactory::add(text, "RichTextLinkClick", nlohmann::json{{"localizationKey", "X"}}));
  EXPECT_EQ(text.getComponent<Quorvel::RichTextLinkClick>()->localizationKey, "X");
  ASSERT_TRUE(platform::scene::ComponentFactory::add(text, "BehaviourItemBase", nlohmann::json::object()));
  // The elastic scroll view takes the scroll view's properties, its scrollbars and rubberScale.
  SceneObject& scroll = root.createChild("scroll");
  ASSERT_TRUE(platform::scene::ComponentFactory::add(
      scroll, "MyScrollRect",
      nlohmann::json{{"rubberScale", 0.5}, {"horizontal", false}, {"verticalScrollbar", "Bar"},
                     {"verticalScrollbarVisibility", "AutoHideAndExpandViewport"}, {"verticalScrollbarSpacing", 4}}));
  const auto* my = scroll.getComponent<Quorvel::MyScrollRect>();
  ASSERT_NE(my, nullptr);
  EXPECT_FLOAT_EQ(my->rubberScale, 0.5F);
  EXPECT_FALSE(my->horizontal);
  EXPECT_EQ(my->verticalScrollbarVisibility(),
            platform::widgets::ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport);
  EXPECT_FLOAT_EQ(my->verticalScrollbarSpacing(), 4.0F);

  platform::log::Capture log;
  SceneObject& bad = root.createChild("bad");
  EXPECT_FALSE(platform::scene::ComponentFactory::add(bad, "PlayUISoundOnClick", nlohmann::json{{"mUISoundId", "loud"}}));
  EXPECT_FALSE(platform::scene::ComponentFactory::add(bad, "MyScrollRect", nlohmann::json{{"movementType", "Bouncy"}}));
  // Both failed adds went to the same object, so one count covers them: neither the wrong type nor
  // the unknown movement name left a component.
  EXPECT_EQ(bad.componentCount(), 0U);
}

TEST(GoodsExtensionNames, NamesAndDescriptionsAreTheDictionaryValuesOfTheirKeys) {
  // The dictionary is static, so it is emptied before and after: texts from other tests can't
  // answer here, and these can't answer there.
  Quorvel::UILocalization::RemoveAll();
  Quorvel::LocalizationValueData diamond;
  diamond.SetValueText("Diamonds");
  diamond.SetFontSize(30);
  Quorvel::LocalizationValueData card;
  card.SetValueText("Re-sign card");
  Quorvel::LocalizationValueData cardDesc;
  cardDesc.SetValueText("Makes up a missed day");
  // The id selects the key: 1002 is looked up as CoinName.Coin1002 and 20001 as
  // GoodsName.Goods20001. No description is added for 1002, so its lookup at the end returns
  // "<NoKey>" followed by the key it tried.
  ASSERT_TRUE(Quorvel::UILocalization::AddString("CoinName.Coin1002", diamond));
  ASSERT_TRUE(Quorvel::UILocalization::AddString("GoodsName.Goods20001", card));
  ASSERT_TRUE(Quorvel::UILocalization::AddString("GoodsDesc.Goods20001", cardDesc));
  const Quorvel::LocalizationValueData coinName = Quorvel::GoodsExtension::GetGoodsOrCoinNameLocalizationValue(1002);
  EXPECT_EQ(coinName.GetValue(), "Diamonds");
  EXPECT_EQ(coinName.GetFontSize(), 30) << "the value keeps its font data";
  EXPECT_EQ(Quorvel::GoodsExtension::GetGoodsOrCoinNameLocalizationValue(20001).GetValue(), "Re-sign card");
  EXPECT_EQ(Quorvel::GoodsExtension::GetGoodsDescLocalizationValue(20001).GetValue(), "Makes up a missed day");
  // A coin's description is looked up under the goods pattern, like every id's.
  EXPECT_EQ(Quorvel::GoodsExtension::GetGoodsDescLocalizationValue(1002).GetValue(), "<NoKey>GoodsDesc.Goods1002");
  Quorvel::UILocalization::RemoveAll();
}

}  // namespace
