/*
 * Starts a book's first chapter through the running home procedure, after checking the id and that
 * procedure; onPlay runs only once the chapter start has been requested.
 */
#include "home/OpenBookForReading.h"

#include "shell/GameEntry.h"
#include "startup/ProcedureMenu.h"
#include "story/BookDataComponent.h"

#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"
#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {

bool OpenBookForReading(int bookId, std::function<void()> onPlay) {
  QV_HOOK(bookId, onPlay);
  // The id is multiplied by 1000 below, so the range check must come first: 2147482 gives
  // 2147482001, which still fits a 32-bit int.
  if (bookId <= 0 || bookId > 2147482) {
    platform::log::error("OpenBookForReading: no book has the id " + std::to_string(bookId) + ".");
    return false;
  }
  platform::ProcedureComponent* procedures = GameEntry::Procedure();
  auto* menu = procedures != nullptr ? dynamic_cast<ProcedureMenu*>(procedures->CurrentProcedure()) : nullptr;
  if (menu == nullptr) {
    platform::log::warning("OpenBookForReading: book " + std::to_string(bookId) + " waits for the home screen.");
    return false;
  }
  // A book without a data row still opens, with type 0.
  int bookType = 0;
  if (BookDataComponent* books = GameEntry::BookData())
    if (const BookData* book = books->GetBookDataById(bookId)) bookType = book->BookType;
  menu->BeginChapter(bookId, bookId * 1000 + 1, 0, bookType, std::string(), std::string(), 0);
  if (onPlay) onPlay();
  return true;
}

}  // namespace Quorvel
