// The book collection behind the card likes: kept per player, counted per book, shown in the
// book point, refused for unknown books and for callers without a player.
#include "ServerTestSupport.h"

#include "book.pb.h"
#include "reading_report.pb.h"

#include <gtest/gtest.h>

namespace {

// Each check goes through real requests: collect() sends a like or its removal and returns the
// count the server answers, and point() then reads the stored state back through another endpoint.
// The token says which player acts, so two tokens on the same book tell a player's own flag from
// the shared count.
class CollectionServerTest : public servertest::ServerTest {
 protected:
  std::string libraryPath() const override { return servertest::sampleLibrary().string(); }

  proto::SCBookPoint point(int bookId, const std::string& token) {
    proto::CSBookPoint request;
    request.set_book_id(bookId);
    const auto answer = call<proto::SCBookPoint>("v1/book/get_book_point", request, token);
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer));
    // A failed call is already reported by the EXPECT above; the empty message returned here
    // avoids dereferencing an empty optional and lets the test go on.
    return answer.value_or(proto::SCBookPoint());
  }
  // The new count, or -1 when the call failed.
  int collect(int bookId, const std::string& token, bool like) {
    proto::CSSetUserBookCollection request;
    request.set_book_id(bookId);
    const auto answer = call<proto::SCSetUserBookCollection>(
        like ? "v1/user/set_user_book_collection" : "v1/user/unset_user_book_collection", request, token);
    if (!answer || !Quorvel::resultOk(*answer)) return -1;
    return answer->collection_count();
  }
};

TEST_F(CollectionServerTest, LikesAreKeptPerPlayerAndCountedPerBook) {
  const std::string a = guestLogin("device-a").auth_id();
  const std::string b = guestLogin("device-b").auth_id();
  ASSERT_FALSE(a.empty());
  EXPECT_FALSE(point(3, a).is_collection());
  EXPECT_EQ(point(3, a).collection_count(), 0);

  EXPECT_EQ(collect(3, a, true), 1);
  EXPECT_EQ(collect(3, a, true), 1) << "liking twice counts once";
  EXPECT_EQ(collect(3, b, true), 2);
  EXPECT_TRUE(point(3, a).is_collection());
  EXPECT_EQ(point(3, b).collection_count(), 2);
  EXPECT_EQ(point(4, a).collection_count(), 0) << "another book";

  // The count goes from 2 to 1: a's like is gone while b's stays.
  EXPECT_EQ(collect(3, a, false), 1);
  EXPECT_FALSE(point(3, a).is_collection());
  EXPECT_TRUE(point(3, b).is_collection());
  EXPECT_EQ(collect(3, a, false), 1) << "removing what is not there changes nothing";
}

TEST_F(CollectionServerTest, RefusesUnknownBooksAndCallersWithoutAPlayer) {
  const std::string a = guestLogin().auth_id();
  proto::CSSetUserBookCollection request;
  request.set_book_id(999999);
  EXPECT_EQ((resultOf<proto::SCSetUserBookCollection>("v1/user/set_user_book_collection", request, a)),
            proto::PARAM_ERROR);
  request.set_book_id(3);
  // An empty token carries no player. The test fixes only that the call is not OK, not which error
  // it gives.
  EXPECT_NE((resultOf<proto::SCSetUserBookCollection>("v1/user/set_user_book_collection", request, "")), proto::OK);
  // Book 3 is valid, so a like stored by the refused call without a player would show up here as
  // 1.
  EXPECT_EQ(point(3, a).collection_count(), 0);
}

}  // namespace
