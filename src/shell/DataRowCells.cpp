// The cells of one data-table row (the text and the binary form), kept apart from the table
// loading so that the row decoders build on their own.
#include "shell/DataTableExtension.h"

#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace Quorvel {

// ---- DataRowCells ----

namespace {
std::string_view trimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr char kSeparator = DataTableExtension::DataSplitSeparators.front();
constexpr char kTrim = DataTableExtension::DataTrimSeparators.front();
static_assert(DataTableExtension::DataSplitSeparators.size() == 1 && DataTableExtension::DataTrimSeparators.size() == 1);

}  // namespace

namespace detail {
void throwMissingCell(std::size_t cell, std::string_view kind, std::size_t cellCount) {
  throw std::runtime_error("cell " + std::to_string(cell) + " (" + std::string(kind) + ") is missing: the row has " +
                           std::to_string(cellCount) + " cells");
}

void throwNotInteger(std::size_t cell, std::string_view text) {
  throw std::runtime_error("cell " + std::to_string(cell) + " '" + std::string(text) + "' is not an integer");
}
}  // namespace detail

DataRowCells::DataRowCells(std::string_view dataRowString, Layout layout)
    : m_Row(dataRowString), m_Next(layout == Layout::WithRemark ? 3 : 2) {
  // Cell 0 is never read; cell 1 is the Id; the remark, when the layout has one, is skipped.
  if constexpr (std::endian::native == std::endian::little) {
    CutAheadByWords();
  } else {
    while (m_Count < kCutAhead && m_Pos != std::string_view::npos) {
      const std::string_view cell = platform::cutDataCell(m_Row, m_Pos, kSeparator, kTrim);
      m_Cells[m_Count++] = Cell{cell.data(), cell.size()};
    }
  }
}

// The first cells cut eight bytes at a time: the separators of a word are found at once, and
// each one ends a cell. Most cells of a story row are empty or short, so a search per cell would
// stop at almost every byte. Trim characters are looked for in the same words; only a row that
// has one trims its cells afterwards (trimming a trimmed cell changes nothing). The cells are the
// same as cutDataCell's, and m_Pos ends where it would: past the last separator cut, or npos once
// the row's last cell is cut.
void DataRowCells::CutAheadByWords() {
  QV_HOOK(this);
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kSeparators = kOnes * static_cast<unsigned char>(kSeparator);
  constexpr std::uint64_t kTrims = kOnes * static_cast<unsigned char>(kTrim);
  // The high bit of every byte of x that is zero, exactly (no borrow runs from byte to byte).
  const auto zeroBytes = [](std::uint64_t x) __attribute__((always_inline)) { return ~(((x & kLow7) + kLow7) | x | kLow7); };
  const char* const data = m_Row.data();
  const std::size_t size = m_Row.size();
  std::size_t start = 0;  // where the cell being cut starts
  std::size_t count = 0;
  std::uint64_t trims = 0;
  std::size_t at = 0;
  for (; at + 8 <= size && count < kCutAhead; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + at, sizeof word);
    trims |= zeroBytes(word ^ kTrims);
    std::uint64_t found = zeroBytes(word ^ kSeparators);
    while (found != 0) {
      const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
      m_Cells[count++] = Cell{data + start, end - start};
      start = end + 1;
      if (count == kCutAhead) break;
      found &= found - 1;
    }
  }
  for (; at < size && count < kCutAhead; ++at) {
    if (data[at] == kTrim) trims = 1;
    if (data[at] == kSeparator) {
      m_Cells[count++] = Cell{data + start, at - start};
      start = at + 1;
    }
  }
  if (count < kCutAhead) {
    m_Cells[count++] = Cell{data + start, size - start};  // the row's last cell
    m_Pos = std::string_view::npos;
  } else {
    m_Pos = start;
  }
  m_Count = count;
  if (trims != 0) [[unlikely]] {
    for (std::size_t i = 0; i < count; ++i) {
      Cell& cell = m_Cells[i];
      while (cell.size != 0 && cell.data[0] == kTrim) {
        ++cell.data;
        --cell.size;
      }
      while (cell.size != 0 && cell.data[cell.size - 1] == kTrim) --cell.size;
    }
  }
}

std::string_view DataRowCells::NextBeyond(std::string_view kind) {
  QV_HOOK(this, kind);
  if (m_Next != m_Count || m_Pos == std::string_view::npos) detail::throwMissingCell(m_Next, kind, m_Count);
  ++m_Count;
  ++m_Next;
  return platform::cutDataCell(m_Row, m_Pos, kSeparator, kTrim);
}

DataRowCells::DataRowCells(platform::BinaryRowReader& binaryRow)
    : m_Binary(&binaryRow), m_BinaryId(binaryRow.read7BitEncodedInt()) {}

int DataRowCells::Id() const {
  QV_HOOK(this);
  if (m_Binary != nullptr) return m_BinaryId;
  int id = 0;
  if (m_Count < 2) throw std::runtime_error("the row has no Id cell");
  const std::string_view cell(m_Cells[1].data, m_Cells[1].size);
  if (!detail::parsePlainInt(cell, id) && !ParseInt(cell, id)) {
    throw std::runtime_error("the Id '" + std::string(cell) + "' is not an integer");
  }
  return id;
}

std::size_t DataRowCells::CellCount() const {
  QV_HOOK(this);
  if (m_Binary != nullptr) return 0;
  if (m_Pos == std::string_view::npos) return m_Count;
  const std::string_view rest = m_Row.substr(m_Pos);
  return m_Count + 1 + static_cast<std::size_t>(std::count(rest.begin(), rest.end(), kSeparator));
}

bool DataRowCells::ReadBool() {
  QV_HOOK(this);
  if (m_Binary != nullptr) return m_Binary->readBool();
  const std::string_view cell = Next("bool");
  bool value = false;
  if (!ParseBool(cell, value)) {
    throw std::runtime_error("cell " + std::to_string(m_Next - 1) + " '" + std::string(cell) +
                             "' is not True or False");
  }
  return value;
}

float DataRowCells::ReadFloat() {
  QV_HOOK(this);
  if (m_Binary != nullptr) return m_Binary->readFloat();
  const std::string_view cell = Next("float");
  float value = 0.0F;
  if (!ParseFloat(cell, value)) {
    throw std::runtime_error("cell " + std::to_string(m_Next - 1) + " '" + std::string(cell) + "' is not a number");
  }
  return value;
}

bool DataRowCells::ParseInt(std::string_view cell, int& out) {
  QV_HOOK(cell, out);
  if (detail::parsePlainInt(cell, out)) return true;  // the common case, at once
  std::string_view text = trimSpaces(cell);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

bool DataRowCells::ParseFloat(std::string_view cell, float& out) {
  QV_HOOK(cell, out);
  std::string_view text = trimSpaces(cell);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  float value = 0.0F;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool DataRowCells::ParseBool(std::string_view cell, bool& out) {
  QV_HOOK(cell, out);
  const std::string_view text = trimSpaces(cell);
  auto equalsNoCase = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (lowerAscii(text[i]) != word[i]) return false;
    return true;
  };
  if (equalsNoCase("true")) {
    out = true;
    return true;
  }
  if (equalsNoCase("false")) {
    out = false;
    return true;
  }
  return false;
}

}  // namespace Quorvel
