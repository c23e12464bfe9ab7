// Keeps sprite atlases loaded with a UI object: the atlases a form draws its pictures from are
// read when its layout is built, not at the first picture it shows, and stay while it lives.
//
//   comp("AtlasReference", atlases=["BookDetails_Icons", "BookDetails_Flags"])   # in a layout
//
// A name that names no atlas of the package is logged by the atlas library and left out.
#pragma once

#include "platform/render/SpriteAtlas.h"
#include "platform/scene/SceneObject.h"

#include <vector>

namespace Quorvel {

class AtlasReference : public platform::scene::CopyableComponent<AtlasReference> {
 public:
  AtlasReference() = default;
  AtlasReference(const AtlasReference& other) : CopyableComponent(other), m_PreloadAtlas(other.m_PreloadAtlas) {}

  std::vector<platform::render::SpriteAtlasRef> m_PreloadAtlas;
};

}  // namespace Quorvel
