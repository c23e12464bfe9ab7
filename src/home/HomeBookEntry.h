// The one way the home pages open a book. The assembled reader plugs the book details page in
// here; without it (in tests of the home pages alone) the tap hands the book's first chapter to
// the menu procedure, whose chapter loading takes it from there.
//
//   HomeBookEntry::OpenBook(bookId, {});      // a cover, a banner or a category row was tapped
#pragma once

#include <functional>

namespace Quorvel {

class HomeBookEntry {
 public:
  using PlayCallback = std::function<void()>;
  // Opens the book; false (logged) when there is no home procedure to start it from.
  static bool OpenBook(int bookId, PlayCallback playCallback);
  // The chapter a tap on the book begins: the first chapter of the book (id * 1000 + 1).
  static int FirstChapterOf(int bookId);
  // Replaces what a tap does (the book details page plugs itself in here); empty: the default.
  static void SetOpener(std::function<bool(int bookId, PlayCallback playCallback)> opener);
};

}  // namespace Quorvel
