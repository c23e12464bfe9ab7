// Registers the widgets and layout components with the component factory, so form layouts can
// name them with their design properties. References to other objects of the form (a scroll
// view's content, a button's target graphic) are paths relative to the component's object:
// child names joined by "/", ".." for the parent. Calling it again changes nothing.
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

namespace platform::widgets {

void registerComponentTypes();

}  // namespace platform::widgets
