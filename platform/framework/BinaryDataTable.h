// The binary form of a data table, and the reader its rows are read with.
//
// File layout (little-endian throughout):
//   "QVDT", one version byte (1),
//   the string list: a 7-bit encoded count, then per string a 7-bit encoded byte length and its
//   UTF-8 bytes,
//   the rows: a 7-bit encoded count, then per row a 7-bit encoded byte length and its bytes.
// A row's bytes are its fields in column order: integers 7-bit encoded (the 32-bit value's
// bits, seven at a time from the lowest, the high bit of each byte saying that more follow, at
// most five bytes), strings as a 7-bit encoded index into the string list, bools one byte (0
// false, anything else true), floats four bytes of IEEE 754 single precision, 64-bit integers
// eight bytes.
//
// Every read past the end of a row, or of an index outside the string list, throws
// std::runtime_error naming what was read; the data-table store turns that into the failure of
// the whole table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BinaryRowReader {
 public:
  BinaryRowReader(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings)
      : m_bytes(bytes), m_strings(strings) {}

  int read7BitEncodedInt();
  std::string readString();
  bool readBool();
  float readFloat();
  std::int64_t readInt64();
  std::uint8_t readByte();
  std::size_t remaining() const { return m_bytes.size() - m_pos; }

 private:
  void need(std::size_t count, const char* what) const;

  std::span<const std::uint8_t> m_bytes;
  const std::vector<std::string>& m_strings;
  std::size_t m_pos = 0;
};

// A binary table cut into its string list and rows (views into the given bytes).
struct BinaryTableImage {
  std::vector<std::string> strings;
  std::vector<std::span<const std::uint8_t>> rows;
};

// Whether the bytes start like a binary table.
bool isBinaryDataTable(std::string_view bytes);
// Cuts a binary table; none with the reason in error when it is malformed.
std::optional<BinaryTableImage> readBinaryDataTable(std::string_view bytes, std::string& error);

// Writes binary tables (the table tools and tests).
class BinaryTableWriter {
 public:
  class Row {
   public:
    explicit Row(BinaryTableWriter& table) : m_table(table) {}
    Row& int32(int value);
    Row& string(std::string_view value);
    Row& boolean(bool value);
    Row& float32(float value);
    Row& int64(std::int64_t value);
    Row& byte(std::uint8_t value);

   private:
    friend class BinaryTableWriter;
    BinaryTableWriter& m_table;
    std::vector<std::uint8_t> m_bytes;
  };

  Row row() { return Row(*this); }
  void add(const Row& row) { m_rows.push_back(row.m_bytes); }
  std::string bytes() const;

  static void write7BitEncodedInt(std::vector<std::uint8_t>& out, int value);

 private:
  int indexOf(std::string_view value);
  std::vector<std::string> m_strings;
  std::vector<std::vector<std::uint8_t>> m_rows;
};

}  // namespace platform
