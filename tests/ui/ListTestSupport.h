// A small screen for the toolkit's tests: a manual clock driving a main loop that runs scripted
// touches, the event system, the scene and the layout pass, and a vertical recycling list of
// fixed-height rows inside a 400 x 1000 view.
#pragma once

#include "platform/WidgetTestSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/MainLoop.h"
#include "platform/framework/Component.h"
#include "platform/framework/ObjectPool.h"
#include "platform/input/EventSystem.h"
#include "platform/input/TouchScript.h"
#include "platform/layout/Layout.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "shell/GameEntry.h"
#include "ui/LoopScrollRect.h"

#include <string>

namespace uitest {

using namespace platform;
using scene::Rect;
using scene::SceneObject;
using scene::Vec2;


// Makes sure the framework's object pool component exists and the entry object knows it (other
// tests of this program may have shut the registry down in between).
inline void ensureFramework() {
  auto& registry = ComponentRegistry::global();
  auto* pools = registry.get<ObjectPoolComponent>();
  if (pools == nullptr) pools = registry.create<ObjectPoolComponent>();
  if (Quorvel::GameEntry::ObjectPool() != pools) {
    Quorvel::GameEntry entry;
    entry.Start();
  }
}

// The screen and the placing of hit targets are the widget tests' own.
using widgettest::place;
using widgettest::Screen;

// A record with a text; a cell that shows "index: text" and counts its releases.
struct RowData : Quorvel::LoopScrollItemData {
  RowData(int i, std::string t) : LoopScrollItemData(i), text(std::move(t)) {}
  std::string text;
};

class RowCell : public scene::CloneableAs<RowCell, Quorvel::LoopScrollItem> {
 public:
  RowCell() = default;
  RowCell(const RowCell& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<Quorvel::LoopScrollItemData> data) override {
    LoopScrollItem::SetData(data);
    auto row = std::dynamic_pointer_cast<RowData>(data);
    shown = std::to_string(Index()) + ": " + (row ? row->text : std::string());
  }
  void OnRelease() override { ++releases; }
  std::string shown;
  int releases = 0;
};

// The templates live outside every screen.
inline SceneObject& templates() {
  static SceneObject root("templates");
  return root;
}

// A cell template of the given height (a layout element gives it).
inline RowCell& rowTemplate(const std::string& name, float height) {
  SceneObject& o = templates().createChild(name);
  o.rect().sizeDelta = {400, height};
  auto& element = o.addComponent<layout::LayoutElement>();
  element.preferredHeightValue = height;
  return o.addComponent<RowCell>();
}

// Makes a list's content a column of rows hung from the top of the view, each row as tall as its
// own layout asks and the column as tall as its rows; pivotX places the column across the view.
inline void stackRows(Quorvel::LoopScrollRect& list, SceneObject& content, float pivotX) {
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {pivotX, 1};
  content.rect().sizeDelta = {0, 0};
  auto& group = content.addComponent<layout::VerticalLayoutGroup>();
  group.childControlHeight = true;
  group.childForceExpandHeight = false;
  content.addComponent<layout::ContentSizeFitter>().verticalFit = layout::ContentSizeFitter::Fit::PreferredSize;
  list.content.set(&content);
  list.horizontal = false;
}

// A vertical list of rows 100 high in a 400 x 1000 view at the screen's lower left.
template <class List = Quorvel::LoopVerticalScrollRect>
struct ListFixture {
  Screen s;
  SceneObject& view;
  List& list;
  SceneObject& content;

  explicit ListFixture(const std::string& pool, float rowHeight = 100.0F, Rect viewRect = {0, 0, 400, 1000})
      : view(place(s.root(), "view", viewRect)), list(view.addComponent<List>()), content(view.createChild("content")) {
    ensureFramework();
    stackRows(list, content, 0.0F);
    list.prefabSource = std::make_shared<Quorvel::LoopScrollPrefabSource>(&rowTemplate(pool, rowHeight), pool);
    s.step();
  }
  float y() const { return content.rect().anchoredPosition.y; }
  // The shown cells' data indices, in order.
  std::vector<int> indices() const {
    std::vector<int> out;
    for (auto* item : list.ShowItems()) out.push_back(item->Index());
    return out;
  }
  // The shown cell of a data index, or none.
  RowCell* cell(int index) const {
    for (auto* item : list.ShowItems())
      if (item->Index() == index) return dynamic_cast<RowCell*>(item);
    return nullptr;
  }
};

}  // namespace uitest
