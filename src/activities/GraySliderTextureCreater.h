// Greys a picture beyond a progress: the part of a texture left of the progress keeps its
// colours and the rest is drawn grey, through a material whose "_Value" is the progress. Each
// call gives a new picture and gives back the one made before; the last one is given back when
// the element goes away.
//
//   GraySliderTextureCreater& grey = object.addComponent<GraySliderTextureCreater>();
//   image.texture = grey.HandleTexture(bar, 0.4F);
#pragma once

#include "platform/scene/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture.h"

namespace Quorvel {

class GraySliderTextureCreater : public platform::scene::Component {
 public:
  // The shader the shared material is built on (one for every element).
  static platform::scene::ShaderRef m_SliderShader;

  platform::scene::TextureRef HandleTexture(const platform::scene::TextureRef& texture, float progress);
  void Release();
  // The material every element draws with, made on first use.
  static const platform::scene::MaterialRef& SharedMaterial();
  const platform::scene::TextureRef& RenderTexture() const { return m_RenderTexture; }

 protected:
  void onDestroy() override;

 private:
  platform::scene::TextureRef m_RenderTexture;
};

}  // namespace Quorvel
