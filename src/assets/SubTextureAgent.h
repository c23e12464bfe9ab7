// What shows a packed image: an agent on the element draws its picture from the page of a
// runtime atlas that holds it, and gives its place back when it goes.
//
//   RawImageExtension::PackTexture(rawImage, picture, [] { ... }, "Avatars");
#pragma once

#include "assets/MRectInt.h"
#include "assets/TextureAtlas.h"

#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <string>
#include <utility>

namespace Quorvel {

class SubTextureAgent : public platform::scene::Component {
 public:
  ~SubTextureAgent() override;

  // The size the image is shown at.
  virtual std::pair<int, int> GetSize() = 0;
  virtual void BeforePackTexture(const platform::scene::TextureRef& texture);
  virtual void AfterPackTexture(const platform::scene::TextureRef& texture);

  void PackTexture(const platform::scene::TextureRef& texture, std::function<void()> onSuccess);
  void Release();
  void onDestroy() override;

  std::string AtlasName = "Default";
  TextureAtlas* textureAtlas = nullptr;
  MRectInt position;
};

class RawImageAgent : public SubTextureAgent {
 public:
  std::pair<int, int> GetSize() override;
  void BeforePackTexture(const platform::scene::TextureRef& texture) override;
  void AfterPackTexture(const platform::scene::TextureRef& texture) override;
};

class RawImageExtension {
 public:
  static void PackTexture(platform::scene::RawImage& image, const platform::scene::TextureRef& texture,
                          std::function<void()> onSuccess, const std::string& atlasName = {});
};

}  // namespace Quorvel
