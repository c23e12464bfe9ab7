/*
 * Checks three book rules with tables of inputs and expected results: the reading state of a book
 * point, the parsing of a comma-separated id list and the test for an old book version. The tables
 * mostly hold edge cases, and each failure prints its input. The tests share no state.
 */
#include "proto/BookFieldRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvel::BookReadingState;

TEST(BookFieldRules, ReadingStateOfABookPoint) {
  struct Case {
    bool bookFinished;
    bool chapterFinished;
    int updateStatus;
    BookReadingState expected;
  };
  // Finished needs both flags with status 1, and AwaitingChapter needs only the chapter flag with
  // status 0. Every other row is CanEnter.
  const std::vector<Case> cases = {
      {true, true, 1, BookReadingState::Finished},
      {false, true, 0, BookReadingState::AwaitingChapter},
      {true, true, 0, BookReadingState::CanEnter},  // finished flags on an updating book
      {false, true, 1, BookReadingState::CanEnter},
      {true, false, 1, BookReadingState::CanEnter},
      {false, false, 0, BookReadingState::CanEnter},
      {false, true, 2, BookReadingState::CanEnter},
      {true, true, 2, BookReadingState::CanEnter},
  };
  for (const auto& c : cases) {
    proto::SCBookPoint point;
    point.set_read_book_finish(c.bookFinished);
    point.set_read_chapter_finish(c.chapterFinished);
    point.set_update_status(c.updateStatus);
    EXPECT_EQ(Quorvel::GetBookReadingState(point), c.expected)
        << c.bookFinished << c.chapterFinished << c.updateStatus;
  }
}

TEST(BookFieldRules, CategoryBookIds) {
  struct Case {
    const char* books;
    std::vector<int32_t> expected;
  };
  // Bad entries are dropped one by one while order and duplicates stay. 2147483648 is one past the
  // int32 maximum, so it vanishes but its neighbours remain.
  const std::vector<Case> cases = {
      {"12,,x, 13,+14,99", {12, 13, 14, 99}},
      {"", {}},
      {",", {}},
      {"7", {7}},
      {"5,5", {5, 5}},
      {" 8\t, -3 ,0012", {8, -3, 12}},
      {"2147483647,2147483648,-2147483648,-2147483649", {2147483647, -2147483648}},
      {"99999999999999999999999,4", {4}},
      {"1 2,+,-,++3,3.0,1e2,0x10", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Quorvel::ParseCategoryBookIds(c.books), c.expected) << c.books;
  }
}

TEST(BookFieldRules, OldBookVersion) {
  // The accepted versions lie between 2100 and 2111, and 2105.3 shows that a fraction is allowed.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"2111", true},  {"2100", true},  {"2105.3", true}, {"2112", false}, {"2011", false},
      {"21x1", false}, {"21-1", false}, {"21 1", false},  {"211", false},  {"", false},
      {"2199", false},
  };
  for (const auto& [version, old] : cases) {
    EXPECT_EQ(Quorvel::IsOldBookVersion(version), old) << version;
  }
}

}  // namespace
