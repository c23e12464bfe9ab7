// What the home screen asks of the procedure that runs it: begin the chapter the player chose,
// and check the home pop-ups again. The start-up's home procedure implements it and opens the
// main form with itself as this interface; the home forms and the chapter entry rules reach the
// procedure only through it.
//
//   if (auto* home = dynamic_cast<IHomeProcedure*>(procedures->CurrentProcedure()))
//     home->BeginChapter(bookId, chapterId, 0, bookType, "", "", 0);
#pragma once

#include <string>

namespace Quorvel {

class IHomeProcedure {
 public:
  virtual ~IHomeProcedure() = default;

  // Hands a chosen chapter over; the procedure carries it on at its next update.
  virtual void BeginChapter(int nextStoryId, int nextChapterId, int chatId, int bookType,
                            const std::string& bookVersion, const std::string& chapterVersion, int raiseType) = 0;
  // Asks for a home pop-up check.
  virtual void CheckPopWindow() = 0;
};

}  // namespace Quorvel
