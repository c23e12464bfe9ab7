/*
 * Converts the text cells of a configuration row into typed fields. A row's ParseDataRow splits
 * the string, checks that there are enough cells, then reads them by fixed position through the
 * strict cell parsers, so one malformed cell makes the whole row fail. Cells 0 and 2 are not read.
 */
#include "ui/UIDataRows.h"

#include "platform/patch/PatchHook.h"

#include <charconv>

namespace Quorvel {

bool DataRowCells::ParseInt(std::string_view cell, int& out) {
  QV_HOOK(cell, out);
  int value = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // The whole cell must be a number: "12" passes, while "12a", " 12", "+12", an empty cell or a
  // value too large for int fail and leave out untouched.
  if (ec != std::errc() || end != cell.data() + cell.size() || cell.empty()) return false;
  out = value;
  return true;
}

bool DataRowCells::ParseFloat(std::string_view cell, float& out) {
  QV_HOOK(cell, out);
  float value = 0.0F;
  // from_chars ignores the locale, so the decimal separator is a point on every system.
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (ec != std::errc() || end != cell.data() + cell.size() || cell.empty()) return false;
  out = value;
  return true;
}

bool DataRowCells::ParseBool(std::string_view cell, bool& out) {
  QV_HOOK(cell, out);
  // Folds only the first argument and only ASCII letters, so the second must be given in lower
  // case.
  auto equalsNoCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
      if (x != b[i]) return false;
    }
    return true;
  };
  if (equalsNoCase(cell, "true")) {
    out = true;
    return true;
  }
  if (equalsNoCase(cell, "false")) {
    out = false;
    return true;
  }
  return false;
}

int DRUIForm::Id() const {
  QV_HOOK(this);
  return m_Id;
}

bool DRUIForm::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  const auto cells = platform::splitDataRow(dataRowString);
  // The highest index read below is 6, hence seven cells; extra cells are ignored.
  if (cells.size() < 7) return false;
  if (!DataRowCells::ParseInt(cells[1], m_Id)) return false;
  AssetName = std::string(cells[3]);
  UIGroupName = std::string(cells[4]);
  return DataRowCells::ParseBool(cells[5], AllowMultiInstance) && DataRowCells::ParseBool(cells[6], PauseCoveredUIForm);
}

int DRUIItem::Id() const {
  QV_HOOK(this);
  return m_Id;
}

bool DRUIItem::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  const auto cells = platform::splitDataRow(dataRowString);
  if (cells.size() < 9) return false;
  // The comma expressions assign a string and yield true, which keeps the cells in order within
  // one chain. The chain stops at the first bad cell, with the fields before it already set.
  return DataRowCells::ParseInt(cells[1], m_Id) && (Name = std::string(cells[3]), true) &&
         (AssetPath = std::string(cells[4]), true) && DataRowCells::ParseFloat(cells[5], AutoReleaseInterval) &&
         DataRowCells::ParseInt(cells[6], Capacity) && DataRowCells::ParseFloat(cells[7], ExpireTime) &&
         DataRowCells::ParseInt(cells[8], Priority);
}

}  // namespace Quorvel
