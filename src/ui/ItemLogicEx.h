// The application's base of UI items: owns its event subscriptions, its child items and its
// sprite and texture handles (UILogicResources), and releases them when it hides or its object
// is destroyed.
#pragma once

#include "platform/framework/Item.h"
#include "ui/UILogicResources.h"

#include <string>

namespace Quorvel {

class ItemLogicEx : public UILogicResources<platform::ItemLogic> {
 public:
  ItemLogicEx() = default;

  void LoadSprite(IImageWidget* image, const std::string& assetsName);
  void LoadSprite(const std::string& assetsName, SpriteLoader::SpriteCallback onloadSuccess);
  void SetGoodsOrCoinSprite(IImageWidget* image, int typeId, GoodsIconType goodsShowType, bool isMulti, bool withAngle);

  // Shows an item with the logic the maker adds when its layout brings none (empty: none).
  int ShowItemWith(UIItemItemId itemId, platform::ItemLogicMaker logicMaker, ItemLoader::ShowSuccess onShowSuccess,
                   const platform::UserData& userData);

  // Releases everything the item owns: subscriptions, child items, sprites, textures.
  void ExReleaceAllData();

  void OnHide(bool isShutdown, const platform::UserData& userData) override;

 protected:
  ItemLogicEx(const ItemLogicEx& other) : UILogicResources<platform::ItemLogic>(other) {}
  void onDestroy() override;
};

}  // namespace Quorvel
