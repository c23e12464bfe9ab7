// The showcase's screens, built in code so that the showcase program and the screen tests draw
// the same thing: a recycled list of rows, each a coloured band with its text.
#pragma once

#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/Text.h"
#include "ui/LoopScrollRect.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvel::Gallery {

inline constexpr platform::scene::Color kBackground{0.93F, 0.93F, 0.95F, 1.0F};
inline constexpr platform::scene::Color kRowEven{1.0F, 1.0F, 1.0F, 1.0F};
inline constexpr platform::scene::Color kRowOdd{0.86F, 0.90F, 0.98F, 1.0F};
inline constexpr platform::scene::Color kTextColour{0.10F, 0.10F, 0.15F, 1.0F};
inline constexpr float kRowHeight = 120.0F;

struct RowRecord : LoopScrollItemData {
  RowRecord(int i, std::string t) : LoopScrollItemData(i), text(std::move(t)) {}
  std::string text;
};

// A row: its band takes the colour of its parity, its label "index: text".
class RowItem : public platform::scene::CloneableAs<RowItem, LoopScrollItem> {
 public:
  RowItem() = default;
  RowItem(const RowItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override {
    QV_HOOK(this, data);
    LoopScrollItem::SetData(data);
    auto record = std::dynamic_pointer_cast<RowRecord>(data);
    if (auto* band = object().getComponent<platform::scene::Image>())
      band->color = Index() % 2 == 0 ? kRowEven : kRowOdd;
    if (platform::scene::SceneObject* label = object().find("label"))
      if (auto* text = label->getComponent<platform::scene::Text>())
        text->setText(std::to_string(Index()) + ": " + (record ? record->text : std::string()));
  }
};

struct ListScreen {
  platform::scene::SceneObject* view = nullptr;
  platform::scene::SceneObject* content = nullptr;
  LoopVerticalScrollRect* list = nullptr;
};

// The cell template, made once, outside every screen.
inline RowItem& RowTemplate(platform::text::FontRef font) {
  QV_HOOK(font);
  static platform::scene::SceneObject templates("gallery-templates");
  static RowItem* row = nullptr;
  if (row != nullptr) return *row;
  platform::scene::SceneObject& o = templates.createChild("row");
  o.rect().sizeDelta = {650, kRowHeight};
  o.addComponent<platform::layout::LayoutElement>().preferredHeightValue = kRowHeight;
  o.addComponent<platform::scene::Image>().raycastTarget = false;
  platform::scene::SceneObject& label = o.createChild("label");
  label.rect().anchorMin = {0, 0};
  label.rect().anchorMax = {1, 1};
  label.rect().sizeDelta = {-48, -24};
  auto& text = label.addComponent<platform::scene::Text>();
  text.setFontSize(40);
  text.color = kTextColour;
  text.raycastTarget = false;
  text.setAlignment(platform::text::Alignment::MiddleLeft);
  if (font) text.setFont(std::move(font));
  row = &o.addComponent<RowItem>();
  return *row;
}

// A screen-filling list of rows in a 650 x 1400 view, filled from its first row.
inline ListScreen BuildListScreen(platform::scene::SceneObject& root, int rows, platform::text::FontRef font = {}) {
  QV_HOOK(root, rows, font);
  ListScreen screen;
  auto& background = root.createChild("background");
  background.rect().stretchToParent();
  background.addComponent<platform::scene::Image>().color = kBackground;

  auto& view = root.createChild("list");
  view.rect().anchorMin = view.rect().anchorMax = view.rect().pivot = {0, 0};
  view.rect().anchoredPosition = {50, 100};
  view.rect().sizeDelta = {650, 1400};
  view.addComponent<platform::scene::Image>().color = kBackground;
  view.addComponent<platform::scene::RectMask>();
  auto& list = view.addComponent<LoopVerticalScrollRect>();

  auto& content = view.createChild("content");
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {0, 1};
  content.rect().sizeDelta = {0, 0};
  auto& group = content.addComponent<platform::layout::VerticalLayoutGroup>();
  group.childControlHeight = true;
  group.childForceExpandHeight = false;
  group.spacing = 8.0F;
  content.addComponent<platform::layout::ContentSizeFitter>().verticalFit =
      platform::layout::ContentSizeFitter::Fit::PreferredSize;

  list.content.set(&content);
  list.horizontal = false;
  list.prefabSource = std::make_shared<LoopScrollPrefabSource>(&RowTemplate(std::move(font)), "gallery-rows");
  std::vector<std::shared_ptr<RowRecord>> records;
  records.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) records.push_back(std::make_shared<RowRecord>(i, "Chapter row " + std::to_string(i + 1)));
  list.totalCount = rows;
  list.objectsToFill(std::move(records));

  screen.view = &view;
  screen.content = &content;
  screen.list = &list;
  return screen;
}

}  // namespace Quorvel::Gallery
