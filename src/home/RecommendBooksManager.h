// The poster list of the discover page: one wide poster per book of the home module at the poster
// position, each opening the book's details. Posters hidden by a refill wait on a stack to be
// bound to the next book. The discover page of this version shows no poster block, so nothing
// calls it; it is kept ready for a home layout that has one.
//
// Layout bindings: the list's object holds the posters; its "Template" (inactive) is the poster:
// "Cover" (raw image, sized to 965 wide at the picture's aspect) and a button on the poster.
//
//   auto& posters = block.addComponent<RecommendBooksManager>();
//   posters.Init();
//   posters.Show();   // fills it from the cached home data
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include <memory>
#include <stack>
#include <vector>

namespace platform::layout {
class LayoutElement;
}
namespace platform::scene {
class SceneObject;
}

namespace Quorvel {

struct BookData;

class RecommendItem : public platform::scene::CloneableAs<RecommendItem, SpriteLoaderBehaviour> {
 public:
  static constexpr float CoverWidth = 965.0F;

  RecommendItem() = default;
  RecommendItem(const RecommendItem&) : CloneableAs() {}
  ~RecommendItem() override { *m_Alive = false; }

  // Binds the poster to a book of the catalogue (nothing happens for a book it does not hold).
  void Init(int bookId, int index);
  void OnGoBtnClick();
  // Lets go of the poster's picture.
  void ReleaseCover();
  int BookId() const { return m_BookId; }
  int BookIndex() const { return _bookIndex; }

  platform::scene::SceneObject* coverImage = nullptr;
  platform::layout::LayoutElement* layoutElement = nullptr;
  const BookData* bookData = nullptr;

 private:
  void Bind();
  int m_BookId = 0;
  int _bookIndex = 0;
  bool m_Bound = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class RecommendBooksManager : public platform::scene::CloneableAs<RecommendBooksManager, platform::scene::Component> {
 public:
  RecommendBooksManager() = default;
  RecommendBooksManager(const RecommendBooksManager&) : CloneableAs() {}

  void Init();
  void Show();
  void Refresh();
  void Release();
  void RemoveItem(RecommendItem* item);
  const std::vector<RecommendItem*>& ShowItems() const { return showItems; }

  platform::scene::SceneObject* recommendItemPrefab = nullptr;

 private:
  void AddShowItem(int bookId, int index);

  std::vector<RecommendItem*> showItems;
  std::stack<RecommendItem*> poolStack;
};

}  // namespace Quorvel
