// The rules of the bookstore pages that need no screen: the tag line and update badge of a cover
// item, the top bar style of the discover page, and the category map built from the two answers.
#include "home/BookItems.h"
#include "home/DiscoverManager.h"
#include "home/HomeCategoryManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvel::BookTagLine;
using Quorvel::ShowsUpdateBadge;

TEST(CoverItemTexts, TheTagLineShowsTheFirstTwoPieces) {
  const std::pair<const char*, const char*> cases[] = {
      {"Mystery,Seaside,Slow", "Mystery | Seaside"},
      {"Mystery", "Mystery"},
      {"Mystery,", "Mystery"},
      {",Seaside,Slow", ""},
      {"", ""},
  };
  for (const auto& [tag, expected] : cases) EXPECT_EQ(BookTagLine(tag), expected) << tag;
}

TEST(CoverItemTexts, TheUpdateBadgeHidesForNumbersBelowOne) {
  const std::pair<const char*, bool> cases[] = {
      {"", false}, {"0", false}, {"-3", false}, {"5", true}, {"1", true}, {"new", true}, {"2 chapters", true},
  };
  for (const auto& [info, shown] : cases) EXPECT_EQ(ShowsUpdateBadge(info), shown) << info;
}

TEST(DiscoverTopBar, TheStyleFollowsHowFarThePageIsScrolled) {
  const std::pair<float, int> cases[] = {{0.0F, 0}, {9.9F, 0}, {10.0F, 3}, {591.0F, 3}, {592.0F, 6}, {4000.0F, 6}};
  for (const auto& [y, style] : cases) EXPECT_EQ(Quorvel::DiscoverManager::TopMenuShowTypeFor(y), style) << y;
}

proto::CategoryBook Book(int id) {
  proto::CategoryBook book;
  book.set_book_id(id);
  book.set_title("Book " + std::to_string(id));
  return book;
}

TEST(CategoryMap, BooksComeFromTheAllBooksAnswerInTheCategoryOrder) {
  proto::SCAllCategoryBook all;
  for (int id : {12, 99, 7}) *all.add_books() = Book(id);
  proto::SCBookCategories categories;
  auto add = [&](const char* name, const char* ids) {
    auto* c = categories.add_categories();
    c->set_name(name);
    c->set_books(ids);
  };
  // A piece that is no number, an empty one, an unknown book; a blank before a number and a
  // leading sign are allowed, and a book named twice is listed twice.
  add("Romance", "12,abc,,99,1234, 7,+12 ");
  add("Horror", "7");
  add("Romance", "7");                 // a repeated name keeps the first one's books
  add("Empty", "");

  const auto map = Quorvel::HomeCategoryManager::BuildCategories(all, categories);
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map[0].first, "Romance");
  ASSERT_EQ(map[0].second.size(), 4u);
  EXPECT_EQ(map[0].second[0].book_id(), 12);
  EXPECT_EQ(map[0].second[1].book_id(), 99);
  EXPECT_EQ(map[0].second[2].book_id(), 7);
  EXPECT_EQ(map[0].second[3].book_id(), 12);
  EXPECT_EQ(map[1].first, "Horror");
  ASSERT_EQ(map[1].second.size(), 1u);
  EXPECT_EQ(map[2].first, "Empty");
  EXPECT_TRUE(map[2].second.empty());

  EXPECT_TRUE(Quorvel::HomeCategoryManager::BuildCategories(all, proto::SCBookCategories()).empty());
}

}  // namespace
