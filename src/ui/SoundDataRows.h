// Rows of the packaged "Music", "Sound" and "UISound" data tables.
//
// Text form of each row (tab-separated, the first cell empty as in every packaged table):
//   Music:   Id, Remark, AssetName
//   Sound:   Id, Remark, AssetName, Priority, Loop, Volume, SpatialBlend, MaxDistance
//   UISound: Id, Remark, AssetName, Priority, Volume
#pragma once

#include "platform/framework/DataTable.h"

#include <string>
#include <string_view>

namespace Quorvel {

class DRMusic : public platform::DataRowBase {
 public:
  int Id() const override;
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;

  std::string AssetName;

 private:
  int m_Id = 0;
};

class DRSound : public platform::DataRowBase {
 public:
  int Id() const override;
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;

  std::string AssetName;
  int Priority = 0;
  bool Loop = false;
  float Volume = 0.0F;
  float SpatialBlend = 0.0F;
  float MaxDistance = 0.0F;

 private:
  int m_Id = 0;
};

class DRUISound : public platform::DataRowBase {
 public:
  int Id() const override;
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;

  std::string AssetName;
  int Priority = 0;
  float Volume = 0.0F;

 private:
  int m_Id = 0;
};

}  // namespace Quorvel
