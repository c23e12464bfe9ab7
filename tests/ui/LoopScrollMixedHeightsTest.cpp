// A recycling list whose cells take their height from the record they are bound to (a heading
// row is taller than a plain one), filled as a screen fills it when it opens: it must fill its
// view with such cells and scroll down to its last row and back with no gap.
#include "ListTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace uitest;

namespace {

constexpr float kPlain = 96.0F;
constexpr float kHeading = 150.0F;

struct EntryData : Quorvel::LoopScrollItemData {
  EntryData(int i, bool heading) : LoopScrollItemData(i), opensSection(heading) {}
  bool opensSection;
};

// The heading row's height, as its kind of cell gives it.
enum class Sizing {
  OwnElement,   // the binding sets the cell's designed height
  ChildLayout,  // the cell stacks a heading over a name and is as tall as what it shows
};

class EntryCell : public scene::CloneableAs<EntryCell, Quorvel::LoopScrollItem> {
 public:
  EntryCell() = default;
  EntryCell(const EntryCell& other) : CloneableAs(other), sizing(other.sizing) {}
  void SetData(std::shared_ptr<Quorvel::LoopScrollItemData> data) override {
    LoopScrollItem::SetData(data);
    auto entry = std::dynamic_pointer_cast<EntryData>(data);
    const bool heading = entry != nullptr && entry->opensSection;
    if (SceneObject* title = object().find("Heading")) title->setActive(heading);
    if (sizing == Sizing::OwnElement)
      object().getComponent<layout::LayoutElement>()->preferredHeightValue = heading ? kHeading : kPlain;
    layout::LayoutRebuilder::rebuildImmediate(object());
  }
  Sizing sizing = Sizing::OwnElement;
};

EntryCell& entryTemplate(const std::string& name, Sizing sizing) {
  SceneObject& o = templates().createChild(name);
  o.rect().anchorMin = {0, 1};
  o.rect().anchorMax = {1, 1};
  o.rect().pivot = {0.5F, 1};
  o.rect().sizeDelta = {0, kPlain};
  SceneObject& heading = o.createChild("Heading");
  heading.rect().sizeDelta = {0, kHeading - kPlain};
  SceneObject& name_ = o.createChild("Name");
  name_.rect().sizeDelta = {0, kPlain};
  if (sizing == Sizing::OwnElement) {
    o.addComponent<layout::LayoutElement>().preferredHeightValue = kPlain;
  } else {
    auto& group = o.addComponent<layout::VerticalLayoutGroup>();
    group.childControlHeight = true;
    group.childForceExpandHeight = false;
    heading.addComponent<layout::LayoutElement>().preferredHeightValue = kHeading - kPlain;
    name_.addComponent<layout::LayoutElement>().preferredHeightValue = kPlain;
  }
  heading.setActive(false);
  auto& cell = o.addComponent<EntryCell>();
  cell.sizing = sizing;
  return cell;
}

// Every fourth entry, from the first, opens a section.
std::vector<std::shared_ptr<EntryData>> entries(int count) {
  std::vector<std::shared_ptr<EntryData>> out;
  for (int i = 0; i < count; ++i) out.push_back(std::make_shared<EntryData>(i, i % 4 == 0));
  return out;
}

float heightOf(int index) { return index % 4 == 0 ? kHeading : kPlain; }

// A vertical list in a 400 x 1000 view, set up and filled the way a screen does it when it
// opens: the list is added, given its cells and records, and refilled before it has run a frame.
struct MixedList {
  Screen s;
  SceneObject& view;
  Quorvel::LoopVerticalScrollRect& list;
  SceneObject& content;

  MixedList(const std::string& pool, Sizing sizing, int count)
      : view(place(s.root(), "view", {0, 0, 400, 1000})),
        list(view.addComponent<Quorvel::LoopVerticalScrollRect>()),
        content(view.createChild("content")) {
    ensureFramework();
    stackRows(list, content, 0.5F);
    list.prefabSource = std::make_shared<Quorvel::LoopScrollPrefabSource>(&entryTemplate(pool, sizing), pool);
    list.totalCount = count;
    list.objectsToFill(entries(count));
    list.RefillCells();
  }
  std::vector<int> indices() const {
    std::vector<int> out;
    for (auto* item : list.ShowItems()) out.push_back(item->Index());
    return out;
  }

  // The shown cells stand edge to edge, each as tall as its record, and together they cover the
  // view (1000 high) from top to bottom, unless the list has no more records on that side.
  void expectCoversTheView(const std::string& when) {
    SCOPED_TRACE(when);
    const auto idx = indices();
    ASSERT_FALSE(idx.empty());
    for (std::size_t i = 1; i < idx.size(); ++i) ASSERT_EQ(idx[i], idx[i - 1] + 1);
    for (std::size_t i = 0; i < idx.size(); ++i) {
      const auto b = list.GetBounds4Item(idx[i]);
      EXPECT_NEAR(b.size.y, heightOf(idx[i]), 0.5F) << "row " << idx[i];
      if (i > 0) {
        EXPECT_NEAR(b.max().y, list.GetBounds4Item(idx[i - 1]).min().y, 0.5F) << "row " << idx[i];
      }
    }
    const auto first = list.GetBounds4Item(idx.front());
    const auto last = list.GetBounds4Item(idx.back());
    if (idx.front() > 0) {
      EXPECT_GE(first.max().y, 1000.0F - 0.5F) << "a gap above the first shown row";
    }
    if (idx.back() < list.totalCount - 1) {
      EXPECT_LE(last.min().y, 0.5F) << "a gap below the last shown row";
    }
  }
};

}  // namespace

TEST(LoopScrollMixedHeights, ARefillFillsTheViewAndTheListScrollsToItsLastRowWithoutAGap) {
  for (Sizing sizing : {Sizing::OwnElement, Sizing::ChildLayout}) {
    const std::string pool = sizing == Sizing::OwnElement ? "mixed-element" : "mixed-layout";
    SCOPED_TRACE(pool);
    // Ten rows: three headings of 150 and seven rows of 96, 1122 in all, a little more than the view.
    MixedList f(pool, sizing, 10);
    f.s.steps(2);
    f.expectCoversTheView("after the refill");
    EXPECT_EQ(f.indices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "nine rows reach the view's bottom";

    // Up to the end: the last row sits on the view's bottom edge.
    for (int i = 0; i < 3; ++i) {
      f.s.script.drag({200, 200}, {200, 900}, 6).wait(2);
      f.s.play();
    }
    f.s.steps(180);
    f.expectCoversTheView("at the end");
    EXPECT_EQ(f.list.ItemTypeEnd(), 10);
    EXPECT_NEAR(f.list.GetBounds4Item(9).min().y, 0.0F, 0.5F) << "the last row ends at the view's bottom";

    // Back to the top: the first row sits on the view's top edge again.
    for (int i = 0; i < 3; ++i) {
      f.s.script.drag({200, 900}, {200, 200}, 6).wait(2);
      f.s.play();
    }
    f.s.steps(180);
    f.expectCoversTheView("back at the top");
    EXPECT_EQ(f.list.ItemTypeStart(), 0);
    EXPECT_NEAR(f.list.GetBounds4Item(0).max().y, 1000.0F, 0.5F);
  }
}

TEST(LoopScrollMixedHeights, ALongListStaysCoveredAtEveryFrameWhileCellsAreRecycled) {
  for (Sizing sizing : {Sizing::OwnElement, Sizing::ChildLayout}) {
    const std::string pool = sizing == Sizing::OwnElement ? "long-mixed-element" : "long-mixed-layout";
    SCOPED_TRACE(pool);
    MixedList f(pool, sizing, 120);
    f.s.steps(2);
    f.expectCoversTheView("after the refill");
    // Down the whole list, then back up; cells taken from the pool were bound to rows of the
    // other height before.
    for (const bool down : {true, false}) {
      for (int drag = 0; drag < 40; ++drag) {
        if (down)
          f.s.script.drag({200, 100}, {200, 900}, 8).wait(1);
        else
          f.s.script.drag({200, 900}, {200, 100}, 8).wait(1);
        while (!f.s.script.done()) {
          f.s.step();
          f.expectCoversTheView(down ? "scrolling down" : "scrolling up");
          if (::testing::Test::HasFailure()) return;
        }
      }
      f.s.steps(240);
      f.expectCoversTheView(down ? "at the end" : "at the top");
      if (down) {
        EXPECT_EQ(f.list.ItemTypeEnd(), 120);
        EXPECT_NEAR(f.list.GetBounds4Item(119).min().y, 0.0F, 0.5F);
      } else {
        EXPECT_EQ(f.list.ItemTypeStart(), 0);
        EXPECT_NEAR(f.list.GetBounds4Item(0).max().y, 1000.0F, 0.5F);
      }
    }
  }
}
