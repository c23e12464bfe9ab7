// Rules over fields of the book, chapter-material and category messages that several readers
// share: the reading state of a book point, the book ids of a category and the old-book test of
// a book's text version.
#pragma once

#include "book.pb.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Quorvel {

// Where the player stands in a book, from `read_book_finish`, `read_chapter_finish` and
// `update_status` of its book point, tested in this order.
enum class BookReadingState {
  Finished = 1,        // book and chapter read, book complete (update_status 1)
  AwaitingChapter = 2, // newest released chapter read, book still updating (update_status 0)
  CanEnter = 3,        // any other combination: the point's chapter can be entered
};

BookReadingState GetBookReadingState(const proto::SCBookPoint& point);

// The book ids of a category's `books` text: split at every comma; each piece a whole decimal
// number in the 32-bit range, white space around it and one leading sign allowed. Empty pieces and
// pieces that do not read are skipped; repeats are kept, in order.
std::vector<int32_t> ParseCategoryBookIds(std::string_view books);

// True when a book's text version (`book_version`) marks an old book: it begins with "21" and its
// third and fourth characters are two ASCII digits forming a number of at most 11.
bool IsOldBookVersion(std::string_view bookVersion);

}  // namespace Quorvel
