// What the book data and the reading controller ask of the screen folders above them: the task
// list and the achievements hear of what a reading did, the activities' treasure icons hide at a
// chapter's end, and the chapter-end pages of the home and activities folders say whether they
// are due. Each is a replaceable function with a harmless default, so that the story runs before,
// and without, those folders; the assembly connects the real ones.
//
//   StoryServices::Current().CheckTask(ReadingTaskCondition::CompleteChapter);
#pragma once

#include <functional>
#include <vector>

namespace Quorvel {

// The task conditions a reading meets, by the task list's condition ids.
enum class ReadingTaskCondition {
  CompleteChapter = 20001,
  CompleteBook = 20002,
  CompleteFreeChoice = 20003,
  CompleteNotFreeChoice = 20009,
};

// The achievement groups a reading fact may complete, by their group ids.
enum class ReadingAchievement {
  Investor = 10,
  Half_Hour_Hero = 11,
};

struct StoryServices {
  // The task list counts a condition.
  std::function<void(ReadingTaskCondition)> CheckTask;
  // The achievements check a group.
  std::function<void(ReadingAchievement)> CheckAchieved;
  // The treasure icons over the reading hide.
  std::function<void()> HideTreasureIcons;
  // The cards won in the chapter are shown (the card page of the chapter's end): true when it
  // opened, and then onEnd follows once it is done.
  std::function<bool(int bookId, std::vector<int> cardIds, std::function<void()> onEnd)> ShowNewCards;
  // Whether the rating guide is due after this chapter (the chapter-end chain then opens it).
  std::function<bool(int chapterId)> IsUserRatingGuideDue;
  // The limited offer of the chapter's end opens when it is due: true when it opened, and then
  // onClose follows once it closes.
  std::function<bool(int bookId, std::function<void()> onClose)> ShowLimitDiscountAtChapterEnd;

  // The services in use (every member set, to the defaults where nothing else was given).
  static StoryServices& Current();
  // Replaces the services; members left empty take their defaults.
  static void Install(StoryServices services);
  // Every member back to its default.
  static void Reset();
};

}  // namespace Quorvel
