// The UI graphic of an animated skeleton, as far as the application touches it: the skeleton
// data asset with its atlas materials and blend-mode replacement materials, and the graphic's
// own material. Skeletons are not animated or drawn here.
#pragma once

#include "platform/scene/Renderer.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::skeleton {

struct AtlasAsset {
  std::vector<scene::MaterialRef> materials;
};

// One replacement of a blend mode; the material may be missing.
struct ReplacementMaterial {
  scene::MaterialRef material;
};

struct BlendModeMaterials {
  // A missing list means the asset has none of that kind.
  std::optional<std::vector<ReplacementMaterial>> additiveMaterials;
  std::optional<std::vector<ReplacementMaterial>> multiplyMaterials;
  std::optional<std::vector<ReplacementMaterial>> screenMaterials;
};

struct SkeletonDataAsset {
  std::vector<std::shared_ptr<AtlasAsset>> atlasAssets;
  BlendModeMaterials blendModeMaterials;
};

class SkeletonGraphic : public scene::CopyableComponent<SkeletonGraphic> {
 public:
  std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
  scene::MaterialRef material;
};

}  // namespace platform::skeleton
