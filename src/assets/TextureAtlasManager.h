// The one keeper of the named runtime texture atlases (see TextureAtlas.h). A manager placed in
// a scene registers itself; a second one says so and goes. instance() makes one on an object of
// its own when none is registered.
#pragma once

#include "assets/TextureAtlas.h"

#include "platform/scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class TextureAtlasManager : public platform::scene::Component {
 public:
  struct AtlasSizeClass {
    std::string Name;
    int Size = 0;
  };

  static TextureAtlasManager* instance();

  TextureAtlas* GetTextureAtlas(const SubTextureAgent* agent);
  void NewSubTexture(SubTextureAgent* agent, const platform::scene::TextureRef& texture, int width, int height,
                     const SubTextureCallback& onSuccess);
  std::size_t AtlasCount() const { return m_TextureAtlasCache.size(); }

  int defaultAtlasSize = 1024;
  std::vector<AtlasSizeClass> AtlasSizeDic;
  RenderTextureFormat textureFormat = RenderTextureFormat::Default;

  void awake() override;
  void onDestroy() override;
  ~TextureAtlasManager() override;

 private:
  std::map<std::string, std::unique_ptr<TextureAtlas>> m_TextureAtlasCache;
  static TextureAtlasManager* _instance;
};

}  // namespace Quorvel
