// The one way the home pages open a book for reading. The book details page, with its chapter
// entry rules, is where a tap on a book belongs; until it is part of the reader, a tap begins the
// book's first chapter through the home procedure's chapter start, which runs the chapter
// loading.
//
//   OpenBookForReading(bookId, [] { /* a chapter was entered */ });
#pragma once

#include <functional>

namespace Quorvel {

// False (logged) when the book id is not a book's, or the home procedure is not running.
bool OpenBookForReading(int bookId, std::function<void()> onPlay);

}  // namespace Quorvel
