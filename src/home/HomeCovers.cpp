/*
 * Finds the picture of a book's cover or of the home banner in the book catalogue and loads it
 * through the caller's TextureLoader. CoverOf and BannerOf only look the addresses up; LoadCover
 * and LoadBanner pass them on, and call back with no texture when there is nothing to draw.
 */
#include "home/HomeCovers.h"

#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/AssetLoaders.h"

#include "platform/patch/PatchHook.h"


namespace Quorvel {

HomeCovers::Picture HomeCovers::CoverOf(int bookId) {
  QV_HOOK(bookId);
  BookDataComponent* books = GameEntry::BookData();
  const BookData* record = books != nullptr && bookId > 0 ? books->GetBookDataById(bookId) : nullptr;
  if (record == nullptr) return {};
  return {record->Cover, record->CoverMD5};
}

HomeCovers::Picture HomeCovers::BannerOf(int& bookId) {
  QV_HOOK(bookId);
  // Reset first, so an early return without a banner leaves 0.
  bookId = 0;
  BookDataComponent* books = GameEntry::BookData();
  if (books == nullptr) return {};
  const Proto::DestModular* banner = books->GetHomeList(Proto::BANNER);
  if (banner == nullptr || banner->items_size() == 0) return {};
  // Set before the picture is looked up, so LoadBanner can still report the book when its picture
  // is not known.
  bookId = banner->items(0).book_id();
  const Proto::DestMatList* mat = books->GetHomeMate(bookId);
  if (mat == nullptr) return {};
  return {mat->cover_rec(), mat->cover_rec_md5()};
}

bool HomeCovers::LoadCover(TextureLoader& loader, int bookId, TextureCallback callback) {
  QV_HOOK(loader, bookId, callback);
  const Picture cover = CoverOf(bookId);
  if (cover.Drawable()) return loader.LoadTextureFromURL(cover.Url, cover.Md5, std::move(callback));
  if (callback) callback(nullptr);
  return false;
}

bool HomeCovers::LoadBanner(TextureLoader& loader,
                            std::function<void(int bookId, platform::scene::TextureRef)> callback) {
  QV_HOOK(loader, callback);
  int bookId = 0;
  const Picture banner = BannerOf(bookId);
  if (!banner.Drawable()) {
    if (callback) callback(bookId, nullptr);
    return false;
  }
  return loader.LoadTextureFromURL(banner.Url, banner.Md5, [bookId, callback](platform::scene::TextureRef texture) {
    if (callback) callback(bookId, std::move(texture));
  });
}

}  // namespace Quorvel
