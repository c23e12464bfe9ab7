// Pictures and scene objects of the open chapter's package (backgrounds, portrait layers, display
// images, a scene's effect): each asset file is loaded through the single-asset loader under the
// chapter's type, which keeps it for the chapter and lets it go when the reader leaves the
// chapter. A screen holds a picture only while it shows it.
//
//   m_Requests.Next();
//   StoryPictures::Load(book->GetNomalBundleRealPath(id, "harbour_day", false), m_Requests.Current(),
//                       [this](platform::scene::TextureRef bg) { SetBgImg(bg); });
//   ...
//   m_Requests.Cancel();  // closing: answers still to come are dropped
//
// An answer comes at once when the loader holds the file already, else a frame later; a file that
// is missing or holds no picture answers none.
#pragma once

#include "platform/framework/AssetBundle.h"
#include "platform/scene/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Quorvel {

// The answers an owner still waits for. Next starts a new round of requests; Current is the test
// that an answer belongs to the round now running. A later Next, Cancel or the owner's end (a
// copy starts rounds of its own) makes the answers of earlier rounds fail the test.
class PictureRequests {
 public:
  PictureRequests() = default;
  PictureRequests(const PictureRequests& other);
  PictureRequests& operator=(const PictureRequests& other);

  void Next();
  void Cancel();
  std::function<bool()> Current() const;

 private:
  std::shared_ptr<std::uint64_t> m_Round = std::make_shared<std::uint64_t>(0);
};

class StoryPictures {
 public:
  // The picture of an asset file for the callback when current() still holds; none for an empty
  // path (at once) or a file that does not load.
  static void Load(const std::string& path, std::function<bool()> current,
                   std::function<void(platform::scene::TextureRef)> callback);
  // The same for the file's object (a scene's effect).
  static void LoadObject(const std::string& path, std::function<bool()> current,
                         std::function<void(platform::AssetObject)> callback);
};

}  // namespace Quorvel
