/*
 * Holds a local list of bag entries that each good server answer replaces as a whole, and that
 * local uses and placeholders change in between. A refresh clears initSuccess, sends the request
 * and restores the flag only when a good answer has arrived. Expiry is judged by the server clock,
 * not the device's. Lookups of goods types and validity go through FindBagItem, which shares one
 * lazily taken item table with the refresh. isCardChange marks local card changes that no server
 * list has confirmed yet.
 */
#include "player/BagComponent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include "player/PlayerRequests.h"
#include "player/PlayerServices.h"
#include "player/ServerClock.h"
#include "proto/MessageContract.h"
#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"
#include "ui/GoodsExtension.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Quorvel {

namespace {
constexpr std::string_view kNetworkErrorKey = "Dialog.NetworkErrorContent";
constexpr int kDayPassCard = static_cast<int>(GoodsType::DayPassCard);
}  // namespace

BagShowItemData::BagShowItemData(int index, Proto::PackageProp prop) : Index(index), PropData(std::move(prop)) {}

void BagShowItemData::UseProp() {
  QV_HOOK(this);
  IsUsed = true;
}

BagComponent::BagComponent() = default;

void BagComponent::SetBagItemTableSource(BagItemTableSource source) {
  QV_HOOK(this, source);
  m_TableSource = std::move(source);
  // Dropping the table makes the next refresh or lookup take it from the new source; rows found
  // earlier may go with it.
  bagItemsConfig.reset();
}

void BagComponent::init() {
  QV_HOOK(this);
  GoodsExtension::ClearDataTableCache();
}

void BagComponent::InitBagList(RefreshCallback callback, bool showLoading) {
  QV_HOOK(this, callback, showLoading);
  // InitSuccess reads false while the refresh runs, but the old entries stay readable until a good
  // answer replaces them.
  initSuccess = false;
  // The handler holds a plain this, so the component has to outlive the request.
  PlayerRequests::Current().GetBagList(showLoading, [this, callback](bool success, const Proto::SCPackageProps* reply) {
    OnBagListAnswer(success, reply, callback);
  });
  // A source that gives null leaves the table unset, so the next refresh or lookup asks again.
  if (!bagItemsConfig && m_TableSource) bagItemsConfig = m_TableSource();
  // The flag marks the attempt, not its result: a table missing at the first refresh is not looked
  // for again.
  if (!m_LocalizationTaken) {
    m_LocalizationTaken = true;
    if (platform::DataTableComponent* tables = GameEntry::DataTable())
      bagItemsLocalization = tables->getDataTable<DRBagItemLocalization>();
  }
}

void BagComponent::OnBagListAnswer(bool success, const Proto::SCPackageProps* reply, const RefreshCallback& callback) {
  QV_HOOK(this, success, reply, callback);
  // A delivered answer still counts as a failure when its result is not ok; the entries already
  // held are kept.
  if (!success || reply == nullptr || !resultOk(*reply)) {
    initSuccess = false;
    if (callback) callback(false);
    PlayerServices::Current().OpenToast(kNetworkErrorKey);
    return;
  }
  initSuccess = true;
  // The flag is cleared and the list rebuilt before the callback runs, so the caller sees the new
  // bag.
  isCardChange = false;
  InitShowBagItems(*reply);
  if (callback) callback(true);
}

void BagComponent::InitShowBagItems(const Proto::SCPackageProps& reply) {
  QV_HOOK(this, reply);
  // The server's list is the whole bag: an empty list is an empty bag.
  bagShowItems.clear();
  // Index is the position in the answer, from 0. Removing an entry does not renumber the rest:
  // taking 1 out of 0, 1, 2 leaves 0 and 2.
  int index = 0;
  for (const Proto::PackageProp& prop : reply.props()) bagShowItems.emplace_back(index++, prop);
}

const std::vector<BagShowItemData>& BagComponent::BagShowItems() const {
  QV_HOOK(this);
  return bagShowItems;
}

bool BagComponent::InitSuccess() const {
  QV_HOOK(this);
  return initSuccess;
}

bool BagComponent::IsCardChange() const {
  QV_HOOK(this);
  return isCardChange;
}

int BagComponent::GetGoodsNumByTypeId(int type) const {
  QV_HOOK(this, type);
  // Expired entries are counted too; GoodsTypeEnable is the question that looks at dates.
  return static_cast<int>(std::count_if(bagShowItems.begin(), bagShowItems.end(),
                                        [type](const BagShowItemData& i) { return i.PropData.prop_type() == type; }));
}

std::vector<BagShowItemData> BagComponent::GetAllDayPassProps() const {
  QV_HOOK(this);
  std::vector<BagShowItemData> passes;
  // The result holds copies in bag order, expired passes included, so later bag changes do not
  // reach it.
  for (const BagShowItemData& item : bagShowItems) {
    if (item.PropData.prop_type() == kDayPassCard) passes.push_back(item);
  }
  return passes;
}

bool BagComponent::ItemTimeEnable(std::string_view date) const {
  QV_HOOK(this, date);
  const auto expiry = ParseDateTime(date);
  if (!expiry) {
    // An empty date is refused silently; only text that fails to parse is logged.
    if (!date.empty()) platform::log::warning("A bag item's expiry \"" + std::string(date) + "\" is not a date.");
    return false;
  }
  // The comparison is strict: an item whose expiry equals the current server time is already
  // expired.
  return *expiry > ServerClock::GetServerTime();
}

bool BagComponent::GoodsTypeEnable(int type) const {
  QV_HOOK(this, type);
  return std::any_of(bagShowItems.begin(), bagShowItems.end(), [this, type](const BagShowItemData& i) {
    return i.PropData.prop_type() == type && ItemTimeEnable(i.PropData.expire_date());
  });
}

int BagComponent::GetDayPassId(int type, int bookId) const {
  QV_HOOK(this, type, bookId);
  for (const BagShowItemData& item : bagShowItems) {
    const int book = item.PropData.book_id();
    // A book id below 1 fits every book: an entry with book 0 matches bookId 7, while one with
    // book 12 matches only 12. The first match in bag order wins, and its expiry is not tested.
    if (item.PropData.prop_type() == type && (book < 1 || book == bookId)) return item.PropData.id();
  }
  return -1;
}

bool BagComponent::ReduceBagItem(int propId) {
  QV_HOOK(this, propId);
  const auto it = std::find_if(bagShowItems.begin(), bagShowItems.end(),
                               [propId](const BagShowItemData& i) { return i.PropData.id() == propId; });
  if (it == bagShowItems.end()) return false;
  it->UseProp();
  bagShowItems.erase(it);
  return true;
}

bool BagComponent::ReduceBagItemByGoodsType(int type) {
  QV_HOOK(this, type);
  isCardChange = true;
  // Expired entries of the type are dropped on the way to the first usable one. With expiries
  // past, past, future, all three go and the result is true; with only the two past ones, both go
  // and the result is false.
  for (;;) {
    const auto it = std::find_if(bagShowItems.begin(), bagShowItems.end(),
                                 [type](const BagShowItemData& i) { return i.PropData.prop_type() == type; });
    if (it == bagShowItems.end()) return false;
    // The answer is kept in a local because erase invalidates the iterator.
    const bool usable = ItemTimeEnable(it->PropData.expire_date());
    if (usable) it->UseProp();
    bagShowItems.erase(it);
    if (usable) return true;
  }
}

void BagComponent::UseBagItem(int propId, UseCallback completion) {
  QV_HOOK(this, propId, completion);
  PlayerRequests::Current().UseBagItem(propId, [this, propId, completion](bool success, const Proto::SCConsumeProp* reply) {
    OnUseBagItemAnswer(success, reply, propId, completion);
  });
}

void BagComponent::OnUseBagItemAnswer(bool success, const Proto::SCConsumeProp* reply, int propId,
                                      const UseCallback& completion) {
  QV_HOOK(this, success, reply, propId, completion);
  // On failure the prop stays in the bag and the completion is not called; the toast is the only
  // sign.
  if (!success || reply == nullptr || !resultOk(*reply)) {
    PlayerServices::Current().OpenToast(kNetworkErrorKey);
    return;
  }
  // The local removal comes first, so the completion reads a bag without the used prop.
  ReduceBagItem(propId);
  if (completion) completion();
}

// The row belongs to the shared table, so the pointer is good only while bagItemsConfig holds that
// table.
const BagItemRow* BagComponent::FindBagItem(int propId) {
  QV_HOOK(this, propId);
  if (!bagItemsConfig && m_TableSource) bagItemsConfig = m_TableSource();
  if (!bagItemsConfig) return nullptr;
  const auto it = bagItemsConfig->find(propId);
  return it == bagItemsConfig->end() ? nullptr : &it->second;
}

void BagComponent::AddBagItemByPropId(int propId, int count) {
  QV_HOOK(this, propId, count);
  isCardChange = true;
  const BagItemRow* row = FindBagItem(propId);
  // Rewards name their props by goods kind (20000 and up) rather than by table row: such an id
  // takes the row of that kind.
  if (row == nullptr && GoodsExtension::IsGoodsType(propId) && bagItemsConfig)
    for (const auto& [id, candidate] : *bagItemsConfig)
      if (candidate.Type == propId) {
        row = &candidate;
        break;
      }
  if (row == nullptr) {
    platform::log::error("AddBagItem cannot find " + std::to_string(propId));
    return;
  }
  if (count > MaxPlaceholders) {
    platform::log::warning("AddBagItem of " + std::to_string(count) + " x " + std::to_string(propId) + " shows " +
                           std::to_string(MaxPlaceholders) + " until the bag is refreshed");
    count = MaxPlaceholders;
  }
  const auto effect = ServerClock::GetServerTime();
  // ValidTime is in hours: a row with 24 expires one day after the current server time.
  const auto expiry = effect + std::chrono::hours(row->ValidTime);
  const int before = static_cast<int>(bagShowItems.size());
  for (int i = 0; i < count; ++i) {
    Proto::PackageProp prop;
    // The server has given this entry no id yet; -1 marks it as a placeholder.
    prop.set_id(-1);
    prop.set_prop_type(row->Type);
    prop.set_effect_date(FormatDateTimeIso8601(effect));
    prop.set_expire_date(FormatDateTimeIso8601(expiry));
    // Indexes carry on from the current size: with 3 entries held, a count of 2 adds 3 and 4.
    bagShowItems.emplace_back(before + i, std::move(prop));
  }
  // A good answer replaces the placeholders with the server's entries; after a failed one they
  // stay.
  InitBagList(nullptr, true);
}

// Gives 0 for an unknown prop without logging, unlike GetItemGoodType.
int BagComponent::GetGoodsTypeIdByPropId(int propId) {
  QV_HOOK(this, propId);
  const BagItemRow* row = FindBagItem(propId);
  return row == nullptr ? 0 : row->Type;
}

int BagComponent::GetItemGoodType(int propId) {
  QV_HOOK(this, propId);
  const BagItemRow* row = FindBagItem(propId);
  if (row == nullptr) {
    platform::log::error("GetItemGoodType error cannot find " + std::to_string(propId));
    return 0;
  }
  return row->Type;
}

int BagComponent::GetItemValidTime(int propId) {
  QV_HOOK(this, propId);
  const BagItemRow* row = FindBagItem(propId);
  if (row == nullptr) {
    platform::log::error("GetItemValidTime error cannot find " + std::to_string(propId));
    return 0;
  }
  return row->ValidTime;
}

}  // namespace Quorvel
