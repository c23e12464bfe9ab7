/*
 * Checks where the layout groups put their children and when a layout is rebuilt. The first test
 * runs a table of cases: it builds a parent with one group, adds the children, calls
 * rebuildImmediate and compares every resulting rectangle with the expected one. The later tests
 * change live layouts and mostly let Screen run a frame, so that the layout pass has to notice the
 * change by itself. Heights and positions there follow from adding up rows, spacing and padding.
 */
#include "WidgetTestSupport.h"

#include "platform/scene/Image.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace widgettest;
using layout::Alignment;
using layout::GridLayoutGroup;
using layout::LayoutElement;

namespace {

// What a case sets on one child. The -1 defaults go to the LayoutElement unchanged, so a case
// names only the values it depends on, in the order declared here, as designated initializers
// require.
struct Child {
  float prefW = -1, prefH = -1, flexW = -1, flexH = -1;
  Vec2 sizeDelta{100, 100};
  bool ignore = false;
  bool active = true;
  bool fullRow = false;
};

// Where a child ended up, from its parent's top-left corner: x right, y down.
struct Placed {
  float x, y, w, h;
};

// World y grows upwards, so the distance down from the parent's top is the difference of the two
// top edges. Subtracting the parent's corner keeps the result independent of where the parent
// stands.
Placed placedIn(const SceneObject& parent, const SceneObject& child) {
  const Rect p = parent.rect().worldRect();
  const Rect c = child.rect().worldRect();
  return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
}

struct Case {
  const char* name;
  std::function<void(SceneObject&)> makeGroup;
  std::vector<Child> children;
  std::vector<Placed> expected;  // of the children that take part, in order
};

// G cannot be deduced from a lambda, so the caller names it and the generic lambda is converted to
// a std::function for that type. The settings are applied right after the component is added.
template <class G>
std::function<void(SceneObject&)> group(std::function<void(G&)> configure) {
  return [configure](SceneObject& o) { configure(o.addComponent<G>()); };
}

}  // namespace

TEST(LayoutGroups, PlaceTheirChildren) {
  // The parent is 300 by 200 in every case. In the flexible case the preferred widths leave 300 -
  // 100 = 200 over, shared 1 to 2, which gives 50 + 66.67 and 50 + 133.33.
  const Case cases[] = {
      {"vertical: padding, spacing, width forced, heights preferred",
       group<layout::VerticalLayoutGroup>([](auto& g) {
         // The second child starts at 10 + 50 + 5 = 65 and the width is 300 - 10 - 10 = 280. The
         // ignored and the inactive child have no entry in the expected list.
         g.padding = {10, 10, 10, 10};
         g.spacing = 5;
         g.childForceExpandHeight = false;
       }),
       {{.prefH = 50}, {.prefH = 30}, {.prefH = 99, .ignore = true}, {.prefH = 99, .active = false}},
       {{10, 10, 280, 50}, {10, 65, 280, 30}}},
      {"horizontal: preferred sizes centred in the middle",
       group<layout::HorizontalLayoutGroup>([](auto& g) {
         // Children and gap need 60 + 10 + 40 = 110, so the content starts at (300 - 110) / 2 = 95
         // and the second child at 95 + 60 + 10 = 165. Vertically each sits at (200 - 20) / 2 =
         // 90.
         g.spacing = 10;
         g.childAlignment = Alignment::MiddleCenter;
         g.childForceExpandWidth = false;
         g.childForceExpandHeight = false;
       }),
       {{.prefW = 60, .prefH = 20}, {.prefW = 40, .prefH = 20}},
       {{95, 90, 60, 20}, {165, 90, 40, 20}}},
      {"horizontal: the surplus goes by flexible share, heights expand",
       group<layout::HorizontalLayoutGroup>([](auto& g) { g.childForceExpandWidth = false; }),
       {{.prefW = 50, .flexW = 1}, {.prefW = 50, .flexW = 2}},
       {{0, 0, 116.6667F, 200}, {116.6667F, 0, 183.3333F, 200}}},
      {"vertical: sizes not controlled, aligned upper right",
       group<layout::VerticalLayoutGroup>([](auto& g) {
         // Without control of the sizes the group only positions, and sizeDelta decides width and
         // height. Each child is aligned by its own width: 300 - 100 = 200 and 300 - 50 = 250.
         g.childControlWidth = false;
         g.childControlHeight = false;
         g.childForceExpandWidth = false;
         g.childForceExpandHeight = false;
         g.childAlignment = Alignment::UpperRight;
       }),
       {{.sizeDelta = {100, 40}}, {.sizeDelta = {50, 40}}},
       {{200, 0, 100, 40}, {250, 40, 50, 40}}},
      {"grid: two columns from the upper left with padding",
       group<GridLayoutGroup>([](auto& g) {
         g.cellSize = {100, 50};
         g.spacing = {10, 10};
         g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         g.constraintCount = 2;
         // The order is left, right, top, bottom. The second column starts at 5 + 100 + 10 = 115
         // and the second row at 5 + 50 + 10 = 65.
         g.padding = {5, 0, 5, 0};
       }),
       {{}, {}, {}},
       {{5, 5, 100, 50}, {115, 5, 100, 50}, {5, 65, 100, 50}}},
      {"grid: two rows filled column by column",
       group<GridLayoutGroup>([](auto& g) {
         g.cellSize = {100, 50};
         g.spacing = {10, 10};
         g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
         g.constraintCount = 2;
         // Filling runs down a column first: the second child lands at y 50 + 10 = 60, and the
         // third opens a new column at x 100 + 10 = 110.
         g.startAxis = GridLayoutGroup::StartAxis::Vertical;
       }),
       {{}, {}, {}},
       {{0, 0, 100, 50}, {0, 60, 100, 50}, {110, 0, 100, 50}}},
      {"grid: a full row closes the row before it and takes the grid's inside",
       group<GridLayoutGroup>([](auto& g) {
         // The third cell leaves its row half filled, yet the full row starts below it at 60 + 50
         // + 10 = 120, is 300 - 5 - 5 = 290 wide and keeps its preferred height of 40. The next
         // cell begins a new row at 120 + 40 + 10 = 170, and the last full row follows at 230.
         g.cellSize = {100, 50};
         g.spacing = {10, 10};
         g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         g.constraintCount = 2;
         g.padding = {5, 5, 0, 0};
       }),
       {{}, {}, {}, {.prefH = 40, .fullRow = true}, {}, {.prefH = 30, .fullRow = true}},
       {{5, 0, 100, 50}, {115, 0, 100, 50}, {5, 60, 100, 50}, {5, 120, 290, 40}, {5, 170, 100, 50}, {5, 230, 290, 30}}},
      {"grid: flexible, from the lower right",
       group<GridLayoutGroup>([](auto& g) {
         // Two columns of 140 fit into 300, so three children need two rows. Counting starts in
         // the lower right cell of that 280 by 180 block, while the block itself stays at the
         // parent's upper left.
         g.cellSize = {140, 90};
         g.startCorner = GridLayoutGroup::Corner::LowerRight;
       }),
       {{}, {}, {}},
       {{140, 90, 140, 90}, {0, 90, 140, 90}, {140, 0, 140, 90}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    SceneObject& parent = place(s.root(), "parent", {20, 30, 300, 200}, false);
    c.makeGroup(parent);
    std::vector<SceneObject*> laidOut;
    for (const Child& ch : c.children) {
      SceneObject& o = parent.createChild("child");
      o.rect().sizeDelta = ch.sizeDelta;
      auto& e = o.addComponent<LayoutElement>();
      e.preferredWidthValue = ch.prefW;
      e.preferredHeightValue = ch.prefH;
      e.flexibleWidthValue = ch.flexW;
      e.flexibleHeightValue = ch.flexH;
      e.ignoreLayout = ch.ignore;
      e.fullRow = ch.fullRow;
      o.setActive(ch.active);
      // Collected in creation order, which is the order the expected list must have.
      if (ch.active && !ch.ignore) laidOut.push_back(&o);
    }
    layout::LayoutRebuilder::rebuildImmediate(parent);
    // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(laidOut.size(), c.expected.size());
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
      SCOPED_TRACE(i);
      const Placed p = placedIn(parent, *laidOut[i]);
      EXPECT_NEAR(p.x, c.expected[i].x, 0.01F);
      EXPECT_NEAR(p.y, c.expected[i].y, 0.01F);
      EXPECT_NEAR(p.w, c.expected[i].w, 0.01F);
      EXPECT_NEAR(p.h, c.expected[i].h, 0.01F);
    }
  }
}

TEST(LayoutGroups, AFitterFollowsItsContentAtTheEndOfTheFrame) {
  Screen s;
  SceneObject& list = place(s.root(), "list", {0, 0, 300, 10}, false);
  auto& g = list.addComponent<layout::VerticalLayoutGroup>();
  g.padding = {0, 0, 10, 10};
  g.spacing = 5;
  list.addComponent<layout::ContentSizeFitter>().verticalFit = layout::ContentSizeFitter::Fit::PreferredSize;
  auto addRow = [&](float h) -> SceneObject& {
    SceneObject& row = list.createChild("row");
    row.addComponent<LayoutElement>().preferredHeightValue = h;
    return row;
  };
  addRow(50);
  addRow(30);
  s.step();
  // Padding, rows and spacing add up: 10 + 50 + 5 + 30 + 10 = 105.
  EXPECT_FLOAT_EQ(list.rect().rect().height, 105.0F);

  // A third row costs its own height plus one more spacing: 105 + 5 + 40 = 150, then 105 + 5 + 10
  // = 120. Hiding it gives both back.
  SceneObject& third = addRow(40);
  s.step();
  EXPECT_FLOAT_EQ(list.rect().rect().height, 150.0F) << "a new child is noticed";
  third.getComponent<LayoutElement>()->preferredHeightValue = 10;
  s.step();
  EXPECT_FLOAT_EQ(list.rect().rect().height, 120.0F) << "a changed size is noticed";
  third.setActive(false);
  s.step();
  EXPECT_FLOAT_EQ(list.rect().rect().height, 105.0F) << "a hidden child leaves the layout";

  // A child moved by hand stays where it was put until something changes.
  SceneObject& first = list.child(0);
  first.rect().anchoredPosition.x = 33;
  s.step();
  EXPECT_FLOAT_EQ(first.rect().anchoredPosition.x, 33.0F);
}

// The layout pass looks only at the layouts that wait for a rebuild; each of these ways of
// coming to wait must still reach it.
TEST(LayoutGroups, ThePassRebuildsEveryLayoutThatWaits) {
  Screen s;
  auto makeList = [](SceneObject& parent, const char* name) -> SceneObject& {
    SceneObject& list = place(parent, name, {0, 0, 300, 10}, false);
    list.addComponent<layout::VerticalLayoutGroup>();
    list.addComponent<layout::ContentSizeFitter>().verticalFit = layout::ContentSizeFitter::Fit::PreferredSize;
    return list;
  };
  auto addRow = [](SceneObject& list, float h) {
    list.createChild("row").addComponent<LayoutElement>().preferredHeightValue = h;
  };
  // The list is hidden through this parent, so its own active flag is never touched.
  SceneObject& panel = place(s.root(), "panel", {0, 0, 300, 300}, false);
  SceneObject& list = makeList(panel, "list");
  addRow(list, 50);
  s.step();
  ASSERT_FLOAT_EQ(list.rect().rect().height, 50.0F);

  // Changed while hidden: nothing happens until it shows, then it is rebuilt.
  panel.setActive(false);
  s.step();
  addRow(list, 30);
  s.steps(2);
  EXPECT_FLOAT_EQ(list.rect().rect().height, 50.0F);
  panel.setActive(true);
  s.step();
  EXPECT_FLOAT_EQ(list.rect().rect().height, 80.0F) << "a layout changed while hidden is rebuilt once shown";

  // A copy of a settled layout is laid out in its new place.
  SceneObject& copy = list.cloneInto(s.root());
  addRow(copy, 20);
  s.step();
  EXPECT_FLOAT_EQ(copy.rect().rect().height, 100.0F) << "a cloned layout is rebuilt";

  // A disabled fitter waits; enabled again, it catches up.
  auto* fitter = list.getComponent<layout::ContentSizeFitter>();
  fitter->setEnabled(false);
  // Lets a pass go by with the fitter off before the content changes.
  s.step();
  addRow(list, 5);
  s.step();
  fitter->setEnabled(true);
  s.step();
  EXPECT_FLOAT_EQ(list.rect().rect().height, 85.0F) << "a fitter enabled again is rebuilt";

  // A layout that goes away while it waits leaves nothing behind for the pass.
  addRow(copy, 1);
  copy.destroy();
  s.steps(2);
  addRow(list, 15);
  s.step();
  EXPECT_FLOAT_EQ(list.rect().rect().height, 100.0F);
}

TEST(LayoutGroups, LabelsAndImagesOfferTheirPreferredSizes) {
  Screen s;
  SceneObject& row = place(s.root(), "row", {0, 0, 500, 100}, false);
  auto& g = row.addComponent<layout::HorizontalLayoutGroup>();
  g.childForceExpandWidth = false;
  g.childForceExpandHeight = false;
  g.spacing = 4;
  SceneObject& label = row.createChild("label");
  auto& text = label.addComponent<scene::Text>();
  text.setFont(std::make_shared<text::FixedMetricFont>());
  text.setFontSize(20);
  text.setText("hello");
  SceneObject& icon = row.createChild("icon");
  auto texture = std::make_shared<scene::Texture>();
  texture->width = 32;
  texture->height = 24;
  // Four bytes for each pixel of the 32 by 24 texture.
  texture->rgba.assign(32 * 24 * 4, 255);
  icon.addComponent<scene::Image>().sprite = scene::Sprite::whole(texture);
  layout::LayoutRebuilder::rebuildImmediate(row);
  EXPECT_FLOAT_EQ(label.rect().rect().width, 50.0F) << "five characters of 10 units";
  EXPECT_FLOAT_EQ(label.rect().rect().height, 20.0F);
  EXPECT_FLOAT_EQ(icon.rect().rect().width, 32.0F);
  EXPECT_FLOAT_EQ(icon.rect().rect().height, 24.0F);
  // The label's width plus the spacing: 50 + 4.
  EXPECT_FLOAT_EQ(placedIn(row, icon).x, 54.0F);

  // A longer text is noticed by the layout pass at the end of the frame.
  text.setText("hello, world");
  s.step();
  // Twelve characters of 10 units, the comma and the space included.
  EXPECT_FLOAT_EQ(label.rect().rect().width, 120.0F);
}
