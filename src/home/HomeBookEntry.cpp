/*
 * Turns a tap on a book into an opened book: OpenBook hands it to the function held by Opener()
 * when one is set, and otherwise starts the first chapter through the main form's home procedure.
 */
#include "home/HomeBookEntry.h"

#include "home/IHomeProcedure.h"
#include "home/MainForm.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {

namespace {
std::function<bool(int, HomeBookEntry::PlayCallback)>& Opener() {
  static std::function<bool(int, HomeBookEntry::PlayCallback)> opener;
  return opener;
}
}  // namespace

void HomeBookEntry::SetOpener(std::function<bool(int bookId, PlayCallback playCallback)> opener) {
  QV_HOOK(opener);
  Opener() = std::move(opener);
}

int HomeBookEntry::FirstChapterOf(int bookId) {
  QV_HOOK(bookId);
  // Book 12 begins at chapter 12001.
  return bookId * 1000 + 1;
}

bool HomeBookEntry::OpenBook(int bookId, PlayCallback playCallback) {
  QV_HOOK(bookId, playCallback);
  // Ids start at 1; 0 and below are refused before an opener sees them.
  if (bookId <= 0) return false;
  if (Opener()) return Opener()(bookId, std::move(playCallback));
  MainForm* form = MainForm::Instance();
  IHomeProcedure* procedure = form != nullptr ? form->Procedure() : nullptr;
  if (procedure == nullptr) {
    platform::log::warning("OpenBook " + std::to_string(bookId) + ": the home screen is not up");
    return false;
  }
  // A book the catalogue does not know is still opened, with type 0.
  int bookType = 0;
  if (BookDataComponent* books = GameEntry::BookData())
    if (const BookData* book = books->GetBookDataById(bookId)) bookType = book->BookType;
  procedure->BeginChapter(bookId, FirstChapterOf(bookId), 0, bookType, "", "", 0);
  if (playCallback) playCallback();
  return true;
}

}  // namespace Quorvel
