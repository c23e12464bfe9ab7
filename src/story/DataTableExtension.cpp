/*
 * Starts the loading of packaged data tables and turns the cells of their rows into values.
 * LoadDataTable and LoadMultiLanguageDataTable choose the asset, then Load derives the row class
 * from the table name, finds its loader in rowTypes and hands the work to the data-table
 * component. DataRowCells reads one row, from text or from a binary reader, behind the same calls;
 * its reads share one position, so they must follow the column order. Composite values come from
 * comma-separated text through parseNumbers, or from a binary row through BinaryReaderExtension. A
 * refused load logs and returns false, while a bad cell or composite text throws.
 */
#include "story/DataTableExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/AssetUtility.h"
#include "story/ConfigDataRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

namespace Quorvel {

namespace {

// Strips blanks and tabs only, so a line break inside a cell stays and makes the number parsers
// refuse it. Once a first kept character is found, the search for the last one can't fail.
std::string_view trimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Changes only A to Z and leaves other bytes alone, so the result does not depend on the locale.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

using TableLoader = std::function<void(platform::DataTableComponent&, const std::string& fullName,
                                       const std::string& name, const std::string& assetName,
                                       const platform::UserData& userData)>;

// The component needs the row class as a template argument, while Load knows it only as text at
// run time. Wrapping each instantiation in the same function type lets one map hold them all.
template <class T>
TableLoader loaderOf() {
  return [](platform::DataTableComponent& tables, const std::string& fullName, const std::string& name,
            const std::string& assetName, const platform::UserData& userData) {
    tables.loadDataTable<T>(fullName, name, assetName, 100, userData);
  };
}

// The row classes by their full names.
const std::map<std::string, TableLoader, std::less<>>& rowTypes() {
  // Built on the first call and kept. The transparent std::less<> lets HasDataRowType search with
  // a string_view without building a string. A table can load only if its row class is listed
  // here, under a key that equals the class name Load puts together.
  static const std::map<std::string, TableLoader, std::less<>> types = {
      {"Quorvel.DRUIForm", loaderOf<DRUIForm>()},
      {"Quorvel.DRUISound", loaderOf<DRUISound>()},
      {"Quorvel.DRSound", loaderOf<DRSound>()},
      {"Quorvel.DRMusic", loaderOf<DRMusic>()},
      {"Quorvel.DRScene", loaderOf<DRScene>()},
      {"Quorvel.DRUIItem", loaderOf<DRUIItem>()},
      {"Quorvel.DRLocalizationFont", loaderOf<DRLocalizationFont>()},
      {"Quorvel.DRLocalizationDefaultFont", loaderOf<DRLocalizationDefaultFont>()},
      {"Quorvel.DRBagItem", loaderOf<DRBagItem>()},
      {"Quorvel.DRGoodsItemData", loaderOf<DRGoodsItemData>()},
      {"Quorvel.DRCoinItemData", loaderOf<DRCoinItemData>()},
      {"Quorvel.DRAvatar", loaderOf<DRAvatar>()},
      {"Quorvel.DRCountry", loaderOf<DRCountry>()},
      {"Quorvel.DRFAQ", loaderOf<DRFAQ>()},
      {"Quorvel.DRAppAbout", loaderOf<DRAppAbout>()},
      {"Quorvel.DRAchievementGroup", loaderOf<DRAchievementGroup>()},
      {"Quorvel.DRAchievementTarget", loaderOf<DRAchievementTarget>()},
      {"Quorvel.DRAchievementLevelData", loaderOf<DRAchievementLevelData>()},
      {"Quorvel.DRMood", loaderOf<DRMood>()},
      {"Quorvel.DREntity", loaderOf<DREntity>()},
      {"Quorvel.DRBagItemLocalization", loaderOf<DRBagItemLocalization>()},
      {"Quorvel.DRBagItemData", loaderOf<DRBagItemData>()},
      {"Quorvel.DRBook", loaderOf<DRBook>()},
      {"Quorvel.DRChapter", loaderOf<DRChapter>()},
      {"Quorvel.DRFeedbackProblem", loaderOf<DRFeedbackProblem>()},
      {"Quorvel.DRReminder", loaderOf<DRReminder>()},
      {"Quorvel.DRTask", loaderOf<DRTask>()},
  };
  return types;
}

// Reads the first numbers of a comma-separated text and ignores what follows them: with needed =
// 2, "1,2,3" gives 1 and 2. Callers may therefore index the result up to needed - 1 without a
// check, as too few numbers end in an exception.
std::vector<float> parseNumbers(std::string_view value, std::size_t needed, std::string_view what) {
  std::vector<float> out;
  std::size_t start = 0;
  while (out.size() < needed) {
    // A start equal to the size is still a piece, the empty one after a trailing comma. For two
    // numbers, "1," therefore fails below as not a number, while "1" fails here as too short.
    if (start > value.size()) {
      throw std::invalid_argument(std::string(what) + " needs " + std::to_string(needed) + " numbers: '" +
                                  std::string(value) + "'");
    }
    const std::size_t comma = value.find(',', start);
    const std::string_view piece =
        value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    float number = 0.0F;
    if (!DataRowCells::ParseFloat(piece, number)) {
      throw std::invalid_argument(std::string(what) + ": '" + std::string(piece) + "' is not a number in '" +
                                  std::string(value) + "'");
    }
    out.push_back(number);
    // One past the size marks the text as used up, which a position after a comma can never reach.
    start = comma == std::string_view::npos ? value.size() + 1 : comma + 1;
  }
  return out;
}

}  // namespace

// ---- DataRowCells ----

namespace {
// The cell cutter takes single characters, so the first character of each separator set stands for
// the whole set; the assertion below stops the build if a set ever grows beyond one.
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

// Leaves m_Next at the first data cell. With a remark, the cells "#", "7", "note", "2.5" give the
// Id text "7" and the first read returns 2.5; without one, reading would start at "note". A row
// that ends early stops the loop with m_Cut below m_Next and raises nothing yet.
DataRowCells::DataRowCells(std::string_view dataRowString, Layout layout)
    : m_Row(dataRowString), m_Next(layout == Layout::WithRemark ? 3 : 2) {
  // Cell 0 is never read; cell 1 is the Id; the remark, when the layout has one, is skipped.
  while (m_Cut < m_Next && m_Pos != std::string_view::npos) {
    const std::string_view cell = platform::cutDataCell(m_Row, m_Pos, kSeparator, kTrim);
    if (m_Cut == 1) m_IdCell = cell;
    ++m_Cut;
  }
}

// The Id is consumed here, which leaves the reader at the first data field. Only a pointer to the
// reader is kept, so it must outlive this object, and reading from it elsewhere in between would
// shift the fields.
DataRowCells::DataRowCells(platform::BinaryRowReader& binaryRow)
    : m_Binary(&binaryRow), m_BinaryId(binaryRow.read7BitEncodedInt()) {}

// A text Id is parsed on each call and not in the constructor, so a malformed one throws only when
// it is asked for.
int DataRowCells::Id() const {
  QV_HOOK(this);
  if (m_Binary != nullptr) return m_BinaryId;
  int id = 0;
  // Fewer than two cut cells means that cell 1 was never reached; this tells a missing Id from an
  // empty one, which fails in the parse below.
  if (m_Cut < 2) throw std::runtime_error("the row has no Id cell");
  if (!ParseInt(m_IdCell, id)) throw std::runtime_error("the Id '" + std::string(m_IdCell) + "' is not an integer");
  return id;
}

// A binary row has no cells to count and gives 0. For text, the cells already cut are added to
// those in the rest, which has one more cell than separators: 3 cut and one separator left make 3
// + 1 + 1 = 5.
std::size_t DataRowCells::CellCount() const {
  QV_HOOK(this);
  if (m_Binary != nullptr) return 0;
  if (m_Pos == std::string_view::npos) return m_Cut;
  const std::string_view rest = m_Row.substr(m_Pos);
  return m_Cut + 1 + static_cast<std::size_t>(std::count(rest.begin(), rest.end(), kSeparator));
}

// Uses up one cell or one binary field, so calling it twice reads two columns. Text that is
// neither word throws instead of counting as false.
bool DataRowCells::ReadBool() {
  QV_HOOK(this);
  if (m_Binary != nullptr) return m_Binary->readBool();
  const std::string_view cell = Next("bool");
  bool value = false;
  if (!ParseBool(cell, value)) {
    // Next has already moved past the cell, so m_Next - 1 is the index of the one that failed.
    throw std::runtime_error("cell " + std::to_string(m_Next - 1) + " '" + std::string(cell) +
                             "' is not True or False");
  }
  return value;
}

// Takes the next column like ReadBool; an empty cell is an error here, not 0.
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

// Accepts what the quick parser refuses but is still an integer, such as " +5 ". Failure is
// reported by the result, so the caller decides whether to throw.
bool DataRowCells::ParseInt(std::string_view cell, int& out) {
  QV_HOOK(cell, out);
  if (detail::parsePlainInt(cell, out)) return true;  // the common case, at once
  std::string_view text = trimSpaces(cell);
  // from_chars does not accept a leading plus, so one is removed; a second one is refused on the
  // next line.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the whole text, otherwise "12a" would pass as 12 and "1.5" as 1.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // Parsing into the wider type lets 2147483648 be read first and then refused here, before the
  // cast could change its value.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

// Writes out only on success. The decimal separator is a point whatever the locale, because
// from_chars ignores it.
bool DataRowCells::ParseFloat(std::string_view cell, float& out) {
  QV_HOOK(cell, out);
  std::string_view text = trimSpaces(cell);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  float value = 0.0F;
  // The fixed format takes no exponent: "1e3" stops at the "e" and fails the end check. from_chars
  // does read "inf" and "nan", which is why the result must also be finite.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Ignores case and outer blanks, so " TRUE " is true, but "1", "0" and an empty cell are refused
// and leave out unchanged.
bool DataRowCells::ParseBool(std::string_view cell, bool& out) {
  QV_HOOK(cell, out);
  const std::string_view text = trimSpaces(cell);
  // Only the cell's letters are lowered, so the word to compare with must be given in lower case.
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

// ---- DataTableExtension ----

bool DataTableExtension::HasDataRowType(std::string_view className) {
  // Expects the full name, such as "Quorvel.DRSound"; the table name "Sound" alone is not found.
  QV_HOOK(className);
  return rowTypes().find(className) != rowTypes().end();
}

bool DataTableExtension::LoadDataTable(platform::DataTableComponent* dataTableComponent,
                                       const std::string& dataTableName, bool fromBytes,
                                       const platform::UserData& userData) {
  QV_HOOK(dataTableComponent, dataTableName, fromBytes, userData);
  return Load(dataTableComponent, dataTableName, AssetUtility::GetDataTableAsset(dataTableName, fromBytes), userData);
}

// The language affects only which asset is read. The table is registered under the same name for
// each language.
bool DataTableExtension::LoadMultiLanguageDataTable(platform::DataTableComponent* dataTableComponent,
                                                    const std::string& dataTableName, const std::string& languageKey,
                                                    bool fromBytes, const platform::UserData& userData) {
  QV_HOOK(dataTableComponent, dataTableName, languageKey, fromBytes, userData);
  return Load(dataTableComponent, dataTableName,
              AssetUtility::GetMultiLanguageDataTableAsset(dataTableName, languageKey, fromBytes), userData);
}

// Splits the table name at underscores into a row class and an optional instance name: "Sound"
// gives Quorvel.DRSound with an empty name, "Sound_Extra" the same class with the name "Extra".
// True means the request reached the component, not that rows are available.
bool DataTableExtension::Load(platform::DataTableComponent* dataTableComponent, const std::string& dataTableName,
                              const std::string& assetName, const platform::UserData& userData) {
  QV_HOOK(dataTableComponent, dataTableName, assetName, userData);
  if (dataTableName.empty()) {
    platform::log::warning("Data table name is invalid.");
    return false;
  }
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t underscore = dataTableName.find('_', start);
    pieces.push_back(dataTableName.substr(start, underscore == std::string::npos ? std::string::npos : underscore - start));
    if (underscore == std::string::npos) break;
    start = underscore + 1;
  }
  // The second piece is the instance name, so a third has no meaning: "Sound_A_B" is refused
  // rather than cut short.
  if (pieces.size() > 2) {
    platform::log::warning("Data table name is invalid.");
    return false;
  }
  const std::string className = "Quorvel.DR" + pieces[0];
  const auto type = rowTypes().find(className);
  // Also catches a name that starts with an underscore, since its first piece is empty and leaves
  // just "Quorvel.DR".
  if (type == rowTypes().end()) {
    platform::log::warning("Can not get data row type with class name '" + className + "'.");
    return false;
  }
  if (dataTableComponent == nullptr) {
    platform::log::error("Data table '" + dataTableName + "' can not be loaded: there is no data-table component.");
    return false;
  }
  // The component gets the unsplit name as well as the instance name, so "Sound" and "Sound_Extra"
  // stay distinct.
  type->second(*dataTableComponent, dataTableName, pieces.size() > 1 ? pieces[1] : std::string(), assetName, userData);
  return true;
}

// Components are read as floats, which hold 0 to 255 exactly, and are checked before narrowing.
// "255,128,0,255" passes; 256, -1 and 1.5 throw, where a bare cast would drop the fraction or
// overflow.
DataTableExtension::Color32 DataTableExtension::ParseColor32(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 4, "Color32");
  Color32 out;
  std::uint8_t* parts[] = {&out.r, &out.g, &out.b, &out.a};
  for (std::size_t i = 0; i < 4; ++i) {
    if (n[i] < 0.0F || n[i] > 255.0F || n[i] != std::floor(n[i])) {
      throw std::invalid_argument("Color32: '" + std::string(value) + "' needs integers 0 to 255");
    }
    *parts[i] = static_cast<std::uint8_t>(n[i]);
  }
  return out;
}

// Has no range check, unlike ParseColor32, so components above 1 or below 0 are kept as written.
DataTableExtension::Color DataTableExtension::ParseColor(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 4, "Color");
  return {n[0], n[1], n[2], n[3]};
}

// The four numbers are stored as given, without normalizing them to unit length.
DataTableExtension::Quaternion DataTableExtension::ParseQuaternion(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 4, "Quaternion");
  return {n[0], n[1], n[2], n[3]};
}

// The braces fill the result by position, so reordering the fields of Rect would change the
// meaning of existing text; ReadRect assigns by name.
DataTableExtension::Rect DataTableExtension::ParseRect(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 4, "Rect");
  return {n[0], n[1], n[2], n[3]};
}

DataTableExtension::Vector2 DataTableExtension::ParseVector2(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 2, "Vector2");
  return {n[0], n[1]};
}

DataTableExtension::Vector3 DataTableExtension::ParseVector3(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 3, "Vector3");
  return {n[0], n[1], n[2]};
}

DataTableExtension::Vector4 DataTableExtension::ParseVector4(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 4, "Vector4");
  return {n[0], n[1], n[2], n[3]};
}

// Each read moves the reader on, so the order of these statements is the stored layout: r, g, b,
// a. Swapping two would swap channels without an error. The same holds for the other composite
// readers below.
DataTableExtension::Color32 BinaryReaderExtension::ReadColor32(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  DataTableExtension::Color32 c;
  c.r = row.readByte();
  c.g = row.readByte();
  c.b = row.readByte();
  c.a = row.readByte();
  return c;
}

DataTableExtension::Color BinaryReaderExtension::ReadColor(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  DataTableExtension::Color c;
  c.r = row.readFloat();
  c.g = row.readFloat();
  c.b = row.readFloat();
  c.a = row.readFloat();
  return c;
}

// Passes on the stored 64-bit value without converting it to another unit or epoch.
std::int64_t BinaryReaderExtension::ReadDateTime(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  return row.readInt64();
}

DataTableExtension::Quaternion BinaryReaderExtension::ReadQuaternion(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  DataTableExtension::Quaternion q;
  q.x = row.readFloat();
  q.y = row.readFloat();
  q.z = row.readFloat();
  q.w = row.readFloat();
  return q;
}

// The last two floats are the size, not the opposite corner.
DataTableExtension::Rect BinaryReaderExtension::ReadRect(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  DataTableExtension::Rect r;
  r.x = row.readFloat();
  r.y = row.readFloat();
  r.width = row.readFloat();
  r.height = row.readFloat();
  return r;
}

DataTableExtension::Vector2 BinaryReaderExtension::ReadVector2(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  DataTableExtension::Vector2 v;
  v.x = row.readFloat();
  v.y = row.readFloat();
  return v;
}

DataTableExtension::Vector3 BinaryReaderExtension::ReadVector3(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  DataTableExtension::Vector3 v;
  v.x = row.readFloat();
  v.y = row.readFloat();
  v.z = row.readFloat();
  return v;
}

DataTableExtension::Vector4 BinaryReaderExtension::ReadVector4(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  DataTableExtension::Vector4 v;
  v.x = row.readFloat();
  v.y = row.readFloat();
  v.z = row.readFloat();
  v.w = row.readFloat();
  return v;
}

}  // namespace Quorvel
