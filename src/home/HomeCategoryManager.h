// The category tab (UI item 1004): a row of tabs, one per category name, above a recycling list
// of the books of the chosen category. It loads every category book ("/v1/category/all"), then
// the category names with their book ids ("/v1/categories/info"), and keeps both while it lives,
// so a later visit shows them without asking again.
//
// Layout bindings: "Tabs" (a horizontal scroll view over "Tabs/Viewport/Content") with the tab
// template "Tabs/Template" (a "Text" child); "List" (the list's view) with "List/Content" and the
// row template "List/Template" (children "Cover", "Title", "Desc", "Tag", "Readers" and the
// badges "Finished", "Update" with "Update/Text", "HQ", "Editor", "Lab", "Age").
#pragma once

#include "ui/HomePageBase.h"
#include "ui/LoopScrollItem.h"
#include "ui/LoopScrollRect.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/Texture.h"

#include "proto/MessageContract.h"
#include "structure.pb.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::widgets {
class Toggle;
class ToggleGroup;
}
namespace platform::scene {
class RawImage;
class SceneObject;
class Text;
}

namespace Quorvel {

struct BookData;
class ILabelWidget;

class CategoryTypeItem : public platform::scene::CloneableAs<CategoryTypeItem, platform::scene::Component> {
 public:
  using OnClick = std::function<void(int index, const std::string& name)>;
  CategoryTypeItem() = default;
  CategoryTypeItem(const CategoryTypeItem&) : CloneableAs() {}

  // Binds the tab and puts its toggle in the tabs' group; the first tab is switched on.
  void SetData(OnClick onClick, int index, platform::widgets::ToggleGroup* group, const std::string& title);
  // Follows the tab's toggle: switching it on selects its category.
  void OnValueChanged(bool on);
  bool IsOn() const;
  const std::string& Name() const { return m_Str; }
  int Index() const { return m_Index; }

 private:
  void Bind();
  void ShowState();

  // The tab's parts, found when it is first bound (a copy finds its own).
  platform::widgets::Toggle* mToggle = nullptr;
  platform::scene::Text* mText = nullptr;
  int m_Index = -1;
  std::string m_Str;
  OnClick m_OnClick;
  bool m_Bound = false;
};

class CategoryBookItemData : public LoopScrollItemData {
 public:
  CategoryBookItemData(int dataIndex, int bookId, std::string tag) : LoopScrollItemData(dataIndex), BookId(bookId), Tag(std::move(tag)) {}
  int BookId = 0;
  std::string Tag;
};

class CategoryBookItem : public platform::scene::CloneableAs<CategoryBookItem, LoopScrollItem> {
 public:
  CategoryBookItem() = default;
  CategoryBookItem(const CategoryBookItem& other) : CloneableAs(other) {}
  ~CategoryBookItem() override;

  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnBookClick();
  int StoryId() const { return storyId; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void SetBookData();
  void OnStoryDataUpdate(void* sender, const platform::GameEventArgs& e);

  void Bind();

  // The row's parts, found when it wakes (a copy finds its own).
  platform::scene::SceneObject* finishedTransform = nullptr;
  platform::scene::SceneObject* updateGameObject = nullptr;
  ILabelWidget* updateText = nullptr;
  platform::scene::SceneObject* mHQMusicIcon = nullptr;
  platform::scene::SceneObject* mEditorsRecommondIcon = nullptr;
  platform::scene::SceneObject* mLabBookIconObj = nullptr;
  platform::scene::SceneObject* mAgeLimitObj = nullptr;
  platform::scene::RawImage* coverImage = nullptr;
  platform::scene::SceneObject* titleText = nullptr;
  // What the cover shows until the book's own has loaded (the layout's picture).
  platform::scene::TextureRef defaultBookCover;
  platform::scene::SceneObject* mWatchNumText = nullptr;  // the readers
  platform::scene::SceneObject* mDescText = nullptr;
  platform::scene::SceneObject* mTagText = nullptr;       // the category
  bool m_Bound = false;
  std::shared_ptr<CategoryBookItemData> m_BookItemData;
  const BookData* m_BookData = nullptr;  // the catalog's record of the book
  int storyId = 0;
  bool m_Subscribed = false;
  int m_ClickHandle = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class HomeCategoryManager : public platform::scene::CloneableAs<HomeCategoryManager, HomePageBase> {
 public:
  HomeCategoryManager() = default;
  HomeCategoryManager(const HomeCategoryManager& other) : CloneableAs(other) {}
  ~HomeCategoryManager() override;

  HomePageType PageType() const override { return HomePageType::CategoryItem; }

  void GetData();
  // Forgets the category answer, so that the next show loads again.
  void Close();
  void OnToggleClick(int index, const std::string& tag);

  // The books of each category, in answer order (names in the order they came).
  const std::vector<std::pair<std::string, std::vector<Proto::CategoryBook>>>& Datas() const { return m_Datas; }
  const std::string& CurrentTag() const { return m_CurrentTag; }
  const std::vector<CategoryTypeItem*>& Tabs() const { return m_Tabs; }
  LoopVerticalScrollRect* List() const { return mBooksLoopVerticalScrollRect; }
  bool HasData() const { return m_SCAllCategoryBook != nullptr && !m_Datas.empty(); }

  // Builds the map of category names to books from the two answers (tested on its own).
  static std::vector<std::pair<std::string, std::vector<Proto::CategoryBook>>> BuildCategories(
      const Proto::SCAllCategoryBook& all, const Proto::SCBookCategories& categories);

  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

 private:
  void GetSoftData();
  void OnAllAnswer(bool success, const std::shared_ptr<Proto::SCAllCategoryBook>& answer);
  void OnSoftAnswer(bool success, const std::shared_ptr<Proto::SCBookCategories>& answer);
  void InitTypes();
  void InitBooks();

  LoopVerticalScrollRect* mBooksLoopVerticalScrollRect = nullptr;
  std::shared_ptr<Proto::SCAllCategoryBook> m_SCAllCategoryBook;
  std::vector<std::pair<std::string, std::vector<Proto::CategoryBook>>> m_Datas;
  platform::widgets::ToggleGroup* mTypesToggleGroup = nullptr;    // makes the tabs exclusive
  platform::scene::SceneObject* mCategoryTypeContent = nullptr;  // the tabs' parent
  platform::scene::SceneObject* mCategoryTypeItem = nullptr;     // the tab template
  std::vector<CategoryTypeItem*> m_Tabs;
  int m_CurrentTagIndex = -1;
  std::string m_CurrentTag;
  bool m_NeedRefresh = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
