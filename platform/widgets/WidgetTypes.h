// Registers the widgets and layout components with the component factory, so form layouts can
// name them with their design properties. References to other objects of the form (a scroll
// view's content, a button's target graphic) are paths of child names joined by "/", from the
// component's object or from any object above it (the layout's root), with ".." for the parent.
// Layout files register these types themselves; calling it again changes nothing.
//
//   "ScrollRect": {"content": "Viewport/Content", "viewport": "Viewport", "horizontal": false,
//                  "movementType": "Elastic", "elasticity": 0.1, "decelerationRate": 0.135}
//   "VerticalLayoutGroup": {"padding": [10, 10, 20, 20], "spacing": 8, "childAlignment": "UpperCenter",
//                           "childControlHeight": true, "childForceExpandHeight": false}
//   "Button": {"targetGraphic": ".", "colors": {"pressed": "#C8C8C8FF", "fadeDuration": 0.1}}
//
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with channels from 0 to 1; paddings are
// [left, right, top, bottom] or an object with those keys; vectors are [x, y]. A property of the
// wrong type or an unknown enumeration name is an error: the component is not added.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string_view>

namespace platform::widgets {

class ScrollRect;
}  // namespace platform::widgets
namespace platform::layout {
class LayoutGroup;
}  // namespace platform::layout
namespace platform::widgets {

void registerComponentTypes();

// Reads the layout properties of a scroll view (those of "ScrollRect", scrollbars included) into
// a scroll view of a derived type; the keys in ownKeys belong to the derived type and are not
// reported as unknown. Throws std::invalid_argument for a malformed property.
void applyScrollRectProperties(ScrollRect& scrollRect, const nlohmann::json& properties,
                               std::initializer_list<std::string_view> ownKeys);
// The same for a layout group of a derived type: "padding" and "childAlignment".
void applyLayoutGroupProperties(layout::LayoutGroup& group, const nlohmann::json& properties,
                                std::initializer_list<std::string_view> ownKeys);

}  // namespace platform::widgets
