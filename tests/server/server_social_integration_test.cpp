// The player homes on the local server: the seeded players, profiles of others and of oneself,
// the follow lists page by page, the showcase candidates and what a player may save (books,
// cards and achievements the player owns).
#include "ServerTestSupport.h"

#include "achievement.pb.h"

#include "server/AchievementStore.h"
#include "server/CollectionStore.h"
#include "server/SocialStore.h"
#include "server/Store.h"
#include "user_home.pb.h"

namespace servertest {
namespace {

// Checks the player home paths of a server that runs on the sample library. The tests put
// followers, collected books, cards and names straight into the database with seed, then read them
// back through the profile and list helpers or through direct calls, so storage and answers are
// checked together. Saves go the other way: a showcase is sent to the server and the profile is
// read afterwards. In the showcase tests a valid save comes before the refused ones, so that there
// is something a refusal could damage.
class SocialServerTest : public ServerTest {
 protected:
  std::string libraryPath() const override { return sampleLibrary().string(); }

  // A user id of 0 asks for the profile of the token's own player; another id asks for that player
  // as the token's player sees them.
  std::optional<proto::SCHomeIndex> profile(int userId, const std::string& token) {
    proto::CSHomeIndex request;
    request.set_user_id(userId);
    return call<proto::SCHomeIndex>("v1/user_home/index", request, token);
  }
  // The path chooses between followers and followed players. Pages are counted from 1 and the size
  // is fixed at 30, so 31 entries need a second page.
  std::optional<proto::SCHomeFollowUserList> list(const char* path, int userId, int page, const std::string& token) {
    proto::CSHomeFollowUserList request;
    request.set_user_id(userId);
    request.set_page_id(page);
    request.set_page_size(30);
    return call<proto::SCHomeFollowUserList>(path, request, token);
  }
};

TEST_F(SocialServerTest, AFreshLibraryComesWithFiveSeededPlayersWhoseProfilesAreNotEmpty) {
  const auto me = guestLogin();
  const std::vector<std::pair<int, std::string>> seeded = {
      {900001, "Mira Vale"}, {900002, "Tobin Reed"}, {900003, "Ada Sol"}, {900004, "Kiran Bell"}, {900005, "Lio Hart"}};
  for (const auto& [id, name] : seeded) {
    SCOPED_TRACE(name);
    const auto answer = profile(id, me.auth_id());
    ASSERT_TRUE(answer && Quorvel::resultOk(*answer));
    EXPECT_EQ(answer->user_name(), name);
    EXPECT_FALSE(answer->user_avatar().empty());
    // The sum is checked because a seeded player may have entries on just one of the two sides.
    EXPECT_GT(answer->followers() + answer->following(), 0) << "they follow each other";
    EXPECT_GE(answer->books_size(), 1) << "a book showcase from the library";
    EXPECT_LE(answer->books_size(), 3);
    for (const auto& book : answer->books()) {
      EXPECT_FALSE(book.cover().empty());
      // An MD5 digest written in hexadecimal has 32 digits.
      EXPECT_EQ(book.cover_md5().size(), 32u);
    }
    EXPECT_FALSE(answer->is_follow());
  }
  // New players get ids of their own beside them.
  EXPECT_FALSE(me.user_id() >= 900001 && me.user_id() <= 900005);
}

TEST_F(SocialServerTest, SeedingAgainKeepsWhatPlayersChanged) {
  seed([](server::Database& db) {
    server::Statement(db, "UPDATE players SET nick_name = 'Mira V.' WHERE id = 900001").run();
    server::socialstore::setBookShowcase(db, 900001, {});
  });
  // Seeds the same database a second time. The changed name must survive, which it would not if
  // seeding overwrote rows that already exist.
  seed([this](server::Database& db) { server::socialstore::seed(db, m_server->library(), 0); });
  const auto me = guestLogin();
  const auto answer = profile(900001, me.auth_id());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->user_name(), "Mira V.");
}

TEST_F(SocialServerTest, OwnProfileByZeroAndUnknownPlayersRefused) {
  const auto me = guestLogin();
  const auto own = profile(0, me.auth_id());
  ASSERT_TRUE(own && Quorvel::resultOk(*own));
  EXPECT_EQ(own->followers(), 0);
  // The profile's achievement count: every level of every group, none reached yet.
  int levels = 0;
  // The expected count is summed from the server's own groups, so new groups or levels do not
  // break the test. The check for more than 0 keeps an empty table from passing.
  for (const auto& group : server::achievementstore::groups()) levels += static_cast<int>(group.levels.size());
  EXPECT_GT(levels, 0);
  EXPECT_EQ(own->all_achievement_number(), levels);
  EXPECT_EQ(own->achieved_number(), 0);
  const auto byId = profile(me.user_id(), me.auth_id());
  ASSERT_TRUE(byId);
  EXPECT_EQ(byId->user_name(), own->user_name());
  // The request is built by a lambda that is called on the spot. The id belongs to no player, so
  // the answer is an error and not an empty profile.
  EXPECT_EQ((resultOf<proto::SCHomeIndex>("v1/user_home/index", [] {
              proto::CSHomeIndex r;
              r.set_user_id(123456);
              return r;
            }(), me.auth_id())),
            proto::PARAM_ERROR);
  // Without a token of a player nothing is told.
  EXPECT_NE((resultOf<proto::SCHomeIndex>("v1/user_home/index", proto::CSHomeIndex(), "")), proto::OK);
}

TEST_F(SocialServerTest, FollowListsComeInPagesOfThirtyMostRecentFirst) {
  const auto me = guestLogin();
  std::vector<std::int64_t> fans;
  seed([&](server::Database& db) {
    // 31 followers are one more than a page holds. The follow times run from 2000 to 2030 in the
    // order of the ids in fans, so the last entry of fans is the most recent follower.
    for (int i = 0; i < 31; ++i) {
      server::store::NewPlayer p;
      p.deviceId = "fan-" + std::to_string(i);
      const auto id = server::store::createPlayer(db, p, 1000);
      server::socialstore::setFollowing(db, id, me.user_id(), true, 2000 + i);
      fans.push_back(id);
    }
  });
  const auto first = list("v1/user_home/get_follow_list", me.user_id(), 1, me.auth_id());
  ASSERT_TRUE(first && Quorvel::resultOk(*first));
  ASSERT_EQ(first->list_size(), 30);
  EXPECT_EQ(first->list(0).user_id(), fans.back()) << "the latest follower first";
  // Whether the viewer follows the listed player is told from the viewer's side; this player has
  // followed nobody back.
  EXPECT_FALSE(first->list(0).is_follow());
  const auto second = list("v1/user_home/get_follow_list", me.user_id(), 2, me.auth_id());
  ASSERT_TRUE(second);
  ASSERT_EQ(second->list_size(), 1);
  // Page one takes followers 30 down to 1, which leaves the oldest, number 0, for page two.
  EXPECT_EQ(second->list(0).user_id(), fans.front());
  const auto following = list("v1/user_home/get_following_list", static_cast<int>(fans[0]), 1, me.auth_id());
  ASSERT_TRUE(following);
  ASSERT_EQ(following->list_size(), 1);
  EXPECT_EQ(following->list(0).user_id(), me.user_id());
  EXPECT_EQ(profile(0, me.auth_id())->followers(), 31);
  // The request carries no user id, so it is 0. The profile path reads 0 as oneself, but the list
  // path refuses it.
  EXPECT_EQ((resultOf<proto::SCHomeFollowUserList>("v1/user_home/get_follow_list", proto::CSHomeFollowUserList(),
                                                    me.auth_id())),
            proto::PARAM_ERROR)
      << "a list of user 0 is asked for nobody";
}

TEST_F(SocialServerTest, ShowcasesHoldOnlyThePlayersOwnBooksAndCards) {
  const auto me = guestLogin();
  const auto& books = m_server->library().books();
  ASSERT_GE(books.size(), 3u);
  seed([&](server::Database& db) {
    // Books 0 and 2 are collected and book 1 is left out on purpose; it serves below as the book
    // the player may not show.
    server::collectionstore::setCollected(db, me.user_id(), books[0].id, true);
    server::collectionstore::setCollected(db, me.user_id(), books[2].id, true);
    server::store::grantCard(db, me.user_id(), 101, true, 0);
    server::store::grantCard(db, me.user_id(), 102, true, 0);
  });
  const auto collected = call<proto::SCCollectAllBook>("v1/user_home/collect_all_book", proto::CSCommonRequest(), me.auth_id());
  ASSERT_TRUE(collected && Quorvel::resultOk(*collected));
  ASSERT_EQ(collected->books_size(), 2);
  EXPECT_EQ(collected->books(0).title(), books[0].title);

  proto::CSSetLikeBook save;
  save.add_book_id(books[2].id);
  // A -1 marks an empty place and is dropped, while the order of the rest is kept: book 2, -1,
  // book 0 is shown as book 2, book 0.
  save.add_book_id(-1);
  save.add_book_id(books[0].id);
  EXPECT_EQ((resultOf<proto::SCCommonResponse>("v1/user_home/set_like_book", save, me.auth_id())), proto::OK);
  auto shown = profile(0, me.auth_id());
  ASSERT_EQ(shown->books_size(), 2);
  EXPECT_EQ(shown->books(0).book_id(), books[2].id);
  EXPECT_EQ(shown->books(1).book_id(), books[0].id);

  proto::CSSetLikeBook foreign;
  foreign.add_book_id(books[1].id);
  EXPECT_EQ((resultOf<proto::SCCommonResponse>("v1/user_home/set_like_book", foreign, me.auth_id())), proto::PARAM_ERROR);
  EXPECT_EQ(profile(0, me.auth_id())->books_size(), 2) << "a refused save changes nothing";

  proto::CSUserBookCards page;
  // Two cards at one per page: page 1 must announce a next page and page 2 must not.
  page.set_page_id(1);
  page.set_page_size(1);
  const auto cards = call<proto::SCUserBookCards>("v1/user_home/cards", page, me.auth_id());
  ASSERT_TRUE(cards && Quorvel::resultOk(*cards));
  ASSERT_EQ(cards->cards_size(), 1);
  EXPECT_TRUE(cards->next_page());
  EXPECT_EQ(cards->cards(0).card_id(), 101);
  EXPECT_FALSE(cards->cards(0).book_name().empty());
  page.set_page_id(2);
  const auto last = call<proto::SCUserBookCards>("v1/user_home/cards", page, me.auth_id());
  ASSERT_EQ(last->cards_size(), 1);
  EXPECT_FALSE(last->next_page());
}

// The achievement wall lists what the player has reached; the showcase keeps only those, and
// the profile shows it to the player and to everyone else.
TEST_F(SocialServerTest, TheAchievementShowcaseHoldsOwnedAchievementsAndEveryProfileShowsIt) {
  const auto me = guestLogin();
  const auto other = guestLogin("other-device");
  const auto wall = [&] {
    const auto answer = call<proto::SCGetUserAchievements>("v1/achieve/get_user_achieve_wall",
                                                           proto::CSGetUserAchievements(), me.auth_id());
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer));
    return answer.value_or(proto::SCGetUserAchievements());
  };
  // Generic, because it takes both the wall's achievements and the top achievements, whose entries
  // each have an achieve_id.
  const auto ids = [](const auto& list) {
    std::vector<int> out;
    for (const auto& entry : list) out.push_back(entry.achieve_id());
    return out;
  };
  // Sends the ids exactly as given, with -1 for an empty place, and returns the result code so
  // that refusals can be compared too.
  const auto setTop = [&](std::vector<int> chosen) {
    proto::CSSetTop request;
    for (const int id : chosen) request.add_achieve_id(id);
    return resultOf<proto::SCSetTop>("v1/achieve/set_top", request, me.auth_id());
  };
  // Reads this player's profile with the token of whoever is looking, so the same check serves the
  // owner and a stranger.
  const auto shown = [&](const std::string& token) {
    std::vector<std::pair<int, std::string>> out;
    const auto answer = profile(me.user_id(), token);
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer));
    if (answer)
      for (const auto& a : answer->top_achievement()) out.emplace_back(a.id(), a.title());
    return out;
  };

  // Nothing reached: an empty wall, and nothing can be shown.
  EXPECT_TRUE(wall().achievements().empty());
  EXPECT_EQ(setTop({801, -1, -1}), proto::PARAM_ERROR);
  EXPECT_TRUE(shown(me.auth_id()).empty());

  // One share (Influencer 1) and three chapters finished in a day (Marathoner 1, Baby steps 1 and 2).
  proto::CSReport sharing;
  sharing.set_event("sharing");
  ASSERT_EQ(resultOf<proto::SCReport>("v1/achieve/report", sharing, me.auth_id()), proto::OK);
  proto::CSRecordUserAchievement chapters;
  chapters.set_achieve_type(3);
  chapters.set_achieve_num(3);
  ASSERT_EQ(resultOf<proto::SCCommonResponse>("v1/achieve/record_achievement", chapters, me.auth_id()), proto::OK);
  // The wall comes back in ascending id order. By the names expected further down, 801 is
  // Influencer and the 1200s are Baby steps, which leaves 201 for Marathoner.
  EXPECT_EQ(ids(wall().achievements()), (std::vector<int>{201, 801, 1201, 1202}));
  EXPECT_EQ(wall().achievements(1).achieve_name(), "Influencer");

  struct Case {
    const char* what;
    std::vector<int> chosen;
  };
  // Apart from the first two cases the ids are either reached or 0, so ownership is not what
  // refuses them. Three real ids with a -1 are still too many, since places sent are counted and
  // not just filled ones. An id of 0 does not count as an empty place.
  const Case refused[] = {
      {"a level not reached", {802, -1, -1}},
      {"an achievement that does not exist", {9901, -1, -1}},
      {"the same one twice", {801, 801, -1}},
      {"more than three", {801, 1201, 1202, -1}},
      {"an id of no level", {0, -1, -1}},
  };
  // Saved before the refusals so that they have a choice to leave alone. 1202 is put before 801 to
  // show that the player's order is kept and not the wall's.
  ASSERT_EQ(setTop({1202, 801, -1}), proto::OK);
  for (const Case& c : refused) EXPECT_EQ(setTop(c.chosen), proto::PARAM_ERROR) << c.what;
  EXPECT_EQ(ids(wall().top_achievements()), (std::vector<int>{1202, 801})) << "a refused save changes nothing";
  const std::vector<std::pair<int, std::string>> expected = {{1202, "Baby steps"}, {801, "Influencer"}};
  EXPECT_EQ(shown(me.auth_id()), expected);
  EXPECT_EQ(shown(other.auth_id()), expected) << "another player's view of the profile";
  // Three empty places clear the showcase.
  ASSERT_EQ(setTop({-1, -1, -1}), proto::OK);
  EXPECT_TRUE(shown(other.auth_id()).empty());
  EXPECT_EQ(resultOf<proto::SCSetTop>("v1/achieve/set_top", proto::CSSetTop(), ""), proto::USER_ERROR);
}

}  // namespace
}  // namespace servertest
