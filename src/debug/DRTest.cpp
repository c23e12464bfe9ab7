/*
 * Fills a test row from either a tab-separated text line or a packed binary row and reports
 * whether it read. ParseRowData looks at the kind of data it holds and hands it to the matching
 * parser. The text path converts cells by position, while the binary path pulls values off one
 * reader in a fixed sequence. The number helpers throw on bad input; both parsers catch that, log
 * a warning and return false. Fields are written as they are read, so a refused row may mix new
 * and old values.
 */
#include "debug/DRTest.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include "platform/framework/BinaryDataTable.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace Quorvel {

namespace {

// Neighbouring tabs give an empty cell, and an empty row gives one empty cell. Quotes are stripped
// from both ends, however many there are, while quotes inside a cell stay.
std::vector<std::string> cells(std::string_view row) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = row.find('\t', start);
    std::string_view cell = row.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
    out.emplace_back(cell);
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

template <class T>
T number(const std::string& cell) {
  T value{};
  const auto [at, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // from_chars stops at the first character it can't use, so the end is compared too: "12x" stops
  // after 12 and is refused. A value outside T's range is an error as well, such as 300 for a
  // std::uint8_t.
  if (error != std::errc() || at != cell.data() + cell.size() || cell.empty()) throw std::invalid_argument("not a number: " + cell);
  return value;
}

// Fixed-size little-endian values and the wider variable-length integers of a binary row.
std::uint64_t littleEndian(platform::BinaryRowReader& row, int bytes) {
  std::uint64_t value = 0;
  // Each byte is widened before the shift, since a shift by 32 or more would overrun an int. Bytes
  // 34 12 (hex) give 0x1234.
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(row.readByte()) << (8 * i);
  return value;
}

// Seven bits per byte, lowest group first; a set top bit says that another byte follows. AC 02
// (hex) gives 0x2C + (2 << 7) = 300. The tenth byte lands at shift 63, and a number that still
// goes on after it throws.
std::uint64_t read7Bit64(platform::BinaryRowReader& row) {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 70; shift += 7) {
    const std::uint8_t byte = row.readByte();
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  throw std::runtime_error("a 64-bit number runs over ten bytes");
}

// One UTF-8 encoded character (in the 16-bit range of the column).
char16_t readUtf8Char(platform::BinaryRowReader& row) {
  const std::uint8_t lead = row.readByte();
  int more = 0;
  std::uint32_t code = lead;
  if (lead >= 0xF0) {
    more = 3;
    code = lead & 0x07;
  } else if (lead >= 0xE0) {
    more = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xC0) {
    more = 1;
    code = lead & 0x1F;
  } else if (lead >= 0x80) {
    throw std::runtime_error("a character starts inside a UTF-8 sequence");
  }
  for (int i = 0; i < more; ++i) {
    const std::uint8_t next = row.readByte();
    if ((next & 0xC0) != 0x80) throw std::runtime_error("a UTF-8 sequence is cut");
    // Each following byte adds six bits: E4 BD A0 (hex) starts as 4, becomes 0x13D and ends as
    // 0x4F60.
    code = (code << 6) | (next & 0x3F);
  }
  if (code > 0xFFFF) throw std::runtime_error("the character lies outside the 16-bit range");
  return static_cast<char16_t>(code);
}

// A 128-bit decimal: 96-bit magnitude (low, middle, high words), then the flags word with the
// scale in bits 16-23 and the sign in bit 31.
double readDecimal(platform::BinaryRowReader& row) {
  const auto low = static_cast<std::uint32_t>(littleEndian(row, 4));
  const auto middle = static_cast<std::uint32_t>(littleEndian(row, 4));
  const auto high = static_cast<std::uint32_t>(littleEndian(row, 4));
  const auto flags = static_cast<std::uint32_t>(littleEndian(row, 4));
  const int scale = static_cast<int>((flags >> 16) & 0xFF);
  if (scale > 28) throw std::runtime_error("a decimal's scale is above 28");
  double value = (static_cast<double>(high) * 4294967296.0 + static_cast<double>(middle)) * 4294967296.0 + static_cast<double>(low);
  // The scale counts decimal places: a magnitude of 125 with scale 1 gives 12.5. The result is a
  // double, so digits beyond its precision are rounded.
  for (int i = 0; i < scale; ++i) value /= 10.0;
  return (flags & 0x80000000U) != 0 ? -value : value;
}

}  // namespace

std::string DRTest::TicksToText(std::int64_t ticks) {
  QV_HOOK(ticks);
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  const std::int64_t sinceEpoch = ticks - kUnixEpochTicks;
  // Division truncates toward zero, so a negative remainder takes off one second to round down.
  // One tick before 1970 gives second -1, then day -1 with 86399 seconds left, hence
  // 1969-12-31T23:59:59.
  const std::int64_t seconds = sinceEpoch / kTicksPerSecond - (sinceEpoch % kTicksPerSecond < 0 ? 1 : 0);
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Civil date from days since 1970-01-01.
  days += 719468;
  // Days now count from 0000-03-01; years that start in March have their leap day last. An era is
  // 400 years of 146097 days. 1970-01-01 is day 719468: era 4, day 135080 in it, year 369, day 306
  // of that year.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months count from March as 0. Day 306 gives mp 10, so day 1 of month 1; January and February
  // belong to the next calendar year, hence 369 + 1600 + 1 = 1970.
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[96];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld", static_cast<long long>(year), static_cast<long long>(month),
                static_cast<long long>(day), static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60));
  return text;
}

bool DRTest::ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings) {
  QV_HOOK(this, bytes, strings);
  platform::BinaryRowReader row(bytes, strings);
  try {
    // Each read moves the reader on, so the assignments must stay in column order; a swapped or
    // skipped field would shift what is read after it.
    m_Id = row.read7BitEncodedInt();
    BoolValue = row.readBool();
    ByteValue = row.readByte();
    CharValue = readUtf8Char(row);
    Color32Value = BinaryReaderExtension::ReadColor32(row);
    ColorValue = BinaryReaderExtension::ReadColor(row);
    DateTimeValue = TicksToText(BinaryReaderExtension::ReadDateTime(row));
    DecimalValue = readDecimal(row);
    DoubleValue = std::bit_cast<double>(littleEndian(row, 8));
    FloatValue = row.readFloat();
    IntValue = row.read7BitEncodedInt();
    LongValue = static_cast<std::int64_t>(read7Bit64(row));
    QuaternionValue = BinaryReaderExtension::ReadQuaternion(row);
    RectValue = BinaryReaderExtension::ReadRect(row);
    SByteValue = static_cast<std::int8_t>(row.readByte());
    ShortValue = static_cast<std::int16_t>(littleEndian(row, 2));
    StringValue = row.readString();
    UIntValue = static_cast<std::uint32_t>(row.read7BitEncodedInt());
    ULongValue = read7Bit64(row);
    UShortValue = static_cast<std::uint16_t>(littleEndian(row, 2));
    Vector2Value = BinaryReaderExtension::ReadVector2(row);
    Vector3Value = BinaryReaderExtension::ReadVector3(row);
    Vector4Value = BinaryReaderExtension::ReadVector4(row);
  } catch (const std::exception& e) {
    platform::log::warning(std::string("A test row does not read: ") + e.what());
    return false;
  }
  return true;
}

// The any_cast matches the exact stored type, so a const char* is not taken for a std::string and
// ends in the warning.
bool DRTest::ParseRowData(const platform::UserData& dataRowRaw, const std::vector<std::string>& strings) {
  QV_HOOK(this, dataRowRaw, strings);
  if (const auto* text = std::any_cast<std::string>(&dataRowRaw)) return ParseDataRow(*text, {});
  if (const auto* view = std::any_cast<std::string_view>(&dataRowRaw)) return ParseDataRow(*view, {});
  if (const auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&dataRowRaw)) return ParseBinaryRow(*bytes, strings);
  int status = 0;
  const char* raw = dataRowRaw.has_value() ? dataRowRaw.type().name() : "none";
  // The demangled name is allocated with malloc, so it is copied into typeName before being freed;
  // free accepts null.
  char* readable = dataRowRaw.has_value() ? abi::__cxa_demangle(raw, nullptr, nullptr, &status) : nullptr;
  const std::string typeName = readable != nullptr && status == 0 ? readable : raw;
  std::free(readable);
  std::string message = "Can not parse data row which type '{0}' is invalid.";
  message.replace(message.find("{0}"), 3, typeName);
  platform::log::warning(message);
  return false;
}

bool DRTest::ParseDataRow(std::string_view dataRowString, const platform::UserData&) {
  QV_HOOK(this, dataRowString);
  const std::vector<std::string> c = cells(dataRowString);
  // The highest index used is 25, hence 26 cells; further ones are ignored. A short row is refused
  // here without a warning.
  if (c.size() < 26) return false;
  try {
    m_Id = number<int>(c[1]);
    if (!DataRowCells::ParseBool(c[3], BoolValue)) return false;
    ByteValue = number<std::uint8_t>(c[4]);
    CharValue = c[5].empty() ? u'\0' : static_cast<char16_t>(static_cast<unsigned char>(c[5][0]));
    Color32Value = DataTableExtension::ParseColor32(c[6]);
    ColorValue = DataTableExtension::ParseColor(c[7]);
    DateTimeValue = c[9];
    DecimalValue = number<double>(c[10]);
    DoubleValue = number<double>(c[11]);
    FloatValue = number<float>(c[12]);
    IntValue = number<int>(c[13]);
    LongValue = number<std::int64_t>(c[14]);
    QuaternionValue = DataTableExtension::ParseQuaternion(c[15]);
    RectValue = DataTableExtension::ParseRect(c[16]);
    SByteValue = number<std::int8_t>(c[17]);
    ShortValue = number<std::int16_t>(c[18]);
    StringValue = c[19];
    UIntValue = number<std::uint32_t>(c[20]);
    ULongValue = number<std::uint64_t>(c[21]);
    UShortValue = number<std::uint16_t>(c[22]);
    Vector2Value = DataTableExtension::ParseVector2(c[23]);
    Vector3Value = DataTableExtension::ParseVector3(c[24]);
    Vector4Value = DataTableExtension::ParseVector4(c[25]);
  } catch (const std::exception& e) {
    platform::log::warning(std::string("A test row does not read: ") + e.what());
    return false;
  }
  return true;
}

}  // namespace Quorvel
