// The database layer on a file: readers on snapshots beside one writer, a read that turns into a
// write, cached statements, and the connections of several threads.
#include "server/Database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"

namespace {

using server::Database;
using server::ReadTransaction;
using server::Statement;
using server::Transaction;

// Each test starts from a new file database holding one row, account 1 with a balance of 100, so
// the figures below can be traced from there. The CHECK keeps a balance from going below 0.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_db = std::make_unique<Database>((m_dir.path() / "test.db").string());
    Transaction tx(*m_db);
    m_db->execute("CREATE TABLE accounts (id INTEGER PRIMARY KEY, balance INTEGER NOT NULL CHECK (balance >= 0))");
    Statement(*m_db, "INSERT INTO accounts (id, balance) VALUES (1, 100)").run();
    tx.commit();
  }

  // Reads in whatever transaction the calling thread has open, so inside a ReadTransaction it
  // answers from that snapshot. The -1 for a missing row cannot be mistaken for a balance, since
  // the table refuses negative ones.
  std::int64_t balance() {
    Statement query(*m_db, "SELECT balance FROM accounts WHERE id = 1");
    return query.step() ? query.columnInt(0) : -1;
  }

  // Declared before m_db and so destroyed after it: the database object is gone before its folder
  // is.
  servertest::TempDir m_dir;
  std::unique_ptr<Database> m_db;
};

TEST_F(DatabaseTest, ReadersSeeCommittedDataWhileAWriterHoldsItsTransaction) {
  ASSERT_FALSE(m_db->serialized()) << "a file is kept in WAL mode";
  // The two promises fix the order: written reports that the update has run but is not committed,
  // and release holds the writer there until the read is over.
  std::promise<void> written;
  std::promise<void> release;
  std::thread writer([&] {
    Transaction tx(*m_db);
    Statement(*m_db, "UPDATE accounts SET balance = 40 WHERE id = 1").run();
    written.set_value();
    release.get_future().wait();
    tx.commit();
  });
  written.get_future().wait();
  // The read runs on a thread of its own, so that a read waiting for the writer cannot hang
  // the test: the writer lets go only once the read has answered (or has had ample time to).
  auto read = std::async(std::launch::async, [&] {
    ReadTransaction tx(*m_db);
    const std::int64_t seen = balance();
    tx.commit();
    return seen;
  });
  // The outcome is only stored here. An ASSERT at this point would leave the test with the writer
  // still joinable, and destroying a joinable std::thread ends the program.
  const bool answered = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  release.set_value();
  writer.join();
  ASSERT_TRUE(answered) << "the read waited for the writer";
  EXPECT_EQ(read.get(), 100) << "the uncommitted write is not seen";
  EXPECT_EQ(balance(), 40) << "and once committed it is";
}

TEST_F(DatabaseTest, AReadThatWritesConflictsOnlyWhenAnotherWriterCommittedSinceItsSnapshot) {
  {
    // Nobody wrote in between: the write joins the read's transaction.
    ReadTransaction tx(*m_db);
    // This read comes first so that the update below has to turn a reading transaction into a
    // writing one; 100 - 30 then leaves 70.
    EXPECT_EQ(balance(), 100);
    Statement(*m_db, "UPDATE accounts SET balance = balance - 30 WHERE id = 1").run();
    EXPECT_TRUE(tx.wrote());
    EXPECT_FALSE(tx.conflicted());
    tx.commit();
  }
  EXPECT_EQ(balance(), 70);

  {
    ReadTransaction tx(*m_db);
    ASSERT_EQ(balance(), 70);  // the snapshot
    // Joined in the same statement, so the other thread's commit, 70 - 70 = 0, is complete before
    // this transaction tries to write on its older snapshot.
    std::thread([&] {
      Transaction other(*m_db);
      Statement(*m_db, "UPDATE accounts SET balance = balance - 70 WHERE id = 1").run();
      other.commit();
    }).join();
    // A check made on 70 must not take 50 from what is now 0.
    EXPECT_THROW(Statement(*m_db, "UPDATE accounts SET balance = balance - 50 WHERE id = 1").run(),
                 server::WriteConflict);
    // On the current row the update would give 0 - 50 = -50, which the CHECK refuses too.
    // Expecting WriteConflict in particular shows that the stale snapshot is the reason. The
    // transaction then leaves its scope without a commit.
    EXPECT_TRUE(tx.conflicted());
  }
  EXPECT_EQ(balance(), 0);
  {
    // The writers' lock went with the conflicted transaction.
    Transaction tx(*m_db);
    Statement(*m_db, "UPDATE accounts SET balance = 5 WHERE id = 1").run();
    tx.commit();
  }
  EXPECT_EQ(balance(), 5);
}

TEST_F(DatabaseTest, CachedStatementsServeNestedUsesOfOneTextAndForgetTheirBindings) {
  {
    Transaction tx(*m_db);
    for (int id = 2; id <= 4; ++id) Statement(*m_db, "INSERT INTO accounts (id, balance) VALUES (?, 0)").bind(id).run();
    tx.commit();
  }
  constexpr const char* kIds = "SELECT id FROM accounts ORDER BY id";
  int outer = 0;
  int inner = 0;
  // This statement is still in the middle of its rows when the loop makes another with the same
  // text. Each needs its own position: if both shared one, the inner loop would use up the outer
  // one's rows.
  Statement all(*m_db, kIds);
  while (all.step()) {
    ++outer;
    Statement again(*m_db, kIds);
    while (again.step()) ++inner;
  }
  EXPECT_EQ(outer, 4);
  // Four outer rows, each with a full inner pass over the same four: 4 * 4 = 16.
  EXPECT_EQ(inner, 16);

  {
    Statement echo(*m_db, "SELECT ?");
    // The block ends this statement's life before the next one with the same text is made, so the
    // second can be served by the same cached statement, which had 7 bound to it.
    echo.bind(7);
    ASSERT_TRUE(echo.step());
    EXPECT_EQ(echo.columnInt(0), 7);
  }
  Statement echo(*m_db, "SELECT ?");
  ASSERT_TRUE(echo.step());
  EXPECT_TRUE(echo.isNull(0)) << "a reused statement starts unbound";

  // The constructor itself must throw, as no step is taken: SQLite looks up table names when it
  // prepares a statement.
  EXPECT_THROW(Statement(*m_db, "SELECT nothing FROM nowhere"), server::DatabaseError);
}

TEST_F(DatabaseTest, ThreadsWriteOnConnectionsOfTheirOwnAndGiveThemBack) {
  constexpr int kThreads = 8;
  constexpr int kRows = 25;
  std::atomic<int> wrongIds{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRows; ++i) {
        Transaction tx(*m_db);
        // The id is left for SQLite to assign. The balance tells whose row it is: thread 3 writes
        // 3000 to 3024, which no other thread does.
        Statement(*m_db, "INSERT INTO accounts (balance) VALUES (?)").bind(t * 1000 + i).run();
        // Asked before the commit and on the inserting thread. If threads shared a connection
        // without taking turns, this could be the id of another thread's row, and the balance read
        // back would differ.
        const std::int64_t id = m_db->lastInsertId();
        Statement back(*m_db, "SELECT balance FROM accounts WHERE id = ?");
        back.bind(id);
        if (!back.step() || back.columnInt(0) != t * 1000 + i) ++wrongIds;
        tx.commit();
        // And a read between the writes, on a snapshot.
        ReadTransaction read(*m_db);
        Statement count(*m_db, "SELECT COUNT(*) FROM accounts");
        // At least 2, because the row from SetUp and the one this thread has just committed must
        // both be in the snapshot.
        if (!count.step() || count.columnInt(0) < 2) ++wrongIds;
        read.commit();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrongIds.load(), 0);
  Statement count(*m_db, "SELECT COUNT(*) FROM accounts");
  ASSERT_TRUE(count.step());
  // 1 + 8 * 25 = 201 rows.
  EXPECT_EQ(count.columnInt(0), 1 + kThreads * kRows);
  // Eight workers and the test's own thread make 9. More would mean that a thread had taken a new
  // connection instead of reusing one.
  EXPECT_LE(m_db->connectionCount(), static_cast<std::size_t>(kThreads + 1)) << "a connection per thread at most";
}

TEST(InMemoryDatabaseTest, IsOneConnectionTakenInTurns) {
  Database db(":memory:");
  EXPECT_TRUE(db.serialized());
  {
    Transaction tx(db);
    db.execute("CREATE TABLE counter (n INTEGER NOT NULL)");
    Statement(db, "INSERT INTO counter (n) VALUES (0)").run();
    tx.commit();
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        // The transaction spans the read and the write that depends on it. If two threads could
        // both read 5, both would write 6 and an increment would be lost; taken in turns, 4 * 50
        // increments end at 200.
        ReadTransaction tx(db);
        Statement query(db, "SELECT n FROM counter");
        const std::int64_t n = query.step() ? query.columnInt(0) : 0;
        Statement(db, "UPDATE counter SET n = ?").bind(n + 1).run();
        tx.commit();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  Statement query(db, "SELECT n FROM counter");
  ASSERT_TRUE(query.step());
  EXPECT_EQ(query.columnInt(0), 200) << "no increment was lost";
  // In SQLite, every plain ":memory:" connection opens an empty database of its own, so a second
  // connection would not have the counter table.
  EXPECT_EQ(db.connectionCount(), 1u);
}

}  // namespace
