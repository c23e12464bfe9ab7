#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace platform::scene;

namespace {

std::vector<std::string>* g_events = nullptr;

class Recorder : public CopyableComponent<Recorder> {
 public:
  explicit Recorder(std::string name = "r") : tag(std::move(name)) {}
  Recorder(const Recorder& other) : CopyableComponent(other), tag(other.tag + "'") {}
  std::string tag;
  int updates = 0;

 protected:
  void awake() override { log("awake"); }
  void onEnable() override { log("enable"); }
  void onDisable() override { log("disable"); }
  void start() override { log("start"); }
  void update(const UpdateTime&) override { ++updates; }
  void onDestroy() override { log("destroy"); }

 private:
  void log(const char* what) {
    if (g_events != nullptr) g_events->push_back(tag + ":" + what);
  }
};

struct EventLog {
  std::vector<std::string> events;
  EventLog() { g_events = &events; }
  ~EventLog() { g_events = nullptr; }
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

}  // namespace

TEST(SceneObject, LifecycleFollowsActivation) {
  EventLog log;
  Scene scene;
  SceneObject& a = scene.root().createChild("a");
  a.setActive(false);
  Recorder& r = a.addComponent<Recorder>("a");
  EXPECT_TRUE(log.take().empty());  // nothing happens while inactive
  a.setActive(true);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"a:awake", "a:enable"}));
  scene.update({0.1F, 0.1F});
  scene.update({0.1F, 0.1F});
  EXPECT_EQ(log.take(), (std::vector<std::string>{"a:start"}));
  EXPECT_EQ(r.updates, 2);
  r.setEnabled(false);
  scene.update({0.1F, 0.1F});
  EXPECT_EQ(r.updates, 2);
  r.setEnabled(true);
  a.setActive(false);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"a:disable", "a:enable", "a:disable"}));
  a.setActive(true);
  a.destroy();
  EXPECT_EQ(log.take(), (std::vector<std::string>{"a:enable", "a:disable", "a:destroy"}));
  EXPECT_EQ(scene.root().childCount(), 0U);
}

TEST(SceneObject, CloneCopiesTheSubtreeAndAwakesAfterwards) {
  EventLog log;
  Scene scene;
  SceneObject templ("cell");  // a template outside the screen
  templ.addComponent<Recorder>("t");
  templ.createChild("label").addComponent<Recorder>("l");
  EXPECT_TRUE(log.take().empty());  // a template outside the screen runs no lifecycle
  SceneObject& copy = templ.cloneInto(scene.root());
  EXPECT_EQ(copy.name(), "cell");
  ASSERT_NE(copy.find("label"), nullptr);
  EXPECT_EQ(copy.getComponent<Recorder>()->tag, "t'");
  EXPECT_EQ(log.take(), (std::vector<std::string>{"t':awake", "t':enable", "l':awake", "l':enable"}));
  EXPECT_EQ(copy.find("label")->getComponentInParent<Recorder>()->tag, "l'");
}

namespace {

// A component with no update of its own: a subtree of these stops being walked each frame.
class Plain : public Component {};

// Adds a component to another object from inside its own update, once.
class Adder : public Component {
 public:
  SceneObject* into = nullptr;
  Recorder* added = nullptr;

 protected:
  void update(const UpdateTime&) override {
    if (into != nullptr && added == nullptr) added = &into->addComponent<Recorder>("added");
  }
};

}  // namespace

TEST(SceneObject, ASubtreeThatNeedsNoUpdateIsWokenByWhatCouldChangeThat) {
  EventLog log;
  Scene scene;
  // A quiet tree: three levels of objects whose components have no update.
  SceneObject& top = scene.root().createChild("top");
  top.addComponent<Plain>();
  SceneObject& middle = top.createChild("middle");
  middle.addComponent<Plain>();
  SceneObject& deep = middle.createChild("deep");
  deep.addComponent<Plain>();
  SceneObject& other = scene.root().createChild("other");
  for (int i = 0; i < 3; ++i) scene.update({0.1F, 0.1F});

  // A component added deep inside starts and updates from the next frame on.
  Recorder& r = deep.addComponent<Recorder>("deep");
  log.take();
  scene.update({0.1F, 0.1F});
  scene.update({0.1F, 0.1F});
  EXPECT_EQ(log.take(), (std::vector<std::string>{"deep:start"}));
  EXPECT_EQ(r.updates, 2);

  // Disabled, the subtree goes quiet again; enabled, it updates again.
  r.setEnabled(false);
  for (int i = 0; i < 3; ++i) scene.update({0.1F, 0.1F});
  EXPECT_EQ(r.updates, 2);
  r.setEnabled(true);
  scene.update({0.1F, 0.1F});
  EXPECT_EQ(r.updates, 3);

  // The same through the object's active flag, and through an object above it.
  deep.setActive(false);
  for (int i = 0; i < 3; ++i) scene.update({0.1F, 0.1F});
  deep.setActive(true);
  scene.update({0.1F, 0.1F});
  EXPECT_EQ(r.updates, 4);
  r.setEnabled(false);
  for (int i = 0; i < 3; ++i) scene.update({0.1F, 0.1F});
  r.setEnabled(true);
  top.setActive(false);
  scene.update({0.1F, 0.1F});
  top.setActive(true);
  scene.update({0.1F, 0.1F});
  EXPECT_EQ(r.updates, 5);

  // An object moved in from outside the screen, a clone, and a new child all update.
  SceneObject outside("outside");
  Recorder& moved = outside.createChild("moved").addComponent<Recorder>("moved");
  r.setEnabled(false);
  for (int i = 0; i < 3; ++i) scene.update({0.1F, 0.1F});
  outside.child(0).setParent(middle);
  SceneObject templ("templ");
  templ.addComponent<Recorder>("cloned");
  Recorder& cloned = *templ.cloneInto(deep).getComponent<Recorder>();
  Recorder& child = deep.createChild("child").addComponent<Recorder>("child");
  scene.update({0.1F, 0.1F});
  EXPECT_EQ(moved.updates, 1);
  EXPECT_EQ(cloned.updates, 1);
  EXPECT_EQ(child.updates, 1);

  // A component added from another's update to a quiet subtree walked before it this frame
  // starts on the next frame.
  moved.setEnabled(false);
  cloned.setEnabled(false);
  child.setEnabled(false);
  for (int i = 0; i < 3; ++i) scene.update({0.1F, 0.1F});
  Adder& adder = other.addComponent<Adder>();
  adder.into = &deep;
  log.take();
  scene.update({0.1F, 0.1F});
  ASSERT_NE(adder.added, nullptr);
  scene.update({0.1F, 0.1F});
  EXPECT_EQ(log.take(), (std::vector<std::string>{"added:awake", "added:enable", "added:start"}));
  EXPECT_EQ(adder.added->updates, 1);
}

// What an object was found to hold (and not to hold) of a kind is asked again after every change
// of its components, also for an object that held none at all.
TEST(SceneObject, ComponentsOfAKindAreFoundAgainAfterTheComponentsChange) {
  Scene scene;
  SceneObject& bare = scene.root().createChild("bare");
  SceneObject& held = scene.root().createChild("held");
  held.addComponent<Plain>();
  for (SceneObject* o : {&bare, &held}) {
    EXPECT_EQ(o->firstComponent<Recorder>(), nullptr);
    Recorder& r = o->addComponent<Recorder>("r");
    EXPECT_EQ(o->firstComponent<Recorder>(), &r);
    int seen = 0;
    o->forEachComponent<Recorder>([&](Recorder*) { ++seen; });
    EXPECT_EQ(seen, 1);
    SceneObject& copy = o->cloneInto(scene.root());
    ASSERT_NE(copy.firstComponent<Recorder>(), nullptr);
    EXPECT_EQ(copy.firstComponent<Recorder>()->tag, "r'");
    o->removeComponent(r);
    EXPECT_EQ(o->firstComponent<Recorder>(), nullptr);
    o->forEachComponent<Recorder>([&](Recorder*) { ++seen; });
    EXPECT_EQ(seen, 1);
  }
}

TEST(SceneObject, SiblingOrderAndReparenting) {
  Scene scene;
  SceneObject& a = scene.root().createChild("a");
  SceneObject& b = scene.root().createChild("b");
  SceneObject& c = scene.root().createChild("c");
  c.setAsFirstSibling();
  EXPECT_EQ(scene.root().child(0).name(), "c");
  EXPECT_EQ(a.siblingIndex(), 1U);
  b.setParent(a);
  EXPECT_EQ(scene.root().childCount(), 2U);
  EXPECT_EQ(b.path(), "Screen/a/b");
  EXPECT_EQ(scene.root().find("a/b"), &b);
  a.setParent(b);  // refused: b is below a
  EXPECT_EQ(a.parent(), &scene.root());
}

TEST(RectTransform, AnchorsPivotAndSize) {
  Scene scene({750, 1624});
  SceneObject& panel = scene.root().createChild("panel");
  panel.rect().stretchToParent();
  EXPECT_EQ(panel.rect().rect(), (Rect{-375, -812, 750, 1624}));
  EXPECT_EQ(panel.rect().worldRect(), (Rect{0, 0, 750, 1624}));

  SceneObject& button = panel.createChild("button");
  button.rect().anchorMin = {0.5F, 0.0F};
  button.rect().anchorMax = {0.5F, 0.0F};
  button.rect().pivot = {0.5F, 0.0F};
  button.rect().sizeDelta = {200, 80};
  button.rect().anchoredPosition = {0, 40};
  EXPECT_EQ(button.rect().worldRect(), (Rect{275, 40, 200, 80}));

  SceneObject& bar = panel.createChild("bar");  // top strip, 100 high
  bar.rect().anchorMin = {0, 1};
  bar.rect().anchorMax = {1, 1};
  bar.rect().pivot = {0.5F, 1};
  bar.rect().sizeDelta = {0, 100};
  EXPECT_EQ(bar.rect().worldRect(), (Rect{0, 1524, 750, 100}));
  bar.rect().localScale = {0.5F, 0.5F, 1};
  EXPECT_EQ(bar.rect().worldRect(), (Rect{187.5F, 1574, 375, 50}));
}

#include "platform/scene/Canvas.h"

TEST(Canvas, NestedCanvasesTakeTheirOrderFromTheNearestOverride) {
  Scene scene;
  SceneObject& group = scene.root().createChild("group");
  Canvas& groupCanvas = group.addComponent<Canvas>();
  groupCanvas.overrideSorting = true;
  groupCanvas.sortingOrder = 10000;
  SceneObject& form = group.createChild("form");
  Canvas& formCanvas = form.addComponent<Canvas>();
  SceneObject& inner = form.createChild("inner");
  Canvas& innerCanvas = inner.addComponent<Canvas>();
  SceneObject& leaf = inner.createChild("leaf");

  EXPECT_EQ(Canvas::sortingCanvasOf(leaf), &groupCanvas);  // nothing overrides below the group
  formCanvas.overrideSorting = true;
  formCanvas.sortingOrder = 10200;
  EXPECT_EQ(Canvas::sortingCanvasOf(leaf), &formCanvas);
  EXPECT_EQ(innerCanvas.effectiveSortingOrder(), 10200);
  innerCanvas.overrideSorting = true;
  innerCanvas.sortingOrder = 10203;
  EXPECT_EQ(Canvas::sortingCanvasOf(leaf)->sortingOrder, 10203);
}

TEST(CanvasGroup, AlphaMultipliesUpToAGroupThatIgnoresItsParents) {
  Scene scene;
  SceneObject& outer = scene.root().createChild("outer");
  outer.addComponent<CanvasGroup>().alpha = 0.5F;
  SceneObject& middle = outer.createChild("middle");
  CanvasGroup& mid = middle.addComponent<CanvasGroup>();
  mid.alpha = 0.5F;
  SceneObject& leaf = middle.createChild("leaf");
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(leaf), 0.25F);
  mid.ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(leaf), 0.5F);
  mid.blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::blocksRaycastsAt(leaf));
  EXPECT_TRUE(CanvasGroup::blocksRaycastsAt(outer));
}

namespace {
bool sameBits(const Affine& x, const Affine& y) {
  return std::memcmp(&x, &y, sizeof x) == 0;
}
bool sameBits(const Rect& x, const Rect& y) { return std::memcmp(&x, &y, sizeof x) == 0; }
}  // namespace

// Inside a transform pass every rectangle and transform is the very one the walk from the root
// gives, also for a tree deeper than the walk keeps at once; a pass that begins after a move
// sees the move.
TEST(RectTransform, ATransformPassGivesTheSameBitsAsTheWalkFromTheRoot) {
  Scene scene({750.0F, 1624.0F});
  std::vector<SceneObject*> chain{&scene.root()};
  for (int i = 0; i < 80; ++i) {
    SceneObject& o = chain.back()->createChild("level");
    o.rect().anchorMin = {0.1F, 0.05F * static_cast<float>(i % 7)};
    o.rect().anchorMax = {0.93F, 0.97F};
    o.rect().pivot = {0.3F, 0.6F};
    o.rect().anchoredPosition = {1.37F * static_cast<float>(i), -0.71F};
    o.rect().sizeDelta = {3.3F, -1.9F};
    o.rect().localScale = {1.01F, 0.99F, 1.0F};
    o.rect().localRotation = i % 5 == 0 ? 7.5F : 0.0F;
    chain.push_back(&o);
  }
  for (int round = 0; round < 2; ++round) {
    std::vector<Affine> worlds;
    std::vector<Rect> rects;
    for (SceneObject* o : chain) {
      worlds.push_back(o->rect().localToWorld());
      rects.push_back(o->rect().rect());
    }
    {
      const TransformPass pass;
      EXPECT_NE(TransformPass::current(), 0U);
      for (std::size_t i = chain.size(); i-- > 0;) {  // the deepest first: each works out its parents
        EXPECT_TRUE(sameBits(chain[i]->rect().localToWorld(), worlds[i])) << "level " << i << ", round " << round;
        EXPECT_TRUE(sameBits(chain[i]->rect().rect(), rects[i])) << "level " << i << ", round " << round;
      }
    }
    EXPECT_EQ(TransformPass::current(), 0U);
    chain[3]->rect().anchoredPosition.x += 11.25F;  // moves everything below
    chain[40]->rect().localRotation = 3.0F;
  }
}
