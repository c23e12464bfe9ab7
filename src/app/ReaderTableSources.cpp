/*
 * Turns the loaded data tables into maps keyed by row id, and finds the asset name of a scene. The
 * three item readers work alike: LoadedTable finds the table, null is passed on when there is
 * none, and otherwise a new map is filled and returned as shared read-only data. No map is cached
 * here, so each successful call copies the table again.
 */
#include "app/ReaderTableSources.h"

#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"

#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {

// A missing component and a missing table both come back as null, so callers need one test.
template <class Row>
const platform::DataTable<Row>* LoadedTable() {
  QV_HOOK();
  platform::DataTableComponent* tables = GameEntry::DataTable();
  return tables != nullptr ? tables->getDataTable<Row>() : nullptr;
}

}  // namespace

std::shared_ptr<const GoodsItemTable> ReaderTableSources::GoodsItemsFromTable() {
  QV_HOOK();
  const platform::DataTable<DRGoodsItemData>* table = LoadedTable<DRGoodsItemData>();
  // Null means not loaded; a loaded table without rows gives an empty map instead.
  if (table == nullptr) return nullptr;
  auto rows = std::make_shared<GoodsItemTable>();
  // The row is filled by position, so this order must follow the fields of GoodsItemRow.
  for (const DRGoodsItemData* row : table->getAllDataRows())
    (*rows)[row->Id()] = GoodsItemRow{row->Id(), row->Name, row->Description, row->NormalName, row->GrayName,
                                      row->RewardName, row->BubbleName, row->BagName,
                                      row->ReadTreasureRewardNormalName, row->ReadTreasureRewardVipName};
  return rows;
}

std::shared_ptr<const CoinItemTable> ReaderTableSources::CoinItemsFromTable() {
  QV_HOOK();
  const platform::DataTable<DRCoinItemData>* table = LoadedTable<DRCoinItemData>();
  if (table == nullptr) return nullptr;
  auto rows = std::make_shared<CoinItemTable>();
  // Also by position, but not in the goods order: three large names come before BubbleName, and
  // there is no BagName.
  for (const DRCoinItemData* row : table->getAllDataRows())
    (*rows)[row->Id()] = CoinItemRow{row->Id(),
                                     row->Name,
                                     row->Description,
                                     row->NormalName,
                                     row->GrayName,
                                     row->RewardName,
                                     row->NormalLargeName,
                                     row->GrayLargeName,
                                     row->RewardLargeName,
                                     row->BubbleName,
                                     row->ReadTreasureRewardNormalName,
                                     row->ReadTreasureRewardVipName};
  return rows;
}

std::shared_ptr<const BagItemTable> ReaderTableSources::BagItemsFromTable() {
  QV_HOOK();
  const platform::DataTable<DRBagItem>* table = LoadedTable<DRBagItem>();
  if (table == nullptr) return nullptr;
  auto rows = std::make_shared<BagItemTable>();
  for (const DRBagItem* row : table->getAllDataRows()) (*rows)[row->Id()] = BagItemRow{row->Id(), row->Type, row->ValidTime};
  return rows;
}

std::optional<std::string> ReaderTableSources::SceneAssetNameFromTable(int sceneId) {
  QV_HOOK(sceneId);
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRScene>* table = tables != nullptr ? tables->getDataTable<DRScene>() : nullptr;
  // Only this case is logged; an unknown scene id or an empty asset name returns nothing silently.
  if (table == nullptr) {
    platform::log::warning("The scene data table is not loaded.");
    return std::nullopt;
  }
  const DRScene* row = table->getDataRow(sceneId);
  if (row == nullptr || row->AssetName.empty()) return std::nullopt;
  return row->AssetName;
}

}  // namespace Quorvel
