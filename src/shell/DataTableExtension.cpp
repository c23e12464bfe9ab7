/*
 * Starts table loads from a table name and reads composite values out of text cells and binary
 * rows. Both public load calls work out an asset name and meet in Load, which splits the table
 * name, looks its row class up in a fixed map and calls the loader stored there. The text parsers
 * share parseNumbers, which throws on bad input, and differ in how many numbers they ask for and
 * where they put them. The binary readers take their fields straight from the row, so their
 * statement order is the data layout.
 */
#include "shell/DataTableExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/AssetUtility.h"
#include "shell/CompositeFormat.h"
#include "shell/ConfigDataRows.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace Quorvel {

namespace {

using TableLoader = std::function<void(platform::DataTableComponent&, const std::string& fullName,
                                       const std::string& name, const std::string& assetName,
                                       const platform::UserData& userData)>;

// Turns a row class known at compile time into a value the map can hold: each T gets its own
// lambda, which captures nothing, and all of them share one signature. This is how a class name
// held in a string ends up choosing a template argument.
template <class T>
TableLoader loaderOf() {
  return [](platform::DataTableComponent& tables, const std::string& fullName, const std::string& name,
            const std::string& assetName, const platform::UserData& userData) {
    tables.loadDataTable<T>(fullName, name, assetName, 100, userData);
  };
}

// The row classes by their full names.
const std::map<std::string, TableLoader, std::less<>>& rowTypes() {
  // Built once, on the first call, and shared afterwards. A row class can be loaded by name only
  // if it has an entry here, and the compiler does not check that the key text matches the class
  // beside it, so change both together. std::less<> lets find take a string_view without building
  // a string.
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

// Reads exactly the needed count of numbers from the front of a comma list, or throws
// std::invalid_argument, so callers may index the result up to needed - 1 without a check. The
// argument what only names the kind in the error text.
std::vector<float> parseNumbers(std::string_view value, std::size_t needed, std::string_view what) {
  std::vector<float> out;
  std::size_t start = 0;
  while (out.size() < needed) {
    // A start past the end means the last piece is already used. With "1,2" and three needed, the
    // second piece sets start to 4, beyond the size of 3, and this throws. A start equal to the
    // size is still a piece, an empty one: "1," fails below as not a number instead.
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
    // One past the size marks the list as used up; the size itself would look like an empty piece
    // after a trailing comma.
    start = comma == std::string_view::npos ? value.size() + 1 : comma + 1;
  }
  return out;
}

}  // namespace

// ---- DataTableExtension ----

bool DataTableExtension::HasDataRowType(std::string_view className) {
  // The match is exact and needs the prefix: "Quorvel.DRTask" is found, "Task" and "DRTask" are
  // not.
  QV_HOOK(className);
  return rowTypes().find(className) != rowTypes().end();
}

bool DataTableExtension::LoadDataTable(platform::DataTableComponent* dataTableComponent,
                                       const std::string& dataTableName, bool fromBytes,
                                       const platform::UserData& userData) {
  QV_HOOK(dataTableComponent, dataTableName, fromBytes, userData);
  // The asset name is built before Load checks the table name, so AssetUtility is also called for
  // names that are then refused.
  return Load(dataTableComponent, dataTableName, AssetUtility::GetDataTableAsset(dataTableName, fromBytes), userData);
}

bool DataTableExtension::LoadMultiLanguageDataTable(platform::DataTableComponent* dataTableComponent,
                                                    const std::string& dataTableName, const std::string& languageKey,
                                                    bool fromBytes, const platform::UserData& userData) {
  QV_HOOK(dataTableComponent, dataTableName, languageKey, fromBytes, userData);
  return Load(dataTableComponent, dataTableName,
              AssetUtility::GetMultiLanguageDataTableAsset(dataTableName, languageKey, fromBytes), userData);
}

// The common end of both load calls. The name is checked before the component, so a bad name is
// reported as such even when the component is null. True means the load was handed to the
// component, not that the table is ready.
bool DataTableExtension::Load(platform::DataTableComponent* dataTableComponent, const std::string& dataTableName,
                              const std::string& assetName, const platform::UserData& userData) {
  QV_HOOK(dataTableComponent, dataTableName, assetName, userData);
  if (dataTableName.empty()) {
    platform::log::warning("Data table name is invalid.");
    return false;
  }
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Splits at each '_' and keeps empty pieces: "Task_A" gives "Task" and "A", "Task_" gives "Task"
  // and an empty piece, and "Task_A_B" gives three and is refused below. There is at least one
  // piece, so pieces[0] is valid.
  while (true) {
    const std::size_t underscore = dataTableName.find('_', start);
    pieces.push_back(dataTableName.substr(start, underscore == std::string::npos ? std::string::npos : underscore - start));
    if (underscore == std::string::npos) break;
    start = underscore + 1;
  }
  if (pieces.size() > 2) {
    platform::log::warning("Data table name is invalid.");
    return false;
  }
  // A name such as "_A" has an empty first piece and leaves the bare prefix, which is no key in
  // the map, so it ends in the warning below.
  const std::string className = "Quorvel.DR" + pieces[0];
  const auto type = rowTypes().find(className);
  if (type == rowTypes().end()) {
    platform::log::warning(CompositeFormat::Text("Can not get data row type with class name '{0}'.", {className}));
    return false;
  }
  if (dataTableComponent == nullptr) {
    platform::log::error("Data table '" + dataTableName + "' can not be loaded: there is no data-table component.");
    return false;
  }
  // The first text passed is the whole table name, not the class name; the second is the part
  // after '_', or empty when there is none.
  type->second(*dataTableComponent, dataTableName, pieces.size() > 1 ? pieces[1] : std::string(), assetName, userData);
  return true;
}

DataTableExtension::Color32 DataTableExtension::ParseColor32(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 4, "Color32");
  Color32 out;
  std::uint8_t* parts[] = {&out.r, &out.g, &out.b, &out.a};
  for (std::size_t i = 0; i < 4; ++i) {
    // Tested before the cast, because converting a float outside the target's range is undefined.
    // "255,128,0,255" passes; 256, -1 and 1.5 throw.
    if (n[i] < 0.0F || n[i] > 255.0F || n[i] != std::floor(n[i])) {
      throw std::invalid_argument("Color32: '" + std::string(value) + "' needs integers 0 to 255");
    }
    *parts[i] = static_cast<std::uint8_t>(n[i]);
  }
  return out;
}

DataTableExtension::Color DataTableExtension::ParseColor(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 4, "Color");
  // Filled by position as r, g, b, a. Unlike ParseColor32, no range is enforced, so 2.5 is kept as
  // it is.
  return {n[0], n[1], n[2], n[3]};
}

DataTableExtension::Quaternion DataTableExtension::ParseQuaternion(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 4, "Quaternion");
  return {n[0], n[1], n[2], n[3]};
}

DataTableExtension::Rect DataTableExtension::ParseRect(std::string_view value) {
  QV_HOOK(value);
  const std::vector<float> n = parseNumbers(value, 4, "Rect");
  // The last two numbers are a size, not a corner: "10,20,300,40" is 300 wide and 40 high.
  return {n[0], n[1], n[2], n[3]};
}

DataTableExtension::Vector2 DataTableExtension::ParseVector2(std::string_view value) {
  QV_HOOK(value);
  // Reading stops after two numbers, so "1,2,x" gives {1, 2} and the third piece is not even
  // checked.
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

// Takes four single bytes, where ReadColor takes four floats. Using one for the other's column
// would shift every field read after it.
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

// Hands on the stored 64-bit value unchanged, with no conversion to a calendar date or time zone.
std::int64_t BinaryReaderExtension::ReadDateTime(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  return row.readInt64();
}

// Each read moves the row forward, so these statements must stay in the order x, y, z, w.
DataTableExtension::Quaternion BinaryReaderExtension::ReadQuaternion(platform::BinaryRowReader& row) {
  QV_HOOK(row);
  DataTableExtension::Quaternion q;
  q.x = row.readFloat();
  q.y = row.readFloat();
  q.z = row.readFloat();
  q.w = row.readFloat();
  return q;
}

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
