#include "server/Database.h"

#include "platform/core/Log.h"

namespace server {

Statement::Statement(Database& db, std::string_view sql) : m_db(db) {
  const int code = sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr);
  if (code != SQLITE_OK) {
    std::string message = "prepare failed: ";
    message += sqlite3_errmsg(db.handle());
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    throw DatabaseError(message);
  }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

void Statement::check(int code, const char* what) const {
  if (code == SQLITE_OK) return;
  std::string message = what;
  message += ": ";
  message += sqlite3_errmsg(m_db.handle());
  throw DatabaseError(message);
}

Statement& Statement::bindNull(int index) {
  check(sqlite3_bind_null(m_stmt, index), "bind");
  return *this;
}

Statement& Statement::bindInt(int index, std::int64_t value) {
  check(sqlite3_bind_int64(m_stmt, index, value), "bind");
  return *this;
}

Statement& Statement::bindText(int index, std::string_view value) {
  check(sqlite3_bind_text64(m_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
  return *this;
}

Statement& Statement::bindBlob(int index, const std::vector<std::uint8_t>& value) {
  static const std::uint8_t kEmpty = 0;
  const void* data = value.empty() ? &kEmpty : value.data();
  check(sqlite3_bind_blob64(m_stmt, index, data, value.size(), SQLITE_TRANSIENT), "bind");
  return *this;
}

Statement& Statement::bindOptional(int index, const std::optional<std::int64_t>& value) {
  return value ? bindInt(index, *value) : bindNull(index);
}

bool Statement::step() {
  const int code = sqlite3_step(m_stmt);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  std::string message = "step failed: ";
  message += sqlite3_errmsg(m_db.handle());
  throw DatabaseError(message);
}

void Statement::run() {
  while (step()) {
  }
}

bool Statement::isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

std::int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(m_stmt, column); }

std::optional<std::int64_t> Statement::columnOptional(int column) const {
  if (isNull(column)) return std::nullopt;
  return columnInt(column);
}

std::string Statement::columnText(int column) const {
  const auto* text = sqlite3_column_text(m_stmt, column);
  const int size = sqlite3_column_bytes(m_stmt, column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::vector<std::uint8_t> Statement::columnBlob(int column) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt, column));
  const int size = sqlite3_column_bytes(m_stmt, column);
  if (data == nullptr || size <= 0) return {};
  return std::vector<std::uint8_t>(data, data + size);
}

Database::Database(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
    std::string message = "cannot open database ";
    message += path;
    message += ": ";
    message += m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    m_db = nullptr;
    throw DatabaseError(message);
  }
  sqlite3_busy_timeout(m_db, 5000);
  execute("PRAGMA foreign_keys = ON");
}

Database::~Database() { sqlite3_close(m_db); }

void Database::execute(std::string_view sql) {
  const std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = "sql failed: ";
    message += error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError(message);
  }
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

int Database::changes() const { return sqlite3_changes(m_db); }

Transaction::Transaction(Database& db) : m_db(db) { m_db.execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (m_done) return;
  try {
    m_db.execute("ROLLBACK");
  } catch (const DatabaseError& error) {
    platform::log::error(std::string("rollback failed: ") + error.what());
  }
}

void Transaction::commit() {
  m_db.execute("COMMIT");
  m_done = true;
}

}  // namespace server
