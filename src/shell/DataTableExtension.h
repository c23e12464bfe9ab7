// Loading the packaged data tables by name, reading the cells of their rows, and the parsers of
// cells that hold composite values.
//
// A table is loaded under a name of one or two parts joined by "_": the first part names the row
// class ("Quorvel.DR" + first part), the second, when present, the table within that row class.
// The asset is always named after the whole name: "Assets/GameMain/DataTables/<name>.txt".
//
// Text rows of the configuration tables: cell 0 is not read, cell 1 is the Id, cell 2 a remark
// for the people who edit the table (except in the few classes without one), then one cell per
// column. Cells are cut at tabs and lose every '"' at their start and end.
#pragma once

#include "platform/framework/DataTable.h"
#include "platform/framework/UserData.h"
#include "platform/patch/PatchHook.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

// Reads the cells of one row in column order: of a text row, or the fields of a binary row (Id
// first, then the columns; no cell 0 and no remark). Every read that fails (a missing cell, a
// cell that is not of its kind, a binary row that ends early) throws std::runtime_error with a
// message naming the cell, which the data-table store turns into the failure of the whole table.
class DataRowCells {
 public:
  enum class Layout { WithRemark, WithoutRemark };

  DataRowCells(std::string_view dataRowString, Layout layout);
  explicit DataRowCells(platform::BinaryRowReader& binaryRow);
  DataRowCells(const DataRowCells&) = delete;
  DataRowCells& operator=(const DataRowCells&) = delete;

  // Cell 1.
  int Id() const;
  // The next column's cell, by kind.
  int ReadInt();
  std::string ReadString();
  // The same into a field, without a text in between; the field is unchanged when the read fails.
  void ReadString(std::string& out);
  // The same as a view: into the row's text, or for a binary row into scratch, which then holds it.
  std::string_view ReadStringView(std::string& scratch);
  bool ReadBool();
  float ReadFloat();
  std::size_t CellCount() const;

  // The cells cut ahead, for a parser that reads a row by position once it knows the row has the
  // cells it needs (no count is then carried from one read to the next): how many there are (none
  // of a binary row), and the one at an index below that.
  std::size_t CutAheadCount() const;
  std::string_view CellAhead(std::size_t index) const;

  // Single-cell readers: false for a malformed cell, the output unchanged. Integers are decimal
  // 32-bit with an optional sign; bools "True" or "False" in any letter case; floats plain
  // decimal numbers with '.'. Spaces around the value are accepted by all three.
  static bool ParseInt(std::string_view cell, int& out);
  static bool ParseFloat(std::string_view cell, float& out);
  static bool ParseBool(std::string_view cell, bool& out);

 private:
  std::string_view Next(std::string_view kind);
  // The next cell past the ones cut ahead (out of line): cut now, or the error of a missing one.
  std::string_view NextBeyond(std::string_view kind);
  // Cuts the cells ahead of a text row.
  void CutAheadByWords();

  // A text row's first cells are cut at once, in one tight pass, when the row is made; a row with
  // more cells than that cuts the rest one at a time as they are read. m_Pos is where the first
  // cell not yet cut starts (npos once the last one is cut), m_Count the count of cells cut so far
  // and m_Next the index of the next cell to read.
  static constexpr std::size_t kCutAhead = 40;
  struct Cell {  // a view without a constructor: the list is written only as far as the row goes
    const char* data;
    std::size_t size;
  };
  std::string_view m_Row;
  std::size_t m_Pos = 0;
  std::size_t m_Count = 0;
  std::size_t m_Next = 0;
  platform::BinaryRowReader* m_Binary = nullptr;
  int m_BinaryId = 0;
  Cell m_Cells[kCutAhead];
};

class DataTableExtension {
 public:
  // The values of composite cells.
  struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  struct Color {
    float r = 0, g = 0, b = 0, a = 0;
  };
  struct Quaternion {
    float x = 0, y = 0, z = 0, w = 0;
  };
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };
  struct Vector2 {
    float x = 0, y = 0;
  };
  struct Vector3 {
    float x = 0, y = 0, z = 0;
  };
  struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
  };

  // The cell separator (a tab) and the characters trimmed from both ends of a cell ('"').
  static constexpr std::string_view DataSplitSeparators = "\t";
  static constexpr std::string_view DataTrimSeparators = "\"";

  // Starts the load of a packaged table at priority 100; the end comes through the data-table
  // component's load events, carrying the whole name and the user data. Gives false, with a
  // warning and no event to follow, for an empty name, a name of three or more parts or a row
  // class that does not exist.
  static bool LoadDataTable(platform::DataTableComponent* dataTableComponent, const std::string& dataTableName,
                            bool fromBytes, const platform::UserData& userData);
  // The same, with the asset of the table in the folder of a language
  // ("Assets/GameMain/MultiLanguageDataTables/<language>/<name>.txt").
  static bool LoadMultiLanguageDataTable(platform::DataTableComponent* dataTableComponent,
                                         const std::string& dataTableName, const std::string& languageKey,
                                         bool fromBytes, const platform::UserData& userData);
  // Whether a row class of that full name ("Quorvel.DRUIForm") exists.
  static bool HasDataRowType(std::string_view className);

  // Value cells: the text is split at ',' and each piece read as a number (spaces around
  // accepted); pieces after the needed ones are not read. Fewer pieces, or a piece that is not
  // a number, throws std::invalid_argument.
  static Color32 ParseColor32(std::string_view value);
  static Color ParseColor(std::string_view value);
  static Quaternion ParseQuaternion(std::string_view value);
  static Rect ParseRect(std::string_view value);
  static Vector2 ParseVector2(std::string_view value);
  static Vector3 ParseVector3(std::string_view value);
  static Vector4 ParseVector4(std::string_view value);

 private:
  static bool Load(platform::DataTableComponent* dataTableComponent, const std::string& dataTableName,
                   const std::string& assetName, const platform::UserData& userData);
};

// ---- the reads of text cells, inline: a table of thousands of rows makes tens of thousands of
// them, and a call each would cost more than the read ----

namespace detail {
[[noreturn]] void throwMissingCell(std::size_t cell, std::string_view kind, std::size_t cellCount);
[[noreturn]] void throwNotInteger(std::size_t cell, std::string_view text);

// A cell of one to nine decimal digits and nothing else, which cannot overflow.
[[gnu::always_inline]] inline bool parsePlainInt(std::string_view cell, int& out) {
  if (cell.empty() || cell.size() > 9) return false;
  int value = 0;
  for (const char c : cell) {
    const unsigned digit = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
    if (digit > 9) return false;
    value = value * 10 + static_cast<int>(digit);
  }
  out = value;
  return true;
}
}  // namespace detail

// Inlined into the row parsers: a read of a cell cut ahead is a load and a compare.
[[gnu::always_inline]] inline std::string_view DataRowCells::Next(std::string_view kind) {
  QV_HOOK(this, kind);
  if (m_Next < m_Count) [[likely]] {
    const Cell& cell = m_Cells[m_Next++];
    return std::string_view(cell.data, cell.size);
  }
  return NextBeyond(kind);
}

namespace detail {
// The integer of a text cell (its index named in the error when it is none).
[[gnu::always_inline]] inline int intOfCell(std::string_view cell, std::size_t index) {
  int value = 0;
  if (!parsePlainInt(cell, value) && !DataRowCells::ParseInt(cell, value)) [[unlikely]] {
    throwNotInteger(index, cell);
  }
  return value;
}

// A text cell into a field. Most cells of a row are empty, and the fields of a fresh row are too:
// then nothing is written (which also lets a parser's position in the row stay in a register).
[[gnu::always_inline]] inline void assignCell(std::string& out, std::string_view cell) {
  if (cell.empty()) {
    if (!out.empty()) out.clear();
  } else {
    out.assign(cell);
  }
}
}  // namespace detail

[[gnu::always_inline]] inline int DataRowCells::ReadInt() {
  QV_HOOK(this);
  if (m_Binary != nullptr) return m_Binary->read7BitEncodedInt();
  const std::string_view cell = Next("integer");
  return detail::intOfCell(cell, m_Next - 1);
}

[[gnu::always_inline]] inline std::size_t DataRowCells::CutAheadCount() const {
  QV_HOOK(this);
  return m_Binary != nullptr ? 0 : m_Count;
}

[[gnu::always_inline]] inline std::string_view DataRowCells::CellAhead(std::size_t index) const {
  QV_HOOK(this, index);
  return std::string_view(m_Cells[index].data, m_Cells[index].size);
}

inline std::string DataRowCells::ReadString() {
  QV_HOOK(this);
  if (m_Binary != nullptr) return m_Binary->readString();
  return std::string(Next("string"));
}

[[gnu::always_inline]] inline void DataRowCells::ReadString(std::string& out) {
  QV_HOOK(this, out);
  if (m_Binary != nullptr) [[unlikely]] {
    out = m_Binary->readString();
    return;
  }
  detail::assignCell(out, Next("string"));
}

[[gnu::always_inline]] inline std::string_view DataRowCells::ReadStringView(std::string& scratch) {
  QV_HOOK(this, scratch);
  if (m_Binary != nullptr) [[unlikely]] {
    scratch = m_Binary->readString();
    return scratch;
  }
  return Next("string");
}

// Readers of composite values from a binary row, in the field order given (floats are four-byte
// IEEE 754 single precision, little-endian). A row that ends early throws std::runtime_error,
// which fails the table.
class BinaryReaderExtension {
 public:
  static DataTableExtension::Color32 ReadColor32(platform::BinaryRowReader& row);
  static DataTableExtension::Color ReadColor(platform::BinaryRowReader& row);
  // The date and time as a count of 100-nanosecond ticks since 0001-01-01 00:00.
  static std::int64_t ReadDateTime(platform::BinaryRowReader& row);
  static DataTableExtension::Quaternion ReadQuaternion(platform::BinaryRowReader& row);
  static DataTableExtension::Rect ReadRect(platform::BinaryRowReader& row);
  static DataTableExtension::Vector2 ReadVector2(platform::BinaryRowReader& row);
  static DataTableExtension::Vector3 ReadVector3(platform::BinaryRowReader& row);
  static DataTableExtension::Vector4 ReadVector4(platform::BinaryRowReader& row);
};

}  // namespace Quorvel
