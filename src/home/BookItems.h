// The book cover items of the bookstore pages and the horizontal book list of the discover page.
//
// A cover item sits on an item template; its views are children found by name:
//   "Cover" (raw image), "Title" (text), "Label/Text" (the tag line), and for the discover items
//   "Finished", "Update" with "Update/Text", "Progress" with "Progress/Fill" (a filled image),
//   "HQ", "Editor", "Lab", "Age" (badges; each optional).
// A list binds to its block: "Title", "SeeAll" (a button), "Scroll" (a horizontal scroll view
// over "Scroll/Viewport/Content") and the item template "Template" (inactive).
//
//   DiscoverBookListManager& list = block.addComponent<DiscoverBookListManager>();
//   list.seeAllType = Proto::NEWEST;
//   list.Init([](Proto::DestRecPos position) { ... });
//   list.Show();   // fills it from the cached home data
#pragma once

#include "ui/AssetLoaders.h"
#include "ui/HomePageBase.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include "proto/MessageContract.h"
#include "structure.pb.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::layout {
class ContentSizeFitter;
class HorizontalLayoutGroup;
}
namespace platform::scene {
class Image;
}

namespace Quorvel {

class DropTransferScrollRect;

struct BookData;

// The label of a book's tag text: the first piece alone, or the first two joined by " | "; empty
// when the first piece is empty.
std::string BookTagLine(const std::string& tag);
// Whether an update info text shows the update badge: not empty and not an integer below 1.
bool ShowsUpdateBadge(const std::string& updateInfo);

// One tag label of a cover: a background with its text ("Text"), cut to the size the text had
// when the label woke.
class BookLabelItem : public platform::scene::CloneableAs<BookLabelItem, platform::scene::Component> {
 public:
  BookLabelItem() = default;
  BookLabelItem(const BookLabelItem& other) : CloneableAs(), initLabelTextSize(other.initLabelTextSize) {}
  void Init(const std::string& label);

 protected:
  void awake() override;

 private:
  void MeasureText();
  platform::scene::SceneObject* labelText = nullptr;
  platform::scene::Vec2 initLabelTextSize{};
};

class SimpleBookItem : public platform::scene::CloneableAs<SimpleBookItem, platform::scene::Component> {
 public:
  using ClickCallback = std::function<void(int position, int bookId)>;
  SimpleBookItem() = default;
  SimpleBookItem(const SimpleBookItem& other);
  ~SimpleBookItem() override;

  // Binds the item to a book and fills it (the book is fetched when the catalogue lacks it).
  void Init(int bookId, std::function<void()> playAction);
  void SetClickCallBack(ClickCallback callback);
  // The item's button: opens the book, then reports the click.
  void OnBookClick();
  // Lets go of the item's textures; deep also gives its texture handle back.
  void Release(bool deep);
  int StoryId() const { return storyId; }
  const BookData* GetBookData() const;
  const std::vector<BookLabelItem*>& LabelItems() const { return labelItems; }
  // The book's own cover when it is shown (none while the default cover shows).
  platform::scene::TextureRef CoverTexture() const;
  // The picture the cover shows until the book's own has loaded (the layout's, kept at waking).
  const platform::scene::TextureRef& DefaultBookCover() const { return defaultBookCover; }

 protected:
  virtual void SetBookData();
  virtual void OnBookClickStatistics();
  virtual void OnRelease();
  void awake() override;
  void onDestroy() override;
  platform::scene::SceneObject* Child(const char* path) const;

  int storyId = 0;
  ClickCallback bookClickCallback;
  std::function<void()> playCallback;
  // The title's box, measured when the item wakes.
  platform::scene::Vec2 initNameTextSize{};
  // The tag labels ("Label"); only the first shows the tag line.
  std::vector<BookLabelItem*> labelItems;
  platform::scene::TextureRef defaultBookCover;

 private:
  TextureLoader& Textures();
  void LoadCover();
  void TakeDefaultCover();
  void ShowDefaultCover();

  platform::Ref<TextureLoader> m_TextureLoader;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  int m_ClickHandle = 0;
  std::string m_CoverMd5;  // the cover shown or being loaded
  bool m_DefaultCoverTaken = false;
};

class DiscoverBookItem : public platform::scene::CloneableAs<DiscoverBookItem, SimpleBookItem> {
 public:
  DiscoverBookItem() = default;
  DiscoverBookItem(const DiscoverBookItem& other) : CloneableAs(other) {}
  void Init(int bookId, Proto::DestRecPos type, bool isSeeAll);
  Proto::DestRecPos Type() const { return _type; }

 protected:
  void SetBookData() override;
  void OnBookClickStatistics() override;
  void OnRelease() override;

 private:
  void OnStoryDataUpdate(void* sender, const platform::GameEventArgs& e);
  void Subscribe(bool on);
  void BindSlider();

  // The progress bar and its filled middle piece, found the first time the item is filled.
  platform::scene::SceneObject* progressSlider = nullptr;
  platform::scene::Image* sliderMid = nullptr;
  bool m_SliderBound = false;
  bool hideSlider = true;
  Proto::DestRecPos _type = Proto::BANNER;
  bool _isSeeAll = false;
  bool m_Subscribed = false;
};

// The object-pool entry of one discover book item: releasing it destroys the item's object
// (while the object still exists, that is while its owner lives).
class DiscoverBookItemObject {
 public:
  DiscoverBookItemObject(DiscoverBookItem* item, std::shared_ptr<bool> ownerAlive)
      : Target(item), m_OwnerAlive(std::move(ownerAlive)) {}
  ~DiscoverBookItemObject();
  DiscoverBookItemObject(const DiscoverBookItemObject&) = delete;
  DiscoverBookItemObject& operator=(const DiscoverBookItemObject&) = delete;
  DiscoverBookItem* Target = nullptr;

 private:
  std::shared_ptr<bool> m_OwnerAlive;
};

class DiscoverBookListManager : public platform::scene::CloneableAs<DiscoverBookListManager, platform::scene::Component> {
 public:
  using SeeAllCallback = std::function<void(Proto::DestRecPos)>;
  DiscoverBookListManager() = default;
  DiscoverBookListManager(const DiscoverBookListManager& other)
      : CloneableAs(), seeAllType(other.seeAllType) {}

  Proto::DestRecPos seeAllType = Proto::WEEKLY;

  void Init(SeeAllCallback onSeeAll);
  void Show();
  void Hide();
  void Refresh();
  void OnSeeAllClick();
  // The end of a drag on the list's scroll view.
  void OnEndDrag();
  // Switches off the items outside the 750-unit window of the list's scroll position.
  void AutoHideObj();

  const std::vector<DiscoverBookItem*>& ShowItems() const { return showItems; }
  std::size_t PoolCount() const { return poolItems.size(); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void SetData();
  void RefreshData(const std::vector<int>& bookIds);
  void AddBookItem(int bookId);
  void RemoveBookItem(DiscoverBookItem* item);
  void UpdateBlock();
  void OnUpdateMyBookList(void* sender, const platform::GameEventArgs& e);
  void Bind();

  // The list's parts, found once (a copy finds its own): the items' parent, the scroll view, and
  // the layout that places the items once per fill.
  platform::scene::SceneObject* contentTransform = nullptr;
  DropTransferScrollRect* dropTransferScrollRect = nullptr;
  platform::layout::HorizontalLayoutGroup* mHorizontalLayoutGroup = nullptr;
  platform::layout::ContentSizeFitter* mContentSizeFitter = nullptr;
  std::vector<DiscoverBookItem*> showItems;
  std::deque<DiscoverBookItem*> poolItems;
  SeeAllCallback onSeeAllClickAction;
  bool m_Subscribed = false;
  bool m_Bound = false;
};

}  // namespace Quorvel
