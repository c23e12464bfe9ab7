// What the reading controller and the reading screens ask of the procedure that runs a reading:
// going home, entering the next chapter, and what the chapter's end has decided. The reading
// procedure of the start-up folder answers it; the controller gets it as its user data, and a
// screen finds it as the current procedure.
//
//   if (auto* reading = dynamic_cast<ReadingProcedure*>(procedures->CurrentProcedure()))
//     reading->NextChapter(bookId, chapterId, 0);
#pragma once

namespace Quorvel {

class ReadingProcedure {
 public:
  virtual ~ReadingProcedure() = default;

  // The next chapter to load (the chapter entry rules, while reading).
  virtual void NextChapter(int nextStoryId, int nextChapterId, int chatId) = 0;
  // The reading ends: home, or on to what SetNextStory and BookFinish decided.
  virtual void GotoMenu() = 0;
  virtual void GameOver() = 0;
  virtual void SetNextStory(int bookId) = 0;
  virtual void BookFinish() = 0;
  virtual void ChapterEnd() = 0;
  // The reading's forms are open and the first step is shown.
  virtual void OnChatInitOk() = 0;
  virtual bool IsChapterEnd() const = 0;

 protected:
  ReadingProcedure() = default;
  ReadingProcedure(const ReadingProcedure&) = default;
  ReadingProcedure& operator=(const ReadingProcedure&) = default;
};

}  // namespace Quorvel
