// The packaged data tables as the pieces of other folders read them: the goods, coin and bag item
// tables of the goods helpers and the bag, and the asset name of a scene id for scene changes.
// Each reads the session's data table component; none answers anything before the preload has
// loaded the table (the caller asks again on its next use).
//
//   GoodsExtension::SetDataTableSources(ReaderTableSources::GoodsItemsFromTable,
//                                       ReaderTableSources::CoinItemsFromTable);
#pragma once

#include "player/BagComponent.h"
#include "ui/GoodsExtension.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class ReaderTableSources {
 public:
  static std::shared_ptr<const GoodsItemTable> GoodsItemsFromTable();
  static std::shared_ptr<const CoinItemTable> CoinItemsFromTable();
  static std::shared_ptr<const BagItemTable> BagItemsFromTable();
  // Logged when the scene table is not loaded; none as well for a scene without a row or asset.
  static std::optional<std::string> SceneAssetNameFromTable(int sceneId);
};

}  // namespace Quorvel
