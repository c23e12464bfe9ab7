// Data tables: rows of a row class read from tab-separated text, kept by id.
//
// The table text is cut into lines (a line ends at "\r\n", "\r" or "\n"). A line that begins
// with '#' is a comment or header line and an empty line is nothing; every other line is one
// row, handed whole to a fresh object of the row class (ParseDataRow), which cuts its own cells
// (splitDataRow gives the common cut). A table is made only when every row reads and no id
// repeats: a row that does not read (ParseDataRow answers false or throws) or a repeated id
// fails the whole table with an error naming the line, and nothing of it is kept.
//
// A table may also come in the binary form of BinaryDataTable.h (recognised by its first bytes):
// each row's bytes go to ParseBinaryDataRow of a fresh row object, with the same rules.
//
// Tables are found by row class and by their name within the row class (empty for the one
// table of a class). Loads from assets are asynchronous, through the resource component, and
// end with a load-success or load-failure event (fired at once when the load completes).
#pragma once

#include "platform/framework/BinaryDataTable.h"
#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/UserData.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

class ResourceComponent;

// The base of every row class.
class DataRowBase {
 public:
  virtual ~DataRowBase() = default;
  // The row's key, unique in its table.
  virtual int Id() const = 0;
  // Reads one row of text into this object; false (or an exception) when the row is malformed.
  virtual bool ParseDataRow(std::string_view dataRowString, const UserData& userData) = 0;
  // Reads one row of a binary table; the base reads no binary rows (a warning, false).
  virtual bool ParseBinaryDataRow(BinaryRowReader& row, const UserData& userData);
};

// Cuts a row into cells at every separator character, keeping empty cells, and removes every
// trim character from the start and the end of each cell.
std::vector<std::string_view> splitDataRow(std::string_view row, std::string_view separators = "\t",
                                           std::string_view trimCharacters = "\"");
// The same cut into a list the caller keeps (cleared first), so that many rows can share one.
void splitDataRow(std::string_view row, std::vector<std::string_view>& cells, std::string_view separators = "\t",
                  std::string_view trimCharacters = "\"");

// The cut of one cell, for readers that take the cells of a row one at a time: the cell that
// starts at pos (every trim character removed from both its ends; trim '\0' removes nothing),
// with pos moved past its separator, or to npos when it was the last cell of the row.
[[gnu::always_inline]] inline std::string_view cutDataCell(std::string_view row, std::size_t& pos, char separator, char trim) {
  const char* const data = row.data();
  const std::size_t size = row.size();
  std::size_t begin = pos;
  std::size_t end = begin;
  // Most cells are short: a plain loop beats a library search here.
  while (end < size && data[end] != separator) ++end;
  pos = end < size ? end + 1 : std::string_view::npos;
  if (trim != '\0') {
    while (begin < end && data[begin] == trim) ++begin;
    while (end > begin && data[end - 1] == trim) --end;
  }
  return std::string_view(data + begin, end - begin);
}

// The row objects of one table, made side by side in a few large blocks rather than one
// allocation each; they stay where they are made until the storage goes.
template <class T>
class DataRowStorage {
 public:
  DataRowStorage() = default;
  DataRowStorage(const DataRowStorage&) = delete;
  DataRowStorage& operator=(const DataRowStorage&) = delete;
  ~DataRowStorage() {
    for (Block& block : m_blocks) {
      std::destroy_n(block.rows, block.size);
      std::allocator<T>().deallocate(block.rows, block.capacity);
    }
  }

  // Room for this many more rows in one block.
  void reserve(std::size_t count) {
    if (count != 0 && (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().size < count)) addBlock(count);
  }
  // A fresh row.
  T* emplace() {
    if (m_blocks.empty() || m_blocks.back().size == m_blocks.back().capacity) {
      addBlock(m_blocks.empty() ? kFirstBlock : std::max(kFirstBlock, m_blocks.back().capacity));
    }
    Block& block = m_blocks.back();
    T* row = ::new (static_cast<void*>(block.rows + block.size)) T();
    ++block.size;
    return row;
  }

 private:
  static constexpr std::size_t kFirstBlock = 16;
  struct Block {
    T* rows = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
  };
  void addBlock(std::size_t capacity) {
    m_blocks.reserve(m_blocks.size() + 1);
    m_blocks.push_back(Block{std::allocator<T>().allocate(capacity), 0, capacity});
  }
  std::vector<Block> m_blocks;
};

// The untyped part of a table.
class DataTableBase {
 public:
  DataTableBase(std::string fullName, std::string name, const std::type_info& rowType)
      : m_fullName(std::move(fullName)), m_name(std::move(name)), m_rowType(rowType) {}
  virtual ~DataTableBase() = default;
  DataTableBase(const DataTableBase&) = delete;
  DataTableBase& operator=(const DataTableBase&) = delete;

  // The name it was made under ("UIForm", "Country_Extra"), and its name within the row class.
  const std::string& fullName() const { return m_fullName; }
  const std::string& name() const { return m_name; }
  const std::type_info& rowType() const { return m_rowType; }

  std::size_t count() const { return m_rows.size(); }
  bool hasDataRow(int id) const { return findById(id) != nullptr; }

 protected:
  friend class DataTableComponent;
  std::string m_fullName;
  std::string m_name;
  const std::type_info& m_rowType;
  using IdEntry = std::pair<int, DataRowBase*>;

  // A fresh row object in the table's storage, not yet in its row list.
  virtual DataRowBase* newRow() = 0;
  // Room for this many more rows, made at once.
  virtual void reserveRows(std::size_t count) = 0;

  // The row of an id, or null.
  DataRowBase* findById(int id) const {
    const auto it = std::lower_bound(m_byId.begin(), m_byId.end(), id,
                                     [](const IdEntry& entry, int key) { return entry.first < key; });
    return it != m_byId.end() && it->first == id ? it->second : nullptr;
  }

  std::vector<DataRowBase*> m_rows;  // in the order of the text
  std::vector<IdEntry> m_byId;       // ascending by id
};

template <class T>
class DataTable : public DataTableBase {
 public:
  using DataTableBase::DataTableBase;

  const T* getDataRow(int id) const { return static_cast<const T*>(findById(id)); }
  // The first row, in text order, that meets the condition.
  const T* getDataRow(const std::function<bool(const T&)>& condition) const {
    for (const DataRowBase* row : m_rows)
      if (condition(static_cast<const T&>(*row))) return static_cast<const T*>(row);
    return nullptr;
  }
  std::vector<const T*> getDataRows(const std::function<bool(const T&)>& condition) const {
    std::vector<const T*> out;
    for (const DataRowBase* row : m_rows)
      if (condition(static_cast<const T&>(*row))) out.push_back(static_cast<const T*>(row));
    return out;
  }
  std::vector<const T*> getAllDataRows() const {
    std::vector<const T*> out;
    out.reserve(m_rows.size());
    for (const DataRowBase* row : m_rows) out.push_back(static_cast<const T*>(row));
    return out;
  }
  const T* minIdDataRow() const { return m_byId.empty() ? nullptr : static_cast<const T*>(m_byId.front().second); }
  const T* maxIdDataRow() const { return m_byId.empty() ? nullptr : static_cast<const T*>(m_byId.back().second); }

  // Iteration in text order.
  template <class F>
  void forEach(F&& fn) const {
    for (const DataRowBase* row : m_rows) fn(static_cast<const T&>(*row));
  }

 private:
  DataRowBase* newRow() override { return m_storage.emplace(); }
  void reserveRows(std::size_t count) override { m_storage.reserve(count); }

  DataRowStorage<T> m_storage;
};

class LoadDataTableSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadDataTableSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string dataTableName;  // the full name
  std::string dataTableAssetName;
  UserData userData;
};

class LoadDataTableFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("platform.LoadDataTableFailureEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  std::string dataTableName;
  std::string dataTableAssetName;
  std::string errorMessage;
  UserData userData;
};

class DataTableComponent : public Component {
 public:
  DataTableComponent();
  ~DataTableComponent() override;

  void setResourceComponent(ResourceComponent* resources) { m_resources = resources; }
  void setEventComponent(EventComponent* events) { m_events = events; }

  // Makes a table at once from text; null (logged) when a row fails or a table of that row
  // class and name exists.
  template <class T>
  DataTable<T>* createDataTable(const std::string& fullName, const std::string& name, std::string_view text,
                                const UserData& userData = {}) {
    std::string error;
    auto table = std::make_unique<DataTable<T>>(fullName, name, typeid(T));
    if (!fill(*table, text, userData, error)) {
      logError(error);
      return nullptr;
    }
    return static_cast<DataTable<T>*>(add(std::move(table), error));
  }

  // Loads a table from an asset; the end comes as a load event carrying the full name.
  template <class T>
  void loadDataTable(const std::string& fullName, const std::string& name, const std::string& dataTableAssetName,
                     int priority = 0, UserData userData = {}) {
    startLoad(
        fullName, name, dataTableAssetName, priority, std::move(userData), typeid(T),
        [](std::string f, std::string n) -> std::unique_ptr<DataTableBase> {
          return std::make_unique<DataTable<T>>(std::move(f), std::move(n), typeid(T));
        });
  }

  template <class T>
  DataTable<T>* getDataTable(const std::string& name = {}) const {
    return static_cast<DataTable<T>*>(find(typeid(T), name));
  }
  template <class T>
  bool hasDataTable(const std::string& name = {}) const {
    return find(typeid(T), name) != nullptr;
  }
  template <class T>
  bool destroyDataTable(const std::string& name = {}) {
    return remove(typeid(T), name);
  }
  std::size_t dataTableCount() const { return m_tables.size(); }
  // Loads started and not yet ended.
  std::size_t loadingCount() const { return m_loadingCount; }

  void init() override;
  void shutdown() override;

 private:
  using Key = std::pair<std::type_index, std::string>;
  using TableMaker = std::function<std::unique_ptr<DataTableBase>(std::string fullName, std::string name)>;

  static bool fill(DataTableBase& table, std::string_view text, const UserData& userData, std::string& error);
  static bool fillBinary(DataTableBase& table, std::string_view bytes, const UserData& userData, std::string& error);
  static bool keep(DataTableBase& table, DataRowBase* row, const std::string& where, std::string& error);
  static void logError(const std::string& error);
  DataTableBase* add(std::unique_ptr<DataTableBase> table, std::string& error);
  DataTableBase* find(const std::type_info& type, const std::string& name) const;
  bool remove(const std::type_info& type, const std::string& name);
  void startLoad(const std::string& fullName, const std::string& name, const std::string& assetName, int priority,
                 UserData userData, const std::type_info& rowType, TableMaker makeTable);
  void fireFailure(const std::string& fullName, const std::string& assetName, const std::string& message,
                   const UserData& userData);

  ResourceComponent* m_resources = nullptr;
  EventComponent* m_events = nullptr;
  std::map<Key, std::unique_ptr<DataTableBase>> m_tables;
  std::size_t m_loadingCount = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace platform
