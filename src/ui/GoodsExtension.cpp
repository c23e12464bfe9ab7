/*
 * Maps goods and coin ids to icon paths, localization keys and sprite rotations, and creates
 * pooled reward parameters. IsGoodsType decides the family, and any id it rejects is handled as a
 * coin. The tables come from the sources given to SetDataTableSources; they are fetched on the
 * first lookup and kept in static caches shared by all callers until ClearDataTableCache drops
 * them.
 */
#include "ui/GoodsExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/LocalizationDictionary.h"

#include <utility>

namespace Quorvel {

// A type outside the list comes back as its number, so 1009 gives "1009".
std::string RewardTypeName(int type) {
  QV_HOOK(type);
  switch (type) {
    case 1001: return "Star";
    case 1002: return "Diamond";
    case 1003: return "Ticket";
    case 1004: return "GiftBag";
    case 1005: return "AdFree";
    case 1006: return "Subscription";
    case 1007: return "Privilege";
    case 1008: return "DayPass";
    default: return std::to_string(type);
  }
}

// Until sources are set both tables stay null, and path lookups log an error and return an empty
// string.
GoodsExtension::GoodsTableSource GoodsExtension::s_GoodsSource;
GoodsExtension::CoinTableSource GoodsExtension::s_CoinSource;
std::shared_ptr<const GoodsItemTable> GoodsExtension::goodsItemsData;
std::shared_ptr<const CoinItemTable> GoodsExtension::coinItemsData;

// The cache has to be dropped with the old sources, or lookups would go on using the tables those
// had delivered.
void GoodsExtension::SetDataTableSources(GoodsTableSource goods, CoinTableSource coins) {
  QV_HOOK(goods, coins);
  s_GoodsSource = std::move(goods);
  s_CoinSource = std::move(coins);
  ClearDataTableCache();
}

// Goods start at 20000.
bool GoodsExtension::IsGoodsType(int id) {
  QV_HOOK(id);
  return id > 19999;
}

// Both ends count. Ids from 9999 to 19999 are neither coin nor goods by these tests, yet the
// combined lookups below treat them as coins.
bool GoodsExtension::IsCoinType(int id) {
  QV_HOOK(id);
  return id >= 1000 && id <= 9998;
}

std::string GoodsExtension::FormatPath(std::string_view folder, std::string_view iconName) {
  QV_HOOK(folder, iconName);
  std::string path(m_RootPath);
  path.append(folder).append(midLine).append(iconName);
  return path;
}

std::string GoodsExtension::GetGoodsAssetFullPath(int goodsId, GoodsIconType iconType) {
  QV_HOOK(goodsId, iconType);
  const auto table = GoodsItemsData();
  // The empty iterator only gives both branches one type. The null test on the next line comes
  // first, so it is never compared with end().
  const auto row = table ? table->find(goodsId) : GoodsItemTable::const_iterator{};
  if (!table || row == table->end()) {
    platform::log::error("GetGoodsAssetFullPath cannot find goods " + std::to_string(goodsId));
    return {};
  }
  const GoodsItemRow& r = row->second;
  switch (iconType) {
    case GoodsIconType::Gray: return FormatPath(m_GrayFolderName, r.GrayName);
    case GoodsIconType::Reward: return FormatPath(m_RewardFolderName, r.RewardName);
    case GoodsIconType::Bubble: return FormatPath(m_BubbleFolderName, r.BubbleName);
    case GoodsIconType::Bag: return FormatPath(m_BagFolderName, r.BagName);
    case GoodsIconType::ReadTreasureRewardNormal:
      return FormatPath(m_ReadTreasureNormalFolderName, r.ReadTreasureRewardNormalName);
    case GoodsIconType::ReadTreasureRewardVip:
      return FormatPath(m_ReadTreasureVipFolderName, r.ReadTreasureRewardVipName);
    // An icon type without a case of its own falls back to the normal icon.
    case GoodsIconType::Normal:
    default: return FormatPath(m_NormalFolderName, r.NormalName);
  }
}

std::string GoodsExtension::GetCoinAssetFullPath(int coinId, GoodsIconType iconType, bool multiple) {
  QV_HOOK(coinId, iconType, multiple);
  const auto table = CoinItemsData();
  const auto row = table ? table->find(coinId) : CoinItemTable::const_iterator{};
  if (!table || row == table->end()) {
    platform::log::error("GetCoinAssetFullPath cannot find coin " + std::to_string(coinId));
    return {};
  }
  const CoinItemRow& r = row->second;
  // Only the gray, reward and normal icons have a large variant for multiple; the others ignore
  // the flag.
  switch (iconType) {
    case GoodsIconType::Gray: return FormatPath(m_GrayFolderName, multiple ? r.GrayLargeName : r.GrayName);
    case GoodsIconType::Reward:
      return FormatPath(m_RewardFolderName, multiple ? r.RewardLargeName : r.RewardName);
    case GoodsIconType::Bubble: return FormatPath(m_BubbleFolderName, r.BubbleName);
    case GoodsIconType::ReadTreasureRewardNormal:
      return FormatPath(m_ReadTreasureNormalFolderName, r.ReadTreasureRewardNormalName);
    case GoodsIconType::ReadTreasureRewardVip:
      return FormatPath(m_ReadTreasureVipFolderName, r.ReadTreasureRewardVipName);
    case GoodsIconType::Bag:  // coins have no bag icon
    case GoodsIconType::Normal:
    default: return FormatPath(m_NormalFolderName, multiple ? r.NormalLargeName : r.NormalName);
  }
}

// The multiple flag matters for coins only.
std::string GoodsExtension::GetGoodsOrCoinSpritePath(int id, GoodsIconType iconType, bool multiple) {
  QV_HOOK(id, iconType, multiple);
  return IsGoodsType(id) ? GetGoodsAssetFullPath(id, iconType) : GetCoinAssetFullPath(id, iconType, multiple);
}

namespace {
// Fills in the first "{0}" only: "x{0}" with 20001 gives "x20001". A pattern without the mark is
// returned unchanged.
std::string formatKey(std::string_view pattern, int id) {
  std::string key(pattern);
  const std::size_t at = key.find("{0}");
  if (at != std::string::npos) key.replace(at, 3, std::to_string(id));
  return key;
}
}  // namespace

std::string GoodsExtension::GetGoodsOrCoinName(int id) {
  QV_HOOK(id);
  return formatKey(IsGoodsType(id) ? m_LocalizationGoodsName : m_LocalizationCoinName, id);
}

std::string GoodsExtension::GetGoodsDescName(int id) {
  QV_HOOK(id);
  return formatKey(m_LocalizationGoodsDesc, id);
}

LocalizationValueData GoodsExtension::GetGoodsOrCoinNameLocalizationValue(int id) {
  QV_HOOK(id);
  return LocalizationDictionary::Shared().GetString(GetGoodsOrCoinName(id));
}

LocalizationValueData GoodsExtension::GetGoodsDescLocalizationValue(int id) {
  QV_HOOK(id);
  return LocalizationDictionary::Shared().GetString(GetGoodsDescName(id));
}

platform::scene::Vec3 GoodsExtension::GetSpriteRotation(int id) {
  QV_HOOK(id);
  return IsGoodsType(id) ? GoodsRotationAngle : GoodsZeroRotationAngle;
}

// The caller shares ownership, so a table in use outlives a cache clear. A source that returned
// null is asked again on the next call.
std::shared_ptr<const GoodsItemTable> GoodsExtension::GoodsItemsData() {
  QV_HOOK();
  if (!goodsItemsData && s_GoodsSource) goodsItemsData = s_GoodsSource();
  return goodsItemsData;
}

std::shared_ptr<const CoinItemTable> GoodsExtension::CoinItemsData() {
  QV_HOOK();
  if (!coinItemsData && s_CoinSource) coinItemsData = s_CoinSource();
  return coinItemsData;
}

void GoodsExtension::ClearDataTableCache() {
  QV_HOOK();
  goodsItemsData.reset();
  coinItemsData.reset();
}

RewardItemParams::RewardItemParams(int typeId, int count) : RewardId(typeId), Count(count) {}

// The caller owns the returned object and must hand it back through Release. Both fields are
// written every time, because Clear leaves them alone and a pooled object may still carry its last
// values.
RewardItemParams* RewardItemParams::Create(int typeId, int count) {
  QV_HOOK(typeId, count);
  RewardItemParams* params = platform::ReferencePool::acquire<RewardItemParams>().release();
  params->RewardId = typeId;
  params->Count = count;
  return params;
}

// Takes over a pointer from Create; the caller must not use it or release it again afterwards.
void RewardItemParams::Release(RewardItemParams* params) {
  QV_HOOK(params);
  platform::Ref<RewardItemParams> back(params);  // goes back to the pool here
}

void RewardItemParams::UpdateCount(int count) {
  QV_HOOK(this, count);
  Count = count;
}

// Resets nothing; Create overwrites both fields on the next use.
void RewardItemParams::Clear() { QV_HOOK(this); }

RewardsData::RewardsData(RewardType type, int count) : Type(type), Count(count) {}

}  // namespace Quorvel
