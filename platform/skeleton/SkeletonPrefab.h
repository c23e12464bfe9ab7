// Skeleton effect bundles: an animated picture (a details page's moving background) as one
// file, decoded into a template object that the application instances where it shows it.
//
//   std::string error;
//   std::unique_ptr<scene::SceneObject> prefab = decodeSkeletonPrefab(bytes, "1_effect", error);
//   if (prefab) prefab->cloneInto(holder);          // a SkeletonGraphic with one child per slot
//
// The file: the 8 bytes "QVSKEL1\n", a 4-byte little-endian length and that many bytes of JSON,
// then each picture as a 4-byte little-endian length and a whole PNG file. The JSON:
//
//   {"size": [750, 1624],
//    "animation": {"name": "idle", "duration": 6.0, "loop": true},
//    "slots": [{"name": "beam", "image": 0, "pos": [x, y], "size": [w, h], "pivot": [px, py],
//               "keys": {"rotation": [[0, -20], [3, 20], [6, -20]], "alpha": [[0, 1]]}}]}
//
// Slots are drawn in their order, placed from the centre of the effect; key tracks are x, y,
// rotation (degrees), scale and alpha. Anything else (a cut file, a picture that does not
// decode, a slot naming a missing picture, keys out of time order, values that are not finite
// numbers) decodes to nothing, with the reason.
#pragma once

#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::skeleton {

// Whether the bytes begin like a skeleton effect bundle.
bool looksLikeSkeletonPrefab(std::span<const std::uint8_t> bytes);

std::unique_ptr<scene::SceneObject> decodeSkeletonPrefab(std::span<const std::uint8_t> bytes, const std::string& name,
                                                         std::string& error);

}  // namespace platform::skeleton
