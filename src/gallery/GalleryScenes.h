// The showcase's screens, built in code so that the showcase program and the screen tests draw
// the same thing: a recycled list of rows, each a coloured band with its text.
#pragma once

#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/Text.h"
#include "platform/widgets/Scrollbar.h"
#include "ui/ClickWidgets.h"
#include "ui/LoopScrollRect.h"
#include "ui/MyScrollRect.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvel::Gallery {

// Builds two screens as plain scene objects under a root the caller passes in, and hands back
// structs of pointers into them. For the list, numbered records go to a loop scroll rect whose
// cells are copies of one shared row template; a cell shows a record when its SetData runs. For
// the widgets screen, a scroll view, a label with links and two toggle labels are put at fixed
// places. Both screens share the scrollbar helper and the colours below. The builders do not run a
// frame; the showcase steps one and then calls RefillCells on the list.
inline constexpr platform::scene::Color kBackground{0.93F, 0.93F, 0.95F, 1.0F};
inline constexpr platform::scene::Color kRowEven{1.0F, 1.0F, 1.0F, 1.0F};
inline constexpr platform::scene::Color kRowOdd{0.86F, 0.90F, 0.98F, 1.0F};
inline constexpr platform::scene::Color kTextColour{0.10F, 0.10F, 0.15F, 1.0F};
inline constexpr platform::scene::Color kScrollTrack{0.80F, 0.82F, 0.88F, 0.9F};
inline constexpr platform::scene::Color kScrollHandle{0.30F, 0.36F, 0.52F, 1.0F};
// With the list's spacing of 8, eleven rows fill the view exactly: 11 * 120 + 10 * 8 = 1400.
inline constexpr float kRowHeight = 120.0F;

// The index counts from 0 while the builder's text counts from 1, so the first row reads "0:
// Chapter row 1".
struct RowRecord : LoopScrollItemData {
  RowRecord(int i, std::string t) : LoopScrollItemData(i), text(std::move(t)) {}
  std::string text;
};

// A row: its band takes the colour of its parity, its label "index: text".
class RowItem : public platform::scene::CloneableAs<RowItem, LoopScrollItem> {
 public:
  // Has to be spelled out because the copy constructor below suppresses the implicit one, and
  // RowTemplate adds the component without arguments.
  RowItem() = default;
  // Copying the base is enough while a row has no fields of its own; a field added later must be
  // copied here too, or the clones start with its default.
  RowItem(const RowItem& other) : CloneableAs(other) {}
  // Sets both colour and label on every call, since a recycled cell still carries the look of the
  // row it showed before.
  void SetData(std::shared_ptr<LoopScrollItemData> data) override {
    QV_HOOK(this, data);
    // Stays ahead of the lines below, which read Index() for the colour and the label.
    LoopScrollItem::SetData(data);
    // Null for empty data or another kind of record; the label then shows the index with no text
    // after the colon.
    auto record = std::dynamic_pointer_cast<RowRecord>(data);
    if (auto* band = object().getComponent<platform::scene::Image>())
      band->color = Index() % 2 == 0 ? kRowEven : kRowOdd;
    if (platform::scene::SceneObject* label = object().find("label"))
      if (auto* text = label->getComponent<platform::scene::Text>())
        text->setText(std::to_string(Index()) + ": " + (record ? record->text : std::string()));
  }
};

// The pointers own nothing and dangle once the screen's objects are destroyed. They are all null
// when the showcase stops before it has built the list.
struct ListScreen {
  platform::scene::SceneObject* view = nullptr;
  platform::scene::SceneObject* content = nullptr;
  LoopVerticalScrollRect* list = nullptr;
  platform::widgets::Scrollbar* scrollbar = nullptr;
};

// The cell template, made once, outside every screen.
inline RowItem& RowTemplate(platform::text::FontRef font) {
  QV_HOOK(font);
  // Static, so the template outlives each screen whose prefab source points at it.
  static platform::scene::SceneObject templates("gallery-templates");
  static RowItem* row = nullptr;
  // The first call decides the font: later calls get the finished row back and their font argument
  // has no effect.
  if (row != nullptr) return *row;
  platform::scene::SceneObject& o = templates.createChild("row");
  o.rect().sizeDelta = {650, kRowHeight};
  // The content's layout group controls the heights of its children, so the row has to state its
  // height here as well as in its size.
  o.addComponent<platform::layout::LayoutElement>().preferredHeightValue = kRowHeight;
  // Neither the band nor the label takes the pointer, so a drag that starts on a row reaches the
  // view behind it.
  o.addComponent<platform::scene::Image>().raycastTarget = false;
  platform::scene::SceneObject& label = o.createChild("label");
  label.rect().anchorMin = {0, 0};
  label.rect().anchorMax = {1, 1};
  // Relative to the stretched anchors: in a row of 650 x 120 the label gets 602 x 96.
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

// A vertical scrollbar along the right edge of a view, shown while there is something to scroll:
// a light track with a dark handle. The list counts its position from its first row, so the
// handle starts at the top.
inline platform::widgets::Scrollbar& AddVerticalScrollbar(platform::scene::SceneObject& view) {
  QV_HOOK(view);
  auto& track = view.createChild("scrollbar");
  track.rect().anchorMin = {1, 0};
  track.rect().anchorMax = {1, 1};
  // With the pivot in the top right corner, the offsets below leave 6 at the right edge and 12 at
  // both top and bottom: in a view 1400 high the track is 1376 long.
  track.rect().pivot = {1, 1};
  track.rect().anchoredPosition = {-6, -12};
  track.rect().sizeDelta = {14, -24};
  track.addComponent<platform::scene::Image>().color = kScrollTrack;
  auto& handle = track.createChild("handle");
  handle.rect().stretchToParent();
  handle.addComponent<platform::scene::Image>().color = kScrollHandle;
  auto& bar = track.addComponent<platform::widgets::Scrollbar>();
  bar.handleRect.set(&handle);
  bar.direction = platform::widgets::Scrollbar::Direction::TopToBottom;
  // Keeps the handle visible in long lists: for 1000 rows the content is 127992 high, and a
  // proportional handle would be only about 15 long.
  bar.minHandleLength = 64.0F;
  return bar;
}

// A screen-filling list of rows in a 650 x 1400 view with a scrollbar, filled from its first row.
inline ListScreen BuildListScreen(platform::scene::SceneObject& root, int rows, platform::text::FontRef font = {}) {
  QV_HOOK(root, rows, font);
  ListScreen screen;
  auto& background = root.createChild("background");
  background.rect().stretchToParent();
  background.addComponent<platform::scene::Image>().color = kBackground;

  auto& view = root.createChild("list");
  // Pinned to the bottom left corner, so position and size read as root coordinates: x 50 to 700,
  // y 100 to 1500. The showcase's scripted drags at x 375 rely on this place.
  view.rect().anchorMin = view.rect().anchorMax = view.rect().pivot = {0, 0};
  view.rect().anchoredPosition = {50, 100};
  view.rect().sizeDelta = {650, 1400};
  view.addComponent<platform::scene::Image>().color = kBackground;
  view.addComponent<platform::scene::RectMask>();
  auto& list = view.addComponent<LoopVerticalScrollRect>();

  auto& content = view.createChild("content");
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  // The top edge stays put and the content grows downwards as the fitter changes its height.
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
  // The font is moved away here and must not be used further down.
  list.prefabSource = std::make_shared<LoopScrollPrefabSource>(&RowTemplate(std::move(font)), "gallery-rows");
  std::vector<std::shared_ptr<RowRecord>> records;
  // The row count must not be negative, as the cast would turn it into a huge size; zero gives an
  // empty list.
  records.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) records.push_back(std::make_shared<RowRecord>(i, "Chapter row " + std::to_string(i + 1)));
  // Must equal the number of records handed over in the next call.
  list.totalCount = rows;
  list.objectsToFill(std::move(records));

  screen.scrollbar = &AddVerticalScrollbar(view);
  list.setVerticalScrollbar(screen.scrollbar);
  list.setVerticalScrollbarVisibility(platform::widgets::ScrollRect::ScrollbarVisibility::AutoHide);

  screen.view = &view;
  screen.content = &content;
  screen.list = &list;
  return screen;
}

struct WidgetsScreen {
  platform::scene::SceneObject* screen = nullptr;
  MyScrollRect* scroll = nullptr;
  platform::widgets::Scrollbar* scrollbar = nullptr;
  platform::scene::SceneObject* viewport = nullptr;
  RichTextLinkClick* links = nullptr;
  platform::scene::Text* linkLabel = nullptr;
  // Stays -1 until the caller hooks a handler to the link event. The showcase's handler holds a
  // reference to this struct, so the struct must stay in place while links can be tapped.
  int lastLink = -1;

  // Where on the screen a link's first character is drawn (the label's centre when none is).
  platform::scene::Vec2 LinkPoint(int link) const {
    QV_HOOK(this, link);
    const platform::scene::RectTransform& rect = linkLabel->object().rect();
    const platform::scene::Rect r = rect.rect();
    // Aims at a single character rather than the middle of the whole link, which could lie outside
    // the link's text when it wraps onto a second line.
    for (const platform::text::LaidOutChar& c : linkLabel->layout().chars)
      if (c.line >= 0 && c.style.link == link) {
        const platform::scene::Vec2 centre = c.cell.center();
        // Character cells are measured from the corner of the label's rectangle, so that corner is
        // added before the change to world coordinates. It is zero for the labels made by
        // AddLabel, but not for other pivots.
        return rect.localToWorld().apply({r.x + centre.x, r.y + centre.y});
      }
    return rect.worldRect().center();
  }
};

// The rectangle is measured from the parent's bottom left corner with y upwards: the title at y
// 1460 with height 70 ends at 1530. An empty font leaves the text's own one in place.
inline platform::scene::Text& AddLabel(platform::scene::SceneObject& parent, const char* name, platform::scene::Rect at,
                                       int size, const platform::text::FontRef& font) {
  QV_HOOK(parent, name, at, size, font);
  auto& o = parent.createChild(name);
  o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0, 0};
  o.rect().anchoredPosition = {at.x, at.y};
  o.rect().sizeDelta = {at.width, at.height};
  auto& text = o.addComponent<platform::scene::Text>();
  text.setFontSize(size);
  text.color = kTextColour;
  if (font) text.setFont(font);
  return text;
}

// The small widgets: an elastic scroll view of text lines whose scrollbar gives its room back to
// the view while there is nothing to scroll, a label with two tappable links, and two labels
// coloured by a toggle's value.
inline WidgetsScreen BuildWidgetsScreen(platform::scene::SceneObject& root, platform::text::FontRef font = {}) {
  QV_HOOK(root, font);
  WidgetsScreen w;
  auto& screen = root.createChild("widgets");
  screen.rect().stretchToParent();
  screen.addComponent<platform::scene::Image>().color = kBackground;
  w.screen = &screen;

  AddLabel(screen, "title", {50, 1460, 650, 70}, 44, font).setText("<b>Widgets</b>");

  // The scroll view: 650 x 700, the viewport and the scrollbar its own children.
  auto& view = screen.createChild("scroll");
  view.rect().anchorMin = view.rect().anchorMax = view.rect().pivot = {0, 0};
  view.rect().anchoredPosition = {50, 700};
  view.rect().sizeDelta = {650, 700};
  view.addComponent<platform::scene::Image>().color = kRowEven;
  auto& scroll = view.addComponent<MyScrollRect>();
  auto& viewport = view.createChild("viewport");
  viewport.rect().anchorMin = {0, 0};
  viewport.rect().anchorMax = {1, 1};
  viewport.rect().pivot = {0, 1};
  viewport.rect().sizeDelta = {0, 0};
  viewport.addComponent<platform::scene::Image>().color = kRowOdd;
  viewport.addComponent<platform::scene::RectMask>();
  auto& content = viewport.createChild("content");
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  content.rect().pivot = {0, 1};
  auto& column = content.addComponent<platform::layout::VerticalLayoutGroup>();
  column.childControlHeight = true;
  column.childControlWidth = true;
  column.childForceExpandHeight = false;
  column.padding = {24, 24, 16, 16};
  column.spacing = 6.0F;
  content.addComponent<platform::layout::ContentSizeFitter>().verticalFit =
      platform::layout::ContentSizeFitter::Fit::PreferredSize;
  // 24 lines of 48 with 23 gaps of 6 take 1290, well over the view's 700, so there is something to
  // scroll.
  for (int i = 1; i <= 24; ++i) {
    auto& line = content.createChild("line" + std::to_string(i));
    line.addComponent<platform::layout::LayoutElement>().preferredHeightValue = 48.0F;
    auto& text = line.addComponent<platform::scene::Text>();
    text.setFontSize(34);
    text.color = kTextColour;
    text.raycastTarget = false;
    if (font) text.setFont(font);
    text.setText("Line " + std::to_string(i) + " of the scroll view");
  }
  auto& bar = AddVerticalScrollbar(view);
  // Replaces the direction set by the helper, which suits the list counting from its first row;
  // this scroll view counts its position from the bottom.
  bar.direction = platform::widgets::Scrollbar::Direction::BottomToTop;
  // Drops the helper's margins: this bar sits flush in the corner and runs the full height, beside
  // the viewport rather than over it.
  bar.object().rect().anchoredPosition = {0, 0};
  bar.object().rect().sizeDelta = {18, 0};
  scroll.content.set(&content);
  scroll.m_Viewport.set(&viewport);
  scroll.horizontal = false;
  scroll.rubberScale = 0.5F;
  scroll.setVerticalScrollbar(&bar);
  scroll.setVerticalScrollbarVisibility(platform::widgets::ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport);
  // While the bar shows, the viewport is left with 650 - 18 - 6 = 626 of the width.
  scroll.setVerticalScrollbarSpacing(6.0F);
  w.scroll = &scroll;
  w.scrollbar = &bar;
  w.viewport = &viewport;

  // Links, drawn in colour so that a reader sees where to tap.
  auto& links = AddLabel(screen, "links", {50, 540, 650, 110}, 34, font);
  links.setText("Read the <link=terms><color=#2F5BD8>terms of use</color></link> and the "
                "<link=privacy><color=#2F5BD8>privacy policy</color></link>.");
  w.linkLabel = &links;
  // Sits on the same object as the text that carries the links, the one LinkPoint measures.
  w.links = &links.object().addComponent<RichTextLinkClick>();

  // Toggle texts: the same component, one label on and one off.
  const platform::scene::Color on{0.12F, 0.55F, 0.25F, 1.0F};
  const platform::scene::Color off{0.55F, 0.55F, 0.60F, 1.0F};
  // The labels are 56 high and start 70 apart, at 430 and 360, which leaves a gap of 14.
  for (bool value : {true, false}) {
    auto& label = AddLabel(screen, value ? "toggle-on" : "toggle-off", {50, value ? 430.0F : 360.0F, 650, 56}, 36, font);
    label.setText(value ? "Notifications: on" : "Sounds: off");
    auto& toggleText = label.object().addComponent<UIToggleText>();
    toggleText.mOnColor = on;
    toggleText.mOffColor = off;
    // Comes after both colours, so that the value picks from these and not from the component's
    // defaults.
    toggleText.SetValue(value);
  }
  return w;
}

}  // namespace Quorvel::Gallery
