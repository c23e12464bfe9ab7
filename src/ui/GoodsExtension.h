// Reward, coin and goods ids, the icon paths and localization keys of an id, and the two small
// reward records that reward screens hand around.
//
// A coin id is any id from 1000 to 9998; a goods id any id above 19999; ids in between are
// neither.
#pragma once

#include "shell/LocalizationValueData.h"

#include "platform/framework/ReferencePool.h"
#include "platform/scene/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Quorvel {

enum class RewardType : int {
  Star = 1001,
  Diamond = 1002,
  Ticket = 1003,
  GiftBag = 1004,
  AdFree = 1005,
  Subscription = 1006,
  Privilege = 1007,
  DayPass = 1008,
};

enum class CoinType : int { None = 0, Star = 1001, Diamond = 1002, Ticket = 1003 };

enum class GoodsType : int {
  None = 0,
  AllBookDayFreeCard = 20000,
  ReissueCard = 20001,
  PayChooseCard = 20002,
  AdFreeCard = 20003,
  DiamondWheelCard = 20004,
  DayPassCard = 20005,
};

enum class GoodsIconType : int {
  Normal = 0,
  Gray = 1,
  Reward = 2,
  Bubble = 3,
  Bag = 4,
  ReadTreasureRewardNormal = 5,
  ReadTreasureRewardVip = 6,
};

// The member name of a reward type ("GiftBag"), or the decimal number when the value names none.
std::string RewardTypeName(int type);

// What the icons read of a row of the goods item table (DRGoodsItemData), by goods id.
struct GoodsItemRow {
  int Id = 0;
  std::string Name, Description, NormalName, GrayName, RewardName, BubbleName, BagName,
      ReadTreasureRewardNormalName, ReadTreasureRewardVipName;
};

// What the icons read of a row of the coin item table (DRCoinItemData), by coin id.
struct CoinItemRow {
  int Id = 0;
  std::string Name, Description, NormalName, GrayName, RewardName, NormalLargeName, GrayLargeName,
      RewardLargeName, BubbleName, ReadTreasureRewardNormalName, ReadTreasureRewardVipName;
};

using GoodsItemTable = std::map<int, GoodsItemRow>;
using CoinItemTable = std::map<int, CoinItemRow>;

class GoodsExtension {
 public:
  // Where the two tables are taken from on first use (the framework's data tables).
  using GoodsTableSource = std::function<std::shared_ptr<const GoodsItemTable>()>;
  using CoinTableSource = std::function<std::shared_ptr<const CoinItemTable>()>;
  static void SetDataTableSources(GoodsTableSource goods, CoinTableSource coins);

  static constexpr std::string_view m_RootPath = "Assets/GameMain/Sprites/Home/RewardIcon/";
  static constexpr std::string_view m_NormalFolderName = "Normal";
  static constexpr std::string_view m_GrayFolderName = "Gray";
  static constexpr std::string_view m_RewardFolderName = "Reward";
  static constexpr std::string_view m_BubbleFolderName = "Bubble";
  static constexpr std::string_view m_BagFolderName = "Bag";
  static constexpr std::string_view m_ReadTreasureNormalFolderName = "ReadTreasureRewardNormal";
  static constexpr std::string_view m_ReadTreasureVipFolderName = "ReadTreasureRewardVip";
  static constexpr std::string_view m_LocalizationGoodsName = "GoodsName.Goods{0}";
  static constexpr std::string_view m_LocalizationCoinName = "CoinName.Coin{0}";
  static constexpr std::string_view m_LocalizationGoodsDesc = "GoodsDesc.Goods{0}";
  static constexpr std::string_view midLine = "/";
  // Euler angles in degrees: -45 about the axis out of the screen, and no turn.
  static constexpr platform::scene::Vec3 GoodsRotationAngle{0.0F, 0.0F, -45.0F};
  static constexpr platform::scene::Vec3 GoodsZeroRotationAngle{0.0F, 0.0F, 0.0F};

  static bool IsGoodsType(int id);
  static bool IsCoinType(int id);

  // Icon paths; empty (with an error logged) when the id has no row in its table.
  static std::string GetGoodsAssetFullPath(int goodsId, GoodsIconType iconType);
  static std::string GetCoinAssetFullPath(int coinId, GoodsIconType iconType, bool multiple);
  static std::string GetGoodsOrCoinSpritePath(int id, GoodsIconType iconType, bool multiple);
  static std::string FormatPath(std::string_view folder, std::string_view iconName);

  // Localization keys of an id's name and description.
  static std::string GetGoodsOrCoinName(int id);
  static std::string GetGoodsDescName(int id);
  // The localized values (text with font data) of those keys, from the run's dictionary; a key
  // the dictionary lacks gives "<NoKey>" followed by the key.
  static LocalizationValueData GetGoodsOrCoinNameLocalizationValue(int id);
  static LocalizationValueData GetGoodsDescLocalizationValue(int id);

  static platform::scene::Vec3 GetSpriteRotation(int id);

  static std::shared_ptr<const GoodsItemTable> GoodsItemsData();
  static std::shared_ptr<const CoinItemTable> CoinItemsData();
  static void ClearDataTableCache();

 private:
  static GoodsTableSource s_GoodsSource;
  static CoinTableSource s_CoinSource;
  static std::shared_ptr<const GoodsItemTable> goodsItemsData;
  static std::shared_ptr<const CoinItemTable> coinItemsData;
};

// One reward of a rewards pop-up: a coin or goods id and a count. Pooled.
class RewardItemParams : public platform::Reference {
 public:
  RewardItemParams() = default;
  RewardItemParams(int typeId, int count);
  // Takes one from the reference pool and sets both fields; give it back with Release.
  static RewardItemParams* Create(int typeId, int count);
  static void Release(RewardItemParams* params);
  void UpdateCount(int count);
  // Resets nothing: Create sets every field.
  void Clear() override;

  int RewardId = 0;
  int Count = 0;
};

// A reward kind and a count.
class RewardsData {
 public:
  RewardsData(RewardType type, int count);
  RewardType Type;
  int Count;
};

}  // namespace Quorvel
