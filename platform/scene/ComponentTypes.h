// Registers the scene's own component types in the component factory, so layouts can name
// them: "Canvas" (overrideSorting, sortingOrder), "CanvasGroup" (alpha, interactable,
// blocksRaycasts, ignoreParentGroups), "RectMask" (no properties), and the graphics "Image",
// "RawImage" and "Text". Safe to call more than
// once; the layout parser calls it before its first parse.
#pragma once

namespace platform::scene {

void registerSceneComponentTypes();

}  // namespace platform::scene
