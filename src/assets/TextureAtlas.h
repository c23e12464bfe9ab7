// Runtime texture atlases: images packed while the reader runs into shared square pages, so that
// many small pictures draw from a few textures. An atlas has a name, a page size (at most 2048)
// and pages made as needed; a page whose last image is released goes.
//
//   TextureAtlasManager::instance()->NewSubTexture(agent, picture, 64, 64,
//       [](TextureAtlas* atlas, const MRectInt& place) { ... });
//
// Images larger than a page are not packed (no callback, no message).
#pragma once

#include "assets/GreedyPacker.h"
#include "assets/MRectInt.h"

#include "platform/scene/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class SubTextureAgent;
class TextureAtlas;

enum class RenderTextureFormat { Default, ARGB32, RGB565, ARGBHalf };

using SubTextureCallback = std::function<void(TextureAtlas* atlas, const MRectInt& rect)>;

class TextureUtil {
 public:
  // Draws the whole source, stretched, into the rectangle of the target; nothing when either is
  // missing or the drawing shader cannot be found.
  static void DrawTexture(const platform::scene::Texture* source, platform::scene::Texture* target,
                          const MRectInt& rect);
  static constexpr const char* DrawShaderName = "Hidden/RuntimeTextureAtlas/DrawTexture";
  // Tests take the shader away to see what a build without it does.
  static void SetShaderAvailable(bool available);

 private:
  static bool s_HasMaterial;
  static bool s_ShaderAvailable;
};

class TextureAtlas {
 public:
  static constexpr int MaxSize = 2048;

  class AtlasItem {
   public:
    AtlasItem(int size, RenderTextureFormat format);
    MRectInt PackageImg(const platform::scene::Texture& texture, int width, int height);
    // Gives back the agent's rectangle when this page holds it; the packer's answer.
    bool ReleaseSubTexture(const MRectInt& rect);
    bool Holds(const MRectInt& rect) const;

    std::unique_ptr<IBinaryPacker> packer;
    std::shared_ptr<platform::scene::Texture> texture;
    std::vector<MRectInt> RectInts;
    RenderTextureFormat format = RenderTextureFormat::Default;
  };

  TextureAtlas(int size, RenderTextureFormat format);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  void NewSubTexture(SubTextureAgent* agent, const platform::scene::TextureRef& texture, int width, int height,
                     const SubTextureCallback& onSuccess);
  void UpdateSubTexture(SubTextureAgent* agent, const platform::scene::TextureRef& texture,
                        const std::function<void()>& onSuccess);
  void ReleaseSubTexture(SubTextureAgent* agent);
  platform::scene::TextureRef GetTexture(const SubTextureAgent* agent) const;
  void Destroy();

  int Size() const { return m_Size; }
  // Whether the atlas still exists (agents may outlive the manager that made it).
  static bool IsAlive(const TextureAtlas* atlas);
  const std::vector<std::unique_ptr<AtlasItem>>& AtlasItems() const { return m_AtlasItems; }

 private:
  std::vector<std::unique_ptr<AtlasItem>> m_AtlasItems;
  int m_Size;
  RenderTextureFormat m_Format;
};

}  // namespace Quorvel
