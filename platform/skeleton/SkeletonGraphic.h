// The UI graphic of an animated skeleton: the skeleton data asset with its atlas materials and
// blend-mode replacement materials, the graphic's own material, and a small animation player.
// A skeleton here is a set of slots, each a child object of the graphic's object that shows one
// picture (a raw image); the animation keys each slot's position, turn, scale and alpha over
// time, eased linearly between keys, and the graphic applies it every frame.
//
//   auto& graphic = object.addComponent<SkeletonGraphic>();
//   graphic.skeletonDataAsset = data;           // data->animation names the slots it moves
//   graphic.play();                             // from 0; loops when the animation does
//
// The time advances only with the frame time the scene hands to update, so under the manual
// clock two runs show the same frames.
#pragma once

#include "platform/scene/Renderer.h"

#include <memory>
#include <optional>
#include <string>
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

// A value at a time of the animation (seconds from its start).
struct Keyframe {
  float time = 0.0F;
  float value = 0.0F;
};

// What the animation does to one slot; an empty track leaves that value as designed.
struct SlotTimeline {
  std::string slot;  // the name of the child object
  std::vector<Keyframe> x, y, rotation, scale, alpha;
};

struct SkeletonAnimation {
  std::string name;
  float duration = 1.0F;
  bool loop = true;
  std::vector<SlotTimeline> slots;
};

struct SkeletonDataAsset {
  std::vector<std::shared_ptr<AtlasAsset>> atlasAssets;
  BlendModeMaterials blendModeMaterials;
  std::shared_ptr<const SkeletonAnimation> animation;
};

// The value of a track at a time: the first key's before it, the last key's after it, linear
// between two keys. Keys are in time order.
float sampleTrack(const std::vector<Keyframe>& keys, float time, float designed);

class SkeletonGraphic : public scene::CopyableComponent<SkeletonGraphic> {
 public:
  std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
  scene::MaterialRef material;
  float timeScale = 1.0F;

  // Starts the animation from its beginning.
  void play();
  bool playing() const { return m_playing; }
  // Seconds into the animation (wrapped when it loops).
  float time() const { return m_time; }
  // Moves the animation on by some seconds and shows that frame.
  void advance(float seconds);

 protected:
  void start() override;
  void update(const scene::UpdateTime& time) override;

 private:
  void apply();
  float m_time = 0.0F;
  bool m_playing = true;
};

}  // namespace platform::skeleton
