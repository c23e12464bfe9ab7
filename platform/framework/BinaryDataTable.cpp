/*
 * Reads and writes a compact table: a magic, a version byte, a block of strings and a block of
 * rows, with counts and lengths as 7-bit encoded integers. Rows refer to strings by index, so a
 * row can be read only together with its table's strings. readBinaryDataTable() splits the data
 * into blocks without looking inside the rows. Fields carry no type or name, so BinaryRowReader
 * must be called in the same order as the Row methods that wrote them.
 */
#include "platform/framework/BinaryDataTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::string_view kMagic = "QVDT";
constexpr std::uint8_t kVersion = 1;
// No table holds more: a count beyond it is a corrupt file, not a reason to reserve memory.
constexpr std::uint32_t kMaxCount = 1u << 24;

// Reads a 7-bit encoded unsigned value from bytes at pos; false when it runs past the end or
// takes more than five bytes.
bool read7Bit(std::span<const std::uint8_t> bytes, std::size_t& pos, std::uint32_t& out) {
  std::uint32_t value = 0;
  // The lowest seven bits come first: AC 02 gives 0x2C + (2 << 7) = 300.
  for (int shift = 0; shift < 35; shift += 7) {
    if (pos >= bytes.size()) return false;
    const std::uint8_t b = bytes[pos++];
    // The fifth byte starts at bit 28, so only its low four bits fit. The mask covers the
    // continuation bit too, so a sixth byte is never read.
    if (shift == 28 && (b & 0xF0) != 0) return false;  // more than 32 bits
    value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) {
      out = value;
      return true;
    }
  }
  return false;
}

}  // namespace

void BinaryRowReader::need(std::size_t count, const char* what) const {
  // The subtraction relies on m_pos never passing the end, so every read must check before it
  // advances.
  if (m_bytes.size() - m_pos < count) throw std::runtime_error(std::string("the row ends before its ") + what);
}

int BinaryRowReader::read7BitEncodedInt() {
  std::uint32_t v = 0;
  if (!read7Bit(m_bytes, m_pos, v)) throw std::runtime_error("the row holds a malformed or cut integer");
  // Values with the top bit set come back negative: FF FF FF FF 0F is -1.
  return static_cast<int>(v);
}

std::string BinaryRowReader::readString() {
  const int index = read7BitEncodedInt();
  // The sign is tested first, because a negative index cast to size_t would become a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= m_strings.size())
    throw std::runtime_error("the string index " + std::to_string(index) + " is outside the table's " +
                             std::to_string(m_strings.size()) + " strings");
  return m_strings[static_cast<std::size_t>(index)];
}

bool BinaryRowReader::readBool() { return readByte() != 0; }

std::uint8_t BinaryRowReader::readByte() {
  need(1, "byte");
  return m_bytes[m_pos++];
}

float BinaryRowReader::readFloat() {
  need(4, "float");
  std::uint32_t bits = 0;
  // Built from the lowest byte up by shifts, so the result does not depend on the host's byte
  // order: 00 00 80 3F is 1.0.
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(m_bytes[m_pos++]) << (8 * i);
  return std::bit_cast<float>(bits);
}

std::int64_t BinaryRowReader::readInt64() {
  need(8, "64-bit integer");
  std::uint64_t bits = 0;
  // Each byte is widened before the shift, since a promoted int could not be shifted by up to 56
  // bits.
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(m_bytes[m_pos++]) << (8 * i);
  return static_cast<std::int64_t>(bits);
}

bool isBinaryDataTable(std::string_view bytes) { return bytes.starts_with(kMagic); }

std::optional<BinaryTableImage> readBinaryDataTable(std::string_view text, std::string& error) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // A magic with no byte after it is refused here, which lets the version be read below without
  // another check.
  if (!isBinaryDataTable(text) || bytes.size() < kMagic.size() + 1) {
    error = "it is not a binary data table";
    return std::nullopt;
  }
  if (bytes[kMagic.size()] != kVersion) {
    error = "its version " + std::to_string(bytes[kMagic.size()]) + " is unknown";
    return std::nullopt;
  }
  std::size_t pos = kMagic.size() + 1;
  BinaryTableImage image;
  // Reads a count, then that many length-prefixed blocks.
  auto blocks = [&](const char* what, auto take) -> bool {
    std::uint32_t count = 0;
    if (!read7Bit(bytes, pos, count) || count > kMaxCount) {
      error = std::string("the count of its ") + what + " is malformed";
      return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t length = 0;
      // read7Bit() leaves pos at or before the end, so the remainder cannot wrap. Comparing length
      // with it avoids a sum that might overflow.
      if (!read7Bit(bytes, pos, length) || length > bytes.size() - pos) {
        error = std::string("its ") + what + " end early (entry " + std::to_string(i) + ")";
        return false;
      }
      // take gets a view into text, not a copy, so whatever keeps the view depends on the caller's
      // buffer staying alive.
      take(bytes.subspan(pos, length));
      pos += length;
    }
    return true;
  };
  // Both calls advance the same pos, so the strings must be taken first: the row count begins
  // where they end.
  if (!blocks("strings", [&](std::span<const std::uint8_t> b) {
        image.strings.emplace_back(reinterpret_cast<const char*>(b.data()), b.size());
      }))
    return std::nullopt;
  if (!blocks("rows", [&](std::span<const std::uint8_t> b) { image.rows.push_back(b); })) return std::nullopt;
  if (pos != bytes.size()) {
    error = "it has " + std::to_string(bytes.size() - pos) + " bytes after its last row";
    return std::nullopt;
  }
  return image;
}

void BinaryTableWriter::write7BitEncodedInt(std::vector<std::uint8_t>& out, int value) {
  // Unsigned, so the right shift brings in zeros and the loop ends for negative values too; -1
  // takes five bytes.
  auto v = static_cast<std::uint32_t>(value);
  while (v >= 0x80) {
    // The cast keeps the low eight bits, that is seven bits of value and the continuation flag:
    // 300 is written as AC 02.
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

int BinaryTableWriter::indexOf(std::string_view value) {
  // Each text is stored once and keeps the index of its first use. The search is linear, so many
  // distinct strings make writing slow.
  const auto it = std::find(m_strings.begin(), m_strings.end(), value);
  if (it != m_strings.end()) return static_cast<int>(it - m_strings.begin());
  m_strings.emplace_back(value);
  return static_cast<int>(m_strings.size() - 1);
}

BinaryTableWriter::Row& BinaryTableWriter::Row::int32(int value) {
  write7BitEncodedInt(m_bytes, value);
  return *this;
}

BinaryTableWriter::Row& BinaryTableWriter::Row::string(std::string_view value) {
  // The string goes to the table shared by the rows; the row itself holds only the index.
  write7BitEncodedInt(m_bytes, m_table.indexOf(value));
  return *this;
}

BinaryTableWriter::Row& BinaryTableWriter::Row::boolean(bool value) { return byte(value ? 1 : 0); }

BinaryTableWriter::Row& BinaryTableWriter::Row::byte(std::uint8_t value) {
  m_bytes.push_back(value);
  return *this;
}

BinaryTableWriter::Row& BinaryTableWriter::Row::float32(float value) {
  // The bit pattern is stored, so negative zero and infinities come back unchanged.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return *this;
}

BinaryTableWriter::Row& BinaryTableWriter::Row::int64(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return *this;
}

// Strings are gathered while rows are written but stand before them in the output, so the whole is
// put together only here. A writer with no strings and no rows gives seven bytes: the magic, the
// version and two zero counts.
std::string BinaryTableWriter::bytes() const {
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  out.push_back(kVersion);
  write7BitEncodedInt(out, static_cast<int>(m_strings.size()));
  for (const std::string& s : m_strings) {
    write7BitEncodedInt(out, static_cast<int>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
  write7BitEncodedInt(out, static_cast<int>(m_rows.size()));
  for (const auto& r : m_rows) {
    write7BitEncodedInt(out, static_cast<int>(r.size()));
    out.insert(out.end(), r.begin(), r.end());
  }
  return std::string(out.begin(), out.end());
}

}  // namespace platform
