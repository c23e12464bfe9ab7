#include "server/Database.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/core/Log.h"

namespace server {

namespace detail {

namespace {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

enum class TxState { None, Read, Write };

// One SQLite connection with its prepared statements. Used by one thread at a time: the thread
// it is bound to (or, for a single connection, the holder of the writers' lock).
struct Connection {
  sqlite3* db = nullptr;
  // Idle prepared statements by their SQL text.
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>, TextHash, std::equal_to<>> cache;
  TxState state = TxState::None;
  bool beginPending = false;  // a read transaction begins at its first statement
  bool upgraded = false;  // a read transaction took the writers' lock to write
  bool wrote = false;
  bool conflict = false;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    // Every statement, cached or left behind by an error, goes before the connection.
    while (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr)) sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
};

}  // namespace detail

namespace {

using detail::Connection;
using detail::TxState;

// Distinct SQL texts a connection keeps prepared; the texts are fixed, so this is never reached
// in practice, and past it a statement is prepared for its one use.
constexpr std::size_t kCachedTexts = 1024;

std::atomic<std::uint64_t> g_nextSerial{1};

// The connections this thread holds, by database (a thread seldom holds more than one).
struct Binding {
  std::uint64_t serial = 0;
  Connection* connection = nullptr;
  int depth = 0;
};
thread_local std::vector<Binding> t_bindings;

Binding* findBinding(std::uint64_t serial) {
  for (Binding& binding : t_bindings) {
    if (binding.serial == serial) return &binding;
  }
  return nullptr;
}

[[noreturn]] void fail(sqlite3* db, const char* what) {
  std::string message = what;
  message += ": ";
  message += sqlite3_errmsg(db);
  throw DatabaseError(message);
}

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY; }

// A statement that writes is about to run: inside a read transaction it first takes the
// writers' lock, which it keeps until the transaction ends.
void beforeWrite(Database::WriterLock& writers, Connection& connection) {
  if (connection.state != TxState::Read) return;
  if (!connection.upgraded) {
    writers.lock();
    connection.upgraded = true;
  }
  connection.wrote = true;
}

// A write of an upgraded read transaction met a newer commit (or another writer).
[[noreturn]] void conflict(Connection& connection) {
  connection.conflict = true;
  throw WriteConflict("the data read changed before the write");
}

}  // namespace

Statement::Statement(Database& db, std::string_view sql) : m_connection(&db.current()) {
  if (m_connection->beginPending) {
    m_connection->beginPending = false;
    Statement(db, "BEGIN").run();
  }
  auto& cache = m_connection->cache;
  auto slot = cache.find(sql);
  if (slot == cache.end() && cache.size() < kCachedTexts)
    slot = cache.emplace(std::string(sql), std::vector<sqlite3_stmt*>()).first;
  if (slot != cache.end()) {
    m_home = &slot->second;
    if (!m_home->empty()) {
      m_stmt = m_home->back();
      m_home->pop_back();
    }
  }
  if (m_stmt == nullptr) {
    const unsigned flags = m_home != nullptr ? SQLITE_PREPARE_PERSISTENT : 0;
    const int code =
        sqlite3_prepare_v3(m_connection->db, sql.data(), static_cast<int>(sql.size()), flags, &m_stmt, nullptr);
    if (code != SQLITE_OK || m_stmt == nullptr) {
      std::string message = "prepare failed: ";
      message += sqlite3_errmsg(m_connection->db);
      sqlite3_finalize(m_stmt);
      m_stmt = nullptr;
      throw DatabaseError(message);
    }
  }
  if (!sqlite3_stmt_readonly(m_stmt)) beforeWrite(db.m_writers, *m_connection);
}

Statement::~Statement() {
  if (m_stmt == nullptr) return;
  if (m_home == nullptr) {
    sqlite3_finalize(m_stmt);
    return;
  }
  sqlite3_reset(m_stmt);
  sqlite3_clear_bindings(m_stmt);
  m_home->push_back(m_stmt);
}

void Statement::check(int code, const char* what) const {
  if (code == SQLITE_OK) return;
  fail(m_connection->db, what);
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
  if (isBusy(code) && m_connection->upgraded) conflict(*m_connection);
  fail(m_connection->db, "step failed");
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

Database::Database(const std::string& path)
    : m_path(path), m_memory(path.empty() || path == ":memory:"), m_serial(g_nextSerial++) {
  auto first = open();
  if (!m_memory) {
    // WAL lets readers work on committed snapshots while one writer writes. A file that cannot
    // take it (some file systems) stays on one connection.
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(first->db, "PRAGMA journal_mode = WAL", -1, &mode, nullptr) != SQLITE_OK)
      fail(first->db, "journal mode");
    std::string chosen;
    if (sqlite3_step(mode) == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(mode, 0);
      if (text != nullptr) chosen = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(mode);
    if (chosen != "wal") platform::log::warning("database " + path + " stays in journal mode '" + chosen + "'");
    m_serialized = chosen != "wal";
  } else {
    m_serialized = true;
  }
  m_connections.push_back(std::move(first));
  if (!m_serialized) m_idle.push_back(m_connections.front().get());
}

Database::~Database() {
  std::erase_if(t_bindings, [this](const Binding& binding) { return binding.serial == m_serial; });
}

std::unique_ptr<Connection> Database::open() const {
  auto connection = std::make_unique<Connection>();
  // A pooled connection serves one thread at a time; the single one is shared by turns.
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (m_memory ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX);
  if (sqlite3_open_v2(m_path.empty() ? ":memory:" : m_path.c_str(), &connection->db, flags, nullptr) != SQLITE_OK) {
    std::string message = "cannot open database ";
    message += m_path;
    message += ": ";
    message += connection->db != nullptr ? sqlite3_errmsg(connection->db) : "out of memory";
    throw DatabaseError(message);
  }
  sqlite3_extended_result_codes(connection->db, 1);
  sqlite3_busy_timeout(connection->db, 5000);
  char* error = nullptr;
  if (sqlite3_exec(connection->db, "PRAGMA foreign_keys = ON", nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = "sql failed: ";
    message += error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError(message);
  }
  return connection;
}

Connection& Database::current() const {
  if (m_serialized) return *m_connections.front();
  if (const Binding* binding = findBinding(m_serial)) return *binding->connection;
  // Work outside any lease or lock: the thread keeps a connection of its own from now on.
  const_cast<Database*>(this)->bind();
  return *findBinding(m_serial)->connection;
}

void Database::bind() {
  if (m_serialized) return;
  if (Binding* binding = findBinding(m_serial)) {
    ++binding->depth;
    return;
  }
  Connection* connection = nullptr;
  {
    std::lock_guard lock(m_poolMutex);
    if (!m_idle.empty()) {
      connection = m_idle.back();
      m_idle.pop_back();
    }
  }
  if (connection == nullptr) {
    auto fresh = open();
    connection = fresh.get();
    std::lock_guard lock(m_poolMutex);
    m_connections.push_back(std::move(fresh));
  }
  t_bindings.push_back({m_serial, connection, 1});
}

void Database::unbind() {
  if (m_serialized) return;
  const auto binding = std::find_if(t_bindings.begin(), t_bindings.end(),
                                    [this](const Binding& b) { return b.serial == m_serial; });
  if (binding == t_bindings.end() || --binding->depth > 0) return;
  Connection* connection = binding->connection;
  t_bindings.erase(binding);
  if (!sqlite3_get_autocommit(connection->db)) {
    // Never hand a connection on in the middle of a transaction.
    platform::log::error("a database connection was given back inside a transaction");
    sqlite3_exec(connection->db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  connection->state = TxState::None;
  connection->beginPending = false;
  std::lock_guard lock(m_poolMutex);
  m_idle.push_back(connection);
}

std::size_t Database::connectionCount() const {
  std::lock_guard lock(m_poolMutex);
  return m_connections.size();
}

void Database::execute(std::string_view sql) {
  Connection& connection = current();
  if (connection.beginPending) {
    connection.beginPending = false;
    Statement(*this, "BEGIN").run();
  }
  beforeWrite(m_writers, connection);
  const std::string text(sql);
  char* error = nullptr;
  const int code = sqlite3_exec(connection.db, text.c_str(), nullptr, nullptr, &error);
  if (code != SQLITE_OK) {
    std::string message = "sql failed: ";
    message += error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    if (isBusy(code) && connection.upgraded) conflict(connection);
    throw DatabaseError(message);
  }
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(current().db); }

int Database::changes() const { return sqlite3_changes(current().db); }

sqlite3* Database::handle() const { return current().db; }

void Database::WriterLock::lock() {
  m_mutex.lock();
  try {
    m_db.bind();
  } catch (...) {
    m_mutex.unlock();
    throw;
  }
}

bool Database::WriterLock::try_lock() {
  if (!m_mutex.try_lock()) return false;
  try {
    m_db.bind();
  } catch (...) {
    m_mutex.unlock();
    throw;
  }
  return true;
}

void Database::WriterLock::unlock() {
  m_db.unbind();
  m_mutex.unlock();
}

Database::Lease::Lease(Database& db) : m_db(db) {
  if (m_db.m_serialized) {
    m_db.m_writers.lock();
  } else {
    m_db.bind();
  }
}

Database::Lease::~Lease() {
  if (m_db.m_serialized) {
    m_db.m_writers.unlock();
  } else {
    m_db.unbind();
  }
}

namespace {

// Transaction control, through the connection's cached statements.
void control(Database& db, const char* sql) {
  Statement statement(db, sql);
  statement.run();
}

}  // namespace

Transaction::Transaction(Database& db) : m_db(db), m_lock(db.m_writers) {
  control(m_db, "BEGIN IMMEDIATE");
  m_db.current().state = TxState::Write;
}

Transaction::~Transaction() {
  if (m_done) return;
  try {
    control(m_db, "ROLLBACK");
  } catch (const DatabaseError& error) {
    platform::log::error(std::string("rollback failed: ") + error.what());
  }
  m_db.current().state = TxState::None;
}

void Transaction::commit() {
  control(m_db, "COMMIT");
  m_db.current().state = TxState::None;
  m_done = true;
}

ReadTransaction::ReadTransaction(Database& db) : m_db(db), m_lease(db) {
  Connection& connection = m_db.current();
  if (connection.state != TxState::None || !sqlite3_get_autocommit(connection.db))
    throw DatabaseError("a read transaction cannot begin inside another transaction");
  // BEGIN waits for the first statement: a request that reads nothing costs nothing here.
  connection.beginPending = true;
  connection.state = TxState::Read;
  connection.upgraded = false;
  connection.wrote = false;
  connection.conflict = false;
}

void ReadTransaction::end(const char* sql) {
  Connection& connection = m_db.current();
  if (connection.beginPending) {
    connection.beginPending = false;
  } else {
    try {
      control(m_db, sql);
    } catch (...) {
      if (!sqlite3_get_autocommit(connection.db)) throw;
    }
  }
  connection.state = TxState::None;
  if (connection.upgraded) {
    connection.upgraded = false;
    m_db.m_writers.unlock();
  }
}

ReadTransaction::~ReadTransaction() {
  if (m_done) return;
  try {
    end("ROLLBACK");
  } catch (const DatabaseError& error) {
    platform::log::error(std::string("rollback failed: ") + error.what());
    // The connection goes back to the pool, which rolls it back; the lock goes now.
    Connection& connection = m_db.current();
    connection.state = TxState::None;
    connection.beginPending = false;
    if (connection.upgraded) {
      connection.upgraded = false;
      m_db.m_writers.unlock();
    }
  }
}

void ReadTransaction::commit() {
  end("COMMIT");
  m_done = true;
}

bool ReadTransaction::wrote() const { return m_db.current().wrote; }

bool ReadTransaction::conflicted() const { return m_db.current().conflict; }

}  // namespace server
