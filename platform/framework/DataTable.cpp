/*
 * Fills data tables from text or binary bytes and keeps them in a store keyed by row type and
 * name. A load runs from startLoad through the resource component to a callback, which makes an
 * empty table, has fill read the rows into it, adds it to the store and fires an event. fill hands
 * binary input to fillBinary, and both pass each parsed row to keep, which guards the uniqueness
 * of ids. One bad row fails the whole table, and a failed load leaves the store as it was.
 */
#include "platform/framework/DataTable.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/framework/Resource.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// The count of '\n' in a text. The library count widens every byte compare to a 64-bit sum; here
// sixteen bytes are compared at once into byte counters that are summed every 255 rounds, well
// before one could overflow.
std::size_t countNewlines(std::string_view text) {
  const char* data = text.data();
  std::size_t size = text.size();
  std::size_t count = 0;
#if defined(__SSE2__)
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (size >= 16) {
    // A byte counter gains at most one per round, so 255 rounds fill it without wrapping. A text
    // of 5000 bytes has 312 blocks: 255 in the first pass, 57 in the second, and 8 bytes left for
    // the loop at the end.
    const std::size_t rounds = std::min<std::size_t>(size / 16, 255);
    __m128i counters = zero;
    for (std::size_t i = 0; i < rounds; ++i) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i * 16));
      counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, newline));  // a match is -1
    }
    // The sum of absolute differences against zero adds up the eight counters of each half. The
    // low half is read directly, the high half after being moved down; each is at most 8 * 255 =
    // 2040.
    const __m128i sums = _mm_sad_epu8(counters, zero);
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    data += rounds * 16;
    size -= rounds * 16;
  }
#endif
  // Counts the tail of fewer than sixteen bytes, or the whole text where SSE2 is not available.
  for (std::size_t i = 0; i < size; ++i) count += data[i] == '\n' ? 1 : 0;
  return count;
}

// The next line end ('\r' or '\n') from pos: the next '\n', unless a '\r' comes before it (two
// quick searches instead of testing two characters at every byte; the second only when the text
// has a '\r' at all, which most tables do not).
std::size_t findLineEnd(std::string_view text, std::size_t pos, bool hasReturn) {
  if (pos >= text.size()) return std::string_view::npos;
  const char* const from = text.data() + pos;
  const auto* newline = static_cast<const char*>(std::memchr(from, '\n', text.size() - pos));
  const std::size_t length = newline != nullptr ? static_cast<std::size_t>(newline - from) : text.size() - pos;
  if (!hasReturn) return newline != nullptr ? pos + length : std::string_view::npos;
  // Searches only the stretch before the newline. In "a\rb\nc" from 0 the newline is at 3 and the
  // return at 1, so 1 is the line end.
  if (const auto* ret = static_cast<const char*>(std::memchr(from, '\r', length)); ret != nullptr) {
    return pos + static_cast<std::size_t>(ret - from);
  }
  return newline != nullptr ? pos + length : std::string_view::npos;
}

std::size_t findSeparator(std::string_view row, std::string_view separators, std::size_t start) {
  return separators.size() == 1 ? row.find(separators.front(), start) : row.find_first_of(separators, start);
}

std::string_view trimCell(std::string_view cell, std::string_view trimCharacters) {
  if (trimCharacters.size() == 1) {
    const char trim = trimCharacters.front();
    while (!cell.empty() && cell.front() == trim) cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == trim) cell.remove_suffix(1);
    return cell;
  }
  // Here trimCharacters is a set: any of its characters is cut from either end, in any order. A
  // cell made up of them alone becomes empty.
  const std::size_t first = cell.find_first_not_of(trimCharacters);
  if (first == std::string_view::npos) return {};
  return cell.substr(first, cell.find_last_not_of(trimCharacters) - first + 1);
}

}  // namespace

// The cells are views into row and are valid only as long as its text is. Clearing keeps the
// vector's capacity, so a caller that passes the same vector for row after row seldom allocates.
void splitDataRow(std::string_view row, std::vector<std::string_view>& cells, std::string_view separators,
                  std::string_view trimCharacters) {
  cells.clear();
  // The quick path marks "no trimming" with '\0', so a request to trim real '\0' characters has to
  // take the general path below.
  if (separators.size() == 1 && trimCharacters.size() <= 1 && (trimCharacters.empty() || trimCharacters.front() != '\0')) {
    const char trim = trimCharacters.empty() ? '\0' : trimCharacters.front();
    std::size_t pos = 0;
    while (pos != std::string_view::npos) cells.push_back(cutDataCell(row, pos, separators.front(), trim));
    return;
  }
  std::size_t start = 0;
  // Each character of separators ends a cell, and empty cells are kept: "a,,b" split at "," gives
  // "a", "" and "b". An empty row gives one empty cell.
  while (true) {
    const std::size_t end = findSeparator(row, separators, start);
    const std::string_view cell = row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    cells.push_back(trimCharacters.empty() ? cell : trimCell(cell, trimCharacters));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

std::vector<std::string_view> splitDataRow(std::string_view row, std::string_view separators,
                                           std::string_view trimCharacters) {
  std::vector<std::string_view> cells;
  cells.reserve(32);
  splitDataRow(row, cells, separators, trimCharacters);
  return cells;
}

// The answer for a row type that brings no binary reading of its own: the row is refused, and
// fillBinary then fails the table.
bool DataRowBase::ParseBinaryDataRow(BinaryRowReader&, const UserData&) {
  log::warning(std::string("Can not parse data row which type '") + typeid(*this).name() + "' is invalid.");
  return false;
}

void LoadDataTableSuccessEventArgs::Clear() {
  dataTableName.clear();
  dataTableAssetName.clear();
  userData.reset();
}

void LoadDataTableFailureEventArgs::Clear() {
  dataTableName.clear();
  dataTableAssetName.clear();
  errorMessage.clear();
  userData.reset();
}

DataTableComponent::DataTableComponent() = default;
DataTableComponent::~DataTableComponent() { *m_alive = false; }

void DataTableComponent::init() {
  ComponentRegistry& registry = ComponentRegistry::global();
  if (m_resources == nullptr) m_resources = registry.get<ResourceComponent>();
  if (m_events == nullptr) m_events = registry.get<EventComponent>();
}

void DataTableComponent::shutdown() { m_tables.clear(); }

void DataTableComponent::logError(const std::string& error) { log::error(error); }

// On failure the rows read before the bad line stay in the table, so the caller has to discard it.
// startLoad does so by letting its table go without adding it.
bool DataTableComponent::fill(DataTableBase& table, std::string_view text, const UserData& userData,
                              std::string& error) {
  // Has to come first, as binary bytes would otherwise be cut into lines wherever a byte happens
  // to equal a line end.
  if (isBinaryDataTable(text)) return fillBinary(table, text, userData, error);
  const std::string tableName = "'" + table.fullName() + "'";
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark is not a row
  // One row per line at most: the row lists and the rows' storage are sized once instead of
  // growing step by step.
  const std::size_t lines = countNewlines(text) + 1;
  table.m_rows.reserve(table.m_rows.size() + lines);
  table.m_byId.reserve(table.m_byId.size() + lines);
  table.reserveRows(lines);
  // Looked up once for the whole text so that findLineEnd can leave out its second search. The
  // empty test is needed because an empty view may hold a null pointer, which memchr must not be
  // given.
  const bool hasReturn = !text.empty() && std::memchr(text.data(), '\r', text.size()) != nullptr;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = findLineEnd(text, pos, hasReturn);
    const std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // Skipped lines count too, so the number in an error is the line's place in the file.
    ++lineNumber;
    if (end == std::string_view::npos) {
      pos = text.size() + 1;
    } else {
      pos = end + 1;
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    if (line.empty() || line.front() == '#') continue;
    DataRowBase* row = table.newRow();
    std::string why;
    bool parsed = false;
    // A row can fail by returning false or by throwing; the text of an exception is added to the
    // error as the reason.
    try {
      parsed = row->ParseDataRow(line, userData);
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (!parsed) {
      error = "Can not parse data table " + tableName + ": line " + std::to_string(lineNumber) + " is malformed" +
              (why.empty() ? std::string(".") : ": " + log::printable(why));
      return false;
    }
    if (!keep(table, row, tableName, error)) return false;
  }
  return true;
}

// Keeps m_byId sorted by id without duplicates, while m_rows holds the order of the input. With
// ids 1, 2, 5 read and 3 arriving, the search stops at 5 and 3 goes in before it: m_byId has 1, 2,
// 3, 5 and m_rows has 1, 2, 5, 3.
bool DataTableComponent::keep(DataTableBase& table, DataRowBase* row, const std::string& tableName,
                              std::string& error) {
  const int id = row->Id();
  auto& byId = table.m_byId;
  if (byId.empty() || byId.back().first < id) {
    // Tables are mostly written in id order: a larger id goes at the end without a search.
    byId.emplace_back(id, row);
  } else {
    const auto at = std::lower_bound(byId.begin(), byId.end(), id,
                                     [](const DataTableBase::IdEntry& entry, int key) { return entry.first < key; });
    // An id equal to the last one also ends up here, since the quick path above takes only larger
    // ids.
    if (at != byId.end() && at->first == id) {
      error = "Already exist '{0}' in data table '{1}'.";
      error.replace(error.find("'{1}'"), 5, tableName);  // the table's name comes quoted
      error.replace(error.find("{0}"), 3, std::to_string(id));
      return false;
    }
    byId.emplace(at, id, row);
  }
  table.m_rows.push_back(row);
  return true;
}

bool DataTableComponent::fillBinary(DataTableBase& table, std::string_view bytes, const UserData& userData,
                                    std::string& error) {
  const std::string tableName = "'" + table.fullName() + "'";
  std::string why;
  // The row views point into bytes and the readers refer to the image's string list, so both have
  // to outlive the loop below.
  const std::optional<BinaryTableImage> image = readBinaryDataTable(bytes, why);
  if (!image) {
    error = "Can not parse data table " + tableName + ": " + why + ".";
    return false;
  }
  table.m_rows.reserve(table.m_rows.size() + image->rows.size());
  table.m_byId.reserve(table.m_byId.size() + image->rows.size());
  table.reserveRows(image->rows.size());
  for (std::size_t i = 0; i < image->rows.size(); ++i) {
    DataRowBase* row = table.newRow();
    // Each row gets its own reader over its own bytes, so a row that leaves some unread does not
    // shift the next one.
    BinaryRowReader reader(image->rows[i], image->strings);
    bool parsed = false;
    why.clear();
    try {
      parsed = row->ParseBinaryDataRow(reader, userData);
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (!parsed) {
      error = "Can not parse data table " + tableName + ": row " + std::to_string(i + 1) + " is malformed" +
              (why.empty() ? std::string(".") : ": " + log::printable(why));
      return false;
    }
    if (!keep(table, row, tableName, error)) return false;
  }
  return true;
}

DataTableBase* DataTableComponent::add(std::unique_ptr<DataTableBase> table, std::string& error) {
  // The row type is part of the key, so tables of different row types may share a name.
  Key key{std::type_index(table->rowType()), table->name()};
  if (m_tables.count(key) != 0) {
    error = "Data table '" + table->fullName() + "' is already exist.";
    logError(error);
    return nullptr;
  }
  // Taken before the move, which leaves table null; the object itself stays at the same address.
  DataTableBase* raw = table.get();
  m_tables.emplace(std::move(key), std::move(table));
  return raw;
}

DataTableBase* DataTableComponent::find(const std::type_info& type, const std::string& name) const {
  auto it = m_tables.find(Key{std::type_index(type), name});
  return it == m_tables.end() ? nullptr : it->second.get();
}

// Destroys the table, so pointers to it from add or find must not be used afterwards.
bool DataTableComponent::remove(const std::type_info& type, const std::string& name) {
  return m_tables.erase(Key{std::type_index(type), name}) != 0;
}

void DataTableComponent::fireFailure(const std::string& fullName, const std::string& assetName,
                                     const std::string& message, const UserData& userData) {
  log::error("Load data table '" + fullName + "' from '" + assetName + "' failure: " + message);
  if (m_events == nullptr) return;
  auto e = ReferencePool::acquire<LoadDataTableFailureEventArgs>();
  e->dataTableName = fullName;
  e->dataTableAssetName = assetName;
  e->errorMessage = message;
  e->userData = userData;
  m_events->FireNow(this, std::move(e));
}

void DataTableComponent::startLoad(const std::string& fullName, const std::string& name, const std::string& assetName,
                                   int priority, UserData userData, const std::type_info& rowType,
                                   TableMaker makeTable) {
  if (fullName.empty()) {
    log::warning("Data table name is invalid.");
    return;
  }
  if (m_resources == nullptr) {
    log::error("Data table '" + fullName + "' can not be loaded: there is no resource component.");
    return;
  }
  // Counted only past the checks above, because it is the two callbacks that count down again. The
  // early returns fire no event either.
  ++m_loadingCount;
  std::weak_ptr<bool> alive = m_alive;
  LoadAssetCallbacks callbacks;
  // Holding rowType by reference is sound, as type_info objects last until the program ends.
  callbacks.success = [this, alive, fullName, name, &rowType, makeTable](
                          const std::string& asset, const AssetData& data, const UserData& user) {
    if (const auto held = alive.lock(); held == nullptr || !*held) return;
    // Lowered before any event is fired, so a handler sees this load as finished.
    --m_loadingCount;
    std::unique_ptr<DataTableBase> table = makeTable(fullName, name);
    std::string error;
    // Tested when the asset arrives because the table may have been added in the meantime. Of two
    // loads for the same table, the first to end is stored and the second ends in a failure event,
    // without its rows being parsed.
    if (find(rowType, name) != nullptr) {
      error = "Data table '" + fullName + "' is already exist.";
    } else if (fill(*table, data.text(), user, error)) {
      // Stored before the success event, so a handler can already find the table.
      add(std::move(table), error);
      if (m_events != nullptr) {
        auto e = ReferencePool::acquire<LoadDataTableSuccessEventArgs>();
        e->dataTableName = fullName;
        e->dataTableAssetName = asset;
        e->userData = user;
        m_events->FireNow(this, std::move(e));
      }
      return;
    }
    // Reached both by a table that already exists and by content that does not parse; error holds
    // the reason in either case.
    fireFailure(fullName, asset, error, user);
  };
  callbacks.failure = [this, alive, fullName](const std::string& asset, const std::string& message,
                                              const UserData& user) {
    if (const auto held = alive.lock(); held == nullptr || !*held) return;
    --m_loadingCount;
    fireFailure(fullName, asset, message, user);
  };
  m_resources->loadAsset(assetName, priority, std::move(callbacks), std::move(userData));
}

}  // namespace platform
