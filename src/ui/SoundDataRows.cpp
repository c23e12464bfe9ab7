/*
 * Reads text rows of the music, sound and interface sound tables into typed fields and refuses a
 * row that is too short or malformed. The size check runs before a cell is touched, since the
 * cells are indexed directly.
 */
#include "ui/SoundDataRows.h"

#include "platform/patch/PatchHook.h"
#include "ui/UIDataRows.h"

namespace Quorvel {

int DRMusic::Id() const {
  QV_HOOK(this);
  return m_Id;
}

bool DRMusic::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  const auto cells = platform::splitDataRow(dataRowString);
  // Four cells are the least that works, because the highest index read is 3. The id is parsed
  // first, so a row with a bad id leaves AssetName as it was.
  if (cells.size() < 4 || !DataRowCells::ParseInt(cells[1], m_Id)) return false;
  AssetName = std::string(cells[3]);
  return true;
}

int DRSound::Id() const {
  QV_HOOK(this);
  return m_Id;
}

bool DRSound::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  const auto cells = platform::splitDataRow(dataRowString);
  if (cells.size() < 9 || !DataRowCells::ParseInt(cells[1], m_Id)) return false;
  AssetName = std::string(cells[3]);
  // The chain stops at the first cell that fails, so a refused row may already hold its new id,
  // name and earlier fields.
  return DataRowCells::ParseInt(cells[4], Priority) && DataRowCells::ParseBool(cells[5], Loop) &&
         DataRowCells::ParseFloat(cells[6], Volume) && DataRowCells::ParseFloat(cells[7], SpatialBlend) &&
         DataRowCells::ParseFloat(cells[8], MaxDistance);
}

int DRUISound::Id() const {
  QV_HOOK(this);
  return m_Id;
}

bool DRUISound::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  const auto cells = platform::splitDataRow(dataRowString);
  if (cells.size() < 6 || !DataRowCells::ParseInt(cells[1], m_Id)) return false;
  AssetName = std::string(cells[3]);
  return DataRowCells::ParseInt(cells[4], Priority) && DataRowCells::ParseFloat(cells[5], Volume);
}

}  // namespace Quorvel
