#include "debug/DRTest.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace Quorvel {

namespace {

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
  if (error != std::errc() || at != cell.data() + cell.size() || cell.empty()) throw std::invalid_argument("not a number: " + cell);
  return value;
}

}  // namespace

bool DRTest::ParseDataRow(std::string_view dataRowString, const platform::UserData&) {
  QV_HOOK(this, dataRowString);
  const std::vector<std::string> c = cells(dataRowString);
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
