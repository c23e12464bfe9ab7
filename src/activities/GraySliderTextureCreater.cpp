/*
 * Builds a copy of a texture whose columns past a given progress are grey, working pixel by pixel
 * on the CPU. HandleTexture drops the previous picture, writes the progress into the one shared
 * material, reads it back to find the split and keeps the result for RenderTexture. Release and
 * onDestroy drop that result.
 */
#include "activities/GraySliderTextureCreater.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {

platform::scene::ShaderRef GraySliderTextureCreater::m_SliderShader =
    std::make_shared<platform::scene::Shader>(platform::scene::Shader{"UI/GraySlider"});

const platform::scene::MaterialRef& GraySliderTextureCreater::SharedMaterial() {
  QV_HOOK();
  static platform::scene::MaterialRef material;
  if (!material) {
    material = std::make_shared<platform::scene::Material>();
    material->name = "GraySlider";
    material->shader = m_SliderShader;
  }
  return material;
}

platform::scene::TextureRef GraySliderTextureCreater::HandleTexture(const platform::scene::TextureRef& texture,
                                                                   float progress) {
  QV_HOOK(this, texture, progress);
  Release();
  if (!texture || texture->empty()) return nullptr;
  const platform::scene::MaterialRef& material = SharedMaterial();
  // Every element writes this same entry, so it holds the progress of the latest call and must be
  // set before the split is worked out from it below.
  material->floats["_Value"] = progress;
  auto target = std::make_shared<platform::scene::Texture>();
  target->width = texture->width;
  target->height = texture->height;
  target->name = texture->name + " (grey beyond " + std::to_string(progress) + ")";
  const std::size_t size = static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
  target->rgba.assign(size, 0);
  // The material's pass: columns past the progress lose their colour.
  const float value = std::clamp(material->floats["_Value"], 0.0F, 1.0F);
  // A width of 200 at 0.4 gives a split of 80: columns 0 to 79 keep their colour and 80 onwards
  // turn grey. At 0 everything is grey, at 1 nothing is.
  const int split = static_cast<int>(std::lround(value * static_cast<float>(texture->width)));
  for (int y = 0; y < texture->height; ++y) {
    for (int x = 0; x < texture->width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->width) + static_cast<std::size_t>(x)) * 4;
      // A pixel buffer shorter than width times height times 4 leaves the uncovered pixels at the
      // zeros assigned above.
      if (i + 3 >= texture->rgba.size()) continue;
      const std::uint8_t r = texture->rgba[i], g = texture->rgba[i + 1], b = texture->rgba[i + 2];
      if (x < split) {
        target->rgba[i] = r;
        target->rgba[i + 1] = g;
        target->rgba[i + 2] = b;
      } else {
        const auto grey = static_cast<std::uint8_t>(std::lround(0.299F * r + 0.587F * g + 0.114F * b));
        target->rgba[i] = target->rgba[i + 1] = target->rgba[i + 2] = grey;
      }
      target->rgba[i + 3] = texture->rgba[i + 3];
    }
  }
  m_RenderTexture = target;
  return m_RenderTexture;
}

void GraySliderTextureCreater::Release() {
  QV_HOOK(this);
  m_RenderTexture.reset();
}

void GraySliderTextureCreater::onDestroy() {
  QV_HOOK(this);
  Release();
}

}  // namespace Quorvel
