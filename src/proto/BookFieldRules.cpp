/*
 * Turns raw fields of book messages into values that readers can act on, without keeping any
 * state. A category's text is cut into pieces by ParseCategoryBookIds and each piece is converted
 * by parseId, which reports failure instead of throwing, so one bad piece costs only itself. The
 * character tests compare ASCII ranges directly and so do not depend on the locale.
 */
#include "proto/BookFieldRules.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Quorvel {

namespace {

bool isBlank(char c) {
  QV_HOOK(c);
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isAsciiDigit(char c) {
  QV_HOOK(c);
  return c >= '0' && c <= '9';
}

// One piece of a category's id list, or false when it is not a whole 32-bit decimal number.
bool parseId(std::string_view piece, int32_t& id) {
  QV_HOOK(piece, id);
  while (!piece.empty() && isBlank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && isBlank(piece.back())) piece.remove_suffix(1);
  bool negative = false;
  // The sign is taken off by hand because std::from_chars reads no sign into an unsigned number; a
  // second sign then fails the digit test.
  if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
    negative = piece.front() == '-';
    piece.remove_prefix(1);
  }
  if (piece.empty()) return false;
  for (const char c : piece) {
    if (!isAsciiDigit(c)) return false;
  }
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), magnitude);
  if (error != std::errc() || end != piece.data() + piece.size()) return false;  // too large
  // Capping at 2^32 keeps the cast and the negation within int64_t, and the capped value still
  // lies outside the int32 range on either side. So "-2147483648" is accepted while "2147483648"
  // is refused.
  const int64_t value = negative ? -static_cast<int64_t>(std::min<uint64_t>(magnitude, 1ULL << 32))
                                 : static_cast<int64_t>(std::min<uint64_t>(magnitude, 1ULL << 32));
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  id = static_cast<int32_t>(value);
  return true;
}

}  // namespace

BookReadingState GetBookReadingState(const proto::SCBookPoint& point) {
  QV_HOOK(point);
  if (point.read_book_finish() && point.read_chapter_finish() && point.update_status() == 1) {
    return BookReadingState::Finished;
  }
  if (!point.read_book_finish() && point.read_chapter_finish() && point.update_status() == 0) {
    return BookReadingState::AwaitingChapter;
  }
  // Flags that contradict the status also land here, such as book and chapter both read with
  // update_status 0.
  return BookReadingState::CanEnter;
}

std::vector<int32_t> ParseCategoryBookIds(std::string_view books) {
  QV_HOOK(books);
  std::vector<int32_t> ids;
  while (true) {
    const std::size_t comma = books.find(',');
    int32_t id = 0;
    // On the last piece comma is npos, so substr takes the whole rest. "12, 7,,x" gives 12 and 7;
    // an empty text is one empty piece and gives no ids.
    if (parseId(books.substr(0, comma), id)) ids.push_back(id);
    if (comma == std::string_view::npos) break;
    books.remove_prefix(comma + 1);
  }
  return ids;
}

bool IsOldBookVersion(std::string_view bookVersion) {
  QV_HOOK(bookVersion);
  if (bookVersion.size() < 4 || bookVersion.substr(0, 2) != "21") return false;
  if (!isAsciiDigit(bookVersion[2]) || !isAsciiDigit(bookVersion[3])) return false;
  // Characters after the fourth play no part: "2111" and "2111.5" are old, "2112" is not.
  return (bookVersion[2] - '0') * 10 + (bookVersion[3] - '0') <= 11;
}

}  // namespace Quorvel
