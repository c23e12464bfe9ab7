// The player's bag: the time-limited props the server keeps for the player (day-pass cards,
// re-sign cards, paid-choice cards, wheel cards). It fetches the list, answers questions about
// it, uses a prop through the server and mirrors local changes until the next server list.
//
// Every refresh and every use keeps its own callback, so each caller hears about its own
// request. Local placeholder dates are ISO 8601 texts with an offset, the form the expiry test
// reads.
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"

#include "proto/MessageContract.h"
#include "prop.pb.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace Quorvel {

// One entry of the bag.
class BagShowItemData {
 public:
  BagShowItemData(int index, Proto::PackageProp prop);
  void UseProp();

  int Index;
  Proto::PackageProp PropData;
  bool IsUsed = false;
};

// What the bag reads of a row of the bag item table (DRBagItem): the goods id, the goods type it grants and its validity in hours.
struct BagItemRow {
  int Id = 0;
  int Type = 0;
  int ValidTime = 0;
};
using BagItemTable = std::map<int, BagItemRow>;

class DRBagItemLocalization;

class BagComponent : public platform::Component {
 public:
  using RefreshCallback = std::function<void(bool)>;
  using UseCallback = std::function<void()>;
  using BagItemTableSource = std::function<std::shared_ptr<const BagItemTable>()>;

  BagComponent();

  // Where the bag item table is taken from (the framework's data tables); taken once, on the
  // first refresh or the first lookup.
  void SetBagItemTableSource(BagItemTableSource source);

  void init() override;

  // Fetches the list from the server; the callback (may be none) hears whether it succeeded.
  void InitBagList(RefreshCallback callback, bool showLoading);
  // The answer of one refresh, with the callback of that refresh.
  void OnBagListAnswer(bool success, const Proto::SCPackageProps* reply, const RefreshCallback& callback);

  const std::vector<BagShowItemData>& BagShowItems() const;
  bool InitSuccess() const;
  bool IsCardChange() const;
  // The bag item localization table as the data tables had it at the first refresh (none while
  // no such table is loaded); the bag reads none of its rows.
  const platform::DataTable<DRBagItemLocalization>* BagItemsLocalization() const { return bagItemsLocalization; }

  int GetGoodsNumByTypeId(int type) const;
  std::vector<BagShowItemData> GetAllDayPassProps() const;
  bool GoodsTypeEnable(int type) const;
  bool ItemTimeEnable(std::string_view date) const;
  int GetDayPassId(int type, int bookId) const;
  bool ReduceBagItem(int propId);
  bool ReduceBagItemByGoodsType(int type);
  // Uses a prop through the server; on success removes it locally and calls the completion.
  void UseBagItem(int propId, UseCallback completion);
  void OnUseBagItemAnswer(bool success, const Proto::SCConsumeProp* reply, int propId, const UseCallback& completion);
  // Adds count placeholders of a bag item table row, then refreshes. The count comes from server
  // answers: at most MaxPlaceholders are added at once (the refresh brings the bag as the server
  // holds it), and none for a count below 1.
  static constexpr int MaxPlaceholders = 100;
  void AddBagItemByPropId(int propId, int count);
  int GetGoodsTypeIdByPropId(int propId);
  int GetItemGoodType(int propId);
  int GetItemValidTime(int propId);

 private:
  const BagItemRow* FindBagItem(int propId);
  void InitShowBagItems(const Proto::SCPackageProps& reply);

  std::vector<BagShowItemData> bagShowItems;
  std::shared_ptr<const BagItemTable> bagItemsConfig;
  const platform::DataTable<DRBagItemLocalization>* bagItemsLocalization = nullptr;
  bool m_LocalizationTaken = false;
  BagItemTableSource m_TableSource;
  bool initSuccess = false;
  bool isCardChange = false;
};

}  // namespace Quorvel
