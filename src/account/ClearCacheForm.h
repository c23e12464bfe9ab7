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
// "LastTime", "Size"), "Empty" (the message when nothing is downloaded).
#pragma once

#include "story/StorySizeManager.h"
#include "ui/GuiForm.h"

#include "proto/MessageContract.h"
#include "book.pb.h"

#include "platform/scene/Cloneable.h"
#include "platform/widgets/Toggle.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class TextureLoader;

// One row of the list: a downloaded book with its tick box.
class BookCacheItem {
 public:
  using SelectAction = std::function<void(BookCacheItemData*, BookCacheItem*, bool)>;
  explicit BookCacheItem(platform::scene::SceneObject& row);

  void Init(BookCacheItemData* data, SelectAction action, TextureLoader* textures);
  void SetSelect(bool on);
  bool IsSelected() const;

  platform::scene::SceneObject& object() const { return *m_Object; }
  BookCacheItemData* itemData = nullptr;

 private:
  platform::scene::SceneObject* m_Object;
  platform::widgets::Toggle* chooseToggle = nullptr;
  SelectAction selectAction;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class ClearCacheForm : public platform::scene::CloneableAs<ClearCacheForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ClearCacheForm";
  static void RegisterType();
  static std::optional<int> OpenForm();
  // Bytes as mebibytes with two decimals and the letter M: 1572864 gives "1.50M".
  static std::string FormatCacheSize(double bytes);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnClearClick();
  void OnSelectAllClick(bool value);
  void OnBookChoose(BookCacheItemData* data, BookCacheItem* item, bool selected);
  // Deletes the picked books (the confirm dialog's answer).
  void ClearSelectCache();

  const std::vector<std::shared_ptr<BookCacheItem>>& Rows() const { return allBook; }
  std::size_t SelectedCount() const { return selectedBooks.size(); }

 private:
  void OnGetBooksInfo(bool success, const std::shared_ptr<Proto::SCBooksInfo>& answer);
  void ShowCacheBooks();
  void RemoveRow(BookCacheItem* item);
  void RemoveAllRows();
  void ShowMenu(bool anyRow);
  void ClearSelectAll();

  platform::widgets::Toggle* chooseAllToggle = nullptr;
  std::map<std::string, BookCacheItemData>* allBookCacheData = nullptr;
  std::vector<std::shared_ptr<BookCacheItem>> allBook;
  std::vector<BookCacheItemData*> selectedBooks;
  std::vector<BookCacheItem*> selectedItems;
  bool withoutCallback = false;
  bool withoutStatistics = false;
  int m_SelectAllListener = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
