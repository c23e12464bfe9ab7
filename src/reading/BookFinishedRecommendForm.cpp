/*
 * Shows recommended books in a carousel and tells the opener how the page was left. OnOpen
 * requests the list, OnAnswer clones one cell per book, and the index reported by the carousel
 * then selects the title, description and statistics from recommendBooks, which has the same order
 * as the cells. The quit, home and play paths meet in CloseWith, which stores an optional flag for
 * OnClose: false for quit, true for home, and no value for play, in which case the close action is
 * not called.
 */
#include "reading/BookFinishedRecommendForm.h"

#include "home/BookItems.h"
#include "net/RecommendWebRequests.h"
#include "proto/MessageContract.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/EnhanceScrollView.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {

void BookFinishedRecommendForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<BookFinishedRecommendForm>(TypeName);
}

std::optional<int> BookFinishedRecommendForm::OpenForm(int bookId, std::function<void(bool)> closeAction) {
  QV_HOOK(bookId, closeAction);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BookFinishedRecommendForm,
                                 platform::UserData(BookFinishedRecommendFormParams{bookId, std::move(closeAction)}));
}

void BookFinishedRecommendForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  if (platform::scene::SceneObject* books = FormWidgets::FindObject(root, "Books"))
    booksScrollView = books->getComponent<EnhanceScrollView>();
  bookItemTemplate = FormWidgets::FindObject(root, "Books/Template");
  bookTitleText = FormWidgets::FindLabel(root, "BookTitle");
  bookCommentText = FormWidgets::FindLabel(root, "BookComment");
  const auto bind = [&root](const char* path, std::function<void()> handler) {
    // A button missing from the layout is skipped, so the page still works without it.
    if (IClickWidget* click = FormWidgets::FindClick(root, path)) click->AddClickListener(std::move(handler));
  };
  bind("QuitButton", [this] { OnQuitClick(); });
  bind("HomeButton", [this] { Close(); });
  bind("PrevButton", [this] {
    if (booksScrollView != nullptr) booksScrollView->MovePrevious();
  });
  bind("NextButtonFlip/NextButton", [this] {
    if (booksScrollView != nullptr) booksScrollView->MoveNext();
  });
}

void BookFinishedRecommendForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* params = std::any_cast<BookFinishedRecommendFormParams>(&userData);
  formParams = params != nullptr ? *params : BookFinishedRecommendFormParams{};
  m_CloseFlag.reset();
  m_Closing = false;
  m_CenterIndex = -1;
  // The token covers a destroyed form and IsClosed a form that is closed but still exists. The
  // token has to be tested first, because IsClosed already reads the form.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<GetChapterEndRecommendBooksWebRequest>();
  request->Request(
      [this, alive](bool ok, const std::shared_ptr<Proto::SCBookChapterEndInfo>& answer, const std::string&) {
        if (!alive.expired() && !IsClosed()) OnAnswer(ok, answer);
      },
      formParams.BookId, true);
  GuiForm::OnOpen(userData);
}

void BookFinishedRecommendForm::OnAnswer(bool success, const std::shared_ptr<Proto::SCBookChapterEndInfo>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || resultOf(*answer) != 0) return;  // the page stays empty
  // Cells from an earlier answer go first, otherwise a second answer would add its books behind
  // the old ones.
  DestroyItems();
  recommendBooks.assign(answer->book_list().begin(), answer->book_list().end());
  if (bookItemTemplate != nullptr && booksScrollView != nullptr) {
    for (const Proto::DestMatList& entry : recommendBooks) {
      platform::scene::SceneObject& made = bookItemTemplate->cloneInto(booksScrollView->object());
      made.setName("Book_" + std::to_string(entry.book_id()));
      // The clone is switched on explicitly, whatever the active state of the template.
      made.setActive(true);
      auto* item = &made.getOrAddComponent<SimpleBookItem>();
      std::weak_ptr<bool> alive = m_Alive.Watch();
      // A play call that arrives after the page is destroyed stops at the token, before `this` is
      // used.
      item->Init(entry.book_id(), [this, alive] {
        if (!alive.expired()) OnPlay();
      });
      item->SetClickCallBack([this](int, int) { OnBookClick(); });
      booksScrollView->AddItem(&made);
      showBookItems.push_back(item);
    }
  }
  // With -1 the first centred book counts as a change, even at index 0, so its view is reported.
  // This has to precede Start, which receives the handler.
  m_CenterIndex = -1;
  if (booksScrollView != nullptr) booksScrollView->Start([this](int index) { OnCenterChanged(index); });
}

void BookFinishedRecommendForm::OnCenterChanged(int index) {
  QV_HOOK(this, index);
  // The carousel's index is checked before it is used on the list; an empty list turns every index
  // away.
  if (index < 0 || index >= static_cast<int>(recommendBooks.size())) return;
  const Proto::DestMatList& book = recommendBooks[static_cast<std::size_t>(index)];
  if (bookTitleText != nullptr) bookTitleText->SetText(book.title());
  if (bookCommentText != nullptr) bookCommentText->SetText(book.chapter_desc());
  // The texts are set on each call, but the view statistic is sent only when the index moves, so a
  // repeated report of index 2 counts once.
  if (index != m_CenterIndex) {
    m_CenterIndex = index;
    StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::BookFinishedRecommendForm), index,
                                                 std::to_string(book.book_id()));
  }
}

void BookFinishedRecommendForm::OnBookClick() {
  QV_HOOK(this);
  // The click is reported for the centred book; -1 stands in when nothing is centred yet.
  const int bookId = m_CenterIndex >= 0 && m_CenterIndex < static_cast<int>(recommendBooks.size())
                         ? recommendBooks[static_cast<std::size_t>(m_CenterIndex)].book_id()
                         : -1;
  StatisticsSDKManager::Instance()->ClickBtnStatistics("last_page_book", "book", {}, -1, bookId, -1, -1, -1, -1,
                                                       m_CenterIndex);
}

void BookFinishedRecommendForm::OnPlay() {
  QV_HOOK(this);
  CloseWith(std::nullopt);
}

void BookFinishedRecommendForm::OnQuitClick() {
  QV_HOOK(this);
  CloseWith(false);
}

void BookFinishedRecommendForm::Close() {
  QV_HOOK(this);
  CloseWith(true);
}

void BookFinishedRecommendForm::CloseWith(std::optional<bool> closeFlag) {
  QV_HOOK(this, closeFlag);
  // The first closing decides the flag: a quit tap after a home tap changes nothing.
  if (m_Closing || IsClosed()) return;
  m_Closing = true;
  m_CloseFlag = closeFlag;
  // The qualified call reaches the base class directly; a plain Close() would come back here
  // through the override.
  GuiForm::Close();
}

void BookFinishedRecommendForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  GuiForm::OnClose(isShutdown, userData);
  DestroyItems();
  StatisticsSDKManager::Instance()->ClickBtnStatistics("last_page_book", "close");
  // Any close that is not the play callback's ends the reading of the book, exactly once.
  std::function<void(bool)> action = std::move(formParams.CloseAction);
  formParams.CloseAction = nullptr;
  // Play is the one case with m_Closing set and no flag. A close from outside has neither:
  // fromPlay is false and value_or gives true, so the action runs with true, as for the home
  // button. Quit gives false.
  const bool fromPlay = m_Closing && !m_CloseFlag.has_value();
  const bool flag = m_CloseFlag.value_or(true);
  m_Closing = false;
  m_CloseFlag.reset();
  // Called last, when the form's own state is already reset and the cells are gone.
  if (!isShutdown && !fromPlay && action) action(flag);
}

void BookFinishedRecommendForm::DestroyItems() {
  QV_HOOK(this);
  // The carousel lets go of its items before the objects it points to are destroyed.
  if (booksScrollView != nullptr) booksScrollView->Clear();
  for (SimpleBookItem* item : showBookItems) {
    if (item == nullptr) continue;
    item->Release(true);
    item->object().destroy();
  }
  showBookItems.clear();
}

}  // namespace Quorvel
