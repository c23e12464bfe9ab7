// Dictionary keys of goods and coin names and descriptions, and the same-item test of bag items.
#pragma once

#include "prop.pb.h"

#include <string>

namespace Quorvel {

class GoodsUtility {
 public:
  // "GoodsName.Goods{id}", "GoodsDesc.Goods{id}", "CoinName.Coin{id}".
  static std::string GetLocalizationGoodsName(int goodsId);
  static std::string GetLocalizationGoodsDesc(int goodsId);
  static std::string GetLocalizationCoinName(int coinId);
  // The same kind of item with the same expiry date.
  static bool SameProp(const proto::PackageProp& a, const proto::PackageProp& b);
};

}  // namespace Quorvel
