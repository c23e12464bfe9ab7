// SQLite behind a small wrapper. Every statement is a fixed SQL text with "?" placeholders;
// values only ever travel as bound parameters.
//
// A database file is kept in WAL mode and served by a pool of connections: a thread that works on
// it holds one connection of its own (a Lease, a Transaction or the writers' lock bind one), so
// readers run side by side on committed snapshots while writers take turns. Each connection keeps
// its prepared statements and hands them out again for the same SQL text. A private in-memory
// database (":memory:") is a single connection, and every turn at it takes the writers' lock.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// Any failure of the database (open, prepare, step, constraint). Caught at the request boundary.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read transaction tried to write after another writer had committed since its snapshot
// began: its reads may be stale, so the work is to run again as a write transaction.
class WriteConflict : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

class Database;

namespace detail {
struct Connection;
}

// A prepared statement on the calling thread's connection. Bind with bind(...) (1-based
// positions in order), then step(). A statement lives inside the lease, lock or transaction its
// thread holds.
class Statement {
 public:
  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bindNull(int index);
  Statement& bindInt(int index, std::int64_t value);
  Statement& bindText(int index, std::string_view value);
  Statement& bindBlob(int index, const std::vector<std::uint8_t>& value);
  Statement& bindOptional(int index, const std::optional<std::int64_t>& value);

  // Binds every argument in order from position 1.
  template <class... Args>
  Statement& bind(const Args&... args) {
    int index = 0;
    (bindOne(++index, args), ...);
    return *this;
  }

  // Advances: true when a row is available, false when done.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  bool isNull(int column) const;
  std::int64_t columnInt(int column) const;
  std::optional<std::int64_t> columnOptional(int column) const;
  std::string columnText(int column) const;
  std::vector<std::uint8_t> columnBlob(int column) const;

 private:
  void bindOne(int index, std::int64_t value) { bindInt(index, value); }
  void bindOne(int index, int value) { bindInt(index, value); }
  void bindOne(int index, bool value) { bindInt(index, value ? 1 : 0); }
  void bindOne(int index, std::string_view value) { bindText(index, value); }
  void bindOne(int index, const std::string& value) { bindText(index, value); }
  void bindOne(int index, const char* value) { bindText(index, value); }
  void bindOne(int index, const std::vector<std::uint8_t>& value) { bindBlob(index, value); }
  void bindOne(int index, const std::optional<std::int64_t>& value) { bindOptional(index, value); }
  void check(int code, const char* what) const;

  detail::Connection* m_connection = nullptr;
  sqlite3_stmt* m_stmt = nullptr;
  std::vector<sqlite3_stmt*>* m_home = nullptr;  // the cache slot it goes back to; null: finalized
};

class Database {
 public:
  // Opens (creating when missing) the database file; ":memory:" opens a private in-memory one.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs fixed SQL text (schema, pragmas); never outside input.
  void execute(std::string_view sql);
  // Of the calling thread's connection, after its last statement.
  std::int64_t lastInsertId() const;
  int changes() const;
  sqlite3* handle() const;

  // True when every turn at the database takes the writers' lock (one connection, or a file
  // that cannot be put in WAL mode).
  bool serialized() const { return m_serialized; }
  // How many connections are open (each serves one thread at a time).
  std::size_t connectionCount() const;

  // The writers' lock: one writer at a time, recursive. Holding it also holds a connection of
  // the thread's own.
  class WriterLock {
   public:
    explicit WriterLock(Database& db) : m_db(db) {}
    void lock();
    bool try_lock();
    void unlock();

   private:
    Database& m_db;
    std::recursive_mutex m_mutex;
  };
  WriterLock& mutex() { return m_writers; }

  // Holds a connection for the calling thread from construction to destruction (nested leases
  // share it). On a serialized database it holds the writers' lock as well.
  class Lease {
   public:
    explicit Lease(Database& db);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

   private:
    Database& m_db;
  };

 private:
  friend class Statement;
  friend class Transaction;
  friend class ReadTransaction;
  friend class WriterLock;

  detail::Connection& current() const;
  // Binds a connection to the calling thread (or counts one more use of the bound one).
  void bind();
  void unbind();
  std::unique_ptr<detail::Connection> open() const;

  std::string m_path;
  bool m_memory = false;
  bool m_serialized = false;
  std::uint64_t m_serial = 0;
  WriterLock m_writers{*this};
  mutable std::mutex m_poolMutex;
  std::vector<std::unique_ptr<detail::Connection>> m_connections;  // every connection, for closing
  std::vector<detail::Connection*> m_idle;
};

// A write transaction: takes the writers' lock, BEGIN IMMEDIATE on construction; ROLLBACK
// unless commit() was called.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& m_db;
  std::unique_lock<Database::WriterLock> m_lock;
  bool m_done = false;
};

// A read transaction: BEGIN (deferred) on construction, so that its reads see one committed
// snapshot and take no writers' lock. Its first statement that writes takes the writers' lock;
// when another writer committed after the snapshot began, that write throws WriteConflict and
// the work is to run again as a Transaction. ROLLBACK unless commit() was called.
class ReadTransaction {
 public:
  explicit ReadTransaction(Database& db);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;
  void commit();
  // Whether a statement that writes ran in it, and whether a write met a newer commit (also
  // when the WriteConflict thrown for it was caught on the way).
  bool wrote() const;
  bool conflicted() const;

 private:
  void end(const char* sql);

  Database& m_db;
  Database::Lease m_lease;
  bool m_done = false;
};

}  // namespace server
