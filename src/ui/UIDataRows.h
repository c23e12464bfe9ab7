// Rows of the packaged "UIForm" and "UIItem" data tables.
//
// Text form of each row (tab-separated, the first cell empty as in every packaged table):
//   UIForm: Id, Remark, AssetName, UIGroupName, AllowMultiInstance, PauseCoveredUIForm
//   UIItem: Id, Remark, Name, AssetPath, AutoReleaseInterval, Capacity, ExpireTime, Priority
// Booleans are "True" or "False" (any case); numbers are decimal.
#pragma once

#include "platform/framework/DataTable.h"

#include <string>
#include <string_view>

namespace Quorvel {

class DRUIForm : public platform::DataRowBase {
 public:
  int Id() const override;
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;

  std::string AssetName;
  std::string UIGroupName;
  bool AllowMultiInstance = false;
  bool PauseCoveredUIForm = false;

 private:
  int m_Id = 0;
};

class DRUIItem : public platform::DataRowBase {
 public:
  int Id() const override;
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;

  std::string Name;
  std::string AssetPath;
  float AutoReleaseInterval = 0.0F;
  int Capacity = 0;
  float ExpireTime = 0.0F;
  int Priority = 0;

 private:
  int m_Id = 0;
};

// Cell readers shared by the application's row classes: false for a malformed cell.
class DataRowCells {
 public:
  static bool ParseInt(std::string_view cell, int& out);
  static bool ParseFloat(std::string_view cell, float& out);
  static bool ParseBool(std::string_view cell, bool& out);
};

}  // namespace Quorvel
