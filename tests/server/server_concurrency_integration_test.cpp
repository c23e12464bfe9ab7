// Requests side by side: reading paths answer while a writer holds the database, and paths that
// check a balance before they spend it take turns however many ask at once.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "app.pb.h"
#include "loading_profile.pb.h"

namespace servertest {
namespace {

class ConcurrencyTest : public ServerTest {
 protected:
  std::string libraryPath() const override { return sampleLibrary().string(); }
};

TEST_F(ConcurrencyTest, ReadingPathsAnswerWhileAWriterHoldsTheDatabase) {
  const proto::SCGetUserInfo me = guestLogin();
  seed([&](server::Database& db) { server::store::setProgress(db, me.user_id(), 1, {1002, 20005}); });
  std::optional<proto::SCGetBookProgress> progress;
  int updateCheck = -1;
  // The answers come while this thread holds the writers' lock (a reading path that waited for
  // it would wait until the client gives up).
  seed([&](server::Database& db) {
    server::store::setProgress(db, me.user_id(), 1, {1003, 20001});
    proto::CSGetBookProgress request;
    request.set_book_id(1);
    progress = call<proto::SCGetBookProgress>("v1/structure/get_book_progress", request, me.auth_id());
    updateCheck = resultOf<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), me.auth_id());
  });
  ASSERT_TRUE(progress && Quorvel::resultOk(*progress));
  EXPECT_EQ(progress->chapter_id(), 1002) << "the reader sees what was committed, not the write in progress";
  EXPECT_EQ(updateCheck, proto::OK);

  proto::CSGetBookProgress request;
  request.set_book_id(1);
  progress = call<proto::SCGetBookProgress>("v1/structure/get_book_progress", request, me.auth_id());
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->chapter_id(), 1003) << "and the write once it is committed";
}

TEST_F(ConcurrencyTest, ManyExchangesAtOnceSpendOnlyTheStarsThereAre) {
  const proto::SCGetUserInfo me = guestLogin();
  constexpr int kAffordable = 5;
  constexpr int kAsks = 16;
  seed([&](server::Database& db) { server::store::setBalances(db, me.user_id(), 0, 0, kAffordable * 45 + 44); });
  std::atomic<int> ok{0};
  std::atomic<int> refused{0};
  std::vector<int> starsAfter(kAsks, -1);
  std::vector<std::thread> threads;
  for (int i = 0; i < kAsks; ++i) {
    threads.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", m_port);
      client.set_read_timeout(20, 0);
      proto::CSStarsExchangeDiamond request;
      request.set_number(1);
      *request.mutable_common() = envelope(me.auth_id());
      const auto result = client.Post("/v1/user/stars_exchange_diamond", encryptBody(Quorvel::encodeMessage(request)),
                                      "application/octet-stream");
      if (!result || result->status != 200) return;
      const auto plain = decryptBody(result->body);
      const auto answer = plain ? Quorvel::decodeMessage<proto::SCStarsExchangeDiamond>(*plain) : std::nullopt;
      if (!answer) return;
      if (Quorvel::resultOk(*answer)) {
        ++ok;
        starsAfter[static_cast<std::size_t>(i)] = answer->stars();
      } else if (answer->common().result() == proto::BALANCE_INSUFFICIENT_ERROR) {
        ++refused;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ok.load(), kAffordable);
  EXPECT_EQ(refused.load(), kAsks - kAffordable) << "every other ask is refused, none fails";
  // Each exchange saw the one before it: the balances they answer are all different.
  std::vector<int> seen;
  for (const int stars : starsAfter) {
    if (stars >= 0) seen.push_back(stars);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  const auto after = userInfo(me.auth_id());
  EXPECT_EQ(after.stars(), 44);
  EXPECT_EQ(after.diamonds(), kAffordable);
}

}  // namespace
}  // namespace servertest
