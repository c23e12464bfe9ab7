/*
 * Flows children into rows, sizes a text field to its text, and writes a length/limit counter for
 * a field. The group runs one row-breaking routine, SetLayout, for its vertical measure and again
 * for both placement passes; middle-aligned rows are placed from the _layoutHeight that the
 * measure leaves behind, so the measure has to come first. The two field components react to
 * onValueChanged. Their handlers hold a weak reference to m_Alive, which onDestroy resets, so an
 * event that arrives later is dropped before the component is touched.
 */
#include "ui/FreeFlowLayout.h"

#include "platform/patch/PatchHook.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <string>

namespace Quorvel {

using platform::layout::Alignment;
using platform::layout::Axis;
using platform::scene::SceneObject;
using platform::scene::Vec2;

// ---- FreeFlowLayoutGroup -------------------------------------------------------------------------

FreeFlowLayoutGroup::FreeFlowLayoutGroup(const FreeFlowLayoutGroup& other)
    : LayoutGroup(other),
      SpacingX(other.SpacingX),
      SpacingY(other.SpacingY),
      ExpandHorizontalSpacing(other.ExpandHorizontalSpacing),
      ChildForceExpandWidth(other.ChildForceExpandWidth),
      ChildForceExpandHeight(other.ChildForceExpandHeight) {}

// The copy takes the settings but not the measured height or the row list, so it holds no pointers
// to this group's children and reports a height of 0 until its own vertical measure.
std::unique_ptr<platform::scene::Component> FreeFlowLayoutGroup::clone() const {
  // Copies are made by the scene as templates are instanced.
  auto copy = std::make_unique<FreeFlowLayoutGroup>(*this);
  copyBaseTo(*copy);
  return copy;
}

void FreeFlowLayoutGroup::collectSettings(std::vector<double>& out) const {
  QV_HOOK(this, out);
  out.insert(out.end(), {SpacingX, SpacingY, ExpandHorizontalSpacing ? 1.0 : 0.0, ChildForceExpandWidth ? 1.0 : 0.0,
                         ChildForceExpandHeight ? 1.0 : 0.0});
}

// Center and Right answer for the horizontal place, Middle and Lower for the vertical one, so
// MiddleCenter satisfies both IsCenterAlign and IsMiddleAlign. Left and upper have no test of
// their own: they are what remains when the others say no.
bool FreeFlowLayoutGroup::IsCenterAlign() const {
  QV_HOOK(this);
  return childAlignment == Alignment::UpperCenter || childAlignment == Alignment::MiddleCenter ||
         childAlignment == Alignment::LowerCenter;
}
bool FreeFlowLayoutGroup::IsRightAlign() const {
  QV_HOOK(this);
  return childAlignment == Alignment::UpperRight || childAlignment == Alignment::MiddleRight ||
         childAlignment == Alignment::LowerRight;
}
bool FreeFlowLayoutGroup::IsMiddleAlign() const {
  QV_HOOK(this);
  return childAlignment == Alignment::MiddleLeft || childAlignment == Alignment::MiddleCenter ||
         childAlignment == Alignment::MiddleRight;
}
bool FreeFlowLayoutGroup::IsLowerAlign() const {
  QV_HOOK(this);
  return childAlignment == Alignment::LowerLeft || childAlignment == Alignment::LowerCenter ||
         childAlignment == Alignment::LowerRight;
}

// Since rows can wrap, the group needs no more width than its widest child plus the horizontal
// padding. The -1 values state no preferred or flexible width, as the overrides in the header do.
void FreeFlowLayoutGroup::calculateLayoutInputHorizontal() {
  QV_HOOK(this);
  float widest = 0.0F;
  for (SceneObject* c : layoutChildren()) widest = std::max(widest, platform::layout::sizes::min(*c, Axis::Horizontal));
  const float min = widest + static_cast<float>(padding.horizontal());
  setTotals(Axis::Horizontal, min, -1.0F, -1.0F);
}

// Measures without moving a child. The height depends on where rows break, so the group's width
// must be settled by now; the stored result also answers minHeight and preferredHeight.
void FreeFlowLayoutGroup::calculateLayoutInputVertical() {
  QV_HOOK(this);
  _layoutHeight = SetLayout(object().rect().rect().width, 1, true);
}

// Breaks the rows afresh and writes only x positions; setLayoutVertical does the same for y.
// PlaceChild keeps each child's size, so the first pass does not shift the breaks for the second.
void FreeFlowLayoutGroup::setLayoutHorizontal() {
  QV_HOOK(this);
  SetLayout(object().rect().rect().width, 0, false);
}

void FreeFlowLayoutGroup::setLayoutVertical() {
  QV_HOOK(this);
  SetLayout(object().rect().rect().width, 1, false);
}

// Turns the running offset of a row into the distance of its top from the group's top. Lower rows
// count from the bottom: height 200, offset 10 and row height 30 give 160. Middle rows shift the
// whole block: height 200, _layoutHeight 80 and offset 5 give 100 - 40 + 5 = 65.
float FreeFlowLayoutGroup::CalculateRowVerticalOffset(float groupHeight, float yOffset, float currentRowHeight) const {
  QV_HOOK(this, groupHeight, yOffset, currentRowHeight);
  if (IsLowerAlign()) return groupHeight - yOffset - currentRowHeight;
  if (IsMiddleAlign()) return groupHeight * 0.5F - _layoutHeight * 0.5F + yOffset;
  return yOffset;
}

// The width argument is ignored; the object's current rectangle counts. With layoutInput set, rows
// are only measured and nothing is placed.
float FreeFlowLayoutGroup::SetLayout(float /*width*/, int axis, bool layoutInput) {
  QV_HOOK(this, axis, layoutInput);
  const platform::scene::Rect rect = object().rect().rect();
  const float groupHeight = rect.height;
  const float workingWidth = rect.width - static_cast<float>(padding.left) - static_cast<float>(padding.right);
  const bool lower = IsLowerAlign();
  float yOffset = lower ? static_cast<float>(padding.bottom) : static_cast<float>(padding.top);
  float currentRowWidth = 0.0F, currentRowHeight = 0.0F;
  _rowList.clear();
  std::vector<SceneObject*> children = layoutChildren();
  // Lower alignment fills rows from the bottom up, starting with the last child, so the last row
  // is the full one. LayoutRow turns each row round again to restore the left-to-right order.
  if (lower) std::reverse(children.begin(), children.end());
  for (std::size_t i = 0; i < children.size(); ++i) {
    SceneObject& child = *children[i];
    const platform::scene::RectTransform& r = child.rect();
    // Capping a child at the working width means the first child of a row never triggers a break,
    // so no empty row is flushed and an oversized child gets a row to itself.
    const float childWidth = std::min(r.rect().width * r.localScale.x, workingWidth);
    const float childHeight = r.rect().height * r.localScale.y;
    // The running width already includes the gap after the previous child. With working width 100,
    // SpacingX 10 and children of 40, two children bring it to 100, so the third starts a new row;
    // the finished one is passed on as 100 - 10 = 90, without its trailing gap.
    if (currentRowWidth + childWidth > workingWidth) {
      if (!layoutInput)
        LayoutRow(_rowList, currentRowWidth - SpacingX, currentRowHeight, workingWidth, static_cast<float>(padding.left),
                  CalculateRowVerticalOffset(groupHeight, yOffset, currentRowHeight), axis);
      // The row must be emptied and its height reset only after it was placed, because LayoutRow
      // and the offset calculation still use both.
      _rowList.clear();
      yOffset += currentRowHeight + SpacingY;
      currentRowHeight = 0.0F;
      currentRowWidth = 0.0F;
    }
    currentRowWidth += childWidth;
    _rowList.push_back(&child);
    if (i < children.size() - 1) currentRowWidth += SpacingX;
    currentRowHeight = std::max(currentRowHeight, childHeight);
  }
  if (!layoutInput) {
    // The last child adds no trailing gap, yet SpacingX is taken off the row width below. For a
    // row of several children the same amount comes off here, which evens it out: two children of
    // 40 with a gap of 10 in 100 pass 80 against 90, leaving the true 10 free.
    const float available = _rowList.size() > 1 ? workingWidth - SpacingX : workingWidth;
    LayoutRow(_rowList, currentRowWidth - SpacingX, currentRowHeight, available, static_cast<float>(padding.left),
              CalculateRowVerticalOffset(groupHeight, yOffset, currentRowHeight), axis);
  }
  _rowList.clear();
  // The starting padding is already in yOffset, so only the opposite one is added. Rows of 30 and
  // 20 with SpacingY 10 and padding 5 on both sides give 5 + 30 + 10 + 20 + 5 = 70.
  const float total = yOffset + currentRowHeight + (lower ? static_cast<float>(padding.top) : static_cast<float>(padding.bottom));
  if (layoutInput && axis == 1) setTotals(Axis::Vertical, total, total, -1.0F);
  return total;
}

// Pins the child to the parent's top left corner and moves it along one axis. pos is the distance
// of the child's left or top edge from that corner; y grows upwards, hence the minus signs.
void FreeFlowLayoutGroup::PlaceChild(SceneObject& child, int axis, float pos) {
  QV_HOOK(child, axis, pos);
  platform::scene::RectTransform& r = child.rect();
  // Read before the anchors change and written back as sizeDelta, which equals the size once both
  // anchors sit on one point. The pivot then shifts the position: pos 10, width 40, pivot 0.5 and
  // scale 1 give x = 30.
  const Vec2 size = r.rect().size();
  r.anchorMin = r.anchorMax = {0.0F, 1.0F};
  r.sizeDelta = size;
  if (axis == 0)
    r.anchoredPosition.x = pos + size.x * r.pivot.x * r.localScale.x;
  else
    r.anchoredPosition.y = -pos - size.y * (1.0F - r.pivot.y) * r.localScale.y;
}

// Places one finished row. Spare width goes into wider steps between children when
// ChildForceExpandWidth is on, which also rules out the alignment shift and
// ExpandHorizontalSpacing; the children themselves keep their widths.
void FreeFlowLayoutGroup::LayoutRow(const std::vector<SceneObject*>& contents, float rowWidth, float rowHeight,
                                    float maxWidth, float xOffset, float yOffset, int axis) {
  QV_HOOK(this, contents, rowWidth, rowHeight, maxWidth, xOffset, yOffset, axis);
  const float free = maxWidth - rowWidth;
  const auto n = static_cast<float>(contents.size());
  float extraWidth = 0.0F, extraSpacing = 0.0F;
  if (ChildForceExpandWidth) {
    extraWidth = contents.empty() ? 0.0F : free / n;
  } else {
    if (IsCenterAlign()) xOffset += free * 0.5F;
    else if (IsRightAlign()) xOffset += free;
    if (ExpandHorizontalSpacing && contents.size() >= 2) {
      // Three children with 30 free get 15 more in each of the two gaps. Such a row fills the
      // whole width, so the center or right shift made above is taken back. At least two children
      // are needed, or the division would be by zero.
      extraSpacing = free / (n - 1.0F);
      if (IsCenterAlign()) xOffset -= extraSpacing * (n - 1.0F) * 0.5F;
      else if (IsRightAlign()) xOffset -= extraSpacing * (n - 1.0F);
    }
  }
  std::vector<SceneObject*> row = contents;
  if (IsLowerAlign()) std::reverse(row.begin(), row.end());
  for (std::size_t k = 0; k < row.size(); ++k) {
    SceneObject& child = *row[k];
    const float w = child.rect().rect().width;
    float ch = child.rect().rect().height;
    // Counting the child as tall as the row makes the middle and lower corrections below zero, so
    // it sits at the row's top.
    if (ChildForceExpandHeight) ch = rowHeight;
    float top = yOffset;
    if (IsMiddleAlign()) top = yOffset + (rowHeight - ch) * 0.5F;
    else if (IsLowerAlign()) top = yOffset + (rowHeight - ch);
    if (ExpandHorizontalSpacing && k > 0) xOffset += extraSpacing;
    PlaceChild(child, axis, axis == 0 ? xOffset : top);
    if (k + 1 < row.size()) xOffset += std::min(extraWidth + w, maxWidth) + SpacingX;
  }
}

// ---- InputFieldScaler ----------------------------------------------------------------------------------

InputFieldScaler::InputFieldScaler(const InputFieldScaler& other)
    : CopyableComponent(other),
      fixedWidth(other.fixedWidth),
      keepInitWidthSize(other.keepInitWidthSize),
      autoRebuildAllLayoutGroup(other.autoRebuildAllLayoutGroup),
      startHeight(other.startHeight),
      maxHeight(other.maxHeight),
      priority(other.priority) {}

void InputFieldScaler::start() {
  QV_HOOK(this);
  Setup();
}

// Runs its body once, whether start or a caller gets here first. The original size must be taken
// before SetHeight changes the rectangle, since preferredWidth falls back on it.
void InputFieldScaler::Setup() {
  QV_HOOK(this);
  if (m_SetUp) return;
  m_SetUp = true;
  originalSize = object().rect().rect().size();
  _inputField = object().getComponent<platform::widgets::InputField>();
  if (_inputField != nullptr)
    _inputField->lineType = fixedWidth ? platform::widgets::InputField::LineType::MultiLineNewline
                                       : platform::widgets::InputField::LineType::SingleLine;
  // onEnable does nothing before setup, so a component that is already on has to start listening
  // here.
  if (isActiveAndEnabled()) Listen(true);
  SetHeight();
}

void InputFieldScaler::onEnable() {
  QV_HOOK(this);
  if (m_SetUp) Listen(true);
}

void InputFieldScaler::onDisable() {
  QV_HOOK(this);
  Listen(false);
}

void InputFieldScaler::onDestroy() {
  QV_HOOK(this);
  m_Alive.reset();
}

// The handler is added once; it reacts only while this component is on, so nothing has to be
// taken off a field that may already be gone.
void InputFieldScaler::Listen(bool on) {
  QV_HOOK(this, on);
  // Set before the early return, so that switching off silences a handler that stays attached. The
  // m_Listened test below keeps a later enable from adding a second one.
  m_Listening = on;
  if (!on || _inputField == nullptr || m_Listened == _inputField) return;
  m_Listened = _inputField;
  std::weak_ptr<bool> alive = m_Alive;
  m_Handle = _inputField->onValueChanged.add(
      [this, alive](const std::string& text) {
        // The weak reference is tested first; m_Listening belongs to the component and may not be
        // read once that is gone.
        if (!alive.expired() && m_Listening) OnValueChanged(text);
      },
      this);
}

platform::scene::Text* InputFieldScaler::TextComponent() const {
  QV_HOOK(this);
  if (_inputField == nullptr) return nullptr;
  return dynamic_cast<platform::scene::Text*>(_inputField->textComponent.get(_inputField->object()));
}

// Width goes before height, because the height is measured with the text wrapped at its current
// width.
void InputFieldScaler::OnValueChanged(const std::string& /*text*/) {
  QV_HOOK(this);
  if (!fixedWidth)
    platform::layout::setSizeAlongAxis(object().rect(), Axis::Horizontal,
                                       platform::layout::sizes::preferred(object(), Axis::Horizontal));
  SetHeight();
}

void InputFieldScaler::SetHeight() {
  QV_HOOK(this);
  if (_inputField != nullptr)
    if (SceneObject* placeholder = _inputField->placeholder.get(_inputField->object()))
      placeholder->setActive(_inputField->text().empty());
  // With the default settings a preferred height of 60 gives 60 + 125 = 185, while 300 gives 425
  // and is cut to 380. A maxHeight of 0 or less means no limit.
  const float p = platform::layout::sizes::preferred(object(), Axis::Vertical);
  float height = p + startHeight;
  if (maxHeight > 0.0F && height > maxHeight) height = maxHeight;
  platform::layout::setSizeAlongAxis(object().rect(), Axis::Vertical, height);
  if (!autoRebuildAllLayoutGroup) return;
  platform::layout::LayoutRebuilder::rebuildImmediate(object());
  SceneObject* from = object().parent();
  // Rebuilds every ancestor that has a layout group, innermost first, so that an outer group sees
  // the sizes its inner ones have just settled. Each search resumes above the group just rebuilt
  // and ends when none is left.
  while (from != nullptr) {
    SceneObject* group = from;
    while (group != nullptr && group->getComponent<platform::layout::LayoutGroup>() == nullptr) group = group->parent();
    if (group == nullptr) break;
    platform::layout::LayoutRebuilder::rebuildImmediate(*group);
    from = group->parent();
  }
}

// Gives the wrapped text height plus _offsetHeight, or -1 without a field or text. The offset is
// the unwrapped height of the text at the first measure and is then kept: an offset of 30 and text
// wrapped to 60 give 90.
float InputFieldScaler::preferredHeight() const {
  QV_HOOK(this);
  platform::scene::Text* text = TextComponent();
  if (text == nullptr || _inputField == nullptr) return -1.0F;
  platform::text::TextSettings unbounded = text->settings();
  unbounded.horizontalOverflow = platform::text::HorizontalOverflow::Overflow;
  unbounded.verticalOverflow = platform::text::VerticalOverflow::Overflow;
  // An empty field measures as one line.
  if (_offsetHeight == 0.0F)
    _offsetHeight = platform::text::preferredHeight(_inputField->text().empty() ? std::string("A") : _inputField->text(),
                                                    unbounded, 0.0F);
  platform::text::TextSettings laidOut = text->settings();
  laidOut.verticalOverflow = platform::text::VerticalOverflow::Overflow;
  return platform::text::preferredHeight(_inputField->text(), laidOut, text->object().rect().rect().width) + _offsetHeight;
}

float InputFieldScaler::preferredWidth() const {
  QV_HOOK(this);
  if (fixedWidth) return originalSize.x;
  platform::scene::Text* text = TextComponent();
  if (text == nullptr || _inputField == nullptr) return originalSize.x;
  // The margin between object and text is taken once and kept, so later resizing does not feed
  // back into it. An object of 300 with text of 280 gives 20; text wanting 100 then yields 120,
  // which keepInitWidthSize raises to 300 if that was the original width.
  if (_offsetTextComponentLeftRingt == 0.0F)
    _offsetTextComponentLeftRingt = std::abs(object().rect().rect().width - text->object().rect().rect().width);
  platform::text::TextSettings unbounded = text->settings();
  unbounded.horizontalOverflow = platform::text::HorizontalOverflow::Overflow;
  const float t = platform::text::preferredWidth(_inputField->text(), unbounded) + _offsetTextComponentLeftRingt;
  return keepInitWidthSize ? std::max(originalSize.x, t) : t;
}

// ---- InputNumUpdate --------------------------------------------------------------------------------------

void InputNumUpdate::start() {
  QV_HOOK(this);
  Listen();
}

void InputNumUpdate::onDestroy() {
  QV_HOOK(this);
  m_Alive.reset();  // the field may be gone already; its handler checks this
}

// Follows a change of inputField, which takes effect only when start or SetMaxCount calls this.
// The earlier field must still exist then, as its handler is removed from it.
void InputNumUpdate::Listen() {
  QV_HOOK(this);
  if (inputField == m_Listened || inputField == nullptr) return;
  if (m_Listened != nullptr) m_Listened->onValueChanged.remove(m_Handle);
  m_Listened = inputField;
  std::weak_ptr<bool> alive = m_Alive;
  m_Handle = inputField->onValueChanged.add(
      [this, alive](const std::string& text) {
        if (!alive.expired()) OnValueChanged(text);
      },
      this);
}

void InputNumUpdate::OnValueChanged(const std::string& text) {
  QV_HOOK(this, text);
  if (sizeCountText == nullptr) return;
  // Counts UTF-16 units, so a character outside the basic plane, such as most emoji, counts as
  // two. The shown length stops at the limit: 35 units against 30 read "30/30".
  const int length = std::min(platform::text::utf16Length(text), maxCount);
  sizeCountText->setText(std::to_string(length) + "/" + std::to_string(maxCount));
}

void InputNumUpdate::SetMaxCount(int value) {
  QV_HOOK(this, value);
  maxCount = value;
  Listen();
  if (sizeCountText == nullptr) return;
  const int length = inputField != nullptr ? platform::text::utf16Length(inputField->text()) : 0;
  sizeCountText->setText(std::to_string(length) + "/" + std::to_string(maxCount));
}

}  // namespace Quorvel
