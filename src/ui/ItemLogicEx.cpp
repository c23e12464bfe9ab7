/*
 * Lets an item's logic load sprites and show further items through its sprite and item loaders,
 * and releases those resources when the item is hidden or destroyed.
 */
#include "ui/ItemLogicEx.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

void ItemLogicEx::LoadSprite(IImageWidget* image, const std::string& assetsName) {
  QV_HOOK(this, image, assetsName);
  // The empty last argument means that the caller is not told when the sprite has arrived; the
  // overload without an image takes a callback.
  GetSpriteLoader()->LoadSprite(image, assetsName, {});
}

void ItemLogicEx::SetGoodsOrCoinSprite(IImageWidget* image, int typeId, GoodsIconType goodsShowType, bool isMulti,
                                       bool withAngle) {
  QV_HOOK(this, image, typeId, goodsShowType, isMulti, withAngle);
  GetSpriteLoader()->SetGoodsOrCoinSprite(image, typeId, goodsShowType, isMulti, withAngle, {});
}

void ItemLogicEx::LoadSprite(const std::string& assetsName, SpriteLoader::SpriteCallback onloadSuccess) {
  QV_HOOK(this, assetsName, onloadSuccess);
  GetSpriteLoader()->LoadSprite(assetsName, std::move(onloadSuccess));
}

int ItemLogicEx::ShowItemWith(UIItemItemId itemId, platform::ItemLogicMaker logicMaker,
                              ItemLoader::ShowSuccess onShowSuccess, const platform::UserData& userData) {
  QV_HOOK(this, itemId, logicMaker, onShowSuccess, userData);
  return EnsureItemLoader().ShowItemWith(static_cast<int>(itemId), std::move(logicMaker), std::move(onShowSuccess),
                                         userData);
}

void ItemLogicEx::ExReleaceAllData() {
  QV_HOOK(this);
  ReleaseResources();
}

// The base class handles the hiding first, while the resources are still held.
void ItemLogicEx::OnHide(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  platform::ItemLogic::OnHide(isShutdown, userData);
  ExReleaceAllData();
}

// Covers an item destroyed without being hidden. One that was hidden before comes through the
// release twice, so ReleaseResources has to bear a repeated call.
void ItemLogicEx::onDestroy() {
  QV_HOOK(this);
  ExReleaceAllData();
}

}  // namespace Quorvel
