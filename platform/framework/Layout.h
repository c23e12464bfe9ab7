// Object templates as data: a layout is a JSON text describing one object tree.
//
//   {
//     "name": "ToastUIForm",              // optional, default "Object"
//     "active": true,                     // optional, default true
//     "rect": {                           // optional; every key optional
//       "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//       "anchoredPosition": [0, 0], "sizeDelta": [0, 0],
//       "scale": [1, 1, 1],               // two or three numbers
//       "rotation": 0                     // degrees about z
//     },
//     "components": [                     // optional; added in this order
//       { "type": "Canvas", "properties": { "overrideSorting": true, "sortingOrder": 3 } }
//     ],
//     "children": [ { ...an object... } ] // optional; in sibling order
//   }
//
// Component types are those registered in scene::ComponentFactory; "properties" (optional, an
// object) are the design values handed to the type's maker. Design values that refer to other
// objects of the tree are paths of names relative to the layout root, resolved on the instance.
// Unknown keys, wrong value kinds, unknown component types, failed makers and trees nested
// deeper than kMaxLayoutDepth are errors: the layout is refused as a whole.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

namespace scene {
class SceneObject;
}

inline constexpr int kMaxLayoutDepth = 64;

struct LayoutResult {
  std::unique_ptr<scene::SceneObject> root;  // the template, outside any screen; null on failure
  std::string error;                         // why the layout was refused
};

// Parses a layout text into a detached template object. `sourceName` names the layout in errors.
LayoutResult parseLayout(std::string_view text, std::string_view sourceName);

}  // namespace platform
