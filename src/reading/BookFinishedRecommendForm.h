// The book-finished page (form 182): after the last released chapter of a book it shows books
// to read next in a carousel, with the centred book's title and description. A recommended
// book opens its details page; quitting or closing the page ends the reading of the book.
//
//   BookFinishedRecommendForm::OpenForm(bookId, [](bool closedAsAWhole) { ... });
//
// Layout bindings: "Books" (an EnhanceScrollView) with its item template "Books/Template" (a
// book cell with "Cover"), "BookTitle", "BookComment", "QuitButton", "HomeButton",
// "PrevButton", "NextButtonFlip/NextButton".
#pragma once

#include "story/ReadingFormParams.h"
#include "ui/AliveToken.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "proto/MessageContract.h"

#include "book.pb.h"
#include "structure.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

class EnhanceScrollView;
class ILabelWidget;
class SimpleBookItem;

class BookFinishedRecommendForm : public platform::scene::CloneableAs<BookFinishedRecommendForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "BookFinishedRecommendForm";
  static void RegisterType();
  static std::optional<int> OpenForm(int bookId, std::function<void(bool)> closeAction);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void Close() override;

  void OnQuitClick();
  // The carousel centred another book.
  void OnCenterChanged(int index);
  void OnBookClick();
  // A chapter of a recommended book is being entered: the page goes without ending the reading.
  void OnPlay();

  const std::vector<SimpleBookItem*>& ShowBookItems() const { return showBookItems; }
  const std::vector<Proto::DestMatList>& RecommendBooks() const { return recommendBooks; }
  int CenterIndex() const { return m_CenterIndex; }
  EnhanceScrollView* Carousel() const { return booksScrollView; }

 private:
  void OnAnswer(bool success, const std::shared_ptr<Proto::SCBookChapterEndInfo>& answer);
  void DestroyItems();
  // Closes the page; the flag goes to the close action unless the play callback closed it.
  void CloseWith(std::optional<bool> closeFlag);

  EnhanceScrollView* booksScrollView = nullptr;
  ILabelWidget* bookTitleText = nullptr;
  ILabelWidget* bookCommentText = nullptr;
  platform::scene::SceneObject* bookItemTemplate = nullptr;
  std::vector<SimpleBookItem*> showBookItems;
  std::vector<Proto::DestMatList> recommendBooks;
  BookFinishedRecommendFormParams formParams;
  int m_CenterIndex = -1;
  std::optional<bool> m_CloseFlag;
  bool m_Closing = false;
  AliveToken m_Alive;
};

}  // namespace Quorvel
