// Pictures of the open chapter's package (backgrounds, portrait layers, display images): the
// asset file a story path names is a password zip holding one picture, unpacked in memory and
// decoded once, then kept until the chapter is closed.
//
//   platform::scene::TextureRef bg = StoryPictures::Get(book->GetNomalBundleRealPath(id, "harbour_day", false));
#pragma once

#include "platform/scene/Texture.h"

#include <string>

namespace Quorvel {

class StoryPictures {
 public:
  // The picture of an asset file, or none (logged once) when it is missing or does not decode.
  static platform::scene::TextureRef Get(const std::string& path);
  static void Clear();
  static std::size_t CachedCount();
};

}  // namespace Quorvel
