// The pictures of the home data: a book's list cover (the catalogue record's `cover`) and the
// banner at the top (the first book of the BANNER module, drawn with its `cover_rec`), loaded
// through the texture cache of the owner's TextureLoader handle, so they are downloaded once,
// kept encrypted on disk and shared in memory while any screen shows them.
//
//   HomeCovers::LoadCover(*GetTextureLoader(), bookId, [this](platform::scene::TextureRef cover) {
//     if (cover) coverImage->texture = cover;   // else the default cover stays
//   });
//
// A pair with an empty address or MD5 draws nothing: a page that shows a book the catalogue does
// not know yet fetches its record (BookDataComponent::GetSingleBookData) and loads again.
#pragma once

#include "platform/scene/Texture.h"

#include <functional>
#include <string>

namespace Quorvel {

class TextureLoader;

class HomeCovers {
 public:
  struct Picture {
    std::string Url;
    std::string Md5;
    bool Drawable() const { return !Url.empty() && !Md5.empty(); }
  };
  using TextureCallback = std::function<void(platform::scene::TextureRef texture)>;

  // The list cover of a book as the catalogue knows it now.
  static Picture CoverOf(int bookId);
  // The banner picture and its book (0 and nothing without home data or banner).
  static Picture BannerOf(int& bookId);

  // Loads a book's cover into the handle's cache references; the callback gets the texture or
  // nothing (at once when the catalogue has no cover for the book). True when the answer came
  // before the call returned.
  static bool LoadCover(TextureLoader& loader, int bookId, TextureCallback callback);
  // Loads the banner picture; the callback gets its book id and the texture or nothing.
  static bool LoadBanner(TextureLoader& loader, std::function<void(int bookId, platform::scene::TextureRef)> callback);
};

}  // namespace Quorvel
