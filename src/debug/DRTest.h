// A data-table row with one column of every value type the table readers support (a test row
// for the readers; no table of it ships).
//
//   platform::DataTable<DRTest>* table = store.createDataTable<DRTest>("Test", "Test", text);
#pragma once

#include "shell/DataTableExtension.h"

#include "platform/framework/DataTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Quorvel {

class DRTest : public platform::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  // A tab-separated line: cell 0 ignored, 1 the id, 2 a remark, 3-7 Bool, Byte, Char, Color32,
  // Color, 8 ignored, 9-25 DateTime .. Vector4. False (the row refused) when a cell does not read.
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  // The binary form: the values in column order from the id on, without gaps; Id, IntValue,
  // UIntValue, LongValue and ULongValue 7-bit encoded, StringValue an index into the table's
  // strings, CharValue one UTF-8 character, the composites and the date by the binary readers,
  // the rest fixed-size little-endian. False (the row refused) when the bytes do not read.
  bool ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings);
  // Row data of any kind: a text row (std::string or std::string_view) or a binary row
  // (std::vector<std::uint8_t>, read with the given strings); any other kind is refused with a
  // warning that names its type.
  bool ParseRowData(const platform::UserData& dataRowRaw, const std::vector<std::string>& strings = {});
  // Ticks of 100 ns since 0001-01-01 as "YYYY-MM-DDTHH:MM:SS" (UTC, fractions dropped).
  static std::string TicksToText(std::int64_t ticks);

  int m_Id = 0;
  bool BoolValue = false;
  std::uint8_t ByteValue = 0;
  char16_t CharValue = 0;
  DataTableExtension::Color32 Color32Value;
  DataTableExtension::Color ColorValue;
  std::string DateTimeValue;  // as written in a text row, ISO 8601; from the ticks of a binary row
  double DecimalValue = 0;
  double DoubleValue = 0;
  float FloatValue = 0;
  int IntValue = 0;
  std::int64_t LongValue = 0;
  DataTableExtension::Quaternion QuaternionValue;
  DataTableExtension::Rect RectValue;
  std::int8_t SByteValue = 0;
  std::int16_t ShortValue = 0;
  std::string StringValue;
  std::uint32_t UIntValue = 0;
  std::uint64_t ULongValue = 0;
  std::uint16_t UShortValue = 0;
  DataTableExtension::Vector2 Vector2Value;
  DataTableExtension::Vector3 Vector3Value;
  DataTableExtension::Vector4 Vector4Value;
};

}  // namespace Quorvel
