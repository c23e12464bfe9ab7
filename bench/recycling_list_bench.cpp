// Scrolling a long recycled list: one frame of a fling down a 100,000-row list per iteration
// (cells added and returned as the content moves), against a bare loop that only moves a
// rectangle by the same amount.
#include "platform/framework/Component.h"
#include "platform/framework/ObjectPool.h"
#include "platform/layout/Layout.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"
#include "shell/GameEntry.h"
#include "ui/LoopScrollRect.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace platform;

// Fills a vertical list from one template cell, then times scene updates while the list scrolls at
// a velocity set again before each of them. Rows are plain shared data; cells are clones of the
// template and take their text from whichever row they are handed. The counters are read after the
// timed loop and before the cells are cleared. The second benchmark shares only the row count and
// the speed.
struct Row : Quorvel::LoopScrollItemData {
  Row(int i, std::string t) : LoopScrollItemData(i), text(std::move(t)) {}
  std::string text;
};

class RowCell : public scene::CloneableAs<RowCell, Quorvel::LoopScrollItem> {
 public:
  RowCell() = default;
  // Copies the base part only: shown starts empty in a clone, which gets its text from SetData.
  RowCell(const RowCell& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<Quorvel::LoopScrollItemData> data) override {
    LoopScrollItem::SetData(data);
    // Data of another type, or null, fails the cast and leaves the previous row's text in the
    // cell.
    if (auto row = std::dynamic_pointer_cast<Row>(data)) shown = row->text;
  }
  std::string shown;
};

constexpr int kRows = 100000;
constexpr float kSpeed = 3000.0F;  // units per second, 50 per frame

void BM_RecycledListScroll(benchmark::State& state) {
  auto& registry = ComponentRegistry::global();
  // The registry is global and this function can run more than once, so the pool is created only
  // when absent.
  if (registry.get<ObjectPoolComponent>() == nullptr) registry.create<ObjectPoolComponent>();
  Quorvel::GameEntry entry;
  entry.Start();

  static scene::SceneObject templates("bench-templates");
  scene::SceneObject& cellTemplate = templates.createChild("row");
  cellTemplate.rect().sizeDelta = {400, 100};
  cellTemplate.addComponent<layout::LayoutElement>().preferredHeightValue = 100;
  auto& prefab = cellTemplate.addComponent<RowCell>();

  scene::Scene scene({750, 1624});
  scene::SceneObject& view = scene.root().createChild("view");
  view.rect().anchorMin = view.rect().anchorMax = view.rect().pivot = {0, 0};
  // A height of 1000 has room for ten rows of 100.
  view.rect().sizeDelta = {400, 1000};
  auto& list = view.addComponent<Quorvel::LoopVerticalScrollRect>();
  scene::SceneObject& content = view.createChild("content");
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {0, 1};
  auto& group = content.addComponent<layout::VerticalLayoutGroup>();
  group.childForceExpandHeight = false;
  content.addComponent<layout::ContentSizeFitter>().verticalFit = layout::ContentSizeFitter::Fit::PreferredSize;
  list.content.set(&content);
  list.horizontal = false;
  list.m_Inertia = true;
  list.m_DecelerationRate = 1.0F;  // a steady fling
  list.prefabSource = std::make_shared<Quorvel::LoopScrollPrefabSource>(&prefab, "bench-rows");
  std::vector<std::shared_ptr<Row>> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(std::make_shared<Row>(i, "row " + std::to_string(i)));
  list.totalCount = kRows;
  list.objectsToFill(std::move(rows));
  const scene::UpdateTime frame{1.0F / 60.0F, 1.0F / 60.0F};
  // The first update and the first fill stay outside the timed loop.
  scene.update(frame);
  list.RefillCells();

  std::size_t mostCells = 0;
  for (auto _ : state) {
    // Starts over once the last row is reached: 100,000 rows of 100 units at 50 per frame last
    // about 200,000 frames, and a run may be longer.
    if (list.ItemTypeEnd() >= kRows) list.RefillCells();
    list.setVelocity({0, kSpeed});
    scene.update(frame);
    // The number varies with the offset: a view of ten rows touches eleven when it starts half a
    // row down.
    mostCells = std::max(mostCells, list.ShowItems().size());
    benchmark::DoNotOptimize(list.ItemTypeStart());
  }
  state.counters["cells_alive"] = static_cast<double>(list.ShowItems().size());
  state.counters["most_cells_alive"] = static_cast<double>(mostCells);
  state.counters["cells_made"] = static_cast<double>(list.prefabSource->Pool()->count());
  state.counters["first_row"] = static_cast<double>(list.ItemTypeStart());
  list.ClearCells();
}
BENCHMARK(BM_RecycledListScroll);

// The baseline: moving a rectangle by the same amount and reading its world rectangle.
void BM_BareRectMove(benchmark::State& state) {
  scene::Scene scene({750, 1624});
  scene::SceneObject& view = scene.root().createChild("view");
  view.rect().sizeDelta = {400, 1000};
  scene::SceneObject& content = view.createChild("content");
  content.rect().sizeDelta = {400, 100.0F * kRows};
  for (auto _ : state) {
    content.rect().anchoredPosition.y += kSpeed / 60.0F;
    // Back to the top after 10,000,000 units; up to there a float still holds steps of 50 exactly.
    if (content.rect().anchoredPosition.y > 100.0F * kRows) content.rect().anchoredPosition.y = 0.0F;
    benchmark::DoNotOptimize(content.rect().worldRect());
  }
  state.counters["cells_alive"] = 0;
}
BENCHMARK(BM_BareRectMove);

}  // namespace
