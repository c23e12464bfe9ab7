// Clearing downloaded books (form 115): every book the disk-use ledger records, with the space
// it takes; the picked ones are deleted through the ledger, which removes only what lies under
// the books folder. The server is asked for the books' current covers at every opening; a book
// it reports as withdrawn is deleted before the list shows.
//
//   ClearCacheForm::OpenForm();
//   ClearCacheForm::FormatCacheSize(1572864);   // "1.50M"
//
// Layout bindings: "Top/Back", "TopMenu" (with "ChooseAll/Toggle" and the button "Clear"),
// "List/Content" (the rows' parent), "List/Template" (a row: "Toggle", "Cover", "Title",
// "LastTime", "Size"), "Empty" (the message when nothing is downloaded). Rows are kept in the
// object pool "BookCacheItem" between openings and re-bound at every opening.
#pragma once

#include "story/StorySizeManager.h"
#include "ui/GuiForm.h"

#include "platform/framework/ObjectPool.h"

#include "proto/MessageContract.h"
#include "book.pb.h"

#include "platform/scene/Cloneable.h"
#include "platform/widgets/Toggle.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {
class RawImage;
}

namespace Quorvel {

class ILabelWidget;

class BookCacheItem;

// The pool's wrapper of one row (its target). Released by the pool, it destroys the row's object
// when the row still exists.
class BookCacheItemObject {
 public:
  // A new wrapper owned by the caller (the pool takes it).
  static BookCacheItemObject* Create(BookCacheItem& target);
  ~BookCacheItemObject();
  BookCacheItemObject(const BookCacheItemObject&) = delete;
  BookCacheItemObject& operator=(const BookCacheItemObject&) = delete;

  // The row; none once it was destroyed elsewhere.
  BookCacheItem* Target = nullptr;

 private:
  BookCacheItemObject() = default;
};

// One row of the list: a downloaded book with its tick box. Views: "Toggle", "Cover", "Title",
// "LastTime" (left to the layout), "Size".
class BookCacheItem : public platform::scene::CloneableAs<BookCacheItem, SpriteLoaderBehaviour> {
 public:
  using SelectAction = std::function<void(BookCacheItemData*, BookCacheItem*, bool)>;
  BookCacheItem() = default;
  // A row copied from the template finds its own views and belongs to no pool object yet.
  BookCacheItem(const BookCacheItem& other) : CloneableAs(other) {}
  ~BookCacheItem() override;

  void Init(BookCacheItemData* data, SelectAction action);
  void SetSelect(bool on);
  bool IsSelected() const;

  BookCacheItemData* itemData = nullptr;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class BookCacheItemObject;
  friend class ClearCacheForm;
  void Bind();
  void OnToggleChanged(bool on);

  platform::widgets::Toggle* chooseToggle = nullptr;
  platform::scene::RawImage* coverImage = nullptr;
  ILabelWidget* bookTitleText = nullptr;
  ILabelWidget* lastTimeText = nullptr;
  ILabelWidget* cacheText = nullptr;
  SelectAction selectAction;
  bool m_Bound = false;
  bool m_Listening = false;
  BookCacheItemObject* m_PoolObject = nullptr;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class ClearCacheForm : public platform::scene::CloneableAs<ClearCacheForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ClearCacheForm";
  static void RegisterType();
  static std::optional<int> OpenForm();
  static constexpr const char* PoolName = "BookCacheItem";
  // Bytes as mebibytes with two decimals and the letter M, the decimal separator of the device's
  // culture: 1572864 gives "1.50M" (in German "1,50M").
  static std::string FormatCacheSize(double bytes);
  // The same in a named culture ("de-de"); an empty or unknown culture writes a point.
  static std::string FormatCacheSize(double bytes, std::string_view cultureName);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  // The row pool goes with the form.
  void onDestroy() override;

  void OnClearClick();
  void OnSelectAllClick(bool value);
  void OnBookChoose(BookCacheItemData* data, BookCacheItem* item, bool selected);
  // Deletes the picked books (the confirm dialog's answer).
  void ClearSelectCache();

  const std::vector<BookCacheItem*>& Rows() const { return allBook; }
  platform::ObjectPool<BookCacheItemObject>* Pool() const { return bookCacheItemObjectPool; }
  std::size_t SelectedCount() const { return selectedBooks.size(); }

 private:
  void OnGetBooksInfo(bool success, const std::shared_ptr<Proto::SCBooksInfo>& answer);
  void ShowCacheBooks();
  BookCacheItem* CreateBookCacheItem();
  void RemoveRow(BookCacheItem* item);
  void RemoveAllRows();
  void ShowMenu(bool anyRow);
  void ClearSelectAll();

  platform::widgets::Toggle* chooseAllToggle = nullptr;
  platform::scene::SceneObject* contentTransform = nullptr;
  BookCacheItem* bookCacheItemPrefab = nullptr;
  platform::scene::SceneObject* topMenuTransform = nullptr;
  platform::scene::SceneObject* emptyMessageTransform = nullptr;
  platform::ObjectPool<BookCacheItemObject>* bookCacheItemObjectPool = nullptr;
  std::map<std::string, BookCacheItemData>* allBookCacheData = nullptr;
  std::vector<BookCacheItem*> allBook;
  std::vector<BookCacheItemData*> selectedBooks;
  std::vector<BookCacheItem*> selectedItems;
  bool withoutCallback = false;
  bool withoutStatistics = false;
  int m_SelectAllListener = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
