/*
 * Fills the discover page's poster list from the cached home data and reuses poster objects
 * between fills. The manager takes a poster from its stack or clones the template, places it last
 * in the list and binds it to a book; the poster then loads its cover and sizes itself when the
 * picture arrives. Init has to run before Show, because it looks up the template that new posters
 * are cloned from. A poster is either in the shown list or on the stack, and RemoveItem moves it
 * from one to the other.
 */
#include "home/RecommendBooksManager.h"

#include "home/HomeServices.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookData.h"
#include "story/BookDataComponent.h"
#include "ui/AssetLoaders.h"

#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/Button.h"

namespace Quorvel {

// ---- RecommendItem -------------------------------------------------------------------------------

void RecommendItem::Bind() {
  QV_HOOK(this);
  // A reused poster comes through Init again; without this guard each reuse would add another
  // click listener and one tap would open the book several times.
  if (m_Bound) return;
  m_Bound = true;
  coverImage = object().find("Cover");
  layoutElement = &object().getOrAddComponent<platform::layout::LayoutElement>();
  if (auto* button = object().getComponent<platform::widgets::Button>()) button->onClick.add([this] { OnGoBtnClick(); }, this);
}

void RecommendItem::Init(int bookId, int index) {
  QV_HOOK(this, bookId, index);
  Bind();
  _bookIndex = index;
  BookDataComponent* books = GameEntry::BookData();
  bookData = books != nullptr ? books->GetBookDataById(bookId) : nullptr;
  // A book the catalogue does not hold leaves bookData null, which also makes a tap on the poster
  // do nothing.
  if (bookData == nullptr) return;
  m_BookId = bookId;
  TextureLoader* textures = GetTextureLoader();
  if (textures == nullptr || coverImage == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  textures->LoadTextureFromURL(bookData->CoverRecommend, bookData->CoverRecommendMD5,
                               [this, alive, bookId](platform::scene::TextureRef texture) {
                                 // The load ends later: by then the poster may be destroyed or
                                 // bound to another book, and its picture must not land on the new
                                 // one.
                                 if (alive.expired() || m_BookId != bookId || texture == nullptr || texture->empty()) return;
                                 auto* raw = coverImage->getComponent<platform::scene::RawImage>();
                                 if (raw == nullptr) return;
                                 raw->texture = texture;
                                 // The poster keeps the picture's aspect at the list's width.
                                 const float height = CoverWidth * static_cast<float>(texture->height) /
                                                      static_cast<float>(texture->width);
                                 // A picture of 1000 x 500 gives 965 * 500 / 1000 = 482.5; the
                                 // layout element gets the same height so that the list reserves
                                 // that room.
                                 coverImage->rect().sizeDelta = {CoverWidth, height};
                                 if (layoutElement != nullptr) layoutElement->preferredHeightValue = height;
                               });
}

void RecommendItem::ReleaseCover() {
  QV_HOOK(this);
  auto* raw = coverImage != nullptr ? coverImage->getComponent<platform::scene::RawImage>() : nullptr;
  if (raw == nullptr || raw->texture == nullptr) return;
  if (TextureLoader* textures = GetTextureLoader()) textures->Release(raw->texture);
  // Clearing the field makes a second call return early, so a texture is handed back to the loader
  // once.
  raw->texture = nullptr;
}

void RecommendItem::OnGoBtnClick() {
  QV_HOOK(this);
  if (bookData == nullptr) return;
  HomeServices::Current().OpenChapterDescForm(m_BookId, nullptr);
  StatisticsSDKManager::Instance()->ClickDiscoverBook(m_BookId, _bookIndex, "discover", "romance");
}

// ---- RecommendBooksManager -----------------------------------------------------------------------

void RecommendBooksManager::Init() {
  QV_HOOK(this);
  showItems.clear();
  poolStack = {};
  recommendItemPrefab = object().find("Template");
}

void RecommendBooksManager::Show() {
  QV_HOOK(this);
  BookDataComponent* books = GameEntry::BookData();
  const Proto::DestModular* posters = books != nullptr ? books->GetHomeList(Proto::POSTER) : nullptr;
  if (posters == nullptr) return;
  int index = 0;
  for (const Proto::DestItem& item : posters->items()) AddShowItem(item.book_id(), index++);
}

void RecommendBooksManager::AddShowItem(int bookId, int index) {
  QV_HOOK(this, bookId, index);
  RecommendItem* item = nullptr;
  if (!poolStack.empty()) {
    item = poolStack.top();
    poolStack.pop();
  } else {
    if (recommendItemPrefab == nullptr) {
      platform::log::error("RecommendBooksManager: the list has no poster template");
      return;
    }
    platform::scene::SceneObject& copy = recommendItemPrefab->cloneInto(object());
    copy.setName("Poster");
    item = &copy.getOrAddComponent<RecommendItem>();
  }
  platform::scene::SceneObject& poster = item->object();
  poster.setActive(true);
  // A poster from the stack still has its old place among the siblings; moving it last keeps the
  // list in the order of the home data.
  poster.setAsLastSibling();
  poster.rect().anchoredPosition = {0.0F, 0.0F};
  poster.rect().localScale = {1.0F, 1.0F, 1.0F};
  item->Init(bookId, index);
  showItems.push_back(item);
}

void RecommendBooksManager::RemoveItem(RecommendItem* item) {
  QV_HOOK(this, item);
  if (item == nullptr) return;
  item->ReleaseCover();
  std::erase(showItems, item);
  poolStack.push(item);
  item->object().setActive(false);
}

// Emptying from the back pushes the first poster last, so it lies on top of the stack and the next
// Show takes it first.
void RecommendBooksManager::Release() {
  QV_HOOK(this);
  while (!showItems.empty()) RemoveItem(showItems.back());
}

void RecommendBooksManager::Refresh() {
  QV_HOOK(this);
  // Show appends to what is there, so the old posters have to go to the stack first, where Show
  // picks them up again.
  Release();
  Show();
}

}  // namespace Quorvel
