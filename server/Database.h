// A small wrapper over one SQLite connection. Every statement is a fixed SQL text with "?"
// placeholders; values only ever travel as bound parameters.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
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

class Database;

// A prepared statement. Bind with bind(...) (1-based positions in order), then step().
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

  Database& m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

class Database {
 public:
  // Opens (creating when missing) the database file; ":memory:" opens a private in-memory one.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs fixed SQL text (schema, pragmas, transaction control); never outside input.
  void execute(std::string_view sql);
  std::int64_t lastInsertId() const;
  int changes() const;

  sqlite3* handle() const { return m_db; }
  // Held for the whole of one request: the server runs one request's transaction at a time.
  std::recursive_mutex& mutex() { return m_mutex; }

 private:
  sqlite3* m_db = nullptr;
  std::recursive_mutex m_mutex;
};

// BEGIN IMMEDIATE on construction; ROLLBACK unless commit() was called.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& m_db;
  bool m_done = false;
};

}  // namespace server
