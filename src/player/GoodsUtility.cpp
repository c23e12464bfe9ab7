/*
 * Builds dictionary keys for goods and coins by putting an id into a pattern held by
 * GoodsExtension, and tells whether two bag items are alike.
 */
#include "player/GoodsUtility.h"

#include "platform/patch/PatchHook.h"
#include "shell/CompositeFormat.h"
#include "ui/GoodsExtension.h"

namespace Quorvel {

namespace {

// With the goods name pattern, id 12 gives "GoodsName.Goods12"; a failed format gives an empty
// key.
std::string keyOf(std::string_view pattern, int id) {
  const FormatArg args[] = {id};
  return CompositeFormat::Format(pattern, args).value_or(std::string());
}

}  // namespace

std::string GoodsUtility::GetLocalizationGoodsName(int goodsId) {
  QV_HOOK(goodsId);
  return keyOf(GoodsExtension::m_LocalizationGoodsName, goodsId);
}

std::string GoodsUtility::GetLocalizationGoodsDesc(int goodsId) {
  QV_HOOK(goodsId);
  return keyOf(GoodsExtension::m_LocalizationGoodsDesc, goodsId);
}

std::string GoodsUtility::GetLocalizationCoinName(int coinId) {
  QV_HOOK(coinId);
  return keyOf(GoodsExtension::m_LocalizationCoinName, coinId);
}

// Only type and expiry decide; the items' other fields may differ.
bool GoodsUtility::SameProp(const proto::PackageProp& a, const proto::PackageProp& b) {
  QV_HOOK(a, b);
  return a.prop_type() == b.prop_type() && a.expire_date() == b.expire_date();
}

}  // namespace Quorvel
