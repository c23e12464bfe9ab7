// Skeleton effect files from outside (a book details page's downloaded animated background):
// decoding never crashes, and what decodes can be instanced and played.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/skeleton/SkeletonPrefab.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto prefab = platform::skeleton::decodeSkeletonPrefab(std::span<const std::uint8_t>(data, size), "fuzz", error);
  if (prefab == nullptr) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  platform::scene::Scene scene({750, 1624});
  platform::scene::SceneObject& clone = prefab->cloneInto(scene.root());
  if (clone.getComponent<platform::skeleton::SkeletonGraphic>() == nullptr) std::abort();
  for (int i = 0; i < 4; ++i) scene.update({0.7F, 0.7F});
  return 0;
}
