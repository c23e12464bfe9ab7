// Scrolling the discover page: one frame of a fling down a page of 40 shelves of 20 book covers
// per iteration (the shelves' items laid out once and culled to the screen's width, a shelf
// swiped sideways every few frames), beside the recycled-list fling of recycling_list_bench
// measured the same way in this binary.
#include "home/BookItems.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/DropTransferScrollRect.h"
#include "ui/LoopScrollRect.h"
#include "ui/MyScrollRect.h"

#include "platform/framework/Component.h"
#include "platform/framework/ObjectPool.h"
#include "platform/layout/Layout.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/Image.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace platform;

// Measures the cost of one scene update while a list is flung, on two hand-built scenes with the
// same speed and frame length. The discover page gets its books from a home answer handed straight
// to the book data component, then builds its shelves and shows them once before the loop. From
// there each iteration sets the velocity, now and then swipes a shelf, and updates the scene. The
// second benchmark flings a long list that recycles its cells, as the figure to compare with.
constexpr int kShelves = 40;
constexpr int kCovers = 20;
constexpr float kSpeed = 3000.0F;  // units per second, 50 per frame
// A fixed step, so an iteration moves the list by the same distance however fast the machine is.
const scene::UpdateTime kFrame{1.0F / 60.0F, 1.0F / 60.0F};

// The registry is global and the library calls a benchmark function several times, so a component
// is created only when it is not there yet.
void EnsureWorld(ComponentRegistry& registry) {
  if (registry.get<ObjectPoolComponent>() == nullptr) registry.create<ObjectPoolComponent>();
  if (registry.get<Quorvel::BookDataComponent>() == nullptr) registry.create<Quorvel::BookDataComponent>();
}

// The home answer: five shelves of twenty books, each book in the catalogue.
void FillHomeData() {
  auto answer = std::make_shared<proto::SCBookStore>();
  answer->mutable_common()->set_result(proto::OK);
  const proto::DestRecPos places[] = {proto::WEEKLY, proto::MY_BOOK, proto::NEWEST, proto::UPDATE, proto::POSTER};
  // Ids run on across the shelves: the first holds books 1 to 20, the second 21 to 40, the last 81
  // to 100. No two shelves of the answer share a book.
  int id = 1;
  for (proto::DestRecPos place : places) {
    auto* module = answer->add_modular();
    module->set_rec_pos(place);
    module->set_title("Shelf " + std::to_string(place));
    for (int i = 0; i < kCovers; ++i, ++id) {
      module->add_items()->set_book_id(id);
      auto* mat = answer->add_mat_list();
      mat->set_book_id(id);
      mat->set_title("A book with a title " + std::to_string(id));
      mat->set_tag("Romance,Slow Burn");
      mat->set_cover("http://127.0.0.1:9/covers/" + std::to_string(id) + ".png");
      mat->set_cover_md5("0123456789abcdef0123456789abcdef");
    }
  }
  // The answer goes in as if a request had just returned, so no server is needed. The pointer is
  // used unchecked: the component must exist, which is why the benchmark calls EnsureWorld and
  // starts the entry first.
  Quorvel::GameEntry::BookData()->OnHomeDataResponse(true, answer, "");
}

// Places a text by its top-left corner, with y counted downwards in the argument. The rect's own y
// grows upwards, so it is negated: {0, 288, 200, 60} ends up at (0, -288).
scene::SceneObject& Label(scene::SceneObject& parent, const char* name, scene::Rect at) {
  scene::SceneObject& o = parent.createChild(name);
  o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0, 1};
  o.rect().anchoredPosition = {at.x, -at.y};
  o.rect().sizeDelta = {at.width, at.height};
  o.addComponent<scene::Text>().setFontSize(24);
  return o;
}

// One shelf block as the page's layout has it: title, a sideways scroll view and an item template.
scene::SceneObject& Shelf(scene::SceneObject& content, int index) {
  scene::SceneObject& block = content.createChild("Shelf" + std::to_string(index));
  block.rect().sizeDelta = {710, 470};
  // The page's column reads this preferred height, because it controls the height of its children.
  block.addComponent<layout::LayoutElement>().preferredHeightValue = 470;
  Label(block, "Title", {0, 0, 520, 56});
  // The names Scroll, Viewport and Content form the path by which the benchmark finds the row
  // again, so they must change together with it.
  scene::SceneObject& scroll = block.createChild("Scroll");
  scroll.rect().anchorMin = {0, 1};
  scroll.rect().anchorMax = {1, 1};
  scroll.rect().pivot = {0.5F, 1};
  // The title takes 56 units and a gap 10; 66 + 404 fills the block's 470 exactly.
  scroll.rect().anchoredPosition = {0, -66};
  scroll.rect().sizeDelta = {0, 404};
  auto& view = scroll.addComponent<Quorvel::DropTransferScrollRect>();
  scene::SceneObject& viewport = scroll.createChild("Viewport");
  viewport.rect().stretchToParent();
  viewport.addComponent<scene::RectMask>();
  scene::SceneObject& items = viewport.createChild("Content");
  items.rect().anchorMin = items.rect().anchorMax = items.rect().pivot = {0, 1};
  // The width starts at 0 and is set by the size fitter below. Twenty items of 200 with 19 gaps of
  // 22 make 4418.
  items.rect().sizeDelta = {0, 404};
  auto& row = items.addComponent<layout::HorizontalLayoutGroup>();
  row.spacing = 22;
  // Items keep their own 200 x 380 size; the row only places them.
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  items.addComponent<layout::ContentSizeFitter>().horizontalFit = layout::ContentSizeFitter::Fit::PreferredSize;
  view.content.set(&items);
  view.m_Viewport.set(&viewport);
  view.vertical = false;
  // The template hangs under the block and not in the row, so it takes no place among the covers.
  scene::SceneObject& item = block.createChild("Template");
  item.rect().anchorMin = item.rect().anchorMax = item.rect().pivot = {0, 1};
  item.rect().sizeDelta = {200, 380};
  item.setActive(false);
  scene::SceneObject& cover = item.createChild("Cover");
  cover.rect().anchorMin = cover.rect().anchorMax = cover.rect().pivot = {0, 1};
  cover.rect().sizeDelta = {200, 282};
  cover.addComponent<scene::RawImage>();
  Label(item, "Title", {0, 288, 200, 60});
  scene::SceneObject& label = item.createChild("Label");
  Label(label, "Text", {0, 350, 200, 28});
  return block;
}

// Setup, the first layout and the final counts lie outside the loop, so only the frames are timed.
void BM_DiscoverPageScroll(benchmark::State& state) {
  auto& registry = ComponentRegistry::global();
  EnsureWorld(registry);
  Quorvel::GameEntry entry;
  entry.Start();
  FillHomeData();

  scene::Scene scene({750, 1624});
  scene::SceneObject& page = scene.root().createChild("page");
  page.rect().anchorMin = page.rect().anchorMax = page.rect().pivot = {0, 0};
  page.rect().sizeDelta = {750, 1334};
  page.addComponent<scene::RectMask>();
  auto& scroll = page.addComponent<Quorvel::MyScrollRect>();
  scene::SceneObject& content = page.createChild("Content");
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {0.5F, 1};
  auto& column = content.addComponent<layout::VerticalLayoutGroup>();
  column.spacing = 26;
  column.childControlHeight = true;
  column.childForceExpandHeight = false;
  content.addComponent<layout::ContentSizeFitter>().verticalFit = layout::ContentSizeFitter::Fit::PreferredSize;
  scroll.content.set(&content);
  scroll.horizontal = false;
  scroll.m_Inertia = true;
  scroll.m_DecelerationRate = 1.0F;  // a steady fling
  // Nothing pulls the content back at its end; the loop itself returns it to the top.
  scroll.m_MovementType = widgets::ScrollRect::MovementType::Unrestricted;

  const proto::DestRecPos places[] = {proto::WEEKLY, proto::MY_BOOK, proto::NEWEST, proto::UPDATE, proto::POSTER};
  std::vector<Quorvel::DiscoverBookListManager*> shelves;
  for (int i = 0; i < kShelves; ++i) {
    auto& list = Shelf(content, i).addComponent<Quorvel::DiscoverBookListManager>();
    // The five places repeat, so the 40 shelves show each of the answer's lists eight times.
    list.seeAllType = places[i % 5];
    list.Init(nullptr);
    shelves.push_back(&list);
  }
  scene.update(kFrame);
  for (auto* list : shelves) list->Show();
  // The content's height is read just below, so the layout has to be complete here and not on a
  // later frame.
  layout::LayoutRebuilder::rebuildImmediate(content);
  scene.update(kFrame);

  // Forty blocks of 470 with 39 gaps of 26 make 19814, which puts the end at 18480, about 370
  // frames of 50 units away.
  const float end = content.rect().rect().height - 1334.0F;
  std::size_t frame = 0;
  for (auto _ : state) {
    if (content.rect().anchoredPosition.y > end) content.rect().anchoredPosition.y = 0.0F;
    // Set again on each frame, so the speed does not depend on what the previous update left.
    scroll.setVelocity({0, kSpeed});
    // Shelves take turns by the frame count: frame 4 moves shelf 1 to -148, frame 160 moves shelf
    // 0 to -2920.
    if (++frame % 4 == 0) {
      // A shelf in view moves sideways; its covers outside the screen's width switch off.
      auto* list = shelves[(frame / 4) % shelves.size()];
      scene::SceneObject* items = list->object().find("Scroll/Viewport/Content");
      // The cast comes before the minus because the frame count is unsigned and would wrap if
      // negated. Offsets stay above -3000, within a full row of 4418.
      items->rect().anchoredPosition.x = -static_cast<float>((frame * 37) % 3000);
      // The position was written directly and not by a drag, so the culling is asked for here.
      list->AutoHideObj();
    }
    scene.update(kFrame);
    benchmark::DoNotOptimize(content.rect().anchoredPosition.y);
  }
  // Counted once after the loop, so the counters show the state the last frame left.
  std::size_t active = 0, total = 0;
  for (auto* list : shelves)
    for (auto* item : list->ShowItems()) {
      ++total;
      active += item->object().activeSelf() ? 1 : 0;
    }
  state.counters["covers"] = static_cast<double>(total);
  state.counters["covers_active"] = static_cast<double>(active);
  for (auto* list : shelves) list->Hide();
}
BENCHMARK(BM_DiscoverPageScroll);

// The recycled-list fling of the same frame length, as recycling_list_bench runs it.
struct Row : Quorvel::LoopScrollItemData {
  explicit Row(int i) : LoopScrollItemData(i) {}
};
// A cell without content of its own, so the baseline measures the list's work and not that of
// filling cells.
class RowCell : public scene::CloneableAs<RowCell, Quorvel::LoopScrollItem> {
 public:
  RowCell() = default;
  RowCell(const RowCell& other) : CloneableAs(other) {}
};

// Keeps a window of cells over 100000 rows, where the discover page keeps its items laid out.
void BM_RecycledListScrollBaseline(benchmark::State& state) {
  auto& registry = ComponentRegistry::global();
  EnsureWorld(registry);
  Quorvel::GameEntry entry;
  entry.Start();
  // Static and outside the scene, so the prefab stays valid after this call's scene is gone. Each
  // call adds a template of its own.
  static scene::SceneObject templates("bench-templates");
  scene::SceneObject& cellTemplate = templates.createChild("row");
  cellTemplate.rect().sizeDelta = {400, 100};
  // At 50 units a frame, a row of 100 passes every second frame, and ten rows fill the view of
  // 1000.
  cellTemplate.addComponent<layout::LayoutElement>().preferredHeightValue = 100;
  auto& prefab = cellTemplate.addComponent<RowCell>();
  scene::Scene scene({750, 1624});
  scene::SceneObject& view = scene.root().createChild("view");
  view.rect().anchorMin = view.rect().anchorMax = view.rect().pivot = {0, 0};
  view.rect().sizeDelta = {400, 1000};
  auto& list = view.addComponent<Quorvel::LoopVerticalScrollRect>();
  scene::SceneObject& content = view.createChild("content");
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {0, 1};
  content.addComponent<layout::VerticalLayoutGroup>().childForceExpandHeight = false;
  content.addComponent<layout::ContentSizeFitter>().verticalFit = layout::ContentSizeFitter::Fit::PreferredSize;
  list.content.set(&content);
  list.horizontal = false;
  list.m_Inertia = true;
  list.m_DecelerationRate = 1.0F;
  list.prefabSource = std::make_shared<Quorvel::LoopScrollPrefabSource>(&prefab, "bench-discover-rows");
  // Enough rows for about 200000 frames, so the refill in the loop is rare and hardly weighs on
  // the mean.
  constexpr int kRows = 100000;
  std::vector<std::shared_ptr<Row>> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(std::make_shared<Row>(i));
  list.totalCount = kRows;
  list.objectsToFill(std::move(rows));
  scene.update(kFrame);
  list.RefillCells();
  for (auto _ : state) {
    // Once the last row is reached there is nothing left to recycle, so the list is filled afresh
    // and the fling goes on.
    if (list.ItemTypeEnd() >= kRows) list.RefillCells();
    list.setVelocity({0, kSpeed});
    scene.update(kFrame);
    benchmark::DoNotOptimize(list.ItemTypeStart());
  }
  // The cells are given up while the scene and the list still exist.
  list.ClearCells();
}
BENCHMARK(BM_RecycledListScrollBaseline);

}  // namespace
